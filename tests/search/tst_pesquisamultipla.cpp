// The multiple-selection pick list on both backends, ticked through its grid and buttons while it
// runs modally: the only row returned unticked, the single-match search, empty and cancelled
// results, invert, the result in the grid's order, ticks lost on a new search, rows hidden by the
// grid's filter, the column limit and a hostile word.
#include "SearchTestSupport.h"

#include "search/SearchError.h"
#include "search/TF_PesquisaMultiplaSelecao.h"
#include "search/TickColumn.h"

#include "db/Field.h"

using namespace search;
using namespace searchtest;

namespace {

// No ORDER BY here: a test that compares the order of the five reasons passes "Sigla" as the last
// argument of Open. The numbers 1, 2, 3 given to Open are the column returned (Sigla), the search
// column preselected (Descrição) and the operator preselected (Contendo).
const QString kReasonsSql =
    QStringLiteral("select SIGLA \"Sigla\", DESCRICAO \"Descrição\" from TAVRO_PEC.MOTIVO_DESCLASSIFICACAO");

// Ticks or clears the box of a query row with a click on it.
void clickTick(widgets::DBGrid* grid, int queryRow)
{
    // Column 0 holds the tick box. gridRow() translates the query row to where the grid shows it,
    // because a sort or a filter in the grid moves rows without touching the query. visualRect()
    // is in viewport coordinates, so the click has to go to the viewport and not to the grid.
    const QRect cell = grid->visualRect(grid->model()->index(grid->gridRow(queryRow), 0));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

// Finds a reason by its exact code, so that the tests don't depend on row numbers. Gives the
// query's row, not the grid's, or -1 when the code is not in the current result.
int rowOf(db::Query* q, const QString& sigla)
{
    const db::Field* f = q->fieldByName(QStringLiteral("Sigla"));
    for (int r = 0; r < q->recordCount(); ++r)
        if (q->value(r, f->index()).toString() == sigla)
            return r;
    return -1;
}

// Codes of the ticked rows in the order of the query. It walks the query and not the grid, so a
// ticked row that the grid's filter hides is listed too.
QStringList ticked(db::Query* q)
{
    QStringList out;
    const db::Field* f = q->fieldByName(QStringLiteral("Sigla"));
    for (int r = 0; r < q->recordCount(); ++r)
        if (isTicked(*q, r))
            out << q->value(r, f->index()).toString();
    return out;
}

// Replaces the word and starts the search with Return, as a user would. Without the clear, a
// second search would add to the word already in the box.
void typeAndSearch(TF_PesquisaMultiplaSelecao* d, const QString& word)
{
    d->Word_Search->setFocus();
    d->Word_Search->clear();
    typeText(d->Word_Search, word);
    QTest::keyClick(d->Word_Search, Qt::Key_Return);
}

} // namespace

// The database is made once and shared, so a test must leave its rows as it found them. The dialog
// is made anew around each test function and each data row, so ticks, filters and sorts don't
// carry over.
class TstPesquisaMultipla : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void layoutAndPreselections();
    void onlyRowIsReturnedUnticked();
    void searchFindingOneRowReturnsIt();
    void noTicksAndCancel_data();
    void noTicksAndCancel();
    void invertTicksExactlyTheOthers();
    void resultFollowsTheGridsOrder();
    void newSearchDropsTheTicks();
    void rowsHiddenByTheGridFilterAreLeftAlone();
    void moreThanNineColumnsAreRefused();
    void hostileWordIsOnlyBound();

private:
    // Declared before the dialog, which is given a pointer to this database: members are destroyed
    // in reverse order, so the dialog goes first even if cleanup() did not run.
    std::unique_ptr<TestDb> m_db;
    std::unique_ptr<TF_PesquisaMultiplaSelecao> m_dlg;
};

