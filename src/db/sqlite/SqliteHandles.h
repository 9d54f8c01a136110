#pragma once
// Ownership of the SQLite C handles: a database handle and prepared statements each live in a
// std::unique_ptr whose deleter closes or finalizes them, so every exit path releases them.

#include <sqlite3.h>

#include <memory>

namespace db {

struct SqliteCloser {
    // close_v2 defers the close until the last statement of the handle is finalized.
    void operator()(sqlite3* handle) const { sqlite3_close_v2(handle); }
};

struct SqliteFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};

using SqliteHandle = std::unique_ptr<sqlite3, SqliteCloser>;
using SqliteStatementPtr = std::unique_ptr<sqlite3_stmt, SqliteFinalizer>;

} // namespace db
