/*
 * Rewrites the ordering in a query's statement and runs it again. sortGridQuery checks the grid,
 * query and column and settles the field name; sortedStatement then works on a copy of the lines
 * alone, and its result goes back into the query before it is opened.
 */
#include "TitleSort.h"

#include "BusyCursor.h"

#include "db/QuotedIdentifier.h"
#include "widgets/DBGrid.h"

namespace framework {

QStringList sortedStatement(const QStringList& lines, const QString& fieldName, const QString& direction,
                            WhereMarkerRule rule)
{
    QStringList out = lines;
    const bool hasWhereMarker = out.join(QLatin1Char('\n')).contains(kWhereMarker);
    qsizetype k = 0;
    for (qsizetype i = out.size() - 1; i >= 0; --i)
        if (out.at(i).contains(kOrderByMarker)) {
            k = i;
            break;
        }
    // With SELECT, the WHERE marker, the ORDER BY marker and an old ORDER BY line, k is 2 and two
    // lines stay. The two appended below bring it back to four, so repeated clicks do not lengthen
    // the statement.
    if (k > 0)
        out.erase(out.begin() + k, out.end());
    const bool addWhere = rule == WhereMarkerRule::WhenMissing ? !hasWhereMarker : k == 0;
    if (addWhere)
        out << kWhereMarker;
    out << kOrderByMarker;
    QString orderBy = QStringLiteral("ORDER BY ") + db::quotedIdentifier(fieldName);
    if (!direction.isEmpty())
        orderBy += QLatin1Char(' ') + direction;
    out << orderBy;
    return out;
}

bool sortGridQuery(widgets::DBGrid* grid, int column, const QString& direction, WhereMarkerRule rule)
{
    BusyCursor busy;
    db::Query* query = grid && grid->dataSource() ? grid->dataSource()->query() : nullptr;
    if (!query || column < 0 || column >= grid->columnCount())
        return false;
    QString fieldName = grid->column(column).fieldName;
    if (fieldName.isEmpty())
        return false;
    // the name as the server gives the column back, which is the name the ordering must quote
    if (const db::Field* f = query->findField(fieldName))
        fieldName = f->name();
    query->setSql(sortedStatement(query->sql(), fieldName, direction, rule));
    query->open();
    return true;
}

} // namespace framework
