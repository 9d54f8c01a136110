#include "PgHandles.h"

#include <libpq-fe.h>

namespace db::pg {

void ConnDeleter::operator()(pg_conn* c) const { PQfinish(c); }
void ResultDeleter::operator()(pg_result* r) const { PQclear(r); }
void MemDeleter::operator()(unsigned char* p) const { PQfreemem(p); }

} // namespace db::pg
