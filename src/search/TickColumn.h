#pragma once
// The tick column of the multiple-selection dialogs: a numeric field (SEL) of the dialog's query,
// 1 when the row is ticked, changed only in the query's cache. Select all, clear all and invert act
// on the rows the grid shows, in its order, and the current row is kept.

#include <QString>
#include <QStringList>

namespace db {
class Query;
}
namespace widgets {
class DBGrid;
}

namespace search {

inline const QString kTickField = QStringLiteral("SEL");

enum class TickChange { SelectAll, ClearAll, Invert };

void changeTicks(widgets::DBGrid& grid, db::Query& query, TickChange change);

// Whether a row of the query is ticked.
bool isTicked(const db::Query& query, int row);

// The value of a field of a row as text, a null value as an empty string.
QString valueText(const db::Query& query, int row, int field);

} // namespace search
