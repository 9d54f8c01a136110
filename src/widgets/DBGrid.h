#pragma once
// The data grid of the screens: a table view over a query, through its data source, with the
// grid's columns (text, check box, memo, pick list; read-only or not), bands above the titles, a
// footer with the columns' summaries, and the grid's own sorting and filtering where a screen asks
// for it. The grid's current row is the query's current row, both ways: moving in the grid moves
// the query (a post the query refuses keeps both where they were), moving the query moves the grid.
//
// Keys: the arrows move, Space ticks a check cell, Enter activates the row (or goes to the next
// cell where the screen asks for it), F2 or typing edits an editable cell, Alt+Down opens the
// current column's filter. A double click on a row activates it; a click on a title emits
// titleClicked() and, with the grid's own sorting, sorts by that column.

#include "DataSource.h"
#include "GridBand.h"
#include "GridColumn.h"
#include "QueryTableModel.h"

#include <QPointer>
#include <QTableView>

#include <optional>

namespace widgets {

class BandedHeaderView;
class CheckBoxDelegate;
class GridFilterModel;
class GridFooter;
class MemoDelegate;
class PickListDelegate;
class TextDelegate;

class DBGrid : public QTableView {
    Q_OBJECT
public:
    enum class EnterKey { Activate, NextCell };
    // The family of grid a screen's design uses: the plain data grid, or the grid library's table
    // and banded views. They look and work alike here; where the system treats them apart, it asks
    // (a detail screen's read-only mode freezes the plain grids only).
    enum class Family { Plain, GridLibrary };

    explicit DBGrid(QWidget* parent = nullptr);
    ~DBGrid() override;

    DataSource* dataSource() const { return m_source; }
    void setDataSource(DataSource* source);
    db::Query* query() const { return m_table->query(); }

    QueryTableModel* tableModel() const { return m_table; }
    GridFilterModel* filterModel() const { return m_filter; }
    BandedHeaderView* bandedHeader() const { return m_header; }
    GridFooter* footer() const { return m_footer; }

    // Columns; none shows one text column per field of the query.
    void setColumns(const QList<GridColumn>& columns);
    int columnCount() const { return m_table->columnCount(); }
    GridColumn column(int index) const { return m_table->column(index); }
    void setColumn(int index, const GridColumn& column);
    int columnByName(const QString& name) const { return m_table->columnByName(name); }
    int columnOfField(const QString& fieldName) const { return m_table->columnOfField(fieldName); }
    void setColumnVisible(int index, bool visible);
    void setColumnReadOnly(int index, bool readOnly);

    void setBands(const QList<GridBand>& bands);

    bool isFooterVisible() const { return m_footerVisible; }
    void setFooterVisible(bool visible);
    // The footer's text under a column.
    QString footerText(int column) const;

    // Editing in the grid at all; read-only columns stay so.
    bool isEditingEnabled() const { return m_table->isEditable(); }
    void setEditingEnabled(bool on) { m_table->setEditable(on); }

    Family family() const { return m_family; }
    void setFamily(Family family) { m_family = family; }

    EnterKey enterKey() const { return m_enterKey; }
    void setEnterKey(EnterKey key) { m_enterKey = key; }

    // The grid's own sorting by a click on a column's title.
    bool ownSorting() const { return m_ownSorting; }
    void setOwnSorting(bool on);
    // The sort order a column is shown in (by the grid's own sorting or as a screen set it after
    // sorting on the server); none when it is not the sort column.
    std::optional<Qt::SortOrder> columnSortOrder(int column) const;
    void setColumnSortOrder(int column, std::optional<Qt::SortOrder> order);

    // The grid's own filtering by the columns' values.
    bool ownFiltering() const { return m_ownFiltering; }
    void setOwnFiltering(bool on);
    void setColumnFilter(int column, const QStringList& texts);
    void clearColumnFilter(int column);
    void clearFilters();
    // Opens the filter drop-down of a column; it is returned so that a caller may drive it.
    QWidget* showColumnFilter(int column);

    // Columns fill the grid's width, keeping their widths' proportions. Without it, the columns
    // that stretch (GridColumn::stretch) share whatever width the grid has beyond its columns'.
    bool autoWidth() const { return m_autoWidth; }
    void setAutoWidth(bool on);
    void fitColumnsToContents();

    void setCellColourFunction(QueryTableModel::CellColourFunction function);
    // A change the user asks of a cell, taken over by the screen (see QueryTableModel).
    void setCellTakeOver(QueryTableModel::CellTakeOver takeOver) { m_table->setCellTakeOver(std::move(takeOver)); }

    // Rows of the query as the grid shows them (after its filter, in its order).
    QList<int> shownRows() const;
    // The query row shown at a row of the grid, and back; -1 for none.
    int queryRow(int gridRow) const;
    int gridRow(int queryRow) const;
    // The focused column (logical index).
    int currentColumn() const;

signals:
    // Double click on a row, or Enter: the row is the query's current row.
    void rowActivated(int queryRow);
    void titleClicked(int column);
    // The user changed a cell (see QueryTableModel::cellEdited).
    void cellEdited(int queryRow, int column, const QVariant& previous);

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void updateGeometries() override;

private:
    void attachQuery();
    void followQuery();
    void applyColumns();
    void onTitleClicked(int column);
    bool fitsWidth() const;
    void fitColumnsToWidth();
    void layoutFooter();
    void refreshFilterMarks();

    QPointer<DataSource> m_source;
    QMetaObject::Connection m_queryChanged;
    QMetaObject::Connection m_refreshed;
    QList<QMetaObject::Connection> m_queryConnections;
    QueryTableModel* m_table;
    GridFilterModel* m_filter;
    BandedHeaderView* m_header;
    GridFooter* m_footer;
    CheckBoxDelegate* m_checkBoxes;
    MemoDelegate* m_memos;
    PickListDelegate* m_pickLists;
    TextDelegate* m_texts;
    QList<int> m_designWidths;
    Family m_family = Family::Plain;
    EnterKey m_enterKey = EnterKey::Activate;
    int m_sortColumn = -1; // the column shown sorted; -1 for none
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    bool m_footerVisible = false;
    bool m_ownSorting = false;
    bool m_ownFiltering = false;
    bool m_autoWidth = false;
    bool m_following = false;
    bool m_activateOnDoubleClick = true;
    int m_structureChanging = 0; // rows of the query coming or going just now
    bool m_fitting = false;
};

} // namespace widgets
