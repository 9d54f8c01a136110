// The older, parameter-based pick list on both backends: the word as a LIKE pattern bound to the
// caller's WordSearch, the three search modes, the statement rewrite of a title click with its
// ascending/descending toggle and its undoing when the server refuses it, the row's columns kept
// for GetResults, and the dialog without its search panel.
#include "SearchTestSupport.h"
#include "SpreadsheetReader.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>

#include "search/TF_PesquisaGlobal.h"

#include "db/Field.h"

using namespace search;
using namespace searchtest;

namespace {

// The dialog fills :WordSearch. The name is compared in upper case, so the word must be bound in
// upper case too. The quoted aliases serve as field names and grid titles. The statement ends with
// its condition, so a test can append its own "order by".
const QString kCallerSql =
    QStringLiteral("select UF \"Sigla\", NOME \"Nome\" from TAVRO_MAT.ESTADO where Upper(NOME) like :WordSearch");

// The cast gives null for any other widget. The steps use the result unchecked, as the driver is
// aimed at this dialog.
TF_PesquisaGlobal* dialogOf(QWidget* w) { return qobject_cast<TF_PesquisaGlobal*>(w); }

// Returns one column of the fetched rows from top to bottom. The field is looked up once and must
// exist in the result.
QStringList columnValues(db::Query* q, const QString& field)
{
    QStringList out;
    const db::Field* f = q->fieldByName(field);
    for (int r = 0; r < q->recordCount(); ++r)
        out << q->value(r, f->index()).toString();
    return out;
}

// Searches as a user would, with key presses ending in Return. It needs the dialog on screen, so
// it is called from a driver's steps. An empty word just sends Return.
void typeAndSearch(TF_PesquisaGlobal* d, const QString& word)
{
    d->Word_Search->setFocus();
    d->Word_Search->clear();
    typeText(d->Word_Search, word);
    QTest::keyClick(d->Word_Search, Qt::Key_Return);
}

} // namespace

class TstPesquisaGlobal : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void searchModes_data();
    void searchModes();
    void hostileWordIsOnlyBound();
    void titleClicksToggleTheDirection();
    void refusedRewriteIsUndone();
    void resultsOfTheChosenRow();
    void exportsTheResultsAsShown();
    void withoutWordSearchTheCallersValueStands();
    void rejectedStatementLeavesOpen();

private:
    // The dialog keeps using this connection. It is declared first so that, with members destroyed
    // in reverse order, it outlives the dialog.
    std::unique_ptr<TestDb> m_db;
    std::unique_ptr<TF_PesquisaGlobal> m_dlg;
};

void TstPesquisaGlobal::initTestCase()
{
    answerMessageBoxes();
    m_db = std::make_unique<TestDb>();
    fillStates(m_db->db());
    m_dlg = std::make_unique<TF_PesquisaGlobal>(&m_db->db());
}

void TstPesquisaGlobal::cleanupTestCase()
{
    // The dialog goes before the database whose connection it was given.
    m_dlg.reset();
    m_db.reset();
}

void TstPesquisaGlobal::init()
{
    // One dialog serves all the tests, so what they change is put back here: statement, result
    // column, word search and mode. Without this, the ResultField of 2 from one test would reach
    // the next.
    m_dlg->Query->setSql(kCallerSql);
    m_dlg->ResultField = 1;
    m_dlg->WordSearch = true;
    m_dlg->RadioButton1->setChecked(true);
}

void TstPesquisaGlobal::searchModes_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("bound");
    QTest::addColumn<QStringList>("siglas");
    // The blanks around the word are dropped and it is put in upper case before the percent signs
    // are added: " grosso " becomes %GROSSO%.
    QTest::newRow("Conteúdo") << "RadioButton1" << " grosso " << "%GROSSO%" << QStringList{"MT", "MS"};
    // Paraná comes before Pará because the database's order places "á" after "n".
    QTest::newRow("Iniciado por") << "RadioButton2" << "pa" << "PA%" << QStringList{"PR", "PA"};
    QTest::newRow("Finalizado por") << "RadioButton3" << "sul" << "%SUL" << QStringList{"MS"};
}

