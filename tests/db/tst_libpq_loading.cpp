// libpq is loaded on the first PostgreSQL connection only: a process that opens the embedded
// database never maps it (nor what it brings: TLS, Kerberos, LDAP).

#include "TestDb.h"

#include <QFile>
#include <QtTest>

namespace {

bool mapped(const char* name)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        qFatal("cannot read /proc/self/maps");
    return maps.readAll().contains(name);
}

} // namespace

class TestLibpqLoading : public QObject {
    Q_OBJECT
private slots:
    void loadedOnTheFirstPostgresConnection();
};

void TestLibpqLoading::loadedOnTheFirstPostgresConnection()
{
    QVERIFY2(!mapped("libpq.so"), "libpq is mapped before any connection: something links it");
    QVERIFY(!mapped("libgssapi_krb5.so"));

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    {
        const std::unique_ptr<db::Connection> lite = db::Connection::open(QStringLiteral("sqlite:%1?user=DEMO").arg(dir.filePath(QStringLiteral("a.db"))));
        QCOMPARE(lite->query(QStringLiteral("SELECT 1 N FROM DUAL")).rows.value(0).value(0).toInt(), 1);
    }
    QVERIFY2(!mapped("libpq.so"), "an SQLite connection loaded libpq");

    if (TestDb::backend() != QLatin1String("postgres"))
        return;
    TestDb pg;
    QCOMPARE(pg->query(QStringLiteral("SELECT 1 N FROM DUAL")).rows.value(0).value(0).toInt(), 1);
    QVERIFY(mapped("libpq.so"));
}

QTEST_GUILESS_MAIN(TestLibpqLoading)
#include "tst_libpq_loading.moc"
