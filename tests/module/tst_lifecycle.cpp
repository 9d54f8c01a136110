// The module's lifecycle in the test's own process, on each backend: start-up, DBSync (hand-over,
// language, error hook, datasets of the previous connection), opening list screens against the
// server's clock, and LibExit.

#include "ModuleTestRows.h"
#include "MessageAnswers.h"
#include "ModalDriver.h"
#include "TestDb.h"
#include "host/FormatSettings.h"
#include "host/Globals.h"
#include "host/TDataModule_Library.h"
#include "host/TF_Erro.h"
#include "module/ModuleLifecycle.h"
#include "db/Abort.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "host/DbRoutines.h"
#include "widgets/ErrorReporter.h"
#include "widgets/MessageService.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTimer>
#include <QtTest>

using module::ModuleLifecycle;

using testkit::ModalDriver;

namespace {

// Closes whatever modal window comes up, noting its name and, for the error dialog, its message.
class ModalCloser {
public:
    // Names in the order the windows came up. A window without a Memo1 child adds to this list
    // only, so the indexes of shown and memos need not match.
    QStringList shown;
    QStringList memos;

private:
    // Called by the driver for a window that has come up. Name and message are read before the
    // dialog is rejected, while its contents are still as the user would see them.
    void note(QWidget* w)
    {
        shown << w->objectName();
        if (auto* memo = w->findChild<QPlainTextEdit*>(QStringLiteral("Memo1")))
            memos << memo->toPlainText();
        // Rejecting ends the dialog's own event loop, so the call under test can return. A modal
        // window that is no QDialog is noted but left open.
        if (auto* dialog = qobject_cast<QDialog*>(w))
            dialog->reject();
    }

    // Declared after the two lists, so it is built after them and destroyed before them, and its
    // callback cannot touch a dead list. The callback holds this, so a closer has to stay where it
    // was constructed.
    ModalDriver m_driver{ModalDriver::modal<QWidget>(), [this](QWidget* w) { note(w); },
                         {.leftOpen = ModalDriver::LeftOpen::Stay, .everyShowing = true}};
};

// Counts kept by the test itself. The screens' factory and their destroyed signals write to it by
// reference, so it must outlive the screens made with it.
struct ScreenLog {
    int made = 0;
    int destroyed = 0;
};

ModuleLifecycle& lifecycle() { return ModuleLifecycle::instance(); }

// Replaces the factory and both clocks of the one shared lifecycle. The two times are captured by
// value and stand still, which makes the difference between the clocks exact; the log is captured
// by reference.
void useScreens(ScreenLog& log, QDateTime server, QDateTime local)
{
    lifecycle().listScreens().setFactory([&log] {
        auto screen = std::make_unique<QDialog>();
        screen->setObjectName(QStringLiteral("F_LotesRastreadosD7"));
        ++log.made;
        // Fires on real destruction, not on closing or hiding, so destroyed tells a released
        // screen from one that is merely out of sight.
        QObject::connect(screen.get(), &QObject::destroyed, [&log] { ++log.destroyed; });
        return screen;
    });
    lifecycle().listScreens().setClocks([server] { return server; }, [local] { return local; });
}

// Reads through the global data module, so it may be called only between load() and libExit().
int activeLanguage() { return host::DataModule_Library->siLangDispatcher_Main().activeLanguage(); }

} // namespace

// Tests of one process-wide lifecycle: init() loads it and cleanup() unloads it around each test
// function and each data row, so no case depends on the state an earlier one left.
class TestLifecycle : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void startUp();
    void dbSyncInstallsTheErrorDialog();
    void handOver_data();
    void handOver();
    void dbSyncClosesTheDatasetsOfDatabase1();
    void failedDbSync();
    void secondDbSyncAdoptsAnotherConnection();
    void listScreen_data();
    void listScreen();
    void modelessScreensStayUntilLibExit();
    void serverClockFailure();
    void serverClockOfTheDatabase();
    void libExitTwice();
};

void TestLifecycle::init() { lifecycle().load(); }

// Runs after the test function has returned, when its local TestDb and ScreenLog are already gone.
// A test with modeless screens therefore has to release them itself, before its log goes out of
// scope.
void TestLifecycle::cleanup()
{
    lifecycle().libExit();
    // The installed factory still refers to the finished test's log; an empty one drops that
    // reference.
    lifecycle().listScreens().setFactory({});
    // Responder and history are static. Messages left over would be counted by the next test that
    // checks the size of the history.
    widgets::MessageService::setResponder({});
    widgets::MessageService::clearHistory();
}