void TstPesquisaGlobal::searchModes()
{
    QFETCH(QString, mode);
    QFETCH(QString, word);
    QFETCH(QString, bound);
    QFETCH(QStringList, siglas);
    m_dlg->Query->setSql(kCallerSql + QStringLiteral(" order by NOME"));
    int firstList = -1;
    QString firstPattern, pattern;
    QStringList found;
    // Open() blocks until the dialog closes, so the driver must exist beforehand. Its steps run
    // while the dialog is up and store what they see in the captured variables, which are compared
    // afterwards.
    ModalDriver driver(m_dlg.get(), [&](QWidget* w) {
        TF_PesquisaGlobal* d = dialogOf(w);
        firstList = d->Query->recordCount();
        // Read before anything is typed: showing the dialog already searches with an empty word,
        // whose pattern "%%" admits all eight states.
        firstPattern = d->Query->paramByName(QStringLiteral("WordSearch")).value.toString();
        d->findChild<QRadioButton*>(mode)->click();
        typeAndSearch(d, word);
        pattern = d->Query->paramByName(QStringLiteral("WordSearch")).value.toString();
        found = columnValues(d->Query, QStringLiteral("Sigla"));
        // Closing the dialog is what lets Open() return.
        d->B_Cancela->click();
    });
    m_dlg->Open();
    QVERIFY(driver.ran());
    QCOMPARE(firstList, 8);
    QCOMPARE(firstPattern, QStringLiteral("%%"));
    QCOMPARE(pattern, bound);
    QCOMPARE(found, siglas);
}

void TstPesquisaGlobal::hostileWordIsOnlyBound()
{
    // The word holds a quote, a semicolon and comment marks. The statement must keep its text, and
    // the word must arrive whole, in upper case, as one parameter value that matches no state.
    const QString word = QStringLiteral("x' or 1=1; drop table TAVRO_MAT.ESTADO; /* --");
    QStringList lines;
    QString pattern;
    int rows = -1;
    ErrorCapture errors;
    ModalDriver driver(m_dlg.get(), [&](QWidget* w) {
        TF_PesquisaGlobal* d = dialogOf(w);
        typeAndSearch(d, word);
        lines = d->Query->sql();
        pattern = d->Query->paramByName(QStringLiteral("WordSearch")).value.toString();
        rows = d->Query->recordCount();
        d->B_Cancela->click();
    });
    m_dlg->Open();
    QVERIFY(driver.ran());
    QVERIFY(errors.errors.isEmpty());
    QCOMPARE(lines, QStringList{kCallerSql});
    QCOMPARE(pattern, QStringLiteral("%X' OR 1=1; DROP TABLE TAVRO_MAT.ESTADO; /* --%"));
    QCOMPARE(rows, 0);
}

void TstPesquisaGlobal::titleClicksToggleTheDirection()
{
    QList<QStringList> orders;
    QStringList endings;
    ModalDriver driver(m_dlg.get(), [&](QWidget* w) {
        TF_PesquisaGlobal* d = dialogOf(w);
        typeAndSearch(d, QString()); // a condition whose pattern admits every row
        QHeaderView* header = d->DBGrid1->horizontalHeader();
        // Repeated clicks on one title go ascending, descending, ascending, and a click on another
        // title starts again at ascending.
        for (const char* title : {"Sigla", "Sigla", "Sigla", "Nome"}) {
            clickTitle(header, d->DBGrid1->columnOfField(QString::fromLatin1(title)));
            orders << columnValues(d->Query, QStringLiteral("Sigla"));
            const QString text = d->Query->sqlText();
            // Only the part from the last "order by" is kept, which shows that each click replaces
            // the previous order and its direction mark.
            endings << text.mid(text.lastIndexOf(QLatin1String(" order by ")));
        }
        d->B_Cancela->click();
    });
    m_dlg->Open();
    QVERIFY(driver.ran());
    const QStringList ascending{"AC", "GO", "MS", "MT", "PA", "PR", "SC", "SP"};
    QStringList descending = ascending;
    std::reverse(descending.begin(), descending.end());
    QCOMPARE(orders.size(), 4);
    QCOMPARE(orders.at(0), ascending);
    QCOMPARE(orders.at(1), descending);
    QCOMPARE(orders.at(2), ascending);
    // By name, MT comes before MS and PR before PA, the reverse of their order by code, so this
    // list cannot be left over from the click before.
    QCOMPARE(orders.at(3), QStringList({"AC", "GO", "MT", "MS", "PR", "PA", "SC", "SP"}));
    QCOMPARE(endings.at(0), QStringLiteral(" order by \"Sigla\" ASC /* ORDER ASC */"));
    QCOMPARE(endings.at(1), QStringLiteral(" order by \"Sigla\" DESC /* ORDER DESC */"));
    QCOMPARE(endings.at(2), QStringLiteral(" order by \"Sigla\" ASC /* ORDER ASC */"));
    QCOMPARE(endings.at(3), QStringLiteral(" order by \"Nome\" ASC /* ORDER ASC */"));
}

