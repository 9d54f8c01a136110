#pragma once
// What one SQLite connection holds besides its handle: the session's user and current company,
// and the prepared statements. The connection runs the module's statements through it, and the
// functions it registers on the handle (host routines, sequences) run theirs through it too.

#include "SqliteStatementCache.h"
#include "db/Connection.h"

#include <QList>
#include <QString>
#include <QVariant>

namespace db {

class SqliteSession {
public:
    SqliteSession(sqlite3* handle, QString user);
    SqliteSession(const SqliteSession&) = delete;
    SqliteSession& operator=(const SqliteSession&) = delete;

    sqlite3* handle() const { return m_handle; }

    // Runs one statement in SQLite's own SQL with its ?n placeholders bound in order, and reads
    // all its rows. Throws DbError with SQLite's message on failure.
    ResultSet run(const QString& sql, const QList<QVariant>& binds, const QList<ParamType>& types);
    // The same with each bind typed by its QVariant.
    ResultSet run(const QString& sql, const QList<QVariant>& binds = {});

    // The database user of the session, in upper case as the host's database reports it.
    const QString& user() const { return m_user; }
    // The session's current company (TAVRO.PKG_TAVRO.SET_EMPRESA); 1 until set.
    qint64 company() const { return m_company; }
    void setCompany(qint64 company) { m_company = company; }

    SqliteStatementCache& statementCache() { return m_cache; }
    const SqliteStatementCache& statementCache() const { return m_cache; }

private:
    sqlite3* m_handle;
    QString m_user;
    qint64 m_company = 1;
    SqliteStatementCache m_cache;
};

} // namespace db
