#pragma once
// The rows of an open query and the changes cached on them: each row keeps its values as read
// beside its current ones, and what the cache holds for it. Deleted rows leave the rows shown but
// stay in the cache until the changes are committed or cancelled.

#include "Connection.h"

#include <QList>
#include <QVariant>

#include <memory>
#include <vector>

namespace db {

// What the cache holds for a row.
enum class UpdateStatus { Unmodified, Modified, Inserted, Deleted };

class RowCache {
public:
    // A row that holds values of its own: changed, inserted, deleted, or once posted. The rows as
    // read stay in the result's block.
    struct Row {
        QList<QVariant> values;
        QList<QVariant> original; // values as read; empty until the row changes
        UpdateStatus status = UpdateStatus::Unmodified;
        quint64 changeOrder = 0;  // when the row first entered the cache
    };

    // The rows of a result, as read; the block is taken whole.
    void reset(ResultRows& rows);
    void clear();

    int size() const { return int(m_rows.size()); }
    bool empty() const { return m_rows.empty(); }
    // A value of a row; null out of range.
    QVariant value(int index, int column) const;
    // The values of a row.
    QList<QVariant> values(int index) const;
    UpdateStatus status(int index) const;
    // The value as read; null for a row the database has not seen.
    QVariant oldValue(int index, int column) const;

    // A blank row for an insert under way; not in the cache until posted.
    void insertBlank(int position, int columns);
    void removeBlank(int position);
    // A posted row: a new one enters the cache as inserted, an existing one as modified when a value
    // differs from what it holds.
    void post(int index, const QList<QVariant>& values, bool newRow, const QList<Column>& columns);
    // Deletes a row into the cache; a row the database has not seen just goes.
    void remove(int index);

    bool pending() const;
    // The changed and deleted rows, in the order they were first changed.
    std::vector<const Row*> pendingInOrder() const;
    // The cached changes stand as read.
    void commit();
    // Rows as read again: inserted rows gone, deleted rows back in their place.
    void cancel();

private:
    struct Slot {
        int block = -1;           // the row's values in the block; -1 for a row with values of its own only
        int readIndex = -1;       // position as read; -1 for a row the database has not seen
        std::unique_ptr<Row> own; // values of its own, which stand before the block's
    };
    const QVariant* blockRow(const Slot& s) const { return m_block[s.block].begin(); }
    // The slot's own values, made from the block's when it has none yet.
    Row& own(Slot& s);
    void markChanged(Row& row, UpdateStatus status);

    ResultRows m_block; // the values as read
    int m_columns = 0;
    std::vector<Slot> m_rows;    // rows shown, in order
    std::vector<Slot> m_deleted; // rows deleted into the cache
    quint64 m_changeCounter = 0;
};

// Whether two values of a field type are the same value.
bool sameValue(const QVariant& a, const QVariant& b, FieldType type);

} // namespace db
