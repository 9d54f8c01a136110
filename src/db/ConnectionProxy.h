#pragma once
// A connection that stands for another one: the module's one connection, attached to the host's
// connection handle and detached again without ever closing it. Queries keep pointing at the
// proxy while the host hands over another connection.

#include "Connection.h"

namespace db {

class ConnectionProxy : public Connection {
public:
    ConnectionProxy() = default;
    ~ConnectionProxy() override;

    // Attaches to target (not owned); nullptr detaches.
    void attach(Connection* target);
    // Attaches to a connection the proxy owns (one the module opened itself).
    void attachOwned(std::unique_ptr<Connection> target);
    void detach();
    Connection* target() const { return m_target; }
    bool isAttached() const { return m_target != nullptr; }

    void startTransaction() override;
    void commit() override;
    void rollback() override;
    bool inTransaction() const override;
    bool transactionLost() const override;
    bool inProcess() const override;
    bool isOpen() const override;
    // Detaches: a connection adopted from the host is never closed from here.
    void close() override { detach(); }
    const Dialect& dialect() const override;
    void executeNative(const QString& script) override;

protected:
    // The statement belongs to the session of the connection stood for, which makes it anew.
    void keepSessionStatement(const QString& key, const QString& sql, const Params& params) override;
    ResultSet run(const QString& sql, const QList<QVariant>& binds, const QList<ParamType>& types) override;

private:
    Connection& checkedTarget();
    const Connection& checkedTarget() const;

    Connection* m_target = nullptr;
    std::unique_ptr<Connection> m_owned;
};

} // namespace db
