/*
 * Shows the rows of a data source's query in a table view and keeps the view's current row and the
 * query's in step both ways. Rows pass from the query through a table model and then a filter
 * model that sorts and hides them, so a grid row and a query row are different numbers, converted
 * by queryRow and gridRow. followQuery carries a move of the query to the view, currentChanged
 * carries the user's move to the query, and two flags stop one from answering the other. Column
 * widths exist twice: the design widths, and the widths on screen that are fitted from them.
 */
#include "DBGrid.h"

#include "BandedHeaderView.h"
#include "CheckBoxDelegate.h"
#include "ColumnFilterPopup.h"
#include "ErrorReporter.h"
#include "GridFilterModel.h"
#include "GridFooter.h"
#include "MemoDelegate.h"
#include "PickListDelegate.h"
#include "TextDelegate.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

#include <algorithm>

namespace widgets {

DBGrid::DBGrid(QWidget* parent)
    : QTableView(parent), m_table(new QueryTableModel(this)), m_filter(new GridFilterModel(this)),
      m_header(new BandedHeaderView(this)), m_checkBoxes(new CheckBoxDelegate(this)), m_memos(new MemoDelegate(this)),
      m_pickLists(new PickListDelegate(m_table, this)), m_texts(new TextDelegate(this))
{
    m_filter->setSourceModel(m_table);
    // The footer is made before the header and the model go into the view: layoutFooter uses it
    // without a check, and the view may lay itself out from then on.
    m_footer = new GridFooter(m_header, m_filter, m_table, this);
    m_footer->hide();
    setHorizontalHeader(m_header);
    setModel(m_filter);

    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed
                    | QAbstractItemView::SelectedClicked);
    // Scrolling by pixel makes the scroll bar's values pixels, which layoutFooter counts on when
    // it sets the vertical range.
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setTabKeyNavigation(false); // Tab goes on to the screen's next control
    setWordWrap(false);
    m_header->setSortIndicatorShown(false);

    // after setModel: the header has reset its sections by the time these run
    connect(m_filter, &QAbstractItemModel::modelReset, this, &DBGrid::applyColumns);
    connect(m_filter, &GridFilterModel::filtersChanged, this, [this] {
        refreshFilterMarks();
        // the query stays on a row the grid shows, when it shows any
        db::Query* q = query();
        // gridRow gives -1 for a row the new filter hides; the query then moves to the first row
        // shown. When the filter leaves no row at all, the query stays where it is and followQuery
        // just clears the selection.
        if (q && q->isOpen() && q->currentRow() >= 0 && gridRow(q->currentRow()) < 0 && m_filter->rowCount() > 0)
            ErrorReporter::guard([&] { q->setCurrentRow(queryRow(0)); });
        followQuery();
    });
    // Keeps a width drawn by the user as the column's design width. Where columns stretch, the
    // width on screen already includes a share of the spare room, so the difference alone is
    // added: design 100, shown at 150, drawn to 170 gives a design of 120. Otherwise the new size
    // is taken as it is.
    connect(m_header, &QHeaderView::sectionResized, this, [this](int logical, int oldSize, int size) {
        // m_fitting marks widths set by the grid itself, which must not become design widths; a
        // size of 0 comes from hiding a column.
        if (m_fitting || logical < 0 || logical >= m_designWidths.size() || size <= 0)
            return;
        // among stretching columns, one the user drew wider keeps the change, its share on top
        if (!m_autoWidth && oldSize > 0 && fitsWidth())
            m_designWidths[logical] = std::max(8, m_designWidths.at(logical) + size - oldSize);
        else
            m_designWidths[logical] = size;
    });
    connect(m_header, &QHeaderView::sectionClicked, this, &DBGrid::onTitleClicked);
    connect(m_table, &QueryTableModel::cellEdited, this, &DBGrid::cellEdited);
    connect(m_header, &BandedHeaderView::filterButtonClicked, this, [this](int column) { showColumnFilter(column); });
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (!index.isValid() || !m_activateOnDoubleClick)
            return;
        const int row = queryRow(index.row());
        ErrorReporter::guard([&] { emit rowActivated(row); });
    });
    // The footer is a widget of its own beside the viewport, so scrolling the cells sideways does
    // not repaint it.
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, m_footer, qOverload<>(&QWidget::update));
}

