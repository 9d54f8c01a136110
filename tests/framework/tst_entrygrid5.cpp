// The browse screen base on a small list of reasons, on both backends: button and menu states by
// permission and emptiness, the menu shortcuts, both column-title sorts, the filter criteria
// handed to the filter dialog and back, the printed listing, the find button's write-back, the
// Enter key with key preview, and the texts in the three languages.
#include "ScreenFixtures.h"

#include "framework/FilterDialog.h"
#include "framework/ListingReport.h"
#include "framework/TitleSort.h"

#include "db/DbError.h"
#include "host/LangDispatcher.h"
#include "widgets/BandedHeaderView.h"
#include "widgets/MessageService.h"

#include <QDir>
#include <algorithm>

#include <QHeaderView>
#include <QTest>

using namespace fixtures;
using widgets::MessageService;

namespace {

// The filter dialog of the search layer as the browse screen sees it: it records the criteria it
// was given, adds one of its own as a user would, and confirms, cancels or fails.
struct FakeFilter : framework::FilterDialog {
    // Filtro adds and posts its row in all three cases, so Cancel and Fail show that the caller
    // discards a changed set of criteria, not merely that nothing was changed.
    enum class Outcome { Confirm, Cancel, Fail };
    // Static, because the registered factory builds a new dialog for each use and a test never
    // holds the instance. The values outlive a test, so a test sets or clears those it depends on.
    static inline Outcome outcome = Outcome::Confirm;
    static inline QList<QStringList> received; // the criteria rows each use started with
    // Counted in the destructor, which makes it the proof that the screen lets go of each dialog,
    // also when Filtro throws.
    static inline int released = 0;
    static inline QString added = QStringLiteral("D");

    explicit FakeFilter(db::Connection* c) : rows(c)
    {
        // The condition is never true, so the select serves for its columns alone. Filtro
        // addresses them by position: 0 conector, 1 campo, 2 operador, 3 valor1. The rpad calls
        // declare padded text, hence the trimming when rows are read back.
        rows.setSql(QStringLiteral("select rpad(' ',2) conector, rpad(' ',30) campo, rpad(' ',15) operador,"
                                   " rpad(' ',40) valor1, rpad(' ',40) valor2 from dual where 1 = 0"));
        // Posted criteria stay in memory because updates are cached. The three statements of the
        // update object hold only an SQL comment, as there is no table behind these rows to write
        // to.
        rows.setCachedUpdates(true);
        rows.setUpdateObject(new db::UpdateSql({QStringLiteral("/* */")}, {QStringLiteral("/* */")},
                                               {QStringLiteral("/* */")}, &rows));
    }
    ~FakeFilter() override { ++released; }

    db::Query& Q_Criterio() override { return rows; }
    // Records what the dialog was opened with, adds one criterion, then ends as outcome says. Only
    // a confirmed use touches the list's statement, its parameter and its open state.
    void Filtro(db::Query& table) override
    {
        // Has to run before the append below, or the list would include this use's own row. A
        // stored criterion on DESCRICAO with the value F is noted as "DESCRICAO=F".
        QStringList got;
        for (int r = 0; r < rows.recordCount(); ++r)
            got << rows.value(r, 1).toString().trimmed() + QLatin1Char('=') + rows.value(r, 3).toString().trimmed();
        received << got;
        rows.append();
        rows.field(0)->setValue(QStringLiteral("E"));
        rows.field(1)->setValue(QStringLiteral("DESCRICAO"));
        rows.field(2)->setValue(QStringLiteral("Iniciado"));
        rows.field(3)->setValue(added);
        rows.post();
        // Thrown after the post and before table is touched: the dialog's rows have changed,
        // confirmed is still false, and the list query keeps its former statement and rows.
        if (outcome == Outcome::Fail)
            throw db::DbError(QStringLiteral("filtro falhou"));
        confirmed = outcome == Outcome::Confirm;
        if (confirmed) {
            QStringList sql = table.sql();
            // Takes out the condition line of an earlier confirmed use, so the statement carries
            // one line with :F however often the filter is confirmed.
            sql.removeIf([](const QString& line) { return line.contains(QLatin1String(":F")); });
            // The condition must stand ahead of the ordering, so it goes right before the marker
            // line. The statement has to contain that marker, since indexOf gives -1 without it.
            sql.insert(sql.indexOf(framework::kOrderByMarker), QStringLiteral("   and M.DESCRICAO like :F"));
            table.setSql(sql);
            // With added set to "D" the parameter becomes "D%", which leaves the descriptions that
            // begin with D, here "Defeito".
            table.setParam(QStringLiteral("F"), added + QLatin1Char('%'));
            table.open();
        }
    }
    bool OK() const override { return confirmed; }

