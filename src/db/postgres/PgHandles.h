#pragma once
// Owners of libpq's C handles, so that every exit path frees them. Only the handle types are
// declared here, so that users of the connection class need not see libpq's headers.

#include <memory>

struct pg_conn;
struct pg_result;

namespace db::pg {

struct ConnDeleter {
    void operator()(pg_conn* c) const;
};
struct ResultDeleter {
    void operator()(pg_result* r) const;
};
// Memory that libpq allocated for the caller (PQunescapeBytea).
struct MemDeleter {
    void operator()(unsigned char* p) const;
};

using ConnHandle = std::unique_ptr<pg_conn, ConnDeleter>;
using ResultHandle = std::unique_ptr<pg_result, ResultDeleter>;
using MemHandle = std::unique_ptr<unsigned char, MemDeleter>;

} // namespace db::pg