DBGrid::~DBGrid() = default;

// The two connections are held so that those to the former source can be cut without touching
// others. A null source is allowed: attachQuery then runs without a query and empties the
// selection.
void DBGrid::setDataSource(DataSource* source)
{
    disconnect(m_queryChanged);
    disconnect(m_refreshed);
    m_source = source;
    if (source) {
        m_queryChanged = connect(source, &DataSource::queryChanged, this, &DBGrid::attachQuery);
        m_refreshed = connect(source, &DataSource::refreshed, m_table, &QueryTableModel::refresh);
    }
    attachQuery();
}

// Counts the structure changes in progress, so that currentChanged can tell the view's own moves
// from the user's. Direct connections run in the order they were made: begin is connected before
// setQuery and end after it, so the count is still above zero while the model handles the same
// signal. Moving either block to the other side of setQuery breaks this.
void DBGrid::attachQuery()
{
    for (const auto& c : std::as_const(m_queryConnections))
        disconnect(c);
    m_queryConnections.clear();
    db::Query* q = m_source ? m_source->query() : nullptr;
    // A change begun by the former query will never report its end here, so the count starts again
    // from zero.
    m_structureChanging = 0;
    if (q) {
        // ahead of the model's own connections: while rows come and go the view moves its current
        // row by itself, which is no move of the user's to pass on to the query
        auto begin = [this] { ++m_structureChanging; };
        m_queryConnections << connect(q, &db::Query::rowAboutToBeInserted, this, begin)
                           << connect(q, &db::Query::rowAboutToBeRemoved, this, begin)
                           << connect(q, &db::Query::rowsAboutToBeReset, this, begin);
    }
    m_table->setQuery(q);
    if (q) {
        // The floor of zero covers an end whose beginning was not counted, as when the query is
        // attached in the middle of a change.
        auto end = [this] { m_structureChanging = std::max(0, m_structureChanging - 1); };
        m_queryConnections << connect(q, &db::Query::rowInserted, this, end)
                           << connect(q, &db::Query::rowRemoved, this, end)
                           << connect(q, &db::Query::rowsReset, this, end)
                           << connect(q, &db::Query::currentRowChanged, this, &DBGrid::followQuery);
    }
    followQuery();
}

// Makes the query's current row current in the view, in the column the view is on, or in the first
// visible one when it is on none. A query row that the filter hides maps to an invalid index, and
// the selection is then cleared, as it is without a query or a current row.
void DBGrid::followQuery()
{
    if (m_following)
        return;
    const db::Query* q = query();
    const int row = q ? q->currentRow() : -1;
    QModelIndex target;
    if (row >= 0 && row < m_table->rowCount()) {
        int column = currentIndex().isValid() ? currentIndex().column() : -1;
        for (int c = 0; column < 0 && c < m_table->columnCount(); ++c)
            if (!isColumnHidden(c))
                column = c;
        if (column >= 0)
            target = m_filter->mapFromSource(m_table->index(row, column));
    }
    // Setting the index calls currentChanged at once; the flag makes it return there instead of
    // sending the row back to the query.
    m_following = true;
    if (target.isValid()) {
        if (target != currentIndex())
            selectionModel()->setCurrentIndex(target,
                                              QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        scrollTo(target);
    } else {
        selectionModel()->clear();
    }
    m_following = false;
}

// Passes the user's move to another row on to the query. A move within the row, a move made by
// followQuery and one caused by rows coming or going are left alone.
void DBGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    if (m_following || m_structureChanging > 0 || !current.isValid()
        || (previous.isValid() && previous.row() == current.row()))
        return;
    db::Query* q = query();
    if (!q || !q->isOpen() || queryRow(current.row()) == q->currentRow())
        return;
    // leaving the row first: a post may refuse, a new row left blank goes and the rows below it
    // move up, which the persistent index follows
    const QPersistentModelIndex target(current);
    bool moved = ErrorReporter::guard([&] { q->checkBrowseMode(); });
    if (moved && target.isValid()) {
        // The row number is worked out again after the post. If a blank new row at 4 goes while
        // the user moves to row 5, the target is now row 4.
        const int row = queryRow(target.row());
        if (row >= 0 && row != q->currentRow())
            moved = ErrorReporter::guard([&] { q->setCurrentRow(row); });
    }
    if (!moved || !currentIndex().isValid() || q->currentRow() != queryRow(currentIndex().row())) {
        // the query kept its row (a post it refused): the grid goes back to it, once this change is over
        QMetaObject::invokeMethod(this, &DBGrid::followQuery, Qt::QueuedConnection);
    }
}

