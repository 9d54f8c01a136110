// The module's pick list on both backends, driven through its controls while it runs modally: the
// single-row confirmation, the statement's one WHERE line and its ordering, the case options with
// accented words, hostile words that stay bound, ROWID, the ways to close it, failures, and what
// one call leaves to the next.
#include "HostileText.h"
#include "SearchTestSupport.h"

#include "search/TF_PesquisaGlobal5.h"

#include "db/Field.h"

#include <QSignalSpy>

using namespace search;
using namespace searchtest;

namespace {

// Null if the widget is not this dialog; the callbacks dereference the result without a check.
TF_PesquisaGlobal5* dialogOf(QWidget* w) { return qobject_cast<TF_PesquisaGlobal5*>(w); }

// Types a word into the box and searches with Enter, as the user does.
void typeAndSearch(TF_PesquisaGlobal5* d, const QString& word)
{
    d->Word_Search->setFocus();
    // The box keeps the last word, also from an earlier call. Without clearing it, "pa" typed
    // after "mato" would search for "matopa".
    d->Word_Search->clear();
    typeText(d->Word_Search, word);
    QTest::keyClick(d->Word_Search, Qt::Key_Return);
}

// Returns the first line that begins with WHERE and a blank, or an empty string if there is none,
// which the tests read as "no search has been applied yet".
QString whereLine(const TF_PesquisaGlobal5* d)
{
    for (const QString& l : d->Query->sql())
        if (l.startsWith(QLatin1String("WHERE ")))
            return l;
    return {};
}

// Numbers are returned as text as well, so a caller that sorts the list gets "120" before "2".
QStringList columnValues(db::Query* q, const QString& field)
{
    QStringList out;
    const db::Field* f = q->fieldByName(field);
    for (int r = 0; r < q->recordCount(); ++r)
        out << q->value(r, f->index()).toString();
    return out;
}

} // namespace

// Every test opens the same dialog, so what one call leaves behind can reach the next. Each test
// therefore sets what it depends on, init() puts the case option back, and the results are checked
// after Open has returned.
class TstPesquisaGlobal5 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void oneMatchingRowClosesTheDialog_data();
    void oneMatchingRowClosesTheDialog();
    void twoSearchesLeaveOneWhereLine();
    void searchAndTitleClickKeepEachOther();
    void caseOptionsWithAccentedWords_data();
    void caseOptionsWithAccentedWords();
    void hostileWordsAreOnlyBound_data();
    void hostileWordsAreOnlyBound();
    void numberColumns_data();
    void numberColumns();
    void dateColumns_data();
    void dateColumns();
    void rowIdIsNeitherListedNorShown();
    void closingWays_data();
    void closingWays();
    void rejectedSearchIsReportedAndTheDialogStaysOpen();
    void rejectedStatementLeavesOpen();
    void onlyTheWordAndCaseOptionSurviveACall();
    void singleStyleShowsTheGridOnly();

private:
    // Declared before the dialog so that it outlives it; the dialog holds a pointer to this
    // connection.
    std::unique_ptr<TestDb> m_db;
    // one instance for every call, as the module's shared one
    std::unique_ptr<TF_PesquisaGlobal5> m_dlg;
};

void TstPesquisaGlobal5::initTestCase()
{
    // Set up before any dialog exists, so that a message box cannot hold up an unattended run.
    answerMessageBoxes();
    m_db = std::make_unique<TestDb>();
    fillStates(m_db->db());
    m_dlg = std::make_unique<TF_PesquisaGlobal5>(&m_db->db());
}

void TstPesquisaGlobal5::cleanupTestCase()
{
    // Same order as in the destructor: first the user of the connection, then the connection.
    m_dlg.reset();
    m_db.reset();
}

// Qt Test calls this before each data row, not just before each test function. The case option
// survives from call to call, and tests that type lower-case words, such as "santa", rely on the
// upper-case comparison.
void TstPesquisaGlobal5::init() { m_dlg->RadioMaiuscula->setChecked(true); }

// Four ways to start a search, run through one body, so they must agree on the outcome.
void TstPesquisaGlobal5::oneMatchingRowClosesTheDialog_data()
{
    QTest::addColumn<QString>("trigger");
    QTest::newRow("Enter in the word box") << "enter";
    QTest::newRow("F3") << "f3";
    QTest::newRow("B_Localiza") << "button";
    QTest::newRow("menu Pesquisar1") << "menu";
}