// Runs once, before the first init(), which needs m_db to exist. The tests count on what
// fillReasons() puts in: ABS, CIS, CON, FRA and HEM, three of them with ATIVO = 1.
void TstPesquisaMultipla::initTestCase()
{
    answerMessageBoxes();
    m_db = std::make_unique<TestDb>();
    fillReasons(m_db->db());
}

void TstPesquisaMultipla::cleanupTestCase() { m_db.reset(); }

// a new dialog for each use, as the disqualification screens make it
void TstPesquisaMultipla::init() { m_dlg = std::make_unique<TF_PesquisaMultiplaSelecao>(&m_db->db()); }

void TstPesquisaMultipla::cleanup() { m_dlg.reset(); }

void TstPesquisaMultipla::layoutAndPreselections()
{
    QStringList listed, titles;
    QString column, op;
    QList<bool> visible;
    bool tickColumnIsCheckBox = false;
    // The driver has to exist before Open, which blocks while the dialog is modal; the callback
    // runs during that time. A failed QVERIFY or QCOMPARE would leave just the lambda and let the
    // test go on, so the callback stores what it sees and the checks come after Open.
    ModalDriver driver(m_dlg.get(), [&](QWidget* w) {
        auto* d = qobject_cast<TF_PesquisaMultiplaSelecao*>(w);
        for (int i = 0; i < d->ComboBox1->count(); ++i)
            listed << d->ComboBox1->itemText(i);
        column = d->ComboBox1->currentText();
        op = d->ComboBox2->currentText();
        for (int c = 0; c < d->cxGrid1->columnCount(); ++c) {
            visible << !d->cxGrid1->isColumnHidden(c);
            titles << d->cxGrid1->model()->headerData(c, Qt::Horizontal).toString();
        }
        tickColumnIsCheckBox = d->cxGrid1->column(0).kind == widgets::GridColumn::Kind::CheckBox
                               && d->cxGrid1->column(0).name == QLatin1String("cxGrid1DBTableView1Column1");
        clickTick(d->cxGrid1, 1);
        savePicture(d, QStringLiteral("pesquisamultipla"));
        d->B_Cancela->click();
    });
    m_dlg->Open(kReasonsSql, 1, 2, 3, QStringLiteral("Sigla"));
    // Checked before the stored values: had the callback not run, they would still hold their
    // initial values and the later failures would mislead.
    QVERIFY(driver.ran());
    QCOMPARE(listed, QStringList({"Sigla", "Descrição"}));
    QCOMPARE(column, QStringLiteral("Descrição"));
    QCOMPARE(op, QStringLiteral("Contendo"));
    QVERIFY(tickColumnIsCheckBox);
    // Ten grid columns are the tick column plus nine for the query, the same nine that limit the
    // statement. This query has two columns, so 1 + 2 = 3 are visible and the other seven stay
    // hidden.
    QCOMPARE(visible.size(), 10);
    QCOMPARE(visible.count(true), 3);
    QCOMPARE(titles.mid(0, 3), QStringList({QString(), "Sigla", "Descrição"}));
}

// With a single row in the result, OK returns that row although its box is clear. With several
// rows and no tick, OK returns an empty list instead, as noTicksAndCancel checks. Here the dialog
// does open and waits for OK.
void TstPesquisaMultipla::onlyRowIsReturnedUnticked()
{
    ModalDriver driver(m_dlg.get(), [](QWidget* w) { qobject_cast<TF_PesquisaMultiplaSelecao*>(w)->B_OK->click(); });
    const auto chosen = m_dlg->Open(kReasonsSql + QStringLiteral(" where SIGLA = 'HEM'"), 1, 2, 3);
    QVERIFY(driver.ran());
    QVERIFY(chosen.has_value());
    QCOMPARE(*chosen, QStringList{QStringLiteral("HEM")});
}

