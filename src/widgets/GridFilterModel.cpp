/*
 * Sorts and filters the rows in memory, between the query's table model and the grid. The two work
 * on different data: the filter compares the display text of a cell, the sort its field value.
 * Each change of a filter updates m_filters first, then has the rows tested again, then emits
 * filtersChanged, so a slot finds the new rows in place.
 */
#include "GridFilterModel.h"

#include "QueryTableModel.h"

#include <QDateTime>

namespace widgets {

GridFilterModel::GridFilterModel(QObject* parent) : QSortFilterProxyModel(parent)
{
    setDynamicSortFilter(true);
    setSortRole(QueryTableModel::FieldValueRole);
}

void GridFilterModel::setColumnFilter(int column, const QStringList& texts)
{
    // An empty list is still a filter: no text is in the empty set, so every row is hidden until
    // the filter is cleared.
    m_filters.insert(column, QSet<QString>(texts.begin(), texts.end()));
    invalidateFilter();
    emit filtersChanged();
}

void GridFilterModel::clearColumnFilter(int column)
{
    if (!m_filters.remove(column))
        return;
    invalidateFilter();
    emit filtersChanged();
}

void GridFilterModel::clearFilters()
{
    if (m_filters.isEmpty())
        return;
    m_filters.clear();
    invalidateFilter();
    emit filtersChanged();
}

QStringList GridFilterModel::columnFilter(int column) const
{
    const QSet<QString> set = m_filters.value(column);
    QStringList list(set.begin(), set.end());
    // A QSet has no fixed order, so the list is sorted to come out the same each time.
    list.sort();
    return list;
}

// For a sorting proxy, column -1 means the order of the source model.
void GridFilterModel::clearSort() { sort(-1); }

bool GridFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    // A row must pass the filter of each filtered column; the keys are column numbers of the
    // source model.
    for (auto it = m_filters.cbegin(); it != m_filters.cend(); ++it) {
        const QModelIndex i = sourceModel()->index(sourceRow, it.key(), sourceParent);
        if (!it.value().contains(i.data(Qt::DisplayRole).toString()))
            return false;
    }
    return true;
}

bool GridFilterModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const QVariant a = left.data(sortRole());
    const QVariant b = right.data(sortRole());
    // Two nulls give false both ways, so they count as equal, as a sort needs.
    if (a.isNull() || b.isNull())
        return a.isNull() && !b.isNull();
    switch (a.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::Double:
        if (b.typeId() != QMetaType::QString)
            return a.toDouble() < b.toDouble();
        break;
    case QMetaType::QDateTime:
        return a.toDateTime() < b.toDateTime();
    default:
        break;
    }
    return QString::localeAwareCompare(a.toString(), b.toString()) < 0;
}

} // namespace widgets