// With operator 1 (Iniciado) "santa" becomes a prefix pattern that only Santa Catarina fits. That
// single row must be confirmed without a further key, so Open returns SC although the callback
// never presses B_OK.
void TstPesquisaGlobal5::oneMatchingRowClosesTheDialog()
{
    QFETCH(QString, trigger);
    bool typedOnly = false;
    bool closedBySearch = false;
    ModalDriver driver(m_dlg.get(), [&](QWidget* w) {
        TF_PesquisaGlobal5* d = dialogOf(w);
        d->Word_Search->setFocus();
        d->Word_Search->clear();
        // Sent as single key events, so anything that reacted to typing would have fired before
        // the next check.
        QTest::keyClicks(d->Word_Search, QStringLiteral("santa"));
        // typing never searches by itself
        typedOnly = whereLine(d).isEmpty() && d->Query->recordCount() == 8 && d->B_OK->isVisible();
        if (trigger == QLatin1String("enter"))
            QTest::keyClick(d->Word_Search, Qt::Key_Return);
        else if (trigger == QLatin1String("f3"))
            QTest::keyClick(d->Word_Search, Qt::Key_F3);
        else if (trigger == QLatin1String("button"))
            QTest::mouseClick(d->searchButton, Qt::LeftButton);
        else
            d->Pesquisar1->trigger();
        // Read right after the trigger: the dialog has to close within the handling of that one
        // event.
        closedBySearch = !d->isVisible();
    });
    // The 1 picks the returned column, Sigla, and the 2 the searched one, Nome. The next 1 is the
    // operator, and the last argument the column the list is ordered by at first.
    const QVariant v = m_dlg->Open(kStatesSql, 1, 2, 1, pgWordSearch, QStringLiteral("Nome"));
    QVERIFY(driver.ran());
    QVERIFY(typedOnly);
    QVERIFY(closedBySearch);
    QCOMPARE(v.toString(), QStringLiteral("SC"));
    // The query must not stay open between calls, since the dialog object lives on.
    QVERIFY(!m_dlg->Query->isOpen());
}

// The second search has to replace the condition of the first. If the two were added together,
// "pa" would be looked for among the "mato" rows and nothing would be found.
void TstPesquisaGlobal5::twoSearchesLeaveOneWhereLine()
{
    QStringList afterFirst, afterSecond;
    QString bound;
    // Starts at a number that is no row, so the later comparison with 0 proves that the callback
    // set it.
    int current = -2;
    ModalDriver driver(m_dlg.get(), [&](QWidget* w) {
        TF_PesquisaGlobal5* d = dialogOf(w);
        // Fits Mato Grosso and Mato Grosso do Sul; with more than one row the dialog must not
        // confirm by itself.
        typeAndSearch(d, QStringLiteral("mato"));
        QVERIFY(d->isVisible()); // two rows: the user goes on choosing
        current = d->Query->currentRow();
        afterFirst = columnValues(d->Query, QStringLiteral("Sigla"));
        typeAndSearch(d, QStringLiteral("pa"));
        QVERIFY(d->isVisible());
        afterSecond = columnValues(d->Query, QStringLiteral("Sigla"));
        const QStringList lines = d->Query->sql();
        // These checks run inside the callback, where a failure is recorded but ends only the
        // callback, not the test function.
        QCOMPARE(linesStartingWith(lines, QStringLiteral("WHERE")), 1);
        QCOMPARE(lines.count(kWhereMarker), 1);
        QCOMPARE(lines.count(kOrderByMarker), 1);
        QCOMPARE(whereLine(d), QStringLiteral("WHERE Upper(\"Nome\") LIKE :WordSearch"));
        bound = d->Query->paramByName(QStringLiteral("WordSearch")).value.toString();
        // the first row is current; Enter in the grid confirms it
        d->searchGrid()->setFocus();
        QTest::keyClick(d->searchGrid(), Qt::Key_Return);
    });
    // Ordered by name, Paraná is the first of the two rows, so confirming without moving gives PR.
    const QVariant v = m_dlg->Open(kStatesSql, 1, 2, 1, pgWordSearch, QStringLiteral("Nome"));
    QVERIFY(driver.ran());
    QCOMPARE(current, 0);
    QCOMPARE(afterFirst, QStringList({"MT", "MS"}));
    QCOMPARE(afterSecond, QStringList({"PR", "PA"})); // "Paraná" sorts before "Pará"
    QCOMPARE(bound, QStringLiteral("PA%"));
    QCOMPARE(v.toString(), QStringLiteral("PR"));
}

