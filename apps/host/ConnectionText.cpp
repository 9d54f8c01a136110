#include "ConnectionText.h"

#include <QList>

#include <algorithm>
#include <QUrl>
#include <QUrlQuery>

namespace {

bool isUri(const QString& s)
{
    return s.startsWith(QLatin1String("postgresql://"), Qt::CaseInsensitive)
           || s.startsWith(QLatin1String("postgres://"), Qt::CaseInsensitive);
}

struct Pair {
    QString key;
    QString value; // unquoted
    qsizetype begin = 0;
    qsizetype end = 0; // past the value
};

// The keyword/value pairs of a libpq string: values bare or in single quotes with backslash escapes.
QList<Pair> pairsOf(const QString& s)
{
    QList<Pair> pairs;
    qsizetype i = 0;
    const qsizetype n = s.size();
    auto skipBlanks = [&] {
        while (i < n && s.at(i).isSpace())
            ++i;
    };
    for (;;) {
        skipBlanks();
        if (i >= n)
            break;
        Pair p;
        p.begin = i;
        while (i < n && s.at(i) != QLatin1Char('=') && !s.at(i).isSpace())
            p.key += s.at(i++);
        skipBlanks();
        if (i < n && s.at(i) == QLatin1Char('='))
            ++i;
        skipBlanks();
        if (i < n && s.at(i) == QLatin1Char('\'')) {
            ++i;
            while (i < n && s.at(i) != QLatin1Char('\'')) {
                if (s.at(i) == QLatin1Char('\\') && i + 1 < n)
                    ++i;
                p.value += s.at(i++);
            }
            if (i < n)
                ++i;
        } else {
            while (i < n && !s.at(i).isSpace()) {
                if (s.at(i) == QLatin1Char('\\') && i + 1 < n)
                    ++i;
                p.value += s.at(i++);
            }
        }
        p.end = i;
        pairs << p;
    }
    return pairs;
}

} // namespace

QString ConnectionText::withoutPassword(const QString& connectionString)
{
    const QString s = connectionString.trimmed();
    if (s.startsWith(QLatin1String("sqlite:"), Qt::CaseInsensitive))
        return s;
    if (isUri(s)) {
        QUrl url(s);
        url.setPassword(QString());
        QUrlQuery query(url);
        query.removeAllQueryItems(QStringLiteral("password"));
        url.setQuery(query.isEmpty() ? QString() : query.query(QUrl::FullyEncoded), QUrl::StrictMode);
        return url.toString(QUrl::FullyEncoded);
    }
    QString out;
    for (const Pair& p : pairsOf(s)) {
        if (p.key.compare(QLatin1String("password"), Qt::CaseInsensitive) == 0)
            continue;
        if (!out.isEmpty())
            out += QLatin1Char(' ');
        out += s.mid(p.begin, p.end - p.begin);
    }
    return out;
}

bool ConnectionText::hasPassword(const QString& connectionString)
{
    const QString s = connectionString.trimmed();
    if (s.startsWith(QLatin1String("sqlite:"), Qt::CaseInsensitive))
        return false;
    if (isUri(s)) {
        const QUrl url(s);
        return !url.password().isEmpty() || QUrlQuery(url).hasQueryItem(QStringLiteral("password"));
    }
    const QList<Pair> pairs = pairsOf(s);
    return std::any_of(pairs.begin(), pairs.end(), [](const Pair& p) {
        return p.key.compare(QLatin1String("password"), Qt::CaseInsensitive) == 0;
    });
}

QString ConnectionText::user(const QString& connectionString)
{
    const QString s = connectionString.trimmed();
    if (s.startsWith(QLatin1String("sqlite:"), Qt::CaseInsensitive)) {
        const qsizetype q = s.indexOf(QLatin1Char('?'));
        return q < 0 ? QString()
                     : QUrlQuery(s.mid(q + 1)).queryItemValue(QStringLiteral("user"), QUrl::FullyDecoded);
    }
    if (isUri(s)) {
        const QUrl url(s);
        const QString fromQuery = QUrlQuery(url).queryItemValue(QStringLiteral("user"), QUrl::FullyDecoded);
        return fromQuery.isEmpty() ? url.userName() : fromQuery;
    }
    QString user;
    for (const Pair& p : pairsOf(s))
        if (p.key.compare(QLatin1String("user"), Qt::CaseInsensitive) == 0)
            user = p.value;
    return user;
}