    db::Query rows;
    bool confirmed = false;
};

// The listing of the printing layer as the browse screen sees it.
struct FakeListing : framework::ListingReport {
    // Plain pointers to grids owned by the screen under test. They outlive it in this static list,
    // so they may be followed only while that screen exists.
    static inline QList<widgets::DBGrid*> grids;
    static inline QStringList titles;
    static inline int previews = 0;
    static inline int released = 0;
    ~FakeListing() override { ++released; }
    void CriaRelatorio(widgets::DBGrid& grid) override { grids << &grid; }
    void setTitle(const QString& title) override { titles << title; }
    void preview() override { ++previews; }
};

// Reads one column from the first row to the last, so comparing the result checks order and row
// count at once. The column is the zero-based position in the select list; for the reasons 0 is
// SIGLA, 1 CODIGO and 2 DESCRICAO.
QStringList columnValues(const db::Query& q, int column)
{
    QStringList out;
    for (int r = 0; r < q.recordCount(); ++r)
        out << q.value(r, column).toString();
    return out;
}

void clickTitle(widgets::DBGrid* grid, int column)
{
    QHeaderView* h = grid->horizontalHeader();
    // A point 6 pixels in from the section's left edge and 6 up from the header's bottom. The
    // position is relative to the viewport, so the column must be scrolled into view for the click
    // to reach it.
    const QPoint at(h->sectionViewportPosition(column) + 6, h->height() - 6);
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, at);
}

} // namespace

// Qt Test runs init and cleanup around each test function and each of its data rows, so every row
// starts on newly seeded tables with empty error and message records. The connection itself is
// shared by the whole run.
class TstEntryGrid5 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void buttonStates_data();
    void buttonStates();
    void hiddenButtonsKeepTheirState();
    void statesFollowPostAndDelete();
    void menuShortcuts_data();
    void menuShortcuts();
    void plainTitleSort_data();
    void plainTitleSort();
    void gridLibraryTitleSort();
    void filterCriteria_data();
    void filterCriteria();
    void criteriaDroppedOnClose();
    void printListing_data();
    void printListing();
    void localizaWritesTheTypedValue();
    void enterKeyWithKeyPreview_data();
    void enterKeyWithKeyPreview();
    void languages();

private:
    std::unique_ptr<TestDb> m_db;
    // Renewed by init and dropped by cleanup, so errors counted in a test are that test's own.
    std::unique_ptr<ErrorCapture> m_errors;
    std::unique_ptr<MessageAnswers> m_messages;
};

void TstEntryGrid5::initTestCase()
{
    m_db = std::make_unique<TestDb>();
    // Saving a pixmap does not create a missing directory, and languages() verifies that its
    // picture was saved. The path is relative to the working directory.
    QDir().mkpath(QStringLiteral("screenshots"));
}

void TstEntryGrid5::init()
{
    db::Connection& c = m_db->db();
    // The connection stays open between tests, so what a test left in these tables would reach the
    // next one; statesFollowPostAndDelete, for one, removes every listed reason. They are emptied
    // before seed fills them again.
    for (const char* t : {"TAVRO_PEC.DESTINO_ABATE_MOTIVO", "TAVRO_PEC.DESTINO_ABATE", "TAVRO_PEC.MOTIVO_DESCLASSIFICACAO",
                          "TAVRO.USUARIO_PERMISSAO", "TAVRO_FIS.EMPRESA"})
        c.execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
    seed(c);
    m_errors = std::make_unique<ErrorCapture>();
    // The history is kept by the service, not by the test, and menuShortcuts and printListing read
    // it as a whole. An entry left over would count as an effect of their own command.
    MessageService::clearHistory();
    // unexpected boxes get OK, questions included; a test queues the answers it wants
    m_messages = std::make_unique<MessageAnswers>(widgets::MsgButton::Ok);
    // The factories are static as well. Clearing them gives menuShortcuts its "none registered"
    // rows, even after a test that registered a fake one.
    framework::FilterDialog::setFactory(nullptr);
    framework::ListingReport::setFactory(nullptr);
}

void TstEntryGrid5::cleanup()
{
    m_messages.reset();
    m_errors.reset();
}

void TstEntryGrid5::cleanupTestCase() { m_db.reset(); }

