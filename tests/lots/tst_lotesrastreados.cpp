// The traced-lots list on the development database with the demo plant, through its widgets:
// opening, the searches by date and by DIA number, the commands that each row offers, the print
// marks, the rules that every post of a GTA row runs, new rows, deletion under the slaughter
// schedule, the company list, the DIA report and the modal open against the server's clock.

#include "tst_lotesrastreados_support.h"

#include "db/Abort.h"
#include "db/Field.h"
#include "framework/ToolBarButton.h"
#include "lots/DiaReport.h"
#include "lots/TF_LotesRastreadosD7.h"
#include "lots/TF_LotesRastreadosD7Detalhe.h"
#include "module/ListScreenLauncher.h"
#include "printing/ReportViewer.h"
#include "printing/TF_Preview.h"
#include "widgets/BandedHeaderView.h"
#include "widgets/DBGrid.h"
#include "widgets/DBLookupComboBox.h"
#include "widgets/DateEdit.h"
#include "PdfReader.h"

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QSet>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using lots::TF_LotesRastreadosD7;
using lotstest::Answers;
using lotstest::Session;
using widgets::MsgIcon;

namespace {

const QString kEscalaFechada = QStringLiteral(
    "Atenção! Operação não permitida! Escala de Abate está Fechada! Reabra a escala para realizar esta operação!");
// The trailing blank belongs to the message: the tests compare whole texts with QCOMPARE, so
// trimming either constant makes every comparison with it fail.
const QString kGtaNaoEncontrada =
    QStringLiteral("GTA não encontrada! Verifique se o Número do DIA foi digitado corretamente. ");

// The screen's controls, found as the user's tools would find them: by name.
struct Controls {
    // findChild matches the class as well as the object name and gives null when either differs.
    // The tests use these pointers directly, and opening() is the one that checks complete(), so a
    // control that is renamed or changes class shows up there first.
    explicit Controls(TF_LotesRastreadosD7& s)
        : screen(s),
          empresa(s.findChild<widgets::DBLookupComboBox*>(QStringLiteral("DBLookupComboBox1"))),
          data(s.findChild<widgets::DateEdit*>(QStringLiteral("edtDataAbateLote"))),
          cbDia(s.findChild<QCheckBox*>(QStringLiteral("cb_DIA"))),
          dia(s.findChild<QLineEdit*>(QStringLiteral("edtDIA"))),
          grid(s.findChild<widgets::DBGrid*>(QStringLiteral("cxGrid3DBBandedTableView1"))),
          novo(s.findChild<QToolButton*>(QStringLiteral("B_Novo"))),
          altera(s.findChild<QToolButton*>(QStringLiteral("B_Altera"))),
          exclui(s.findChild<QToolButton*>(QStringLiteral("B_Exclui"))),
          localiza(s.findChild<QToolButton*>(QStringLiteral("B_Localiza"))),
          imprime(s.findChild<QToolButton*>(QStringLiteral("B_Print"))),
          selecionar(s.findChild<QToolButton*>(QStringLiteral("b_SelecionarTodos"))),
          desmarcar(s.findChild<QToolButton*>(QStringLiteral("b_DesmarcarTodos"))),
          inverter(s.findChild<QToolButton*>(QStringLiteral("b_InverterSelecao"))),
          novo1(s.findChild<QAction*>(QStringLiteral("Novo1"))),
          altera1(s.findChild<QAction*>(QStringLiteral("Altera1"))),
          exclui1(s.findChild<QAction*>(QStringLiteral("Exclui1")))
    {
    }
    bool complete() const
    {
        return empresa && data && cbDia && dia && grid && novo && altera && exclui && localiza && imprime && selecionar
               && desmarcar && inverter && novo1 && altera1 && exclui1;
    }
    // The query is reached through the screen on every call, so a Controls object keeps no rows of
    // its own and shows whatever the last search left.
    db::Query& rows() const { return *screen.MainTable; }
    // Reads the current row, including what an edit in progress has typed: postingRefusals() finds
    // NUMERO_GTA 777001 here after the post was refused.
    QVariant value(const char* field) const { return rows().fieldByName(QString::fromLatin1(field))->value(); }
    QVariant value(int row, const char* field) const
    {
        // Reads a given row without moving the current one. The helpers that scan the list depend
        // on this, since marks() scans every row and then still expects the user on the row he
        // clicked.
        return rows().value(row, rows().fieldByName(QString::fromLatin1(field))->index());
    }
    // Moves to a row the way the user does: a click on its first cell.
    void clickRow(int row) const
    {
        // Column 1 is "O.C.", which is read only. Column 0 holds the "Imprime" tick, the one
        // editable column, so a click there could change a mark instead of just moving to the row.
        // gridRow() turns the row of the query into the row of the view, and the two must not be
        // mixed.
        const QModelIndex cell = grid->model()->index(grid->gridRow(row), 1);
        // The scroll must come before visualRect(): a cell outside the viewport has no point there
        // that a click could hit.
        grid->scrollTo(cell);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
    }
    // Leaves the focused control for the grid, as a user moving on does.
    void leave(QWidget* w) const
    {
        w->setFocus(Qt::OtherFocusReason);
        grid->setFocus(Qt::TabFocusReason);
    }
    // "NAE" with a dash for each command that is off
    QString commands() const { return flags(novo->isEnabled(), altera->isEnabled(), exclui->isEnabled()); }
    // Static, so that a test can build the expected text from plain conditions and compare it with
    // commands(). flags(false, true, true) gives "-AE", and all three off give "---".
    static QString flags(bool n, bool a, bool e)
    {
        return QString(QLatin1Char(n ? 'N' : '-')) + QLatin1Char(a ? 'A' : '-') + QLatin1Char(e ? 'E' : '-');
    }
    // The popup menu repeats the three commands as actions of their own, so their state is
    // compared pair by pair with the buttons. It tells only that both agree; whether they are on
    // is checked through commands().
    bool menusFollowButtons() const
    {
        return novo1->isEnabled() == novo->isEnabled() && altera1->isEnabled() == altera->isEnabled()
               && exclui1->isEnabled() == exclui->isEnabled();
    }

    // A reference, and the pointers below belong to the screen as its children: a Controls object
    // must be declared after its screen and must not be used once the screen is gone.
    TF_LotesRastreadosD7& screen;
    widgets::DBLookupComboBox* empresa;
    widgets::DateEdit* data;
    QCheckBox* cbDia;
    QLineEdit* dia;
    widgets::DBGrid* grid;
    QToolButton *novo, *altera, *exclui, *localiza, *imprime, *selecionar, *desmarcar, *inverter;
    QAction *novo1, *altera1, *exclui1;
};

// Shows the screen as the active window, so that focus moves as it does for the user.
void showActive(QWidget& screen)
{
    screen.show();
    // Many searches here run when a control loses the focus, and focus changes reach the widgets
    // only in an active window. Without the activation and the wait, the tests that leave the date
    // or DIA box would see no search.
    QApplication::setActiveWindow(&screen);
    QVERIFY(QTest::qWaitForWindowActive(&screen));
}

// Starts the bind values of a statement. The name goes without the colon, so param("E", 1) fills
// :E, and further values are chained with setValue(), whose names are QStrings.
db::Params param(const char* name, const QVariant& v) { return db::Params().setValue(QString::fromLatin1(name), v); }

// The given day at midnight. The lots' DATA is compared with "=" in the statements, so a time of
// day in the bound value would find no lot.
QVariant at(const QDate& d) { return QDateTime(d, QTime(0, 0)); }

// The rows the list must hold for a company and slaughter date, from the tables one by one:
// each receipt of an order with a lot on the date, with each of its GTAs of that company (or of
// none), or alone when it has none.
QSet<QPair<qint64, qint64>> expectedRows(Session& s, int empresa, const QDate& date)
{
    // Pairs of receipt and GTA, with -1 where there is no GTA. For company 1, a receipt 10 with
    // GTA 5 of company 1 and GTA 6 of company 2 gives only (10, 5); with GTA 6 alone it gives
    // nothing; without any GTA it gives (10, -1).
    QSet<QPair<qint64, qint64>> out;
    const QList<QVariant> receipts = s.column(
        QStringLiteral("SELECT R.ID_RECEBIMENTO_GADO FROM TAVRO_PEC.RECEBIMENTO_GADO R, TAVRO_PEC.ORDEM_COMPRA_GADO O "
                       "WHERE O.ID_ORDEM_COMPRA_GADO = R.ID_ORDEM_COMPRA_GADO AND O.CODIGO_EMPRESA = :E AND EXISTS "
                       "(SELECT 1 FROM TAVRO_PEC.LOTE_ABATE L WHERE L.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO "
                       "AND L.DATA = :D)"),
        param("E", empresa).setValue(QStringLiteral("D"), at(date)));
    for (const QVariant& r : receipts) {
        const QList<QVariant> gtas =
            s.column(QStringLiteral("SELECT ID_GTA FROM TAVRO_PEC.GTA WHERE ID_RECEBIMENTO_GADO = :R "
                                    "AND (CODIGO_EMPRESA IS NULL OR CODIGO_EMPRESA = :E)"),
                     param("R", r).setValue(QStringLiteral("E"), empresa));
        // a receipt whose GTAs all belong to another company is not listed at all
        const bool anyGta = s.scalar(QStringLiteral("SELECT COUNT(*) FROM TAVRO_PEC.GTA WHERE ID_RECEBIMENTO_GADO = :R"),
                                     param("R", r)).toInt() > 0;
        // The count above takes the GTAs of every company, while the list of GTAs is limited to
        // this one. An empty list alone would therefore not tell a receipt without a GTA from one
        // whose GTAs are another company's.
        if (!anyGta)
            out.insert({r.toLongLong(), -1});
        for (const QVariant& g : gtas)
            out.insert({r.toLongLong(), g.toLongLong()});
    }
    return out;
}

// The rows on the screen in the form that expectedRows() gives, so the two sets can be compared
// whatever the order of the list. Being a set, it hides a row listed twice; opening() compares the
// number of rows as well.
QSet<QPair<qint64, qint64>> listedRows(const Controls& c)
{
    QSet<QPair<qint64, qint64>> out;
    for (int row = 0; row < c.rows().recordCount(); ++row) {
        const QVariant g = c.value(row, "ID_GTA");
        out.insert({c.value(row, "RECEBIMENTO").toLongLong(), g.isNull() ? -1 : g.toLongLong()});
    }
    return out;
}

// The first row whose field holds the value, or -1. A null value looks for the first row where the
// field is null, which is how the tests find a receipt without a GTA.
int rowOf(const Controls& c, const char* field, const QVariant& v)
{
    // The comparison as text lets a number match when the two sides hold it in different types. It
    // is left out for a null value, whose text is empty and would also match a field holding an
    // empty text.
    for (int row = 0; row < c.rows().recordCount(); ++row)
        if (c.value(row, field) == v || (!v.isNull() && c.value(row, field).toString() == v.toString()))
            return row;
    return -1;
}

// Changing the company runs the search by itself, so callers read the list right after this
// without pressing Localiza.
void choose(widgets::DBLookupComboBox* box, int code)
{
    // the keys a user presses on the closed box until the company is chosen
    box->setFocus(Qt::OtherFocusReason);
    // Home makes the walk start on the first company whatever was chosen before. The loop presses
    // Down at most count() times, so a code that the box does not offer ends the loop instead of
    // hanging the test.
    QTest::keyClick(box, Qt::Key_Home);
    for (int i = 0; i < box->count() && box->keyValue().toInt() != code; ++i)
        QTest::keyClick(box, Qt::Key_Down);
}

} // namespace

// Each test builds its own Session, Answers and screen, in that order, so the screen is destroyed
// first and the session last. Answers takes the place of the message boxes: it records what was
// asked and the errors, and replies to questions with its "question" button. Tests change tables
// without putting them back and rely on a new Session starting from the plant's data again;
// permissionsLimitTheCommands(), for one, takes away the right to insert that later tests need.
class TestLotesRastreados : public QObject {
    Q_OBJECT

private slots:
    void opening();
    void languages();
    void namesWholeOnAWideWindow_data();
    void namesWholeOnAWideWindow();
    void searchWithoutRows_data();
    void searchWithoutRows();
    void gtaOfAnotherCompany();
    void diaSearch_data();
    void diaSearch();
    void diaBoxToggles();
    void keyboardThroughTheList();
    void commandsFollowTheRow_data();
    void commandsFollowTheRow();
    void permissionsLimitTheCommands();
    void gtaPerLot();
    void marks();
    void markRunsTheDateRules();
    void receiptWithoutGtaTakesNoMark();
    void postingRefusals_data();
    void postingRefusals();
    void postingCompletesTheRow();
    void lotGtaCountsTheLotsHeads();
    void validityOnTheReceiptDay();
    void postingFocusesTheGtaScreen_data();
    void postingFocusesTheGtaScreen();
    void newRow();
    void novoOpensTheGtaScreen();
    void listStaysOnTheReceiptAfterTheGtaScreen();
    void novoWithoutTheSequence();
    void updateKeepsTheKeys();
    void closedSchedule_data();
    void closedSchedule();
    void deleteGta();
    void companyNotPermitted();
    void printDiaReport();
    void printWithoutMarks();
    void clockCheck_data();
    void clockCheck();
    void modelessScreens();
};