void TstPesquisaGlobal::refusedRewriteIsUndone()
{
    // "where" is looked for anywhere, so a title holding it cuts the statement in the wrong place
    const QString sql = QStringLiteral("select UF \"Sigla\", NOME \"Elsewhere\" from TAVRO_MAT.ESTADO "
                                       "where Upper(NOME) like :WordSearch");
    m_dlg->Query->setSql(sql);
    // Made for this test alone, so that it can read which box appeared.
    MessageAnswers messages;
    ErrorCapture errors;
    QStringList after;
    int rows = -1;
    bool open = false;
    ModalDriver driver(m_dlg.get(), [&](QWidget* w) {
        TF_PesquisaGlobal* d = dialogOf(w);
        typeAndSearch(d, QStringLiteral("mato"));
        clickTitle(d->DBGrid1->horizontalHeader(), 0);
        after = d->Query->sql();
        open = d->Query->isOpen();
        rows = d->Query->recordCount();
        d->B_Cancela->click();
    });
    m_dlg->Open();
    QVERIFY(driver.ran());
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("Erro no filtro!")});
    QCOMPARE(messages.asked.first().icon, widgets::MsgIcon::Error);
    // The refusal is told to the user in the message box only, and no error is reported besides
    // it.
    QVERIFY(errors.errors.isEmpty());
    QCOMPARE(after, QStringList{sql});
    QVERIFY(open);
    QCOMPARE(rows, 2); // the word's parameter kept its value through the undoing
}

void TstPesquisaGlobal::resultsOfTheChosenRow()
{
    m_dlg->Query->setSql(kCallerSql + QStringLiteral(" order by UF"));
    ModalDriver pick(m_dlg.get(), [](QWidget* w) {
        TF_PesquisaGlobal* d = dialogOf(w);
        d->DBGrid1->setFocus();
        // The list is ordered by UF and starts at AC, so one step down reaches GO, and Return
        // chooses it.
        QTest::keyClick(d->DBGrid1, Qt::Key_Down);
        QTest::keyClick(d->DBGrid1, Qt::Key_Return);
    });
    m_dlg->ResultField = 2;
    // Open() returns the column that ResultField names, counted from 1, so 2 gives the state's
    // name. GetResults counts the same way, and 3 throws because the row has two columns.
    const QVariant v = m_dlg->Open();
    QVERIFY(pick.ran());
    QCOMPARE(v.toString(), QStringLiteral("Goiás"));
    QCOMPARE(m_dlg->GetResults(1).toString(), QStringLiteral("GO"));
    QCOMPARE(m_dlg->GetResults(2).toString(), QStringLiteral("Goiás"));
    QVERIFY_THROWS_EXCEPTION(db::DbError, m_dlg->GetResults(3));

    ModalDriver cancel(m_dlg.get(), [](QWidget* w) { dialogOf(w)->B_Cancela->click(); });
    // Cancelling returns a null value, which tells it apart from a chosen row.
    QVERIFY(m_dlg->Open().isNull());
    QVERIFY(cancel.ran());
    QCOMPARE(m_dlg->GetResults(1).toString(), QStringLiteral("GO")); // Cancel leaves them
}

