/*
 * Frees libpq's objects through pq(), the table of functions resolved from the loaded library.
 */
#include "PgHandles.h"

#include "PgLibrary.h"

namespace db::pg {

void ConnDeleter::operator()(pg_conn* c) const { pq().PQfinish(c); }
void ResultDeleter::operator()(pg_result* r) const { pq().PQclear(r); }
void MemDeleter::operator()(unsigned char* p) const { pq().PQfreemem(p); }

} // namespace db::pg