void TestLotesRastreados::opening()
{
    Session s;
    Answers answers;
    TF_LotesRastreadosD7 screen;
    Controls c(screen);
    QVERIFY(c.complete());
    showActive(screen);
    QVERIFY(answers.errors.isEmpty());
    QCOMPARE(screen.windowTitle(), QStringLiteral("Lotes Rastreados"));
    // the detail screen is made when first reached, owned by the list and hidden
    QVERIFY(!screen.F_LotesRastreadosD7Detalhe.made());
    // The arrow makes the detail screen when it does not exist yet, while made() only tells
    // whether it does. The check for null above must therefore stay before the first use of the
    // arrow.
    QCOMPARE(screen.F_LotesRastreadosD7Detalhe->parent(), &screen);
    QVERIFY(screen.F_LotesRastreadosD7Detalhe->isHidden());
    QCOMPARE(screen.F_LotesRastreadosD7Detalhe.get(), screen.F_LotesRastreadosD7Detalhe.made());

    // the session's company, with its code in two digits behind the sign's blank, and tomorrow
    QCOMPARE(c.empresa->currentText(), QStringLiteral(" 01 - FRIGORÍFICO VALE DO ARAGUAIA S/A"));
    QCOMPARE(screen.empresaSelecionada().toInt(), 1);
    // The list opens on tomorrow's slaughter, not on today's, which is why most of the tests look
    // for their data with s.tomorrow().
    QCOMPARE(c.data->date(), s.tomorrow());
    QVERIFY(c.dia->isHidden());

    const auto expected = expectedRows(s, 1, s.tomorrow());
    // Keeps the comparison below from passing on two empty or nearly empty sets.
    QVERIFY(expected.size() >= 5);
    QCOMPARE(listedRows(c), expected);
    // The sets drop repeated pairs, so this count is what would show a join that lists a receipt
    // and GTA twice.
    QCOMPARE(c.rows().recordCount(), expected.size());

    // derived values of every row, against the tables read one by one
    for (int row = 0; row < c.rows().recordCount(); ++row) {
        // RECEBIMENTO holds the receipt on every row. ID_RECEBIMENTO_GADO is the GTA's own
        // reference to it, the one that is written with the GTA.
        const QVariant receipt = c.value(row, "RECEBIMENTO");
        QCOMPARE(c.value(row, "FLAG").toInt(), 0);
        QCOMPARE(c.value(row, "TOTAL_RECEBIDO").toLongLong(),
                 s.scalar(QStringLiteral("SELECT SUM(QUANTIDADE) FROM TAVRO_PEC.ITEM_RECEBIMENTO_GADO "
                                         "WHERE ID_RECEBIMENTO_GADO = :R"), param("R", receipt)).toLongLong());
        // One traced entry among the receipt's items is enough: a receipt with ten entries of
        // which one has RASTREADO = 1 shows "R", and "NR" needs every one of them to be without
        // it.
        const bool traced = s.scalar(QStringLiteral("SELECT COUNT(*) FROM TAVRO_PEC.ITEM_RECEBIMENTO_GADO I, "
                                                    "TAVRO_PEC.LOTE_ABATE_CURRAL C WHERE C.ID_ITEM_RECEBIMENTO_GADO = "
                                                    "I.ID_ITEM_RECEBIMENTO_GADO AND C.RASTREADO = 1 AND "
                                                    "I.ID_RECEBIMENTO_GADO = :R"), param("R", receipt)).toInt() > 0;
        QCOMPARE(c.value(row, "DESCRICAO_RASTREADO").toString(), traced ? QStringLiteral("R") : QStringLiteral("NR"));
        // company 1 keeps no GTA per lot: no row is tied to a lot
        QCOMPARE(c.value(row, "QTDE_LOTE").toInt(), 0);
        QCOMPARE(c.value(row, "CADASTRAR_GTA_LOTE_ABATE").toInt(), 0);
        // DATA is today on a row without a lot of its own, although the list was searched for
        // tomorrow. diaSearch() meets the same rule when the date box takes today's date from such
        // a row.
        QCOMPARE(c.value(row, "DATA").toDateTime(), QDateTime(s.today, QTime(0, 0)));
        // The list shows each lot number once, in ascending order, separated by commas. Blanks are
        // removed before comparing, so lots 3 and 7 match "3,7" whether the list writes a blank
        // after the comma or not.
        QStringList sequences;
        for (const QVariant& q : s.column(QStringLiteral(
                 "SELECT DISTINCT L.SEQUENCIA FROM TAVRO_PEC.ITEM_RECEBIMENTO_GADO I, TAVRO_PEC.LOTE_ABATE_CURRAL C, "
                 "TAVRO_PEC.LOTE_ABATE L WHERE C.ID_ITEM_RECEBIMENTO_GADO = I.ID_ITEM_RECEBIMENTO_GADO AND "
                 "L.ID_LOTE_ABATE = C.ID_LOTE_ABATE AND I.ID_RECEBIMENTO_GADO = :R ORDER BY L.SEQUENCIA"),
                 param("R", receipt)))
            sequences << q.toString();
        QCOMPARE(c.value(row, "SEQUENCIA").toString().remove(QLatin1Char(' ')), sequences.join(QLatin1Char(',')));
        // Two issue dates meet in a row: the receipt's DATA_EMISSAO is shown as DATA_RECEBIMENTO,
        // while the field named DATA_EMISSAO is the GTA's own. The validity rules compare against
        // both, so they must not be exchanged.
        QCOMPARE(c.value(row, "DATA_RECEBIMENTO").toDateTime(),
                 s.scalar(QStringLiteral("SELECT DATA_EMISSAO FROM TAVRO_PEC.RECEBIMENTO_GADO WHERE "
                                         "ID_RECEBIMENTO_GADO = :R"), param("R", receipt)).toDateTime());
        if (!c.value(row, "ID_GTA").isNull()) {
            // UF_GTA is the GTA's column UF under another name. newRow() and updateKeepsTheKeys()
            // check that it is written back to UF.
            QCOMPARE(c.value(row, "UF_GTA").toString(),
                     s.scalar(QStringLiteral("SELECT UF FROM TAVRO_PEC.GTA WHERE ID_GTA = :G"),
                              param("G", c.value(row, "ID_GTA"))).toString());
            // The total must be the sum of the five male brackets. A null bracket counts as 0
            // here, since toLongLong() of a null value gives 0.
            qint64 males = 0;
            for (const char* f : {"FAIXA1_M", "FAIXA2_M", "FAIXA3_M", "FAIXA4_M", "FAIXA5_M"})
                males += c.value(row, f).toLongLong();
            QCOMPARE(c.value(row, "TOTAL_MACHO").toLongLong(), males);
            QVERIFY(!c.value(row, "PECUARISTA").toString().isEmpty());
            QVERIFY(!c.value(row, "CIDADE").toString().isEmpty());
        }
        QVERIFY(!c.value(row, "ESPECIE").toString().isEmpty());
    }
    QCOMPARE(c.rows().fieldByName(QStringLiteral("VALOR_GTA"))->displayFormat(), QStringLiteral("##,###,##0.00"));

    // the opening rule on the first row
    const bool firstHasGta = !c.value(0, "ID_GTA").isNull();
    // Company 1 keeps one GTA for each receipt, so a first row with a GTA must offer Altera and
    // not Novo, and one without a GTA the reverse. The rows after the first are covered by
    // commandsFollowTheRow().
    QCOMPARE(c.novo->isEnabled(), !firstHasGta);
    QCOMPARE(c.altera->isEnabled(), firstHasGta);
    QVERIFY(c.menusFollowButtons());

    // the grid: thirteen columns in four bands, only "Imprime" editable
    QAbstractItemModelTester tester(c.grid->tableModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QStringList captions;
    for (int i = 0; i < c.grid->columnCount(); ++i)
        captions << c.grid->column(i).caption;
    // The order matters beyond this test: others address the columns by number, such as 0 for the
    // tick, 5, 8 and 9 for the names and 10 for "Qty.". A column put in between means changing
    // those numbers too.
    QCOMPARE(captions, (QStringList{"Imprime", "O.C.", "GTA", "Número", "Seq. Lote", "Pecuarista", "Espécie", "Número",
                                    "Pecuarista", "Propriedade", "Qtde.", "Rastreado", "D.I.A.s"}));
    for (int i = 0; i < c.grid->columnCount(); ++i)
        QCOMPARE(c.grid->column(i).readOnly, i != 0);

    screen.resize(1200, 520);
    QApplication::processEvents();
    // The backend's name is part of the file name, so a run on one database does not overwrite the
    // picture of a run on the other.
    const QString shot = QDir::current().filePath(QStringLiteral("lotesrastreados_%1.png").arg(TestDb::backend()));
    QVERIFY(screen.grab().save(shot));
    qInfo("screenshot: %s", qPrintable(shot));
}

void TestLotesRastreados::languages()
{
    Session s;
    Answers answers;
    TF_LotesRastreadosD7 screen;
    Controls c(screen);
    showActive(screen);
    auto& languages = s.dataModule.siLangDispatcher_Main();
    // Language 3 gives the English captions and 1 the Portuguese ones. The dispatcher belongs to
    // the session's data module and not to the screen, so the change reaches an open screen
    // through it.
    languages.setActiveLanguage(3);
    // Only the title is waited for. The captions are read at once after it, so they must have
    // changed by the time the title has.
    QTRY_COMPARE(screen.windowTitle(), QStringLiteral("Traced Lots"));
    QCOMPARE(c.grid->column(0).caption, QStringLiteral("Print"));
    QCOMPARE(c.grid->column(10).caption, QStringLiteral("Qty."));
    QCOMPARE(c.novo->text(), QStringLiteral("&New"));
    QCOMPARE(c.cbDia->text(), QStringLiteral("DIA"));
    languages.setActiveLanguage(1);
    QTRY_COMPARE(screen.windowTitle(), QStringLiteral("Lotes Rastreados"));
    QCOMPARE(c.grid->column(0).caption, QStringLiteral("Imprime"));
    QCOMPARE(c.grid->column(11).caption, QStringLiteral("Rastreado"));
    // the grid keeps showing the rows through the change
    QVERIFY(c.rows().recordCount() > 0);
    // The grid and the query must still agree: captions rebuilt with an emptied model would leave
    // rows in the query that the user no longer sees.
    QCOMPARE(c.grid->model()->rowCount(), c.rows().recordCount());
}

void TestLotesRastreados::namesWholeOnAWideWindow_data()
{
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QString>("names"); // every rancher's and farm's name: a usual one, or the plant's longest
    // False means only that the names may still be cut at that size. The other rules, such as the
    // columns filling the viewport exactly, hold for every line of data.
    QTest::addColumn<bool>("whole");
    QTest::newRow("as it opens") << QSize(1200, 560) << QStringLiteral("usual") << false;
    QTest::newRow("maximised at 1280x1024") << QSize(1280, 1005) << QStringLiteral("usual") << true;
    QTest::newRow("maximised at 1920x1080") << QSize(1920, 1061) << QStringLiteral("longest") << true;
}

void TestLotesRastreados::namesWholeOnAWideWindow()
{
    QFETCH(QSize, window);
    QFETCH(QString, names);
    QFETCH(bool, whole);
    Session s;
    Answers answers;
    // names the list cut at the design's widths
    QString rancher = QStringLiteral("Conceição Ramos Machado");
    QString farm = QStringLiteral("Fazenda Boa Esperança do Sul");
    if (names == QLatin1String("longest")) {
        // Only a strictly longer text replaces the one found, so the first of several equally long
        // names is kept, and null names, whose text is empty, are passed over.
        auto longest = [&](const QString& sql) {
            QString out;
            for (const QVariant& v : s.column(sql))
                if (v.toString().size() > out.size())
                    out = v.toString();
            return out;
        };
        rancher = longest(QStringLiteral("SELECT NOME FROM TAVRO_VEN.ENTIDADE"));
        farm = longest(QStringLiteral("SELECT DESCRICAO FROM TAVRO_PEC.PROPRIEDADE_RURAL"));
    }
    // No WHERE clause, so that whichever ranchers and farms the day's list holds, their names have
    // the wanted length. Both updates must come before the screen is shown, because showing it
    // runs the first search.
    s.db().execute(QStringLiteral("UPDATE TAVRO_VEN.ENTIDADE SET NOME = :N"), param("N", rancher));
    s.db().execute(QStringLiteral("UPDATE TAVRO_PEC.PROPRIEDADE_RURAL SET DESCRICAO = :D"), param("D", farm));
    TF_LotesRastreadosD7 screen;
    Controls c(screen);
    showActive(screen);
    QVERIFY(c.rows().recordCount() > 0);
    screen.resize(window);
    // The window system may apply the new size later, and the widths below are only worth
    // measuring once the size is there and the pending layout events are done.
    QTRY_COMPARE(screen.size(), window);
    QApplication::processEvents();

    // what the names need: their cells as the grid measures them, the grid's line beside them
    auto needs = [&](int column) {
        // The widest cell over all rows. One pixel is added for the grid's line: a cell that asks
        // for 180 needs a column of 181.
        int w = 0;
        for (int r = 0; r < c.grid->model()->rowCount(); ++r)
            w = std::max(w, c.grid->sizeHintForIndex(c.grid->model()->index(r, column)).width() + 1);
        return w;
    };
    // Columns 5 and 8 are the two "Pecuarista" and 9 is "Propriedade". These three share the spare
    // width, and the loop below takes any column missing from this map for a fixed one.
    const QMap<int, int> need{{5, needs(5)}, {8, needs(8)}, {9, needs(9)}};
    // A precondition of the test: names that already fit the design's widths would make the checks
    // of the wider columns pass without any widening.
    for (auto it = need.begin(); it != need.end(); ++it)
        QVERIFY2(it.value() > c.grid->column(it.key()).width, "the names are longer than the design's widths");

    int total = 0;
    for (int i = 0; i < c.grid->columnCount(); ++i) {
        const int width = c.grid->columnWidth(i);
        total += width;
        if (!need.contains(i)) {
            QCOMPARE(width, c.grid->column(i).width); // numbers and marks keep their widths
            continue;
        }
        // Even where the names cannot be shown whole, a name column must not become narrower than
        // its design width.
        QVERIFY2(width >= c.grid->column(i).width, qPrintable(c.grid->column(i).caption));
        if (whole)
            QVERIFY2(width >= need.value(i),
                     qPrintable(QStringLiteral("%1: %2 < %3").arg(c.grid->column(i).caption).arg(width).arg(need.value(i))));
    }
    // the names take the whole width, so that no scroll bar is needed
    QCOMPARE(total, c.grid->viewport()->width());
    QVERIFY(!c.grid->horizontalScrollBar()->isVisible());
    QVERIFY(answers.errors.isEmpty());
}

// The company always stays the same here; what varies is the date box. With emptyBox set, the
// number of days is not used.
void TestLotesRastreados::searchWithoutRows_data()
{
    QTest::addColumn<int>("daysFromToday");
    QTest::addColumn<bool>("emptyBox");
    QTest::newRow("empty date box") << 0 << true;
    // The case relies on the plant having no lot that far ahead. If its range of dates grows
    // beyond 40 days, this number must grow too.
    QTest::newRow("a date without lots") << 40 << false;
}

void TestLotesRastreados::searchWithoutRows()
{
    QFETCH(int, daysFromToday);
    QFETCH(bool, emptyBox);
    Session s;
    Answers answers;
    TF_LotesRastreadosD7 screen;
    Controls c(screen);
    showActive(screen);
    QVERIFY(c.rows().recordCount() > 0);

    // typed and left, as the user does
    c.data->setFocus(Qt::OtherFocusReason);
    c.data->selectAll();
    // Deleting the selected text empties the box, and typing goes on from there. The date is typed
    // as eight digits without separators, such as 05032024.
    QTest::keyClick(c.data, Qt::Key_Delete);
    if (!emptyBox)
        QTest::keyClicks(c.data, s.today.addDays(daysFromToday).toString(QStringLiteral("ddMMyyyy")));
    c.grid->setFocus(Qt::TabFocusReason);

    QVERIFY(answers.errors.isEmpty());
    // An emptied box must stay without a valid date: leaving it may not bring back tomorrow's date
    // or put today's in.
    QCOMPARE(c.data->date().isValid(), !emptyBox);
    // Open with no rows, unlike after the DIA tick, which closes the query. This shows that the
    // search did run and found nothing, also for an empty date, and did so without an error.
    QVERIFY(c.rows().isOpen());
    QCOMPARE(c.rows().recordCount(), 0);
    QCOMPARE(c.commands(), QStringLiteral("---"));
    QVERIFY(c.menusFollowButtons());
    QVERIFY(!c.imprime->isEnabled());
}

void TestLotesRastreados::gtaOfAnotherCompany()
{
    Session s;
    Answers answers;
    // Any GTA of an order of company 1 that has a lot tomorrow will do, since such an order is on
    // the list that opens. MIN makes the choice the same on each run over the same data.
    const qint64 gta = s.scalar(QStringLiteral(
        "SELECT MIN(G.ID_GTA) FROM TAVRO_PEC.GTA G, TAVRO_PEC.RECEBIMENTO_GADO R, TAVRO_PEC.ORDEM_COMPRA_GADO O "
        "WHERE R.ID_RECEBIMENTO_GADO = G.ID_RECEBIMENTO_GADO AND O.ID_ORDEM_COMPRA_GADO = R.ID_ORDEM_COMPRA_GADO "
        "AND O.CODIGO_EMPRESA = 1 AND EXISTS (SELECT 1 FROM TAVRO_PEC.LOTE_ABATE L WHERE "
        "L.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO AND L.DATA = :D)"), param("D", at(s.tomorrow()))).toLongLong();
    QVERIFY(gta > 0);
    TF_LotesRastreadosD7 screen;
    Controls c(screen);

    // no company on the GTA: listed under its order's company
    s.db().execute(QStringLiteral("UPDATE TAVRO_PEC.GTA SET CODIGO_EMPRESA = NULL WHERE ID_GTA = :G"), param("G", gta));
    // The company was cleared before this, so the search on opening already reads the changed GTA.
    // The second change comes with the screen open and needs Localiza to be seen.
    showActive(screen);
    QVERIFY(rowOf(c, "ID_GTA", gta) >= 0);

    // another company than its order's: listed under neither, and its receipt shows no GTA
    s.db().execute(QStringLiteral("UPDATE TAVRO_PEC.GTA SET CODIGO_EMPRESA = 2 WHERE ID_GTA = :G"), param("G", gta));
    c.localiza->click();
    QCOMPARE(rowOf(c, "ID_GTA", gta), -1);
    QCOMPARE(listedRows(c), expectedRows(s, 1, s.tomorrow()));
    // The GTA now carries company 2, but its order is still company 1's, so the search for company
    // 2 does not find it either: the order decides which receipts are listed and the GTA's company
    // only takes rows away.
    choose(c.empresa, 2);
    QCOMPARE(screen.empresaSelecionada().toInt(), 2);
    QCOMPARE(rowOf(c, "ID_GTA", gta), -1);
    QCOMPARE(listedRows(c), expectedRows(s, 2, s.tomorrow()));
    QVERIFY(answers.errors.isEmpty());
}

void TestLotesRastreados::diaSearch_data()
{
    QTest::addColumn<int>("empresa");
    QTest::addColumn<QString>("typed");  // %1 is the stored number
    QTest::addColumn<bool>("found");
    QTest::newRow("exact number") << 1 << "%1" << true;
    QTest::newRow("a blank before it") << 1 << " %1" << true;
    QTest::newRow("GTA tied to a lot") << 2 << "%1" << true;
    // "-15" is a mark for the test itself and is never typed: diaSearch() replaces the whole text
    // with the first fifteen characters of the number, to show that the beginning of a number is
    // not taken as a match.
    QTest::newRow("fifteen of its sixteen characters") << 1 << "%1-15" << false;
}

void TestLotesRastreados::diaSearch()
{
    QFETCH(int, empresa);
    QFETCH(QString, typed);
    QFETCH(bool, found);
    Session s;
    Answers answers;
    // a DIA of two days ago, so that its date differs from the list's
    const db::ResultSet dia = s.db().query(QStringLiteral(
        "SELECT D.NUMERO_DIA, D.ID_GTA, L.DATA FROM TAVRO_PEC.DIA D JOIN TAVRO_PEC.GTA G ON G.ID_GTA = D.ID_GTA "
        "JOIN TAVRO_PEC.RECEBIMENTO_GADO R ON R.ID_RECEBIMENTO_GADO = G.ID_RECEBIMENTO_GADO "
        "JOIN TAVRO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = R.ID_ORDEM_COMPRA_GADO "
        "LEFT JOIN TAVRO_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = G.ID_LOTE_ABATE "
        "WHERE O.CODIGO_EMPRESA = :E AND LENGTH(D.NUMERO_DIA) = 16 AND NVL(G.CODIGO_EMPRESA, :E) = :E "
        "AND EXISTS (SELECT 1 FROM TAVRO_PEC.LOTE_ABATE X WHERE X.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO "
        "AND X.DATA = :D) ORDER BY D.ID_DIA"),
        param("E", empresa).setValue(QStringLiteral("D"), at(s.today.addDays(-2))));
    // The query must find a DIA, or the cases would have nothing to type. Its numbers all have 16
    // characters, so fifteen of them are a true beginning and a blank before the number makes
    // exactly the 17 that the box accepts.
    QVERIFY(!dia.isEmpty());
    const QString number = dia.value(0, QStringLiteral("NUMERO_DIA")).toString();
    const qint64 gta = dia.value(0, QStringLiteral("ID_GTA")).toLongLong();
    // a GTA without a lot stands on today's date
    const QDate date = empresa == 2 ? dia.value(0, QStringLiteral("DATA")).toDateTime().date() : s.today;
    // Only the first "%1" form matters here: " %1" with number 1234 would become " 1234".
    QString text = typed.arg(number);
    if (text.endsWith(QLatin1String("-15")))
        text = number.left(15);

    TF_LotesRastreadosD7 screen;
    Controls c(screen);
    showActive(screen);
    // The company comes before the tick, because the DIA search stays within the chosen company;
    // the query above took the number from one of its orders.
    choose(c.empresa, empresa);
    // Drops what opening the screen and changing the company may have recorded, so that the
    // messages checked below come from the DIA search.
    answers.clear();

    c.cbDia->click();
    QVERIFY(c.dia->isVisible());
    // The tick closes the list at once, so rows found by date are never shown beside a DIA box
    // that did not find them.
    QVERIFY(!c.rows().isOpen());
    QTest::keyClicks(c.dia, text);
    // Leaving the box is what starts the search; no button is pressed here.
    c.grid->setFocus(Qt::TabFocusReason);
    QVERIFY(answers.errors.isEmpty());
    QVERIFY(c.rows().isOpen());
    if (!found) {
        QCOMPARE(answers.texts(), QStringList{kGtaNaoEncontrada});
        QCOMPARE(answers.asked.first().icon, MsgIcon::Information);
        QCOMPARE(c.rows().recordCount(), 0);
        // A number that is not found sends the user back to the box to correct it, and the date
        // box keeps tomorrow's date, since there is no row to take another from.
        QCOMPARE(QApplication::focusWidget(), c.dia);
        QCOMPARE(c.data->date(), s.tomorrow());
        QCOMPARE(c.commands(), QStringLiteral("---"));
        return;
    }
    QVERIFY(answers.asked.isEmpty());
    // One row, although the receipt may have other GTAs: the number leads to its own GTA and not
    // to the whole receipt.
    QCOMPARE(c.rows().recordCount(), 1);
    QCOMPARE(c.value(0, "ID_GTA").toLongLong(), gta);
    QCOMPARE(c.data->date(), date);

    // back to the search by date: it takes the date the DIA search left in the box
    c.cbDia->click();
    QVERIFY(c.dia->isHidden());
    QVERIFY(!c.rows().isOpen());
    // Taking the tick off only closes the list. The rows by date come back with the next search,
    // here through Localiza, and that search already uses the date left by the DIA.
    c.localiza->click();
    QCOMPARE(c.data->date(), date);
    QCOMPARE(listedRows(c), expectedRows(s, empresa, date));
}

void TestLotesRastreados::diaBoxToggles()
{
    Session s;
    Answers answers;
    TF_LotesRastreadosD7 screen;
    Controls c(screen);
    showActive(screen);
    QVERIFY(c.rows().recordCount() > 0);

    c.cbDia->click();
    QVERIFY(!c.rows().isOpen());
    QVERIFY(c.dia->isVisible());
    QCOMPARE(QApplication::focusWidget(), c.dia);
    QVERIFY(c.dia->text().isEmpty());
    // Sixteen characters of a number and one more for a blank typed before it, which the search
    // accepts, as diaSearch() shows.
    QCOMPARE(c.dia->maxLength(), 17);
    QCOMPARE(c.commands(), QStringLiteral("---"));
    // an empty DIA box is left without a search
    c.grid->setFocus(Qt::TabFocusReason);
    QVERIFY(!c.rows().isOpen());

    // A half-typed number must not be searched when the tick is taken off: the query stays closed
    // and nothing is asked. The text is dropped as well, so the next tick starts with an empty
    // box.
    QTest::keyClicks(c.dia, QStringLiteral("123"));
    c.cbDia->click();
    QVERIFY(c.dia->isHidden());
    QVERIFY(!c.rows().isOpen());
    c.cbDia->click();
    QVERIFY(c.dia->text().isEmpty());
    QVERIFY(answers.asked.isEmpty());
    QVERIFY(answers.errors.isEmpty());
}

// The list by the keyboard alone: Tab goes from the company to the date, the DIA box and the grid
// in the order they are seen (the search that leaving the date runs keeps the focus going);
// Enter in the DIA box searches; a number not found is said once, and the box can then be left
// (the DIA tick taken off) without the same message again.
void TestLotesRastreados::keyboardThroughTheList()
{
    Session s;
    Answers answers;
    TF_LotesRastreadosD7 screen;
    Controls c(screen);
    showActive(screen);
    c.data->setFocus(Qt::TabFocusReason);
    QTest::keyClick(c.data, Qt::Key_Tab);
    // The focus must reach the tick even though leaving the date has just run a search. A search
    // that moved the focus to the grid would shut out a user without a mouse.
    QCOMPARE(QApplication::focusWidget(), c.cbDia);
    QTest::keyClick(c.cbDia, Qt::Key_Space);
    QTRY_COMPARE(QApplication::focusWidget(), c.dia);
    QTest::keyClicks(c.dia, QStringLiteral("99999999999999"));
    QTest::keyClick(c.dia, Qt::Key_Return);
    QCOMPARE(answers.texts(), QStringList{kGtaNaoEncontrada});
    QCOMPARE(QApplication::focusWidget(), c.dia);
    // leaving for the tick: no second message; the tick comes off
    QTest::keyClick(c.dia, Qt::Key_Tab, Qt::ShiftModifier);
    // The focus really leaves the box this time. In diaSearch() a failed search holds the user
    // there, but a number that has already been refused may be left, or he could never get back to
    // the tick.
    QCOMPARE(QApplication::focusWidget(), c.cbDia);
    QTest::keyClick(c.cbDia, Qt::Key_Space);
    QVERIFY(!c.cbDia->isChecked());
    QCOMPARE(answers.texts(), QStringList{kGtaNaoEncontrada});
    // by date again: Tab out of the date searches and goes on to the tick, then the grid
    c.data->setFocus(Qt::TabFocusReason);
    QTest::keyClick(c.data, Qt::Key_Tab);
    // The tick had closed the query, so rows being open here proves that leaving the date ran the
    // search again, although the date itself was not changed.
    QVERIFY(c.rows().isOpen());
    QCOMPARE(QApplication::focusWidget(), c.cbDia);
    QTest::keyClick(c.cbDia, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), c.grid);
    QVERIFY(answers.errors.isEmpty());
}

