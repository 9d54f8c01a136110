#pragma once
// Names of the server-side prepared statements of one connection, by statement text and parameter
// types. Parsing and planning cost the server several times what running a small statement does,
// and the screens run the same statements over and over; a text is prepared from its second run
// on, so that statements built once with literal values do not fill the server with plans.
// The least recently used statements give way when the cache is full.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <list>

namespace db::pg {

class PgStatementCache {
public:
    explicit PgStatementCache(int capacity = 200);

    // The key of a statement text with its parameter type OIDs.
    static QByteArray key(const QByteArray& sql, const unsigned int* types, int count);

    struct Use {
        QByteArray name;      // the prepared statement to run; empty: run the text unnamed
        bool prepare = false; // the text ran before: prepare it now (under a name from prepared())
    };
    // Counts one run of the key and says how to run it.
    Use use(const QByteArray& key);
    // Records that the key is being prepared and returns its new name.
    QByteArray prepared(const QByteArray& key);
    // Names of prepared statements that gave way to others since the last call: the caller
    // deallocates them on the server.
    QList<QByteArray> takeEvicted();
    // Whether running the key now would leave a statement to deallocate (one given way already, or
    // a new key that pushes the least recently used one out).
    bool wouldEvict(const QByteArray& key) const;
    // Forgets a key whose prepared statement failed or went stale; a statement the server still
    // holds is queued for deallocation.
    void remove(const QByteArray& key, bool onServer);
    void clear();

private:
    struct Entry {
        QByteArray key;
        QByteArray name; // empty: seen once, not prepared
    };
    void touch(std::list<Entry>::iterator it);
    void evictOver();

    int m_capacity;
    quint64 m_nextName = 0;
    std::list<Entry> m_lru; // most recently used first
    QHash<QByteArray, std::list<Entry>::iterator> m_index;
    QList<QByteArray> m_evicted;
};

} // namespace db::pg
