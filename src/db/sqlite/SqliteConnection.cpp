#include "SqliteConnection.h"

#include "SqliteFunctions.h"
#include "SqliteHostRoutines.h"
#include "SqliteSession.h"
#include "SqliteErrors.h"
#include "SqliteHandles.h"
#include "db/DbError.h"
#include "db/OpenDatabaseFiles.h"
#include "db/dialects/SqliteDialect.h"

#include <QCoreApplication>
#include <QFileInfo>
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

void requireSqliteSchema(const QString& path)
{
    const auto refuse = [&](const QString& raw, const char* words) {
        throw DbError(raw, QCoreApplication::translate("db::Failure", words).arg(path));
    };
    if (!QFileInfo(path).isFile())
        refuse(QStringLiteral("database file not found: %1").arg(path),
               QT_TRANSLATE_NOOP("db::Failure", "O arquivo de banco de dados %1 não existe. Nenhum banco de dados foi criado."));
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    const std::unique_ptr<sqlite3, SqliteCloser> probe(raw);
    if (rc != SQLITE_OK)
        throw raw ? sqliteError(raw) : sqliteError(rc, QString::fromUtf8(sqlite3_errstr(rc)));
    // the tables every database of this system has; a file that is no database fails here
    sqlite3_stmt* st = nullptr;
    const char* const sql = "SELECT COUNT(*) FROM sqlite_master WHERE type = 'table'"
                            " AND upper(name) IN ('TAVRO_PEC__GTA', 'TAVRO_PEC__DIA', 'TAVRO_SEQUENCES')";
    if (sqlite3_prepare_v2(raw, sql, -1, &st, nullptr) != SQLITE_OK) {
        const int code = sqlite3_extended_errcode(raw);
        const QString message = QString::fromUtf8(sqlite3_errmsg(raw));
        if ((code & 0xff) == SQLITE_NOTADB)
            refuse(message, QT_TRANSLATE_NOOP("db::Failure", "O arquivo %1 não é um banco de dados. Nada nele foi alterado."));
        throw sqliteError(code, message);
    }
    const int step = sqlite3_step(st);
    const int tables = step == SQLITE_ROW ? sqlite3_column_int(st, 0) : -1;
    const int code = sqlite3_extended_errcode(raw);
    const QString message = QString::fromUtf8(sqlite3_errmsg(raw));
    sqlite3_finalize(st);
    if (tables < 0) {
        if ((code & 0xff) == SQLITE_NOTADB)
            refuse(message, QT_TRANSLATE_NOOP("db::Failure", "O arquivo %1 não é um banco de dados. Nada nele foi alterado."));
        throw sqliteError(code, message);
    }
    if (tables != 3)
        refuse(QStringLiteral("not a database of this system (no TAVRO_PEC tables): %1").arg(path),
               QT_TRANSLATE_NOOP("db::Failure", "O arquivo %1 é um banco de dados de outro programa, não deste sistema. Nada nele foi alterado."));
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