void TestLotesRastreados::commandsFollowTheRow_data()
{
    QTest::addColumn<int>("empresa");
    QTest::newRow("one GTA per receipt") << 1;
    QTest::newRow("one GTA per slaughter lot") << 2;
}

void TestLotesRastreados::commandsFollowTheRow()
{
    QFETCH(int, empresa);
    Session s;
    Answers answers;
    TF_LotesRastreadosD7 screen;
    Controls c(screen);
    showActive(screen);
    choose(c.empresa, empresa);
    QVERIFY(c.rows().recordCount() >= 5);
    // The company decides between the two modes: 0 ties a GTA to a receipt, 1 ties it to a
    // slaughter lot. The screen must have read the new company's setting before the rows are
    // judged.
    QCOMPARE(screen.cadastrarGtaLoteAbate(), empresa == 2 ? 1 : 0);

    QSet<QString> seen;
    for (int row = 0; row < c.rows().recordCount(); ++row) {
        // A real click rather than a call that moves the query, so the path from the grid through
        // the current row to the buttons is tested as a whole.
        c.clickRow(row);
        QCOMPARE(c.rows().currentRow(), row);
        const bool gta = !c.value("ID_GTA").isNull();
        const bool lot = !c.value("ID_LOTE_ABATE").isNull();
        // QTDE_LOTE is above 0 while the receipt has a lot without a GTA. With two lots and one
        // GTA the row gives "NAE"; when both have theirs it gives "-AE", as gtaPerLot() goes
        // through step by step.
        const bool lotsLeft = c.value("QTDE_LOTE").toInt() > 0;
        // one GTA per receipt: a receipt row offers Novo, a GTA row Altera and Exclui; one GTA per
        // lot: a GTA tied to a lot offers Novo while a lot of its receipt has no GTA yet
        const QString expected = empresa == 1 ? Controls::flags(!gta, gta, gta)
                                              : Controls::flags(!gta || (lot && lotsLeft), gta || lot, gta || lot);
        QCOMPARE(c.commands(), expected);
        QVERIFY(c.menusFollowButtons());
        // Collecting the outcomes guards the loop against a day whose rows are all alike, where
        // the comparison would pass without having met the other case.
        seen.insert(expected);
    }
    // the demo day holds receipts with and without GTA
    QVERIFY(seen.contains(QStringLiteral("N--")));
    QVERIFY(seen.contains(empresa == 1 ? QStringLiteral("-AE") : QStringLiteral("NAE")));
    QVERIFY(answers.errors.isEmpty());
}