void TstEntryGrid5::buttonStates_data()
{
    QTest::addColumn<bool>("noInsert");
    QTest::addColumn<bool>("noDelete");
    QTest::addColumn<bool>("empty");
    // Matters most where deleting is not permitted but rows exist: the button then keeps whatever
    // state it had. The empty rows start from true, so a false afterwards must come from the state
    // routine.
    QTest::addColumn<bool>("excluiBefore"); // B_Exclui's state when the screen opens
    QTest::addColumn<bool>("novo");
    QTest::addColumn<bool>("altera");
    QTest::addColumn<bool>("exclui");
    QTest::addColumn<bool>("print");

    QTest::newRow("all allowed, rows") << false << false << false << false << true << true << true << true;
    QTest::newRow("no insert, rows") << true << false << false << true << false << true << true << true;
    // This row and the next differ only in the starting state, and the expected delete state
    // follows it: true stays true, false stays false. The missing permission neither enables nor
    // disables the button.
    QTest::newRow("no delete, rows: delete left enabled") << false << true << false << true << true << true << true << true;
    QTest::newRow("no delete, rows: delete left disabled") << false << true << false << false << true << true << false << true;
    QTest::newRow("empty") << false << false << true << true << true << false << false << false;
    QTest::newRow("empty, no insert") << true << false << true << true << false << false << false << false;
    // Emptiness outranks the rule above. Without the delete permission the button would keep its
    // true, but with no row it is switched off like alter and print. New depends on the insert
    // permission alone.
    QTest::newRow("empty, no delete") << false << true << true << true << true << false << false << false;
}

void TstEntryGrid5::buttonStates()
{
    QFETCH(bool, noInsert);
    QFETCH(bool, noDelete);
    QFETCH(bool, empty);
    QFETCH(bool, excluiBefore);
    QFETCH(bool, novo);
    QFETCH(bool, altera);
    QFETCH(bool, exclui);
    QFETCH(bool, print);

    setPermissions(m_db->db(), noInsert, false, noDelete);
    TestBrowse s(&m_db->db());
    // No seeded reason has ATIVO = 5, so the list opens empty. replaceInStrings changes the list
    // it is called on, which is why it works on a copy of kMotivos.
    if (empty)
        s.MainTable->setSql(QStringList(kMotivos).replaceInStrings(QStringLiteral("ATIVO = 1"), QStringLiteral("ATIVO = 5")));
    // Set before show, because the states are worked out while the screen opens and this has to be
    // what they start from.
    s.B_Exclui->setEnabled(excluiBefore);
    // the filter, find and leave commands are never the state routine's
    s.B_Filtro->setEnabled(false);
    s.Filtro1->setEnabled(false);
    s.B_Localiza->setEnabled(false);
    s.B_Sair->setEnabled(false);
    s.show();
    QVERIFY(QTest::qWaitForWindowExposed(&s));
    // ErrorCapture collects errors without failing the test, so an opening that went wrong must be
    // ruled out here before the states mean anything.
    QVERIFY(m_errors->errors.isEmpty());
    QCOMPARE(s.MainTable->isEmpty(), empty);

    // Looks the buttons up by object name instead of through the members, so the names are checked
    // along with the states.
    const auto b = [&s](const char* name) { return s.findChild<QToolButton*>(QString::fromLatin1(name)); };
    QCOMPARE(b("B_Novo")->isEnabled(), novo);
    QCOMPARE(b("B_Altera")->isEnabled(), altera);
    QCOMPARE(b("B_Exclui")->isEnabled(), exclui);
    QCOMPARE(b("B_Print")->isEnabled(), print);
    // The menu entries are held to the same expected values as the buttons: an entry must never
    // offer what its button refuses.
    QCOMPARE(s.Novo1->isEnabled(), novo);
    QCOMPARE(s.Altera1->isEnabled(), altera);
    QCOMPARE(s.Exclui1->isEnabled(), exclui);
    QCOMPARE(s.Imprime1->isEnabled(), print);
    QVERIFY(!b("B_Filtro")->isEnabled() && !s.Filtro1->isEnabled() && !b("B_Localiza")->isEnabled()
            && !b("B_Sair")->isEnabled());
}