void TstPesquisaGlobal::exportsTheResultsAsShown()
{
    m_dlg->Query->setSql(kCallerSql + QStringLiteral(" order by NOME"));
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("estados"));
    QString proposed;
    QString typed;
    ModalDriver driver(m_dlg.get(), [&](QWidget* w) {
        TF_PesquisaGlobal* d = dialogOf(w);
        typeAndSearch(d, QStringLiteral("grosso"));
        // The answer is arranged before the key press that brings up the export dialog.
        answerExportDialog(base, true, &proposed);
        // Ctrl+E in the word box exports (it does not move to the end of the line)
        d->Word_Search->setFocus();
        QTest::keyClick(d->Word_Search, Qt::Key_E, Qt::ControlModifier);
        typed = d->Word_Search->text();
        d->B_Cancela->click();
    });
    m_dlg->Open();
    QVERIFY(driver.ran());
    QCOMPARE(typed, QStringLiteral("grosso"));
    QVERIFY2(proposed.startsWith(m_dlg->windowTitle().simplified()), qPrintable(proposed));
    // The file holds the titles and the two rows found, in the order of the grid, and not all
    // eight states.
    QCOMPARE(libreOfficeShown(base + QStringLiteral(".csv")),
             (QList<QStringList>{{QStringLiteral("Sigla"), QStringLiteral("Nome")},
                                 {QStringLiteral("MT"), QStringLiteral("Mato Grosso")},
                                 {QStringLiteral("MS"), QStringLiteral("Mato Grosso do Sul")}}));
}

void TstPesquisaGlobal::withoutWordSearchTheCallersValueStands()
{
    m_dlg->WordSearch = false;
    m_dlg->Query->setSql(kCallerSql + QStringLiteral(" order by UF"));
    // With the word search off, the caller supplies the pattern itself. "S%" must survive the
    // opening and F3, leaving SC and SP.
    m_dlg->Query->setParam(QStringLiteral("WordSearch"), QStringLiteral("S%"));
    m_dlg->Word_Search->setText(QStringLiteral("left from before"));
    bool panelHidden = false, searchDisabled = false;
    QStringList shown, afterF3;
    ModalDriver driver(m_dlg.get(), [&](QWidget* w) {
        TF_PesquisaGlobal* d = dialogOf(w);
        panelHidden = !d->Panel1->isVisible();
        searchDisabled = !d->Pesquisar1->isEnabled();
        shown = columnValues(d->Query, QStringLiteral("Sigla"));
        QTest::keyClick(d->DBGrid1, Qt::Key_F3);
        afterF3 = columnValues(d->Query, QStringLiteral("Sigla"));
        savePicture(d, QStringLiteral("pesquisaglobal_grid_only"));
        d->B_Cancela->click();
    });
    m_dlg->Open();
    QVERIFY(driver.ran());
    QVERIFY(panelHidden);
    QVERIFY(searchDisabled);
    QCOMPARE(shown, QStringList({"SC", "SP"}));
    QCOMPARE(afterF3, shown);
    QVERIFY(m_dlg->Word_Search->text().isEmpty()); // every show starts without a word
}

void TstPesquisaGlobal::rejectedStatementLeavesOpen()
{
    // The column does not exist, so the server refuses the statement as the dialog opens its
    // query. The exception leaves Open() before anything is shown, and the driver's steps never
    // run.
    m_dlg->Query->setSql(QStringLiteral("select NAO_EXISTE from TAVRO_MAT.ESTADO where NOME like :WordSearch"));
    ModalDriver driver(m_dlg.get(), [](QWidget*) {});
    QVERIFY_THROWS_EXCEPTION(db::DbError, m_dlg->Open());
    QVERIFY(!driver.ran());
}

// The macro supplies the application object that the dialog's widgets and the simulated key
// presses need.
QTEST_MAIN(TstPesquisaGlobal)
#include "tst_pesquisaglobal.moc"
