#pragma once
// Routines of the helper unit that touch no database: text replacement, the conditional value and
// the switching of named fragments in statement text.

#include <QString>
#include <QStringList>
#include <QVariant>

namespace host {

// Replaces every occurrence of searched, left to right; the replacement is never scanned again.
// Empty searched returns the text unchanged. Case-sensitive.
QString SubstituiTexto(const QString& text, const QString& searched, const QString& replacement);

// A copy of a when the condition, read as a boolean, is true; otherwise a copy of b.
QVariant IIF(const QVariant& condition, const QVariant& a, const QVariant& b);

// Switches the named fragments of a statement text on ("/*N(I)*/ ... /*N(F)*/") or off
// ("/*N(R) ... N(R)*/", colons doubled so the fragment gives no parameters). Returns the new text.
// An end marker counts only after its start marker; a start marker without one after it leaves the
// rest of the text unchanged for that name rather than looping.
QString AtivaClausulasTexto(const QString& sql, const QStringList& names, bool ativa);

} // namespace host