void TstEntryGrid5::hiddenButtonsKeepTheirState()
{
    // rows present: a hidden, disabled alter button stays disabled
    TestBrowse s(&m_db->db());
    // Hidden and disabled before the screen opens. With rows and full permission a visible alter
    // button would come out enabled.
    s.B_Altera->hide();
    s.B_Altera->setEnabled(false);
    s.show();
    QVERIFY(QTest::qWaitForWindowExposed(&s));
    QVERIFY(!s.MainTable->isEmpty());
    QVERIFY(!s.B_Altera->isEnabled());
    // The menu entry takes the state of its button, not of the rows or the permission, so it is
    // disabled too.
    QVERIFY(!s.Altera1->isEnabled());
    // The counter-check: the visible delete button was enabled, so the routine did run and passed
    // over the hidden one.
    QVERIFY(s.B_Exclui->isEnabled());
    // no row: a hidden, enabled print button stays enabled
    s.B_Print->hide();
    s.B_Print->setEnabled(true);
    // Opening the query again while the screen is up works the states out anew, this time for a
    // list without rows.
    s.MainTable->setSql(QStringList(kMotivos).replaceInStrings(QStringLiteral("ATIVO = 1"), QStringLiteral("ATIVO = 5")));
    s.MainTable->open();
    QVERIFY(s.B_Print->isEnabled());
    QVERIFY(s.Imprime1->isEnabled());
    QVERIFY(!s.B_Exclui->isEnabled());
}

void TstEntryGrid5::statesFollowPostAndDelete()
{
    TestBrowse s(&m_db->db());
    s.show();
    QVERIFY(QTest::qWaitForWindowExposed(&s));
    // Each pass removes the current record, so the loop ends after as many passes as there are
    // rows and leaves the list empty without reopening the query.
    while (!s.MainTable->isEmpty())
        s.MainTable->deleteRecord();
    QVERIFY(!s.B_Altera->isEnabled() && !s.B_Exclui->isEnabled() && !s.B_Print->isEnabled());
    QVERIFY(!s.Altera1->isEnabled() && !s.Exclui1->isEnabled() && !s.Imprime1->isEnabled());
    // Goes from no row to one. The post alone has to bring the commands back, as nothing is
    // reopened in between.
    s.MainTable->append();
    s.MainTable->fieldByName(QStringLiteral("SIGLA"))->setValue(QStringLiteral("NOV"));
    s.MainTable->post();
    QVERIFY(s.B_Altera->isEnabled() && s.B_Exclui->isEnabled() && s.B_Print->isEnabled());
    QVERIFY(s.Altera1->isEnabled() && s.Exclui1->isEnabled() && s.Imprime1->isEnabled());
}

void TstEntryGrid5::menuShortcuts_data()
{
    QTest::addColumn<QKeySequence>("key");
    QTest::addColumn<bool>("noInsert");
    // An empty text means that no counter moved, no message came up and the screen is still
    // visible.
    QTest::addColumn<QString>("expected"); // counter that moved, message shown, or "closed"

    QTest::newRow("Ins: new") << QKeySequence(Qt::Key_Insert) << false << "novo";
    QTest::newRow("Ins without the insert permission: nothing") << QKeySequence(Qt::Key_Insert) << true << "";
    QTest::newRow("Alt+Enter: alter") << QKeySequence(Qt::ALT | Qt::Key_Return) << false << "altera";
    QTest::newRow("Ctrl+Del: delete") << QKeySequence(Qt::CTRL | Qt::Key_Delete) << false << "exclui";
    QTest::newRow("Ctrl+F: filter, none registered")
        << QKeySequence(Qt::CTRL | Qt::Key_F) << false << "O filtro não está disponível.";
    QTest::newRow("Ctrl+P: print, none registered")
        << QKeySequence(Qt::CTRL | Qt::Key_P) << false << "A impressão não está disponível.";
    QTest::newRow("Alt+F4: leave") << QKeySequence(Qt::ALT | Qt::Key_F4) << false << "closed";
    QTest::newRow("Esc: no command of a list") << QKeySequence(Qt::Key_Escape) << false << "";
}

void TstEntryGrid5::menuShortcuts()
{
    QFETCH(QKeySequence, key);
    QFETCH(bool, noInsert);
    QFETCH(QString, expected);

    setPermissions(m_db->db(), noInsert, false, false);
    TestBrowse s(&m_db->db());
    // Gives the print command a grid to work on; printListing shows that it does nothing when none
    // is set.
    s.Grid = s.grid;
    s.show();
    // Shortcuts and keyboard focus need an active window, so being exposed is not enough here.
    QVERIFY(QTest::qWaitForWindowActive(&s));
    s.grid->setFocus();
    QTRY_VERIFY(s.grid->hasFocus());

    QTest::keySequence(s.grid, key);

    // Gathers every effect the test can observe, not just the expected one. A key that made a new
    // record and also closed the screen would give "novo|closed" and fail.
    QStringList happened;
    if (s.novo)
        happened << "novo";
    if (s.altera)
        happened << "altera";
    if (s.exclui)
        happened << "exclui";
    for (const widgets::MessageRequest& r : MessageService::history())
        happened << r.text;
    if (!s.isVisible())
        happened << "closed";
    QCOMPARE(happened.join(QLatin1Char('|')), expected);
}

