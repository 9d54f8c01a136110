/*
 * Keeps the rows of a result together with the changes not yet committed. reset() takes over the
 * block that was read, and a slot points into it until a first change gives the row values of its
 * own. post() and remove() mark and number changed rows, and pendingInOrder() lists them by that
 * number. commit() makes the present values the new base, while cancel() returns to the last one.
 */
#include "RowCache.h"

#include <algorithm>

namespace db {

bool sameValue(const QVariant& a, const QVariant& b, FieldType type)
{
    // Null equals only null; without this test a null and an integer 0 would count as the same,
    // since null converts to 0.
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

void RowCache::reset(ResultRows& rows)
{
    clear();
    // Both counts are read before the move, which leaves the caller's rows empty.
    m_columns = rows.columnCount();
    const qsizetype n = rows.size();
    m_block = std::move(rows);
    m_rows.resize(size_t(n));
    for (qsizetype i = 0; i < n; ++i) {
        m_rows[size_t(i)].block = int(i);
        m_rows[size_t(i)].readIndex = int(i);
    }
}

void RowCache::clear()
{
    std::vector<Slot>().swap(m_rows);
    std::vector<Slot>().swap(m_deleted);
    m_block.clear();
    m_columns = 0;
    m_changeCounter = 0;
}

QVariant RowCache::value(int index, int column) const
{
    const Slot& s = m_rows[size_t(index)];
    if (s.own)
        return s.own->values.value(column);
    return column >= 0 && column < m_columns ? blockRow(s)[column] : QVariant();
}

QList<QVariant> RowCache::values(int index) const
{
    const Slot& s = m_rows[size_t(index)];
    if (s.own)
        return s.own->values;
    const QVariant* v = blockRow(s);
    return QList<QVariant>(v, v + m_columns);
}

UpdateStatus RowCache::status(int index) const
{
    const Slot& s = m_rows[size_t(index)];
    return s.own ? s.own->status : UpdateStatus::Unmodified;
}

QVariant RowCache::oldValue(int index, int column) const
{
    const Slot& s = m_rows[size_t(index)];
    if (s.readIndex < 0)
        return {};
    if (!s.own)
        return value(index, column);
    // An empty original means the values have not changed since they were read or committed, so
    // they are the old ones.
    return s.own->original.isEmpty() ? s.own->values.value(column) : s.own->original.value(column);
}

// Copies the row out of the block on the first call only, so untouched rows cost no list.
RowCache::Row& RowCache::own(Slot& s)
{
    if (!s.own) {
        s.own = std::make_unique<Row>();
        if (s.block >= 0) {
            const QVariant* v = blockRow(s);
            s.own->values = QList<QVariant>(v, v + m_columns);
        }
    }
    return *s.own;
}

void RowCache::insertBlank(int position, int columns)
{
    Slot slot;
    slot.own = std::make_unique<Row>();
    slot.own->values = QList<QVariant>(columns);
    m_rows.insert(m_rows.begin() + position, std::move(slot));
}

void RowCache::removeBlank(int position) { m_rows.erase(m_rows.begin() + position); }

void RowCache::markChanged(Row& row, UpdateStatus status)
{
    // Only the first change draws a number: with row A changed, then B, then A again, A keeps 1
    // and B 2.
    if (row.status == UpdateStatus::Unmodified)
        row.changeOrder = ++m_changeCounter;
    row.status = status;
}

void RowCache::post(int index, const QList<QVariant>& values, bool newRow, const QList<Column>& columns)
{
    Slot& slot = m_rows[size_t(index)];
    if (newRow) {
        Row& row = own(slot);
        row.values = values;
        slot.readIndex = -1;
        markChanged(row, UpdateStatus::Inserted);
        return;
    }
    bool changed = false;
    // Compared before own() is called, so a post that changes nothing makes no copy and leaves the
    // row unmarked.
    for (int i = 0; i < columns.size() && !changed; ++i)
        changed = !sameValue(value(index, i), values.value(i), columns[i].type);
    if (!changed)
        return;
    Row& row = own(slot);
    // Must run before the status and values change; a second edit finds the row Modified and keeps
    // the first original.
    if (row.status == UpdateStatus::Unmodified)
        row.original = row.values;
    markChanged(row, row.status == UpdateStatus::Inserted ? UpdateStatus::Inserted : UpdateStatus::Modified);
    row.values = values;
}

void RowCache::remove(int index)
{
    Slot slot = std::move(m_rows[size_t(index)]);
    m_rows.erase(m_rows.begin() + index);
    if (slot.readIndex < 0)
        return; // never reached the database: nothing to delete there
    // the row's values go with it: the delete statement reads them
    markChanged(own(slot), UpdateStatus::Deleted);
    // readIndex stays with the slot, so cancel() can put the row back in its place.
    m_deleted.push_back(std::move(slot));
}

bool RowCache::pending() const
{
    if (!m_deleted.empty())
        return true;
    return std::any_of(m_rows.begin(), m_rows.end(),
                       [](const Slot& s) { return s.own && s.own->status != UpdateStatus::Unmodified; });
}

// The slots still own these rows; commit() destroys the deleted ones among them.
std::vector<const RowCache::Row*> RowCache::pendingInOrder() const
{
    std::vector<const Row*> out;
    for (const Slot& s : m_rows)
        if (s.own && s.own->status != UpdateStatus::Unmodified)
            out.push_back(s.own.get());
    for (const Slot& s : m_deleted)
        out.push_back(s.own.get());
    // the order the user made the changes in: a key deleted and inserted again, or moved from one
    // row to another, reaches the database in an order its constraints accept
    std::sort(out.begin(), out.end(), [](const Row* a, const Row* b) { return a->changeOrder < b->changeOrder; });
    return out;
}

void RowCache::commit()
{
    std::vector<Slot>().swap(m_deleted);
    int index = 0;
    for (Slot& s : m_rows) {
        if (s.own) {
            s.own->status = UpdateStatus::Unmodified;
            s.own->original.clear();
            s.own->changeOrder = 0;
        }
        // Inserted rows get a read position and gaps left by deletions close: 0, 2, -1 become 0,
        // 1, 2. block is left alone, as untouched rows still read their values through it.
        s.readIndex = index++;
    }
    m_changeCounter = 0;
}

void RowCache::cancel()
{
    std::erase_if(m_rows, [](const Slot& s) { return s.readIndex < 0; });
    for (Slot& s : m_deleted)
        m_rows.push_back(std::move(s));
    std::vector<Slot>().swap(m_deleted);
    for (Slot& s : m_rows) {
        if (!s.own)
            continue;
        Row& r = *s.own;
        if (!r.original.isEmpty())
            r.values = std::move(r.original);
        r.original.clear();
        r.status = UpdateStatus::Unmodified;
        r.changeOrder = 0;
    }
    // Deleted rows were added at the end; with row 1 of three deleted, 0, 2, 1 sorts back to 0, 1,
    // 2.
    std::sort(m_rows.begin(), m_rows.end(), [](const Slot& a, const Slot& b) { return a.readIndex < b.readIndex; });
    m_changeCounter = 0;
}

} // namespace db
