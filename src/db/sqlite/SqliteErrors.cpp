/*
 * Turns SQLite result codes into the errors that the rest of the program throws.
 */
#include "SqliteErrors.h"

#include "db/DbFailure.h"

#include <sqlite3.h>

namespace db {

std::optional<Failure> sqliteFailure(int extendedCode)
{
    // The low byte of an extended code is its primary code, so variants such as
    // SQLITE_BUSY_SNAPSHOT need no cases of their own.
    switch (extendedCode & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return Failure::Locked;
    case SQLITE_FULL: return Failure::DiskFull;
    case SQLITE_READONLY: return Failure::ReadOnly;
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN: return Failure::IoError;
    default: return std::nullopt;
    }
}

DbError sqliteError(int code, const QString& rawMessage)
{
    if (const std::optional<Failure> f = sqliteFailure(code))
        return failureError(*f, rawMessage);
    return DbError(rawMessage);
}

DbError sqliteError(sqlite3* handle)
{
    // Both are read at once, before another call on the handle replaces them.
    return sqliteError(sqlite3_extended_errcode(handle), QString::fromUtf8(sqlite3_errmsg(handle)));
}

} // namespace db
