#pragma once
// Sorting a screen's query by a column title: the statement's ordering is whatever follows its
// last "/* Clausula ORDER BY */" line, and a click replaces it with "ORDER BY" the column's field.
// The server sorts: the statement runs again with the new ordering.

#include <QStringList>

namespace widgets {
class DBGrid;
}

namespace framework {

inline const QString kWhereMarker = QStringLiteral("/* Clausula WHERE */");
inline const QString kOrderByMarker = QStringLiteral("/* Clausula ORDER BY */");

enum class WhereMarkerRule {
    // the WHERE marker line is added when the statement holds none (browse screens)
    WhenMissing,
    // the WHERE marker line is added whenever no ORDER BY marker line was found (detail screens)
    WithoutOrderByMarker,
};

// The statement with its ordering replaced by "ORDER BY <quoted field>[ <direction>]": the lines
// from the last one holding the ORDER BY marker to the end are dropped (a marker on the first line
// counts as none), the WHERE marker line is added by the rule, then the ORDER BY marker line and
// the ORDER BY line.
QStringList sortedStatement(const QStringList& lines, const QString& fieldName, const QString& direction,
                            WhereMarkerRule rule);

// Re-runs the query of the grid's data source ordered by the field of the grid's column, under the
// busy cursor; false when there is nothing to sort by (no query, a column without a field).
bool sortGridQuery(widgets::DBGrid* grid, int column, const QString& direction, WhereMarkerRule rule);

} // namespace framework
