#include "TestDb.h"

#include "DevSchema.h"
#include "db/DbError.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QUuid>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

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

// One template per schema text, made once by whichever test process gets there first. The lock
// covers the making only: copies of a finished template are made side by side.
QString pgTemplate(db::Connection& admin)
{
    const QByteArray hash = QCryptographicHash::hash(devdb::schemaScript(QStringLiteral("postgres")).toUtf8(),
                                                     QCryptographicHash::Sha1).toHex().left(12);
    const QString tpl = QStringLiteral("tavro_tpl_") + QString::fromLatin1(hash);
    admin.executeNative(QStringLiteral("SELECT pg_advisory_lock(7386)"));
    try {
        const db::ResultSet r = admin.query(QStringLiteral("select count(*) n from pg_database where datname = :n"),
                                            db::Params().setText(QStringLiteral("n"), tpl));
        if (r.rows.first().first().toLongLong() == 0) {
            admin.executeNative(QStringLiteral("DROP DATABASE IF EXISTS %1_tmp").arg(tpl));
            admin.executeNative(QStringLiteral("CREATE DATABASE %1_tmp").arg(tpl));
            {
                auto t = db::Connection::open(withDatabase(pgAdmin(), tpl + QStringLiteral("_tmp")));
                devdb::installSchema(*t);
            }
            admin.executeNative(QStringLiteral("ALTER DATABASE %1_tmp RENAME TO %1").arg(tpl));
        }
    } catch (...) {
        admin.executeNative(QStringLiteral("SELECT pg_advisory_unlock(7386)"));
        throw;
    }
    admin.executeNative(QStringLiteral("SELECT pg_advisory_unlock(7386)"));
    return tpl;
}

// The databases of a test process on PostgreSQL. Copying the template and dropping a used copy take
// the server tens of milliseconds each; a thread of the process does both while the tests run, so a
// test takes a copy made ahead of it and leaves its own to be dropped. The thread works on a
// connection of its own. What is left when the application object goes is dropped then.
class PgDatabases {
public:
    static PgDatabases& instance()
    {
        static PgDatabases* databases = [] {
            auto* d = new PgDatabases;
            // before the statics go, while the database layer is still whole
            qAddPostRoutine([] { PgDatabases::instance().stop(); });
            return d;
        }();
        return *databases;
    }

    // A fresh copy of the template; waits for the thread's next one if none is ready.
    QString take()
    {
        std::unique_lock lock(m_mutex);
        start(lock);
        m_wanted = true;
        m_changed.notify_all();
        m_changed.wait(lock, [this] { return !m_ready.empty() || m_failure || m_stopped; });
        if (m_failure) {
            const std::exception_ptr failure = m_failure;
            m_failure = nullptr;
            std::rethrow_exception(failure);
        }
        if (m_ready.empty())
            throw db::DbError(QStringLiteral("the test databases were released"));
        QString name = m_ready.front();
        m_ready.pop_front();
        m_changed.notify_all();
        return name;
    }

    void giveBack(const QString& name)
    {
        std::unique_lock lock(m_mutex);
        m_used.push_back(name);
        m_changed.notify_all();
    }

private:
    static constexpr std::size_t kAhead = 1;

    void start(std::unique_lock<std::mutex>&)
    {
        if (m_thread.joinable() || m_stopped)
            return;
        m_thread = std::thread([this] { run(); });
    }

    void stop()
    {
        {
            std::unique_lock lock(m_mutex);
            if (!m_thread.joinable())
                return;
            m_stopped = true;
            m_changed.notify_all();
        }
        m_thread.join();
    }

    void run()
    {
        std::unique_ptr<db::Connection> admin;
        QString tpl;
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_changed.wait(lock, [this] {
                return m_stopped || !m_used.empty() || (m_wanted && !m_failure && m_ready.size() < kAhead);
            });
            if (m_stopped && m_used.empty() && m_ready.empty())
                break;
            try {
                if (!admin) {
                    lock.unlock();
                    auto a = db::Connection::open(withDatabase(pgAdmin(), QStringLiteral("postgres")));
                    tpl = pgTemplate(*a);
                    admin = std::move(a);
                    lock.lock();
                }
                if (m_stopped && m_used.empty() && !m_ready.empty()) {
                    m_used.push_back(m_ready.front());
                    m_ready.pop_front();
                }
                if (!m_used.empty()) {
                    const QString name = m_used.front();
                    m_used.pop_front();
                    lock.unlock();
                    admin->executeNative(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name));
                    lock.lock();
                    continue;
                }
                if (m_stopped)
                    continue;
                const QString name = QStringLiteral("tavro_t_") + QUuid::createUuid().toString(QUuid::Id128).left(16);
                lock.unlock();
                admin->executeNative(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(name, tpl));
                lock.lock();
                m_ready.push_back(name);
                m_changed.notify_all();
            } catch (...) {
                if (!lock.owns_lock())
                    lock.lock();
                // the waiting test reports it; a drop that failed leaves a database on a
                // throwaway server
                if (m_stopped)
                    break;
                m_failure = std::current_exception();
                m_changed.notify_all();
            }
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<QString> m_ready;
    std::deque<QString> m_used;
    std::exception_ptr m_failure;
    bool m_wanted = false;
    bool m_stopped = false;
    std::thread m_thread;
};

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
    m_pgDatabase = PgDatabases::instance().take();
    m_connStr = withDatabase(pgAdmin(), m_pgDatabase);
    try {
        m_conn = db::Connection::open(m_connStr);
    } catch (...) {
        PgDatabases::instance().giveBack(m_pgDatabase);
        throw;
    }
}

TestDb::~TestDb()
{
    m_conn.reset();
    if (!m_pgDatabase.isEmpty())
        PgDatabases::instance().giveBack(m_pgDatabase);
}

std::unique_ptr<db::Connection> TestDb::openAnother() const { return db::Connection::open(m_connStr); }

std::unique_ptr<db::Connection> TestDb::openServerAdmin()
{
    return db::Connection::open(withDatabase(pgAdmin(), QStringLiteral("postgres")));
}