// The steps alternate on purpose: the click must keep the condition of the first search, and the
// second search must keep the order chosen by the click.
void TstPesquisaGlobal5::searchAndTitleClickKeepEachOther()
{
    QStringList byTitle, searchedAgain, lastLines;
    int whereLinesAfterClick = -1;
    ModalDriver driver(m_dlg.get(), [&](QWidget* w) {
        TF_PesquisaGlobal5* d = dialogOf(w);
        typeAndSearch(d, QStringLiteral("pa"));
        // The order by name was PR, PA; by Sigla it turns into PA, PR, so the change shows in the
        // data and not just in the statement.
        clickTitle(d->DBGrid1->horizontalHeader(), d->DBGrid1->columnOfField(QStringLiteral("Sigla")));
        byTitle = columnValues(d->Query, QStringLiteral("Sigla"));
        whereLinesAfterClick = linesStartingWith(d->Query->sql(), QStringLiteral("WHERE"));
        // "p" fits the same two states, so only the order could differ from the list taken after
        // the click.
        typeAndSearch(d, QStringLiteral("p"));
        searchedAgain = columnValues(d->Query, QStringLiteral("Sigla"));
        // The ordering closes the statement: its marker and one ORDER BY line. The Nome passed to
        // Open must have been replaced, not joined by Sigla.
        lastLines = d->Query->sql().mid(d->Query->sql().size() - 2);
        QCOMPARE(d->Query->sql().count(kOrderByMarker), 1);
    });
    m_dlg->Open(kStatesSql, 1, 2, 1, pgWordSearch, QStringLiteral("Nome"));
    QVERIFY(driver.ran());
    QCOMPARE(whereLinesAfterClick, 1);
    QCOMPARE(byTitle, QStringList({"PA", "PR"}));
    QCOMPARE(searchedAgain, QStringList({"PA", "PR"}));
    QCOMPARE(lastLines, QStringList({kOrderByMarker, QStringLiteral("ORDER BY \"Sigla\"")}));
}

// Under "upper", "são" is bound as "SãO%" while the column yields "SÃO PAULO", so nothing is
// found; typed as "SÃO" it fits. Under "lower" the mirror case holds: "SÃO" turns into "sÃo%" and
// misses "são paulo".
void TstPesquisaGlobal5::caseOptionsWithAccentedWords_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("bound");
    QTest::addColumn<bool>("found");
    // only A to Z change case in the word; the database converts the column completely
    QTest::newRow("upper, accented lower-case word") << "upper" << QString::fromUtf8("são") << QString::fromUtf8("SãO%") << false;
    QTest::newRow("upper, accented upper-case word") << "upper" << QString::fromUtf8("SÃO") << QString::fromUtf8("SÃO%") << true;
    QTest::newRow("lower, accented upper-case word") << "lower" << QString::fromUtf8("SÃO") << QString::fromUtf8("sÃo%") << false;
    QTest::newRow("lower, accented lower-case word") << "lower" << QString::fromUtf8("SãO") << QString::fromUtf8("são%") << true;
    QTest::newRow("as stored, same word") << "same" << QString::fromUtf8("São") << QString::fromUtf8("São%") << true;
    QTest::newRow("as stored, other case") << "same" << QString::fromUtf8("são") << QString::fromUtf8("são%") << false;
}

void TstPesquisaGlobal5::caseOptionsWithAccentedWords()
{
    QFETCH(QString, option);
    QFETCH(QString, word);
    QFETCH(QString, bound);
    QFETCH(bool, found);
    QString boundNow;
    int rows = -1;
    bool open = false;
    ModalDriver driver(m_dlg.get(), [&](QWidget* w) {
        TF_PesquisaGlobal5* d = dialogOf(w);
        (option == QLatin1String("upper") ? d->RadioMaiuscula
         : option == QLatin1String("lower") ? d->RadioMinuscula
                                            : d->RadioIdentico)
            ->click();
        typeAndSearch(d, word);
        open = d->isVisible();
        // Still readable after a hit has closed the dialog, because the callback runs before Open
        // returns.
        boundNow = d->Query->paramByName(QStringLiteral("WordSearch")).value.toString();
        rows = d->Query->recordCount();
    });
    const QVariant v = m_dlg->Open(kStatesSql, 1, 2, 1, pgWordSearch, QString());
    QVERIFY(driver.ran());
    QCOMPARE(boundNow, bound);
    // A hit is one row, so the dialog closes by itself and Open returns SP. A miss leaves it open
    // with no rows, and the result is null because nothing was confirmed.
    if (found) {
        QVERIFY(!open);
        QCOMPARE(v.toString(), QStringLiteral("SP"));
    } else {
        QVERIFY(open);
        QCOMPARE(rows, 0);
        QVERIFY(v.isNull());
    }
}

