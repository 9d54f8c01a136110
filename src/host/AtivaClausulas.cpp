#include "AtivaClausulas.h"

#include "TextRoutines.h"
#include "db/Query.h"
#include "db/Value.h"

#include <array>

namespace host {

namespace {

// A screen that searches switches the same clauses of the same text on every search: the texts it
// goes between are kept, so that a search does not rewrite a statement of several kilobytes each
// time. Screens run on the UI thread; the few texts kept are those of the last switches.
struct Switched {
    QString from;
    QStringList names;
    bool ativa = false;
    QString to;
};

const QString& switchedText(const QString& sql, const QStringList& names, bool ativa)
{
    thread_local std::array<Switched, 8> kept;
    thread_local size_t next = 0;
    // The text is most often one handed out here before, shared: found by its data first, then by
    // what it says (and shared from then on), since texts switched apart are often of one length.
    for (const Switched& s : kept)
        if (s.ativa == ativa && !s.to.isNull() && db::sharesText(s.from, sql) && s.names == names)
            return s.to;
    for (Switched& s : kept)
        if (s.ativa == ativa && !s.to.isNull() && s.names == names && s.from == sql) {
            s.from = sql;
            return s.to;
        }
    Switched& s = kept[next];
    next = (next + 1) % kept.size();
    s = Switched{sql, names, ativa, AtivaClausulasTexto(sql, names, ativa)};
    return s.to;
}

} // namespace

void AtivaClausulas(db::Query& query, const QStringList& names, bool ativa)
{
    const QString text = switchedText(query.sqlText(), names, ativa);
    query.setSql(text);
}

} // namespace host
