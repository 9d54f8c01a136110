#pragma once
// The grid's own sorting and filtering of the rows it shows, without going back to the database:
// sorting by a column's values (nulls first), filtering each column to a set of display texts.

#include <QSet>
#include <QSortFilterProxyModel>

namespace widgets {

class GridFilterModel : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit GridFilterModel(QObject* parent = nullptr);

    // Shows only rows whose text in that column is one of the texts given.
    void setColumnFilter(int column, const QStringList& texts);
    void clearColumnFilter(int column);
    void clearFilters();
    bool hasFilter(int column) const { return m_filters.contains(column); }
    bool hasFilters() const { return !m_filters.isEmpty(); }
    QStringList columnFilter(int column) const;

    // Turns the sorting off: rows in the query's order again.
    void clearSort();

signals:
    void filtersChanged();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    QHash<int, QSet<QString>> m_filters;
};

} // namespace widgets