// The rows column is the number of states the word must find when taken literally as text.
void TstPesquisaGlobal5::hostileWordsAreOnlyBound_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("rows");
    QTest::newRow("quote and OR") << "x' OR '1'='1" << 0;
    QTest::newRow("statement after a semicolon") << "'; DELETE FROM TAVRO_MAT.ESTADO; --" << 0;
    QTest::newRow("comment markers") << "*/ OR 1=1 /*" << 0;
    QTest::newRow("line comment") << "-- " << 0;
    QTest::newRow("parameter-like") << ":WordSearch ::x" << 0;
    QTest::newRow("double quote") << "\"Nome\" = \"Nome\"" << 0;
    // Binding keeps a value out of the statement but does not change what LIKE makes of it: a
    // percent sign still fits any text, so all 8 states are listed.
    QTest::newRow("percent matches everything") << "%" << 8;
    QTest::newRow("very long") << QString(5000, QLatin1Char('A')) << 0;
    // From the shared collection only values with control characters, more than 5000 characters or
    // the right-to-left override U+202E are used; the others are skipped.
    for (const auto& [name, value] : hostile::values())
        if (hostile::hasControl(value) || value.size() > 5000 || value.contains(QChar(0x202E)))
            QTest::newRow(qPrintable(name)) << value << 0;
}

void TstPesquisaGlobal5::hostileWordsAreOnlyBound()
{
    QFETCH(QString, word);
    QFETCH(int, rows);
    ErrorCapture errors;
    QStringList lines;
    QString bound, shown;
    int found = -1, limit = 0;
    ModalDriver driver(m_dlg.get(), [&](QWidget* w) {
        TF_PesquisaGlobal5* d = dialogOf(w);
        // The comparison as stored leaves the word's case alone, so the bound value can be
        // compared with the box's text directly.
        d->RadioIdentico->click();
        // Put in as a whole; key clicks would send a 5000-character word one event at a time.
        d->Word_Search->setText(word);
        // Read back after setting, because the box may drop or cut characters. The expectations
        // below build on this text, not on the word that was put in.
        shown = d->Word_Search->text();
        limit = d->Word_Search->maxLength();
        QTest::keyClick(d->Word_Search, Qt::Key_Return);
        lines = d->Query->sql();
        bound = d->Query->paramByName(QStringLiteral("WordSearch")).value.toString();
        // -1 keeps a query that is not open apart from one that found no rows.
        found = d->Query->isOpen() ? d->Query->recordCount() : -1;
    });
    // Operator 3 is Contendo in this dialog, hence a percent sign on both sides of the word.
    const QVariant v = m_dlg->Open(kStatesSql, 1, 2, 3, pgWordSearch, QStringLiteral("Nome"));
    QVERIFY(driver.ran());
    QVERIFY2(errors.errors.isEmpty(), qPrintable(errors.errors.join(QLatin1Char('\n'))));
    QStringList expected = wrappedStatement(kStatesSql, QStringLiteral("Nome"));
    // The marker has to be in the wrapped statement; if it were not, indexOf would give -1 and the
    // line would land at the top. Comparing the complete list then proves that no part of the word
    // got into any line.
    expected.insert(expected.indexOf(kWhereMarker) + 1, QStringLiteral("WHERE \"Nome\" LIKE :WordSearch"));
    QCOMPARE(lines, expected);
    // the box takes no control character and at most its length; what it shows is what is bound
    QVERIFY(!hostile::hasControl(shown));
    // A word without control characters that fits the length limit must reach the box unchanged,
    // so the box cannot pass the test by dropping more than it has to.
    if (!hostile::hasControl(word) && word.size() <= limit)
        QCOMPARE(shown, word);
    // Blanks at the ends are cut before binding: "-- " shows with its blank but is bound as
    // "%--%".
    QCOMPARE(bound, QLatin1Char('%') + shown.trimmed() + QLatin1Char('%'));
    QCOMPARE(found, rows);
    QVERIFY(v.isNull());
    // Asked on the connection itself, apart from the dialog's query: the word with the DELETE must
    // have left all 8 states in place.
    const db::ResultSet still = m_db->db().query(QStringLiteral("select count(*) n from TAVRO_MAT.ESTADO"));
    QCOMPARE(still.rows.first().first().toLongLong(), 8);
}

// The expected codes are in text order, because the test sorts the found ones as strings: "120"
// stands before "2".
void TstPesquisaGlobal5::numberColumns_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<int>("defaultOperator");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QStringList>("codes");
    // a case option or a LIKE pattern works on the number's text; the others compare numbers
    QTest::newRow("upper, starting with") << "upper" << 1 << "1" << QStringList{"10", "11", "120"};
    QTest::newRow("as stored, containing") << "same" << 3 << "2" << QStringList{"120", "2"};
    QTest::newRow("as stored, equal") << "same" << 4 << "11" << QStringList{"11"};
    // Compared as numbers, 2 is not greater than 10 and is left out; the next row has the same
    // word and operator but compares text.
    QTest::newRow("as stored, greater") << "same" << 7 << "10" << QStringList{"11", "120"};
    // As text "2" is greater than "10", since the first characters decide, so 2 joins 11 and 120.
    QTest::newRow("upper, greater: as text") << "upper" << 7 << "10" << QStringList{"11", "120", "2"};
}