void TstPesquisaMultipla::searchFindingOneRowReturnsIt()
{
    bool closed = false;
    ModalDriver driver(m_dlg.get(), [&](QWidget* w) {
        auto* d = qobject_cast<TF_PesquisaMultiplaSelecao*>(w);
        typeAndSearch(d, QStringLiteral("hemat"));
        // Read straight after the Return key, with no button pressed: the search itself must have
        // closed the dialog because one row matched.
        closed = !d->isVisible();
    });
    const auto chosen = m_dlg->Open(kReasonsSql, 1, 2, 3);
    QVERIFY(driver.ran());
    QVERIFY(closed);
    QCOMPARE(chosen.value_or(QStringList{QStringLiteral("none")}), QStringList{QStringLiteral("HEM")});
}

// The second column tells two results apart: OK without ticks gives a list that is empty, while
// Cancel and Esc give no list at all, even with a row ticked.
void TstPesquisaMultipla::noTicksAndCancel_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("hasList");
    QTest::newRow("OK on an empty result") << "empty" << true;
    QTest::newRow("OK with no row ticked") << "unticked" << true;
    QTest::newRow("Cancel after ticking") << "cancel" << false;
    QTest::newRow("Esc") << "esc" << false;
}

void TstPesquisaMultipla::noTicksAndCancel()
{
    QFETCH(QString, how);
    QFETCH(bool, hasList);
    ModalDriver driver(m_dlg.get(), [&](QWidget* w) {
        auto* d = qobject_cast<TF_PesquisaMultiplaSelecao*>(w);
        if (how == QLatin1String("empty")) {
            typeAndSearch(d, QStringLiteral("zzz"));
            d->B_OK->click();
        } else if (how == QLatin1String("unticked")) {
            d->B_OK->click();
        } else if (how == QLatin1String("cancel")) {
            clickTick(d->cxGrid1, 0);
            d->B_Cancela->click();
        } else {
            clickTick(d->cxGrid1, 0);
            // Esc is sent to the grid, where the focus of a user who has just ticked a row would
            // be, so the key has to close the dialog from there as well.
            QTest::keyClick(d->cxGrid1, Qt::Key_Escape);
        }
    });
    const auto chosen = m_dlg->Open(kReasonsSql, 1, 2, 3);
    QVERIFY(driver.ran());
    QVERIFY(!driver.leftOpen());
    QCOMPARE(chosen.has_value(), hasList);
    // The list may be read only when there is one; dereferencing an empty optional is undefined.
    if (hasList)
        QVERIFY(chosen->isEmpty());
}

void TstPesquisaMultipla::invertTicksExactlyTheOthers()
{
    QStringList before, after;
    ModalDriver driver(m_dlg.get(), [&](QWidget* w) {
        auto* d = qobject_cast<TF_PesquisaMultiplaSelecao*>(w);
        db::Query* q = d->QueryConsulta;
        clickTick(d->cxGrid1, rowOf(q, QStringLiteral("ABS")));
        clickTick(d->cxGrid1, rowOf(q, QStringLiteral("CON")));
        // Kept to show that both clicks arrived. If they had not, the inversion would start from
        // another state and its result would say nothing about the button.
        before = ticked(q);
        QTest::mouseClick(d->b_InverterSelecao, Qt::LeftButton);
        after = ticked(q);
        d->B_OK->click();
    });
    const auto chosen = m_dlg->Open(kReasonsSql, 1, 2, 3, QStringLiteral("Sigla"));
    QVERIFY(driver.ran());
    QCOMPARE(before, QStringList({"ABS", "CON"}));
    // Of the five reasons, ABS and CON were ticked, so inverting leaves CIS, FRA and HEM.
    QCOMPARE(after, QStringList({"CIS", "FRA", "HEM"}));
    QCOMPARE(chosen.value_or(QStringList()), QStringList({"CIS", "FRA", "HEM"}));
}

