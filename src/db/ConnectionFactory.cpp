#include "Connection.h"

#include "ConnectionString.h"
#include "DbError.h"
#include "postgres/PgConnection.h"
#include "postgres/PgLibrary.h"
#include "sqlite/SqliteConnection.h"

#include <QCoreApplication>

#include <mutex>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace db {

namespace {

// A large result is read into memory that glibc, left to its own thresholds, gives back to the
// system as soon as the result goes (and maps afresh for every block past its mapping size): the
// next result then takes each page again with a fault, which on a virtual machine costs more than
// reading the values. Freed memory is kept for the next result instead, up to a bound; blocks past
// 4 MB are still mapped on their own (a result's values come in chunks of about 64 KB).
void keepFreedMemory()
{
#if defined(__GLIBC__)
    static std::once_flag once;
    std::call_once(once, [] {
        mallopt(M_MMAP_THRESHOLD, 4 * 1024 * 1024);
        mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
    });
#endif
}

} // namespace

void Connection::giveBackFreedMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

std::unique_ptr<Connection> Connection::open(const QString& connectionString)
{
    keepFreedMemory();
    const ConnectionString s(connectionString);
    if (s.text().isEmpty())
        throw DbError(QStringLiteral("Empty connection string"));
    if (s.backend() == Backend::Sqlite) {
        const QString path = s.sqlitePath();
        if (path.isEmpty())
            throw DbError(QStringLiteral("Connection string without a database path: %1").arg(s.text()));
        return openSqlite(path, s.user());
    }
    return openPostgres(s.text());
}

void Connection::loadClientLibrary(const QString& connectionString)
{
    if (ConnectionString(connectionString).backend() == Backend::Postgres)
        (void)pg::pq();
}

std::unique_ptr<Connection> Connection::openExisting(const QString& connectionString)
{
    const ConnectionString s(connectionString);
    if (s.backend() == Backend::Sqlite && !s.sqlitePath().isEmpty())
        requireSqliteSchema(s.sqlitePath());
    std::unique_ptr<Connection> c = open(connectionString);
    if (s.backend() == Backend::Postgres) {
        try {
            c->query(QStringLiteral("SELECT COUNT(*) N FROM TAVRO_PEC.GTA WHERE 1 = 0"));
        } catch (const DbError& e) {
            if (!e.userMessage().isEmpty())
                throw;
            throw DbError(e.message(), QCoreApplication::translate("db::Failure",
                                                                   "O banco de dados %1 não é um banco deste sistema.")
                                           .arg(s.withoutPassword()));
        }
    }
    return c;
}

} // namespace db