void TstPesquisaGlobal5::numberColumns()
{
    QFETCH(QString, option);
    QFETCH(int, defaultOperator);
    QFETCH(QString, word);
    QFETCH(QStringList, codes);
    // This body runs once per data row and inserts the same IDs each time, so the rows of the
    // previous run have to go first.
    m_db->db().execute(QStringLiteral("DELETE FROM TAVRO_FIN.CIDADE"));
    // Chosen so that text and number order differ: 2 is the smallest number but the last as text.
    for (const int id : {10, 11, 120, 2})
        m_db->db().execute(QStringLiteral("INSERT INTO TAVRO_FIN.CIDADE (ID_CIDADE, DESCRICAO, UF) VALUES (:ID, :D, 'SP')"),
                           db::Params().setInteger("ID", id).setText("D", QStringLiteral("Cidade %1").arg(id)));
    ErrorCapture errors;
    QStringList found;
    ModalDriver driver(m_dlg.get(), [&](QWidget* w) {
        TF_PesquisaGlobal5* d = dialogOf(w);
        (option == QLatin1String("upper") ? d->RadioMaiuscula : d->RadioIdentico)->click();
        typeAndSearch(d, word);
        // After a single hit the dialog has already closed, so found stays empty and the code is
        // taken from the result of Open instead.
        if (d->isVisible())
            for (const QString& c : columnValues(d->Query, QStringLiteral("Código")))
                found << c;
    });
    // Result and search column are both 1, so the number that is searched is also the value
    // returned.
    const QVariant v = m_dlg->Open(QStringLiteral("select ID_CIDADE \"Código\", DESCRICAO \"Cidade\" "
                                                  "from TAVRO_FIN.CIDADE order by ID_CIDADE"),
                                   1, 1, defaultOperator, pgWordSearch, QString());
    QVERIFY(driver.ran());
    QVERIFY2(errors.errors.isEmpty(), qPrintable(errors.errors.join(QLatin1Char('\n'))));
    if (codes.size() == 1) {
        QCOMPARE(v.toString(), codes.first()); // one row: confirmed at once
    } else {
        // Sorting makes the check independent of the order in which the rows were listed.
        std::sort(found.begin(), found.end());
        QCOMPARE(found, codes);
    }
}

// The codes follow the list in the test: 1 and 2 are 1 March, 3 and 4 are 2 March, 5 and 6 are 5
// March, 7 and 8 are 3 February 2024. In each pair the first is at midnight.
void TstPesquisaGlobal5::dateColumns_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<int>("defaultOperator");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QStringList>("codes");
    // two rows a day, one at midnight and one later in the day; 03/02/2024 reads like 02/03 upside down
    QTest::newRow("starting with") << "upper" << 1 << "02/03/2024" << QStringList{"3", "4"};
    QTest::newRow("starting with a day and month") << "same" << 1 << "05/03" << QStringList{"5", "6"};
    // Matches on the day/month/year text, so all of March is found and the February rows are not.
    QTest::newRow("ending with") << "upper" << 2 << "03/2024" << QStringList{"1", "2", "3", "4", "5", "6"};
    QTest::newRow("containing") << "upper" << 3 << "02/03/2024" << QStringList{"3", "4"};
    // Equality covers the whole day: 4, at 16:43, is found along with 3 at midnight.
    QTest::newRow("equal") << "upper" << 4 << "02/03/2024" << QStringList{"3", "4"};
    // Day and month may be typed without leading zeros when dates are compared.
    QTest::newRow("equal, as stored") << "same" << 4 << "2/3/2024" << QStringList{"3", "4"};
    QTest::newRow("before") << "upper" << 5 << "02/03/2024" << QStringList{"1", "2", "7", "8"};
    // The day's later row belongs here too; a comparison with midnight of 2 March would lose 4.
    QTest::newRow("before or on") << "upper" << 6 << "02/03/2024" << QStringList{"1", "2", "3", "4", "7", "8"};
    // Code 4 is later than midnight of 2 March but still on that day, so it must not count as
    // after it.
    QTest::newRow("after") << "upper" << 7 << "02/03/2024" << QStringList{"5", "6"};
    QTest::newRow("on or after") << "lower" << 8 << "02/03/2024" << QStringList{"3", "4", "5", "6"};
    QTest::newRow("other days") << "upper" << 9 << "02/03/2024" << QStringList{"1", "2", "5", "6", "7", "8"};
}

