/*
 * Turns the user's search criteria into a WHERE section with bound parameters and places it in a
 * marked SQL statement. buildFilter cuts off the ORDER BY tail and the previous condition, then
 * writes one line for each criterion, taking the comparison from the operator table and passing
 * the values through ValueBinder. Values reach the SQL only as parameter references, while field
 * names go in as quoted identifiers. The first criterion that cannot be converted ends the build
 * with an outcome other than success. trialStatement wraps a finished build so that it can run
 * without returning rows.
 */
#include "FilterCriteria.h"

#include "SearchStatement.h"

#include "db/QuotedIdentifier.h"

#include <QRegularExpression>

namespace search {

namespace {

struct OperatorSql {
    const char* word;
    const char* comparison;
    // Selects the branch of buildFilter that makes the text after the comparison: one reference,
    // two joined by AND, a bracketed list, or nothing.
    enum Values { One, Two, List, None } values;
    const char* before; // around the single value, for the LIKE patterns
    const char* after;
};

// The pattern signs become part of the bound value, not of the SQL: INICIADO with AB binds "AB%",
// and CONTENDO binds "%AB%".
const OperatorSql kOperators[] = {
    {"IGUAL", "=", OperatorSql::One, "", ""},
    {"DIFERENTE", "<>", OperatorSql::One, "", ""},
    {"MAIOR", ">", OperatorSql::One, "", ""},
    {"MAIOR IGUAL", ">=", OperatorSql::One, "", ""},
    {"MENOR", "<", OperatorSql::One, "", ""},
    {"MENOR IGUAL", "<=", OperatorSql::One, "", ""},
    {"INICIADO", "LIKE", OperatorSql::One, "", "%"},
    {"FINALIZADO", "LIKE", OperatorSql::One, "%", ""},
    {"CONTENDO", "LIKE", OperatorSql::One, "%", "%"},
    {"ENTRE", "BETWEEN", OperatorSql::Two, "", ""},
    {"DENTRO", "IN", OperatorSql::List, "", ""},
    {"NULO", "IS NULL", OperatorSql::None, "", ""},
};

// The match is exact and case-sensitive, so the caller trims the word first; null means an unknown
// operator.
const OperatorSql* operatorOf(const QString& word)
{
    for (const OperatorSql& o : kOperators)
        if (word == QLatin1String(o.word))
            return &o;
    return nullptr;
}

// A prefix for the criteria's parameters that no parameter of the statement starts with.
QString parameterPrefix(const QStringList& statementParams)
{
    QString prefix = QStringLiteral("FILTRO_");
    auto clashes = [&] {
        for (const QString& name : statementParams)
            if (name.startsWith(prefix, Qt::CaseInsensitive))
                return true;
        return false;
    };
    // Each pass adds an underscore until no name clashes: with a parameter FILTRO_X in the
    // statement the prefix becomes FILTRO__. The loop ends at the latest when the prefix is longer
    // than the longest name.
    while (clashes())
        prefix += QLatin1Char('_');
    return prefix;
}

// Numbers the parameters of one build and stores their values in the caller's Params, which must
// outlive the binder. The count runs across all criteria, so a name is not used twice within a
// build.
class ValueBinder {
public:
    ValueBinder(QString prefix, db::Params& params) : m_prefix(std::move(prefix)), m_params(params) {}

    // Binds one value typed by the field class; the parameter reference, or none when the text
    // cannot be such a value.
    std::optional<QString> bind(const QString& text, db::FieldType type, FilterBuild::Outcome& outcome)
    {
        switch (type) {
        case db::FieldType::Text:
            return bindValue(QVariant(text));
        case db::FieldType::DateTime: {
            const QDateTime d = filterDate(text);
            if (!d.isValid()) {
                outcome = FilterBuild::Outcome::InvalidDate;
                return std::nullopt;
            }
            return bindValue(QVariant(d));
        }
        case db::FieldType::Integer:
        case db::FieldType::Float:
        case db::FieldType::Blob:
            break;
        }
        // Types other than text and date must read as a number here; otherwise the outcome is set
        // and nothing is bound.
        const std::optional<QVariant> n = filterNumber(text);
        if (!n) {
            outcome = FilterBuild::Outcome::Invalid;
            return std::nullopt;
        }
        return bindValue(*n);
    }

