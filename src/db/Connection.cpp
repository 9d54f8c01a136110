/*
 * Runs SQL written in one common form on whatever backend the connection has. The query and
 * execute calls all end in runAll, which takes the text's rendered statements from a small cache,
 * binds the named parameters and hands each statement to run. A text may hold several statements
 * with commits and rollbacks between them, and runAll manages the transaction around them. Session
 * statements are kept in a list by key so that restoreSession can run them again in order.
 */
#include "Connection.h"

#include "DbError.h"
#include "Dialect.h"
#include "SqlLog.h"
#include "SqlRenderer.h"

namespace db {

// Case is ignored, and of several columns with the same name the first one wins.
int ResultSet::columnIndex(const QString& name) const
{
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Only an unknown column raises DbError; the row must already be within the result.
QVariant ResultSet::value(int row, const QString& column) const
{
    const int c = columnIndex(column);
    if (c < 0)
        throw DbError(QStringLiteral("Field '%1' not found").arg(column));
    return rows.at(row).at(c);
}

Connection::~Connection() = default;

ResultSet Connection::query(const QString& sql, const Params& params) { return runAll(sql, params); }

ResultSet Connection::query(const QStringList& lines, const Params& params)
{
    // Joining with a line break keeps a "--" comment from swallowing the line after it.
    return runAll(lines.join(QLatin1Char('\n')), params);
}

qint64 Connection::execute(const QString& sql, const Params& params) { return runAll(sql, params).rowsAffected; }

qint64 Connection::execute(const QStringList& lines, const Params& params)
{
    return runAll(lines.join(QLatin1Char('\n')), params).rowsAffected;
}

// Returns the result of the last SQL statement; a commit or rollback after it leaves that result
// in place. An empty text gives an empty result.
ResultSet Connection::runAll(const QString& sql, const Params& params)
{
    if (!isOpen())
        throw DbError(QStringLiteral("Database is not connected"));
    // A copy of the list, so it stays whole even if the cache is cleared while the block runs.
    const QList<RenderedStatement> statements = rendered(sql);
    // A block of several statements is all or nothing, as on the host's database: outside a
    // transaction it runs in one of its own (a COMMIT inside the block ends it and opens the next).
    const bool ownTransaction = statements.size() > 1 && !inTransaction();
    if (ownTransaction)
        startTransaction();
    ResultSet last;
    try {
        for (const RenderedStatement& st : statements) {
            switch (st.kind) {
            case RenderedStatement::Kind::Commit:
                // Outside a transaction, "A; COMMIT; B" runs as start, A, commit, start, B,
                // commit: if B fails, A stays stored. Inside the caller's transaction the COMMIT
                // ends it and no new one is opened here.
                if (inTransaction())
                    commit();
                if (ownTransaction)
                    startTransaction();
                break;
            case RenderedStatement::Kind::Rollback:
                if (inTransaction())
                    rollback();
                if (ownTransaction)
                    startTransaction();
                break;
            case RenderedStatement::Kind::Sql: {
                QList<QVariant> values;
                QList<ParamType> types;
                values.reserve(st.binds.size());
                types.reserve(st.binds.size());
                // Values and types follow the order of the binds, which is the order the
                // placeholders number them. A name without a parameter stops the statement before
                // it reaches the database.
                for (const QString& name : st.binds) {
                    const Param* p = params.find(name);
                    if (!p)
                        throw DbError(QStringLiteral("No value for parameter '%1'").arg(name));
                    types.append(effectiveType(*p));
                    values.append(boundValue(*p));
                }
                if (!sqllog::enabled()) {
                    last = run(st.text, values, types);
                    break;
                }
                QElapsedTimer timer;
                timer.start();
                try {
                    last = run(st.text, values, types);
                } catch (const DbError& e) {
                    // A failed statement is logged with a count of -1 and its error, then the same
                    // exception goes on to the outer handler.
                    qCDebug(lcTavroSql).noquote()
                        << sqllog::line(st.text, st.binds, values, timer.nsecsElapsed(), -1, e.message());
                    throw;
                }
                qCDebug(lcTavroSql).noquote() << sqllog::line(st.text, st.binds, values, timer.nsecsElapsed(),
                                                              last.columns.isEmpty() ? last.rowsAffected
                                                                                     : last.rows.size());
                break;
            }
            }
        }
    } catch (...) {
        // Only a transaction started here is rolled back; one the caller opened is left for the
        // caller to end.
        if (ownTransaction && inTransaction()) {
            try {
                rollback();
            } catch (...) {
                // the statement's own error is the one worth reporting
            }
        }
        throw;
    }
    if (ownTransaction && inTransaction())
        commit();
    return last;
}

// The reference points into the cache, so it holds only until another text is rendered.
const QList<RenderedStatement>& Connection::rendered(const QString& sql)
{
    // The text run last is most often the one run next; comparing it costs less than hashing it.
    if (m_lastRendered && sameText(m_lastRenderedText, sql))
        return *m_lastRendered;
    auto it = m_renderCache.constFind(sql);
    if (it != m_renderCache.constEnd()) {
        m_lastRenderedText = it.key();
        m_lastRendered = &*it;
        return *it;
    }
    // Cleared first because emptying or growing the cache can invalidate the pointer; if rendering
    // throws, it stays null instead of pointing at a lost entry.
    m_lastRendered = nullptr;
    // A plain bound keeps the cache small; the texts a session runs are few.
    if (m_renderCache.size() >= 512)
        m_renderCache.clear();
    it = m_renderCache.insert(sql, renderStatement(sql, dialect()));
    m_lastRenderedText = it.key();
    m_lastRendered = &*it;
    return *it;
}

QString Connection::databaseUser()
{
    const ResultSet r = query(QStringLiteral("select user \"USER\" from dual"));
    return r.isEmpty() ? QString() : r.rows.first().first().toString();
}

// Entries look like "name=value" and split at the first "=", so "a=b=c" gives "b=c". A name
// without "=" gives an empty string, a missing name a null one, so callers can tell them apart
// with isNull().
QString Connection::parameter(const QString& name) const
{
    for (const QString& line : m_parameters) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        const QString key = eq < 0 ? line : line.left(eq);
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return eq < 0 ? QStringLiteral("") : line.mid(eq + 1);
    }
    return QString();
}

void Connection::setSessionStatement(const QString& key, const QString& sql, const Params& params)
{
    // Run before it is kept: a statement that throws is never added to the list.
    execute(sql, params);
    keepSessionStatement(key, sql, params);
}

// A known key is replaced in its old place, so the order in which restoreSession runs the
// statements doesn't change. Keys are compared with case.
void Connection::keepSessionStatement(const QString& key, const QString& sql, const Params& params)
{
    for (SessionStatement& s : m_session) {
        if (s.key == key) {
            s.sql = sql;
            s.params = params;
            return;
        }
    }
    m_session.append({key, sql, params});
}

void Connection::restoreSession()
{
    // a copy: a statement run again must not change the list being walked
    const QList<SessionStatement> kept = m_session;
    // The first statement that fails throws, and those after it are not run.
    for (const SessionStatement& s : kept)
        execute(s.sql, s.params);
}

// Renders afresh, without the cache, and runs nothing; commits and rollbacks appear as plain words
// in their place.
QStringList Connection::renderedText(const QString& sql) const
{
    QStringList out;
    for (const RenderedStatement& st : renderStatement(sql, dialect())) {
        switch (st.kind) {
        case RenderedStatement::Kind::Commit: out << QStringLiteral("COMMIT"); break;
        case RenderedStatement::Kind::Rollback: out << QStringLiteral("ROLLBACK"); break;
        case RenderedStatement::Kind::Sql: out << st.text; break;
        }
    }
    return out;
}

} // namespace db
