#pragma once
// The embedded backend: a SQLite database file, shared by the workstations' processes through
// SQLite's own locking (write-ahead log, waiting a few seconds for a busy file).

#include "db/Connection.h"

#include <memory>

struct sqlite3;

namespace db {

class SqliteSession;

// Opens (creating when missing) the SQLite database at path. The database user of the session is
// user, or the login name of the process when user is empty; in upper case either way, as the
// host's database reports users.
std::unique_ptr<Connection> openSqlite(const QString& path, const QString& user = QString());
// Throws DbError (with the user's words) unless the file exists and is a database of this
// system's tables; reads it only, so that nothing in it or beside it changes.
void requireSqliteSchema(const QString& path);

class SqliteConnection final : public Connection {
public:
    SqliteConnection(const QString& path, const QString& user);
    ~SqliteConnection() override;

    // BEGIN IMMEDIATE: the write lock is taken at the start, so that a transaction never finds,
    // half way, that another workstation wrote first. A second start is an error.
    void startTransaction() override;
    // Both do nothing without an open transaction, as a COMMIT of the host's database does; and
    // SQLite may already have rolled back by itself after some failures, when error handlers
    // still call rollback().
    void commit() override;
    void rollback() override;
    bool inTransaction() const override;
    bool inProcess() const override { return true; }

    bool isOpen() const override;
    void close() override;

    const Dialect& dialect() const override;
    void executeNative(const QString& script) override;

    // Session state and prepared statements; null once closed.
    SqliteSession* session() const { return m_session.get(); }

protected:
    ResultSet run(const QString& sql, const QList<QVariant>& binds, const QList<ParamType>& types) override;

private:
    sqlite3* handle() const; // throws when closed
    void exec(const char* sql);

    struct HandleCloser {
        void operator()(sqlite3* handle) const;
    };
    std::unique_ptr<sqlite3, HandleCloser> m_handle;
    // declared after the handle: destroyed first, finalizing its statements before the close
    std::unique_ptr<SqliteSession> m_session;
    // the main file while open (listed in OpenDatabaseFiles)
    QString m_file;
};

} // namespace db
