#include "PgErrors.h"

#include "db/DbFailure.h"

namespace db {

std::optional<Failure> pgFailure(const QByteArray& sqlstate, bool connectionBad)
{
    // 57P03: the server refuses new work while it shuts down or starts up
    if (sqlstate == "57P03")
        return Failure::ShuttingDown;
    // class 08: connection exceptions; 57P01, 57P02: the session ended by a shutdown or a crash
    if (connectionBad || sqlstate.startsWith("08") || sqlstate == "57P01" || sqlstate == "57P02")
        return Failure::ConnectionLost;
    // query_canceled: statement_timeout, or a cancel request
    if (sqlstate == "57014")
        return Failure::Timeout;
    // lock_not_available, deadlock_detected, serialization_failure
    if (sqlstate == "55P03" || sqlstate == "40P01" || sqlstate == "40001")
        return Failure::Locked;
    if (sqlstate == "53100")
        return Failure::DiskFull;
    // read_only_sql_transaction
    if (sqlstate == "25006")
        return Failure::ReadOnly;
    // io_error, data_corrupted, index_corrupted
    if (sqlstate == "58030" || sqlstate == "XX001" || sqlstate == "XX002")
        return Failure::IoError;
    return std::nullopt;
}

} // namespace db
