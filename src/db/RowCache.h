#pragma once
// The rows of an open query and the changes cached on them: each row keeps its values as read
// beside its current ones, and what the cache holds for it. Deleted rows leave the rows shown but
// stay in the cache until the changes are committed or cancelled.

#include "Connection.h"

#include <QList>
#include <QVariant>

#include <vector>

namespace db {

// What the cache holds for a row.
enum class UpdateStatus { Unmodified, Modified, Inserted, Deleted };

class RowCache {
public:
    struct Row {
        QList<QVariant> values;
        QList<QVariant> original; // values as read; empty until the row changes
        UpdateStatus status = UpdateStatus::Unmodified;
        int readIndex = -1;       // position as read; -1 for a row the database has not seen
        quint64 changeOrder = 0;  // when the row first entered the cache
    };

    // The rows of a result, as read.
    void reset(QList<QList<QVariant>>& rows);
    void clear();

    int size() const { return int(m_rows.size()); }
    bool empty() const { return m_rows.empty(); }
    const Row& row(int index) const { return m_rows[index]; }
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
    void markChanged(Row& row, UpdateStatus status);

    std::vector<Row> m_rows;    // rows shown, in order
    std::vector<Row> m_deleted; // rows deleted into the cache
    quint64 m_changeCounter = 0;
};

// Whether two values of a field type are the same value.
bool sameValue(const QVariant& a, const QVariant& b, FieldType type);

} // namespace db
