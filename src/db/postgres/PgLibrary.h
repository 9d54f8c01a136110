#pragma once
// libpq, loaded when the first PostgreSQL connection is opened. A workstation on the embedded
// database never maps it, nor the TLS, Kerberos and LDAP libraries that it brings with it: that
// is a sixth of the host's memory at start-up and a good part of its dynamic linking. Every call
// of this backend into libpq goes through pq().

#include <libpq-fe.h>

// The libpq functions that the backend calls.
#define TAVRO_LIBPQ_FUNCTIONS(X)                                                                            \
    X(PQclear) X(PQcmdStatus) X(PQcmdTuples) X(PQconninfoFree) X(PQconninfoParse) X(PQconnectdb) X(PQenterPipelineMode) X(PQerrorMessage)        \
    X(PQexec) X(PQexecParams) X(PQexecPrepared) X(PQexitPipelineMode) X(PQfinish) X(PQfmod) X(PQfname)      \
    X(PQfreemem) X(PQftype) X(PQgetResult) X(PQgetisnull) X(PQgetlength) X(PQgetvalue) X(PQnfields)         \
    X(PQntuples) X(PQpipelineSync) X(PQprepare) X(PQreset) X(PQresultErrorField) X(PQresultErrorMessage)    \
    X(PQresultStatus) X(PQsendPrepare) X(PQsendQueryParams) X(PQsendQueryPrepared) X(PQsetClientEncoding)   \
    X(PQsetNoticeProcessor) X(PQstatus) X(PQtransactionStatus) X(PQunescapeBytea)

namespace db::pg {

struct LibPq {
#define TAVRO_LIBPQ_MEMBER(name) decltype(&::name) name = nullptr;
    TAVRO_LIBPQ_FUNCTIONS(TAVRO_LIBPQ_MEMBER)
#undef TAVRO_LIBPQ_MEMBER
};

// The loaded library. The first call loads it; a library that cannot be loaded (or lacks a
// function) throws DbError naming the file and the reason, and the next call tries again.
const LibPq& pq();

} // namespace db::pg