void TstEntryGrid5::plainTitleSort_data()
{
    QTest::addColumn<QStringList>("sql");
    // For kMotivos this is 4, fewer than its lines, because its own ordering is to be replaced.
    // For the statement without markers it is 2, the whole of it.
    QTest::addColumn<int>("kept"); // lines of the statement that stand before the new ordering
    QTest::newRow("statement with markers: its ordering replaced") << kMotivos << 4;
    QTest::newRow("statement without markers: both markers appended")
        << QStringList{QStringLiteral("select M.SIGLA, M.CODIGO, M.DESCRICAO"),
                       QStringLiteral("  from TAVRO_PEC.MOTIVO_DESCLASSIFICACAO M where M.ATIVO = 1")}
        << 2;
}

void TstEntryGrid5::plainTitleSort()
{
    QFETCH(QStringList, sql);
    QFETCH(int, kept);
    TestBrowse s(&m_db->db());
    s.MainTable->setSql(sql);
    s.show();
    QVERIFY(QTest::qWaitForWindowExposed(&s));

    clickTitle(s.grid, 2); // Descrição
    QVERIFY(m_errors->errors.isEmpty());
    QCOMPARE(columnValues(*s.MainTable, 2), (QStringList{"Anomalia", "Defeito", "Febre", "Lesão"}));
    // Sorts the same title again and then another one. By the time the statement is examined three
    // orderings have been written, so any that piled up would show in the counts.
    clickTitle(s.grid, 2);
    clickTitle(s.grid, 1); // Código: the server's order by the number
    QVERIFY(m_errors->errors.isEmpty());
    // Read through SIGLA but sorted by CODIGO. The sequence is not alphabetical, where ANO would
    // come first, so it can only come from the number.
    QCOMPARE(columnValues(*s.MainTable, 0), (QStringList{"FEB", "LES", "DEF", "ANO"}));

    const QStringList lines = s.MainTable->sql();
    QCOMPARE(lines.count(framework::kOrderByMarker), 1);
    QCOMPARE(lines.count(framework::kWhereMarker), 1);
    QCOMPARE(std::count_if(lines.begin(), lines.end(),
                           [](const QString& l) { return l.trimmed().startsWith(QLatin1String("ORDER BY"), Qt::CaseInsensitive); }),
             1);
    QCOMPARE(lines.at(lines.size() - 2), framework::kOrderByMarker);
    QVERIFY2(lines.last().compare(QStringLiteral("ORDER BY \"CODIGO\""), Qt::CaseInsensitive) == 0,
             qPrintable(lines.last()));
    // With markers: 4 kept lines, the ordering marker and the new ORDER BY make 6. Without
    // markers: 2 kept lines plus the where marker, the ordering marker and the ORDER BY make 5.
    QCOMPARE(lines.size(), kept + (kept == sql.size() ? 3 : 2));
    QCOMPARE(lines.mid(0, kept), sql.mid(0, kept));
}

void TstEntryGrid5::gridLibraryTitleSort()
{
    TestBrowse s(&m_db->db(), TestBrowse::Sort::GridLibrary);
    s.show();
    QVERIFY(QTest::qWaitForWindowExposed(&s));
    const QStringList up{"Anomalia", "Defeito", "Febre", "Lesão"};
    const QStringList down{"Lesão", "Febre", "Defeito", "Anomalia"};

    // One click and what it must leave behind: the direction closing the statement and the arrow
    // shown in the header.
    struct Step {
        int column;
        const char* direction;
        Qt::SortOrder shown;
    };
    // not sorted: ASC; shown ascending: DESC; shown descending: ASC; another column starts at ASC
    const Step steps[] = {{2, "ASC", Qt::AscendingOrder},
                          {2, "DESC", Qt::DescendingOrder},
                          {2, "ASC", Qt::AscendingOrder},
                          {0, "ASC", Qt::AscendingOrder},
                          {0, "DESC", Qt::DescendingOrder}};
    // The steps run on one screen and build on each other, so their order counts. Step two gives
    // DESC only because step one left column 2 ascending.
    for (const Step& step : steps) {
        clickTitle(s.grid, step.column);
        QVERIFY(m_errors->errors.isEmpty());
        const QString last = s.MainTable->sql().last();
        QVERIFY2(last.endsWith(QLatin1Char(' ') + QLatin1String(step.direction)), qPrintable(last));
        // Compared as an optional, so a column that the grid does not regard as sorted fails
        // instead of passing for ascending.
        QCOMPARE(s.grid->columnSortOrder(step.column), std::optional<Qt::SortOrder>(step.shown));
        QCOMPARE(s.grid->horizontalHeader()->sortIndicatorSection(), step.column);
        QCOMPARE(s.grid->horizontalHeader()->sortIndicatorOrder(), step.shown);
        QCOMPARE(s.MainTable->sql().count(framework::kOrderByMarker), 1);
    }
    // The last step left column 0 descending, hence LES, FEB, DEF, ANO.
    QCOMPARE(columnValues(*s.MainTable, 0), (QStringList{"LES", "FEB", "DEF", "ANO"}));
    // Column 2 was last left ascending, before column 0 was sorted. Getting ascending again shows
    // that its old direction is forgotten once another column takes over; a remembered one would
    // have turned to descending.
    clickTitle(s.grid, 2);
    QCOMPARE(columnValues(*s.MainTable, 2), up);
    clickTitle(s.grid, 2);
    QCOMPARE(columnValues(*s.MainTable, 2), down);
}