void TestLotesRastreados::permissionsLimitTheCommands()
{
    Session s;
    Answers answers;
    // Both rights are taken away before the screen is made, so the test does not depend on whether
    // the screen reads them once or at every row. Only company 1 is touched, which is the one the
    // list opens on.
    s.db().execute(QStringLiteral("UPDATE TAVRO.USUARIO_PERMISSAO SET NO_INSERT = 1, NO_DELETE = 1 "
                                  "WHERE USUARIO = :U AND CODIGO_EMPRESA = 1"), param("U", s.user));
    TF_LotesRastreadosD7 screen;
    Controls c(screen);
    showActive(screen);
    QVERIFY(c.rows().recordCount() > 0);
    for (int row = 0; row < c.rows().recordCount(); ++row) {
        c.clickRow(row);
        QVERIFY(!c.novo->isEnabled());
        QVERIFY(!c.exclui->isEnabled());
        // Changing a GTA is neither inserting nor deleting, so Altera keeps following the row as
        // it does for a user with all rights.
        QCOMPARE(c.altera->isEnabled(), !c.value("ID_GTA").isNull());
        QVERIFY(c.menusFollowButtons());
    }
    QVERIFY(answers.errors.isEmpty());
}

void TestLotesRastreados::gtaPerLot()
{
    Session s;
    Answers answers;
    // the demo receipt of company 2 whose order has two lots and a GTA for the first only
    const db::ResultSet r = s.db().query(QStringLiteral(
        "SELECT G.ID_RECEBIMENTO_GADO, G.ID_GTA, G.ID_LOTE_ABATE FROM TAVRO_PEC.GTA G "
        "JOIN TAVRO_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = G.ID_LOTE_ABATE "
        "JOIN TAVRO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO "
        "WHERE O.CODIGO_EMPRESA = 2 AND L.DATA = :D AND NVL(G.CODIGO_EMPRESA, 2) = 2 "
        "AND (SELECT COUNT(*) FROM TAVRO_PEC.LOTE_ABATE X WHERE X.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO) = 2 "
        "AND (SELECT COUNT(*) FROM TAVRO_PEC.GTA Y WHERE Y.ID_RECEBIMENTO_GADO = G.ID_RECEBIMENTO_GADO) = 1 "
        "ORDER BY G.ID_GTA"), param("D", at(s.tomorrow())));
    // The demo plant must hold this case: exactly two lots on the order and exactly one GTA on the
    // receipt. Those two numbers let the steps below go from one lot left to none.
    QVERIFY(!r.isEmpty());
    const qint64 receipt = r.value(0, QStringLiteral("ID_RECEBIMENTO_GADO")).toLongLong();
    const qint64 firstGta = r.value(0, QStringLiteral("ID_GTA")).toLongLong();
    const qint64 firstLot = r.value(0, QStringLiteral("ID_LOTE_ABATE")).toLongLong();
    // The other lot is looked up through the receipt's items and not through the order, because a
    // lot counts for this receipt only if it holds some of its items.
    const qint64 secondLot =
        s.scalar(QStringLiteral("SELECT MIN(C.ID_LOTE_ABATE) FROM TAVRO_PEC.LOTE_ABATE_CURRAL C, "
                                "TAVRO_PEC.ITEM_RECEBIMENTO_GADO I WHERE C.ID_ITEM_RECEBIMENTO_GADO = "
                                "I.ID_ITEM_RECEBIMENTO_GADO AND I.ID_RECEBIMENTO_GADO = :R AND C.ID_LOTE_ABATE <> :L"),
                 param("R", receipt).setValue(QStringLiteral("L"), firstLot)).toLongLong();
    QVERIFY(secondLot > 0);

    TF_LotesRastreadosD7 screen;
    Controls c(screen);
    showActive(screen);
    choose(c.empresa, 2);
    int row = rowOf(c, "ID_GTA", firstGta);
    QVERIFY(row >= 0);
    c.clickRow(row);
    // One lot still has no GTA, and the row has one: Novo, Altera and Exclui are all offered
    // together, which the mode with one GTA for each receipt does not allow.
    QVERIFY(c.value("QTDE_LOTE").toInt() > 0);
    QCOMPARE(c.commands(), QStringLiteral("NAE"));

    // a new row on it copies the receipt: the second GTA of the same receipt
    c.rows().insert();
    // An insert starts from the row it stands on. Without the copied receipt the new GTA would
    // belong to nothing and would not appear in the list.
    QCOMPARE(c.value("ID_RECEBIMENTO_GADO").toLongLong(), receipt);
    QCOMPARE(c.value("CODIGO_EMPRESA").toInt(), 2);
    // The row was only needed for its first values. It must be given up before the list is
    // searched again below.
    c.rows().cancel();

    // once the second lot has its GTA, no lot of the receipt is left: Novo is off on both rows
    s.db().execute(QStringLiteral("INSERT INTO TAVRO_PEC.GTA (ID_GTA, CODIGO_EMPRESA, ID_RECEBIMENTO_GADO, "
                                  "ID_LOTE_ABATE, NUMERO_GTA) VALUES (TAVRO_PEC.SQ_GTA.NEXTVAL, 2, :R, :L, 424242)"),
                   param("R", receipt).setValue(QStringLiteral("L"), secondLot));
    // The GTA was written straight into the table, so the screen knows of it only after another
    // search.
    c.localiza->click();
    int gtaRows = 0;
    for (int i = 0; i < c.rows().recordCount(); ++i) {
        if (c.value(i, "RECEBIMENTO").toLongLong() != receipt)
            continue;
        ++gtaRows;
        c.clickRow(i);
        // Both rows are checked, not just the new one: the count of lots left belongs to the
        // receipt, so the first GTA's row must also have gone to 0 and lost its Novo.
        QCOMPARE(c.value("QTDE_LOTE").toInt(), 0);
        QCOMPARE(c.commands(), QStringLiteral("-AE"));
        // A row tied to a lot shows that lot's number alone, while opening() expects the numbers
        // of all the receipt's lots on a row that is not tied to one.
        QCOMPARE(c.value("SEQUENCIA").toString(),
                 s.scalar(QStringLiteral("SELECT SEQUENCIA FROM TAVRO_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = :L"),
                          param("L", c.value("ID_LOTE_ABATE"))).toString());
    }
    QCOMPARE(gtaRows, 2);
    QVERIFY(answers.errors.isEmpty());
}

void TestLotesRastreados::marks()
{
    Session s;
    Answers answers;
    TF_LotesRastreadosD7 screen;
    Controls c(screen);
    showActive(screen);
    const int rows = c.rows().recordCount();
    // One character for each row: 'o' is a GTA without a mark, 'X' a marked one, '.' a receipt
    // without a GTA number and '!' such a receipt marked, which must not happen. A list of a GTA,
    // a receipt and a marked GTA reads "o.X".
    auto flags = [&] {
        QString out;
        for (int row = 0; row < rows; ++row)
            out += c.value(row, "NUMERO_GTA").isNull() ? (c.value(row, "FLAG").toInt() ? '!' : '.')
                                                       : (c.value(row, "FLAG").toInt() ? 'X' : 'o');
        return out;
    };
    const QString none = flags();
    // The list needs both kinds of rows, so that "all marked" can be told from "every row marked".
    QVERIFY(none.contains(QLatin1Char('o')));
    QVERIFY(none.contains(QLatin1Char('.')));
    // What "select all" should give: the GTAs are marked and the receipts without one stay as they
    // are.
    QString all = none;
    all.replace(QLatin1Char('o'), QLatin1Char('X'));

    // The last row is the one farthest from where a loop over the list would start, so a command
    // that left the user on another row after marking would be noticed.
    c.clickRow(rows - 1);
    c.selecionar->click();
    QCOMPARE(flags(), all);
    // the marks live in the list only: nothing waits to be written, the user stays on his row
    QVERIFY(!c.rows().updatesPending());
    QCOMPARE(c.rows().currentRow(), rows - 1);
    QCOMPARE(c.rows().state(), db::Query::State::Browse);
    c.inverter->click();
    QCOMPARE(flags(), none);
    c.inverter->click();
    QCOMPARE(flags(), all);
    c.desmarcar->click();
    QCOMPARE(flags(), none);

    // a tick in the grid marks one row; inverting twice gives the same marks back
    const int gtaRow = int(none.indexOf(QLatin1Char('o')));
    // Column 0 holds the tick. The value goes in through the model with the check state, the way a
    // tick in the view is passed on.
    const QModelIndex cell = c.grid->model()->index(c.grid->gridRow(gtaRow), 0);
    c.grid->model()->setData(cell, Qt::Checked, Qt::CheckStateRole);
    const QString one = flags();
    QCOMPARE(one.count(QLatin1Char('X')), 1);
    QCOMPARE(one.at(gtaRow), QLatin1Char('X'));
    c.inverter->click();
    // Inverting must swap marked and unmarked among the GTAs only. With five GTAs and one marked,
    // it leaves four marked, and 1 + 4 gives the five of "all".
    QCOMPARE(one.count(QLatin1Char('X')) + flags().count(QLatin1Char('X')), int(all.count(QLatin1Char('X'))));
    c.inverter->click();
    QCOMPARE(flags(), one);
    QVERIFY(!c.rows().updatesPending());

    // a new search reads every mark as 0
    c.localiza->click();
    QCOMPARE(flags(), none);
    QVERIFY(answers.asked.isEmpty());
    QVERIFY(answers.errors.isEmpty());
}

void TestLotesRastreados::markRunsTheDateRules()
{
    Session s;
    Answers answers;
    TF_LotesRastreadosD7 screen;
    Controls c(screen);
    showActive(screen);
    // Any row with a GTA number serves, as rows without one take no mark and so would never meet
    // the rule.
    int bad = -1;
    for (int row = 0; row < c.rows().recordCount() && bad < 0; ++row)
        if (!c.value(row, "NUMERO_GTA").isNull())
            bad = row;
    QVERIFY(bad >= 0);
    const QVariant gta = c.value(bad, "ID_GTA");
    // The wrong date goes into the table directly, because the screen itself would refuse to post
    // it. One day before the issue date is enough to break the rule.
    s.db().execute(QStringLiteral("UPDATE TAVRO_PEC.GTA SET DATA_VALIDADE = :V WHERE ID_GTA = :G"),
                   param("G", gta).setValue(QStringLiteral("V"), c.value(bad, "DATA_EMISSAO").toDateTime().addDays(-1)));
    c.localiza->click();
    // The row is looked up again by its GTA, since a search may list the rows in another order.
    bad = rowOf(c, "ID_GTA", gta);

    c.selecionar->click();
    // Marking goes through the same rules as any other post of the row. One bad GTA gives its
    // message once, even when the command runs over the whole list.
    QCOMPARE(answers.texts(), QStringList{QStringLiteral("Data de validade não pode ser menor que data de emissão !")});
    QCOMPARE(answers.asked.first().icon, MsgIcon::Warning);
    // the refused mark is not taken and the list is not left in an edit
    QCOMPARE(c.value(bad, "FLAG").toInt(), 0);
    QCOMPARE(c.rows().state(), db::Query::State::Browse);
    QVERIFY(!c.rows().updatesPending());

    // a tick in the grid on that row meets the same rule
    answers.clear();
    c.grid->model()->setData(c.grid->model()->index(c.grid->gridRow(bad), 0), Qt::Checked, Qt::CheckStateRole);
    QCOMPARE(answers.texts(), QStringList{QStringLiteral("Data de validade não pode ser menor que data de emissão !")});
    QCOMPARE(c.value(bad, "FLAG").toInt(), 0);
    QCOMPARE(c.rows().state(), db::Query::State::Browse);
    QVERIFY(answers.errors.isEmpty());
}