void TestLifecycle::startUp()
{
    QVERIFY(host::F_Erro);
    QVERIFY(host::DataModule_Library);
    QVERIFY(QApplication::topLevelWidgets().contains(host::F_Erro));
    QVERIFY(!host::F_Erro->isVisible());
    QCOMPARE(host::FormatSettings::shortDateFormat(), QStringLiteral("dd/mm/yyyy"));
    // no connection yet: driver options only, and a screen's first query fails
    db::ConnectionProxy& database1 = host::Database1();
    QCOMPARE(database1.parameter(QStringLiteral("DEFAULT COMPANY")), QStringLiteral("1"));
    // Null rather than empty: the parameter is absent from the list, not present without a value.
    QVERIFY(database1.parameter(QStringLiteral("SERVER NAME")).isNull());
    QVERIFY(!database1.isAttached());
    QVERIFY_THROWS_EXCEPTION(db::DbError, host::DataServidor());
    QCOMPARE(activeLanguage(), 1);
    // QTEST_MAIN has created the QApplication before load() runs, so the module finds one and must
    // not claim it.
    QVERIFY(!lifecycle().ownsApplication());
}

// Reports the same error before and after DBSync, so the only difference between the two outcomes
// is the hook that DBSync installs.
void TestLifecycle::dbSyncInstallsTheErrorDialog()
{
    TestDb db;
    ModalCloser closer;
    // before DBSync an error goes to the log only
    widgets::ErrorReporter::report(std::make_exception_ptr(db::DbError(QStringLiteral("UNIQUE constraint failed: A.B"))));
    QVERIFY(closer.shown.isEmpty());

    lifecycle().dbSync(&db.db());
    widgets::ErrorReporter::report(std::make_exception_ptr(db::DbError(QStringLiteral("UNIQUE constraint failed: A.B"))));
    QCOMPARE(closer.shown, QStringList{QStringLiteral("F_Erro")});
    // The dialog shows a message for the user in place of the driver's text about the constraint.
    QCOMPARE(closer.memos, QStringList{QStringLiteral("Registro já cadastrado: a chave informada já existe.")});
    // silent aborts never reach it
    widgets::ErrorReporter::report(std::make_exception_ptr(db::Abort()));
    QCOMPARE(closer.shown.size(), 1);
}

// Columns: rows in the "name|value|order" form of writeHandOver, the list expected in Database1 in
// its exact order, the active language, and the row names still in the table afterwards.
void TestLifecycle::handOver_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("parameters");
    QTest::addColumn<int>("language");
    QTest::addColumn<QStringList>("left");
    // The marker is cut from the name and the rest joined to the value: "*BDE*SERVER NAME" with
    // PLANTA becomes "SERVER NAME=PLANTA". Rows that were read are gone from the table.
    QTest::newRow("full hand-over")
        << QStringList{QStringLiteral("*BDE*SERVER NAME|PLANTA|1"), QStringLiteral("*BDE*USER NAME|ANA|2"),
                       QStringLiteral("*BDE*LANGUAGE|3|3"), QStringLiteral("*BDE*DEFAULT COMPANY|2|4")}
        << QStringList{QStringLiteral("SERVER NAME=PLANTA"), QStringLiteral("USER NAME=ANA"), QStringLiteral("LANGUAGE=3"),
                       QStringLiteral("DEFAULT COMPANY=2")}
        << 3 << QStringList();
    // Both markers are removed, so "*BDE*LANG*BDE*UAGE" gives LANGUAGE. USER NAME was written
    // second but has n_value 1, so it comes first in the list.
    QTest::newRow("marker twice, order of n_value")
        << QStringList{QStringLiteral("*BDE*LANG*BDE*UAGE|2|2"), QStringLiteral("*BDE*USER NAME|ANA|1")}
        << QStringList{QStringLiteral("USER NAME=ANA"), QStringLiteral("LANGUAGE=2")} << 2 << QStringList();
    // The list keeps the name's case, while the lookup of the language ignores it: "language=3"
    // still selects 3.
    QTest::newRow("name in lower case") << QStringList{QStringLiteral("*BDE*language|3|1")}
                                        << QStringList{QStringLiteral("language=3")} << 3 << QStringList();
    // The marker, unlike the name after it, is matched by case. The row stays for its owner and
    // the language falls back to 1.
    QTest::newRow("lower-case marker neither read nor deleted")
        << QStringList{QStringLiteral("*bde*LANGUAGE|3|1")} << QStringList() << 1
        << QStringList{QStringLiteral("*bde*LANGUAGE")};
    // An empty hand-over still counts as one: the list and the language of the previous DBSync are
    // replaced, not kept.
    QTest::newRow("no rows: empty list, Portuguese") << QStringList() << QStringList() << 1 << QStringList();
    QTest::newRow("language not a number") << QStringList{QStringLiteral("*BDE*LANGUAGE|ingles|1")}
                                           << QStringList{QStringLiteral("LANGUAGE=ingles")} << 1 << QStringList();
    QTest::newRow("language null") << QStringList{QStringLiteral("*BDE*LANGUAGE|<null>|1")}
                                   << QStringList{QStringLiteral("LANGUAGE=")} << 1 << QStringList();
    // Duplicates both stay in the list and the lookup takes the first. The value 2 has n_value 1,
    // so it wins over the 3 written before it.
    QTest::newRow("first of two by n_value")
        << QStringList{QStringLiteral("*BDE*LANGUAGE|3|2"), QStringLiteral("*BDE*LANGUAGE|2|1")}
        << QStringList{QStringLiteral("LANGUAGE=2"), QStringLiteral("LANGUAGE=3")} << 2 << QStringList();
}

