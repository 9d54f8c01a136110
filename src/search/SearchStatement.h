#pragma once
// The statement text of the search dialogs as a list of lines: the caller's SELECT wrapped in an
// outer query, a WHERE marker line where the word's condition goes and an ORDER BY marker line
// after which the ordering goes. A search replaces what lies between the markers and a title click
// what follows the ORDER BY marker; both find a marker as the last line that holds its text, so a
// marker inside the caller's own statement does no harm.
//
// The word the user types never enters the text: the condition names the parameter WordSearch and
// the word (with its LIKE wildcards) is bound to it.

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace search {

inline const QString kWhereMarker = QStringLiteral("/* Clausula WHERE */");
inline const QString kOrderByMarker = QStringLiteral("/* Clausula ORDER BY */");
inline const QString kWordSearchParam = QStringLiteral("WordSearch");

// The operator entries of the search dialogs, in the order of the module's own dialogs (the
// parameterised search, the multiple selection); the older dialog lists "Contendo" first.
QStringList operatorsIniciadoFirst();
// A column of a search's statement as the user reads it: its name in the user's language when the
// statement's screen lists it for translation (context "search::Column"), else the name itself.
QString columnCaption(const QString& name);
// An operator of the lists as the user reads it.
QString operatorCaption(const QString& operador);
QStringList operatorsContendoFirst();

// The case options of the search panel.
enum class CaseOption { Upper, Lower, AsStored };

// The comparison that follows the column expression ("LIKE :WordSearch") and the value bound to
// WordSearch. An operator entry that is none of the nine compares with "=".
struct Predicate {
    QString sql;
    QString wordSearch;
};
Predicate predicado(const QString& operador, const QString& valor);

// Upper and lower case of the letters A to Z only; accented letters stay as typed, the way the
// word is prepared before the database compares it with the fully converted column.
QString asciiUpper(const QString& text);
QString asciiLower(const QString& text);

// The text without the blanks and control characters at its ends.
QString trimmedText(const QString& text);

// The column expression of a search: the quoted column, in upper or lower case by the option. A
// column that is not text is converted to text first wherever the comparison works on text (a case
// option, or a LIKE pattern), which the host's database does by itself and PostgreSQL refuses to.
QString columnExpression(const QString& column, CaseOption option, bool textColumn, bool likeOperator);

// A date as the user types it in the short date format (dd/mm/yyyy, day and month with one or two
// digits), at midnight; invalid when the text is no such date.
QDateTime typedDate(const QString& text);

// A date column compared by its day, whatever time of day it holds: TRUNC of the column expression.
QString dateDayExpression(const QString& expression);
// A date column as the user reads it (dd/mm/yyyy), for the LIKE patterns.
QString dateTextExpression(const QString& expression);

// The column expression of a search on a date column and, for an ordering operator with a typed
// date, that day (bound in place of the word): a LIKE pattern looks into the date as the user
// reads it; "=", "<" and the others compare the column's day with the typed day. A word that is no
// date leaves the comparison as for any column that is not text.
struct DateSearch {
    QString expression;
    QDateTime day; // invalid: the word is bound as text
};
DateSearch dateSearch(const QString& column, CaseOption option, bool likeOperator, const QString& word);

// Index of the last line holding the text; -1 when none does.
qsizetype lastLineContaining(const QStringList& lines, const QString& text);

// The lines with what lies between the WHERE marker line and the ORDER BY marker line replaced by
// the WHERE marker and whereLine (the marker stays where it was). Unchanged when a marker is
// missing or the ORDER BY marker comes first.
QStringList withWhereLine(const QStringList& lines, const QString& whereLine);

// The lines with the last ORDER BY marker line and everything after it replaced by the marker line
// and orderLine.
QStringList withOrderLine(const QStringList& lines, const QString& orderLine);

// "SELECT * FROM (", the caller's statement as one line, ")", the two markers and, when orderField
// is not blank, "ORDER BY" the quoted orderField.
QStringList wrappedStatement(const QString& callerSql, const QString& orderField = QString());

} // namespace search