void TestLotesRastreados::receiptWithoutGtaTakesNoMark()
{
    Session s;
    Answers answers;
    TF_LotesRastreadosD7 screen;
    Controls c(screen);
    showActive(screen);
    // The null value finds a receipt without a GTA; the day's list must hold one.
    const int row = rowOf(c, "ID_GTA", QVariant());
    QVERIFY(row >= 0);
    // a tick on a receipt that has no GTA: nothing to print, so no mark and no message
    c.grid->model()->setData(c.grid->model()->index(c.grid->gridRow(row), 0), Qt::Checked, Qt::CheckStateRole);
    QVERIFY2(answers.asked.isEmpty(), qPrintable(answers.texts().join(QLatin1Char('\n'))));
    QCOMPARE(c.value(row, "FLAG").toInt(), 0);
    QCOMPARE(c.rows().state(), db::Query::State::Browse);
    QVERIFY(!c.rows().updatesPending());
    QVERIFY(answers.errors.isEmpty());
}

void TestLotesRastreados::postingRefusals_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("icon");
    QTest::newRow("sexes differ from the head count")
        << "sexes" << "A somatória da quantidade de Machos e Fêmeas está diferente do Total Recebido! "
        << int(MsgIcon::Information);
    QTest::newRow("other exam without description")
        << "exam" << "É necessário informar o atestado de exame! " << int(MsgIcon::Information);
    QTest::newRow("other vaccination without description")
        << "vaccine" << "É necessário informar qual a vacinação realizada! " << int(MsgIcon::Information);
    QTest::newRow("validity before issue")
        << "beforeIssue" << "Data de validade não pode ser menor que data de emissão !" << int(MsgIcon::Warning);
    // An empty validity date is answered like one that is too early, so it shares the message of
    // the case above it.
    QTest::newRow("no validity date")
        << "noValidity" << "Data de validade não pode ser menor que data de emissão !" << int(MsgIcon::Warning);
    // "%1" stands for the date of the receipt, which is known only once a row has been chosen; the
    // test fills it in as dd/MM/yyyy and compares the whole text.
    QTest::newRow("validity before the receipt")
        << "beforeReceipt" << "Data de validade não pode ser menor que data de recebimento! %1." << int(MsgIcon::Warning);
}

void TestLotesRastreados::postingRefusals()
{
    QFETCH(QString, change);
    QFETCH(QString, message);
    QFETCH(int, icon);
    Session s;
    Answers answers;
    TF_LotesRastreadosD7 screen;
    Controls c(screen);
    showActive(screen);
    const int row = rowOf(c, "ESPECIE_ANIMAL", QStringLiteral("B"));
    QVERIFY(row >= 0);
    c.clickRow(row);
    db::Query& q = c.rows();
    auto set = [&q](const char* f, const QVariant& v) { q.fieldByName(QString::fromLatin1(f))->setValue(v); };
    // The base for "beforeReceipt". With a receipt on the 10th, the issue date becomes the 5th and
    // the validity the 9th: later than the issue, so that rule passes and only the comparison with
    // the receipt can refuse.
    const QDate received = c.value("DATA_RECEBIMENTO").toDateTime().date();
    q.edit();
    set("NUMERO_GTA", 777001);
    // One head more among the males is enough, since the two sexes must add up to the heads
    // received exactly. "beforeIssue" likewise goes back by a single second, so that rule takes
    // the time of day into account.
    if (change == QLatin1String("sexes"))
        set("TOTAL_MACHO", c.value("TOTAL_MACHO").toInt() + 1);
    else if (change == QLatin1String("exam"))
        set("OUTRO", 1), set("OUTRO_DESCRICAO", QVariant());
    else if (change == QLatin1String("vaccine"))
        set("VACINA_OUTRA", 1), set("VACINA_OUTRA_DESCRICAO", QVariant());
    else if (change == QLatin1String("beforeIssue"))
        set("DATA_VALIDADE", c.value("DATA_EMISSAO").toDateTime().addSecs(-1));
    else if (change == QLatin1String("noValidity"))
        set("DATA_VALIDADE", QVariant());
    else if (change == QLatin1String("beforeReceipt"))
        set("DATA_EMISSAO", at(received.addDays(-5))), set("DATA_VALIDADE", at(received.addDays(-1)));
    // A refusal says its message first and then throws Abort, which stops the post. Comparing the
    // list of texts with a single entry also shows that the rules stop at the first one broken.
    QVERIFY_THROWS_EXCEPTION(db::Abort, q.post());
    QCOMPARE(answers.texts(), QStringList{message.contains(QLatin1String("%1"))
                                              ? message.arg(received.toString(QStringLiteral("dd/MM/yyyy")))
                                              : message});
    QCOMPARE(int(answers.asked.first().icon), icon);
    // the row stays in edit with what was typed, for the user to correct
    QCOMPARE(q.state(), db::Query::State::Edit);
    QCOMPARE(c.value("NUMERO_GTA").toInt(), 777001);
    // The refused row must not get among the changes waiting to be written, where a later
    // applyUpdates() would send it to the table.
    QVERIFY(!q.updatesPending());
    q.cancel();
    QVERIFY(answers.errors.isEmpty());
}

void TestLotesRastreados::postingCompletesTheRow()
{
    Session s;
    Answers answers;
    TF_LotesRastreadosD7 screen;
    Controls c(screen);
    showActive(screen);
    db::Query& q = c.rows();
    auto set = [&q](const char* f, const QVariant& v) { q.fieldByName(QString::fromLatin1(f))->setValue(v); };
    const int row = rowOf(c, "ESPECIE_ANIMAL", QStringLiteral("B"));
    QVERIFY(row >= 0);
    // The post below works on the current row, so the row must be chosen before any of its values
    // are read.
    c.clickRow(row);
    const QVariant receipt = c.value("ID_RECEBIMENTO_GADO");
    const QString reason = s.scalar(QStringLiteral("SELECT MIN(SIGLA) FROM TAVRO_PEC.MOTIVO_DESCLASSIFICACAO")).toString();
    const QString description = s.scalar(QStringLiteral("SELECT DESCRICAO FROM TAVRO_PEC.MOTIVO_DESCLASSIFICACAO "
                                                        "WHERE SIGLA = :S"), param("S", reason)).toString();
    // the receipt's date changed in the database since the search; the validity still follows it
    const QDateTime newReceiptDate = QDateTime(c.value("DATA_EMISSAO").toDateTime().date().addDays(-3), QTime(6, 0));
    // The new date is three days before the GTA's issue and goes in behind the screen's back. The
    // list still holds the old one, so finding the new one after the post shows that posting reads
    // the receipt again.
    s.db().execute(QStringLiteral("UPDATE TAVRO_PEC.RECEBIMENTO_GADO SET DATA_EMISSAO = :D WHERE "
                                  "ID_RECEBIMENTO_GADO = :R"), param("D", newReceiptDate).setValue(QStringLiteral("R"), receipt));

    // OUTRO and VACINA_OUTRA are set to 0 on purpose while their descriptions are filled: the post
    // must turn both to 1, as a description without its tick would otherwise be lost sight of.
    // Likewise DESCRICAO_MOTIVO has to end up in JUSTIFICATIVA.
    q.edit();
    set("OUTRO", 0);
    set("OUTRO_DESCRICAO", QStringLiteral("Leptospirose"));
    set("VACINA_OUTRA", 0);
    set("VACINA_OUTRA_DESCRICAO", QStringLiteral("Raiva"));
    set("DESCLASSIFICADO", 1);
    set("DESCRICAO_MOTIVO", description);
    set("ID_LOTE_ABATE", s.scalar(QStringLiteral("SELECT MIN(ID_LOTE_ABATE) FROM TAVRO_PEC.LOTE_ABATE")));
    q.post();
    QCOMPARE(q.state(), db::Query::State::Browse);
    QCOMPARE(c.value("OUTRO").toInt(), 1);
    QCOMPARE(c.value("VACINA_OUTRA").toInt(), 1);
    QCOMPARE(c.value("JUSTIFICATIVA").toString(), description);
    QCOMPARE(c.value("DATA_RECEBIMENTO").toDateTime(), newReceiptDate);
    // company 1 keeps no lot on its GTAs
    QVERIFY(c.value("ID_LOTE_ABATE").isNull());
    // A post only puts the change among the waiting ones; the table is not touched before
    // applyUpdates().
    QVERIFY(q.updatesPending());
    QCOMPARE(q.updateStatus(), db::UpdateStatus::Modified);
    // Drops the waiting change before the company is changed, since that runs a new search over
    // the same query.
    q.cancelUpdates();

    // company 2 keeps it
    choose(c.empresa, 2);
    const int tied = rowOf(c, "CADASTRAR_GTA_LOTE_ABATE", 1);
    int withLot = -1;
    for (int i = 0; i < q.recordCount() && withLot < 0; ++i)
        if (!c.value(i, "ID_LOTE_ABATE").isNull())
            withLot = i;
    QVERIFY(tied >= 0 && withLot >= 0);
    c.clickRow(withLot);
    // Kept to compare after the post: for a company with one GTA for each lot, the step that
    // clears the lot for company 1 must leave it alone.
    const QVariant lot = c.value("ID_LOTE_ABATE");
    q.edit();
    set("NUMERO_GTA", 777002);
    q.post();
    QCOMPARE(c.value("ID_LOTE_ABATE"), lot);
    QVERIFY(answers.asked.isEmpty());
    QVERIFY(answers.errors.isEmpty());
}

void TestLotesRastreados::lotGtaCountsTheLotsHeads()
{
    Session s;
    Answers answers;
    TF_LotesRastreadosD7 screen;
    Controls c(screen);
    showActive(screen);
    choose(c.empresa, 2);
    QCOMPARE(screen.cadastrarGtaLoteAbate(), 1);
    // a GTA of one slaughter lot of a receipt whose cattle fill more than that lot
    const QString lotHeadsSql = QStringLiteral(
        "SELECT SUM(C.QUANTIDADE) - SUM(NVL(C.QUANTIDADE_EMERGENCIA, 0)) FROM TAVRO_PEC.LOTE_ABATE_CURRAL C, "
        "TAVRO_PEC.ITEM_RECEBIMENTO_GADO I WHERE C.ID_ITEM_RECEBIMENTO_GADO = I.ID_ITEM_RECEBIMENTO_GADO "
        "AND I.ID_RECEBIMENTO_GADO = :R AND C.ID_LOTE_ABATE = :L");
    // The search needs a GTA tied to a lot whose heads differ from the receipt's. If they were
    // equal, the accepted and the refused post below would carry the same number and prove
    // nothing.
    int row = -1;
    qint64 lotHeads = 0;
    for (int i = 0; i < c.rows().recordCount() && row < 0; ++i) {
        if (c.value(i, "ID_GTA").isNull() || c.value(i, "ID_LOTE_ABATE").isNull())
            continue;
        // The heads of this receipt in this lot, less those set apart as emergencies. An entry of
        // 20 with 2 emergencies counts 18, and NVL takes a missing number of emergencies as 0.
        lotHeads = s.scalar(lotHeadsSql, param("R", c.value(i, "RECEBIMENTO"))
                                             .setValue(QStringLiteral("L"), c.value(i, "ID_LOTE_ABATE"))).toLongLong();
        if (lotHeads > 0 && lotHeads != c.value(i, "TOTAL_RECEBIDO").toLongLong())
            row = i;
    }
    QVERIFY(row >= 0);
    c.clickRow(row);
    db::Query& q = c.rows();
    auto set = [&q](const char* f, const QVariant& v) { q.fieldByName(QString::fromLatin1(f))->setValue(v); };
    // Puts all heads into one male bracket and clears the rest, so that brackets and totals agree
    // and the head count is the only thing left for the rules to judge.
    auto brackets = [&](qint64 males) {
        for (const char* f : {"FAIXA2_M", "FAIXA3_M", "FAIXA4_M", "FAIXA5_M", "FAIXA1_F", "FAIXA2_F", "FAIXA3_F",
                              "FAIXA4_F", "FAIXA5_F"})
            set(f, 0);
        set("FAIXA1_M", males);
        set("TOTAL_MACHO", males);
        set("TOTAL_FEMEA", 0);
    };

    // the lot's heads of the receipt: saved
    q.edit();
    brackets(lotHeads);
    // Passes although the number differs from the row's TOTAL_RECEBIDO: for a GTA tied to a lot,
    // the lot's heads are the ones to match.
    q.post();
    QCOMPARE(q.state(), db::Query::State::Browse);
    QVERIFY2(answers.asked.isEmpty(), qPrintable(answers.texts().join(QLatin1Char('\n'))));

    // the receipt's whole head count is not the lot's: refused with the same message
    q.edit();
    // With a receipt of 40 heads of which 18 are in the lot, 18 was accepted above and 40 is
    // refused here, the opposite of what a GTA for the whole receipt would need.
    brackets(c.value("TOTAL_RECEBIDO").toLongLong());
    QVERIFY_THROWS_EXCEPTION(db::Abort, q.post());
    QCOMPARE(answers.texts(),
             QStringList{QStringLiteral("A somatória da quantidade de Machos e Fêmeas está diferente do Total Recebido! ")});
    QCOMPARE(q.state(), db::Query::State::Edit);
    // Two steps, because two things are open: cancel() gives up the refused edit, and
    // cancelUpdates() then drops the first post, which was accepted and still waits to be written.
    q.cancel();
    q.cancelUpdates();
    QVERIFY(answers.errors.isEmpty());
}