void TestLifecycle::handOver()
{
    QFETCH(QStringList, rows);
    QFETCH(QStringList, parameters);
    QFETCH(int, language);
    QFETCH(QStringList, left);
    TestDb db;
    // a language other than the expected one first, so that the hand-over must change it
    writeHandOver(db.db(), {QStringLiteral("*BDE*LANGUAGE|%1|1").arg(language == 2 ? 3 : 2)});
    // The first DBSync sets 3 when 2 is expected and 2 otherwise. Without it, the rows that expect
    // the default 1 would pass even if the second DBSync did nothing to the language.
    lifecycle().dbSync(&db.db());
    QVERIFY(activeLanguage() != language);

    writeHandOver(db.db(), rows);
    lifecycle().dbSync(&db.db());
    // An exact match, so the LANGUAGE entry of the first DBSync must have been replaced, not added
    // to.
    QCOMPARE(host::Database1().parameters(), parameters);
    QCOMPARE(activeLanguage(), language);
    QCOMPARE(sessionRowNames(db.db()), left);
    // the adopted connection works, the host's own as well
    QCOMPARE(host::Database1().target(), &db.db());
    // Expected to be 1 in all rows, also in the one that hands over DEFAULT COMPANY=2.
    QCOMPARE(host::EmpresaAtual().toLongLong(), 1);
    QVERIFY(db->isOpen());
}

void TestLifecycle::dbSyncClosesTheDatasetsOfDatabase1()
{
    TestDb db;
    lifecycle().dbSync(&db.db());
    QWidget screen; // a screen of the module, with its queries
    auto* onDatabase1 = new db::Query(&host::Database1(), &screen);
    onDatabase1->setSql(QStringLiteral("select 1 X from dual"));
    onDatabase1->open();
    // The control: the same SQL opened directly on the host's connection, not through Database1,
    // must survive the switch.
    auto* onOther = new db::Query(&db.db(), &screen);
    onOther->setSql(QStringLiteral("select 1 X from dual"));
    onOther->open();

    auto second = db.openAnother();
    lifecycle().dbSync(second.get());
    QVERIFY(!onDatabase1->isOpen());
    QVERIFY(onOther->isOpen());
    QVERIFY(db->isOpen()); // the first connection is the host's: never closed by the module
    onDatabase1->open();   // and the screen's query runs on the new one
    QCOMPARE(host::Database1().target(), second.get());
}

