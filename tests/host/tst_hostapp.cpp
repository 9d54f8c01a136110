// The host program's side on each backend: what it shows and hands over of a connection string
// (never the password), the hand-over rows it writes, the demo database it makes, and the program
// itself: a database that cannot be opened is told on the terminal and in a message box (never with
// the password), and its help needs no display.

#include "ConnectionText.h"
#include "DemoDatabase.h"

#include <QDate>
#include <QFile>
#include "HandOver.h"
#include "HostStartup.h"
#include "TestDb.h"
#include "db/Connection.h"
#include "db/ConnectionString.h"
#include "widgets/MessageService.h"

#include <QFileInfo>
#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/types.h>

class TestHostApp : public QObject {
    Q_OBJECT

private slots:
    void connectionText_data();
    void connectionText();
    void handOverRows_data();
    void handOverRows();
    void demoDatabase();
    void databaseNotOpenedIsToldInABox_data();
    void databaseNotOpenedIsToldInABox();
    void foreignFileLeftAsItIs_data();
    void foreignFileLeftAsItIs();
    void oddCharactersInThePath();
    void helpWithoutADisplay();
    void displayGoneWithTheScreenOpen();
    void passwordOffTheProcessList_data();
    void passwordOffTheProcessList();
};

void TestHostApp::connectionText_data()
{
    QTest::addColumn<QString>("connection");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("user");
    QTest::newRow("database file") << QStringLiteral("sqlite:/dados/planta.db?user=ana") << QStringLiteral("sqlite:/dados/planta.db?user=ana")
                                   << QStringLiteral("ana");
    QTest::newRow("database file, no user") << QStringLiteral("sqlite:/p.db") << QStringLiteral("sqlite:/p.db") << QString();
    QTest::newRow("key and value") << QStringLiteral("host=planta dbname=erp user=ana password=segredo")
                                   << QStringLiteral("host=planta dbname=erp user=ana") << QStringLiteral("ana");
    QTest::newRow("quoted password with blanks and quotes")
        << QStringLiteral("host=planta password = 'seg \\' redo' port=5432 user='a b'")
        << QStringLiteral("host=planta port=5432 user='a b'") << QStringLiteral("a b");
    QTest::newRow("password first, upper case key") << QStringLiteral("PASSWORD=x host=planta")
                                                    << QStringLiteral("host=planta") << QString();
    QTest::newRow("address with user and password") << QStringLiteral("postgresql://ana:segredo@planta:5432/erp")
                                                    << QStringLiteral("postgresql://ana@planta:5432/erp") << QStringLiteral("ana");
    QTest::newRow("address with password in the query")
        << QStringLiteral("postgresql://planta/erp?user=ana&password=segredo&sslmode=require")
        << QStringLiteral("postgresql://planta/erp?user=ana&sslmode=require") << QStringLiteral("ana");
}

void TestHostApp::connectionText()
{
    QFETCH(QString, connection);
    QFETCH(QString, shown);
    QFETCH(QString, user);
    QCOMPARE(ConnectionText::withoutPassword(connection), shown);
    QCOMPARE(ConnectionText::user(connection), user);
}

void TestHostApp::handOverRows_data()
{
    QTest::addColumn<QString>("connection");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("server with a password")
        << QStringLiteral("host=planta dbname=erp user=ana password=segredo")
        << QStringList{QStringLiteral("*BDE*SERVER NAME=host=planta dbname=erp user=ana"), QStringLiteral("*BDE*USER NAME=ana"),
                       QStringLiteral("*BDE*LANGUAGE=3"), QStringLiteral("*BDE*DEFAULT COMPANY=2")};
    QTest::newRow("database file without a user")
        << QStringLiteral("sqlite:/p.db")
        << QStringList{QStringLiteral("*BDE*SERVER NAME=sqlite:/p.db"), QStringLiteral("*BDE*LANGUAGE=3"),
                       QStringLiteral("*BDE*DEFAULT COMPANY=2")};
}

