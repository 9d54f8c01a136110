#include "PgConnection.h"

#include "PgBinds.h"
#include "PgTypes.h"
#include "PgErrors.h"
#include "db/DbError.h"
#include "db/DbFailure.h"
#include "db/dialects/PostgresDialect.h"

#include <libpq-fe.h>

namespace db {

namespace {

const char* const kSavepoint = "SAVEPOINT tavro_stmt";
const char* const kNextSavepoint = "RELEASE SAVEPOINT tavro_stmt; SAVEPOINT tavro_stmt";
const char* const kUndoStatement = "ROLLBACK TO SAVEPOINT tavro_stmt";

QString rawText(const char* message)
{
    return QString::fromUtf8(message).trimmed();
}

// Notices (a COMMIT outside a transaction, "does not exist, skipping" of the schema scripts) are
// of no use to the module and would only clutter the host's console.
void ignoreNotice(void*, const char*) {}

} // namespace

std::unique_ptr<Connection> openPostgres(const QString& conninfo)
{
    return std::make_unique<PgConnection>(conninfo);
}

PgConnection::PgConnection(const QString& conninfo)
{
    m_conn.reset(PQconnectdb(conninfo.toUtf8().constData()));
    if (!m_conn)
        throw DbError(QStringLiteral("out of memory"));
    if (PQstatus(m_conn.get()) != CONNECTION_OK)
        throw DbError(rawText(PQerrorMessage(m_conn.get())));
    PQsetNoticeProcessor(m_conn.get(), ignoreNotice, nullptr);
    if (PQsetClientEncoding(m_conn.get(), "UTF8") != 0)
        throw DbError(rawText(PQerrorMessage(m_conn.get())));
    // ISO output for reading; day-first input, the order in which the module writes dates as text.
    exec("SET DateStyle = 'ISO, DMY'");
}

PgConnection::~PgConnection() = default;

PGconn* PgConnection::handle() const
{
    if (!m_conn)
        throw DbError(QStringLiteral("Database is not connected"));
    return m_conn.get();
}

DbError PgConnection::failed(const QString& message, const char* sqlstate) const
{
    const bool bad = !m_conn || PQstatus(m_conn.get()) == CONNECTION_BAD;
    if (const std::optional<Failure> f = pgFailure(QByteArray(sqlstate ? sqlstate : ""), bad))
        return failureError(*f, message);
    return DbError(message);
}

void PgConnection::check(const pg::ResultHandle& result) const
{
    if (!result)
        throw failed(rawText(PQerrorMessage(m_conn.get())), nullptr);
    switch (PQresultStatus(result.get())) {
    case PGRES_COMMAND_OK:
    case PGRES_TUPLES_OK:
    case PGRES_EMPTY_QUERY:
        return;
    case PGRES_COPY_IN:
    case PGRES_COPY_OUT:
    case PGRES_COPY_BOTH:
        throw DbError(QStringLiteral("COPY is not supported on this connection"));
    default:
        break;
    }
    QString message = rawText(PQresultErrorMessage(result.get()));
    if (message.isEmpty())
        message = rawText(PQerrorMessage(m_conn.get()));
    throw failed(message, PQresultErrorField(result.get(), PG_DIAG_SQLSTATE));
}

pg::ResultHandle PgConnection::exec(const char* sql)
{
    pg::ResultHandle r(PQexec(handle(), sql));
    check(r);
    return r;
}

bool PgConnection::inTransaction() const
{
    if (!m_conn)
        return false;
    const PGTransactionStatusType s = PQtransactionStatus(m_conn.get());
    return s == PQTRANS_INTRANS || s == PQTRANS_INERROR || s == PQTRANS_ACTIVE;
}

bool PgConnection::isOpen() const
{
    // A connection the server dropped stays open here: its statements then fail with libpq's own
    // text ("no connection to the server"), which the error dialog knows how to explain.
    return m_conn != nullptr;
}

void PgConnection::close()
{
    m_conn.reset();
    m_statements.clear();
    m_savepoint = false;
}

const Dialect& PgConnection::dialect() const
{
    return postgresDialect();
}

void PgConnection::startTransaction()
{
    if (inTransaction())
        throw DbError(QStringLiteral("A transaction is already active"));
    exec("BEGIN");
    m_savepoint = false;
}

void PgConnection::commit()
{
    if (!inTransaction())
        return;
    m_savepoint = false;
    const pg::ResultHandle r = exec("COMMIT");
    // The server answers COMMIT in a failed transaction with a rollback and no error; that must not
    // pass as a commit.
    if (qstrcmp(PQcmdStatus(r.get()), "ROLLBACK") == 0)
        throw DbError(QStringLiteral("The transaction was rolled back by the server: an earlier statement failed"));
}

void PgConnection::rollback()
{
    if (!inTransaction())
        return;
    m_savepoint = false;
    exec("ROLLBACK");
}

bool PgConnection::guardStatement()
{
    const PGTransactionStatusType s = PQtransactionStatus(handle());
    if (s != PQTRANS_INTRANS) {
        // outside a transaction every statement commits by itself; a transaction that a native
        // script ended took the savepoint with it
        if (s == PQTRANS_IDLE)
            m_savepoint = false;
        return false;
    }
    exec(m_savepoint ? kNextSavepoint : kSavepoint);
    m_savepoint = true;
    return true;
}

void PgConnection::undoStatement()
{
    // When even this fails (the connection is gone) the statement's own error is the one to report.
    const pg::ResultHandle r(PQexec(m_conn.get(), kUndoStatement));
    if (!r || PQresultStatus(r.get()) != PGRES_COMMAND_OK)
        m_savepoint = false;
}

void PgConnection::dropEvicted(bool guarded)
{
    for (const QByteArray& name : m_statements.takeEvicted()) {
        const pg::ResultHandle r(PQexec(m_conn.get(), ("DEALLOCATE " + name).constData()));
        if ((!r || PQresultStatus(r.get()) != PGRES_COMMAND_OK) && guarded)
            undoStatement();
    }
}

pg::ResultHandle PgConnection::execute(const QByteArray& key, const QByteArray& text, const pg::PgBinds& params,
                                       bool& named)
{
    PGconn* c = m_conn.get();
    pg::PgStatementCache::Use use = m_statements.use(key);
    if (use.prepare) {
        const QByteArray name = m_statements.prepared(key);
        pg::ResultHandle p(PQprepare(c, name.constData(), text.constData(), params.count(), params.types()));
        if (!p || PQresultStatus(p.get()) != PGRES_COMMAND_OK) {
            // the text itself is wrong: its error is the statement's
            m_statements.remove(key, false);
            named = false;
            return p;
        }
        use.name = name;
    }
    named = !use.name.isEmpty();
    if (!named)
        return pg::ResultHandle(PQexecParams(c, text.constData(), params.count(), params.types(), params.values(),
                                             params.lengths(), params.formats(), 0));
    return pg::ResultHandle(
        PQexecPrepared(c, use.name.constData(), params.count(), params.values(), params.lengths(), params.formats(), 0));
}

// A prepared statement that the server no longer has (a script ran DEALLOCATE ALL or DISCARD), or
// whose tables changed their columns since it was prepared.
static bool isStale(const pg::ResultHandle& r)
{
    if (!r || PQresultStatus(r.get()) != PGRES_FATAL_ERROR)
        return false;
    const char* state = PQresultErrorField(r.get(), PG_DIAG_SQLSTATE);
    if (!state)
        return false;
    if (qstrcmp(state, "26000") == 0)
        return true;
    return qstrcmp(state, "0A000") == 0
        && QByteArray(PQresultErrorMessage(r.get())).contains("cached plan must not change result type");
}

ResultSet PgConnection::run(const QString& sql, const QList<QVariant>& binds, const QList<ParamType>& types)
{
    handle();
    const pg::PgBinds params(binds, types);
    const QByteArray text = sql.toUtf8();
    const QByteArray key = pg::PgStatementCache::key(text, params.types(), params.count());
    const bool guarded = guardStatement();
    dropEvicted(guarded);
    bool named = false;
    pg::ResultHandle r = execute(key, text, params, named);
    if (named && isStale(r)) {
        if (guarded)
            undoStatement();
        m_statements.remove(key, PQresultErrorField(r.get(), PG_DIAG_SQLSTATE) != QByteArrayLiteral("26000"));
        dropEvicted(guarded);
        r = execute(key, text, params, named);
    }
    try {
        check(r);
    } catch (const DbError&) {
        if (guarded)
            undoStatement();
        throw;
    }
    ResultSet rs = pg::readResult(r.get(), m_dates);
    // A SELECT changes no rows; PQcmdTuples would give the rows it returned.
    const char* tag = PQcmdStatus(r.get());
    if (qstrncmp(tag, "SELECT", 6) != 0)
        rs.rowsAffected = QByteArray(PQcmdTuples(r.get())).toLongLong();
    return rs;
}

void PgConnection::executeNative(const QString& script)
{
    PGconn* c = handle();
    const QByteArray text = script.toUtf8();
    const bool guarded = guardStatement();
    pg::ResultHandle r(PQexec(c, text.constData()));
    try {
        check(r);
    } catch (const DbError&) {
        if (guarded)
            undoStatement();
        throw;
    }
    if (PQtransactionStatus(c) == PQTRANS_IDLE)
        m_savepoint = false;
}

} // namespace db