void TstPesquisaGlobal5::dateColumns()
{
    QFETCH(QString, option);
    QFETCH(int, defaultOperator);
    QFETCH(QString, word);
    QFETCH(QStringList, codes);
    db::Connection& c = m_db->db();
    // Emptied for each data row, since the same IDs are inserted again below.
    c.execute(QStringLiteral("DELETE FROM TAVRO_FIS.INCONSISTENCIA_CONTABILIZACAO"));
    const QStringList when = {"2024-03-01 00:00:00", "2024-03-01 09:15:00", "2024-03-02 00:00:00",
                              "2024-03-02 16:43:00", "2024-03-05 00:00:00", "2024-03-05 23:59:59",
                              "2024-02-03 00:00:00", "2024-02-03 10:00:00"};
    // IDs are the list position plus one, which ties the expected codes to the entries of "when".
    for (int i = 0; i < when.size(); ++i)
        c.execute(QStringLiteral("INSERT INTO TAVRO_FIS.INCONSISTENCIA_CONTABILIZACAO (ID_INCONSISTENCIA, "
                                 "CODIGO_EMPRESA, DATA, DESCRICAO) VALUES (:ID, 1, :D, 'x')"),
                  db::Params().setInteger("ID", i + 1).setDateTime("D", db::parseIsoDateTime(when.at(i))));
    ErrorCapture errors;
    QStringList found;
    ModalDriver driver(m_dlg.get(), [&](QWidget* w) {
        TF_PesquisaGlobal5* d = dialogOf(w);
        (option == QLatin1String("upper") ? d->RadioMaiuscula
                                          : option == QLatin1String("lower") ? d->RadioMinuscula : d->RadioIdentico)
            ->click();
        typeAndSearch(d, word);
        // Each data row expects at least two codes, so the dialog should still be open. If it
        // closed on a single hit, found would stay empty and the comparison would fail.
        if (d->isVisible())
            for (const QString& code : columnValues(d->Query, QStringLiteral("Código")))
                found << code;
    });
    // Column 2, the date, is searched, while column 1 supplies the codes.
    m_dlg->Open(QStringLiteral("select ID_INCONSISTENCIA \"Código\", DATA \"Emissão\" "
                               "from TAVRO_FIS.INCONSISTENCIA_CONTABILIZACAO"),
                1, 2, defaultOperator, pgWordSearch, QString());
    QVERIFY(driver.ran());
    QVERIFY2(errors.errors.isEmpty(), qPrintable(errors.errors.join(QLatin1Char('\n'))));
    std::sort(found.begin(), found.end());
    QCOMPARE(found, codes);
}

// The column is left out of the column list and hidden in the grid, yet it still has to count in
// the positions passed to Open and be usable as the result.
void TstPesquisaGlobal5::rowIdIsNeitherListedNorShown()
{
    QStringList listed;
    QString selected;
    bool hidden = false;
    ModalDriver driver(m_dlg.get(), [&](QWidget* w) {
        TF_PesquisaGlobal5* d = dialogOf(w);
        for (int i = 0; i < d->ComboBox1->count(); ++i)
            listed << d->ComboBox1->itemText(i);
        selected = d->ComboBox1->currentText();
        // The grid column still exists and is only hidden; it is looked up by field name, not by
        // position.
        hidden = d->DBGrid1->isColumnHidden(d->DBGrid1->columnOfField(QStringLiteral("ROWID")));
        d->B_OK->click();
    });
    // DefaultField counts ROWID: 2 is "Nome"
    const QVariant v = m_dlg->Open(QStringLiteral("select UF \"ROWID\", NOME \"Nome\" from TAVRO_MAT.ESTADO"), 1, 2,
                                   1, pgWordSearch, QStringLiteral("Nome"));
    QVERIFY(driver.ran());
    QCOMPARE(listed, QStringList{QStringLiteral("Nome")});
    QCOMPARE(selected, QStringLiteral("Nome"));
    QVERIFY(hidden);
    QCOMPARE(v.toString(), QStringLiteral("AC")); // ResultField 1, the caller's ROWID
}

// A null value stands for closing without a choice. The list is ordered by name, so the first row
// is AC and the second GO.
void TstPesquisaGlobal5::closingWays_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QVariant>("expected");
    QTest::newRow("Esc in the grid") << "esc" << QVariant();
    QTest::newRow("B_Cancela") << "cancel" << QVariant();
    QTest::newRow("Enter in the grid") << "enter" << QVariant(QStringLiteral("AC"));
    QTest::newRow("double click on a row") << "double" << QVariant(QStringLiteral("GO"));
    QTest::newRow("B_OK") << "ok" << QVariant(QStringLiteral("AC"));
    QTest::newRow("OK on an empty result") << "okEmpty" << QVariant();
}