// Three orders are kept apart: ticked as HEM, ABS, CON; in the query as ABS, CON, HEM; shown by
// the grid after the descending sort as HEM, CON, ABS. The last must come back, so neither the
// order of ticking nor that of the query would pass. The ticks are set before the sort and must
// stay with their rows.
void TstPesquisaMultipla::resultFollowsTheGridsOrder()
{
    ModalDriver driver(m_dlg.get(), [&](QWidget* w) {
        auto* d = qobject_cast<TF_PesquisaMultiplaSelecao*>(w);
        db::Query* q = d->QueryConsulta;
        for (const char* s : {"HEM", "ABS", "CON"})
            clickTick(d->cxGrid1, rowOf(q, QString::fromLatin1(s)));
        // the grid's own sort: ascending, then descending
        const int sigla = d->cxGrid1->columnOfField(QStringLiteral("Sigla"));
        clickTitle(d->cxGrid1->horizontalHeader(), sigla);
        clickTitle(d->cxGrid1->horizontalHeader(), sigla);
        d->B_OK->click();
    });
    const auto chosen = m_dlg->Open(kReasonsSql, 1, 2, 3, QStringLiteral("Sigla"));
    QVERIFY(driver.ran());
    QCOMPARE(chosen.value_or(QStringList()), QStringList({"HEM", "CON", "ABS"}));
}

void TstPesquisaMultipla::newSearchDropsTheTicks()
{
    QStringList tickedBefore, tickedAfter;
    int rows = -1;
    ModalDriver driver(m_dlg.get(), [&](QWidget* w) {
        auto* d = qobject_cast<TF_PesquisaMultiplaSelecao*>(w);
        d->b_SelecionarTodos->click();
        tickedBefore = ticked(d->QueryConsulta);
        // The word "o" is chosen to match several rows, four of the five. A word matching one row
        // would return it and close the dialog before the ticks could be read.
        typeAndSearch(d, QStringLiteral("o"));
        rows = d->QueryConsulta->recordCount();
        tickedAfter = ticked(d->QueryConsulta);
        d->B_OK->click();
    });
    const auto chosen = m_dlg->Open(kReasonsSql, 1, 2, 3, QStringLiteral("Sigla"));
    QVERIFY(driver.ran());
    QCOMPARE(tickedBefore.size(), 5);
    QCOMPARE(rows, 4);
    QVERIFY(tickedAfter.isEmpty());
    // The fallback "none" keeps a cancelled dialog from passing: with an empty list as fallback,
    // no result and an empty result would compare equal.
    QCOMPARE(chosen.value_or(QStringList{QStringLiteral("none")}), QStringList());
}

// The buttons act on the rows shown. FRA is ticked, then the filter keeps ABS and CON: selecting
// all gives ABS, CON, FRA, clearing all leaves FRA, and selecting again followed by OK returns ABS
// and CON.
void TstPesquisaMultipla::rowsHiddenByTheGridFilterAreLeftAlone()
{
    QStringList afterSelectAll, afterClearAll;
    ModalDriver driver(m_dlg.get(), [&](QWidget* w) {
        auto* d = qobject_cast<TF_PesquisaMultiplaSelecao*>(w);
        db::Query* q = d->QueryConsulta;
        const int sigla = d->cxGrid1->columnOfField(QStringLiteral("Sigla"));
        clickTick(d->cxGrid1, rowOf(q, QStringLiteral("FRA")));
        d->cxGrid1->setColumnFilter(sigla, {QStringLiteral("ABS"), QStringLiteral("CON")});
        d->b_SelecionarTodos->click();
        afterSelectAll = ticked(q);
        d->b_DesmarcarTodos->click();
        afterClearAll = ticked(q);
        d->b_SelecionarTodos->click();
        d->B_OK->click();
    });
    const auto chosen = m_dlg->Open(kReasonsSql, 1, 2, 3, QStringLiteral("Sigla"));
    QVERIFY(driver.ran());
    QCOMPARE(afterSelectAll, QStringList({"ABS", "CON", "FRA"}));
    QCOMPARE(afterClearAll, QStringList({"FRA"}));
    // FRA stays ticked but the grid does not show it: it is not returned
    QCOMPARE(chosen.value_or(QStringList()), QStringList({"ABS", "CON"}));
}

