/*
 * Decides for each run of a statement whether it goes unnamed or prepared, and under which name.
 * use() counts the run; when it answers prepare, prepared() gives the new name. The list keeps the
 * order of use and the hash holds iterators into it, so both must change together. Names that fall
 * out wait in m_evicted until takeEvicted() hands them over.
 */
#include "PgStatementCache.h"

#include <utility>

namespace db::pg {

PgStatementCache::PgStatementCache(int capacity) : m_capacity(capacity) {}

QByteArray PgStatementCache::key(const QByteArray& sql, const unsigned int* types, int count)
{
    QByteArray k = sql;
    // The zero byte parts the text from the raw type OIDs; the same text with other parameter
    // types gets another key.
    k.append('\0');
    k.append(reinterpret_cast<const char*>(types), qsizetype(count) * qsizetype(sizeof(unsigned int)));
    return k;
}

void PgStatementCache::touch(std::list<Entry>::iterator it)
{
    // splice relinks the node without copying it, so the iterators in m_index stay valid.
    m_lru.splice(m_lru.begin(), m_lru, it);
}

PgStatementCache::Use PgStatementCache::use(const QByteArray& key)
{
    const auto found = m_index.constFind(key);
    if (found == m_index.constEnd()) {
        m_lru.push_front(Entry{key, QByteArray()});
        m_index.insert(key, m_lru.begin());
        evictOver();
        return Use{};
    }
    touch(found.value());
    const QByteArray& name = found.value()->name;
    return Use{name, name.isEmpty()};
}

QByteArray PgStatementCache::prepared(const QByteArray& key)
{
    // clear() does not reset the counter, so names from before it are not given out again.
    const QByteArray name = "tavro_s" + QByteArray::number(++m_nextName);
    const auto found = m_index.constFind(key);
    if (found != m_index.constEnd()) {
        found.value()->name = name;
        touch(found.value());
    } else {
        m_lru.push_front(Entry{key, name});
        m_index.insert(key, m_lru.begin());
    }
    evictOver();
    return name;
}

bool PgStatementCache::wouldEvict(const QByteArray& key) const
{
    return !m_evicted.isEmpty() || (int(m_lru.size()) >= m_capacity && !m_index.contains(key));
}

void PgStatementCache::remove(const QByteArray& key, bool onServer)
{
    const auto found = m_index.constFind(key);
    if (found == m_index.constEnd())
        return;
    if (onServer && !found.value()->name.isEmpty())
        m_evicted.append(found.value()->name);
    m_lru.erase(found.value());
    m_index.erase(found);
}

void PgStatementCache::clear()
{
    m_evicted.clear();
    m_lru.clear();
    m_index.clear();
}

QList<QByteArray> PgStatementCache::takeEvicted()
{
    return std::exchange(m_evicted, {});
}

void PgStatementCache::evictOver()
{
    while (int(m_lru.size()) > m_capacity) {
        const Entry& last = m_lru.back();
        if (!last.name.isEmpty())
            m_evicted.append(last.name);
        // last refers into the node, so the index entry goes before pop_back() destroys it.
        m_index.remove(last.key);
        m_lru.pop_back();
    }
}

} // namespace db::pg
