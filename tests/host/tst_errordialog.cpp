// The error dialog on each backend: the message the host's database gives for a raw error text,
// the copy for support, silent aborts, the accounting branch with its two blocks, and the dialog's
// look (a picture of it is written beside the test for a person to look at).

#include "MessageAnswers.h"
#include "ModalDriver.h"
#include "ModuleSession.h"
#include "host/TF_Erro.h"
#include "db/Abort.h"
#include "db/DbFailure.h"
#include "db/Field.h"
#include "db/Query.h"
#include "widgets/ErrorReporter.h"
#include "widgets/MessageService.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

using db::Params;

using testkit::ModalDriver;

namespace {

// Answers the error dialog each time it is shown modally and active (its keys reach it only then):
// notes what it showed, then closes it the way the user would.
class DialogDriver {
public:
    // OkButton clicks SpeedButton1 with the mouse; EnterKey sends Return to the dialog itself.
    enum class Close { OkButton, EnterKey };

    // The filter compares addresses, so another TF_Erro on screen is left alone. Both lambdas keep
    // references, to the dialog and to this object, so the dialog must be declared before the
    // driver and the driver must stay where it was built.
    explicit DialogDriver(host::TF_Erro& dialog, Close how = Close::OkButton)
        : m_driver(ModalDriver::modal<host::TF_Erro>([&dialog](host::TF_Erro& d) { return &d == &dialog; }, true),
                   ModalDriver::on<host::TF_Erro>([this, how](host::TF_Erro& d) { answer(d, how); }),
                   {.leftOpen = ModalDriver::LeftOpen::Stay, .everyShowing = true})
    {
    }

    // Counts over the driver's whole life and is not reset between calls: a second Translate that
    // shows the box makes it 2, and one that shows nothing leaves it as it was.
    int shown = 0;
    QString memo;
    QImage picture;

private:
    // Runs while the box is still open, so text and picture are taken before the click or key that
    // ends the modal loop. The test reads them after Translate has returned.
    void answer(host::TF_Erro& dialog, Close how)
    {
        ++shown;
        memo = dialog.findChild<QPlainTextEdit*>(QStringLiteral("Memo1"))->toPlainText();
        picture = dialog.grab().toImage();
        if (how == Close::OkButton)
            QTest::mouseClick(dialog.findChild<QToolButton*>(QStringLiteral("SpeedButton1")), Qt::LeftButton);
        else
            QTest::keyClick(&dialog, Qt::Key_Return);
    }