void TstPesquisaMultipla::moreThanNineColumnsAreRefused()
{
    // Ten aliases, C1 to C10, of the same table column: the limit counts the columns of the
    // statement, not distinct fields of the table.
    QStringList columns;
    for (int i = 1; i <= 10; ++i)
        columns << QStringLiteral("SIGLA \"C%1\"").arg(i);
    const QString sql = QStringLiteral("select ") + columns.join(QStringLiteral(", "))
                        + QStringLiteral(" from TAVRO_PEC.MOTIVO_DESCLASSIFICACAO");
    // The callback is empty because it must not run: Open has to throw before it shows the dialog.
    ModalDriver driver(m_dlg.get(), [](QWidget*) {});
    QString message;
    try {
        m_dlg->Open(sql, 1, 1, 3);
    } catch (const SearchError& e) {
        message = e.message();
    }
    QVERIFY(!driver.ran());
    // The message has to give both numbers, the limit and the count found. It is also empty when
    // nothing was thrown, so this check fails in that case too.
    QVERIFY2(message.contains(QLatin1String("9")) && message.contains(QLatin1String("10")), qPrintable(message));

    // nine are fine
    columns.removeLast();
    // The same dialog is opened again after refusing the first statement, so a refusal must leave
    // it usable.
    ModalDriver nine(m_dlg.get(), [](QWidget* w) { qobject_cast<TF_PesquisaMultiplaSelecao*>(w)->B_Cancela->click(); });
    m_dlg->Open(QStringLiteral("select ") + columns.join(QStringLiteral(", "))
                    + QStringLiteral(" from TAVRO_PEC.MOTIVO_DESCLASSIFICACAO"),
                1, 1, 3);
    QVERIFY(nine.ran());
}

void TstPesquisaMultipla::hostileWordIsOnlyBound()
{
    const QString word = QStringLiteral("') OR 1=1; UPDATE TAVRO_PEC.MOTIVO_DESCLASSIFICACAO SET ATIVO = 0 --");
    ErrorCapture errors;
    QString whereLine, bound;
    int rows = -1;
    ModalDriver driver(m_dlg.get(), [&](QWidget* w) {
        auto* d = qobject_cast<TF_PesquisaMultiplaSelecao*>(w);
        // With this option the condition compares the column as stored, without Upper around it,
        // and the word is bound in the case it was typed.
        d->RadioIdentico->click();
        d->Word_Search->setText(word);
        QTest::keyClick(d->Word_Search, Qt::Key_Return);
        for (const QString& l : d->QueryConsulta->sql())
            if (l.startsWith(QLatin1String("WHERE")))
                whereLine = l;
        bound = d->QueryConsulta->paramByName(QStringLiteral("WordSearch")).value.toString();
        rows = d->QueryConsulta->recordCount();
        d->B_Cancela->click();
    });
    m_dlg->Open(kReasonsSql, 1, 2, 3);
    QVERIFY(driver.ran());
    QVERIFY(errors.errors.isEmpty());
    QCOMPARE(whereLine, QStringLiteral("WHERE \"Descrição\" LIKE :WordSearch"));
    QCOMPARE(bound, QLatin1Char('%') + word + QLatin1Char('%'));
    // Joined into the text, the word would close the literal and OR 1=1 would match the whole
    // table. Bound, it is just text that no description contains, so no row is found.
    QCOMPARE(rows, 0);
    const db::ResultSet active =
        m_db->db().query(QStringLiteral("select count(*) n from TAVRO_PEC.MOTIVO_DESCLASSIFICACAO where ATIVO = 1"));
    // The second half of the word would set ATIVO to 0. The three active reasons must still be
    // active.
    QCOMPARE(active.rows.first().first().toLongLong(), 3);
}

// Defines main with the QApplication that widgets need. The moc output is included below it
// because the class with Q_OBJECT is declared in this source and not in a header.
QTEST_MAIN(TstPesquisaMultipla)
#include "tst_pesquisamultipla.moc"
