// The grid over a query on both backends: the model passes Qt's model checks through every change
// of the query; the grid's current row follows the query's and the query's follows the grid's,
// also under the grid's own sorting and filtering and when the query refuses to leave a row; check
// cells, the footer's summaries, title clicks, activation; and a picture of a banded grid.
#include "ErrorCapture.h"
#include "TestDb.h"
#include "WidgetRows.h"

#include "widgets/BandedHeaderView.h"
#include "widgets/ColumnFilterPopup.h"
#include "widgets/DBGrid.h"
#include "widgets/DataSource.h"
#include "widgets/GridFilterModel.h"
#include "widgets/GridFooter.h"

#include "db/Abort.h"
#include "db/Field.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QListWidget>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <numeric>

using namespace widgets;
using State = db::Query::State;

namespace {

struct Screen {
    QWidget window;
    db::Query* rows = nullptr;
    DataSource* ds = nullptr;
    DBGrid* grid = nullptr;

    explicit Screen(db::Connection& c)
    {
        rows = widgetrows::rowQuery(c, &window);
        ds = new DataSource(rows, &window);
        grid = new DBGrid(&window);
        grid->setObjectName(QStringLiteral("DTVDia"));
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(grid);
        grid->setDataSource(ds);
        window.resize(640, 300);
    }
    void show()
    {
        if (!rows->isOpen())
            rows->open();
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        grid->setFocus();
    }
    db::Field* field(const char* name) { return rows->fieldByName(QString::fromLatin1(name)); }
    // The query row the grid shows as current; -1 for none.
    int gridCurrent() const { return grid->currentIndex().isValid() ? grid->queryRow(grid->currentIndex().row()) : -1; }
    QPoint cellCentre(int queryRow, int column) const
    {
        const QModelIndex i = grid->model()->index(grid->gridRow(queryRow), column);
        return grid->visualRect(i).center();
    }
};

// What the user's double click sends: a click, the second press as a double click, its release.
void doubleClick(QWidget* viewport, const QPoint& pos)
{
    QTest::mouseClick(viewport, Qt::LeftButton, {}, pos);
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, pos);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, pos);
}

QList<GridColumn> dayColumns()
{
    GridColumn tick = GridColumn::checkBox(QStringLiteral("FLAG"), QStringLiteral("Imprime"), 60);
    tick.name = QStringLiteral("colImprime");
    tick.immediatePost = true;
    tick.band = 0;
    GridColumn nome = GridColumn::text(QStringLiteral("NOME"), QStringLiteral("Nome"), 120);
    nome.name = QStringLiteral("colNome");
    nome.readOnly = true;
    nome.band = 0;
    nome.summary = GridColumn::Summary::Count;
    nome.summaryFormat = QStringLiteral("0 registros");
    GridColumn qtde = GridColumn::text(QStringLiteral("QTDE"), QStringLiteral("Qtde."), 70);
    qtde.band = 1;
    qtde.summary = GridColumn::Summary::Sum;
    qtde.summaryFormat = QStringLiteral("#,##0");
    qtde.summaryAlignment = Qt::AlignRight;
    GridColumn obs = GridColumn::text(QStringLiteral("OBS"), QStringLiteral("Seq. Lote"), 130);
    obs.kind = GridColumn::Kind::Memo;
    obs.readOnly = true;
    obs.band = 1;
    obs.alignment = Qt::AlignRight | Qt::AlignTop;
    obs.background = QColor(255, 255, 225);
    GridColumn rastreado = GridColumn::checkBox(QStringLiteral("RASTREADO"), QStringLiteral("Rastreado"), 90);
    rastreado.checkedValue = QStringLiteral("R");
    rastreado.uncheckedValue = QStringLiteral("NR");
    rastreado.checkedText = QStringLiteral("R");
    rastreado.uncheckedText = QStringLiteral("NR");
    rastreado.readOnly = true;
    rastreado.band = 2;
    GridColumn especie = GridColumn::text(QStringLiteral("ESPECIE"), QStringLiteral("Espécie"), 70);
    especie.band = 2;
    return {tick, nome, qtde, obs, rastreado, especie};
}

} // namespace

