// The host screens' pick list on both backends: where it differs from the module's own one (its
// operator order, no single-row confirmation, ROWID shown, the search button in the panel and Enter
// anywhere in the panel), and its title sort.
#include "SearchTestSupport.h"

#include "search/TF_PesquisaGlobal2.h"
#include "search/TF_PesquisaGlobal5.h"

#include "db/Field.h"

using namespace search;
using namespace searchtest;

namespace {

// The cast gives null for a widget of another class, and the callers use the result unchecked, so
// a driver must hand its callback the dialog itself.
TF_PesquisaGlobal2* dialogOf(QWidget* w) { return qobject_cast<TF_PesquisaGlobal2*>(w); }

// Values come back in the order of the query's rows, so comparing two lists checks the sorting as
// well as the content. Rows are addressed by number.
QStringList columnValues(db::Query* q, const QString& field)
{
    QStringList out;
    const db::Field* f = q->fieldByName(field);
    for (int r = 0; r < q->recordCount(); ++r)
        out << q->value(r, f->index()).toString();
    return out;
}

} // namespace

// The tests share one dialog, so a word typed in one may still be in the box in the next; those
// that depend on the word clear it first.
class TstPesquisaGlobal2 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void defaultOperatorCountsInEachDialogsOwnOrder_data();
    void defaultOperatorCountsInEachDialogsOwnOrder();
    void oneMatchingRowWaitsForTheUser();
    void enterAnywhereInThePanelSearches_data();
    void enterAnywhereInThePanelSearches();
    void rowIdIsListedAndShown();
    void titleClickSortsAscending();

private:
    std::unique_ptr<TestDb> m_db;
    // Declared after m_db, so it is also destroyed first if the cleanup slot never runs: the
    // dialog was built on a pointer to that connection.
    std::unique_ptr<TF_PesquisaGlobal2> m_dlg;
};

void TstPesquisaGlobal2::initTestCase()
{
    answerMessageBoxes();
    m_db = std::make_unique<TestDb>();
    fillStates(m_db->db());
    m_dlg = std::make_unique<TF_PesquisaGlobal2>(&m_db->db());
}

void TstPesquisaGlobal2::cleanupTestCase()
{
    // The dialog goes before the database whose connection it was given.
    m_dlg.reset();
    m_db.reset();
}

// The number is a position counted from 1 in each dialog's own operator list: 3 means Finalizado
// here but Contendo in the module's dialog, while 9 is <> in both.
void TstPesquisaGlobal2::defaultOperatorCountsInEachDialogsOwnOrder_data()
{
    QTest::addColumn<int>("defaultOperator");
    QTest::addColumn<QString>("inMember2");
    QTest::addColumn<QString>("inMember5");
    QTest::newRow("1") << 1 << "Contendo" << "Iniciado";
    QTest::newRow("3") << 3 << "Finalizado" << "Contendo";
    QTest::newRow("9") << 9 << "<>" << "<>";
}

void TstPesquisaGlobal2::defaultOperatorCountsInEachDialogsOwnOrder()
{
    QFETCH(int, defaultOperator);
    QFETCH(QString, inMember2);
    QFETCH(QString, inMember5);
    QString shown2, shown5;
    // The driver has to exist before Open, which returns only once the dialog is closed. The
    // callback runs in between and leaves its findings in locals for the checks below.
    ModalDriver d2(m_dlg.get(), [&](QWidget* w) {
        shown2 = dialogOf(w)->ComboBox2->currentText();
        dialogOf(w)->B_Cancela->click();
    });
    m_dlg->Open(kStatesSql, 1, 2, defaultOperator, pgWordSearch);
    QVERIFY(d2.ran());

    TF_PesquisaGlobal5 member5(&m_db->db());
    ModalDriver d5(&member5, [&](QWidget*) {
        shown5 = member5.ComboBox2->currentText();
        member5.B_Cancela->click();
    });
    member5.Open(kStatesSql, 1, 2, defaultOperator, pgWordSearch);
    QVERIFY(d5.ran());
    QCOMPARE(shown2, inMember2);
    QCOMPARE(shown5, inMember5);
}

// "catarina" matches Santa Catarina alone. Open must still wait for B_OK, so visibility is read
// after Enter and before that click.
void TstPesquisaGlobal2::oneMatchingRowWaitsForTheUser()
{
    bool open = false;
    int rows = -1;
    QString bound;
    ModalDriver driver(m_dlg.get(), [&](QWidget* w) {
        TF_PesquisaGlobal2* d = dialogOf(w);
        d->Word_Search->setFocus();
        d->Word_Search->clear();
        typeText(d->Word_Search, QStringLiteral("catarina"));
        QTest::keyClick(d->Word_Search, Qt::Key_Return);
        open = d->isVisible();
        rows = d->Query->recordCount();
        bound = d->Query->paramByName(QStringLiteral("WordSearch")).value.toString();
        d->B_OK->click();
    });
    // Operator 1 is Contendo in this dialog, so the pattern has a percent sign at both ends, and
    // the word typed in lower case is bound in upper case.
    const QVariant v = m_dlg->Open(kStatesSql, 1, 2, 1, pgWordSearch);
    QVERIFY(driver.ran());
    QVERIFY(open);
    QCOMPARE(rows, 1);
    QCOMPARE(bound, QStringLiteral("%CATARINA%"));
    QCOMPARE(v.toString(), QStringLiteral("SC"));
}

