/*
 * Answers each call straight from the query at that moment and caches nothing. A query that has
 * been destroyed or is closed counts as zero rows, and the row accessors check the row against
 * rowCount() first, so they then return empty results without touching a record.
 */
#include "QueryReportData.h"

namespace printing {

QueryReportData::QueryReportData(db::Query* query)
    : m_query(query)
{
}

int QueryReportData::rowCount() const { return m_query && m_query->isOpen() ? m_query->recordCount() : 0; }

bool QueryReportData::hasField(const QString& name) const { return m_query && m_query->findField(name); }

QVariant QueryReportData::value(int row, const QString& field) const
{
    if (!m_query || row < 0 || row >= rowCount())
        return {};
    const db::Field* f = m_query->findField(field);
    return f ? m_query->value(row, f->index()) : QVariant();
}

QString QueryReportData::text(int row, const QString& field) const
{
    if (!m_query || row < 0 || row >= rowCount())
        return {};
    const db::Field* f = m_query->findField(field);
    return f ? f->displayText(m_query->value(row, f->index())) : QString();
}

QString QueryReportData::formattedText(int row, const QString& field, const QString& format) const
{
    // Only a format given by the element goes on from here; without one the field's own format
    // applies.
    if (format.isEmpty())
        return text(row, field);
    if (!m_query || row < 0 || row >= rowCount())
        return {};
    const db::Field* f = m_query->findField(field);
    return f ? f->displayText(m_query->value(row, f->index()), format) : QString();
}

} // namespace printing