void TestLotesRastreados::validityOnTheReceiptDay()
{
    Session s;
    Answers answers;
    TF_LotesRastreadosD7 screen;
    Controls c(screen);
    showActive(screen);
    const int row = rowOf(c, "ESPECIE_ANIMAL", QStringLiteral("B"));
    QVERIFY(row >= 0);
    c.clickRow(row);
    // the receipt came in the afternoon; the permit is valid until that day
    const QDate received = c.value("DATA_RECEBIMENTO").toDateTime().date();
    // With the times taken into account, a validity at midnight would lie before a receipt at
    // 16:43 on the same day. The post below must still pass, so the rule for the receipt compares
    // days.
    s.db().execute(QStringLiteral("UPDATE TAVRO_PEC.RECEBIMENTO_GADO SET DATA_EMISSAO = :D WHERE ID_RECEBIMENTO_GADO = :R"),
                   param("D", QDateTime(received, QTime(16, 43))).setValue(QStringLiteral("R"), c.value("RECEBIMENTO")));
    db::Query& q = c.rows();
    q.edit();
    // Issue and validity get the same moment, which also shows that equal dates satisfy the rule
    // that validity may not be before issue.
    q.fieldByName(QStringLiteral("DATA_EMISSAO"))->setValue(at(received));
    q.fieldByName(QStringLiteral("DATA_VALIDADE"))->setValue(at(received));
    q.post();
    QCOMPARE(q.state(), db::Query::State::Browse);
    QVERIFY2(answers.asked.isEmpty(), qPrintable(answers.texts().join(QLatin1Char('\n'))));
    // The afternoon time was written after the list was read, so it is here only because the post
    // fetched the receipt's date again.
    QCOMPARE(c.value("DATA_RECEBIMENTO").toDateTime(), QDateTime(received, QTime(16, 43)));

    // the day before the receipt's is still refused
    q.edit();
    // The issue date goes back together with the validity. Moving the validity alone would break
    // the issue rule first and bring the other message.
    q.fieldByName(QStringLiteral("DATA_EMISSAO"))->setValue(at(received.addDays(-1)));
    q.fieldByName(QStringLiteral("DATA_VALIDADE"))->setValue(at(received.addDays(-1)));
    QVERIFY_THROWS_EXCEPTION(db::Abort, q.post());
    QCOMPARE(answers.texts(), QStringList{QStringLiteral("Data de validade não pode ser menor que data de recebimento! ")
                                          + received.toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char('.')});
    q.cancel();
    q.cancelUpdates();
    QVERIFY(answers.errors.isEmpty());
}

void TestLotesRastreados::postingFocusesTheGtaScreen_data()
{
    QTest::addColumn<QString>("change");
    // The object name of the control on the GTA screen where the user has to correct the value.
    QTest::addColumn<QString>("focus");
    QTest::newRow("other exam") << "exam" << "DBEditOUTRO_DESCRICAO";
    QTest::newRow("other vaccination") << "vaccine" << "DBEditVACINA_OUTRA_DESCRICAO";
    QTest::newRow("validity") << "validity" << "cxDBDataValidade";
}

void TestLotesRastreados::postingFocusesTheGtaScreen()
{
    QFETCH(QString, change);
    QFETCH(QString, focus);
    Session s;
    Answers answers;
    answers.question = widgets::MsgButton::No; // leaving the GTA screen: discard
    TF_LotesRastreadosD7 screen;
    Controls c(screen);
    showActive(screen);
    const int row = rowOf(c, "ESPECIE_ANIMAL", QStringLiteral("B"));
    QVERIFY(row >= 0);
    c.clickRow(row);
    // Altera is the way into the GTA screen here, so the chosen row must be one that has a GTA.
    QVERIFY(c.altera->isEnabled());

    QString focused;
    bool refused = false;
    QWidget* target = nullptr;
    // The handler must be set before the click: the click opens a modal screen and returns only
    // when that is closed, so whatever is to happen inside has to be waiting already.
    lotstest::onModal<lots::TF_LotesRastreadosD7Detalhe>(
        [&](lots::TF_LotesRastreadosD7Detalhe& detail) {
            // The results go into variables outside the handler and are checked after the click. A
            // QVERIFY in here would leave only the handler, not the test.
            target = detail.findChild<QWidget*>(focus);
            if (!target)
                return;
            // the page that holds the control is the one on show
            for (QWidget* w = target; w && w != &detail; w = w->parentWidget())
                if (auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget()))
                    if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget()))
                        tabs->setCurrentWidget(w);
            // A control on a hidden page cannot take the focus. The loop above climbs from the
            // control and, since a QTabWidget keeps its pages in an inner QStackedWidget, finds
            // each tab by that pair and shows the right page, also when tabs are nested. The
            // events let the change take effect.
            QApplication::processEvents();
            db::Query& q = c.rows();
            q.edit();
            if (change == QLatin1String("exam"))
                q.fieldByName(QStringLiteral("OUTRO"))->setValue(1), q.fieldByName(QStringLiteral("OUTRO_DESCRICAO"))->clear();
            else if (change == QLatin1String("vaccine"))
                q.fieldByName(QStringLiteral("VACINA_OUTRA"))->setValue(1),
                    q.fieldByName(QStringLiteral("VACINA_OUTRA_DESCRICAO"))->clear();
            else
                q.fieldByName(QStringLiteral("DATA_VALIDADE"))->clear();
            // Starts from another control, so that the focus found after the post was moved there
            // by the refusal.
            detail.findChild<QWidget*>(QStringLiteral("DBEdit1"))->setFocus(Qt::OtherFocusReason);
            try {
                // The exception has to be caught here: this runs inside the event loop of the
                // modal screen, and Qt does not support exceptions thrown through it.
                q.post();
            } catch (const db::Abort&) {
                refused = true;
            }
            if (QApplication::focusWidget())
                focused = QApplication::focusWidget()->objectName();
            // Gives up the edit, so that the screen can be left without the incomplete row in the
            // way.
            q.cancel();
        },
        &screen);
    c.altera->click();
    QVERIFY2(target, qPrintable(focus));
    QVERIFY(refused);
    QCOMPARE(focused, focus);
}

void TestLotesRastreados::newRow()
{
    Session s;
    Answers answers;
    TF_LotesRastreadosD7 screen;
    Controls c(screen);
    showActive(screen);
    int row = -1;
    for (int i = 0; i < c.rows().recordCount() && row < 0; ++i)
        if (c.value(i, "ID_GTA").isNull())
            row = i;
    QVERIFY(row >= 0);
    c.clickRow(row);
    const QVariant receipt = c.value("RECEBIMENTO");
    const QVariant order = c.value("ID_ORDEM_COMPRA_GADO");
    const QVariant heads = c.value("TOTAL_RECEBIDO");
    const QVariant receivedOn = c.value("DATA_RECEBIMENTO");
    // Taken before the insert, as the new row's number is expected to be the next one. This holds
    // while the sequence stands at the highest ID_GTA of the table.
    const qint64 last = s.scalar(QStringLiteral("SELECT MAX(ID_GTA) FROM TAVRO_PEC.GTA")).toLongLong();
    db::Query& q = c.rows();

    q.insert();
    // The row exists only in the query from here on. Its first values come from the receipt it was
    // started on, so the fields compared below were all read before the insert.
    QCOMPARE(q.state(), db::Query::State::Insert);
    QCOMPARE(c.value("ID_GTA").toLongLong(), last + 1);
    QCOMPARE(c.value("ID_RECEBIMENTO_GADO"), receipt);
    QCOMPARE(c.value("ID_ORDEM_COMPRA_GADO"), order);
    QCOMPARE(c.value("TOTAL_RECEBIDO"), heads);
    QCOMPARE(c.value("CODIGO_EMPRESA").toInt(), 1);
    QCOMPARE(c.value("ESPECIE_ANIMAL").toString(), QStringLiteral("B"));
    QCOMPARE(c.value("MODELO").toString(), QStringLiteral("072006"));
    for (const char* f : {"BRUCELOSE", "TUBERCULOSE", "AIE", "OUTRO", "VACINA_FEBRE_AFTOSA", "VACINA_PESTE_SUINA",
                          "VACINA_MAREK", "VACINA_BRUCELOSE", "VACINA_OUTRA", "DESCLASSIFICADO", "VALOR_GTA", "FECHADO"})
        QVERIFY2(!c.value(f).isNull() && c.value(f).toDouble() == 0, f);

    auto set = [&q](const char* f, const QVariant& v) { q.fieldByName(QString::fromLatin1(f))->setValue(v); };
    const QDate received = receivedOn.toDateTime().date();
    set("NUMERO_GTA", 880001);
    set("UF_GTA", QStringLiteral("MT"));
    set("FAIXA2_M", heads);
    set("TOTAL_MACHO", heads);
    set("TOTAL_FEMEA", 0);
    set("DATA_EMISSAO", at(received));
    // valid until the end of the receipt's day but expired on the slaughter date
    set("DATA_VALIDADE", QDateTime(received, QTime(23, 59)));
    // Three date rules meet here. The validity is not before the issue and falls on the receipt's
    // day, so those two pass, and it is the third, against the slaughter date, that refuses.
    QVERIFY_THROWS_EXCEPTION(db::Abort, q.post());
    QCOMPARE(answers.texts(), QStringList{QStringLiteral("Atenção! GTA Vencida! Verifique o campo Data Validade")});
    QCOMPARE(answers.asked.first().icon, MsgIcon::Warning);
    // A refused new row stays an insert with its values, so correcting the date and posting again
    // is enough. The slaughter day itself is then accepted as the last valid day.
    QCOMPARE(q.state(), db::Query::State::Insert);

    set("DATA_VALIDADE", at(s.tomorrow()));
    q.post();
    QCOMPARE(q.updateStatus(), db::UpdateStatus::Inserted);

    // written as the detail screen writes it: every bracket and the value not typed as 0
    s.db().startTransaction();
    // The order matters: the writes go inside the transaction, then comes the commit, and only
    // after it does commitUpdates() forget the waiting changes. Forgetting them earlier would lose
    // them if the commit failed.
    q.applyUpdates();
    s.db().commit();
    q.commitUpdates();
    const db::ResultSet w = s.db().query(QStringLiteral("SELECT * FROM TAVRO_PEC.GTA WHERE ID_GTA = :G"),
                                         param("G", last + 1));
    QCOMPARE(w.rowCount(), 1);
    QCOMPARE(w.value(0, QStringLiteral("ID_RECEBIMENTO_GADO")), receipt);
    QCOMPARE(w.value(0, QStringLiteral("UF")).toString(), QStringLiteral("MT"));
    QCOMPARE(w.value(0, QStringLiteral("FAIXA2_M")), heads);
    // The test never set these brackets, so they must come out of the writing as 0 and not as
    // null.
    for (const char* f : {"FAIXA1_M", "FAIXA3_M", "FAIXA5_M", "FAIXA1_F", "FAIXA5_F", "VALOR_GTA"})
        QVERIFY2(!w.value(0, QString::fromLatin1(f)).isNull() && w.value(0, QString::fromLatin1(f)).toDouble() == 0, f);
    QVERIFY(w.value(0, QStringLiteral("ID_LOTE_ABATE")).isNull());
    QCOMPARE(w.value(0, QStringLiteral("CODIGO_EMPRESA")).toInt(), 1);
    QVERIFY(answers.errors.isEmpty());
}

void TestLotesRastreados::novoOpensTheGtaScreen()
{
    Session s;
    Answers answers;
    answers.question = widgets::MsgButton::No; // leaving the GTA screen: discard the new GTA
    TF_LotesRastreadosD7 screen;
    Controls c(screen);
    showActive(screen);
    const int row = rowOf(c, "ID_GTA", QVariant());
    QVERIFY(row >= 0);
    c.clickRow(row);
    const QVariant receipt = c.value("RECEBIMENTO");
    // The numbers of rows and of GTAs are taken before the click, to prove afterwards that giving
    // up the new GTA left nothing in the list or in the table.
    const int rows = c.rows().recordCount();
    const qint64 gtas = s.scalar(QStringLiteral("SELECT COUNT(*) FROM TAVRO_PEC.GTA")).toLongLong();
    QVERIFY(c.novo->isEnabled());

    // Starts with a state that no open list has. If the GTA screen never appears, the comparison
    // with Insert fails rather than passing on a leftover value.
    db::Query::State state = db::Query::State::Inactive;
    QVariant shownReceipt;
    lotstest::onModal<lots::TF_LotesRastreadosD7Detalhe>(
        [&](lots::TF_LotesRastreadosD7Detalhe&) {
            // Read while the screen is up, because by the time the click returns the insert has
            // been given up and the list is back to browsing.
            state = c.rows().state();
            shownReceipt = c.value("ID_RECEBIMENTO_GADO");
        },
        &screen);
    c.novo->click();
    QVERIFY(answers.errors.isEmpty());
    QCOMPARE(state, db::Query::State::Insert);
    QCOMPARE(shownReceipt, receipt);
    // nothing saved: the new row is gone and the list was read again
    QCOMPARE(c.rows().state(), db::Query::State::Browse);
    QCOMPARE(c.rows().recordCount(), rows);
    QCOMPARE(s.scalar(QStringLiteral("SELECT COUNT(*) FROM TAVRO_PEC.GTA")).toLongLong(), gtas);
}

