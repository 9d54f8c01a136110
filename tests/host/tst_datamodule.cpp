// The shared data module on each backend: the language dispatcher and the grid's translation file,
// the session's company, and the module logging in by itself from its parameter list.

#include "ErrorCapture.h"
#include "ModuleSession.h"
#include "host/DatabaseLogin.h"
#include "host/DbRoutines.h"
#include "host/FormatSettings.h"
#include "db/Query.h"
#include "widgets/ErrorReporter.h"
#include "widgets/MessageService.h"

#include <QLoggingCategory>
#include <QMutex>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QtTest>

namespace {

// Looks up the "yes" caption at the moment of the call, so it serves as a probe for the language
// in force. With no translation installed it gives the source text, "&Sim".
QString sim() { return QCoreApplication::translate("MessageService", "&Sim"); }

// Runs the work and turns its outcome into text: the message of a DbError, or a fixed marker when
// nothing was thrown. The marker keeps success distinct from an error with an empty message.
// Exceptions of other types pass through to the caller.
QString errorOf(const std::function<void()>& work)
{
    try {
        work();
    } catch (const db::DbError& e) {
        return e.message();
    }
    return QStringLiteral("<no error>");
}

// A widget that counts the language changes it is told about, as every screen retranslates.
class Listener : public QWidget {
public:
    int changes = 0;

protected:
    // The event is counted and then still handed to QWidget, so the usual handling is kept.
    void changeEvent(QEvent* e) override
    {
        if (e->type() == QEvent::LanguageChange)
            ++changes;
        QWidget::changeEvent(e);
    }
};

// On PostgreSQL the module's own login takes the host's role; the role and what it may use are
// the database administrator's, made here for the test database.
void prepareRole(db::Connection& c)
{
    // The other backend needs no role, so nothing is prepared there.
    if (TestDb::backend() != QLatin1String("postgres"))
        return;
    // PostgreSQL roles belong to the whole server and outlive a test database, so a role may
    // already exist; only that error is swallowed. tavro_user cannot log in and is reached through
    // SET ROLE. tavro_stranger can log in but is not made a member of it here, which
    // failedLoginLeavesNoConnection() uses. The grants cover existing tables and sequences, so the
    // schemas must be in place before this runs.
    c.executeNative(QStringLiteral(
        "DO $$ BEGIN CREATE ROLE tavro_user NOLOGIN; EXCEPTION WHEN duplicate_object THEN NULL; END $$;"
        "DO $$ BEGIN CREATE ROLE tavro_stranger LOGIN; EXCEPTION WHEN duplicate_object THEN NULL; END $$;"
        "GRANT USAGE ON SCHEMA tavro, tavro_pec, tavro_ven, tavro_fin, tavro_fis, tavro_mat, tavro_pcp TO tavro_user;"
        "GRANT ALL ON ALL TABLES IN SCHEMA tavro, tavro_pec, tavro_ven, tavro_fin, tavro_fis, tavro_mat, tavro_pcp "
        "TO tavro_user;"
        "GRANT ALL ON ALL SEQUENCES IN SCHEMA tavro, tavro_pec, tavro_ven, tavro_fin, tavro_fis, tavro_mat, tavro_pcp "
        "TO tavro_user;"));
}

} // namespace

// Covers the data module from construction to login. Tests that need the process-wide pointer
// host::DataModule_Library set it to a local module and clear it again, so no later test meets a
// destroyed one.
class TestDataModule : public QObject {
    Q_OBJECT

private slots:
    void languages_data();
    void languages();
    void gridTranslationFile();
    void noGridTranslationFile();
    void setEmpresa();
    void shortDateFormat_data();
    void shortDateFormat();
    void login_data();
    void login();
    void opensByItself_data();
    void opensByItself();
    void failedLoginLeavesNoConnection();
    void secretsStayOutOfLogsAndMessages();
};