    QString bindValue(const QVariant& value)
    {
        const QString name = m_prefix + QString::number(++m_count);
        // The setter follows the type of the value itself, not that of the field: filterNumber
        // yields LongLong or Double, and quoted list items arrive as strings.
        switch (value.typeId()) {
        case QMetaType::LongLong: m_params.setInteger(name, value.toLongLong()); break;
        case QMetaType::Double: m_params.setFloat(name, value.toDouble()); break;
        case QMetaType::QDateTime: m_params.setDateTime(name, value.toDateTime()); break;
        default: m_params.setText(name, value.toString()); break;
        }
        return QLatin1Char(':') + name;
    }

private:
    QString m_prefix;
    db::Params& m_params;
    int m_count = 0;
};

} // namespace

// These are the same twelve words as in kOperators, in alphabetical order. A new operator has to
// go into both, because buildFilter rejects a word that the table lacks.
QStringList filterOperators()
{
    return {QStringLiteral("CONTENDO"),   QStringLiteral("DENTRO"), QStringLiteral("DIFERENTE"),
            QStringLiteral("ENTRE"),      QStringLiteral("FINALIZADO"), QStringLiteral("IGUAL"),
            QStringLiteral("INICIADO"),   QStringLiteral("MAIOR"),  QStringLiteral("MAIOR IGUAL"),
            QStringLiteral("MENOR"),      QStringLiteral("MENOR IGUAL"), QStringLiteral("NULO")};
}

QDateTime filterDate(const QString& text) { return typedDate(text); }

std::optional<QVariant> filterNumber(const QString& text)
{
    // Accepts "12", "-3.5", "12." and ".5", but no decimal comma, exponent or surrounding spaces.
    static const QRegularExpression re(QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)$"));
    if (!re.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    if (!text.contains(QLatin1Char('.'))) {
        const qint64 i = text.toLongLong(&ok);
        if (ok)
            return QVariant(i);
    }
    // Reached by text with a point and by whole numbers too large for 64 bits: 9223372036854775808
    // is one past the limit and becomes a double, with the loss of precision that brings.
    const double d = text.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return QVariant(d);
}

// Reads a list such as 'D''AGUA, A', 3 into the text D'AGUA, A and the integer 3. A doubled quote
// toggles the state twice, so the comma after it still counts as quoted. One bad item rejects the
// whole list.
std::optional<QVariantList> filterList(const QString& text)
{
    // items split at the commas outside quotes
    QStringList items;
    QString item;
    bool quoted = false;
    for (const QChar c : text) {
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        if (c == QLatin1Char(',') && !quoted) {
            items << item;
            item.clear();
        } else {
            item += c;
        }
    }
    if (quoted)
        return std::nullopt;
    // The last item has no comma after it. An empty text or a trailing comma therefore leaves an
    // empty item, which filterNumber refuses.
    items << item;

    QVariantList values;
    for (const QString& raw : std::as_const(items)) {
        const QString t = raw.trimmed();
        if (t.size() >= 2 && t.startsWith(QLatin1Char('\'')) && t.endsWith(QLatin1Char('\''))) {
            const QString inner = t.mid(1, t.size() - 2);
            // inside, quotes come in pairs only
            QString value;
            for (qsizetype i = 0; i < inner.size(); ++i) {
                if (inner.at(i) == QLatin1Char('\'')) {
                    // A single quote inside the item, as in 'a'b'c', makes the list invalid; of a
                    // pair, the first is skipped and the second kept.
                    if (i + 1 >= inner.size() || inner.at(i + 1) != QLatin1Char('\''))
                        return std::nullopt;
                    ++i;
                }
                value += inner.at(i);
            }
            values << QVariant(value);
            continue;
        }
        const std::optional<QVariant> n = filterNumber(t);
        if (!n)
            return std::nullopt;
        values << *n;
    }
    return values;
}

// On failure the function returns before lines is assigned, though tail and some values may
// already be filled, so callers must check the outcome first. On success lines ends before the
// ORDER BY section, which stands apart in tail.
FilterBuild buildFilter(const QStringList& statement, const QList<Criterion>& criteria, const FieldLookup& fieldOf)
{
    FilterBuild out;
    QStringList work = statement;
    // a marker on the first line counts as none: the statement itself starts there
    const qsizetype w = lastLineContaining(work, kWhereMarker);
    const qsizetype o = lastLineContaining(work, kOrderByMarker);
    if (o > 0) {
        out.tail = work.mid(o);
        work = work.mid(0, o);
    }
    // The tail is already cut off, so a WHERE marker that stood after the ORDER BY marker lies
    // beyond the end and is ignored.
    if (w > 0 && w < work.size())
        work = work.mid(0, w);

    // The names are collected after the old condition is removed, so its parameters do not
    // lengthen the prefix, while those in the tail still count.
    const QString prefix =
        parameterPrefix(db::findParamNames((work + out.tail).join(QLatin1Char('\n'))));
    ValueBinder binder(prefix, out.values);

    bool first = true;
    for (const Criterion& c : criteria) {
        const OperatorSql* op = operatorOf(c.operador.trimmed());
        if (!op) {
            out.outcome = FilterBuild::Outcome::Invalid;
            return out;
        }
        const std::optional<FieldInfo> field = fieldOf(c.campo.trimmed());
        // A field the lookup does not know keeps the name as typed and is compared as text.
        const QString campo = field ? field->name : c.campo.trimmed();
        const db::FieldType type = field ? field->type : db::FieldType::Text;
        const bool date = type == db::FieldType::DateTime;
        const bool like = QLatin1String(op->comparison) == QLatin1String("LIKE");
        const QString valor1 = c.valor1.trimmed();
        const QString valor2 = c.valor2.trimmed();
        // A date is compared by its day, whatever time it holds, and a pattern looks into the date
        // as the user reads it.
        QString column = db::quotedIdentifier(campo);
        if (date && op->values != OperatorSql::None)
            column = like ? dateTextExpression(column) : dateDayExpression(column);
        QString valuePart;
        switch (op->values) {
        case OperatorSql::One: {
            // A pattern on a date is bound as text, since "%05/%" could not be parsed as a date;
            // the column is turned into text above to match.
            const auto ref = binder.bind(QLatin1String(op->before) + valor1 + QLatin1String(op->after),
                                         date && like ? db::FieldType::Text : type, out.outcome);
            if (!ref)
                return out;
            valuePart = *ref;
            break;
        }
        case OperatorSql::Two: {
            const auto low = binder.bind(valor1, type, out.outcome);
            if (!low)
                return out;
            const auto high = binder.bind(valor2, type, out.outcome);
            if (!high)
                return out;
            valuePart = *low + QStringLiteral(" AND ") + *high;
            break;
        }
        case OperatorSql::List: {
            const std::optional<QVariantList> items = filterList(valor1);
            if (!items) {
                out.outcome = FilterBuild::Outcome::Invalid;
                return out;
            }
            QStringList refs;
            for (const QVariant& v : *items) {
                // Outside date fields an item keeps the type it was written with: '10' is bound as
                // text and 10 as an integer.
                if (!date) {
                    refs << binder.bindValue(v);
                    continue;
                }
                // the dates of a list come in quotes, each in the short date format
                const QDateTime d = v.typeId() == QMetaType::QString ? filterDate(v.toString().trimmed()) : QDateTime();
                if (!d.isValid()) {
                    out.outcome = FilterBuild::Outcome::InvalidDate;
                    return out;
                }
                refs << binder.bindValue(QVariant(d));
            }
            valuePart = QLatin1Char('(') + refs.join(QStringLiteral(", ")) + QLatin1Char(')');
            break;
        }
        case OperatorSql::None:
            break;
        }
        QString connector;
        // The marker goes in ahead of the condition so that a later build over these lines finds
        // it and cuts there. whereLine is taken after the marker is added and so points at the
        // WHERE line itself. Without criteria neither line is written.
        if (first) {
            work << kWhereMarker;
            out.whereLine = work.size();
            work << QStringLiteral("WHERE ");
        } else {
            // The first criterion's connector is ignored, and on later ones anything but OU counts
            // as AND. No brackets are added, so AND binds tighter than OR.
            connector = c.conector.trimmed() == QLatin1String("OU") ? QStringLiteral("OR") : QStringLiteral("AND");
        }
        first = false;
        work << connector + QStringLiteral("  ") + column + QLatin1Char(' ') + QLatin1String(op->comparison)
                    + QLatin1Char(' ') + valuePart;
    }
    out.lines = work;
    return out;
}

QStringList trialStatement(const FilterBuild& build)
{
    QStringList trial = build.lines;
    if (build.whereLine < 0 || build.whereLine >= trial.size()) {
        trial << QStringLiteral("WHERE 1 = 0");
        return trial;
    }
    // the whole condition in brackets: an OR among the criteria must not escape the "1 = 0"
    trial[build.whereLine] = QStringLiteral("WHERE (");
    trial << QStringLiteral(")") << QStringLiteral("AND 1 = 0");
    return trial;
}

} // namespace search