void TestLifecycle::failedDbSync()
{
    TestDb db;
    writeHandOver(db.db(), {QStringLiteral("*BDE*LANGUAGE|3|1"), QStringLiteral("*BDE*USER NAME|ANA|2")});
    lifecycle().dbSync(&db.db());
    const QStringList before = host::Database1().parameters();

    auto broken = db.openAnother();
    // The handle is valid but closed, so DBSync fails on its database work and not for want of a
    // connection.
    broken->close();
    QVERIFY_THROWS_EXCEPTION(db::DbError, lifecycle().dbSync(broken.get()));
    // attached to the new handle, with the previous list and language
    QCOMPARE(host::Database1().target(), broken.get());
    QCOMPARE(host::Database1().parameters(), before);
    QCOMPARE(activeLanguage(), 3);
    // A good DBSync must still be possible after a failed one. It also moves Database1 off the
    // broken connection before that one is destroyed at the end of the test.
    lifecycle().dbSync(&db.db());
}

void TestLifecycle::secondDbSyncAdoptsAnotherConnection()
{
    TestDb db;
    auto other = db.openAnother();
    writeHandOver(db.db(), {QStringLiteral("*BDE*LANGUAGE|3|1")});
    lifecycle().dbSync(&db.db());
    QCOMPARE(activeLanguage(), 3);

    // each session has its own rows
    writeHandOver(*other, {QStringLiteral("*BDE*LANGUAGE|2|1")});
    // Written after the first connection's DBSync, so it is still pending there. Syncing the other
    // connection must neither read nor delete it.
    writeHandOver(db.db(), {QStringLiteral("*BDE*USER NAME|ANA|1")});
    lifecycle().dbSync(other.get());
    QCOMPARE(activeLanguage(), 2);
    QCOMPARE(sessionRowNames(*other), QStringList());
    QCOMPARE(sessionRowNames(db.db()), QStringList{QStringLiteral("*BDE*USER NAME")});
    QCOMPARE(host::Database1().target(), other.get());
}

// serverAhead is signed: negative means the server is behind. The limit is three hours, 3 * 3600 =
// 10800 seconds, and still accepted; 10801 in either direction warns. A modeless opening gives no
// warning even at 86400.
void TestLifecycle::listScreen_data()
{
    QTest::addColumn<bool>("modal");
    QTest::addColumn<qint64>("serverAhead"); // seconds
    QTest::addColumn<bool>("warning");
    QTest::newRow("modal, clocks agree") << true << qint64(0) << false;
    QTest::newRow("modal, server three hours ahead") << true << qint64(10800) << false;
    QTest::newRow("modal, server three hours behind") << true << qint64(-10800) << false;
    QTest::newRow("modal, server one second more ahead") << true << qint64(10801) << true;
    QTest::newRow("modal, server one second more behind") << true << qint64(-10801) << true;
    QTest::newRow("modeless, a day apart") << false << qint64(86400) << false;
}

void TestLifecycle::listScreen()
{
    QFETCH(bool, modal);
    QFETCH(qint64, serverAhead);
    QFETCH(bool, warning);
    const QDateTime local(QDate(2024, 3, 15), QTime(10, 0));
    ScreenLog log;
    // With -10800 the server's clock reads 07:00 against 10:00 here.
    useScreens(log, local.addSecs(serverAhead), local);
    MessageAnswers answers;
    ModalCloser closer;

    lifecycle().openListScreen(modal);
    QCOMPARE(log.made, 1);
    const auto& messages = widgets::MessageService::history();
    QCOMPARE(messages.size(), warning ? 1 : 0);
    if (warning) {
        QCOMPARE(messages.first().text, QStringLiteral("Data/hora do servidor é muito diferente do computador local."));
        QCOMPARE(messages.first().icon, widgets::MsgIcon::Warning);
        QCOMPARE(messages.first().buttons, widgets::MsgButtons(widgets::MsgButton::Ok));
    }
    if (modal) {
        // On a warning the screen has been made but is never shown, and it is released all the
        // same.
        QCOMPARE(closer.shown, warning ? QStringList() : QStringList{QStringLiteral("F_LotesRastreadosD7")});
        QCOMPARE(log.destroyed, 1); // released before the call returns
        QVERIFY(!lifecycle().listScreens().current());
    } else {
        QVERIFY(closer.shown.isEmpty());
        QVERIFY(lifecycle().listScreens().current()->isVisible());
        QCOMPARE(log.destroyed, 0);
        // released here, while the log its screen reports to still exists
        lifecycle().listScreens().releaseAll();
        QCOMPARE(log.destroyed, 1);
    }
}