void TestDataModule::languages_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("active");
    QTest::addColumn<QString>("yes");
    QTest::newRow("Portuguese") << 1 << 1 << QStringLiteral("&Sim");
    QTest::newRow("Spanish") << 2 << 2 << QStringLiteral("&Si");
    QTest::newRow("English") << 3 << 3 << QStringLiteral("&Yes");
    // Numbers outside 1 to 3 fall back to Portuguese, and the active language then reads 1, not
    // the number asked for.
    QTest::newRow("unknown number") << 4 << 1 << QStringLiteral("&Sim");
    QTest::newRow("zero") << 0 << 1 << QStringLiteral("&Sim");
}

void TestDataModule::languages()
{
    QFETCH(int, language);
    QFETCH(int, active);
    QFETCH(QString, yes);
    host::TDataModule_Library dm;
    host::LangDispatcher& d = dm.siLangDispatcher_Main();
    QCOMPARE(d.activeLanguage(), 1);
    QCOMPARE(sim(), QStringLiteral("&Sim"));

    // start from another language, so that every row is a change
    d.setActiveLanguage(language == 2 ? 3 : 2);
    // Created after the preparatory switch, so the single change expected is the one made by the
    // next call. It has no parent because Qt announces a language change to top-level widgets.
    Listener listener;
    d.setActiveLanguage(language);
    // Qt posts the change to such a widget instead of calling it directly; until the events are
    // processed the count would still be 0.
    QCoreApplication::processEvents();
    QCOMPARE(d.activeLanguage(), active);
    QCOMPARE(sim(), yes);
    QCOMPARE(listener.changes, 1);
    QCOMPARE(QCoreApplication::translate("MessageService", "Advertência"),
             active == 3 ? QStringLiteral("Warning") : active == 2 ? QStringLiteral("Advertencia")
                                                                   : QStringLiteral("Advertência"));
    // a text with no translation shows the Portuguese
    QCOMPARE(QCoreApplication::translate("MessageService", "Texto sem tradução"), QStringLiteral("Texto sem tradução"));
}

void TestDataModule::gridTranslationFile()
{
    // The module looks for the file beside the executable, so the test has to put it there before
    // constructing one.
    const QString path = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("traducaodevexpress.ini"));
    {
        // The inner block matters: the file is flushed and closed when f goes out of scope, before
        // the module reads it.
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Each section is a language and each key is "context|source text". The order of the
        // sections counts, since the module uses the second one.
        f.write("; grid texts\n"
                "[Portugues]\n"
                "widgets::ColumnFilterPopup|(Todos)=(Todos)\n"
                "[Espanol]\n"
                "widgets::ColumnFilterPopup|(Todos)=(Todas)\n"
                "widgets::ColumnFilterPopup|(Vazios)=(Vacíos)\n"
                "[English]\n"
                "widgets::ColumnFilterPopup|(Todos)=(All)\n");
    }
    {
        host::TDataModule_Library dm;
        // Removed as soon as the module is constructed. The lookups below then prove that the
        // texts are held in memory, and noGridTranslationFile() finds no file even if a check here
        // fails.
        QFile::remove(path);
        QVERIFY(dm.cxLocalizer().isActive());
        QCOMPARE(dm.cxLocalizer().languages(),
                 (QStringList{QStringLiteral("Portugues"), QStringLiteral("Espanol"), QStringLiteral("English")}));
        // the file's second language
        QCOMPARE(QCoreApplication::translate("widgets::ColumnFilterPopup", "(Todos)"), QStringLiteral("(Todas)"));
        QCOMPARE(QCoreApplication::translate("widgets::ColumnFilterPopup", "(Vazios)"), QStringLiteral("(Vacíos)"));
        // "OK" has no entry in the Spanish section, so the source text comes back unchanged.
        QCOMPARE(QCoreApplication::translate("widgets::ColumnFilterPopup", "OK"), QStringLiteral("OK"));
    }
    // released with the data module
    QCOMPARE(QCoreApplication::translate("widgets::ColumnFilterPopup", "(Todos)"), QStringLiteral("(Todos)"));
}