void TstPesquisaGlobal5::closingWays()
{
    QFETCH(QString, how);
    QFETCH(QVariant, expected);
    ModalDriver driver(m_dlg.get(), [&](QWidget* w) {
        TF_PesquisaGlobal5* d = dialogOf(w);
        widgets::DBGrid* grid = d->DBGrid1;
        if (how == QLatin1String("esc")) {
            grid->setFocus();
            QTest::keyClick(grid, Qt::Key_Escape);
        } else if (how == QLatin1String("cancel")) {
            QTest::mouseClick(d->B_Cancela, Qt::LeftButton);
        } else if (how == QLatin1String("enter")) {
            grid->setFocus();
            QTest::keyClick(grid, Qt::Key_Return);
        } else if (how == QLatin1String("double")) {
            // Records count from 0, so 1 is the second one, Goiás. gridRow turns it into the
            // grid's row before the cell is located.
            const QRect cell = grid->visualRect(grid->model()->index(grid->gridRow(1), 0));
            // A real double click starts with a single one, which makes the row current before the
            // second press confirms it.
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        } else if (how == QLatin1String("ok")) {
            QTest::mouseClick(d->B_OK, Qt::LeftButton);
        } else {
            // No state begins with "zzz", so B_OK has no current row to return and the result must
            // be null.
            typeAndSearch(d, QStringLiteral("zzz"));
            QCOMPARE(d->Query->recordCount(), 0);
            QTest::mouseClick(d->B_OK, Qt::LeftButton);
        }
    });
    const QVariant v = m_dlg->Open(kStatesSql, 1, 2, 1, pgWordSearch, QStringLiteral("Nome"));
    QVERIFY(driver.ran());
    // A null result alone would not show that Esc or B_Cancela closed the dialog, so this is
    // checked separately.
    QVERIFY(!driver.leftOpen());
    QCOMPARE(v.isNull(), expected.isNull());
    if (!expected.isNull())
        QCOMPARE(v.toString(), expected.toString());
}

// The table is dropped while the dialog is open, so the list loads normally and only the following
// search is refused by the database.
void TstPesquisaGlobal5::rejectedSearchIsReportedAndTheDialogStaysOpen()
{
    // A table of its own, because the callback destroys it; the shared states must stay intact for
    // the other tests.
    m_db->db().executeNative(QStringLiteral("CREATE TABLE TSRCH_GONE (ID INTEGER, NOME VARCHAR(20))"));
    m_db->db().execute(QStringLiteral("INSERT INTO TSRCH_GONE (ID, NOME) VALUES (1, 'um')"));
    m_db->db().execute(QStringLiteral("INSERT INTO TSRCH_GONE (ID, NOME) VALUES (2, 'dois')"));
    ErrorCapture errors;
    bool stillOpen = false;
    int rowsShown = -1;
    ModalDriver driver(m_dlg.get(), [&](QWidget* w) {
        TF_PesquisaGlobal5* d = dialogOf(w);
        // Has to come after Open has loaded the rows and before the search, otherwise Open itself
        // would fail.
        m_db->db().executeNative(QStringLiteral("DROP TABLE TSRCH_GONE"));
        // "um" fits one row, so a search that worked would have closed the dialog; staying open
        // therefore also shows that it failed.
        typeAndSearch(d, QStringLiteral("um"));
        stillOpen = d->isVisible();
        // Asked of the grid's model, so it covers what the user sees: the old rows must not remain
        // after the failure.
        rowsShown = d->DBGrid1->model()->rowCount();
        d->B_Cancela->click();
    });
    const QVariant v = m_dlg->Open(QStringLiteral("select ID \"Id\", NOME \"Nome\" from TSRCH_GONE"), 1, 2, 1,
                                   pgWordSearch, QString());
    QVERIFY(driver.ran());
    QCOMPARE(errors.errors.size(), 1);
    QVERIFY(stillOpen);
    QCOMPARE(rowsShown, 0);
    QVERIFY(v.isNull());
}

// A statement that fails at the start is passed on to the caller as DbError, unlike a failed
// search, which is reported while the dialog stays open.
void TstPesquisaGlobal5::rejectedStatementLeavesOpen()
{
    // The callback is empty because it should not run; ran() tells whether the dialog came up at
    // all.
    ModalDriver driver(m_dlg.get(), [](QWidget*) {});
    QVERIFY_THROWS_EXCEPTION(db::DbError, m_dlg->Open(QStringLiteral("select NAO_EXISTE from TAVRO_MAT.ESTADO"), 1, 1,
                                                      1, pgWordSearch, QString()));
    QVERIFY(!driver.ran());
    QVERIFY(!m_dlg->isVisible());
}

