#pragma once
// A connection that stands between the module and a test database and keeps what the server
// receives: the rendered text of every statement with its binds. It can also make statements fail,
// as a server would, to drive the failure paths.

#include "db/ConnectionProxy.h"
#include "db/DbError.h"

#include <QList>
#include <QStringList>

class RecordingConnection : public db::ConnectionProxy {
public:
    QStringList statements;
    QList<QList<QVariant>> binds;
    QList<QList<db::ParamType>> types;
    // A statement whose text contains failOn (any case) fails with failMessage.
    QString failOn;
    QString failMessage = QStringLiteral("recording connection: statement refused");

    void clear()
    {
        statements.clear();
        binds.clear();
        types.clear();
    }

protected:
    db::ResultSet run(const QString& sql, const QList<QVariant>& b, const QList<db::ParamType>& t) override
    {
        statements << sql;
        binds << b;
        types << t;
        if (!failOn.isEmpty() && sql.contains(failOn, Qt::CaseInsensitive))
            throw db::DbError(failMessage);
        return ConnectionProxy::run(sql, b, t);
    }
};
