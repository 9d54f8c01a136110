#pragma once
// The hostile texts the boxes that reach a statement or a path are given: quotes, a second
// statement, comment markers, LIKE wildcards, control characters, NUL, right-to-left and combining
// characters with a character outside the basic plane, and 100,000 characters.

#include <QChar>
#include <QList>
#include <QPair>
#include <QString>

#include <algorithm>

namespace hostile {

inline QList<QPair<QString, QString>> values()
{
    return {
        {QStringLiteral("quotes"), QStringLiteral("O'Brien \"x\" ''")},
        {QStringLiteral("semicolon and line comment"), QStringLiteral("1; DELETE FROM TAVRO_PEC.DIA; --")},
        {QStringLiteral("block comment"), QStringLiteral("*/ OR 1=1 /*")},
        {QStringLiteral("percent and underscore"), QStringLiteral("%_%")},
        {QStringLiteral("control characters"), QStringLiteral("a\tb\u0001\u001b[2J\u007fc\r\nd\u0085")},
        {QStringLiteral("NUL"), QStringLiteral("ab") + QChar(0) + QStringLiteral("cd")},
        {QStringLiteral("right-to-left and combining"),
         QString::fromUtf16(u"\u202Eabc\u202C \u05E9\u05DC\u05D5\u05DD e\u0301\u0327 \U0001F404")},
        {QStringLiteral("100,000 characters"), QString(100000, QLatin1Char('W'))},
    };
}

// Whether a text holds a control character (what a one-line box never takes).
inline bool hasControl(const QString& s)
{
    return std::any_of(s.begin(), s.end(), [](QChar c) { return c.category() == QChar::Other_Control; });
}

} // namespace hostile
