#include "TextRoutines.h"

namespace host {

QString SubstituiTexto(const QString& text, const QString& searched, const QString& replacement)
{
    if (searched.isEmpty())
        return text;
    QString result;
    result.reserve(text.size());
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = text.indexOf(searched, from, Qt::CaseSensitive);
        if (at < 0)
            break;
        result += QStringView(text).mid(from, at - from);
        result += replacement;
        from = at + searched.size();
    }
    result += QStringView(text).mid(from);
    return result;
}

QVariant IIF(const QVariant& condition, const QVariant& a, const QVariant& b)
{
    return condition.toBool() ? a : b;
}

QString AtivaClausulasTexto(const QString& sql, const QStringList& names, bool ativa)
{
    QString s = sql;
    for (const QString& n : names) {
        const QString start = QStringLiteral("/*") + n + QStringLiteral("(I)*/");
        const QString end = QStringLiteral("/*") + n + QStringLiteral("(F)*/");
        const QString offStart = QStringLiteral("/*") + n + QStringLiteral("(R)");
        const QString offEnd = n + QStringLiteral("(R)*/");
        const QString& a = ativa ? offStart : start;
        const QString& b = ativa ? offEnd : end;
        const QString& a2 = ativa ? start : offStart;
        const QString& b2 = ativa ? end : offEnd;

        // Each pass turns at least the first start marker into its replacement, so a well-formed
        // text needs at most as many passes as it has start markers; the bound also stops a
        // malformed one.
        qsizetype passes = s.count(a);
        while (passes-- > 0) {
            // The end marker is looked for after the start only: the switched-off end marker of a
            // name that ends with this one ("P_DIA(R)*/" for "DIA(R)*/") may stand before it.
            const qsizetype p = s.indexOf(a);
            const qsizetype q = p < 0 ? -1 : s.indexOf(b, p + a.size());
            if (q < 0)
                break;
            const qsizetype endOfB = q + b.size();
            QString middle = s.mid(p, endOfB - p);
            middle = SubstituiTexto(middle, a, a2);
            middle = SubstituiTexto(middle, b, b2);
            middle = ativa ? SubstituiTexto(middle, QStringLiteral("::"), QStringLiteral(":"))
                           : SubstituiTexto(middle, QStringLiteral(":"), QStringLiteral("::"));
            s = s.left(p) + middle + s.mid(endOfB);
        }
    }
    return s;
}

} // namespace host
