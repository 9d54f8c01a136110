/*
 * Produces the pieces of a search statement as text: comparison, column expression, and the lines
 * around the WHERE and ORDER BY markers. The user's word is handed back as a value to bind and
 * does not enter the SQL, and column names are quoted before use. The line functions work on
 * copies and find their place by the last marker, so a statement can be rewritten again and again
 * without its conditions or orderings adding up.
 */
#include "SearchStatement.h"

#include "db/QuotedIdentifier.h"
#include "db/Value.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace search {

// The three word operators are shown in the user's language (operatorCaption); the list holds them
// as the statements know them.
QString operatorCaption(const QString& operador)
{
    // The macro only marks the words for the translation files; the lookup happens on each call,
    // so captions follow a language change. Operators such as "<=" are returned as they are.
    static const char* const words[] = {QT_TRANSLATE_NOOP("search::Operator", "Iniciado"),
                                        QT_TRANSLATE_NOOP("search::Operator", "Finalizado"),
                                        QT_TRANSLATE_NOOP("search::Operator", "Contendo")};
    for (const char* word : words)
        if (operador == QLatin1String(word))
            return QCoreApplication::translate("search::Operator", word);
    return operador;
}

// The column name itself is the source text, so a name without a translation is shown unchanged.
QString columnCaption(const QString& name)
{
    return QCoreApplication::translate("search::Column", name.toUtf8().constData());
}

// The order counts, because selectOperator picks by position: 1 is "Iniciado" here.
QStringList operatorsIniciadoFirst()
{
    return {QStringLiteral("Iniciado"), QStringLiteral("Finalizado"), QStringLiteral("Contendo"),
            QStringLiteral("="),        QStringLiteral("<"),          QStringLiteral("<="),
            QStringLiteral(">"),        QStringLiteral(">="),         QStringLiteral("<>")};
}

// The same nine operators with "Contendo" at position 1, "Iniciado" at 2 and "Finalizado" at 3;
// positions 4 to 9 match the other list.
QStringList operatorsContendoFirst()
{
    return {QStringLiteral("Contendo"), QStringLiteral("Iniciado"), QStringLiteral("Finalizado"),
            QStringLiteral("="),        QStringLiteral("<"),        QStringLiteral("<="),
            QStringLiteral(">"),        QStringLiteral(">="),       QStringLiteral("<>")};
}

// The percent signs go into the value, not into the SQL. The word ab gives %ab% for "Contendo",
// ab% for "Iniciado" and %ab for "Finalizado"; an ordering operator keeps plain ab. Outer blanks
// are cut first, since they would become part of the pattern.
Predicate predicado(const QString& operador, const QString& valor)
{
    const QString word = trimmedText(valor);
    const QString ref = QLatin1Char(':') + kWordSearchParam;
    if (operador == QLatin1String("Contendo"))
        return {QStringLiteral("LIKE ") + ref, QLatin1Char('%') + word + QLatin1Char('%')};
    if (operador == QLatin1String("Iniciado"))
        return {QStringLiteral("LIKE ") + ref, word + QLatin1Char('%')};
    if (operador == QLatin1String("Finalizado"))
        return {QStringLiteral("LIKE ") + ref, QLatin1Char('%') + word};
    static const QStringList ordering = {QStringLiteral("="),  QStringLiteral("<"),  QStringLiteral("<="),
                                         QStringLiteral(">"),  QStringLiteral(">="), QStringLiteral("<>")};
    // the entry goes into the text only when it is one of the list's own operators
    const QString op = ordering.contains(operador) ? operador : QStringLiteral("=");
    return {op + QLatin1Char(' ') + ref, word};
}

// Shifts only a to z, by 32: b (98) becomes B (66). Accented letters, digits and signs stay as
// they are.
QString asciiUpper(const QString& text)
{
    QString out = text;
    for (QChar& c : out)
        if (c.unicode() >= u'a' && c.unicode() <= u'z')
            c = QChar(char16_t(c.unicode() - (u'a' - u'A')));
    return out;
}

QString asciiLower(const QString& text)
{
    QString out = text;
    for (QChar& c : out)
        if (c.unicode() >= u'A' && c.unicode() <= u'Z')
            c = QChar(char16_t(c.unicode() + (u'a' - u'A')));
    return out;
}

// Cuts every character up to the space code at both ends, control characters included, but keeps a
// no-break space, which QString::trimmed would remove. For a text of blanks only, from reaches to
// and the result is empty.
QString trimmedText(const QString& text)
{
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && text.at(from).unicode() <= u' ')
        ++from;
    while (to > from && text.at(to - 1).unicode() <= u' ')
        --to;
    return text.mid(from, to - from);
}

