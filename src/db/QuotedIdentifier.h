#pragma once
// A name that comes from a field list (a column the user clicked, a field of a filter) as an
// identifier in statement text: in double quotes, a double quote inside it doubled, so that no name
// can end the identifier and add SQL of its own. How the server then spells a quoted name is the
// dialect's business (Dialect::serverQuotedName).

#include <QString>

namespace db {

QString quotedIdentifier(const QString& name);

} // namespace db
