/*
 * Serves report rows from lists, pairing each value with its field name by position; text() is
 * value() turned into a string.
 */
#pragma once
// Report rows held in memory, for tests of the report engine that need no database.

#include "printing/ReportData.h"

#include <QStringList>
#include <QVariantList>

class RowsData : public printing::ReportData {
public:
    RowsData(const QStringList& fields, const QList<QVariantList>& rows)
        : m_fields(fields)
        , m_rows(rows)
    {
    }

    int rowCount() const override { return int(m_rows.size()); }
    bool hasField(const QString& name) const override { return m_fields.contains(name, Qt::CaseInsensitive); }
    QVariant value(int row, const QString& field) const override
    {
        // An unknown field (index -1) or a row out of range gives an invalid QVariant, and so does
        // a row shorter than the field list.
        const int c = int(m_fields.indexOf(field));
        return c < 0 || row < 0 || row >= rowCount() ? QVariant() : m_rows[row].value(c);
    }
    QString text(int row, const QString& field) const override { return value(row, field).toString(); }

private:
    QStringList m_fields;
    QList<QVariantList> m_rows;
};
