/*
 * Answers questions about a connection string straight from its trimmed text; nothing is parsed
 * ahead or kept between calls. backend() and isAddress() sort the text into a SQLite path, a
 * PostgreSQL address or a key/value string, and the methods for the user and the password branch
 * on that. Addresses go through QUrl and QUrlQuery, key/value strings through pairsOf(), and
 * SQLite strings through sqliteOptionsStart(), which parts the file's path from the user option.
 */
#include "ConnectionString.h"

#include "DbError.h"
#include "dialects/PostgresDialect.h"
#include "dialects/SqliteDialect.h"

#include <QList>
#include <QStringList>
#include <algorithm>
#include <QUrl>
#include <QUrlQuery>

namespace db {

namespace {

// The offsets cover the pair as written, quotes and escapes included, so withoutPassword() can
// copy it unchanged: in "a='x y' b=1" the first pair has the value "x y" and runs from 0 to 7.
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
    // Each round starts on a character that is not blank and uses it up, as part of a key or as
    // the "=" itself, so the loop ends on malformed text too.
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
                // A backslash that is the last character has nothing to escape and is kept as part
                // of the value.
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

// A value of a libpq key/value string: quoted, with backslash and quote escaped.
QString quotedConninfoValue(const QString& value)
{
    QString v = value;
    v.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    v.replace(QLatin1Char('\''), QStringLiteral("\\'"));
    return QLatin1Char('\'') + v + QLatin1Char('\'');
}

} // namespace

ConnectionString::ConnectionString(const QString& text) : m_text(text.trimmed()) {}

Backend ConnectionString::backend() const
{
    // Whatever lacks the "sqlite:" prefix counts as PostgreSQL, an empty text included.
    return m_text.startsWith(QLatin1String("sqlite:"), Qt::CaseInsensitive) ? Backend::Sqlite : Backend::Postgres;
}

const Dialect& ConnectionString::dialect() const
{
    return backend() == Backend::Sqlite ? sqliteDialect() : postgresDialect();
}

bool ConnectionString::isAddress() const
{
    return m_text.startsWith(QLatin1String("postgresql://"), Qt::CaseInsensitive)
           || m_text.startsWith(QLatin1String("postgres://"), Qt::CaseInsensitive);
}

qsizetype ConnectionString::sqliteOptionsStart() const
{
    const qsizetype q = m_text.lastIndexOf(QLatin1Char('?'));
    // The prefix "sqlite:" takes positions 0 to 6, so a path cannot begin before 7. In
    // "sqlite:/a.db?user=X" the "?" is at 12, and sqlitePath() takes the 5 characters from 7.
    if (q < 7)
        return -1;
    // only the options the string knows: anything else after a "?" is the file's name
    const QStringList items = m_text.mid(q + 1).split(QLatin1Char('&'));
    for (const QString& item : items)
        if (!item.startsWith(QLatin1String("user="), Qt::CaseInsensitive))
            return -1;
    return q;
}

QString ConnectionString::sqlitePath() const
{
    if (backend() != Backend::Sqlite)
        return {};
    const qsizetype q = sqliteOptionsStart();
    return q < 0 ? m_text.mid(7) : m_text.mid(7, q - 7);
}

QString ConnectionString::user() const
{
    if (backend() == Backend::Sqlite) {
        const qsizetype q = sqliteOptionsStart();
        return q < 0 ? QString()
                     : QUrlQuery(m_text.mid(q + 1)).queryItemValue(QStringLiteral("user"), QUrl::FullyDecoded);
    }
    if (isAddress()) {
        const QUrl url(m_text);
        const QString fromQuery = QUrlQuery(url).queryItemValue(QStringLiteral("user"), QUrl::FullyDecoded);
        return fromQuery.isEmpty() ? url.userName() : fromQuery;
    }
    QString user;
    // No break at the first match: the last "user" wins, which lets the pair appended by
    // withLogin() override an earlier one.
    for (const Pair& p : pairsOf(m_text))
        if (p.key.compare(QLatin1String("user"), Qt::CaseInsensitive) == 0)
            user = p.value;
    return user;
}

QString ConnectionString::withoutPassword() const
{
    if (backend() == Backend::Sqlite)
        return m_text;
    if (isAddress()) {
        QUrl url(m_text);
        url.setPassword(QString());
        QUrlQuery query(url);
        query.removeAllQueryItems(QStringLiteral("password"));
        // A null query also removes the "?", which an empty one would leave at the end of the
        // address.
        url.setQuery(query.isEmpty() ? QString() : query.query(QUrl::FullyEncoded), QUrl::StrictMode);
        return url.toString(QUrl::FullyEncoded);
    }
    QString out;
    for (const Pair& p : pairsOf(m_text)) {
        if (p.key.compare(QLatin1String("password"), Qt::CaseInsensitive) == 0)
            continue;
        if (!out.isEmpty())
            out += QLatin1Char(' ');
        out += m_text.mid(p.begin, p.end - p.begin);
    }
    return out;
}

bool ConnectionString::hasPassword() const
{
    if (backend() == Backend::Sqlite)
        return false;
    if (isAddress()) {
        const QUrl url(m_text);
        return !url.password().isEmpty() || QUrlQuery(url).hasQueryItem(QStringLiteral("password"));
    }
    const QList<Pair> pairs = pairsOf(m_text);
    return std::any_of(pairs.begin(), pairs.end(), [](const Pair& p) {
        return p.key.compare(QLatin1String("password"), Qt::CaseInsensitive) == 0;
    });
}

QString ConnectionString::withLogin(const QString& user, const QString& password) const
{
    if (backend() == Backend::Sqlite) {
        // a database file has no login: the password has nothing to open
        if (user.isEmpty())
            return m_text;
        const qsizetype q = sqliteOptionsStart();
        // Options already there are cut off and replaced. Percent-encoding keeps a "&" in the name
        // from starting another option: "A&B" is written as "A%26B" and decoded again by user().
        return (q < 0 ? m_text : m_text.left(q)) + QStringLiteral("?user=")
               + QString::fromLatin1(QUrl::toPercentEncoding(user));
    }
    if (isAddress()) {
        QUrl url(m_text, QUrl::StrictMode);
        if (!url.isValid())
            throw DbError(QStringLiteral("The connection string is not a valid address"));
        if (!user.isEmpty())
            url.setUserName(user);
        if (!password.isEmpty())
            url.setPassword(password);
        return url.toString(QUrl::FullyEncoded);
    }
    // The login goes at the end and the earlier pairs stay, since a later keyword overrides an
    // earlier one.
    QString conninfo = m_text;
    if (!user.isEmpty())
        conninfo += QStringLiteral(" user=") + quotedConninfoValue(user);
    if (!password.isEmpty())
        conninfo += QStringLiteral(" password=") + quotedConninfoValue(password);
    return conninfo;
}

} // namespace db
