#pragma once
// Switching the named optional fragments of a dataset's statement (see AtivaClausulasTexto).

#include <QStringList>

namespace db {
class Query;
}

namespace host {

// Switches the named fragments of the query's statement on or off and sets the new text, always:
// that closes the query and rebuilds its parameters, keeping the values of those that survive.
// The caller sets the parameters of the fragments it switched on and opens the query.
void AtivaClausulas(db::Query& query, const QStringList& names, bool ativa);

} // namespace host