// The first call changes the case option, the word, the condition and the order. The second looks
// at the dialog before touching it, to see which of these are still there.
void TstPesquisaGlobal5::onlyTheWordAndCaseOptionSurviveACall()
{
    ModalDriver first(m_dlg.get(), [](QWidget* w) {
        TF_PesquisaGlobal5* d = dialogOf(w);
        d->RadioIdentico->click();
        // Fits two rows as stored, so the dialog stays open for the title click that follows.
        typeAndSearch(d, QStringLiteral("Mato"));
        clickTitle(d->DBGrid1->horizontalHeader(), 0);
        d->B_Cancela->click();
    });
    m_dlg->Open(kStatesSql, 1, 2, 1, pgWordSearch, QString());
    QVERIFY(first.ran());

    QString word;
    bool identico = false;
    bool searchEnabled = false, searchDisabledWhenEmpty = false;
    QStringList lines, linesAfterF3;
    int rows = -1;
    ModalDriver second(m_dlg.get(), [&](QWidget* w) {
        TF_PesquisaGlobal5* d = dialogOf(w);
        // The state left by the first call is read before the box is cleared, as that also changes
        // the button.
        word = d->Word_Search->text();
        identico = d->RadioIdentico->isChecked();
        searchEnabled = d->searchButton->isEnabled();
        lines = d->Query->sql();
        rows = d->Query->recordCount();
        d->Word_Search->clear();
        searchDisabledWhenEmpty = !d->searchButton->isEnabled();
        // F3 searches even while the button is disabled
        QTest::keyClick(d->DBGrid1, Qt::Key_F3);
        linesAfterF3 = d->Query->sql();
        d->B_Cancela->click();
    });
    m_dlg->Open(kStatesSql, 1, 2, 1, pgWordSearch, QString());
    QVERIFY(second.ran());
    QCOMPARE(word, QStringLiteral("Mato"));
    QVERIFY(identico);
    QVERIFY(searchEnabled);
    QVERIFY(searchDisabledWhenEmpty);
    // Neither a WHERE nor an ORDER BY line has come over, and all 8 rows are listed although
    // "Mato" is still in the box: the kept word is not searched for until the user asks.
    QCOMPARE(lines, wrappedStatement(kStatesSql));
    QCOMPARE(rows, 8);
    QCOMPARE(linesStartingWith(linesAfterF3, QStringLiteral("WHERE")), 1);
}

// In this style there is only a list to choose from, so the search must be out of reach by button,
// menu and key alike.
void TstPesquisaGlobal5::singleStyleShowsTheGridOnly()
{
    bool panelHidden = false, buttonHidden = false, searchDisabled = false, gridFocused = false;
    QStringList afterF3;
    ModalDriver driver(m_dlg.get(), [&](QWidget* w) {
        TF_PesquisaGlobal5* d = dialogOf(w);
        panelHidden = !d->Panel1->isVisible();
        buttonHidden = !d->searchButton->isVisible();
        searchDisabled = !d->Pesquisar1->isEnabled();
        gridFocused = d->DBGrid1->hasFocus();
        // F3 must have no effect here; the statement read next has to equal the one Open built.
        QTest::keyClick(d->DBGrid1, Qt::Key_F3);
        afterF3 = d->Query->sql();
        savePicture(d, QStringLiteral("pesquisaglobal5_single"));
        // Moves from AC to GO, so the returned value shows that the grid has the keyboard and
        // follows it.
        QTest::keyClick(d->DBGrid1, Qt::Key_Down);
        QTest::keyClick(d->DBGrid1, Qt::Key_Return);
    });
    // The positions are swapped compared with the other tests: column 2, the name, is returned,
    // and the list is ordered by Sigla.
    const QVariant v = m_dlg->Open(kStatesSql, 2, 1, 1, pgSingle, QStringLiteral("Sigla"));
    QVERIFY(driver.ran());
    QVERIFY(panelHidden);
    QVERIFY(buttonHidden);
    QVERIFY(searchDisabled);
    QVERIFY(gridFocused);
    QCOMPARE(afterF3, wrappedStatement(kStatesSql, QStringLiteral("Sigla")));
    QCOMPARE(v.toString(), QStringLiteral("Goiás")); // AC, then GO

    // and the word-search look, for a person to check
    ModalDriver picture(m_dlg.get(), [](QWidget* w) {
        TF_PesquisaGlobal5* d = dialogOf(w);
        // Two rows fit, so the dialog is still open when the picture is taken.
        typeAndSearch(d, QStringLiteral("mato"));
        savePicture(d, QStringLiteral("pesquisaglobal5_word"));
        d->B_Cancela->click();
    });
    m_dlg->Open(kStatesSql, 1, 2, 1, pgWordSearch, QStringLiteral("Nome"));
    QVERIFY(picture.ran());
}

// The macro supplies main() with the application object that the widgets need.
QTEST_MAIN(TstPesquisaGlobal5)
#include "tst_pesquisaglobal5.moc"