// Leaving the GTA screen reads the list again on the GTA it showed (and on its receipt after a new
// GTA was given up), not on the first row.
void TestLotesRastreados::listStaysOnTheReceiptAfterTheGtaScreen()
{
    Session s;
    Answers answers;
    answers.question = widgets::MsgButton::No;
    TF_LotesRastreadosD7 screen;
    Controls c(screen);
    showActive(screen);
    QVERIFY(c.rows().recordCount() > 2);
    // the last GTA listed, then a receipt without a GTA that is not on the first row
    int withGta = -1;
    // Goes backwards and stops before row 0: a list that falls back to its first row after the
    // search would pass unnoticed if the chosen GTA stood there.
    for (int r = c.rows().recordCount() - 1; r > 0 && withGta < 0; --r)
        if (!c.value(r, "ID_GTA").isNull())
            withGta = r;
    QVERIFY(withGta > 0);
    c.clickRow(withGta);
    const QVariant gta = c.value("ID_GTA");
    lotstest::onModal<lots::TF_LotesRastreadosD7Detalhe>(
        [&](lots::TF_LotesRastreadosD7Detalhe& d) { d.B_Sair->click(); }, &screen);
    c.altera->click();
    QCOMPARE(c.value("ID_GTA"), gta);

    const int withoutGta = rowOf(c, "ID_GTA", QVariant());
    // Needs a receipt without a GTA below the first row, for the same reason. On a day without
    // one, this half is passed over.
    if (withoutGta > 0) {
        c.clickRow(withoutGta);
        const QVariant receipt = c.value("RECEBIMENTO");
        lotstest::onModal<lots::TF_LotesRastreadosD7Detalhe>(
            [&](lots::TF_LotesRastreadosD7Detalhe& d) { d.B_Sair->click(); }, &screen);
        c.novo->click();
        // The comparison is by receipt, since the new GTA was discarded and there is no ID_GTA to
        // return to.
        QCOMPARE(c.value("RECEBIMENTO"), receipt);
    }
    QVERIFY(answers.errors.isEmpty());
}

void TestLotesRastreados::novoWithoutTheSequence()
{
    Session s;
    Answers answers;
    // SQLite has no sequences, so there they are kept as rows of a table; the other backend has a
    // real one to drop. Both ways lead the screen to the same message.
    if (TestDb::backend() == QLatin1String("sqlite"))
        s.db().executeNative(QStringLiteral("DELETE FROM TAVRO_SEQUENCES WHERE NAME = 'TAVRO_PEC.SQ_GTA'"));
    else
        s.db().executeNative(QStringLiteral("DROP SEQUENCE tavro_pec.sq_gta"));
    TF_LotesRastreadosD7 screen;
    Controls c(screen);
    showActive(screen);
    c.clickRow(rowOf(c, "ID_GTA", QVariant()));
    const int rows = c.rows().recordCount();
    bool opened = false;
    // The screen must not open, so the watcher would go on waiting. It is kept in a QPointer
    // because it may already be gone by the time it is deleted, and deleting null does nothing.
    QPointer<QTimer> watch = lotstest::onModal<lots::TF_LotesRastreadosD7Detalhe>(
        [&](lots::TF_LotesRastreadosD7Detalhe&) { opened = true; }, &screen);
    c.novo->click();
    // Gives a screen that opens a little late the chance to be seen before the watcher is removed.
    QTest::qWait(50);
    delete watch.data();
    QVERIFY(!opened);
    QCOMPARE(answers.errors, QStringList{QStringLiteral("Sequence TAVRO_PEC.SQ_GTA não existe!")});
    // no empty row is left behind
    QCOMPARE(c.rows().state(), db::Query::State::Browse);
    // The insert fails when it asks for its number, and the row begun for it must be taken back;
    // otherwise the list would show one row more.
    QCOMPARE(c.rows().recordCount(), rows);
}

void TestLotesRastreados::updateKeepsTheKeys()
{
    Session s;
    Answers answers;
    TF_LotesRastreadosD7 screen;
    Controls c(screen);
    showActive(screen);
    const int row = rowOf(c, "ESPECIE_ANIMAL", QStringLiteral("B"));
    QVERIFY(row >= 0);
    c.clickRow(row);
    db::Query& q = c.rows();
    const QVariant gta = c.value("ID_GTA");
    const QVariant receipt = c.value("ID_RECEBIMENTO_GADO");
    auto set = [&q](const char* f, const QVariant& v) { q.fieldByName(QString::fromLatin1(f))->setValue(v); };
    // Changes the three keys together with ordinary fields in one edit. The ordinary ones must be
    // written, while the GTA's number, its company and its receipt must stay as they were.
    q.edit();
    set("ID_GTA", gta.toLongLong() + 100000);
    set("CODIGO_EMPRESA", 2);
    set("ID_RECEBIMENTO_GADO", receipt.toLongLong() + 1);
    set("NUMERO_GTA", 990001);
    set("UF_GTA", QStringLiteral("GO"));
    set("VALOR_GTA", QVariant());
    q.post();
    s.db().startTransaction();
    q.applyUpdates();
    s.db().commit();
    // Looked up under the old number: finding the row shows both that the update was aimed at the
    // number read from the table and that the new number was not written.
    const db::ResultSet w = s.db().query(QStringLiteral("SELECT * FROM TAVRO_PEC.GTA WHERE ID_GTA = :G"), param("G", gta));
    QCOMPARE(w.rowCount(), 1);
    QCOMPARE(w.value(0, QStringLiteral("NUMERO_GTA")).toInt(), 990001);
    QCOMPARE(w.value(0, QStringLiteral("UF")).toString(), QStringLiteral("GO"));
    QCOMPARE(w.value(0, QStringLiteral("VALOR_GTA")).toDouble(), 0.0);
    QVERIFY(!w.value(0, QStringLiteral("VALOR_GTA")).isNull());
    QCOMPARE(w.value(0, QStringLiteral("ID_RECEBIMENTO_GADO")), receipt);
    // Null is allowed because a GTA without a company is also listed under its order's company;
    // what may not appear is the 2 that was typed.
    QVERIFY(w.value(0, QStringLiteral("CODIGO_EMPRESA")).isNull() || w.value(0, QStringLiteral("CODIGO_EMPRESA")).toInt() == 1);
    QVERIFY(answers.errors.isEmpty());
}

void TestLotesRastreados::closedSchedule_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("Novo") << "B_Novo";
    QTest::newRow("Exclui") << "B_Exclui";
}

void TestLotesRastreados::closedSchedule()
{
    QFETCH(QString, button);
    Session s;
    Answers answers;
    // one lot of tomorrow on a line of company 1 closes the day's schedule of the company
    s.db().execute(QStringLiteral(
        "UPDATE TAVRO_PEC.LOTE_ABATE SET DATA_FECHAMENTO = SYSDATE WHERE ID_LOTE_ABATE = (SELECT MIN(L.ID_LOTE_ABATE) "
        "FROM TAVRO_PEC.LOTE_ABATE L JOIN TAVRO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO "
        "JOIN TAVRO_PCP.LINHA_PRODUCAO P ON P.ID_LINHA_PRODUCAO = O.ID_LINHA_PRODUCAO "
        "WHERE P.CODIGO_EMPRESA = 1 AND L.DATA = :D)"), param("D", at(s.tomorrow())));
    TF_LotesRastreadosD7 screen;
    Controls c(screen);
    showActive(screen);
    QVERIFY(screen.escalaFechada());
    // Novo needs a row without a GTA and Exclui one with a GTA, so the comparison in the loop
    // below picks the right kind for either button.
    const bool novo = button == QLatin1String("B_Novo");
    int row = -1;
    for (int i = 0; i < c.rows().recordCount() && row < 0; ++i)
        if (c.value(i, "ID_GTA").isNull() == novo)
            row = i;
    c.clickRow(row);
    const int rows = c.rows().recordCount();
    const qint64 gtas = s.scalar(QStringLiteral("SELECT COUNT(*) FROM TAVRO_PEC.GTA")).toLongLong();
    QToolButton* b = screen.findChild<QToolButton*>(button);
    // The closed schedule does not grey the command: the button stays on and the refusal comes
    // with the click, so the user learns the reason.
    QVERIFY(b->isEnabled());
    b->click();
    QCOMPARE(answers.texts(), QStringList{kEscalaFechada});
    QCOMPARE(answers.asked.first().icon, MsgIcon::Warning);
    QVERIFY(!screen.F_LotesRastreadosD7Detalhe->isVisible());
    // The schedule must be checked before anything is begun. An insert started first would show
    // here as another state or as one row more.
    QCOMPARE(c.rows().state(), db::Query::State::Browse);
    QCOMPARE(c.rows().recordCount(), rows);
    QCOMPARE(s.scalar(QStringLiteral("SELECT COUNT(*) FROM TAVRO_PEC.GTA")).toLongLong(), gtas);

    // the other company's schedule of the day is still open
    choose(c.empresa, 2);
    // The state is read again for each company, so a closed day of company 1 must not go on
    // blocking the commands after the change.
    QVERIFY(!screen.escalaFechada());
    QVERIFY(answers.errors.isEmpty());
}

void TestLotesRastreados::deleteGta()
{
    Session s;
    Answers answers;
    TF_LotesRastreadosD7 screen;
    Controls c(screen);
    showActive(screen);
    int row = -1;
    // Takes a GTA without any DIA, so that the test is about deleting the GTA alone and not about
    // rows that depend on it.
    for (int i = 0; i < c.rows().recordCount() && row < 0; ++i)
        if (!c.value(i, "ID_GTA").isNull()
            && s.scalar(QStringLiteral("SELECT COUNT(*) FROM TAVRO_PEC.DIA WHERE ID_GTA = :G"), param("G", c.value(i, "ID_GTA"))).toInt() == 0)
            row = i;
    QVERIFY(row >= 0);
    c.clickRow(row);
    const QVariant gta = c.value("ID_GTA");
    const QVariant receipt = c.value("RECEBIMENTO");

    // The refusal goes first, while the GTA is still there: one question is asked and the table
    // must be unchanged after it.
    answers.question = widgets::MsgButton::No;
    c.exclui->click();
    QCOMPARE(answers.asked.size(), 1);
    QCOMPARE(answers.asked.first().text, QStringLiteral("Deseja excluir registro?"));
    QCOMPARE(s.scalar(QStringLiteral("SELECT COUNT(*) FROM TAVRO_PEC.GTA WHERE ID_GTA = :G"), param("G", gta)).toInt(), 1);

    answers.question = widgets::MsgButton::Yes;
    // Clicks the row again by its GTA, as the test does not rely on where the refused deletion
    // left the user.
    c.clickRow(rowOf(c, "ID_GTA", gta));
    c.exclui->click();
    QVERIFY(answers.errors.isEmpty());
    QCOMPARE(s.scalar(QStringLiteral("SELECT COUNT(*) FROM TAVRO_PEC.GTA WHERE ID_GTA = :G"), param("G", gta)).toInt(), 0);
    // the search ran again: the receipt is listed without a GTA when it has no other
    QCOMPARE(listedRows(c), expectedRows(s, 1, s.tomorrow()));
    // Only the GTA is deleted; its receipt must stay in the list, ready to be given another.
    QVERIFY(rowOf(c, "RECEBIMENTO", receipt) >= 0);
}

void TestLotesRastreados::companyNotPermitted()
{
    Session s;
    Answers answers;
    // the demo user works for companies 1 and 2; the session's company is the third
    s.db().execute(QStringLiteral("BEGIN TAVRO.PKG_TAVRO.SET_EMPRESA(3); END;"));
    TF_LotesRastreadosD7 screen;
    Controls c(screen);
    showActive(screen);
    // The box offers the user's companies only, so company 3 cannot be shown in it and the text
    // stays empty. The list must still work for a company, and it takes the first one permitted
    // instead of searching for the third.
    QCOMPARE(screen.Q_Empresa->recordCount(), 2);
    QVERIFY(c.empresa->currentText().isEmpty());
    QCOMPARE(screen.empresaSelecionada().toInt(), 1);
    QCOMPARE(listedRows(c), expectedRows(s, 1, s.tomorrow()));
    QVERIFY(answers.errors.isEmpty());
}

