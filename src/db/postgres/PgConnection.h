#pragma once
// The server backend: a PostgreSQL database shared by the plant's workstations.

#include "PgHandles.h"
#include "PgStatementCache.h"
#include "PgTypes.h"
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
//
// A session the server dropped (a restart, an administrator ending it, the network) is made anew
// with the same parameters when the next unit of work starts: the next statement or transaction
// outside any transaction. The statement that failed is never run again; its error reaches the
// caller. A transaction that was open when the session went stays open to its owner, lost: its
// statements and its commit fail, and only its rollback ends it; so no statement of a half-done
// unit of work can ever run by itself on the new session. The new session gets the encoding, the
// date style and the kept session statements (Connection::setSessionStatement) again, and prepares
// its statements afresh.
class PgConnection : public Connection {
public:
    explicit PgConnection(const QString& conninfo);
    ~PgConnection() override;

    void startTransaction() override;
    void commit() override;
    void rollback() override;
    bool inTransaction() const override;
    bool transactionLost() const override { return m_lostTransaction; }

    bool isOpen() const override;
    void close() override;

    const Dialect& dialect() const override;
    void executeNative(const QString& script) override;

protected:
    ResultSet run(const QString& sql, const QList<QVariant>& binds, const QList<ParamType>& types) override;

private:
    pg_conn* handle() const;
    // Makes the session anew when the server dropped it and no transaction of the caller is open;
    // throws when it cannot (the transaction is lost, or the server cannot be reached).
    void reconnectIfLost();
    // What every new session gets first: encoding, date style.
    void setUpSession();
    // After a failure: a session that went while a transaction was open leaves that transaction lost.
    void noteFailure(bool wasInTransaction, const pg::ResultHandle& result);
    bool serverTransactionOpen() const;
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
    // Inside a transaction: sets the statement savepoint and runs the statement in one round trip
    // (a pipeline of the savepoint's commands, the preparation when due, and the statement). Throws
    // when the savepoint itself cannot be set; the statement's result, failed or not, is returned.
    pg::ResultHandle executeGuarded(const QByteArray& key, const QByteArray& text, const pg::PgBinds& params,
                                    bool& named);

    // libpq's text of the failure to make a session, with no password in it.
    QString connectionMessage() const;

    pg::ConnHandle m_conn;
    // The connection string's password, kept out of the texts of failures.
    QString m_password;
    DateTimeReader m_dates; // the dates read so far, each made once
    pg::ColumnMemo m_columns;
    pg::PgStatementCache m_statements;
    // The statement savepoint of the open transaction exists (it is released lazily, together with
    // the setting of the next one, to spare a round trip per statement).
    bool m_savepoint = false;
    // The session went while a transaction was open; cleared by rollback() or commit().
    bool m_lostTransaction = false;
    // The server said it ended the session, or libpq lost it: the next unit of work makes it anew.
    bool m_sessionGone = false;
    // A new session whose set-up or kept statements failed: it is set up again before the next use.
    bool m_sessionIncomplete = false;
    bool m_restoring = false;
    // Sessions made anew so far (for the tests and the log).
    int m_resets = 0;

public:
    int resets() const { return m_resets; }
};

} // namespace db