void TestDataModule::noGridTranslationFile()
{
    const QString path = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("traducaodevexpress.ini"));
    // A file left beside the executable would make the rest of this test meaningless, so its
    // absence is checked first.
    QVERIFY(!QFile::exists(path));
    host::TDataModule_Library dm;
    QVERIFY(!dm.cxLocalizer().isActive());
    QCOMPARE(QCoreApplication::translate("widgets::ColumnFilterPopup", "(Todos)"), QStringLiteral("(Todos)"));
}

void TestDataModule::setEmpresa()
{
    ModuleSession s;
    s.dataModule.SetEmpresa(3.0);
    // The recorded statement is compared with the rendering for the current backend, so the same
    // check holds on each of them.
    QCOMPARE(s.recorder.statements, s.rendered(QStringLiteral("BEGIN TAVRO.PKG_TAVRO.SET_EMPRESA(:empresa); END;")));
    // The company is handed over as a double and must be bound as a float, not turned into an
    // integer or text.
    QCOMPARE(s.recorder.types.first(), QList<db::ParamType>{db::ParamType::Float});
    QCOMPARE(host::EmpresaAtual().toLongLong(), 3);
    // for this session only
    auto other = s.testDb.openAnother();
    QCOMPARE(other->query(QStringLiteral("select TAVRO.PKG_TAVRO.Get_Empresa E from dual")).rows.first().first().toLongLong(),
             1);
}

void TestDataModule::shortDateFormat_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QDateTime>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("the module's format") << QStringLiteral("dd/mm/yyyy") << QDateTime(QDate(2024, 3, 5), QTime(0, 0))
                                         << QStringLiteral("05/03/2024");
    // The time is appended only when there is one: midnight gives the date alone, while 7:08:09
    // adds " 07:08:09".
    QTest::newRow("with the time of day") << QStringLiteral("dd/mm/yyyy") << QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9))
                                          << QStringLiteral("05/03/2024 07:08:09");
    QTest::newRow("another format") << QStringLiteral("yyyy-mm-dd") << QDateTime(QDate(2024, 12, 31), QTime(0, 0))
                                    << QStringLiteral("2024-12-31");
}

void TestDataModule::shortDateFormat()
{
    QFETCH(QString, format);
    QFETCH(QDateTime, value);
    QFETCH(QString, text);
    const QString previous = host::FormatSettings::shortDateFormat();
    host::FormatSettings::setShortDateFormat(format);
    const QString got = host::FormatSettings::dateTimeToText(value);
    // The format is global to the process. It is put back before the comparison because a failing
    // QCOMPARE returns at once and would leave the changed format to later tests.
    host::FormatSettings::setShortDateFormat(previous);
    QCOMPARE(got, text);
}

