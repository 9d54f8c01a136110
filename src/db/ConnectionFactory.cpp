#include "Connection.h"

#include "ConnectionString.h"
#include "DbError.h"
#include "postgres/PgConnection.h"
#include "sqlite/SqliteConnection.h"

namespace db {

std::unique_ptr<Connection> Connection::open(const QString& connectionString)
{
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

} // namespace db