void TestHostApp::handOverRows()
{
    QFETCH(QString, connection);
    QFETCH(QStringList, rows);
    TestDb db;
    HandOver::write(db.db(), {connection, 3, 2});
    QStringList written;
    for (const QList<QVariant>& r :
         db->query(QStringLiteral("select name, c_value from tavro.tavro_session order by n_value")).rows)
        written << r.at(0).toString() + QLatin1Char('=') + r.at(1).toString();
    QCOMPARE(written, rows);
    // the rows are the calling session's only
    QCOMPARE(db.openAnother()->query(QStringLiteral("select name from tavro.tavro_session")).rowCount(), 0);
}

void TestHostApp::demoDatabase()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("dados/demo.db"));
    // a generator that fails leaves no file behind
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, DemoDatabase::ensureExists(path, QStringLiteral("/bin/false")));
    QVERIFY(!QFileInfo::exists(path));

    DemoDatabase::ensureExists(path, QStringLiteral(TAVRO_DEVDB_PATH));
    auto c = db::Connection::open(QStringLiteral("sqlite:") + path);
    QVERIFY(c->query(QStringLiteral("select count(*) from TAVRO_FIS.EMPRESA")).rows.first().first().toLongLong() > 0);
    // an existing database is left as it is
    const QDateTime made = QFileInfo(path).lastModified();
    DemoDatabase::ensureExists(path, QStringLiteral("/bin/false"));
    QCOMPARE(QFileInfo(path).lastModified(), made);

    // a demo made on an earlier day is made again, dated today
    QFile stamp(path + QStringLiteral(".day"));
    QVERIFY(stamp.open(QIODevice::WriteOnly | QIODevice::Truncate));
    stamp.write("2000-01-01");
    stamp.close();
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, DemoDatabase::ensureExists(path, QStringLiteral("/bin/false")));
    DemoDatabase::ensureExists(path, QStringLiteral(TAVRO_DEVDB_PATH));
    QVERIFY(stamp.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromLatin1(stamp.readAll()), QDate::currentDate().toString(Qt::ISODate));
    auto again = db::Connection::open(QStringLiteral("sqlite:") + path);
    QVERIFY(again->query(QStringLiteral("select count(*) from TAVRO_FIS.EMPRESA")).rows.first().first().toLongLong() > 0);
}

void TestHostApp::databaseNotOpenedIsToldInABox_data()
{
    QTest::addColumn<QString>("connection");
    QTest::newRow("server that is not there") << QStringLiteral("host=/nao/existe port=54329 user=ana password=segredo123");
    QTest::newRow("address that is not there") << QStringLiteral("postgresql://ana:segredo123@%2Fnao%2Fexiste/erp");
    QTest::newRow("database file in a folder that is not there") << QStringLiteral("sqlite:/nao/existe/planta.db");
}

void TestHostApp::databaseNotOpenedIsToldInABox()
{
    QFETCH(QString, connection);
    const QString shown = ConnectionText::withoutPassword(connection);
    widgets::MessageService::clearHistory();
    widgets::MessageService::setResponder([](const widgets::MessageRequest&) { return widgets::MsgButton::Ok; });
    QString terminal;
    QTextStream err(&terminal);
    HandOver::Settings settings{connection, 1, 1};
    QVERIFY(!HostStartup::openDatabase(settings, QStringLiteral("/bin/false"), err));
    widgets::MessageService::setResponder({});

    QVERIFY2(terminal.startsWith(QStringLiteral("tavro-host: database ") + shown + QLatin1Char('\n')), qPrintable(terminal));
    QVERIFY2(terminal.count(QStringLiteral("tavro-host: ")) == 2, qPrintable(terminal));
    QCOMPARE(widgets::MessageService::history().size(), 1);
    const widgets::MessageRequest box = widgets::MessageService::history().constFirst();
    QCOMPARE(box.icon, widgets::MsgIcon::Error);
    QVERIFY2(box.text.contains(shown), qPrintable(box.text));
    // the terminal's reason is in the box too
    QVERIFY2(box.text.contains(terminal.section(QLatin1Char('\n'), 1, 1).mid(12).trimmed()), qPrintable(box.text));
    QVERIFY2(!terminal.contains(QStringLiteral("segredo123")), qPrintable(terminal));
    QVERIFY2(!box.text.contains(QStringLiteral("segredo123")), qPrintable(box.text));
}