void TestDataModule::login_data()
{
    QTest::addColumn<QStringList>("parameters");
    QTest::addColumn<QString>("connectionString");
    QTest::addColumn<QString>("role");
    // For a database file the user becomes a query item of the address and no role statement is
    // issued, so the role stays empty.
    QTest::newRow("database file")
        << QStringList{QStringLiteral("SERVER NAME=sqlite:/dados/planta.db"), QStringLiteral("USER NAME=ana")}
        << QStringLiteral("sqlite:/dados/planta.db?user=ana") << QString();
    // The parameter name is matched without regard to case, and only the first "=" separates it
    // from the value, as the value contains another. The user x already in the address is
    // replaced, and "a&b=c d" is encoded to a%26b%3Dc%20d so that it cannot split into further
    // items.
    QTest::newRow("database file, user with separators")
        << QStringList{QStringLiteral("server name=sqlite:/p.db?user=x"), QStringLiteral("USER NAME=a&b=c d")}
        << QStringLiteral("sqlite:/p.db?user=a%26b%3Dc%20d") << QString();
    // A password has no use with a database file and is left out of the address.
    QTest::newRow("database file, no user") << QStringList{QStringLiteral("SERVER NAME=sqlite:/p.db"), QStringLiteral("PASSWORD=x")}
                                            << QStringLiteral("sqlite:/p.db") << QString();
    QTest::newRow("server, key and value")
        << QStringList{QStringLiteral("SERVER NAME=host=planta dbname=erp"), QStringLiteral("USER NAME=ana"),
                       QStringLiteral("PASSWORD=s3gr3d0")}
        << QStringLiteral("host=planta dbname=erp user='ana' password='s3gr3d0'") << QStringLiteral("SET ROLE TAVRO_USER");
    QTest::newRow("server, a password that tries to add a keyword")
        << QStringList{QStringLiteral("SERVER NAME=host=planta"), QStringLiteral("USER NAME=ana"),
                       QStringLiteral("PASSWORD=x' host='outro\\")}
        << QStringLiteral("host=planta user='ana' password='x\\' host=\\'outro\\\\'") << QStringLiteral("SET ROLE TAVRO_USER");
    // In the address form the credentials go before the host. "@" and "/" would end that part
    // early and become %40 and %2F; the colon inside the password can stay, because only the first
    // one separates user from password.
    QTest::newRow("server address")
        << QStringList{QStringLiteral("SERVER NAME=postgresql://planta:5432/erp"), QStringLiteral("USER NAME=ana"),
                       QStringLiteral("PASSWORD=p@ss/w:rd")}
        << QStringLiteral("postgresql://ana:p%40ss%2Fw:rd@planta:5432/erp") << QStringLiteral("SET ROLE TAVRO_USER");
}

void TestDataModule::login()
{
    QFETCH(QStringList, parameters);
    QFETCH(QString, connectionString);
    QFETCH(QString, role);
    // Only the parsing and the resulting texts are compared, so the servers and files named in the
    // rows need not exist.
    const host::DatabaseLogin login = host::DatabaseLogin::fromParameters(parameters);
    QCOMPARE(login.connectionString(), connectionString);
    QCOMPARE(login.roleStatement(), role);
}

void TestDataModule::opensByItself_data()
{
    QTest::addColumn<QString>("defaultCompany"); // "<none>": no such parameter
    QTest::addColumn<qint64>("company");
    // The company given is 2 because the fallback is 1: with 1 the row would pass even if the
    // parameter were ignored.
    QTest::newRow("company given") << QStringLiteral("2") << qint64(2);
    QTest::newRow("company missing") << QStringLiteral("<none>") << qint64(1);
    QTest::newRow("company empty") << QString() << qint64(1);
    QTest::newRow("company not a number") << QStringLiteral("dois") << qint64(1);
}

void TestDataModule::opensByItself()
{
    QFETCH(QString, defaultCompany);
    QFETCH(qint64, company);
    TestDb db;
    // The role must exist before the login, since on PostgreSQL the login ends by switching to it.
    prepareRole(db.db());
    host::TDataModule_Library dm;
    host::DataModule_Library = &dm;
    QStringList parameters{QStringLiteral("SERVER NAME=") + db.connectionString()};
    if (defaultCompany != QLatin1String("<none>"))
        parameters << QStringLiteral("DEFAULT COMPANY=") + defaultCompany;
    dm.Database1().setParameters(parameters);

    // The outcome is collected in locals and checked later, so the global pointer is cleared on
    // success and on a database error alike.
    QString error;
    qint64 current = 0;
    QString sessionRole;
    try {
        dm.OpenDatabase1();
        current = host::EmpresaAtual().toLongLong();
        if (TestDb::backend() == QLatin1String("postgres"))
            sessionRole = dm.Database1().query(QStringLiteral("select current_user r from dual")).rows.first().first().toString();
    } catch (const db::DbError& e) {
        error = e.message();
    }
    // Cleared before the first check, because a failing check returns at once and would leave the
    // global pointing at a destroyed local.
    host::DataModule_Library = nullptr;
    QCOMPARE(error, QString());
    QVERIFY(dm.Database1().isOpen());
    QCOMPARE(current, company);
    if (TestDb::backend() == QLatin1String("postgres"))
        QCOMPARE(sessionRole, QStringLiteral("tavro_user"));
    // the connection the module opened is its own, and closed with it
    dm.Database1().close();
    QVERIFY(!dm.Database1().isOpen());
}

