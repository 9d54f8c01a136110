#pragma once
// A connection of the plant's database: the host opens one and hands its pointer to the module;
// every query of the module runs on it. Statements are written in the host's Oracle-flavoured SQL
// and rendered for the backend that runs them.

#include "ResultRows.h"
#include "SqlParams.h"
#include "SqlRenderer.h"
#include "Value.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <memory>

namespace db {

class Dialect;

struct Column {
    QString name;
    FieldType type = FieldType::Text;
};

// Rows of one result, read whole.
class ResultSet {
public:
    QList<Column> columns;
    ResultRows rows;
    qint64 rowsAffected = 0;

    int columnIndex(const QString& name) const; // case-insensitive; -1 when absent
    int rowCount() const { return int(rows.size()); }
    bool isEmpty() const { return rows.isEmpty(); }
    // Value of a column in a row; throws DbError when the column does not exist.
    QVariant value(int row, const QString& column) const;
};

class Connection {
public:
    // "sqlite:PATH" (optionally "sqlite:PATH?user=NAME"), or a PostgreSQL URI
    // ("postgresql://...") or key/value string ("host=... dbname=...").
    static std::unique_ptr<Connection> open(const QString& connectionString);
    // The same for a database that must exist already and hold this system's tables, as the host
    // program opens the one it is given: a missing file is not made, and a file that is no database
    // or another program's is refused with the reason (DbError with the user's words) before
    // anything in it changes.
    static std::unique_ptr<Connection> openExisting(const QString& connectionString);
    // Loads the client library that opening connectionString will need (libpq for PostgreSQL,
    // nothing for the embedded database), as opening does by itself. For a program that opens on
    // another thread while it loads libraries of its own: the system's loader does one library at
    // a time, and the opening, left to load it, would wait for the program's. Throws DbError when
    // the library cannot be loaded (opening then tries again).
    static void loadClientLibrary(const QString& connectionString);
    // Opening a connection makes the process keep freed memory for the next large result (up to
    // 64 MB). After the rare large piece of work that is not a result (a report of thousands of
    // pages, once closed), this gives what is free back to the system.
    static void giveBackFreedMemory();

    virtual ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Runs a statement (lines joined by line breaks) and returns the rows of its last statement.
    ResultSet query(const QString& sql, const Params& params = {});
    ResultSet query(const QStringList& lines, const Params& params = {});
    // Runs a statement; returns the rows it changed.
    qint64 execute(const QString& sql, const Params& params = {});
    qint64 execute(const QStringList& lines, const Params& params = {});

    virtual void startTransaction() = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;
    virtual bool inTransaction() const = 0;
    // The session ended while a transaction was open: the transaction is lost (nothing of it was
    // written), it counts as open until rollback() ends it, and every statement fails until then.
    virtual bool transactionLost() const { return false; }

    virtual bool isOpen() const = 0;
    virtual void close() = 0;
    // The database runs inside this process (a file opened by the library itself): a statement
    // costs no round trip to a server, so two short statements may cost less than one that does
    // the work of both.
    virtual bool inProcess() const { return false; }

    // The database user of the session.
    QString databaseUser();

    // The parameter list the connection keeps ("name=value" lines).
    const QStringList& parameters() const { return m_parameters; }
    void setParameters(const QStringList& lines) { m_parameters = lines; }
    // Value of a parameter of the list, names matched without regard to case; null when absent.
    QString parameter(const QString& name) const;

    virtual const Dialect& dialect() const = 0;

    // Runs a script in the backend's own SQL as it stands (statements separated by semicolons),
    // without rendering or parameters: for creating development schemas.
    virtual void executeNative(const QString& script) = 0;

    // The statements the server receives for a text (what query() and execute() send).
    QStringList renderedText(const QString& sql) const;

    // Runs a statement that makes the session what it is (the role, the national settings, the
    // current company) and keeps it under its key, replacing an earlier one of the same key: a
    // backend that has to make its session anew, after the server dropped it, runs the kept ones
    // again, in the order their keys were first given, before anything else.
    void setSessionStatement(const QString& key, const QString& sql, const Params& params = {});

protected:
    friend class ConnectionProxy;
    Connection() = default;

    // Keeps a session statement that already ran (a proxy keeps it on the connection it stands for).
    virtual void keepSessionStatement(const QString& key, const QString& sql, const Params& params);
    // Runs the kept session statements again, on a session made anew.
    void restoreSession();

    // Forgets the renderings kept (the dialect changed).
    void clearRenderCache()
    {
        m_renderCache.clear();
        m_lastRendered = nullptr;
    }

    // Runs one rendered statement with its positional binds.
    virtual ResultSet run(const QString& sql, const QList<QVariant>& binds, const QList<ParamType>& types) = 0;

private:
    ResultSet runAll(const QString& sql, const Params& params);
    // The rendering of a statement text, kept: the screens run the same texts again and again.
    const QList<RenderedStatement>& rendered(const QString& sql);

    struct SessionStatement {
        QString key;
        QString sql;
        Params params;
    };

    QStringList m_parameters;
    QHash<QString, QList<RenderedStatement>> m_renderCache;
    QList<SessionStatement> m_session;
    QString m_lastRenderedText;
    const QList<RenderedStatement>* m_lastRendered = nullptr; // in m_renderCache

};

} // namespace db
