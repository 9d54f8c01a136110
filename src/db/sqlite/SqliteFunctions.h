#pragma once
// The functions of the host's SQL that statements keep after rendering for SQLite: SYSDATE, USER
// and sequences through tavro_sysdate(), tavro_user() and tavro_nextval(), and TRUNC,
// MONTHS_BETWEEN, LPAD, RPAD, SUBSTR, UPPER, LOWER, TO_CHAR and LISTAGG (as tavro_listagg) with
// the host's behaviour where SQLite's own differ or are missing.

#include <sqlite3.h>

namespace db {

class SqliteSession;

// Registers them on the handle; the session gives the user, and runs the sequence updates.
// Throws DbError when SQLite refuses one.
void registerOracleFunctions(sqlite3* handle, SqliteSession* session);

} // namespace db
