/*
 * Forwards the work of a connection to whichever target is attached, so callers can keep one
 * object while the real connection changes. Work that needs a connection goes through
 * checkedTarget(), which throws DbError when none is attached. m_target is the connection in use;
 * m_owned is set only when that target also belongs to the proxy. Each change of target drops the
 * renderings kept by the base class.
 */
#include "ConnectionProxy.h"

#include "DbError.h"

namespace db {

namespace {
[[noreturn]] void notAttached() { throw DbError(QStringLiteral("Database is not connected")); }
} // namespace

ConnectionProxy::~ConnectionProxy() = default;

void ConnectionProxy::attach(Connection* target)
{
    // Passing the connection already owned keeps it alive; any other pointer, nullptr included,
    // destroys the owned one first.
    if (target != m_owned.get())
        m_owned.reset();
    m_target = target;
    clearRenderCache(); // the new connection may speak another dialect
}

void ConnectionProxy::attachOwned(std::unique_ptr<Connection> target)
{
    m_owned = std::move(target);
    m_target = m_owned.get();
    clearRenderCache();
}

void ConnectionProxy::detach()
{
    m_target = nullptr;
    m_owned.reset();
    clearRenderCache();
}

Connection& ConnectionProxy::checkedTarget()
{
    if (!m_target)
        notAttached();
    return *m_target;
}

const Connection& ConnectionProxy::checkedTarget() const
{
    if (!m_target)
        notAttached();
    return *m_target;
}

void ConnectionProxy::startTransaction() { checkedTarget().startTransaction(); }
void ConnectionProxy::commit() { checkedTarget().commit(); }
void ConnectionProxy::rollback() { checkedTarget().rollback(); }
// With nothing attached, the state queries answer false instead of throwing.
bool ConnectionProxy::inTransaction() const { return m_target && m_target->inTransaction(); }
bool ConnectionProxy::transactionLost() const { return m_target && m_target->transactionLost(); }
bool ConnectionProxy::inProcess() const { return m_target && m_target->inProcess(); }
bool ConnectionProxy::isOpen() const { return m_target && m_target->isOpen(); }
const Dialect& ConnectionProxy::dialect() const { return checkedTarget().dialect(); }
void ConnectionProxy::executeNative(const QString& script) { checkedTarget().executeNative(script); }

void ConnectionProxy::keepSessionStatement(const QString& key, const QString& sql, const Params& params)
{
    checkedTarget().keepSessionStatement(key, sql, params);
}

ResultSet ConnectionProxy::run(const QString& sql, const QList<QVariant>& binds, const QList<ParamType>& types)
{
    // The text arrives already rendered, so it goes to the target's run() and not through its
    // query(), which would render it again.
    return checkedTarget().run(sql, binds, types);
}

} // namespace db
