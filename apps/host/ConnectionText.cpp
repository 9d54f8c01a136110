#include "ConnectionText.h"

#include "db/ConnectionString.h"

QString ConnectionText::withoutPassword(const QString& connectionString)
{
    return db::ConnectionString(connectionString).withoutPassword();
}

QString ConnectionText::user(const QString& connectionString) { return db::ConnectionString(connectionString).user(); }
