#pragma once
// The server backend: a PostgreSQL database shared by the plant's workstations.

#include "PgHandles.h"
#include "PgStatementCache.h"
#include "db/Connection.h"
#include "db/DateTimeReader.h"
#include "db/DbError.h"

namespace db::pg {
class PgBinds;
}

namespace db {

// Opens a connection from a libpq URI or key/value string.
std::unique_ptr<Connection> openPostgres(const QString& conninfo);

// A libpq session. Inside a transaction every statement runs under a savepoint that is rolled back
// when the statement fails, so that, as on the host's database, a failed statement undoes only its
// own work and the transaction goes on; the error still reaches the caller.
class PgConnection : public Connection {
public:
    explicit PgConnection(const QString& conninfo);
    ~PgConnection() override;

    void startTransaction() override;
    void commit() override;
    void rollback() override;
    bool inTransaction() const override;

    bool isOpen() const override;
    void close() override;

    const Dialect& dialect() const override;
    void executeNative(const QString& script) override;

protected:
    ResultSet run(const QString& sql, const QList<QVariant>& binds, const QList<ParamType>& types) override;

private:
    pg_conn* handle() const;
    // Runs a statement without parameters; throws with the server's text when it fails.
    pg::ResultHandle exec(const char* sql);
    // Throws when the result is missing or holds an error.
    void check(const pg::ResultHandle& result) const;
    // The error of a failed call, with the sentence for the user when the failure is one they can act on.
    DbError failed(const QString& message, const char* sqlstate) const;
    // Sets the statement savepoint when a transaction is open; true when one was set.
    bool guardStatement();
    void undoStatement();
    // Deallocates the prepared statements the cache let go; a failure (one the server already
    // forgot) is undone under the statement savepoint and otherwise ignored.
    void dropEvicted(bool guarded);
    // Runs a statement, prepared from its second run on; named is set when a prepared statement ran.
    pg::ResultHandle execute(const QByteArray& key, const QByteArray& text, const pg::PgBinds& params, bool& named);

    pg::ConnHandle m_conn;
    DateTimeReader m_dates; // the dates read so far, each made once
    pg::PgStatementCache m_statements;
    // The statement savepoint of the open transaction exists (it is released lazily, together with
    // the setting of the next one, to spare a round trip per statement).
    bool m_savepoint = false;
};

} // namespace db