void TestHostApp::foreignFileLeftAsItIs_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing") << QStringLiteral("missing") << QStringLiteral("não existe. Nenhum banco de dados foi criado.");
    QTest::newRow("another program's database")
        << QStringLiteral("sqlite3") << QStringLiteral("é um banco de dados de outro programa, não deste sistema. Nada nele foi alterado.");
    QTest::newRow("text") << QStringLiteral("text") << QStringLiteral("não é um banco de dados. Nada nele foi alterado.");
}

// The host program given a file that is not a database of this system: it says why, in a box and
// on the terminal, and leaves the file as it found it (no journal switched, no file beside it, none
// made where there was none).
void TestHostApp::foreignFileLeftAsItIs()
{
    if (TestDb::backend() != QLatin1String("sqlite"))
        QSKIP("database files: the embedded database's run");
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("outro.db"));
    if (kind == QLatin1String("sqlite3")) {
        // made by the sqlite3 program, as another program's database would be
        QCOMPARE(QProcess::execute(QStringLiteral("sqlite3"),
                                   {path, QStringLiteral("CREATE TABLE notas (x); INSERT INTO notas VALUES (1);")}),
                 0);
    } else if (kind == QLatin1String("text")) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("linha de texto\n");
    }
    const auto contents = [&] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
    };
    const QByteArray before = contents();
    const QStringList filesBefore = QDir(dir.path()).entryList(QDir::Files);

    widgets::MessageService::clearHistory();
    widgets::MessageService::setResponder([](const widgets::MessageRequest&) { return widgets::MsgButton::Ok; });
    QString terminal;
    QTextStream err(&terminal);
    HandOver::Settings settings{QStringLiteral("sqlite:") + path, 1, 1};
    QVERIFY(!HostStartup::openDatabase(settings, QStringLiteral("/bin/false"), err));
    widgets::MessageService::setResponder({});

    QCOMPARE(contents(), before);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), filesBefore);
    QCOMPARE(widgets::MessageService::history().size(), 1);
    QVERIFY2(widgets::MessageService::history().constFirst().text.contains(reason),
             qPrintable(widgets::MessageService::history().constFirst().text));
    QVERIFY2(terminal.contains(reason), qPrintable(terminal));
}

// A database file whose name holds "#", "?" and "%" is the file opened, not a part of its name.
void TestHostApp::oddCharactersInThePath()
{
    if (TestDb::backend() != QLatin1String("sqlite"))
        QSKIP("database files: the embedded database's run");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pl#a?n%t.db"));
    DemoDatabase::ensureExists(path, QStringLiteral(TAVRO_DEVDB_PATH));
    QVERIFY(QFileInfo::exists(path));
    QString terminal;
    QTextStream err(&terminal);
    HandOver::Settings settings{QStringLiteral("sqlite:") + path, 1, 1};
    const std::unique_ptr<db::Connection> c = HostStartup::openDatabase(settings, QStringLiteral("/bin/false"), err);
    QVERIFY2(c, qPrintable(terminal));
    QVERIFY(c->query(QStringLiteral("select count(*) from TAVRO_FIS.EMPRESA")).rows.first().first().toLongLong() > 0);
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("pl#a"))));
    QCOMPARE(db::ConnectionString(QStringLiteral("sqlite:") + path + QStringLiteral("?user=ana")).sqlitePath(), path);
    QCOMPARE(db::ConnectionString(QStringLiteral("sqlite:") + path + QStringLiteral("?user=ana")).user(), QStringLiteral("ana"));
}

