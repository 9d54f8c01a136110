#pragma once
// Creates the development schema (the host's tables, sequences and routines that the module
// uses) on an empty database.

#include "db/Connection.h"

namespace devdb {

// The schema scripts of a backend ("sqlite" or "postgres"), joined in file-name order.
QString schemaScript(const QString& backend);

// Runs the schema scripts of the connection's backend.
void installSchema(db::Connection& conn);

} // namespace devdb