void TestDataModule::failedLoginLeavesNoConnection()
{
    TestDb db;
    prepareRole(db.db());
    host::TDataModule_Library dm;
    // no server named: nothing to open
    QVERIFY(errorOf([&] { dm.OpenDatabase1(); }).contains(QStringLiteral("SERVER NAME")));
    QVERIFY(!dm.Database1().isAttached());

    if (TestDb::backend() == QLatin1String("postgres")) {
        // a login that may not take the role: the after-connect step fails and nothing stays open
        dm.Database1().setParameters({QStringLiteral("SERVER NAME=") + db.connectionString(),
                                      QStringLiteral("USER NAME=tavro_stranger")});
        // The role's name in the message shows that the login itself worked and the step after it
        // was refused. The connection was open by then, so the last check of this test proves that
        // it was dropped again.
        QVERIFY(errorOf([&] { dm.OpenDatabase1(); }).contains(QStringLiteral("tavro_user")));
    } else {
        // SQLite can create a missing file but not a missing directory, so opening this path
        // fails.
        dm.Database1().setParameters({QStringLiteral("SERVER NAME=sqlite:/nao/existe/planta.db")});
        QVERIFY(errorOf([&] { dm.OpenDatabase1(); }) != QStringLiteral("<no error>"));
    }
    QVERIFY(!dm.Database1().isAttached());
}

namespace {

// Every message the process writes (the statement log among them) while it lives.
class LogCapture {
public:
    LogCapture()
    {
        s_lines.clear();
        // Debug output of the statement log is switched on so that statements really reach the
        // handler; with it off, a secret in them would go unnoticed.
        QLoggingCategory::setFilterRules(QStringLiteral("tavro.sql.debug=true"));
        m_previous = qInstallMessageHandler(&LogCapture::handler);
    }
    ~LogCapture()
    {
        // Both settings are global to the process, so the previous handler and the default rules
        // are put back for the tests that follow.
        qInstallMessageHandler(m_previous);
        QLoggingCategory::setFilterRules(QString());
    }
    static QStringList lines()
    {
        QMutexLocker lock(&s_mutex);
        return s_lines;
    }

private:
    // Static because Qt takes a plain function pointer, which is why the lines and their mutex are
    // static as well. The lock is needed since messages may arrive from any thread.
    static void handler(QtMsgType, const QMessageLogContext& context, const QString& message)
    {
        QMutexLocker lock(&s_mutex);
        s_lines << QString::fromLatin1(context.category ? context.category : "") + QStringLiteral(": ") + message;
    }
    static inline QMutex s_mutex;
    static inline QStringList s_lines;
    QtMessageHandler m_previous = nullptr;
};

} // namespace