QString columnExpression(const QString& column, CaseOption option, bool textColumn, bool likeOperator)
{
    QString expr = db::quotedIdentifier(column);
    // LIKE and the case functions work on text, so other types are cast first, inside the case
    // function: Upper(CAST(column AS VARCHAR(4000))). A number compared with "=" as stored stays
    // uncast and is compared by its own type.
    if (!textColumn && (likeOperator || option != CaseOption::AsStored))
        expr = QStringLiteral("CAST(") + expr + QStringLiteral(" AS VARCHAR(4000))");
    switch (option) {
    case CaseOption::Upper: return QStringLiteral("Upper(") + expr + QLatin1Char(')');
    case CaseOption::Lower: return QStringLiteral("Lower(") + expr + QLatin1Char(')');
    case CaseOption::AsStored: break;
    }
    return expr;
}

QDateTime typedDate(const QString& text)
{
    static const QRegularExpression re(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$"));
    const QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch())
        return {};
    // The groups are day, month, year, and QDate wants them reversed: 1/2/2024 is the first of
    // February. The pattern checks only digits, so 31/02/2024 matches it and becomes an invalid
    // QDate.
    const QDate d(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    return db::midnightOf(d);
}

// Cutting the time lets a row stored at 15:30 equal the bound midnight of the same day.
QString dateDayExpression(const QString& expression) { return QStringLiteral("TRUNC(") + expression + QLatin1Char(')'); }

// The fixed format gives LIKE a text to match whatever the session's date format is: %/03/2024
// finds the rows of March 2024.
QString dateTextExpression(const QString& expression)
{
    return QStringLiteral("TO_CHAR(") + expression + QStringLiteral(", 'DD/MM/YYYY')");
}

// For LIKE the word is not used and day stays invalid, which tells the caller to bind text. For
// other operators a word that is a date sets day and compares whole days.
DateSearch dateSearch(const QString& column, CaseOption option, bool likeOperator, const QString& word)
{
    DateSearch out;
    if (likeOperator) {
        const QString text = dateTextExpression(db::quotedIdentifier(column));
        switch (option) {
        case CaseOption::Upper: out.expression = QStringLiteral("Upper(") + text + QLatin1Char(')'); break;
        case CaseOption::Lower: out.expression = QStringLiteral("Lower(") + text + QLatin1Char(')'); break;
        case CaseOption::AsStored: out.expression = text; break;
        }
        return out;
    }
    out.day = typedDate(trimmedText(word));
    // A word that is no date falls back to the plain column, cast to text only when a case option
    // asks for it.
    out.expression = out.day.isValid() ? dateDayExpression(db::quotedIdentifier(column))
                                       : columnExpression(column, option, false, false);
    return out;
}

// Searching from the end makes the outer marker win over the same text inside an embedded
// statement. The text may stand anywhere in the line.
qsizetype lastLineContaining(const QStringList& lines, const QString& text)
{
    for (qsizetype i = lines.size() - 1; i >= 0; --i)
        if (lines.at(i).contains(text))
            return i;
    return -1;
}

QStringList withWhereLine(const QStringList& lines, const QString& whereLine)
{
    const qsizetype w = lastLineContaining(lines, kWhereMarker);
    const qsizetype o = lastLineContaining(lines, kOrderByMarker);
    // Without both markers in this order there is no place for the condition, and the lines come
    // back unchanged.
    if (w < 0 || o < 0 || o < w)
        return lines;
    QStringList out = lines.mid(0, w);
    out << kWhereMarker << whereLine;
    out << lines.mid(o);
    return out;
}

QStringList withOrderLine(const QStringList& lines, const QString& orderLine)
{
    const qsizetype o = lastLineContaining(lines, kOrderByMarker);
    // Everything from the marker on is cut, so the ordering has to be the statement's last part.
    // Without a marker the whole statement is kept and one is added.
    QStringList out = o < 0 ? lines : lines.mid(0, o);
    out << kOrderByMarker << orderLine;
    return out;
}

QStringList wrappedStatement(const QString& callerSql, const QString& orderField)
{
    // The caller's SQL becomes a subselect, so its own WHERE stays inside and the outer condition
    // and ordering see its result columns. It is a single list entry ahead of both markers, even
    // when it spans several lines.
    QStringList lines{QStringLiteral("SELECT * FROM ("), callerSql, QStringLiteral(")"), kWhereMarker, kOrderByMarker};
    const QString order = orderField.trimmed();
    // A blank order field leaves the marker as the last line, so a condition or an ordering can
    // still be put in later.
    if (!order.isEmpty())
        lines << QStringLiteral("ORDER BY ") + db::quotedIdentifier(order);
    return lines;
}

} // namespace search
