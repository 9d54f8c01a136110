#pragma once
// The host's server routines that the module calls, for a SQLite database: the current company and
// the user's permissions, the error-message translation, the accounting-inconsistency procedures,
// the texts derived from the traced-lot tables, and the closing and reopening of a GTA. Each is a
// function under its rendered name ("tavro_pec__pkg_gta__fechar_gta"); procedures return NULL.
// Also makes the per-session tables, which SQLite keeps as TEMP tables of the connection.

#include <sqlite3.h>

#include <QString>

namespace db {

class SqliteSession;

// Creates the connection's TEMP tables and registers the routines. Throws DbError on failure.
void installHostRoutines(sqlite3* handle, SqliteSession* session);

// The user's message for a raw error text of either backend; other texts unchanged.
QString userErrorMessage(const QString& rawMessage);

} // namespace db
