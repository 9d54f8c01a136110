/*
 * Builds a throwaway database for each TestDb and opens connections to it. SQLite gets a file in
 * the object's temporary folder with the schema installed directly; PostgreSQL gets a copy of a
 * template database, which is built when missing and then reused. Both paths set m_connStr, on
 * which openAnother() depends. m_pgDatabase stays empty for SQLite, which tells the destructor
 * that there is nothing to drop.
 */
#include "TestDb.h"

#include "DevSchema.h"
#include "db/DbError.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QUuid>

namespace {

QString pgAdmin()
{
    const QString s = qEnvironmentVariable("TAVRO_TEST_PG");
    if (s.isEmpty())
        throw db::DbError(QStringLiteral("TAVRO_TEST_PG is not set: the PostgreSQL tests need a server "
                                         "(scripts/test.sh starts one)"));
    return s;
}

QString withDatabase(const QString& conninfo, const QString& dbname)
{
    return conninfo + QStringLiteral(" dbname=") + dbname;
}

} // namespace

QString TestDb::backend()
{
    const QString b = qEnvironmentVariable("TAVRO_TEST_BACKEND", QStringLiteral("sqlite"));
    return b;
}

TestDb::TestDb()
{
    if (backend() == QLatin1String("sqlite")) {
        m_connStr = QStringLiteral("sqlite:%1?user=TESTE").arg(m_dir.filePath(QStringLiteral("plant.db")));
        m_conn = db::Connection::open(m_connStr);
        devdb::installSchema(*m_conn);
        return;
    }
    if (backend() != QLatin1String("postgres"))
        throw db::DbError(QStringLiteral("Unknown TAVRO_TEST_BACKEND: %1").arg(backend()));

    // One template per schema text, made once by whichever test gets there first.
    const QString admin = pgAdmin();
    // The template's name carries 12 hex digits of the schema's hash, so a changed schema script
    // leads to a new template and not to a stale one.
    const QByteArray hash = QCryptographicHash::hash(devdb::schemaScript(QStringLiteral("postgres")).toUtf8(),
                                                     QCryptographicHash::Sha1).toHex().left(12);
    const QString tpl = QStringLiteral("tavro_tpl_") + QString::fromLatin1(hash);
    {
        auto a = db::Connection::open(withDatabase(admin, QStringLiteral("postgres")));
        // Test processes running side by side queue here, so one builds the template and the rest
        // find it. Advisory locks belong to one database, which is why they all connect to
        // "postgres".
        a->executeNative(QStringLiteral("SELECT pg_advisory_lock(7386)"));
        const db::ResultSet r = a->query(QStringLiteral("select count(*) n from pg_database where datname = :n"),
                                         db::Params().setText(QStringLiteral("n"), tpl));
        if (r.rows.first().first().toLongLong() == 0) {
            // Built under a temporary name and renamed once the schema is in, so the final name
            // does not stand for a half-filled template.
            a->executeNative(QStringLiteral("CREATE DATABASE %1_tmp").arg(tpl));
            {
                // The inner scope closes this connection before the rename, which PostgreSQL
                // refuses while a session is connected to the database.
                auto t = db::Connection::open(withDatabase(admin, tpl + QStringLiteral("_tmp")));
                devdb::installSchema(*t);
            }
            a->executeNative(QStringLiteral("ALTER DATABASE %1_tmp RENAME TO %1").arg(tpl));
        }
        m_pgDatabase = QStringLiteral("tavro_t_") + QUuid::createUuid().toString(QUuid::Id128).left(16);
        a->executeNative(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(m_pgDatabase, tpl));
        a->executeNative(QStringLiteral("SELECT pg_advisory_unlock(7386)"));
    }
    m_connStr = withDatabase(admin, m_pgDatabase);
    m_conn = db::Connection::open(m_connStr);
}

TestDb::~TestDb()
{
    m_conn.reset();
    if (!m_pgDatabase.isEmpty()) {
        try {
            auto a = db::Connection::open(withDatabase(pgAdmin(), QStringLiteral("postgres")));
            // FORCE ends sessions that are still connected, such as those from openAnother(),
            // which would otherwise block the drop.
            a->executeNative(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_pgDatabase));
        } catch (const std::exception&) {
            // the server goes away with the test run anyway
        }
    }
}

std::unique_ptr<db::Connection> TestDb::openAnother() const { return db::Connection::open(m_connStr); }
