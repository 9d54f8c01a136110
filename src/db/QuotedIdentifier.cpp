/*
 * Wraps a name in double quotes: a"b comes out as "a""b".
 */
#include "QuotedIdentifier.h"

namespace db {

QString quotedIdentifier(const QString& name)
{
    QString inner = name;
    inner.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

} // namespace db
