#pragma once
// Prepared statements of one SQLite connection, kept by their text in a small least-recently-used
// list: the module runs the same statements over and over, and preparing is most of their cost.
// A statement is taken out of the list while it runs and handed back afterwards, so a statement
// that runs inside another one (a host routine called from a query) never shares a handle with it.

#include "SqliteHandles.h"
#include "db/Connection.h"

#include <QByteArray>

#include <list>
#include <memory>
#include <optional>
#include <vector>

namespace db {

// What the results of a statement look like, learnt at a run and kept with the statement for the
// next ones: names and declared types cost a copy and a parse per column otherwise.
struct SqliteResultShape {
    // What the statement's first word makes of it (the text, and so the word, never changes).
    enum class Keyword { Unknown, ChangesRows, Ends, RollsBack, Other };
    Keyword keyword = Keyword::Unknown;
    int prepared = -1; // the statement's SQLITE_STMTSTATUS_REPREPARE count when learnt
    std::vector<std::optional<FieldType>> declared;
    QList<Column> columns; // of the last result, shared with it when the types came out the same
    // The text bound to each placeholder in the current run, which SQLite reads without a copy
    // until the statement comes back to the cache (reset, values cleared).
    std::vector<QByteArray> bound;
};

class SqliteStatementCache {
public:
    explicit SqliteStatementCache(int capacity = 64);

    // Keeps a statement for its text while it is in use and hands it back to the cache afterwards.
    class Lease {
    public:
        Lease(SqliteStatementCache& cache, QByteArray sql, SqliteStatementPtr statement,
              std::unique_ptr<SqliteResultShape> shape);
        ~Lease();
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;

        // Null for a text that holds no statement (only blanks or comments).
        sqlite3_stmt* get() const { return m_statement.get(); }
        SqliteResultShape& shape() { return *m_shape; }

    private:
        SqliteStatementCache& m_cache;
        QByteArray m_sql;
        SqliteStatementPtr m_statement;
        std::unique_ptr<SqliteResultShape> m_shape;
    };

    // The statement for the text, from the cache or newly prepared on the handle. Throws DbError
    // with SQLite's message when the text does not prepare, or when it holds more than one statement.
    Lease acquire(sqlite3* handle, const QByteArray& sql);

    void clear();
    int size() const { return int(m_entries.size()); }
    int capacity() const { return m_capacity; }
    // How many acquisitions were served from the cache since it was made.
    qint64 hits() const { return m_hits; }

private:
    struct Entry {
        QByteArray sql;
        SqliteStatementPtr statement;
        std::unique_ptr<SqliteResultShape> shape;
    };

    void giveBack(const QByteArray& sql, SqliteStatementPtr statement, std::unique_ptr<SqliteResultShape> shape);

    std::list<Entry> m_entries; // most recently used first
    int m_capacity;
    qint64 m_hits = 0;
};

} // namespace db
