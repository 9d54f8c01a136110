#include "RowCache.h"

#include <algorithm>

namespace db {

bool sameValue(const QVariant& a, const QVariant& b, FieldType type)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    switch (type) {
    case FieldType::Integer: return a.toLongLong() == b.toLongLong();
    case FieldType::Float: return a.toDouble() == b.toDouble();
    case FieldType::DateTime: return a.toDateTime() == b.toDateTime();
    case FieldType::Blob: return a.toByteArray() == b.toByteArray();
    case FieldType::Text: break;
    }
    return a.toString() == b.toString();
}

void RowCache::reset(QList<QList<QVariant>>& rows)
{
    clear();
    m_rows.reserve(rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        Row row;
        row.values = std::move(rows[i]);
        row.readIndex = int(i);
        m_rows.push_back(std::move(row));
    }
    rows.clear();
}

void RowCache::clear()
{
    std::vector<Row>().swap(m_rows);
    std::vector<Row>().swap(m_deleted);
    m_changeCounter = 0;
}

QVariant RowCache::oldValue(int index, int column) const
{
    const Row& r = m_rows[index];
    if (r.readIndex < 0)
        return {};
    return r.original.isEmpty() ? r.values.value(column) : r.original.value(column);
}

void RowCache::insertBlank(int position, int columns)
{
    Row row;
    row.values = QList<QVariant>(columns);
    m_rows.insert(m_rows.begin() + position, std::move(row));
}

void RowCache::removeBlank(int position) { m_rows.erase(m_rows.begin() + position); }

void RowCache::markChanged(Row& row, UpdateStatus status)
{
    if (row.status == UpdateStatus::Unmodified)
        row.changeOrder = ++m_changeCounter;
    row.status = status;
}

void RowCache::post(int index, const QList<QVariant>& values, bool newRow, const QList<Column>& columns)
{
    Row& row = m_rows[index];
    if (newRow) {
        row.values = values;
        row.readIndex = -1;
        markChanged(row, UpdateStatus::Inserted);
        return;
    }
    bool changed = false;
    for (int i = 0; i < columns.size() && !changed; ++i)
        changed = !sameValue(row.values.value(i), values.value(i), columns[i].type);
    if (!changed)
        return;
    if (row.status == UpdateStatus::Unmodified)
        row.original = row.values;
    markChanged(row, row.status == UpdateStatus::Inserted ? UpdateStatus::Inserted : UpdateStatus::Modified);
    row.values = values;
}

void RowCache::remove(int index)
{
    Row row = std::move(m_rows[index]);
    m_rows.erase(m_rows.begin() + index);
    if (row.readIndex < 0)
        return; // never reached the database: nothing to delete there
    markChanged(row, UpdateStatus::Deleted);
    m_deleted.push_back(std::move(row));
}

bool RowCache::pending() const
{
    if (!m_deleted.empty())
        return true;
    return std::any_of(m_rows.begin(), m_rows.end(),
                       [](const Row& r) { return r.status != UpdateStatus::Unmodified; });
}

std::vector<const RowCache::Row*> RowCache::pendingInOrder() const
{
    std::vector<const Row*> out;
    for (const Row& r : m_rows)
        if (r.status != UpdateStatus::Unmodified)
            out.push_back(&r);
    for (const Row& r : m_deleted)
        out.push_back(&r);
    // the order the user made the changes in: a key deleted and inserted again, or moved from one
    // row to another, reaches the database in an order its constraints accept
    std::sort(out.begin(), out.end(), [](const Row* a, const Row* b) { return a->changeOrder < b->changeOrder; });
    return out;
}

void RowCache::commit()
{
    std::vector<Row>().swap(m_deleted);
    int index = 0;
    for (Row& r : m_rows) {
        r.status = UpdateStatus::Unmodified;
        r.original.clear();
        r.changeOrder = 0;
        r.readIndex = index++;
    }
    m_changeCounter = 0;
}

void RowCache::cancel()
{
    std::erase_if(m_rows, [](const Row& r) { return r.readIndex < 0; });
    for (Row& r : m_deleted)
        m_rows.push_back(std::move(r));
    std::vector<Row>().swap(m_deleted);
    for (Row& r : m_rows) {
        if (!r.original.isEmpty())
            r.values = std::move(r.original);
        r.original.clear();
        r.status = UpdateStatus::Unmodified;
        r.changeOrder = 0;
    }
    std::sort(m_rows.begin(), m_rows.end(), [](const Row& a, const Row& b) { return a.readIndex < b.readIndex; });
    m_changeCounter = 0;
}

} // namespace db