void DBGrid::setColumns(const QList<GridColumn>& columns)
{
    // The design widths are filled before the table gets the columns, because applyColumns, run by
    // a model reset, reads them and would pad missing ones with the header's default size.
    m_designWidths.clear();
    for (const GridColumn& c : columns)
        m_designWidths << c.width;
    m_table->setColumns(columns);
}

void DBGrid::setColumn(int index, const GridColumn& column)
{
    if (index < 0 || index >= m_table->columns().size())
        return;
    const int oldWidth = m_table->columns().at(index).width;
    m_table->setColumn(index, column);
    // The design width is replaced just when the column's own width changes, so a width the user
    // drew survives a call that merely hides the column or makes it read-only.
    if (column.width != oldWidth && index < m_designWidths.size())
        m_designWidths[index] = column.width;
    applyColumns();
}

void DBGrid::setColumnVisible(int index, bool visible)
{
    GridColumn c = column(index);
    c.visible = visible;
    setColumn(index, c);
}

void DBGrid::setColumnReadOnly(int index, bool readOnly)
{
    GridColumn c = column(index);
    c.readOnly = readOnly;
    setColumn(index, c);
}

// Brings the view in line with the column descriptions: visibility, delegate, width, band and
// filter button. It runs after every reset of the filter model and after setColumn. Fitting comes
// last, since it needs to know which columns are hidden.
void DBGrid::applyColumns()
{
    const int n = m_table->columnCount();
    while (m_designWidths.size() < n)
        m_designWidths << m_header->defaultSectionSize();
    QList<int> bands;
    QList<bool> filterable;
    // Without this flag, the sectionResized handler would take each width set in the loop for one
    // drawn by the user.
    m_fitting = true;
    for (int i = 0; i < n; ++i) {
        const GridColumn c = m_table->column(i);
        setColumnHidden(i, !c.visible);
        QAbstractItemDelegate* delegate = m_texts;
        switch (c.kind) {
        case GridColumn::Kind::CheckBox: delegate = m_checkBoxes; break;
        case GridColumn::Kind::Memo: delegate = m_memos; break;
        case GridColumn::Kind::PickList: delegate = m_pickLists; break;
        case GridColumn::Kind::Text: break;
        }
        // the view counts a delegate's columns over all of them on every call: only on a change
        if (itemDelegateForColumn(i) != delegate)
            setItemDelegateForColumn(i, delegate);
        if (c.visible)
            setColumnWidth(i, m_designWidths.at(i));
        bands << c.band;
        filterable << (m_ownFiltering && c.filterable);
    }
    m_fitting = false;
    m_header->setSectionBands(bands);
    m_header->setFilterButtons(filterable);
    refreshFilterMarks();
    if (fitsWidth())
        fitColumnsToWidth();
}

void DBGrid::setBands(const QList<GridBand>& bands)
{
    // The band strip is part of the header, so a change in its height moves the viewport and the
    // footer.
    m_header->setBands(bands);
    updateGeometries();
}

void DBGrid::setFooterVisible(bool visible)
{
    m_footerVisible = visible;
    updateGeometries();
}

QString DBGrid::footerText(int column) const { return m_footer->text(column); }

// Turning sorting off keeps the remembered column, its order and the title's indicator; turning it
// on again sorts by them.
void DBGrid::setOwnSorting(bool on)
{
    m_ownSorting = on;
    if (!on)
        m_filter->clearSort();
    else if (m_sortColumn >= 0)
        m_filter->sort(m_sortColumn, m_sortOrder);
}

std::optional<Qt::SortOrder> DBGrid::columnSortOrder(int column) const
{
    // The test for a negative column matters: with no sort, m_sortColumn is -1 too, and
    // onTitleClicked asks for just that column.
    if (column < 0 || column != m_sortColumn)
        return std::nullopt;
    return m_sortOrder;
}

