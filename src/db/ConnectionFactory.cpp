#include "Connection.h"

#include "DbError.h"
#include "postgres/PgConnection.h"
#include "sqlite/SqliteConnection.h"

#include <QUrlQuery>

namespace db {

std::unique_ptr<Connection> Connection::open(const QString& connectionString)
{
    const QString s = connectionString.trimmed();
    if (s.startsWith(QLatin1String("sqlite:"), Qt::CaseInsensitive)) {
        QString path = s.mid(7);
        QString user;
        const qsizetype q = path.indexOf(QLatin1Char('?'));
        if (q >= 0) {
            user = QUrlQuery(path.mid(q + 1)).queryItemValue(QStringLiteral("user"), QUrl::FullyDecoded);
            path = path.left(q);
        }
        if (path.isEmpty())
            throw DbError(QStringLiteral("Connection string without a database path: %1").arg(s));
        return openSqlite(path, user);
    }
    if (s.isEmpty())
        throw DbError(QStringLiteral("Empty connection string"));
    return openPostgres(s);
}

} // namespace db