void TstEntryGrid5::filterCriteria_data()
{
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QStringList>("storedAfter");
    // One row each time, but not the same one: "Defeito" under D% after the confirmed use, "Febre"
    // still under F% after the other two.
    QTest::addColumn<int>("rowsAfter");
    QTest::newRow("confirmed: the dialog's rows replace the stored ones")
        << int(FakeFilter::Outcome::Confirm) << QStringList{"DESCRICAO=F", "DESCRICAO=D"} << 1;
    QTest::newRow("cancelled: the stored rows stay") << int(FakeFilter::Outcome::Cancel) << QStringList{"DESCRICAO=F"} << 1;
    QTest::newRow("failed: the stored rows stay, the error is reported")
        << int(FakeFilter::Outcome::Fail) << QStringList{"DESCRICAO=F"} << 1;
}

void TstEntryGrid5::filterCriteria()
{
    QFETCH(int, outcome);
    QFETCH(QStringList, storedAfter);
    QFETCH(int, rowsAfter);

    db::Connection* c = &m_db->db();
    // The dialog's parent widget is ignored. The captured pointer stays valid from test to test,
    // as the connection lives until cleanupTestCase.
    framework::FilterDialog::setFactory([c](QWidget*) { return std::make_unique<FakeFilter>(c); });
    FakeFilter::received.clear();
    FakeFilter::released = 0;
    TestBrowse s(c);
    s.show();
    QVERIFY(QTest::qWaitForWindowExposed(&s));

    // a first, confirmed filter: the list shows "Febre" only and the criteria are stored
    FakeFilter::outcome = FakeFilter::Outcome::Confirm;
    FakeFilter::added = QStringLiteral("F");
    s.B_Filtro->click();
    QCOMPARE(columnValues(*s.MainTable, 0), QStringList{"FEB"});

    FakeFilter::outcome = FakeFilter::Outcome(outcome);
    FakeFilter::added = QStringLiteral("D");
    // The second use goes through the menu entry and the first through the button, so both ways
    // into the filter are covered.
    s.Filtro1->trigger();
    QCOMPARE(FakeFilter::released, 2);
    // The first dialog started without criteria, the second with the row stored by the first. That
    // row was copied across before the second dialog's outcome was known.
    QCOMPARE(FakeFilter::received, (QList<QStringList>{{}, {"DESCRICAO=F"}}));
    QCOMPARE(m_errors->errors.size(), outcome == int(FakeFilter::Outcome::Fail) ? 1 : 0);
    QCOMPARE(s.MainTable->recordCount(), rowsAfter);

    // the next use starts from the stored criteria
    FakeFilter::outcome = FakeFilter::Outcome::Cancel;
    // A cancelled use serves as a probe: the fake records what it was given before anything else,
    // and that is the stored set.
    s.B_Filtro->click();
    QCOMPARE(FakeFilter::received.last(), storedAfter);
    QCOMPARE(s.Q_Criterio_Filtro2->updatesPending(), true); // kept in memory, never applied
}

void TstEntryGrid5::criteriaDroppedOnClose()
{
    db::Connection* c = &m_db->db();
    framework::FilterDialog::setFactory([c](QWidget*) { return std::make_unique<FakeFilter>(c); });
    FakeFilter::received.clear();
    FakeFilter::outcome = FakeFilter::Outcome::Confirm;
    TestBrowse s(c);
    s.show();
    QVERIFY(QTest::qWaitForWindowExposed(&s));
    s.B_Filtro->click();
    s.B_Sair->click();
    QVERIFY(!s.isVisible());
    // The same screen object is shown again, so criteria held in its members would still be there
    // unless closing had dropped them. The second use would then start with "DESCRICAO=D".
    s.show();
    QVERIFY(QTest::qWaitForWindowExposed(&s));
    s.B_Filtro->click();
    QCOMPARE(FakeFilter::received, (QList<QStringList>{{}, {}}));
}

