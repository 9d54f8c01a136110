#include "AtivaClausulas.h"

#include "TextRoutines.h"
#include "db/Query.h"

namespace host {

void AtivaClausulas(db::Query& query, const QStringList& names, bool ativa)
{
    query.setSql(AtivaClausulasTexto(query.sqlText(), names, ativa));
}

} // namespace host