    // Declared last, so the counters and results that its callback writes exist before it starts
    // and outlive it on destruction.
    ModalDriver m_driver;
};

// The list of accounting inconsistencies as the printing layer will make it: a query of the
// recorded inconsistencies; showing it notes what it holds.
struct InconsistencyLog {
    // Kept apart from the dialog because the code under test owns the dialog through a unique_ptr
    // and may destroy it before the test looks. made = 1 with shown = 0 means that a dialog was
    // built but its list was not displayed.
    int made = 0;
    int shown = 0;
    int rowsShown = 0;
    QString failWith; // the dialog's query fails to open with this text
};

class TestInconsistencyDialog : public host::AccountingInconsistencyDialog {
public:
    // Sets only the SQL and opens nothing. A bad table name therefore does not fail here but when
    // the code under test opens the query it gets from inconsistencies().
    TestInconsistencyDialog(InconsistencyLog& log) : m_log(log), m_query(&host::Database1())
    {
        ++m_log.made;
        // With failWith = "TABELA_QUE_NAO_EXISTE" the text becomes "select * from
        // TAVRO_FIS.TABELA_QUE_NAO_EXISTE". The log must be filled before the factory runs, since
        // the name is read once, here.
        m_query.setSql(m_log.failWith.isEmpty()
                           ? QStringLiteral("select * from TAVRO_FIS.INCONSISTENCIA_CONTABILIZACAO")
                           : QStringLiteral("select * from TAVRO_FIS.") + m_log.failWith);
    }
    db::Query& inconsistencies() override { return m_query; }
    // Does not block, unlike a real modal dialog, and counts the rows of a query that the caller
    // must have opened already.
    void showModal() override
    {
        ++m_log.shown;
        m_log.rowsShown = m_query.recordCount();
    }

private:
    InconsistencyLog& m_log;
    db::Query m_query;
};

// Inserts n rows with ids from 901 upwards, so n = 2 gives 901 and 902, and n = 0 inserts nothing.
// A second call on the same database starts at 901 again.
void addPending(db::Connection& c, int n)
{
    for (int i = 1; i <= n; ++i)
        c.execute(QStringLiteral("insert into TAVRO_FIS.INCONSISTENCIA_CONTABIL_PENDENTE "
                                 "(ID_INCONSISTENCIA, CODIGO_EMPRESA, DOCUMENTO, DESCRICAO, VALOR) "
                                 "values (:id, 1, 'NF 10', 'Conta contábil não informada', 12.5)"),
                  Params().setInteger(QStringLiteral("id"), 900 + i));
}

// The table name is joined into the SQL as it stands, so pass fixed names only. count(*) without
// grouping gives exactly one row, which is why first() needs no check for an empty result.
qint64 countOf(db::Connection& c, const QString& table)
{
    return c.query(QStringLiteral("select count(*) from ") + table).rows.first().first().toLongLong();
}

// The clipboard is emptied first, so an action that copies nothing yields an empty string and not
// the text of an earlier copy. The action is triggered directly, so the dialog may already be
// closed.
QString clipboardAfterCopy(host::TF_Erro& dialog)
{
    QApplication::clipboard()->clear();
    dialog.findChild<QAction*>(QStringLiteral("Copiarinformaestcnicas1"))->trigger();
    return QApplication::clipboard()->text();
}

// Written in the host's SQL. The tests pass this block and the next through rendered() before
// comparing, so the same constants serve on each backend.
const char GravaSql[] = "BEGIN  TAVRO_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;";
// Holds two steps, a procedure call and a delete, so the tests compare the whole list that
// rendered() gives for it instead of assuming one statement.
const char ZeraSql[] = "BEGIN  TAVRO_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;"
                       "  DELETE TAVRO_FIS.INCONSISTENCIA_CONTABILIZACAO;END;";

} // namespace

class TestErrorDialog : public QObject {
    Q_OBJECT

private slots:
    void cleanup();
    void look();
    void translatesTheRawText_data();
    void translatesTheRawText();
    void enterCloses();
    void copyForSupport();
    void silentAbortShowsNothing();
    void failedTranslationShowsTheRawText();
    void otherExceptionKinds();
    void accountingBranch_data();
    void accountingBranch();
    void accountingBranchFailures();
    void followsTheLanguage();
    void databaseFailureInTheUsersWords_data();
    void databaseFailureInTheUsersWords();
};

// Qt Test calls this after each test function and each data row, also when a check has failed. The
// factory and the handler are static and capture locals of the test by reference; left in place,
// they would refer to destroyed objects in the next test.
void TestErrorDialog::cleanup()
{
    host::TF_Erro::setInconsistencyDialogFactory({});
    widgets::ErrorReporter::setHandler({});
}