// An empty order removes the sort whichever column is named. The indicator is set even when the
// grid does not sort by itself, so a caller that orders the query can show its order here.
void DBGrid::setColumnSortOrder(int column, std::optional<Qt::SortOrder> order)
{
    m_sortColumn = order ? column : -1;
    m_sortOrder = order.value_or(Qt::AscendingOrder);
    if (m_sortColumn < 0) {
        m_header->setSortIndicatorShown(false);
        m_header->setSortIndicator(-1, Qt::AscendingOrder);
        if (m_ownSorting)
            m_filter->clearSort();
        return;
    }
    m_header->setSortIndicatorShown(true);
    m_header->setSortIndicator(m_sortColumn, m_sortOrder);
    if (m_ownSorting)
        m_filter->sort(m_sortColumn, m_sortOrder);
}

void DBGrid::onTitleClicked(int column)
{
    // the header may flip its indicator on a click by itself: the grid's own state is what it shows
    const std::optional<Qt::SortOrder> before = columnSortOrder(column);
    setColumnSortOrder(m_sortColumn, columnSortOrder(m_sortColumn));
    if (m_ownSorting && this->column(column).sortable) {
        // The first click on a title sorts ascending, the next one descending, then ascending
        // again; another column starts at ascending.
        setColumnSortOrder(column, before == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder);
        if (currentIndex().isValid())
            scrollTo(currentIndex());
    }
    ErrorReporter::guard([&] { emit titleClicked(column); });
}

void DBGrid::setOwnFiltering(bool on)
{
    m_ownFiltering = on;
    if (!on)
        m_filter->clearFilters();
    applyColumns();
}

void DBGrid::setColumnFilter(int column, const QStringList& texts) { m_filter->setColumnFilter(column, texts); }

void DBGrid::clearColumnFilter(int column) { m_filter->clearColumnFilter(column); }

void DBGrid::clearFilters() { m_filter->clearFilters(); }

void DBGrid::refreshFilterMarks()
{
    for (int c = 0; c < m_table->columnCount(); ++c)
        m_header->setFilterActive(c, m_filter->hasFilter(c));
}

// Opens the list of the column's distinct texts. They are read from the table and not from the
// filter model, so values hidden by a filter can be ticked again. A column out of range, such as
// the -1 of a grid without a current cell, opens nothing and returns null.
QWidget* DBGrid::showColumnFilter(int column)
{
    if (column < 0 || column >= m_table->columnCount())
        return nullptr;
    QStringList texts;
    for (int r = 0; r < m_table->rowCount(); ++r) {
        const QString t = m_table->index(r, column).data(Qt::DisplayRole).toString();
        if (!texts.contains(t))
            texts << t;
    }
    std::sort(texts.begin(), texts.end(),
              [](const QString& a, const QString& b) { return QString::localeAwareCompare(a, b) < 0; });
    const QStringList chosen = m_filter->hasFilter(column) ? m_filter->columnFilter(column) : texts;
    auto* popup = new ColumnFilterPopup(texts, chosen, this);
    connect(popup, &ColumnFilterPopup::accepted, this, [this, popup, column] {
        // With everything ticked the filter is removed and not stored as a full list, which would
        // lack any text that turns up later.
        if (popup->allChosen())
            m_filter->clearColumnFilter(column);
        else
            m_filter->setColumnFilter(column, popup->chosen());
    });
    const int x = m_header->sectionViewportPosition(column);
    popup->resize(std::max(200, columnWidth(column)), 260);
    popup->move(m_header->mapToGlobal(QPoint(x, m_header->height())));
    popup->show();
    return popup;
}