void TestLotesRastreados::printDiaReport()
{
    Session s;
    Answers answers;
    TF_LotesRastreadosD7 screen;
    Controls c(screen);
    showActive(screen);
    // the GTAs of the day that hold DIAs, two of them marked in the grid
    const auto tagged = [&](int row) {
        return s.scalar(QStringLiteral("SELECT COUNT(*) FROM TAVRO_PEC.DIA WHERE ID_GTA = :G AND ID_SEM_BRINCO IS NULL"),
                        param("G", c.value(row, "ID_GTA"))).toInt();
    };
    QList<int> marked;
    QSet<qint64> listed;
    for (int i = 0; i < c.rows().recordCount(); ++i) {
        if (c.value(i, "ID_GTA").isNull())
            continue;
        listed << c.value(i, "ID_GTA").toLongLong();
        // At least two DIAs are needed, because one of the first marked GTA's is later turned into
        // one without an ear tag and another must remain to be printed.
        if (marked.size() < 2 && tagged(i) > 1)
            marked << i;
    }
    // The demo plant is drawn anew for each day: on a day whose list holds fewer such GTAs, DIAs of
    // GTAs not listed move to the first listed ones.
    const db::ResultSet spare = s.db().query(QStringLiteral(
        "SELECT ID_DIA, ID_GTA FROM TAVRO_PEC.DIA WHERE ID_SEM_BRINCO IS NULL ORDER BY ID_DIA"));
    // Runs on over all rows, so that a DIA moved to one GTA is not moved again to the next. Those
    // that already belong to a listed GTA are skipped, which keeps the counts found above true.
    int next = 0;
    for (int i = 0; i < c.rows().recordCount() && marked.size() < 2; ++i) {
        if (c.value(i, "ID_GTA").isNull() || marked.contains(i))
            continue;
        while (tagged(i) < 3 && next < spare.rowCount()) {
            const int r = next++;
            if (listed.contains(spare.value(r, QStringLiteral("ID_GTA")).toLongLong()))
                continue;
            s.db().execute(QStringLiteral("UPDATE TAVRO_PEC.DIA SET ID_GTA = :G WHERE ID_DIA = :D"),
                           param("G", c.value(i, "ID_GTA")).setValue(QStringLiteral("D"), spare.value(r, QStringLiteral("ID_DIA"))));
        }
        marked << i;
    }
    QCOMPARE(marked.size(), 2);
    // one DIA known by its birth date only, one without ear tag (never listed)
    const db::Params first = param("G", c.value(marked[0], "ID_GTA"));
    // The lowest and the highest number of the same GTA, so the two changes below fall on
    // different DIAs as long as it has more than one.
    const QString byBirth = s.scalar(QStringLiteral("SELECT MIN(NUMERO_DIA) FROM TAVRO_PEC.DIA WHERE ID_GTA = :G"), first).toString();
    const QString untagged = s.scalar(QStringLiteral("SELECT MAX(NUMERO_DIA) FROM TAVRO_PEC.DIA WHERE ID_GTA = :G"), first).toString();
    const QDate born = s.today.addDays(-400);
    // Full months only: the last one counts once its day has been reached. For 2 February 2023,
    // 400 days back is 29 December 2021, so it is 24 + 2 - 12 = 14, less 1 because 2 is before 29,
    // which gives 13.
    const int months = (s.today.year() - born.year()) * 12 + s.today.month() - born.month() - (s.today.day() < born.day() ? 1 : 0);
    // Both stored ages are cleared, so the birth date is the only source left for the age that the
    // report prints.
    s.db().execute(QStringLiteral("UPDATE TAVRO_PEC.DIA SET IDADE_MESES = NULL, ID_IDADE = NULL, DATA_NASCIMENTO = :N "
                                  "WHERE NUMERO_DIA = :D"), param("N", at(born)).setValue(QStringLiteral("D"), byBirth));
    s.db().execute(QStringLiteral("UPDATE TAVRO_PEC.DIA SET ID_SEM_BRINCO = 1 WHERE NUMERO_DIA = :D"), param("D", untagged));
    for (int i : marked)
        c.grid->model()->setData(c.grid->model()->index(c.grid->gridRow(i), 0), Qt::Checked, Qt::CheckStateRole);
    QVERIFY(answers.asked.isEmpty());

    const QString pdf = QDir::current().filePath(QStringLiteral("dias_%1.pdf").arg(TestDb::backend()));
    // Stays at -1 if the preview never opens, so the comparison with the PDF's pages would fail.
    int viewerPages = -1;
    QStringList selection;
    lotstest::onModal<printing::TF_Preview>(
        [&](printing::TF_Preview& preview) {
            QTest::qWait(50);
            viewerPages = preview.ppViewer1->pageCount();
            // The report gets its GTAs through this table, under the key 0. It is read while the
            // preview is up, when the selection is in use.
            for (const QVariant& v : s.column(QStringLiteral("SELECT NUMERO FROM TAVRO.CLAUSULA_IN WHERE CHAVE = 0 ORDER BY NUMERO")))
                selection << v.toString();
            // Exported from the same report that the viewer is showing, which makes the page
            // counts of the two comparable.
            screen.relatorioDia()->exportPdf(pdf);
        },
        &screen);
    c.imprime->click();
    QVERIFY(answers.errors.isEmpty());

    QStringList ids;
    for (int i : marked)
        ids << c.value(i, "ID_GTA").toString();
    ids.sort();
    QCOMPARE(selection, ids);

    PdfReader reader(pdf);
    QVERIFY(reader.isValid());
    QCOMPARE(reader.pageCount(), viewerPages);
    const QSizeF a4 = reader.pageSize(0);
    // A4 in points, 210 by 297 mm, with one point allowed for rounding.
    QVERIFY(qAbs(a4.width() - 595.3) < 1 && qAbs(a4.height() - 841.9) < 1);
    // each GTA starts a page of its own, with its heading and, at its end, its count of DIAs
    QStringList groupsStartingOnPage;
    // Adds up the totals printed at the end of the groups, to be compared with a count made
    // directly in the table.
    int totalCounted = 0;
    for (int p = 0; p < reader.pageCount(); ++p) {
        const QStringList lines = reader.lines(p);
        const QString text = lines.join(QLatin1Char('\n'));
        QVERIFY(text.contains(QStringLiteral("Relação de DIA's")));
        QVERIFY(text.contains(QStringLiteral("QUENTARO Software")));
        QVERIFY(text.contains(QStringLiteral("%1 de %2").arg(p + 1).arg(reader.pageCount())));
        QVERIFY(text.contains(s.user.trimmed().toUpper()));
        for (const QString& line : lines) {
            // Kept as page and number, such as "0:12345". The number is the third word of "Número
            // GTA: 12345", and section() counts from 0, hence the 2; in "Total de DIAs: 12" it is
            // the fourth, hence the 3.
            if (line.startsWith(QStringLiteral("Número GTA:")))
                groupsStartingOnPage << QString::number(p) + QLatin1Char(':') + line.section(QLatin1Char(' '), 2, 2);
            if (line.startsWith(QStringLiteral("Total de DIAs:")))
                totalCounted += line.section(QLatin1Char(' '), 3, 3).toInt();
        }
    }
    QCOMPARE(groupsStartingOnPage.size(), 2);
    // The page part of the two entries must differ, which is what proves the page break between
    // GTAs.
    QVERIFY(groupsStartingOnPage[0].section(QLatin1Char(':'), 0, 0) != groupsStartingOnPage[1].section(QLatin1Char(':'), 0, 0));
    int expectedDias = 0;
    for (int i : marked) {
        const QString number = c.value(i, "NUMERO_GTA").toString();
        QVERIFY2(groupsStartingOnPage[0].endsWith(number) || groupsStartingOnPage[1].endsWith(number), qPrintable(number));
        expectedDias += s.scalar(QStringLiteral("SELECT COUNT(*) FROM TAVRO_PEC.DIA WHERE ID_GTA = :G AND ID_SEM_BRINCO IS NULL"),
                                 param("G", c.value(i, "ID_GTA"))).toInt();
    }
    // The DIA without an ear tag was changed after the GTAs were chosen, so it must be missing
    // from the printed totals as well as from this count.
    QCOMPARE(totalCounted, expectedDias);
    // the column captions and a DIA line: number, sex, age
    // the PDF's text may join "fi" into its ligature
    const QString firstPage = reader.lines(0).join(QLatin1Char('\n')).replace(QChar(0xFB01), QStringLiteral("fi"));
    for (const char* caption : {"Ordem Compra:", "Pecuarista:", "Propriedade Rural:", "Número DIA", "Sexo", "Idade",
                                "Motivo de Desclassificação"})
        QVERIFY2(firstPage.contains(QString::fromUtf8(caption)), caption);
    const QString all = reader.allLines().join(QLatin1Char('\n'));
    QVERIFY(!all.contains(untagged));
    // each GTA's DIAs by their numbers, whatever order they were entered in
    for (int i : marked) {
        const db::ResultSet numeros = s.db().query(
            QStringLiteral("SELECT NUMERO_DIA FROM TAVRO_PEC.DIA WHERE ID_GTA = :G AND ID_SEM_BRINCO IS NULL ORDER BY ID_DIA"),
            param("G", c.value(i, "ID_GTA")));
        // Keyed by the place in the text where each number is printed, so values() gives the
        // numbers in printed order. Sorting a copy and finding it unchanged shows that they were
        // printed in ascending order.
        QMap<qsizetype, QString> impressos;
        for (const auto& row : numeros.rows) {
            const QString n = row.first().toString();
            QVERIFY2(all.contains(n), qPrintable(n));
            impressos.insert(all.indexOf(n), n);
        }
        QStringList ordenados = impressos.values();
        ordenados.sort();
        QCOMPARE(impressos.values(), ordenados);
    }
    // The number is escaped to be matched literally. The second group takes the age, which must be
    // the full months worked out above from the birth date.
    const QRegularExpression line(QRegularExpression::escape(byBirth) + QStringLiteral(" (Macho|Fêmea) (\\d+) Meses"));
    const QRegularExpressionMatch m = line.match(all);
    QVERIFY2(m.hasMatch(), qPrintable(all));
    QCOMPARE(m.captured(2).toInt(), months);
}

void TestLotesRastreados::printWithoutMarks()
{
    Session s;
    Answers answers;
    TF_LotesRastreadosD7 screen;
    Controls c(screen);
    showActive(screen);
    // Imprime depends on the list having rows and not on marks: it is on here with nothing marked,
    // and off in searchWithoutRows().
    QVERIFY(c.imprime->isEnabled());
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("vazio.pdf"));
    // Tells a preview that opened empty from one that did not open at all.
    bool shown = false;
    lotstest::onModal<printing::TF_Preview>(
        [&](printing::TF_Preview&) {
            shown = true;
            screen.relatorioDia()->exportPdf(pdf);
        },
        &screen);
    c.imprime->click();
    QVERIFY(shown);
    QVERIFY(answers.errors.isEmpty());
    PdfReader reader(pdf);
    // No marks must mean an empty report, one page with its title only, and not a report of every
    // GTA in the list.
    QCOMPARE(reader.pageCount(), 1);
    const QString text = reader.allLines().join(QLatin1Char('\n'));
    QVERIFY(text.contains(QStringLiteral("Relação de DIA's")));
    QVERIFY(!text.contains(QStringLiteral("Número GTA:")));
    QVERIFY(!text.contains(QStringLiteral("Total de DIAs:")));
}

void TestLotesRastreados::clockCheck_data()
{
    QTest::addColumn<qint64>("serverAheadSecs");
    QTest::addColumn<bool>("opens");
    // 0.125 day is 24 x 0.125 = 3 hours, or 10800 seconds. The limit itself is still accepted in
    // both directions, and 10801 seconds are refused.
    QTest::newRow("server exactly 0.125 day ahead") << qint64(3 * 3600) << true;
    QTest::newRow("server exactly 0.125 day behind") << qint64(-3 * 3600) << true;
    QTest::newRow("one second more ahead") << qint64(3 * 3600 + 1) << false;
    QTest::newRow("one second more behind") << qint64(-3 * 3600 - 1) << false;
}

void TestLotesRastreados::clockCheck()
{
    QFETCH(qint64, serverAheadSecs);
    QFETCH(bool, opens);
    Session s;
    Answers answers;
    module::ListScreenLauncher launcher;
    launcher.setFactory([] { return std::make_unique<TF_LotesRastreadosD7>(); });
    // Taken once and given to both clocks, so they differ by exactly the wanted seconds. Two
    // readings of the real time would add the moment between them and spoil the cases at the
    // limit.
    const QDateTime local = QDateTime::currentDateTime();
    launcher.setClocks([=] { return local.addSecs(serverAheadSecs); }, [=] { return local; });
    // A negative count means that no screen was shown, which an opened but empty list could not be
    // mistaken for.
    int rowsShown = -1;
    lotstest::onModal<TF_LotesRastreadosD7>([&](TF_LotesRastreadosD7& screen) { rowsShown = screen.MainTable->recordCount(); },
                                             this);
    QPointer<QDialog> made;
    launcher.open(true);
    made = launcher.current();
    QVERIFY(!made); // released before the call returns, in both cases
    if (opens) {
        QVERIFY(rowsShown > 0);
        QVERIFY(answers.asked.isEmpty());
    } else {
        // The clocks are compared before the screen is shown, so the refused case never reaches
        // the handler that counts the rows.
        QCOMPARE(rowsShown, -1);
        QCOMPARE(answers.texts(), QStringList{QStringLiteral("Data/hora do servidor é muito diferente do computador local.")});
        QCOMPARE(answers.asked.first().icon, MsgIcon::Warning);
    }
    QVERIFY(answers.errors.isEmpty());
}

void TestLotesRastreados::modelessScreens()
{
    Session s;
    Answers answers;
    module::ListScreenLauncher launcher;
    launcher.setFactory([] { return std::make_unique<TF_LotesRastreadosD7>(); });
    const QDateTime local = QDateTime::currentDateTime();
    // A whole day apart, far beyond the limit for the modal screen, and yet both screens open
    // without a message: the check belongs to the modal opening only.
    launcher.setClocks([=] { return local.addDays(1); }, [=] { return local; });
    launcher.open(false);
    QDialog* first = launcher.current();
    QVERIFY(first && first->isVisible() && !first->isModal());
    // The function gives the screen made last, so it moves on to the second one below although the
    // first is still open.
    QCOMPARE(lots::F_LotesRastreadosD7(), first);
    launcher.open(false);
    QDialog* second = launcher.current();
    QVERIFY(second && second != first);
    QCOMPARE(lots::F_LotesRastreadosD7(), second);
    // A second call makes another screen and does not bring the first to the front; the launcher
    // holds both.
    QCOMPARE(launcher.modelessCount(), 2);
    QVERIFY(answers.asked.isEmpty());
    // closing hides the screen; the module keeps it until it is released
    second->close();
    QVERIFY(!second->isVisible());
    QCOMPARE(lots::F_LotesRastreadosD7(), second);
    launcher.releaseAll();
    // Releasing the screens must also clear the pointer, or a later caller would get the address
    // of a destroyed screen.
    QVERIFY(!lots::F_LotesRastreadosD7());
    QVERIFY(answers.errors.isEmpty());
}

QTEST_MAIN(TestLotesRastreados)
#include "tst_lotesrastreados.moc"