void TestLifecycle::modelessScreensStayUntilLibExit()
{
    ScreenLog log;
    const QDateTime now = QDateTime::currentDateTime();
    useScreens(log, now, now);
    lifecycle().openListScreen(false);
    // A QPointer turns null when its object is deleted, which lets the checks below tell a hidden
    // screen from a destroyed one.
    QPointer<QDialog> first = lifecycle().listScreens().current();
    lifecycle().openListScreen(false);
    QPointer<QDialog> second = lifecycle().listScreens().current();
    QVERIFY(first && second && first != second);
    QCOMPARE(lifecycle().listScreens().modelessCount(), 2);
    // closing hides a modeless screen; it stays with the module
    first->close();
    // Lets a reaction queued by the close run first, so a screen that deletes itself late has a
    // chance to show up here.
    QCoreApplication::processEvents();
    QVERIFY(first && !first->isVisible());
    QCOMPARE(lifecycle().listScreens().current(), second.data());
    lifecycle().libExit();
    // Both, including the one that was closed earlier and only hidden.
    QCOMPARE(log.destroyed, 2);
    QVERIFY(!first && !second);
}

void TestLifecycle::serverClockFailure()
{
    ScreenLog log;
    // Needed for the counting factory only; the null times are replaced by the next statement.
    useScreens(log, QDateTime(), QDateTime());
    lifecycle().listScreens().setClocks([]() -> QDateTime { throw db::DbError(QStringLiteral("no connection to the server")); },
                                        [] { return QDateTime::currentDateTime(); });
    ModalCloser closer;
    // Both modes read the server's clock, so the modeless one fails too, although it never warns
    // about a difference.
    for (bool modal : {true, false})
        QVERIFY_THROWS_EXCEPTION(db::DbError, lifecycle().openListScreen(modal));
    QVERIFY(closer.shown.isEmpty());
    QCOMPARE(lifecycle().listScreens().modelessCount(), 0);
    // Leaves open whether a screen is made before the clock is read; if one is, it must not
    // outlive the exception.
    QCOMPARE(log.destroyed, log.made);
}

void TestLifecycle::serverClockOfTheDatabase()
{
    TestDb db;
    lifecycle().dbSync(&db.db());
    ScreenLog log;
    useScreens(log, QDateTime(), QDateTime());
    // The real server clock through Database1. The test passes only while database and local
    // machine are at most three hours apart.
    lifecycle().listScreens().setClocks([] { return host::DataServidor(); }, [] { return QDateTime::currentDateTime(); });
    ModalCloser closer;
    lifecycle().openListScreen(true);
    QCOMPARE(closer.shown, QStringList{QStringLiteral("F_LotesRastreadosD7")});
    QVERIFY(widgets::MessageService::history().isEmpty());

    // without a connection the server's clock cannot be read: nothing opens
    lifecycle().libExit();
    // A fresh load without a DBSync, so Database1 has no connection behind it.
    lifecycle().load();
    QVERIFY_THROWS_EXCEPTION(db::DbError, lifecycle().openListScreen(true));
    // Still the one screen from the first opening.
    QCOMPARE(closer.shown.size(), 1);
}

void TestLifecycle::libExitTwice()
{
    TestDb db;
    lifecycle().dbSync(&db.db());
    QPointer<host::TF_Erro> erro = host::F_Erro;
    lifecycle().libExit();
    // Two separate checks: the dialog object itself is deleted, and the global pointer to it is
    // reset.
    QVERIFY(!erro);
    QVERIFY(!host::F_Erro);
    QVERIFY(!host::DataModule_Library);
    // Must do nothing harmful with the globals already null. cleanup() relies on this too, as it
    // calls libExit() again after this test.
    lifecycle().libExit();
    // the error hook went with the dialog: an error now goes to the log, and nothing is shown
    ModalCloser closer;
    widgets::ErrorReporter::report(std::make_exception_ptr(db::DbError(QStringLiteral("x"))));
    QVERIFY(closer.shown.isEmpty());
    // With no translator installed, translate() returns its source text, so this shows that the
    // module's translations went with it.
    QCOMPARE(QCoreApplication::translate("MessageService", "&Sim"), QStringLiteral("&Sim"));
    QVERIFY(db->isOpen());
}

QTEST_MAIN(TestLifecycle)
#include "tst_lifecycle.moc"