void TestHostApp::helpWithoutADisplay()
{
    QProcess host;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        env.remove(QString::fromLatin1(name));
    host.setProcessEnvironment(env);
    host.start(QStringLiteral(TAVRO_HOST_PATH), {QStringLiteral("--help")});
    QVERIFY(host.waitForFinished(60000));
    const QString out = QString::fromLocal8Bit(host.readAllStandardOutput());
    const QString errors = QString::fromLocal8Bit(host.readAllStandardError());
    QCOMPARE(host.exitStatus(), QProcess::NormalExit);
    QVERIFY2(host.exitCode() == 0, qPrintable(errors));
    QVERIFY2(out.contains(QStringLiteral("--db <CONNSTRING>")) && out.contains(QStringLiteral("--modeless")), qPrintable(out));
    QVERIFY2(out.endsWith(QLatin1Char('\n')), qPrintable(out));
}

// The X server ends while the list is open (the session closed under it, say): Qt ends the program
// with exit(1) from the middle of the screen. The program ends with that status and nothing else:
// no abort, no memory freed twice, whatever the module's objects of static storage have become by
// the time the library's own release runs.
void TestHostApp::displayGoneWithTheScreenOpen()
{
    if (TestDb::backend() != QLatin1String("sqlite"))
        QSKIP("the program's end is the same on either backend: the embedded database's run");
    if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        QSKIP("needs Xvfb and xdotool (scripts/install-deps.sh installs them)");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("planta.db"));
    DemoDatabase::ensureExists(path, QStringLiteral(TAVRO_DEVDB_PATH));

    // a server of its own, on a display number it picks itself and writes on the pipe
    QProcess xserver;
    xserver.setProcessChannelMode(QProcess::SeparateChannels);
    xserver.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                           QStringLiteral("0"), QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                                           QStringLiteral("tcp")});
    QVERIFY(xserver.waitForStarted(10000));
    QByteArray number;
    QDeadlineTimer started(30000);
    while (!number.contains('\n') && !started.hasExpired() && xserver.state() == QProcess::Running) {
        xserver.waitForReadyRead(200);
        number += xserver.readAllStandardOutput();
    }
    QVERIFY2(number.contains('\n'), xserver.readAllStandardError().constData());
    const QString display = QLatin1Char(':') + QString::fromLatin1(number.trimmed());

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("TAVRO_HOST_DB"));
    QProcess host;
    host.setProcessEnvironment(env);
    host.start(QStringLiteral(TAVRO_HOST_PATH), {QStringLiteral("--db"), QStringLiteral("sqlite:") + path});
    QVERIFY(host.waitForStarted(10000));
    // the list is up once its window is mapped on that server
    QProcess find;
    find.setProcessEnvironment(env);
    find.start(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
                                           QStringLiteral("--name"), QStringLiteral("Lotes Rastreados")});
    const bool shown = find.waitForFinished(60000) && find.exitCode() == 0;
    if (!shown)
        find.kill();
    QVERIFY2(shown, qPrintable(QString::fromLocal8Bit(host.readAllStandardError())));

    xserver.terminate();
    QVERIFY(xserver.waitForFinished(30000));
    QVERIFY(host.waitForFinished(60000));
    const QString errors = QString::fromLocal8Bit(host.readAllStandardError());
    QVERIFY2(host.exitStatus() == QProcess::NormalExit, qPrintable(errors));
    QVERIFY2(host.exitCode() == 1, qPrintable(errors));
    QVERIFY2(!errors.contains(QStringLiteral("AddressSanitizer")) && !errors.contains(QStringLiteral("malloc"))
                 && !errors.contains(QStringLiteral("free()")),
             qPrintable(errors));
}

namespace {

const QString kSecret = QStringLiteral("Segr3doDoHost");

// The arguments of a running process as the process list shows them to any user of the machine.
QString processList(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/cmdline").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QByteArray a = f.readAll();
    a.replace('\0', ' ');
    return QString::fromLocal8Bit(a);
}

} // namespace

