/*
 * Each call parses the string afresh through a temporary db::ConnectionString, so nothing is kept
 * between calls and every answer follows the database layer's reading.
 */
#include "ConnectionText.h"

#include "db/ConnectionString.h"

QString ConnectionText::withoutPassword(const QString& connectionString)
{
    return db::ConnectionString(connectionString).withoutPassword();
}

bool ConnectionText::hasPassword(const QString& connectionString)
{
    return db::ConnectionString(connectionString).hasPassword();
}

QString ConnectionText::user(const QString& connectionString) { return db::ConnectionString(connectionString).user(); }