void TstEntryGrid5::printListing_data()
{
    // what the screen sets Grid, cxGridTV and cxGridBandTV to: its grid, another grid, or nothing
    QTest::addColumn<QString>("grid");
    QTest::addColumn<QString>("tv");
    QTest::addColumn<QString>("band");
    QTest::addColumn<QString>("printed");
    QTest::newRow("none: nothing happens") << "" << "" << "" << "";
    QTest::newRow("Grid") << "GridMotivos" << "" << "" << "GridMotivos";
    QTest::newRow("cxGridTV") << "" << "GridOutra" << "" << "GridOutra";
    QTest::newRow("cxGridBandTV") << "" << "" << "GridOutra" << "GridOutra";
    QTest::newRow("Grid before cxGridBandTV") << "GridMotivos" << "" << "GridOutra" << "GridMotivos";
    // Here GridMotivos sits in the band slot and loses, while in the row above it sits in Grid and
    // wins. The slot decides, not the grid.
    QTest::newRow("cxGridTV before cxGridBandTV") << "" << "GridOutra" << "GridMotivos" << "GridOutra";
}

void TstEntryGrid5::printListing()
{
    QFETCH(QString, grid);
    QFETCH(QString, tv);
    QFETCH(QString, band);
    QFETCH(QString, printed);

    framework::ListingReport::setFactory([] { return std::make_unique<FakeListing>(); });
    FakeListing::grids.clear();
    FakeListing::titles.clear();
    FakeListing::previews = FakeListing::released = 0;
    TestBrowse s(&m_db->db());
    // Parented to the client area, which both ties its lifetime to the screen and lets pick find
    // it by name. It must exist before the three slots are filled.
    auto* other = new widgets::DBGrid(s.clientArea());
    other->setObjectName(QStringLiteral("GridOutra"));
    const auto pick = [&](const QString& name) -> widgets::DBGrid* {
        return name.isEmpty() ? nullptr : s.clientArea()->findChild<widgets::DBGrid*>(name);
    };
    s.Grid = pick(grid);
    s.cxGridTV = pick(tv);
    s.cxGridBandTV = pick(band);
    s.show();
    QVERIFY(QTest::qWaitForWindowExposed(&s));

    s.B_Print->click();

    QVERIFY(MessageService::history().isEmpty());
    QVERIFY(m_errors->errors.isEmpty());
    // With no grid set the command ends silently: no message, no error, and no listing handed a
    // grid or released.
    if (printed.isEmpty()) {
        QVERIFY(FakeListing::grids.isEmpty());
        QCOMPARE(FakeListing::released, 0);
        return;
    }
    QCOMPARE(FakeListing::grids.size(), 1);
    QCOMPARE(FakeListing::grids.first()->objectName(), printed);
    QCOMPARE(FakeListing::titles, QStringList{"Listagem Motivos de Desclassificação"});
    QCOMPARE(FakeListing::previews, 1);
    // The listing is destroyed by the time the click returns, once the single preview has been
    // made.
    QCOMPARE(FakeListing::released, 1);
}

void TstEntryGrid5::localizaWritesTheTypedValue()
{
    TestBrowse s(&m_db->db());
    s.show();
    QVERIFY(QTest::qWaitForWindowActive(&s));
    s.descricao->setFocus();
    QTRY_VERIFY(s.descricao->hasFocus());
    s.descricao->selectAll();
    // The typed text is still in the editor alone. No exit has been counted, so nothing has
    // written it to the record yet.
    QTest::keyClicks(s.descricao, QStringLiteral("Aftosa"));
    QCOMPARE(s.exits, 0);

    // click() does not move the focus by itself, so the exit counted below is the find command's
    // own doing; leaving the editor is what brings the value into the field.
    s.B_Localiza->click();

    QCOMPARE(s.MainTable->fieldByName(QStringLiteral("DESCRICAO"))->asString(), QStringLiteral("Aftosa"));
    QCOMPARE(s.exits, 1);
    QWidget* focused = QApplication::focusWidget();
    // Either nothing has the focus or something outside this screen does; it has not just moved on
    // to another field.
    QVERIFY(!focused || !s.isAncestorOf(focused));
}

