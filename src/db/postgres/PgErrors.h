#pragma once
// The failures of a PostgreSQL server that a person can act on, from a statement's SQLSTATE and
// the connection's state: lost connections, locks, a full disk, a read-only server, I/O errors.

#include <QByteArray>

#include <optional>

namespace db {

enum class Failure;

// sqlstate: the five characters of the error (empty when the server sent none); connectionBad:
// libpq's status of the connection after the failure.
std::optional<Failure> pgFailure(const QByteArray& sqlstate, bool connectionBad);

} // namespace db
