#include "SqliteConnection.h"

#include "SqliteFunctions.h"
#include "SqliteHostRoutines.h"
#include "SqliteSession.h"
#include "SqliteErrors.h"
#include "db/DbError.h"
#include "db/OpenDatabaseFiles.h"
#include "db/dialects/SqliteDialect.h"

#include <QScopeGuard>

#include <sqlite3.h>

namespace db {

namespace {

// How long a statement waits for another workstation's write lock before it gives up with
// "database is locked".
constexpr int kBusyTimeoutMs = 5000;

QString sessionUser(const QString& user)
{
    QString name = user.trimmed();
    if (name.isEmpty())
        name = qEnvironmentVariable("USER", qEnvironmentVariable("USERNAME"));
    if (name.isEmpty())
        name = QStringLiteral("TAVRO");
    return name.toUpper();
}

} // namespace

void SqliteConnection::HandleCloser::operator()(sqlite3* handle) const { SqliteCloser()(handle); }

std::unique_ptr<Connection> openSqlite(const QString& path, const QString& user)
{
    return std::make_unique<SqliteConnection>(path, user);
}

SqliteConnection::SqliteConnection(const QString& path, const QString& user)
{
    sqlite3* raw = nullptr;
    // A connection serves one thread at a time (the screens' thread), so SQLite need not lock its
    // mutex on every call: reading a value would otherwise take it several times.
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &raw,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    m_handle.reset(raw);
    if (rc != SQLITE_OK)
        throw raw ? sqliteError(raw) : sqliteError(rc, QString::fromUtf8(sqlite3_errstr(rc)));

    sqlite3_busy_timeout(raw, kBusyTimeoutMs);
    // Double-quoted text is an identifier, never a string, as on the host's database: a misspelt
    // quoted column fails instead of comparing against its own name.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    // Readers do not block the writer, nor the writer the readers, across workstations.
    exec("PRAGMA journal_mode = WAL");
    // With the log, NORMAL never corrupts the file; only a power cut can lose the last commits,
    // and a commit costs no disk flush, which the one-row-at-a-time saves of the screens feel.
    exec("PRAGMA synchronous = NORMAL");
    exec("PRAGMA foreign_keys = ON");
    // LIKE compares letter case, as on the host's database.
    exec("PRAGMA case_sensitive_like = ON");

    m_session = std::make_unique<SqliteSession>(raw, sessionUser(user));
    registerOracleFunctions(raw, m_session.get());
    installHostRoutines(raw, m_session.get());

    // empty for a database in memory
    m_file = QString::fromUtf8(sqlite3_db_filename(raw, "main"));
    OpenDatabaseFiles::add(m_file);
}

SqliteConnection::~SqliteConnection() { close(); }

sqlite3* SqliteConnection::handle() const
{
    if (!m_handle)
        throw DbError(QStringLiteral("Database is not connected"));
    return m_handle.get();
}

void SqliteConnection::exec(const char* sql)
{
    char* error = nullptr;
    if (sqlite3_exec(handle(), sql, nullptr, nullptr, &error) != SQLITE_OK) {
        const QString message = QString::fromUtf8(error ? error : sqlite3_errmsg(handle()));
        sqlite3_free(error);
        throw sqliteError(sqlite3_extended_errcode(handle()), message);
    }
}

void SqliteConnection::startTransaction()
{
    handle();
    if (inTransaction())
        throw DbError(QStringLiteral("A transaction is already open on this connection"));
    exec("BEGIN IMMEDIATE");
}

void SqliteConnection::commit()
{
    // a closed connection lost its transaction: that is no success to report
    handle();
    if (inTransaction()) {
        m_session->returnDrawnAhead();
        exec("COMMIT");
    }
}

void SqliteConnection::rollback()
{
    if (inTransaction())
        exec("ROLLBACK");
}

bool SqliteConnection::inTransaction() const { return m_handle && sqlite3_get_autocommit(m_handle.get()) == 0; }

bool SqliteConnection::isOpen() const { return m_handle != nullptr; }

void SqliteConnection::close()
{
    m_session.reset();
    m_handle.reset();
    OpenDatabaseFiles::remove(m_file);
    m_file.clear();
}

const Dialect& SqliteConnection::dialect() const { return sqliteDialect(); }

void SqliteConnection::executeNative(const QString& script)
{
    // its statements run unseen by the session: no numbers drawn ahead during it or kept past it
    handle();
    m_session->returnDrawnAhead();
    m_session->setDrawAhead(false);
    const auto after = qScopeGuard([&] {
        if (m_session) {
            m_session->forgetDrawnAhead();
            m_session->setDrawAhead(true);
        }
    });
    exec(script.toUtf8().constData());
}

ResultSet SqliteConnection::run(const QString& sql, const QList<QVariant>& binds, const QList<ParamType>& types)
{
    handle();
    return m_session->run(sql, binds, types);
}

} // namespace db