class TstDbGrid : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void modelPassesQtChecksThroughEveryChange();
    void gridFollowsTheQuery_data();
    void gridFollowsTheQuery();
    void queryFollowsTheGrid_data();
    void queryFollowsTheGrid();
    void refusedPostKeepsBothOnTheRow();
    void checkCells_data();
    void checkCells();
    void textCellEditedInPlace();
    void footerSummaries();
    void ownFilterShowsChosenRows();
    void titleClicksAndOwnSorting();
    void activation();
    void columnsFitTheWidthAndCellsTakeColours();
    void stretchingColumnsTakeTheSpareWidth();
    void bandedGridPicture();

private:
    std::unique_ptr<TestDb> m_db;
    std::unique_ptr<ErrorCapture> m_capture;
};

void TstDbGrid::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    m_db = std::make_unique<TestDb>();
    widgetrows::createTables(m_db->db());
}

void TstDbGrid::init()
{
    widgetrows::fill(m_db->db());
    m_capture = std::make_unique<ErrorCapture>();
}

void TstDbGrid::cleanup() { m_capture.reset(); }

void TstDbGrid::cleanupTestCase() { m_db.reset(); }

void TstDbGrid::modelPassesQtChecksThroughEveryChange()
{
    Screen s(m_db->db());
    s.grid->setColumns(dayColumns());
    QAbstractItemModelTester tableTester(s.grid->tableModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QAbstractItemModelTester shownTester(s.grid->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    s.grid->setOwnSorting(true);
    s.grid->setColumnSortOrder(1, Qt::DescendingOrder);
    s.show();
    QCOMPARE(s.grid->model()->rowCount(), 4);

    s.rows->insert();
    s.field("ID")->setValue(9);
    s.field("NOME")->setValue(QStringLiteral("Novo"));
    s.rows->post();
    QCOMPARE(s.grid->tableModel()->rowCount(), 5);
    s.rows->append();
    s.rows->cancel();
    QVERIFY(s.rows->locate(QStringLiteral("ID"), 2));
    s.rows->deleteRecord();
    QCOMPARE(s.grid->tableModel()->rowCount(), 4);
    s.rows->cancelUpdates();
    QCOMPARE(s.grid->tableModel()->rowCount(), 4);
    s.grid->setColumnFilter(5, {QStringLiteral("B")});
    QCOMPARE(s.grid->model()->rowCount(), 2);
    s.rows->close();
    QCOMPARE(s.grid->model()->rowCount(), 0);
    s.rows->open();
    QCOMPARE(s.grid->model()->rowCount(), 2);
    s.grid->setColumns({}); // one column per field
    QCOMPARE(s.grid->tableModel()->columnCount(), s.rows->fieldCount());
    QCOMPARE(s.grid->model()->headerData(1, Qt::Horizontal).toString(), s.rows->field(1)->displayLabel());
    QCOMPARE(s.grid->model()->headerData(1, Qt::Horizontal).toString().toUpper(), QStringLiteral("NOME"));
}

void TstDbGrid::gridFollowsTheQuery_data()
{
    QTest::addColumn<bool>("sortDescending");
    QTest::newRow("rows in the query's order") << false;
    QTest::newRow("rows sorted by the grid, backwards") << true;
}

void TstDbGrid::gridFollowsTheQuery()
{
    QFETCH(bool, sortDescending);
    Screen s(m_db->db());
    s.grid->setColumns(dayColumns());
    s.grid->setOwnSorting(true);
    if (sortDescending)
        s.grid->setColumnSortOrder(1, Qt::DescendingOrder); // by NOME: Gama, Delta, Beta, Alfa
    s.show();
    QCOMPARE(s.gridCurrent(), 0);
    QCOMPARE(s.grid->gridRow(0), sortDescending ? 3 : 0);

    for (int row : {2, 3, 1, 0}) {
        s.rows->setCurrentRow(row);
        QCOMPARE(s.gridCurrent(), row);
        QVERIFY(s.grid->selectionModel()->isRowSelected(s.grid->currentIndex().row(), QModelIndex()));
    }
    s.rows->last();
    QCOMPARE(s.gridCurrent(), 3);
    QVERIFY(s.rows->locate(QStringLiteral("NOME"), QStringLiteral("Beta")));
    QCOMPARE(s.gridCurrent(), 1);

    // a new row is current in the grid too; cancelled, the grid goes back with the query
    s.rows->insert();
    QCOMPARE(s.gridCurrent(), s.rows->currentRow());
    QCOMPARE(s.grid->model()->rowCount(), 5);
    s.rows->cancel();
    QCOMPARE(s.gridCurrent(), 1);

    // reopened: the first row
    s.rows->close();
    QCOMPARE(s.gridCurrent(), -1);
    s.rows->open();
    QCOMPARE(s.gridCurrent(), 0);
    QVERIFY(m_capture->errors.isEmpty());
}

void TstDbGrid::queryFollowsTheGrid_data()
{
    QTest::addColumn<bool>("sortDescending");
    QTest::addColumn<QList<int>>("idsGoingDown"); // IDs of the rows that Down reaches from the top

    QTest::newRow("rows in the query's order") << false << QList<int>{1, 2, 3, 4};
    QTest::newRow("rows sorted by the grid, backwards") << true << QList<int>{3, 4, 2, 1};
}

void TstDbGrid::queryFollowsTheGrid()
{
    QFETCH(bool, sortDescending);
    QFETCH(QList<int>, idsGoingDown);
    Screen s(m_db->db());
    s.grid->setColumns(dayColumns());
    s.grid->setOwnSorting(true);
    if (sortDescending)
        s.grid->setColumnSortOrder(1, Qt::DescendingOrder);
    s.show();

    QTest::keyClick(s.grid, Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(s.field("ID")->asInteger(), idsGoingDown.first());
    for (int i = 1; i < idsGoingDown.size(); ++i) {
        QTest::keyClick(s.grid, Qt::Key_Down);
        QCOMPARE(s.field("ID")->asInteger(), idsGoingDown.at(i));
    }
    QTest::keyClick(s.grid, Qt::Key_Down); // nothing below the last row
    QCOMPARE(s.field("ID")->asInteger(), idsGoingDown.last());

    // a click on a row's cell
    const int target = s.rows->currentRow() == 1 ? 2 : 1;
    QTest::mouseClick(s.grid->viewport(), Qt::LeftButton, {}, s.cellCentre(target, 1));
    QCOMPARE(s.rows->currentRow(), target);
    QCOMPARE(s.gridCurrent(), target);

    // a row typed in and left through the grid is posted into the cache
    s.rows->edit();
    s.field("QTDE")->setValue(99);
    QTest::keyClick(s.grid, Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(s.rows->state(), State::Browse);
    QVERIFY(s.rows->updatesPending());
    QVERIFY(m_capture->errors.isEmpty());
}

void TstDbGrid::refusedPostKeepsBothOnTheRow()
{
    Screen s(m_db->db());
    s.grid->setColumns(dayColumns());
    int refusals = 0;
    s.rows->beforePost = [&](db::Query& q) {
        if (q.fieldByName(QStringLiteral("NOME"))->isNull()) {
            ++refusals;
            throw db::Abort();
        }
    };
    s.show();
    s.rows->setCurrentRow(1);
    s.rows->edit();
    s.field("NOME")->clear();

    QTest::keyClick(s.grid, Qt::Key_Down);
    QCOMPARE(refusals, 1);
    QCOMPARE(s.rows->currentRow(), 1);
    QCOMPARE(s.rows->state(), State::Edit);
    QTRY_COMPARE(s.gridCurrent(), 1); // the grid is back on the row the query kept
    QVERIFY2(m_capture->errors.isEmpty(), "the silent abort shows nothing");

    // a click elsewhere is refused the same way
    QTest::mouseClick(s.grid->viewport(), Qt::LeftButton, {}, s.cellCentre(3, 1));
    QCOMPARE(refusals, 2);
    QTRY_COMPARE(s.gridCurrent(), 1);

    // corrected, the move goes through
    s.field("NOME")->setValue(QStringLiteral("Beta"));
    QTest::keyClick(s.grid, Qt::Key_Down);
    QCOMPARE(s.rows->currentRow(), 2);
    QCOMPARE(s.gridCurrent(), 2);
}

void TstDbGrid::checkCells_data()
{
    QTest::addColumn<bool>("byKey");
    QTest::newRow("space bar") << true;
    QTest::newRow("click on the box") << false;
}

void TstDbGrid::checkCells()
{
    QFETCH(bool, byKey);
    Screen s(m_db->db());
    QList<GridColumn> columns = dayColumns();
    columns[4].readOnly = false; // "Rastreado" editable here, posted when the row is left
    s.grid->setColumns(columns);
    s.show();
    QAbstractItemModel* m = s.grid->model();
    QCOMPARE(m->index(0, 4).data().toString(), QStringLiteral("R"));
    QCOMPARE(m->index(1, 4).data().toString(), QStringLiteral("NR"));
    QCOMPARE(m->index(0, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    QCOMPARE(m->index(1, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    QVERIFY(!(m->flags(m->index(0, 1)) & Qt::ItemIsEditable)); // read-only column

    auto toggle = [&](int queryRow, int column) {
        if (byKey) {
            s.rows->setCurrentRow(queryRow);
            s.grid->setCurrentIndex(m->index(s.grid->gridRow(queryRow), column));
            QTest::keyClick(s.grid, Qt::Key_Space);
        } else {
            QTest::mouseClick(s.grid->viewport(), Qt::LeftButton, {}, s.cellCentre(queryRow, column));
        }
    };

    // "Imprime" posts at once
    toggle(2, 0);
    QCOMPARE(s.rows->currentRow(), 2);
    QCOMPARE(s.field("FLAG")->asInteger(), 1);
    QCOMPARE(s.rows->state(), State::Browse);
    QCOMPARE(m->index(s.grid->gridRow(2), 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    toggle(2, 0);
    QCOMPARE(s.field("FLAG")->asInteger(), 0);

    // "Rastreado" stays in the edit of the row
    toggle(1, 4);
    QCOMPARE(s.rows->currentRow(), 1);
    QCOMPARE(s.rows->state(), State::Edit);
    QCOMPARE(s.field("RASTREADO")->asString(), QStringLiteral("R"));
    QCOMPARE(m->index(s.grid->gridRow(1), 4).data().toString(), QStringLiteral("R"));

    // with editing off nothing changes
    s.rows->post();
    s.grid->setEditingEnabled(false);
    toggle(3, 0);
    QCOMPARE(s.rows->fieldByName(QStringLiteral("FLAG"))->asInteger(), 1);
    QCOMPARE(s.rows->value(3, s.field("FLAG")->index()).toLongLong(), 1);
    QVERIFY(m_capture->errors.isEmpty());
}

void TstDbGrid::textCellEditedInPlace()
{
    Screen s(m_db->db());
    s.grid->setColumns(dayColumns());
    s.show();
    QAbstractItemModel* m = s.grid->model();
    s.grid->setCurrentIndex(m->index(s.grid->gridRow(1), 2));
    QCOMPARE(s.rows->currentRow(), 1);

    // the cell's editor is the widget with the focus, inside the grid
    auto editor = [&] {
        QWidget* w = QApplication::focusWidget();
        return w && w != s.grid && s.grid->isAncestorOf(w) ? w : nullptr;
    };
    QTest::keyClick(s.grid, Qt::Key_F2);
    QVERIFY(editor());
    QTest::keyClick(editor(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor(), QStringLiteral("77"));
    QTest::keyClick(editor(), Qt::Key_Return);
    QTRY_COMPARE(QApplication::focusWidget(), s.grid); // the arrows go on moving through the grid
    QCOMPARE(s.rows->state(), State::Edit);
    QCOMPARE(s.field("QTDE")->asInteger(), 77);
    QCOMPARE(m->index(s.grid->gridRow(1), 2).data().toString(), QStringLiteral("77"));

    // a text the field refuses is reported and leaves the value alone
    QTest::keyClick(s.grid, Qt::Key_F2);
    QVERIFY(editor());
    QTest::keyClick(editor(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor(), QStringLiteral("muitos"));
    QTest::keyClick(editor(), Qt::Key_Return);
    QTRY_COMPARE(m_capture->errors.size(), 1);
    QCOMPARE(s.field("QTDE")->asInteger(), 77);

    // read-only columns do not open an editor
    s.grid->setCurrentIndex(m->index(s.grid->gridRow(1), 1));
    QTest::keyClick(s.grid, Qt::Key_F2);
    QVERIFY(!editor());

    // leaving the row posts it
    QTest::keyClick(s.grid, Qt::Key_Down);
    QCOMPARE(s.rows->state(), State::Browse);
    QCOMPARE(s.rows->value(1, s.field("QTDE")->index()).toLongLong(), 77);
}

void TstDbGrid::footerSummaries()
{
    Screen s(m_db->db());
    s.grid->setColumns(dayColumns());
    s.grid->setFooterVisible(true);
    s.grid->setOwnFiltering(true);
    s.show();
    QCOMPARE(s.grid->footerText(1), QStringLiteral("4 registros"));
    QCOMPARE(s.grid->footerText(2), QStringLiteral("35")); // 10 + 20 + null + 5
    QCOMPARE(s.grid->footerText(0), QString());

    s.grid->setColumnFilter(5, {QStringLiteral("B")});
    QCOMPARE(s.grid->footerText(1), QStringLiteral("2 registros"));
    QCOMPARE(s.grid->footerText(2), QStringLiteral("10"));
    s.grid->clearFilters();

    s.rows->append();
    s.field("ID")->setValue(5);
    s.field("QTDE")->setValue(1200);
    QCOMPARE(s.grid->footerText(2), QStringLiteral("1.235")); // the row being typed counts
    s.rows->post();
    QCOMPARE(s.grid->footerText(1), QStringLiteral("5 registros"));

    GridColumn nome = s.grid->column(1);
    nome.summaryFormat = QStringLiteral("Total : 0,");
    s.grid->setColumn(1, nome);
    QCOMPARE(s.grid->footerText(1), QStringLiteral("Total : 5"));

    // the footer sits under the rows and above the scroll bar, as wide as the rows
    GridFooter* footer = s.grid->footer();
    QVERIFY(footer->isVisible());
    QCOMPARE(footer->geometry().top(), s.grid->viewport()->geometry().bottom() + 1);
    QCOMPARE(footer->width(), s.grid->viewport()->width());
    s.grid->setFooterVisible(false);
    QVERIFY(!footer->isVisible());
}

void TstDbGrid::ownFilterShowsChosenRows()
{
    Screen s(m_db->db());
    s.grid->setColumns(dayColumns());
    s.grid->setOwnFiltering(true);
    s.show();
    s.rows->setCurrentRow(1); // Beta, species S

    // through the column's drop-down, by the keyboard: clear "(Todos)", tick "B", Enter
    s.grid->setCurrentIndex(s.grid->model()->index(0, 5));
    QTest::keyClick(s.grid, Qt::Key_Down, Qt::AltModifier);
    auto* popup = s.window.findChild<ColumnFilterPopup*>(QStringLiteral("columnFilter"));
    QVERIFY(popup);
    QListWidget* values = popup->list();
    QCOMPARE(values->count(), 4); // (Todos), B, O, S
    QCOMPARE(values->item(1)->text(), QStringLiteral("B"));
    values->setFocus();
    values->setCurrentRow(0);
    QTest::keyClick(values, Qt::Key_Space);
    values->setCurrentRow(1);
    QTest::keyClick(values, Qt::Key_Space);
    QTest::keyClick(values, Qt::Key_Return);
    QTRY_VERIFY(!s.window.findChild<ColumnFilterPopup*>(QStringLiteral("columnFilter"))
                || !s.window.findChild<ColumnFilterPopup*>(QStringLiteral("columnFilter"))->isVisible());

    QCOMPARE(s.grid->shownRows(), (QList<int>{0, 2}));
    QVERIFY(s.grid->filterModel()->hasFilter(5));
    // the query left the row the filter hid for the first row shown
    QCOMPARE(s.rows->currentRow(), 0);
    QCOMPARE(s.gridCurrent(), 0);

    // a second column narrows further; clearing brings all back
    s.grid->setColumnFilter(1, {QStringLiteral("Gama"), QStringLiteral("Delta")});
    QCOMPARE(s.grid->shownRows(), QList<int>{2});
    s.grid->clearFilters();
    QCOMPARE(s.grid->shownRows(), (QList<int>{0, 1, 2, 3}));
}

void TstDbGrid::titleClicksAndOwnSorting()
{
    Screen s(m_db->db());
    s.grid->setColumns(dayColumns());
    s.grid->setBands({GridBand{QString(), false}, GridBand{QStringLiteral("Recebimento"), true},
                      GridBand{QString(), false}});
    s.show();
    QSignalSpy titles(s.grid, &DBGrid::titleClicked);
    BandedHeaderView* header = s.grid->bandedHeader();
    const int titleY = header->bandHeight() + (header->height() - header->bandHeight()) / 2;
    auto clickTitle = [&](int column) {
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(column) + 10, titleY));
    };

    // without the grid's own sorting: the signal only, no order shown
    clickTitle(1);
    QCOMPARE(titles.count(), 1);
    QCOMPARE(titles.last().first().toInt(), 1);
    QCOMPARE(s.grid->columnSortOrder(1), std::nullopt);
    QCOMPARE(s.grid->shownRows(), (QList<int>{0, 1, 2, 3}));

    // a screen that sorted on the server shows the order it used
    s.grid->setColumnSortOrder(1, Qt::AscendingOrder);
    clickTitle(1);
    QCOMPARE(s.grid->columnSortOrder(1), Qt::AscendingOrder); // the screen decides, not the click

    // the grid's own sorting: ascending, then descending, by the column's values
    s.grid->setOwnSorting(true);
    s.grid->setColumnSortOrder(1, std::nullopt);
    clickTitle(2);
    QCOMPARE(s.grid->columnSortOrder(2), Qt::AscendingOrder);
    QCOMPARE(s.grid->shownRows(), (QList<int>{2, 3, 0, 1})); // null, 5, 10, 20
    clickTitle(2);
    QCOMPARE(s.grid->columnSortOrder(2), Qt::DescendingOrder);
    QCOMPARE(s.grid->shownRows(), (QList<int>{1, 0, 3, 2}));
    QCOMPARE(titles.count(), 4);

    // a click on a band's caption is no title click
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, header->bandRect(1).center());
    QCOMPARE(titles.count(), 4);
    QCOMPARE(s.grid->columnSortOrder(2), Qt::DescendingOrder);
}

void TstDbGrid::activation()
{
    Screen s(m_db->db());
    s.grid->setColumns(dayColumns());
    s.show();
    QSignalSpy activated(s.grid, &DBGrid::rowActivated);

    doubleClick(s.grid->viewport(), s.cellCentre(2, 1));
    QCOMPARE(activated.count(), 1);
    QCOMPARE(activated.last().first().toInt(), 2);
    QCOMPARE(s.rows->currentRow(), 2);

    QTest::keyClick(s.grid, Qt::Key_Up);
    QTest::keyClick(s.grid, Qt::Key_Return);
    QCOMPARE(activated.count(), 2);
    QCOMPARE(activated.last().first().toInt(), 1);
    QCOMPARE(s.rows->currentRow(), 1);

    // a double click on a check box changes it once, by its first click, and activates nothing
    doubleClick(s.grid->viewport(), s.cellCentre(3, 0));
    QCOMPARE(activated.count(), 2);
    QCOMPARE(s.rows->currentRow(), 3);
    QCOMPARE(s.field("FLAG")->asInteger(), 0);
    // on a check box the user may not tick, it activates the row like any other cell
    s.grid->setColumnReadOnly(0, true);
    doubleClick(s.grid->viewport(), s.cellCentre(0, 0));
    QCOMPARE(activated.count(), 3);
    QCOMPARE(activated.last().first().toInt(), 0);

    // where Enter goes to the next cell, it activates nothing
    s.grid->setEnterKey(DBGrid::EnterKey::NextCell);
    s.grid->setCurrentIndex(s.grid->model()->index(s.grid->gridRow(1), 5));
    QTest::keyClick(s.grid, Qt::Key_Return);
    QCOMPARE(activated.count(), 3);
    QCOMPARE(s.rows->currentRow(), 2); // past the last column: the next row's first
    QCOMPARE(s.grid->currentIndex().column(), 0);
}

void TstDbGrid::columnsFitTheWidthAndCellsTakeColours()
{
    Screen s(m_db->db());
    s.grid->setColumns(dayColumns()); // designed 60 + 120 + 70 + 130 + 90 + 70 = 540
    s.grid->setColumnVisible(3, false);
    s.grid->setAutoWidth(true);
    s.show();
    auto total = [&] {
        int sum = 0;
        for (int c = 0; c < s.grid->columnCount(); ++c)
            if (!s.grid->isColumnHidden(c))
                sum += s.grid->columnWidth(c);
        return sum;
    };
    QCOMPARE(total(), s.grid->viewport()->width());
    QVERIFY(qAbs(s.grid->columnWidth(1) - 2 * s.grid->columnWidth(0)) <= 2); // 120 : 60 kept
    s.window.resize(900, 300);
    QTRY_COMPARE(total(), s.grid->viewport()->width());
    s.rows->close();
    s.rows->open(); // reopened, the widths and the hidden column stay
    QCOMPARE(total(), s.grid->viewport()->width());
    QVERIFY(s.grid->isColumnHidden(3));

    // a caption longer than its column's share: the column keeps the caption whole, the others
    // share what is left
    QList<GridColumn> longCaption = dayColumns();
    longCaption[5].caption = QStringLiteral("Sequência de abate do animal");
    s.grid->setColumns(longCaption);
    s.grid->setColumnVisible(3, false);
    s.window.resize(560, 300);
    QTRY_COMPARE(total(), s.grid->viewport()->width());
    for (int c = 0; c < s.grid->columnCount(); ++c)
        if (!s.grid->isColumnHidden(c))
            QVERIFY2(s.grid->columnWidth(c) >= s.grid->bandedHeader()->sectionSizeHint(c),
                     qPrintable(QStringLiteral("column %1: %2 < %3")
                                    .arg(c)
                                    .arg(s.grid->columnWidth(c))
                                    .arg(s.grid->bandedHeader()->sectionSizeHint(c))));

    // cell colours: a screen's rule first, the column's own background otherwise
    s.grid->setCellColourFunction([&](int row, int) {
        QueryTableModel::CellColours c;
        if (s.rows->value(row, s.field("ESPECIE")->index()).toString() == QLatin1String("B"))
            c.text = Qt::red;
        return c;
    });
    QAbstractItemModel* table = s.grid->tableModel();
    QCOMPARE(table->index(0, 1).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    QVERIFY(!table->index(1, 1).data(Qt::ForegroundRole).isValid());
    QCOMPARE(table->index(1, 3).data(Qt::BackgroundRole).value<QColor>(), QColor(255, 255, 225));
}

void TstDbGrid::stretchingColumnsTakeTheSpareWidth()
{
    Screen s(m_db->db());
    QList<GridColumn> columns = dayColumns(); // designed 60 + 120 + 70 + 130 + 90 + 70 = 540
    columns[1].stretch = true;
    columns[3].stretch = true;
    s.grid->setColumns(columns);
    s.show();
    auto widths = [&] {
        QList<int> out;
        for (int c = 0; c < s.grid->columnCount(); ++c)
            out << (s.grid->isColumnHidden(c) ? 0 : s.grid->columnWidth(c));
        return out;
    };
    auto total = [&] {
        const QList<int> w = widths();
        return std::accumulate(w.begin(), w.end(), 0);
    };
    // wide: the two stretching columns share what is beyond 540 as 120 : 130, to the pixel; the
    // others keep their widths
    for (int width : {700, 1100}) {
        s.window.resize(width, 300);
        QTRY_COMPARE(total(), s.grid->viewport()->width());
        const int spare = s.grid->viewport()->width() - 540;
        QVERIFY(spare > 100);
        const QList<int> w = widths();
        QCOMPARE(w.at(0), 60);
        QCOMPARE(w.at(2), 70);
        QCOMPARE(w.at(4), 90);
        QCOMPARE(w.at(5), 70);
        QVERIFY2(qAbs((w.at(1) - 120) * 130 - (w.at(3) - 130) * 120) <= 130 * 2,
                 qPrintable(QStringLiteral("%1 / %2").arg(w.at(1)).arg(w.at(3))));
    }
    // narrower than the columns: every column at its width, the rest behind the scroll bar
    s.window.resize(400, 300);
    QTRY_COMPARE(widths(), (QList<int>{60, 120, 70, 130, 90, 70}));
    QVERIFY(s.grid->horizontalScrollBar()->maximum() > 0);

    // a column the user draws wider keeps the change: a stretching one drawn 30 pixels wider
    // while stretched is 30 pixels wider than its width once the grid is narrow again, the
    // others as drawn
    s.grid->horizontalHeader()->resizeSection(0, 80);
    s.window.resize(900, 300);
    QTRY_COMPARE(total(), s.grid->viewport()->width());
    QCOMPARE(widths().at(0), 80);
    s.grid->horizontalHeader()->resizeSection(1, widths().at(1) + 30);
    s.window.resize(400, 300);
    QTRY_COMPARE(widths(), (QList<int>{80, 150, 70, 130, 90, 70}));
    s.window.resize(900, 300);
    QTRY_COMPARE(total(), s.grid->viewport()->width());
    QVERIFY(widths().at(1) > 150);

    // with the stretching columns hidden the grid keeps the widths and leaves the rest empty
    s.grid->setColumnVisible(1, false);
    s.grid->setColumnVisible(3, false);
    QTRY_COMPARE(widths(), (QList<int>{80, 0, 70, 0, 90, 70}));
    // and shown again they take the spare width at once
    s.grid->setColumnVisible(3, true);
    QCOMPARE(total(), s.grid->viewport()->width());
    QCOMPARE(widths().at(0), 80);
}

void TstDbGrid::bandedGridPicture()
{
    Screen s(m_db->db());
    s.grid->setObjectName(QStringLiteral("cxGrid3DBBandedTableView1"));
    s.grid->setColumns(dayColumns());
    s.grid->setBands({GridBand{QString(), false}, GridBand{QStringLiteral("Recebimento"), true},
                      GridBand{QStringLiteral("Nota Fiscal"), true}});
    s.grid->setFooterVisible(true);
    s.grid->setOwnFiltering(true);
    s.grid->setColumn(5, [&] {
        GridColumn c = s.grid->column(5);
        c.filterable = false; // "Seq. Abate" of the DIA grid has no filter
        return c;
    }());
    s.window.resize(640, 260);
    s.show();
    s.rows->setCurrentRow(1);
    s.grid->setColumnFilter(4, {QStringLiteral("R"), QStringLiteral("NR")}); // every value: all rows stay
    BandedHeaderView* bands = s.grid->bandedHeader();
    QVERIFY(!bands->filterButtonRect(1).isEmpty());
    QVERIFY(bands->filterButtonRect(5).isEmpty());

    BandedHeaderView* header = s.grid->bandedHeader();
    QVERIFY(header->bandHeight() > 0);
    QCOMPARE(header->height(), header->sizeHint().height());
    // each band spans exactly its columns, and keeps doing so when a column is widened or the grid
    // scrolls sideways
    auto spans = [&](int band, int first, int last) {
        const int left = header->sectionViewportPosition(first);
        const int right = header->sectionViewportPosition(last) + header->sectionSize(last);
        return header->bandRect(band) == QRect(left, 0, right - left, header->bandHeight());
    };
    QVERIFY(spans(0, 0, 1));
    QVERIFY(spans(1, 2, 3));
    QVERIFY(spans(2, 4, 5));
    s.grid->setColumnWidth(2, 150);
    QVERIFY(spans(1, 2, 3));
    QCOMPARE(header->bandRect(1).width(), 150 + 130);
    s.window.resize(400, 260);
    QTRY_VERIFY(s.grid->horizontalScrollBar()->maximum() >= 60);
    s.grid->horizontalScrollBar()->setValue(60);
    QVERIFY(spans(1, 2, 3));
    QCOMPARE(header->bandRect(0).left(), -60);
    s.grid->horizontalScrollBar()->setValue(0);
    s.grid->setColumnWidth(2, 70);
    s.window.resize(640, 260);
    QTRY_COMPARE(s.grid->horizontalScrollBar()->maximum(), 0);

    const QImage picture = s.window.grab().toImage();
    const QString file = QDir::current().absoluteFilePath(
        QStringLiteral("banded_grid_%1.png").arg(TestDb::backend()));
    QVERIFY(picture.save(file));
    qInfo("picture: %s", qPrintable(file));

    // the ticked and the clear "Imprime" cells of two unselected rows do not look alike
    const QPoint offset = s.grid->viewport()->mapTo(&s.window, QPoint(0, 0));
    auto cell = [&](int queryRow, int column) {
        const QRect r = s.grid->visualRect(s.grid->model()->index(s.grid->gridRow(queryRow), column));
        return picture.copy(r.translated(offset));
    };
    // the filter buttons are drawn on the titles, the active one in another colour
    const QPoint headerOffset = bands->viewport()->mapTo(&s.window, QPoint(0, 0));
    auto drawnPixels = [&](int column) {
        // the title's background runs in horizontal stripes: compare with the same line left of the button
        const QRect r = bands->filterButtonRect(column).translated(headerOffset);
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                n += picture.pixel(x, y) != picture.pixel(r.left() - 3, y);
        return n;
    };
    QVERIFY2(drawnPixels(1) >= 10, qPrintable(QString::number(drawnPixels(1))));
    QVERIFY2(drawnPixels(4) >= 10, qPrintable(QString::number(drawnPixels(4))));
    QVERIFY(cell(0, 0) != cell(3, 0));  // clear, ticked
    QCOMPARE(cell(0, 0), cell(2, 0));   // clear, clear
    QCOMPARE(s.grid->footerText(1), QStringLiteral("4 registros"));
}

QTEST_MAIN(TstDbGrid)
#include "tst_dbgrid.moc"