void TstEntryGrid5::enterKeyWithKeyPreview_data()
{
    QTest::addColumn<bool>("preview");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("focusAfter");
    QTest::addColumn<QString>("memoAfter");
    QTest::newRow("preview on, edit: next field") << true << "EditDescricao" << "MemoObs" << "ab";
    QTest::newRow("preview on, memo: next field too") << true << "MemoObs" << "EditOutro" << "ab";
    QTest::newRow("preview off, memo: a new line") << false << "MemoObs" << "MemoObs" << "ab\n";
    QTest::newRow("preview off, edit: stays") << false << "EditDescricao" << "EditDescricao" << "ab";
}

void TstEntryGrid5::enterKeyWithKeyPreview()
{
    QFETCH(bool, preview);
    QFETCH(QString, from);
    QFETCH(QString, focusAfter);
    QFETCH(QString, memoAfter);

    TestBrowse s(&m_db->db());
    s.setKeyPreview(preview);
    s.memo->setPlainText(QStringLiteral("ab"));
    // Puts the cursor behind "ab", so a new line typed in the memo gives "ab\n" and not a break
    // before the text.
    s.memo->moveCursor(QTextCursor::End);
    s.show();
    QVERIFY(QTest::qWaitForWindowActive(&s));
    auto* w = s.findChild<QWidget*>(from);
    w->setFocus();
    QTRY_VERIFY(w->hasFocus());
    QTest::keyClick(w, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget()->objectName(), focusAfter);
    QCOMPARE(s.memo->toPlainText(), memoAfter);
}

void TstEntryGrid5::languages()
{
    host::LangDispatcher languages;
    framework::ListingReport::setFactory([] { return std::make_unique<FakeListing>(); });
    FakeListing::titles.clear();
    TestBrowse s(&m_db->db());
    s.Grid = s.grid;
    s.resize(640, 300);
    s.show();
    QVERIFY(QTest::qWaitForWindowExposed(&s));
    QVERIFY(s.grab().save(QStringLiteral("screenshots/entrygrid5_pt.png")));

    struct Case {
        int language;
        QStringList texts; // B_Novo, B_Altera, B_Exclui, B_Localiza, B_Pesquisa_Principal, B_Filtro, B_Print, B_Sair
        QString title;
        QString hint; // B_Novo's
    };
    // Portuguese comes last on purpose of the check: the screen starts with those texts, so
    // placing it first would pass even if nothing were retranslated.
    const Case cases[] = {
        {3, {"&New", "&Edit", "&Delete", "&Find", "&Search", "Fil&ter", "&Print", "E&xit"}, "Report Motivos de Desclassificação",
         "Create a new record"},
        {2, {"&Nuevo", "&Edita", "&Borra", "Ubi&ca", "&Busca", "&Filtro", "&Imprime", "&Salir"}, "Listado Motivos de Desclassificação",
         "Crea un nuevo registro"},
        {1, {"&Novo", "&Altera", "&Exclui", "&Localiza", "&Pesquisa", "&Filtro", "&Imprime", "&Sair"}, "Listagem Motivos de Desclassificação",
         "Cria um novo registro"},
    };
    // Must keep the order of Case::texts, since the two lists are compared position by position.
    const QList<QToolButton*> buttons{s.B_Novo, s.B_Altera, s.B_Exclui, s.B_Localiza, s.B_Pesquisa_Principal,
                                      s.B_Filtro, s.B_Print, s.B_Sair};
    for (const Case& c : cases) {
        languages.setActiveLanguage(c.language);
        QTRY_COMPARE(s.B_Novo->text(), c.texts.first()); // the screens retranslate on a posted event
        QStringList shown;
        for (QToolButton* b : buttons)
            shown << b->text();
        QCOMPARE(shown, c.texts);
        // The six menu entries share the texts of their buttons. Positions 3 and 4, find and
        // search, are left out.
        QCOMPARE((QStringList{s.Novo1->text(), s.Altera1->text(), s.Exclui1->text(), s.Filtro1->text(),
                              s.Imprime1->text(), s.Sair1->text()}),
                 (QStringList{c.texts[0], c.texts[1], c.texts[2], c.texts[5], c.texts[6], c.texts[7]}));
        QCOMPARE(s.B_Novo->toolTip(), c.hint);
        s.B_Print->click();
        // Only the leading word is translated; the screen's own caption, "Motivos de
        // Desclassificação", stays as it is in each language.
        QCOMPARE(FakeListing::titles.last(), c.title);
        if (c.language == 3)
            QVERIFY(s.grab().save(QStringLiteral("screenshots/entrygrid5_en.png")));
    }
}

QTEST_MAIN(TstEntryGrid5)
#include "tst_entrygrid5.moc"