void TestHostApp::passwordOffTheProcessList_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("environment"); // TAVRO_HOST_DB; empty: not set
    QTest::addColumn<bool>("opens");
    const QString nowhere = QStringLiteral("host=/nao/existe port=54329 user=ana password=") + kSecret;
    QTest::newRow("--db with a key/value password") << QStringList{QStringLiteral("--db"), nowhere} << QString() << false;
    QTest::newRow("--db= with an address password")
        << QStringList{QStringLiteral("--db=postgresql://ana:") + kSecret + QStringLiteral("@%2Fnao%2Fexiste/erp")}
        << QString() << false;
    QTest::newRow("quoted password with blanks")
        << QStringList{QStringLiteral("--db"), QStringLiteral("host=/nao/existe password='a b ") + kSecret + QLatin1Char('\'')}
        << QString() << false;
    QTest::newRow("connection string in the environment") << QStringList{} << nowhere << false;
    if (TestDb::backend() == QLatin1String("postgres")) {
        // a server that lets the test in: the module runs its statements with the log on
        QTest::newRow("open database, --db") << QStringList{QStringLiteral("--db"), QString()} << QString() << true;
        QTest::newRow("open database, environment") << QStringList{} << QStringLiteral("open") << true;
    }
}

// The password of the connection string never shows in the process list, on the terminal, in the
// statement log (tavro.sql on) or in what the host hands to the module; the old --db form still
// works.
void TestHostApp::passwordOffTheProcessList()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, environment);
    QFETCH(bool, opens);

    TestDb testDb;
    if (opens) {
        const QString open = testDb.connectionString() + QStringLiteral(" password=") + kSecret;
        if (environment.isEmpty())
            arguments.last() = open;
        else
            environment = open;
    }
    QProcess host;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("tavro.sql.debug=true"));
    env.remove(QStringLiteral("TAVRO_HOST_DB"));
    if (!environment.isEmpty())
        env.insert(QStringLiteral("TAVRO_HOST_DB"), environment);
    host.setProcessEnvironment(env);
    // an open database: the screen closes once drawn; a failed one: its box waits for the test
    host.start(QStringLiteral(TAVRO_HOST_PATH), opens ? arguments + QStringList{QStringLiteral("--quit-when-shown")} : arguments);
    QVERIFY(host.waitForStarted(10000));

    // the host writes the database it opens once it has read its arguments; waiting on its error
    // channel wakes the test at that line, not at the next timeout
    host.setReadChannel(QProcess::StandardError);
    QString errors;
    QDeadlineTimer deadline(60000);
    while (!errors.contains(QStringLiteral("tavro-host: database ")) && !deadline.hasExpired()
           && host.state() == QProcess::Running) {
        host.waitForReadyRead(200);
        errors += QString::fromLocal8Bit(host.readAllStandardError());
    }
    // held still while its process list is read: with an open database the screen is drawn and
    // closed within moments
    const pid_t pid = pid_t(host.processId());
    const bool held = pid > 0 && ::kill(pid, SIGSTOP) == 0;
    const QString listed = processList(host.processId());
    if (held)
        ::kill(pid, SIGCONT);
    QVERIFY2(errors.contains(QStringLiteral("tavro-host: database ")), qPrintable(errors));
    QVERIFY2(!listed.isEmpty(), "the host ended before its process list could be read");
    QVERIFY2(!listed.contains(kSecret), qPrintable(listed));
    if (opens) {
        // the screen is drawn and closed; the module ran its statements with the log on
        QVERIFY2(host.waitForFinished(120000), qPrintable(errors));
        errors += QString::fromLocal8Bit(host.readAllStandardError());
        QVERIFY2(host.exitCode() == 0, qPrintable(errors));
        QVERIFY2(errors.contains(QStringLiteral("tavro.sql: ")), qPrintable(errors.left(2000)));
        QVERIFY2(errors.contains(QStringLiteral("tavro_session"), Qt::CaseInsensitive), qPrintable(errors.left(2000)));
    } else {
        // the failure is told in a box, which waits for a user: the test ends it
        QTest::qWait(500);
        errors += QString::fromLocal8Bit(host.readAllStandardError());
        host.kill();
        host.waitForFinished(10000);
        errors += QString::fromLocal8Bit(host.readAllStandardError());
    }
    QVERIFY2(!errors.contains(kSecret), qPrintable(errors.left(4000)));
    QCOMPARE(errors.contains(QStringLiteral("visible in the process list")), arguments.size() > 0);
}

QTEST_MAIN(TestHostApp)
#include "tst_hostapp.moc"