// Builds the dialog with no session and no database: its look must not depend on either. Children
// are found by object name, so renaming one makes findChild return null here.
void TestErrorDialog::look()
{
    host::TF_Erro dialog;
    QCOMPARE(dialog.objectName(), QStringLiteral("F_Erro"));
    QCOMPARE(dialog.size(), QSize(479, 208));
    QVERIFY(dialog.windowFlags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Mensagem"));
    QCOMPARE(dialog.palette().color(QPalette::Window), QColor(Qt::white));

    auto* background = dialog.findChild<QLabel*>(QStringLiteral("Image1"));
    QCOMPARE(background->geometry(), QRect(0, 0, 479, 208));
    QVERIFY(!background->pixmap().isNull());
    auto* icon = dialog.findChild<QLabel*>(QStringLiteral("Image2"));
    QCOMPARE(icon->size(), QSize(53, 57));
    // Integer division makes the middle 239. The icon is 53 wide and right() is left + 52, so its
    // left edge may be at most 186.
    QVERIFY(icon->geometry().right() < 479 / 2);
    auto* memo = dialog.findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
    QCOMPARE(memo->size(), QSize(305, 90));
    QVERIFY(memo->isReadOnly());
    // bottom() is the icon's last pixel row (top + height - 1), so the memo starts at that row or
    // lower.
    QVERIFY(memo->y() >= icon->geometry().bottom());
    QCOMPARE(memo->frameShape(), QFrame::NoFrame);
    QCOMPARE(memo->palette().color(QPalette::Text), QColor(0, 0, 128));
    // With this policy the memo emits customContextMenuRequested instead of opening Qt's own edit
    // menu; the signal is emitted by hand further down.
    QCOMPARE(memo->contextMenuPolicy(), Qt::CustomContextMenu);
    auto* ok = dialog.findChild<QToolButton*>(QStringLiteral("SpeedButton1"));
    QCOMPARE(ok->text(), QStringLiteral("&OK"));
    QVERIFY(ok->autoRaise());
    QVERIFY(ok->font().bold());
    QCOMPARE(ok->cursor().shape(), Qt::PointingHandCursor);
    QVERIFY(ok->geometry().left() > 479 / 2);
    QVERIFY(ok->geometry().top() > memo->geometry().bottom());
    QCOMPARE(dialog.findChild<QAction*>(QStringLiteral("Copiarinformaestcnicas1"))->text(),
             QStringLiteral("Copiar informações técnicas"));
    auto* close = dialog.findChild<QAction*>(QStringLiteral("Fechar1"));
    QCOMPARE(close->text(), QStringLiteral("Fechar"));
    // Key_Return is the main Enter key. Qt treats the keypad's Key_Enter as a different key.
    QCOMPARE(close->shortcut(), QKeySequence(Qt::Key_Return));

    // the memo's context menu holds the two entries
    auto* menu = dialog.findChild<QMenu*>(QStringLiteral("PopupMenu1"));
    QVERIFY(!menu->isVisible());
    // Emitting the signal runs the connected code at once. That code must open the menu without
    // waiting for a choice, or the visibility check that follows would come only after the menu
    // had closed.
    emit memo->customContextMenuRequested(QPoint(10, 10));
    QVERIFY(menu->isVisible());
    // List comparison checks the order too: copy first, then close.
    QCOMPARE(menu->actions(), (QList<QAction*>{dialog.findChild<QAction*>(QStringLiteral("Copiarinformaestcnicas1")), close}));
    menu->close();
}

// The raw texts are passed in as data, not provoked, so both wordings of a duplicate key are tried
// on each backend and must give the same message.
void TestErrorDialog::translatesTheRawText_data()
{
    QTest::addColumn<QString>("raw");
    QTest::addColumn<QString>("shown");
    QTest::newRow("unique key, server wording")
        << QStringLiteral("ERROR:  duplicate key value violates unique constraint \"gta_pkey\"")
        << QStringLiteral("Registro já cadastrado: a chave informada já existe.");
    QTest::newRow("unique key, file wording") << QStringLiteral("UNIQUE constraint failed: TAVRO_PEC__GTA.ID_GTA")
                                              << QStringLiteral("Registro já cadastrado: a chave informada já existe.");
    QTest::newRow("lost connection")
        << QStringLiteral("server closed the connection unexpectedly\n\tThis probably means the server terminated")
        << QStringLiteral("Conexão com o banco de dados perdida. Feche a tela e entre novamente.");
    // A text without a known pattern comes back unchanged, so the user sees the original words.
    QTest::newRow("text the function does not know") << QStringLiteral("Tipo de dado inválido!")
                                                     << QStringLiteral("Tipo de dado inválido!");
    // Even with nothing to say the box is shown: the test expects one showing with an empty memo.
    QTest::newRow("empty text: an empty box") << QString() << QString();
}

void TestErrorDialog::translatesTheRawText()
{
    QFETCH(QString, raw);
    QFETCH(QString, shown);
    ModuleSession s;
    host::TF_Erro dialog;
    DialogDriver driver(dialog);
    // Translate is modal and returns only once the driver has closed the box. The checks after it
    // therefore see the closed dialog and its result.
    dialog.Translate(std::make_exception_ptr(db::DbError(raw)));
    QCOMPARE(driver.shown, 1);
    QCOMPARE(driver.memo, shown);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // Exactly the translation query is expected and nothing else. The raw text travels as a bound
    // text parameter, so the quotes in a constraint name cannot disturb the statement.
    QCOMPARE(s.recorder.statements, s.rendered(QStringLiteral("select tavro.pkg_erro.mensagem_erro(:1) mensagem from dual")));
    QCOMPARE(s.recorder.types.first(), QList<db::ParamType>{db::ParamType::Text});

    // One row is enough for a picture. The backend is part of the file name, so a run on one
    // backend does not overwrite the picture from another.
    if (QTest::currentDataTag() == QLatin1String("lost connection")) {
        const QString file = QDir(QCoreApplication::applicationDirPath())
                                 .filePath(QStringLiteral("F_Erro_%1.png").arg(TestDb::backend()));
        QVERIFY(driver.picture.save(file));
        qInfo("picture of the dialog: %s", qPrintable(file));
    }
}

void TestErrorDialog::enterCloses()
{
    ModuleSession s;
    host::TF_Erro dialog;
    DialogDriver driver(dialog, DialogDriver::Close::EnterKey);
    dialog.Translate(std::make_exception_ptr(db::DbError(QStringLiteral("x"))));
    QCOMPARE(driver.shown, 1);
    QVERIFY(!dialog.isVisible());
}

void TestErrorDialog::copyForSupport()
{
    ModuleSession s;
    host::TF_Erro dialog;
    DialogDriver driver(dialog);
    const QString raw = QStringLiteral("NOT NULL constraint failed: TAVRO_PEC__DIA.NUMERO_DIA");
    // The driver has closed the box by the time this returns, so the copy below also checks that
    // the dialog keeps both texts after it is hidden.
    dialog.Translate(std::make_exception_ptr(db::DbError(raw)));
    QCOMPARE(clipboardAfterCopy(dialog),
             QStringLiteral("****** Mensagem Exibida ******\n"
                            "Campo obrigatório não informado.\n"
                            "\n"
                            "****** Mensagem Técnica ******\n")
                 + raw + QStringLiteral("\n"));

    // a message of several lines keeps them, and a message the function leaves alone shows twice
    const QString twoLines = QStringLiteral("primeira linha\nsegunda linha");
    // Reuses the same dialog: the new message must replace both parts of the earlier one.
    // toStdString() gives UTF-8 for what().
    dialog.Translate(std::make_exception_ptr(std::runtime_error(twoLines.toStdString())));
    QCOMPARE(clipboardAfterCopy(dialog),
             QStringLiteral("****** Mensagem Exibida ******\nprimeira linha\nsegunda linha\n\n"
                            "****** Mensagem Técnica ******\nprimeira linha\nsegunda linha\n"));
}

// Tries the abort by three routes: straight into Translate, through report(), and thrown inside
// guard().
void TestErrorDialog::silentAbortShowsNothing()
{
    ModuleSession s;
    host::TF_Erro dialog;
    DialogDriver driver(dialog);
    dialog.Translate(std::make_exception_ptr(db::Abort()));
    widgets::ErrorReporter::setHandler([&dialog](std::exception_ptr e) { dialog.Translate(e); });
    widgets::ErrorReporter::report(std::make_exception_ptr(db::Abort()));
    // guard() catches the exception and tells the caller by returning false that the work did not
    // finish.
    QVERIFY(widgets::ErrorReporter::guard([] { throw db::Abort(); }) == false);
    QCOMPARE(driver.shown, 0);
    // The abort has to be recognised before the database is asked, so not even the translation
    // query may appear.
    QVERIFY(s.recorder.statements.isEmpty());

    // the same hook shows a real error
    widgets::ErrorReporter::guard([] { throw db::DbError(QStringLiteral("x")); });
    // Shows that the handler really leads to the dialog; without this, the zero above could just
    // mean that nothing was connected.
    QCOMPARE(driver.shown, 1);
}

void TestErrorDialog::failedTranslationShowsTheRawText()
{
    ModuleSession s;
    host::TF_Erro dialog;
    DialogDriver driver(dialog);
    // Makes the translation statement itself fail, while the rest of the session goes on working.
    s.recorder.failOn = QStringLiteral("mensagem_erro");
    s.recorder.failMessage = QStringLiteral("no connection to the server");
    // The history is shared by the whole process, so it is cleared before the call for the count
    // of 1 to mean this message alone.
    widgets::MessageService::clearHistory();
    // Answers the message box at once; without a responder the test could wait for a user.
    widgets::MessageService::setResponder([](const widgets::MessageRequest&) { return widgets::MsgButton::Ok; });
    // the database cannot translate: the user still learns that the operation failed, and why
    dialog.Translate(std::make_exception_ptr(db::DbError(QStringLiteral("UNIQUE constraint failed: X.Y"))));
    // Removed before the first check, because a failing QCOMPARE returns from the function and
    // would leave the responder set for later tests.
    widgets::MessageService::setResponder({});
    QCOMPARE(driver.shown, 0);
    QCOMPARE(widgets::MessageService::history().size(), 1);
    QCOMPARE(widgets::MessageService::history().first().icon, widgets::MsgIcon::Error);
    // The box must carry the error of the user's operation, not "no connection to the server",
    // which is only the reason the translation failed.
    QCOMPARE(widgets::MessageService::history().first().text, QStringLiteral("UNIQUE constraint failed: X.Y"));
    widgets::MessageService::clearHistory();
}

void TestErrorDialog::otherExceptionKinds()
{
    ModuleSession s;
    host::TF_Erro dialog;
    DialogDriver driver(dialog);
    // an error of the library, not of the database: its text goes the same way
    dialog.Translate(std::make_exception_ptr(std::out_of_range("índice fora dos limites")));
    QCOMPARE(driver.shown, 1);
    QCOMPARE(driver.memo, QStringLiteral("índice fora dos limites"));

    // something that is no exception class at all: no translation, a plain error box
    s.recorder.clear();
    {
        MessageAnswers answers;
        // An int has no what(), so there is no text to translate and the generic branch must take
        // it.
        dialog.Translate(std::make_exception_ptr(42));
        QCOMPARE(answers.asked.size(), 1);
        QCOMPARE(answers.asked.first().icon, widgets::MsgIcon::Error);
    }
    // Still 1 from the first half: the error dialog was not used for the int. The recorder was
    // cleared in between, so the next check covers the second half only.
    QCOMPARE(driver.shown, 1);
    QVERIFY(s.recorder.statements.isEmpty());
}

void TestErrorDialog::accountingBranch_data()
{
    QTest::addColumn<int>("pending");
    QTest::addColumn<bool>("withDialog");
    QTest::addColumn<int>("shown");
    QTest::newRow("inconsistencies, list shown") << 2 << true << 1;
    QTest::newRow("no inconsistencies, nothing shown") << 0 << true << 0;
    // Without a factory the two pending rows must still be recorded and cleared; only the display
    // drops out.
    QTest::newRow("no list in the module") << 2 << false << 0;
}

void TestErrorDialog::accountingBranch()
{
    QFETCH(int, pending);
    QFETCH(bool, withDialog);
    QFETCH(int, shown);
    ModuleSession s;
    host::TF_Erro dialog;
    DialogDriver driver(dialog);
    InconsistencyLog log;
    if (withDialog)
        host::TF_Erro::setInconsistencyDialogFactory(
            [&log] { return std::make_unique<TestInconsistencyDialog>(log); });

    // an error shown before: its technical text is what a copy gives afterwards
    dialog.Translate(std::make_exception_ptr(db::DbError(QStringLiteral("anterior"))));
    QCOMPARE(driver.shown, 1);
    // Added only now, after the ordinary error, so the rows can be handled by nothing but the
    // accounting error below.
    addPending(s.db(), pending);
    // Drops the translation of "anterior", so that first() below is the recording block.
    s.recorder.clear();

    // CTB_ONLINE stands in the middle of the text, so the branch must be chosen by searching the
    // message, not by comparing all of it.
    dialog.Translate(std::make_exception_ptr(
        db::DbError(QStringLiteral("ORA-20100: CTB_ONLINE - lançamento contábil rejeitado"))));

    QCOMPARE(driver.shown, 1); // the error dialog itself stays hidden
    // With a factory the dialog is made even when there are no rows, because its query is what
    // tells whether there is something to show.
    QCOMPARE(log.made, withDialog ? 1 : 0);
    QCOMPARE(log.shown, shown);
    if (shown)
        QCOMPARE(log.rowsShown, pending);
    // both blocks ran, first and last
    QCOMPARE(s.recorder.statements.first(), s.rendered(QString::fromLatin1(GravaSql)).first());
    const QStringList zera = s.rendered(QString::fromLatin1(ZeraSql));
    // Takes the tail of the list: with 5 recorded statements and a block of 2, mid(3) gives the
    // last two. Anything run after the clearing block would break the match.
    QCOMPARE(s.recorder.statements.mid(s.recorder.statements.size() - zera.size()), zera);
    QVERIFY(!s.recorder.statements.join(QLatin1Char('\n')).contains(QStringLiteral("mensagem_erro")));
    // Both tables must end empty in each row of the data, whether or not the list was displayed.
    QCOMPARE(countOf(s.db(), QStringLiteral("TAVRO_FIS.INCONSISTENCIA_CONTABIL_PENDENTE")), 0);
    QCOMPARE(countOf(s.db(), QStringLiteral("TAVRO_FIS.INCONSISTENCIA_CONTABILIZACAO")), 0);
    // The accounting branch does not replace the remembered technical text, so the copy still ends
    // with the earlier error.
    QVERIFY(clipboardAfterCopy(dialog).endsWith(QStringLiteral("****** Mensagem Técnica ******\nanterior\n")));
}

void TestErrorDialog::accountingBranchFailures()
{
    ModuleSession s;
    host::TF_Erro dialog;
    DialogDriver driver(dialog);
    InconsistencyLog log;
    host::TF_Erro::setInconsistencyDialogFactory([&log] { return std::make_unique<TestInconsistencyDialog>(log); });
    // One exception_ptr serves both halves, since rethrowing it does not use it up.
    const auto ctb = std::make_exception_ptr(db::DbError(QStringLiteral("CTB_ONLINE")));
    const QStringList zera = s.rendered(QString::fromLatin1(ZeraSql));

    // the list fails to open: the clearing block still runs, then the failure leaves
    log.failWith = QStringLiteral("TABELA_QUE_NAO_EXISTE");
    addPending(s.db(), 1);
    QVERIFY_THROWS_EXCEPTION(db::DbError, dialog.Translate(ctb));
    QCOMPARE(log.made, 1);
    QCOMPARE(log.shown, 0);
    // The clearing block has to run although the exception is already on its way out; otherwise
    // the recorded rows would stay behind.
    QCOMPARE(s.recorder.statements.mid(s.recorder.statements.size() - zera.size()), zera);
    QCOMPARE(countOf(s.db(), QStringLiteral("TAVRO_FIS.INCONSISTENCIA_CONTABILIZACAO")), 0);

    // recording fails: nothing else runs
    s.recorder.clear();
    s.recorder.failOn = QStringLiteral("grava_inconsistencia");
    QVERIFY_THROWS_EXCEPTION(db::DbError, dialog.Translate(ctb));
    // The failed statement is itself recorded, so 1 means that the recording block was tried and
    // the clearing block was not.
    QCOMPARE(s.recorder.statements.size(), 1);
    // Still 1 from the first half: no second dialog was made.
    QCOMPARE(log.made, 1);
    QCOMPARE(driver.shown, 0);
}

// Needs no database. The data module is declared first, so it outlives the dialog that follows its
// language.
void TestErrorDialog::followsTheLanguage()
{
    host::TDataModule_Library dm;
    host::TF_Erro dialog;
    auto* copy = dialog.findChild<QAction*>(QStringLiteral("Copiarinformaestcnicas1"));
    auto* close = dialog.findChild<QAction*>(QStringLiteral("Fechar1"));
    dm.siLangDispatcher_Main().setActiveLanguage(3);
    // Lets queued events run before the texts are read, so a change of language delivered through
    // the event loop has arrived.
    QCoreApplication::processEvents();
    QCOMPARE(copy->text(), QStringLiteral("Copy technical information"));
    QCOMPARE(close->text(), QStringLiteral("Close"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Message"));
    dm.siLangDispatcher_Main().setActiveLanguage(2);
    QCoreApplication::processEvents();
    QCOMPARE(copy->text(), QStringLiteral("Copiar información técnica"));
    dm.siLangDispatcher_Main().setActiveLanguage(1);
    QCoreApplication::processEvents();
    QCOMPARE(copy->text(), QStringLiteral("Copiar informações técnicas"));
}

// The numbers are the dispatcher's languages, as in followsTheLanguage: 1 Portuguese, 3 English.
void TestErrorDialog::databaseFailureInTheUsersWords_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("shown");
    QTest::newRow("Portuguese") << 1 << QStringLiteral("O banco de dados está somente para leitura. Nada foi gravado.");
    QTest::newRow("English") << 3 << QStringLiteral("The database is read-only. Nothing was saved.");
}

// A database that takes no writes says so in the user's language, without asking the database to
// translate; the server's own text stays for support. A value that is no number likewise.
void TestErrorDialog::databaseFailureInTheUsersWords()
{
    QFETCH(int, language);
    QFETCH(QString, shown);
    ModuleSession s;
    s.dataModule.siLangDispatcher_Main().setActiveLanguage(language);
    // Puts language 1 back even when a check returns early. It is declared after the session, so
    // it runs while the data module still exists.
    const auto restore = qScopeGuard([&] { s.dataModule.siLangDispatcher_Main().setActiveLanguage(1); });
    const bool sqlite = qEnvironmentVariable("TAVRO_TEST_BACKEND") == QLatin1String("sqlite");
    // Turns the real database read-only for this connection, so the failure below carries the
    // backend's own error and not an invented text.
    s.db().execute(sqlite ? QStringLiteral("PRAGMA query_only = ON")
                          : QStringLiteral("SET SESSION CHARACTERISTICS AS TRANSACTION READ ONLY"));
    std::exception_ptr failure;
    QString raw;
    try {
        s.db().execute(QStringLiteral("INSERT INTO TAVRO_MAT.ESTADO (UF, NOME) VALUES ('XX', 'X')"));
    } catch (const db::DbError& e) {
        raw = e.message();
        // Keeps the exception alive beyond the catch block, with whatever details the database
        // layer attached to it, for Translate to examine later.
        failure = std::current_exception();
    }
    // Null here means that the insert was accepted, so the read-only setting did not take effect.
    QVERIFY(failure);
    QVERIFY2(raw.contains(QLatin1String("read"), Qt::CaseInsensitive), qPrintable(raw)); // the server's words

    host::TF_Erro dialog;
    DialogDriver driver(dialog);
    // Starts an empty list, so the check below speaks for Translate alone.
    s.recorder.statements.clear();
    dialog.Translate(failure);
    QCOMPARE(driver.shown, 1);
    QCOMPARE(driver.memo, shown);
    QVERIFY(s.recorder.statements.isEmpty()); // the translation routine was not asked
    QVERIFY(clipboardAfterCopy(dialog).endsWith(QStringLiteral("****** Mensagem Técnica ******\n") + raw
                                                 + QStringLiteral("\n")));

    // a value typed where a number belongs
    db::Query q(&s.db());
    // The false condition returns no rows but still gives the query its columns, which is all that
    // fieldByName needs.
    q.setSql(QStringLiteral("SELECT VALOR_GTA FROM TAVRO_PEC.GTA WHERE 1 = 0"));
    q.open();
    // Keeps the appended row in memory, so the read-only database plays no part in what follows:
    // the error must come from the conversion.
    q.setCachedUpdates(true);
    q.append();
    try {
        q.fieldByName(QStringLiteral("VALOR_GTA"))->setValue(QStringLiteral("1.234,5x"));
        QFAIL("a value that is no number was taken");
    } catch (const db::DbError& e) {
        QCOMPARE(e.message(), QStringLiteral("'1.234,5x' is not a valid floating point value"));
        // message() stays in English for both rows, while userMessage() follows the language. A
        // row added for language 2 would be compared with the Portuguese text here.
        QCOMPARE(e.userMessage(), language == 3 ? QStringLiteral("'1.234,5x' is not a valid number.")
                                                : QStringLiteral("'1.234,5x' não é um número válido."));
    }
}

// Creates a full application object, which the widgets and the clipboard need.
QTEST_MAIN(TestErrorDialog)
#include "tst_errordialog.moc"
