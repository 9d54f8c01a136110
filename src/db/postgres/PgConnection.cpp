#include "PgConnection.h"

#include "PgBinds.h"
#include "PgTypes.h"
#include "PgErrors.h"
#include "db/DbError.h"
#include "db/DbFailure.h"
#include "db/SqlLog.h"
#include "db/dialects/PostgresDialect.h"

#include "PgLibrary.h"

#include <QScopeGuard>
#include <QUrl>
#include <vector>

namespace db {

namespace {

const char* const kSavepoint = "SAVEPOINT tavro_stmt";
const char* const kNextSavepoint = "RELEASE SAVEPOINT tavro_stmt; SAVEPOINT tavro_stmt";
const char* const kUndoStatement = "ROLLBACK TO SAVEPOINT tavro_stmt";
const char* const kReleaseSavepoint = "RELEASE SAVEPOINT tavro_stmt";

// libpq's own words come first, so that the host's error translation knows the lost connection.
const char* const kLostTransaction =
    "no connection to the server: the session ended while a transaction was open; nothing of the transaction "
    "was written";

QString rawText(const char* message)
{
    return QString::fromUtf8(message).trimmed();
}

// The password of a connection string that libpq can read; nullopt when it cannot read the string.
std::optional<QString> passwordOf(const QByteArray& conninfo)
{
    char* error = nullptr;
    PQconninfoOption* options = pg::pq().PQconninfoParse(conninfo.constData(), &error);
    if (error)
        pg::pq().PQfreemem(error);
    if (!options)
        return std::nullopt;
    QString password;
    for (const PQconninfoOption* o = options; o->keyword; ++o)
        if (qstrcmp(o->keyword, "password") == 0 && o->val)
            password = QString::fromUtf8(o->val);
    pg::pq().PQconninfoFree(options);
    return password;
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
    const QByteArray info = conninfo.toUtf8();
    // libpq's words on a string it cannot read quote the string's pieces, a password among them:
    // they are never shown nor handed on
    const std::optional<QString> password = passwordOf(info);
    if (!password)
        throw failureError(Failure::BadAddress,
                           QStringLiteral("invalid connection string (libpq's message is left out: it may quote a "
                                          "password)"));
    m_password = *password;
    m_conn.reset(pg::pq().PQconnectdb(info.constData()));
    if (!m_conn)
        throw DbError(QStringLiteral("out of memory"));
    if (pg::pq().PQstatus(m_conn.get()) != CONNECTION_OK)
        throw failureError(Failure::Unreachable, connectionMessage());
    pg::pq().PQsetNoticeProcessor(m_conn.get(), ignoreNotice, nullptr);
    setUpSession();
}

void PgConnection::setUpSession()
{
    if (pg::pq().PQsetClientEncoding(m_conn.get(), "UTF8") != 0)
        throw DbError(rawText(pg::pq().PQerrorMessage(m_conn.get())));
    // ISO output for reading; day-first input, the order in which the module writes dates as text.
    // A text that runs again is prepared so that the server plans it once (PgStatementCache); left
    // to itself the server would plan it anew for each of its first five runs, and for the list's
    // statement of some fifteen tables the planning costs several times the run. The module's
    // parameters are keys, dates and numbers, which one plan serves. A plan mode chosen for the
    // database, the role or in the connection string (options='-c plan_cache_mode=...') is kept;
    // servers before 12 have no such setting and are left as they are.
    // A row or table that another station holds is waited for 5 seconds, as the embedded database
    // waits, and then the statement fails as busy (55P03): a screen never hangs for as long as the
    // other station keeps its lock. A wait chosen for the database, the role or in the connection
    // string is kept.
    exec("SET DateStyle = 'ISO, DMY';"
         " SELECT set_config('plan_cache_mode', 'force_generic_plan', false) FROM pg_settings"
         " WHERE name = 'plan_cache_mode' AND source = 'default';"
         " SELECT set_config('lock_timeout', '5s', false) FROM pg_settings"
         " WHERE name = 'lock_timeout' AND source = 'default'");
}

void PgConnection::reconnectIfLost()
{
    PGconn* c = handle();
    if (m_restoring)
        return;
    if (m_lostTransaction)
        throw DbError(QString::fromUtf8(kLostTransaction));
    if (pg::pq().PQstatus(c) == CONNECTION_OK && !m_sessionGone && !m_sessionIncomplete)
        return;
    if (pg::pq().PQstatus(c) != CONNECTION_OK || m_sessionGone) {
        // same parameters, a new server process: nothing of the old session is left, neither its
        // prepared statements nor its settings
        pg::pq().PQreset(c);
        m_statements.clear();
        m_savepoint = false;
        m_sessionGone = false;
        if (pg::pq().PQstatus(c) != CONNECTION_OK)
            throw failureError(Failure::Unreachable, connectionMessage());
        ++m_resets;
    }
    m_sessionIncomplete = true;
    m_restoring = true;
    const auto done = qScopeGuard([this] { m_restoring = false; });
    setUpSession();
    restoreSession();
    m_sessionIncomplete = false;
}

bool PgConnection::serverTransactionOpen() const
{
    // a session the server ended holds no transaction, whatever libpq last heard
    if (!m_conn || m_sessionGone)
        return false;
    const PGTransactionStatusType s = pg::pq().PQtransactionStatus(m_conn.get());
    return s == PQTRANS_INTRANS || s == PQTRANS_INERROR || s == PQTRANS_ACTIVE;
}

void PgConnection::noteFailure(bool wasInTransaction, const pg::ResultHandle& result)
{
    if (!m_conn)
        return;
    // libpq may still call the connection good when the server's last word was that it ends the
    // session (an administrator's command, a shutdown): the next statement would only find out
    bool gone = pg::pq().PQstatus(m_conn.get()) == CONNECTION_BAD;
    if (!gone && result) {
        const char* state = pg::pq().PQresultErrorField(result.get(), PG_DIAG_SQLSTATE);
        gone = state && (qstrncmp(state, "08", 2) == 0 || qstrncmp(state, "57P0", 4) == 0);
    }
    if (!gone)
        return;
    m_sessionGone = true;
    if (wasInTransaction) {
        m_lostTransaction = true;
        m_savepoint = false;
    }
}

PgConnection::~PgConnection() = default;

QString PgConnection::connectionMessage() const
{
    QString message = rawText(pg::pq().PQerrorMessage(m_conn.get()));
    // a server's or a proxy's words may still echo what it was sent
    if (!m_password.isEmpty())
        for (const QString& form : {m_password, QString::fromLatin1(QUrl::toPercentEncoding(m_password))})
            message.replace(form, QStringLiteral("********"));
    return message;
}

PGconn* PgConnection::handle() const
{
    if (!m_conn)
        throw DbError(QStringLiteral("Database is not connected"));
    return m_conn.get();
}

DbError PgConnection::failed(const QString& message, const char* sqlstate) const
{
    const bool bad = !m_conn || pg::pq().PQstatus(m_conn.get()) == CONNECTION_BAD;
    if (const std::optional<Failure> f = pgFailure(QByteArray(sqlstate ? sqlstate : ""), bad))
        return failureError(*f, message);
    return DbError(message);
}

void PgConnection::check(const pg::ResultHandle& result) const
{
    if (!result)
        throw failed(rawText(pg::pq().PQerrorMessage(m_conn.get())), nullptr);
    switch (pg::pq().PQresultStatus(result.get())) {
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
    QString message = rawText(pg::pq().PQresultErrorMessage(result.get()));
    if (message.isEmpty())
        message = rawText(pg::pq().PQerrorMessage(m_conn.get()));
    // the server quotes the statement around the fault ("LINE 1: ..."): a password in it stays hidden
    throw failed(sqllog::shownText(message), pg::pq().PQresultErrorField(result.get(), PG_DIAG_SQLSTATE));
}

pg::ResultHandle PgConnection::exec(const char* sql)
{
    const bool wasInTransaction = serverTransactionOpen();
    pg::ResultHandle r(pg::pq().PQexec(handle(), sql));
    try {
        check(r);
    } catch (const DbError&) {
        noteFailure(wasInTransaction, r);
        throw;
    }
    return r;
}

bool PgConnection::inTransaction() const
{
    // a lost transaction is still its owner's to end
    return m_lostTransaction || serverTransactionOpen();
}

bool PgConnection::isOpen() const
{
    // A connection the server dropped stays open here: the statement that met the loss fails with
    // libpq's own text ("server closed the connection unexpectedly"), which the error dialog knows
    // how to explain, and the next unit of work makes the session anew.
    return m_conn != nullptr;
}

void PgConnection::close()
{
    m_conn.reset();
    m_statements.clear();
    m_savepoint = false;
    m_lostTransaction = false;
    m_sessionGone = false;
    m_sessionIncomplete = false;
}

const Dialect& PgConnection::dialect() const
{
    return postgresDialect();
}

void PgConnection::startTransaction()
{
    if (inTransaction())
        throw DbError(QStringLiteral("A transaction is already active"));
    reconnectIfLost();
    exec("BEGIN");
    m_savepoint = false;
}

void PgConnection::commit()
{
    if (m_lostTransaction) {
        m_lostTransaction = false;
        throw DbError(QString::fromUtf8(kLostTransaction));
    }
    if (!inTransaction())
        return;
    m_savepoint = false;
    const pg::ResultHandle r = exec("COMMIT");
    // The server answers COMMIT in a failed transaction with a rollback and no error; that must not
    // pass as a commit.
    if (qstrcmp(pg::pq().PQcmdStatus(r.get()), "ROLLBACK") == 0)
        throw DbError(QStringLiteral("The transaction was rolled back by the server: an earlier statement failed"));
}

void PgConnection::rollback()
{
    if (m_lostTransaction) {
        // the server threw the transaction away with the session
        m_lostTransaction = false;
        return;
    }
    if (!inTransaction())
        return;
    m_savepoint = false;
    try {
        exec("ROLLBACK");
    } catch (const DbError&) {
        if (pg::pq().PQstatus(m_conn.get()) != CONNECTION_BAD && !m_sessionGone)
            throw;
        m_lostTransaction = false; // gone with the session, which is what a rollback asks for
    }
}

bool PgConnection::guardStatement()
{
    const PGTransactionStatusType s = pg::pq().PQtransactionStatus(handle());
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
    const pg::ResultHandle r(pg::pq().PQexec(m_conn.get(), kUndoStatement));
    if (!r || pg::pq().PQresultStatus(r.get()) != PGRES_COMMAND_OK)
        m_savepoint = false;
}

void PgConnection::dropEvicted(bool guarded)
{
    for (const QByteArray& name : m_statements.takeEvicted()) {
        const pg::ResultHandle r(pg::pq().PQexec(m_conn.get(), ("DEALLOCATE " + name).constData()));
        if ((!r || pg::pq().PQresultStatus(r.get()) != PGRES_COMMAND_OK) && guarded)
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
        pg::ResultHandle p(pg::pq().PQprepare(c, name.constData(), text.constData(), params.count(), params.types()));
        if (!p || pg::pq().PQresultStatus(p.get()) != PGRES_COMMAND_OK) {
            // the text itself is wrong: its error is the statement's
            m_statements.remove(key, false);
            named = false;
            return p;
        }
        use.name = name;
    }
    named = !use.name.isEmpty();
    if (!named)
        return pg::ResultHandle(pg::pq().PQexecParams(c, text.constData(), params.count(), params.types(), params.values(),
                                             params.lengths(), params.formats(), 0));
    return pg::ResultHandle(
        pg::pq().PQexecPrepared(c, use.name.constData(), params.count(), params.values(), params.lengths(), params.formats(), 0));
}

pg::ResultHandle PgConnection::executeGuarded(const QByteArray& key, const QByteArray& text,
                                              const pg::PgBinds& params, bool& named)
{
    PGconn* c = m_conn.get();
    if (pg::pq().PQenterPipelineMode(c) != 1) {
        // not in a state to pipeline (libpq refuses while a result is pending): one at a time
        guardStatement();
        return execute(key, text, params, named);
    }
    enum class Step { Release, Savepoint, Prepare, Statement };
    std::vector<Step> sent;
    sent.reserve(4);
    bool ok = true;
    const auto send = [&](int accepted, Step step) {
        if (ok && accepted == 1)
            sent.push_back(step);
        else
            ok = false;
    };
    if (m_savepoint)
        send(pg::pq().PQsendQueryParams(c, kReleaseSavepoint, 0, nullptr, nullptr, nullptr, nullptr, 0), Step::Release);
    if (ok)
        send(pg::pq().PQsendQueryParams(c, kSavepoint, 0, nullptr, nullptr, nullptr, nullptr, 0), Step::Savepoint);
    pg::PgStatementCache::Use use;
    QByteArray prepareName;
    if (ok) {
        use = m_statements.use(key);
        if (use.prepare) {
            prepareName = m_statements.prepared(key);
            send(pg::pq().PQsendPrepare(c, prepareName.constData(), text.constData(), params.count(), params.types()),
                 Step::Prepare);
            use.name = prepareName;
        }
    }
    if (ok) {
        if (use.name.isEmpty())
            send(pg::pq().PQsendQueryParams(c, text.constData(), params.count(), params.types(), params.values(),
                                   params.lengths(), params.formats(), 0),
                 Step::Statement);
        else
            send(pg::pq().PQsendQueryPrepared(c, use.name.constData(), params.count(), params.values(), params.lengths(),
                                     params.formats(), 0),
                 Step::Statement);
    }
    // Sent even after a refused command, so that the server answers what it did get.
    const bool synced = pg::pq().PQpipelineSync(c) == 1;

    // One result per command (then a null), and the sync's own; on a lost connection the results
    // stop early.
    std::vector<pg::ResultHandle> results;
    for (std::size_t i = 0; i < sent.size(); ++i) {
        pg::ResultHandle r(pg::pq().PQgetResult(c));
        if (!r)
            break;
        while (pg::ResultHandle more{pg::pq().PQgetResult(c)}) {
        }
        results.push_back(std::move(r));
    }
    if (synced && results.size() == sent.size()) {
        while (pg::ResultHandle r{pg::pq().PQgetResult(c)}) {
            if (pg::pq().PQresultStatus(r.get()) == PGRES_PIPELINE_SYNC)
                break;
        }
    }
    pg::pq().PQexitPipelineMode(c);
    const QString connectionError = rawText(pg::pq().PQerrorMessage(c));

    const auto resultOf = [&](Step step) -> pg::ResultHandle* {
        for (std::size_t i = 0; i < results.size(); ++i)
            if (sent[i] == step)
                return &results[i];
        return nullptr;
    };
    const auto failed = [](const pg::ResultHandle* r) {
        return !r || !*r || pg::pq().PQresultStatus(r->get()) != PGRES_COMMAND_OK;
    };
    // The savepoint is in place only when both of its commands went through.
    const bool hadSavepoint = m_savepoint;
    m_savepoint = false;
    if ((hadSavepoint && failed(resultOf(Step::Release))) || failed(resultOf(Step::Savepoint))) {
        if (use.prepare)
            m_statements.remove(key, false);
        // The session may have ended before the statement was reached: the transaction is lost
        // then, and nothing after it may run on a session made anew.
        const pg::ResultHandle* lost = hadSavepoint && failed(resultOf(Step::Release)) ? resultOf(Step::Release)
                                                                                      : resultOf(Step::Savepoint);
        if (lost)
            noteFailure(true, *lost);
        else
            noteFailure(true, pg::ResultHandle{});
        for (const pg::ResultHandle* r : {resultOf(Step::Release), resultOf(Step::Savepoint)}) {
            if (r && *r && pg::pq().PQresultStatus(r->get()) == PGRES_FATAL_ERROR)
                check(*r);
        }
        throw DbError(connectionError.isEmpty() ? QStringLiteral("The statement savepoint could not be set")
                                                : connectionError);
    }
    m_savepoint = true;
    if (use.prepare && failed(resultOf(Step::Prepare))) {
        // the text itself is wrong: its error is the statement's
        m_statements.remove(key, false);
        named = false;
        if (pg::ResultHandle* p = resultOf(Step::Prepare))
            return std::move(*p);
        return {};
    }
    named = !use.name.isEmpty();
    if (pg::ResultHandle* r = resultOf(Step::Statement))
        return std::move(*r);
    return {};
}

// A prepared statement that the server no longer has (a script ran DEALLOCATE ALL or DISCARD), or
// whose tables changed their columns since it was prepared.
static bool isStale(const pg::ResultHandle& r)
{
    if (!r || pg::pq().PQresultStatus(r.get()) != PGRES_FATAL_ERROR)
        return false;
    const char* state = pg::pq().PQresultErrorField(r.get(), PG_DIAG_SQLSTATE);
    if (!state)
        return false;
    if (qstrcmp(state, "26000") == 0)
        return true;
    return qstrcmp(state, "0A000") == 0
        && QByteArray(pg::pq().PQresultErrorMessage(r.get())).contains("cached plan must not change result type");
}

ResultSet PgConnection::run(const QString& sql, const QList<QVariant>& binds, const QList<ParamType>& types)
{
    if (!inTransaction())
        reconnectIfLost();
    else if (m_lostTransaction)
        throw DbError(QString::fromUtf8(kLostTransaction));
    const bool wasInTransaction = serverTransactionOpen();
    const pg::PgBinds params(binds, types);
    const QByteArray text = sql.toUtf8();
    const QByteArray key = pg::PgStatementCache::key(text, params.types(), params.count());
    bool named = false;
    bool guarded = false;
    pg::ResultHandle r;
    // A statement that pushes a prepared one out of the cache goes the long way: the DEALLOCATE
    // needs the savepoint in place before it, and may fail on its own.
    if (pg::pq().PQtransactionStatus(m_conn.get()) == PQTRANS_INTRANS && !m_statements.wouldEvict(key)) {
        r = executeGuarded(key, text, params, named);
        guarded = true;
    } else {
        guarded = guardStatement();
        dropEvicted(guarded);
        r = execute(key, text, params, named);
    }
    if (named && isStale(r)) {
        if (guarded)
            undoStatement();
        m_statements.remove(key, pg::pq().PQresultErrorField(r.get(), PG_DIAG_SQLSTATE) != QByteArrayLiteral("26000"));
        dropEvicted(guarded);
        r = execute(key, text, params, named);
    }
    try {
        check(r);
    } catch (const DbError&) {
        noteFailure(wasInTransaction, r);
        if (guarded && !m_lostTransaction)
            undoStatement();
        throw;
    }
    ResultSet rs = pg::readResult(r.get(), m_dates, m_columns);
    // A SELECT changes no rows; PQcmdTuples would give the rows it returned.
    const char* tag = pg::pq().PQcmdStatus(r.get());
    if (qstrncmp(tag, "SELECT", 6) != 0)
        rs.rowsAffected = QByteArray(pg::pq().PQcmdTuples(r.get())).toLongLong();
    return rs;
}

void PgConnection::executeNative(const QString& script)
{
    if (!inTransaction())
        reconnectIfLost();
    else if (m_lostTransaction)
        throw DbError(QString::fromUtf8(kLostTransaction));
    PGconn* c = handle();
    const bool wasInTransaction = serverTransactionOpen();
    const QByteArray text = script.toUtf8();
    const bool guarded = guardStatement();
    pg::ResultHandle r(pg::pq().PQexec(c, text.constData()));
    try {
        check(r);
    } catch (const DbError&) {
        noteFailure(wasInTransaction, r);
        if (guarded && !m_lostTransaction)
            undoStatement();
        throw;
    }
    if (pg::pq().PQtransactionStatus(c) == PQTRANS_IDLE)
        m_savepoint = false;
}

} // namespace db
