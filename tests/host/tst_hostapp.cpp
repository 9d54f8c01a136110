// The host program's side on each backend: what it shows and hands over of a connection string
// (never the password), the hand-over rows it writes, the demo database it makes, and the program
// itself refusing to print a password when the database cannot be opened.

#include "ConnectionText.h"
#include "DemoDatabase.h"

#include <QDate>
#include <QFile>
#include "HandOver.h"
#include "TestDb.h"

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

class TestHostApp : public QObject {
    Q_OBJECT

private slots:
    void connectionText_data();
    void connectionText();
    void handOverRows_data();
    void handOverRows();
    void demoDatabase();
    void programNeverPrintsThePassword_data();
    void programNeverPrintsThePassword();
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

void TestHostApp::programNeverPrintsThePassword_data()
{
    QTest::addColumn<QString>("connection");
    QTest::newRow("server that is not there") << QStringLiteral("host=/nao/existe port=54329 user=ana password=segredo123");
    QTest::newRow("address that is not there") << QStringLiteral("postgresql://ana:segredo123@%2Fnao%2Fexiste/erp");
}

void TestHostApp::programNeverPrintsThePassword()
{
    QFETCH(QString, connection);
    QProcess host;
    host.start(QStringLiteral(TAVRO_HOST_PATH), {QStringLiteral("--db"), connection});
    QVERIFY(host.waitForFinished(60000));
    const QString out = QString::fromLocal8Bit(host.readAllStandardOutput() + host.readAllStandardError());
    QCOMPARE(host.exitCode(), 1);
    QVERIFY2(out.contains(QStringLiteral("tavro-host: database ")), qPrintable(out));
    QVERIFY2(!out.contains(QStringLiteral("segredo123")), qPrintable(out));
}

QTEST_GUILESS_MAIN(TestHostApp)
#include "tst_hostapp.moc"