// Turning this off gives the scroll bar back but leaves the present widths until something sets
// them again.
void DBGrid::setAutoWidth(bool on)
{
    m_autoWidth = on;
    setHorizontalScrollBarPolicy(on ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    if (on)
        fitColumnsToWidth();
}

bool DBGrid::fitsWidth() const
{
    if (m_autoWidth)
        return true;
    const QList<GridColumn>& columns = m_table->columns();
    for (int c = 0; c < columns.size(); ++c)
        if (columns.at(c).stretch && !isColumnHidden(c))
            return true;
    return false;
}

// Shares the viewport's width among the visible columns, starting from the design widths. With 500
// available, a fixed column of 100 and stretching ones of 100 and 200, 400 is left for a share of
// 300: they get 133 and 266, and the spare pixel makes the last 267.
void DBGrid::fitColumnsToWidth()
{
    const int available = viewport()->width();
    const QList<GridColumn>& columns = m_table->columns();
    QList<int> shown;
    int total = 0;
    for (int c = 0; c < m_table->columnCount() && c < m_designWidths.size(); ++c)
        if (!isColumnHidden(c)) {
            shown << c;
            total += m_designWidths.at(c);
        }
    if (shown.isEmpty() || total <= 0 || available <= 0)
        return;
    // The width a column is held at when its share would be less, and which columns are held.
    // Fitted to the width, widths keep the design's proportions, but no column is made narrower
    // than its caption while the captions fit at all: a caption cut to "laughter Se" names
    // nothing. Otherwise the columns that do not stretch keep their widths and the stretching
    // ones share the rest, never below their own widths.
    QList<int> minimum;
    QList<bool> fixed;
    int captions = 0;
    for (int c : shown) {
        minimum << (m_autoWidth ? m_header->sectionSizeHint(c) : m_designWidths.at(c));
        fixed << (!m_autoWidth && !columns.at(c).stretch);
        captions += minimum.back();
    }
    // the width left to the columns not held, and their design widths' sum
    int free = available, share = 0;
    const auto divide = [&] {
        free = available;
        share = 0;
        for (int i = 0; i < shown.size(); ++i) {
            if (fixed.at(i))
                free -= minimum.at(i);
            else
                share += m_designWidths.at(shown.at(i));
        }
    };
    divide();
    // Holding one column shrinks the others' shares, so passes repeat until none falls below its
    // minimum; each repeat has held at least one more. In auto width with 300 available, designs
    // 40, 160, 200 and captions 60, 80, 80, the first would get 30 and is held at 60; the rest
    // split 240 into 106 and 133. If the captions do not fit together, no column is held and plain
    // proportions apply.
    for (bool changed = !m_autoWidth || captions <= available; changed;) {
        changed = false;
        for (int i = 0; i < shown.size() && share > 0; ++i)
            if (!fixed.at(i) && qint64(m_designWidths.at(shown.at(i))) * free / share < minimum.at(i)) {
                fixed[i] = true;
                changed = true;
            }
        divide();
    }
    // what the shares leave over from their rounding goes to the last column that takes a share,
    // so that a column held at its width keeps it to the pixel
    int last = static_cast<int>(shown.size()) - 1;
    while (last > 0 && fixed.at(last))
        --last;
    int remainder = available;
    QList<int> widths;
    for (int i = 0; i < shown.size(); ++i) {
        const int c = shown.at(i);
        widths << (fixed.at(i) ? minimum.at(i) : share > 0 ? int(qint64(m_designWidths.at(c)) * free / share) : 8);
        remainder -= widths.back();
    }
    // When the held widths exceed the viewport the remainder is negative; a held column is not cut
    // for it, and the columns run past the edge.
    if (remainder > 0 || !fixed.at(last))
        widths[last] = std::max(widths.at(last) + remainder, fixed.at(last) ? minimum.at(last) : 0);
    // The fitted widths stay out of the design widths, so every fit starts from the same figures
    // and repeated resizing does not pile up rounding.
    m_fitting = true;
    for (int i = 0; i < shown.size(); ++i)
        setColumnWidth(shown.at(i), std::max(widths.at(i), 8));
    m_fitting = false;
}

void DBGrid::fitColumnsToContents()
{
    resizeColumnsToContents();
    // Resizing has already run the sectionResized handler, which may have added just a difference;
    // the loop replaces that with the real widths.
    for (int c = 0; c < m_table->columnCount() && c < m_designWidths.size(); ++c)
        if (!isColumnHidden(c))
            m_designWidths[c] = columnWidth(c);
}

void DBGrid::setCellColourFunction(QueryTableModel::CellColourFunction function)
{
    m_table->setCellColourFunction(std::move(function));
}

QList<int> DBGrid::shownRows() const
{
    QList<int> rows;
    for (int r = 0; r < m_filter->rowCount(); ++r)
        rows << queryRow(r);
    return rows;
}

// Turns a position in the sorted and filtered grid into the query's row: with five rows shown in
// reverse, grid row 0 is query row 4. Out of range gives -1.
int DBGrid::queryRow(int gridRow) const
{
    if (gridRow < 0 || gridRow >= m_filter->rowCount())
        return -1;
    return m_filter->mapToSource(m_filter->index(gridRow, 0)).row();
}

// The reverse of queryRow; -1 also stands for a row the filter hides. Without columns there is no
// cell to map, hence that test.
int DBGrid::gridRow(int queryRow) const
{
    if (queryRow < 0 || queryRow >= m_table->rowCount() || m_table->columnCount() == 0)
        return -1;
    const QModelIndex i = m_filter->mapFromSource(m_table->index(queryRow, 0));
    return i.isValid() ? i.row() : -1;
}

int DBGrid::currentColumn() const { return currentIndex().isValid() ? currentIndex().column() : -1; }

// While a cell editor is open, every key takes the view's normal path. Otherwise Enter either
// activates the row or moves to the next cell, and Alt+Down opens the current column's filter.
void DBGrid::keyPressEvent(QKeyEvent* event)
{
    if (state() != QAbstractItemView::EditingState) {
        const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        if (enter && m_enterKey == EnterKey::Activate) {
            if (currentIndex().isValid()) {
                const int row = queryRow(currentIndex().row());
                ErrorReporter::guard([&] { emit rowActivated(row); });
            }
            event->accept();
            return;
        }
        if (enter) {
            const QModelIndex next = moveCursor(QAbstractItemView::MoveNext, event->modifiers());
            // Going through setCurrentIndex means that a step onto another row reaches
            // currentChanged, and so posts the row being left.
            if (next.isValid())
                setCurrentIndex(next);
            event->accept();
            return;
        }
        if (event->key() == Qt::Key_Down && (event->modifiers() & Qt::AltModifier) && m_ownFiltering) {
            showColumnFilter(currentColumn());
            event->accept();
            return;
        }
    }
    QTableView::keyPressEvent(event);
}

void DBGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    // a double click on a check box changes it once (its first click) and activates nothing
    const QPoint pos = event->position().toPoint();
    const QModelIndex index = indexAt(pos);
    bool onBox = false;
    if (index.isValid() && itemDelegateForColumn(index.column()) == m_checkBoxes
        && (index.flags() & Qt::ItemIsUserCheckable)) {
        QStyleOptionViewItem option;
        // The option is filled as for painting, so that checkRect finds the box where it is drawn.
        initViewItemOption(&option);
        option.rect = visualRect(index);
        onBox = m_checkBoxes->checkRect(option, index).contains(pos);
    }
    // The flag is read by the doubleClicked handler, which runs inside the base call below, and is
    // set back straight after it.
    m_activateOnDoubleClick = !onBox;
    QTableView::mouseDoubleClickEvent(event);
    m_activateOnDoubleClick = true;
}