// The login's password and the role's password never reach the statement log, a message box, an
// error the user reads or anything else the process writes: the module's own login with a
// password (good and failing), the hand-over rows that carry one, and a role statement with one.
void TestDataModule::secretsStayOutOfLogsAndMessages()
{
    // Both secrets are distinctive strings that would not turn up in other output by chance, so
    // finding one in the collected text means a leak.
    const QString secret = QStringLiteral("Segr3doDaSessao");
    const QString roleSecret = QStringLiteral("ROLEPASSWORD0123456789ABCDEFG");
    TestDb db;
    prepareRole(db.db());

    widgets::MessageService::clearHistory();
    // Answers each message request with Ok, so that an error shown during the test does not wait
    // for a user.
    widgets::MessageService::setResponder([](const widgets::MessageRequest&) { return widgets::MsgButton::Ok; });
    ErrorCapture reported;
    QStringList errors;
    QString handOver;
    {
        LogCapture log;
        host::TDataModule_Library dm;
        host::DataModule_Library = &dm;
        // For a database file everything from the "?" on is cut off, leaving the bare address; the
        // PostgreSQL string is used whole.
        const QString server = TestDb::backend() == QLatin1String("postgres")
                                   ? db.connectionString()
                                   : db.connectionString().section(QLatin1Char('?'), 0, 0);
        dm.Database1().setParameters({QStringLiteral("SERVER NAME=") + server, QStringLiteral("PASSWORD=") + secret});
        errors << errorOf([&] { dm.OpenDatabase1(); });
        QVERIFY2(dm.Database1().isOpen(), qPrintable(errors.join('|')));
        // the host's hand-over, as the plant's ERP writes it, password included (the session table
        // shows each connection its own rows)
        dm.Database1().execute(
            QStringLiteral("insert into tavro.tavro_session (name, c_value, n_value) values (:n, :senha, :o)"),
            db::Params().setText("n", QStringLiteral("*BDE*PASSWORD")).setText("senha", secret).setInteger("o", 1));
        // Kept apart from the collected errors on purpose: this text has to contain the password,
        // so it must not enter the search for leaks.
        handOver = host::LeParametrosSessao();
        // the host's role enabled with its password, the way the host's own database takes it
        const auto role = [&] {
            db::Query q(&dm.Database1());
            // Neither backend accepts IDENTIFIED BY after SET ROLE, so the statement fails each
            // time. That is intended, because error texts tend to quote the statement.
            q.setSql(QStringLiteral("SET ROLE TAVRO_USER IDENTIFIED BY ") + roleSecret);
            q.execute();
        };
        errors << errorOf(role);
        // The same failure runs a second time through the reporter, since the text shown to the
        // user is built on a different path from the exception's own message.
        widgets::ErrorReporter::guard(role);
        dm.Database1().close();
        // a login that fails
        dm.Database1().setParameters({QStringLiteral("SERVER NAME=host=/nao/existe port=54329 dbname=erp"),
                                      QStringLiteral("USER NAME=ana"), QStringLiteral("PASSWORD=") + secret});
        errors << errorOf([&] { dm.OpenDatabase1(); });
        widgets::ErrorReporter::guard([&] { dm.OpenDatabase1(); });
        host::DataModule_Library = nullptr;
        // Gathered last, so the lines logged by both failing logins are included.
        errors << LogCapture::lines();
    }
    widgets::MessageService::setResponder({});
    // Proves that the password really travelled through the session table; otherwise its absence
    // elsewhere would show nothing.
    QVERIFY(handOver.contains(QStringLiteral("PASSWORD=") + secret)); // read, as the login needs it
    // The masked form must be present, which shows that the role statement was captured with its
    // password replaced, not merely that it went unrecorded.
    QVERIFY2(errors.join('\n').contains(QStringLiteral("IDENTIFIED BY ***")), qPrintable(errors.join('\n').left(3000)));
    QVERIFY2(errors.join('\n').contains(QStringLiteral("tavro_session")), qPrintable(errors.join('\n').left(3000)));
    // One report for each guard() call: the role statement and the failed login.
    QCOMPARE(reported.errors.size(), 2);
    QStringList everything = errors + reported.errors;
    // The history was emptied at the start, so it holds just the messages of this test; their
    // titles are searched along with their texts.
    for (const widgets::MessageRequest& m : widgets::MessageService::history())
        everything << m.title << m.text;
    const QString all = everything.join('\n');
    QVERIFY2(!all.contains(secret), qPrintable(all.left(4000)));
    QVERIFY2(!all.contains(roleSecret), qPrintable(all.left(4000)));
}

QTEST_MAIN(TestDataModule)
#include "tst_datamodule.moc"
