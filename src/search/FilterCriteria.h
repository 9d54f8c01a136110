#pragma once
// Turns the filter's criteria rows into the condition of a browse statement. The condition goes
// between the statement's WHERE marker line and its ORDER BY marker line: the old condition is
// dropped and the ordering lines move, unchanged, after the new one. Every value is a bound
// parameter of the filter's own (named so that it cannot clash with the statement's parameters),
// typed by the class of the column it is compared with; the text holds only the quoted column,
// the operator and the parameter references. A date column is compared by its day (and read as
// dd/mm/yyyy by the LIKE patterns), as the search dialogs compare it.

#include "db/SqlParams.h"
#include "db/Value.h"

#include <QDateTime>
#include <QStringList>

#include <functional>
#include <optional>

namespace search {

// One criteria row as the user left it.
struct Criterion {
    QString conector; // "E" or "OU"; ignored on the first row
    QString campo;
    QString operador; // one of filterOperators()
    QString valor1;
    QString valor2;   // "ENTRE" only
};

// The twelve operator words, in the order the operator list shows them.
QStringList filterOperators();

struct FilterBuild {
    enum class Outcome { Ok, InvalidDate, Invalid };
    Outcome outcome = Outcome::Ok;
    QStringList lines;   // the statement up to the condition, with the condition
    QStringList tail;    // the ORDER BY marker line and what follows it
    db::Params values;   // the criteria's parameters
    qsizetype whereLine = -1; // index in lines of the "WHERE " line; -1 without criteria
};

// The browse query's field of a name (matched without regard to case): its name as the query gives
// it and its class; none when the query has no such field (its name then stands as written, as text).
struct FieldInfo {
    QString name;
    db::FieldType type = db::FieldType::Text;
};
using FieldLookup = std::function<std::optional<FieldInfo>(const QString& name)>;

FilterBuild buildFilter(const QStringList& statement, const QList<Criterion>& criteria, const FieldLookup& fieldOf);

// The statement that proves the condition on the server without reading a row: the built lines
// (not the ordering) with "WHERE 1 = 0", or, after criteria, with the condition in brackets and
// "AND 1 = 0".
QStringList trialStatement(const FilterBuild& build);

// A date typed in the user's short date format (dd/mm/yyyy), at midnight; invalid when the text is
// no such date (typedDate of the search statements).
QDateTime filterDate(const QString& text);
// A number written with an optional sign, digits and a point as decimal separator: an integer when
// it has no point.
std::optional<QVariant> filterNumber(const QString& text);
// The items of a "DENTRO" list: texts in single quotes (two quotes inside standing for one) or
// numbers, separated by commas; none when an item is neither.
std::optional<QVariantList> filterList(const QString& text);

} // namespace search