// Each row names a control by its object name, which the test passes to findChild.
void TstPesquisaGlobal2::enterAnywhereInThePanelSearches_data()
{
    QTest::addColumn<QString>("control");
    QTest::newRow("word box") << "Word_Search";
    QTest::newRow("column list") << "ComboBox1";
    QTest::newRow("operator list") << "ComboBox2";
    QTest::newRow("case option") << "RadioIdentico";
}

void TstPesquisaGlobal2::enterAnywhereInThePanelSearches()
{
    QFETCH(QString, control);
    int whereLines = -1;
    bool gridFocused = false, buttonEnabled = false, open = false;
    ModalDriver driver(m_dlg.get(), [&](QWidget* w) {
        TF_PesquisaGlobal2* d = dialogOf(w);
        d->Word_Search->clear();
        buttonEnabled = d->B_Pesquisa->isEnabled(); // also without a word
        QWidget* target = d->findChild<QWidget*>(control);
        // A failed check in here leaves only the callback; open then stays false, so the test
        // fails after Open as well.
        QVERIFY(target);
        target->setFocus();
        QTest::keyClick(target, Qt::Key_Return);
        open = d->isVisible();
        // The box is empty, so the WHERE line shows that Enter ran a search even without a word.
        whereLines = linesStartingWith(d->Query->sql(), QStringLiteral("WHERE"));
        gridFocused = d->DBGrid1->hasFocus();
    });
    m_dlg->Open(kStatesSql, 1, 2, 1, pgWordSearch);
    QVERIFY(driver.ran());
    QVERIFY(buttonEnabled);
    QVERIFY(open);
    QCOMPARE(whereLines, 1);
    QVERIFY(gridFocused);
}

// UF is given the alias ROWID, so an ordinary column stands in for the real one and the test needs
// no row identifier from either backend.
void TstPesquisaGlobal2::rowIdIsListedAndShown()
{
    QStringList listed;
    bool shown = false;
    ModalDriver driver(m_dlg.get(), [&](QWidget* w) {
        TF_PesquisaGlobal2* d = dialogOf(w);
        for (int i = 0; i < d->ComboBox1->count(); ++i)
            listed << d->ComboBox1->itemText(i);
        shown = !d->DBGrid1->isColumnHidden(d->DBGrid1->columnOfField(QStringLiteral("ROWID")));
        savePicture(d, QStringLiteral("pesquisaglobal2"));
        d->B_Cancela->click();
    });
    m_dlg->Open(QStringLiteral("select UF \"ROWID\", NOME \"Nome\" from TAVRO_MAT.ESTADO"), 1, 2, 1, pgWordSearch);
    QVERIFY(driver.ran());
    QCOMPARE(listed, QStringList({"ROWID", "Nome"}));
    QVERIFY(shown);
}

// A second click on the same title must keep the ascending order instead of reversing it, hence
// the same expected list twice.
void TstPesquisaGlobal2::titleClickSortsAscending()
{
    QStringList once, twice, tail;
    ModalDriver driver(m_dlg.get(), [&](QWidget* w) {
        TF_PesquisaGlobal2* d = dialogOf(w);
        const int nome = d->DBGrid1->columnOfField(QStringLiteral("Nome"));
        clickTitle(d->DBGrid1->horizontalHeader(), nome);
        once = columnValues(d->Query, QStringLiteral("Sigla"));
        clickTitle(d->DBGrid1->horizontalHeader(), nome);
        twice = columnValues(d->Query, QStringLiteral("Sigla"));
        // Everything from the marker to the end is taken, so a second ORDER BY line left by the
        // second click would make the comparison fail.
        tail = d->Query->sql().mid(d->Query->sql().indexOf(kOrderByMarker));
        d->B_Cancela->click();
    });
    m_dlg->Open(kStatesSql, 1, 2, 1, pgWordSearch);
    QVERIFY(driver.ran());
    // Ordered by name in code-point order: "Paraná" comes before "Pará" because n is below á, and
    // "Mato Grosso" before the longer "Mato Grosso do Sul".
    const QStringList byName{"AC", "GO", "MT", "MS", "PR", "PA", "SC", "SP"};
    QCOMPARE(once, byName);
    QCOMPARE(twice, byName);
    QCOMPARE(tail, QStringList({kOrderByMarker, QStringLiteral("ORDER BY \"Nome\"")}));
}

// The Q_OBJECT class is declared in this .cpp, so the moc file has to be included here, after the
// class.
QTEST_MAIN(TstPesquisaGlobal2)
#include "tst_pesquisaglobal2.moc"