void DBGrid::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    if (fitsWidth())
        fitColumnsToWidth();
}

void DBGrid::updateGeometries()
{
    QTableView::updateGeometries();
    layoutFooter();
}

void DBGrid::layoutFooter()
{
    const int h = m_footerVisible ? m_footer->sizeHint().height() : 0;
    const QMargins m = viewportMargins();
    // Setting the margins resizes the viewport, which can lead back here through updateGeometries;
    // the comparison ends that round once the margin is right.
    if (m.bottom() != h)
        setViewportMargins(m.left(), m.top(), m.right(), h);
    if (h > 0) {
        const QRect vg = viewport()->geometry();
        // QRect's bottom is its last row of pixels, hence the 1: a viewport at 20 with height 100
        // ends at 119 and the footer starts at 120.
        m_footer->setGeometry(vg.left(), vg.bottom() + 1, vg.width(), h);
        m_footer->show();
    } else {
        m_footer->hide();
    }
    // the table measured its vertical range on a viewport that the footer had not shortened yet
    QScrollBar* bar = verticalScrollBar();
    // Fifty rows of 20 pixels in a viewport of 300 give a range of 0 to 700; rows that all fit
    // give 0.
    bar->setPageStep(viewport()->height());
    bar->setRange(0, std::max(0, verticalHeader()->length() - viewport()->height()));
}

} // namespace widgets
