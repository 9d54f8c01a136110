#pragma once
// The error of SQLite's last failed call on a connection: its raw text, and for the failures of
// the file itself (locked, full, read-only, I/O) the sentence the user reads.

#include "db/DbError.h"

#include <optional>

struct sqlite3;

namespace db {

enum class Failure;

// The failure that an extended result code stands for, if it is one a person can act on.
std::optional<Failure> sqliteFailure(int extendedCode);
DbError sqliteError(sqlite3* handle);
// For a code without a handle (an open that could not make one).
DbError sqliteError(int code, const QString& rawMessage);

} // namespace db
