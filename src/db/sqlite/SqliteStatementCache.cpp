#include "SqliteStatementCache.h"

#include "SqliteErrors.h"
#include "db/DbError.h"

#include <QString>

namespace db {

SqliteStatementCache::SqliteStatementCache(int capacity) : m_capacity(capacity) {}

SqliteStatementCache::Lease::Lease(SqliteStatementCache& cache, QByteArray sql, SqliteStatementPtr statement,
                                   std::unique_ptr<SqliteResultShape> shape)
    : m_cache(cache), m_sql(std::move(sql)), m_statement(std::move(statement)), m_shape(std::move(shape))
{
}

SqliteStatementCache::Lease::~Lease()
{
    if (m_statement)
        m_cache.giveBack(m_sql, std::move(m_statement), std::move(m_shape));
}

SqliteStatementCache::Lease SqliteStatementCache::acquire(sqlite3* handle, const QByteArray& sql)
{
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
        // the same shared bytes first: the session hands back the text it was given last
        if ((it->sql.constData() == sql.constData() && it->sql.size() == sql.size()) || it->sql == sql) {
            SqliteStatementPtr statement = std::move(it->statement);
            std::unique_ptr<SqliteResultShape> shape = std::move(it->shape);
            m_entries.erase(it);
            ++m_hits;
            return Lease(*this, sql, std::move(statement), std::move(shape));
        }
    }

    sqlite3_stmt* raw = nullptr;
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v3(handle, sql.constData(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &raw, &tail);
    SqliteStatementPtr statement(raw);
    if (rc != SQLITE_OK)
        throw sqliteError(handle);

    // Whatever follows the first statement must be blanks or comments: running only part of a
    // text would hide the rest from the caller.
    const char* end = sql.constData() + sql.size();
    if (tail && tail < end && !QByteArray(tail, end - tail).trimmed().isEmpty()) {
        sqlite3_stmt* rawNext = nullptr;
        const int rcNext = sqlite3_prepare_v2(handle, tail, int(end - tail), &rawNext, nullptr);
        const SqliteStatementPtr next(rawNext);
        if (rcNext != SQLITE_OK)
            throw sqliteError(handle);
        if (next)
            throw DbError(QStringLiteral("More than one statement in one call: %1").arg(QString::fromUtf8(sql)));
    }
    return Lease(*this, sql, std::move(statement), std::make_unique<SqliteResultShape>());
}

void SqliteStatementCache::giveBack(const QByteArray& sql, SqliteStatementPtr statement,
                                    std::unique_ptr<SqliteResultShape> shape)
{
    sqlite3_reset(statement.get());
    sqlite3_clear_bindings(statement.get());
    // A text run inside itself comes back twice; the copy already kept is as good as this one.
    for (const Entry& e : m_entries)
        if (e.sql == sql)
            return;
    m_entries.push_front(Entry{sql, std::move(statement), std::move(shape)});
    while (int(m_entries.size()) > m_capacity)
        m_entries.pop_back();
}

void SqliteStatementCache::clear() { m_entries.clear(); }

} // namespace db
