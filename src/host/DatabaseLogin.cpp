#include "DatabaseLogin.h"

#include "db/Connection.h"
#include "db/DbError.h"

#include <QUrl>

namespace host {

namespace {

QString parameter(const QStringList& list, const QString& name)
{
    for (const QString& line : list) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        const QString key = eq < 0 ? line : line.left(eq);
        if (key.trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return eq < 0 ? QString() : line.mid(eq + 1);
    }
    return {};
}

// A value of a libpq key/value string: quoted, with backslash and quote escaped, so that a user
// name or password can never add a keyword of its own to the string.
QString quotedConninfoValue(const QString& value)
{
    QString v = value;
    v.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    v.replace(QLatin1Char('\''), QStringLiteral("\\'"));
    return QLatin1Char('\'') + v + QLatin1Char('\'');
}

bool isUri(const QString& s)
{
    return s.startsWith(QLatin1String("postgresql://"), Qt::CaseInsensitive)
           || s.startsWith(QLatin1String("postgres://"), Qt::CaseInsensitive);
}

} // namespace

DatabaseLogin DatabaseLogin::fromParameters(const QStringList& parameters)
{
    const QString server = parameter(parameters, QStringLiteral("SERVER NAME")).trimmed();
    const QString user = parameter(parameters, QStringLiteral("USER NAME")).trimmed();
    const QString password = parameter(parameters, QStringLiteral("PASSWORD"));
    if (server.isEmpty())
        throw db::DbError(QStringLiteral("Connection parameter SERVER NAME is missing"));

    DatabaseLogin login;
    if (server.startsWith(QLatin1String("sqlite:"), Qt::CaseInsensitive)) {
        login.m_backend = Backend::Sqlite;
        QString path = server;
        if (!user.isEmpty()) {
            const qsizetype q = path.indexOf(QLatin1Char('?'));
            if (q >= 0)
                path = path.left(q);
            path += QStringLiteral("?user=") + QString::fromLatin1(QUrl::toPercentEncoding(user));
        }
        // a database file has no login: the password has nothing to open
        login.m_connectionString = path;
        return login;
    }

    login.m_backend = Backend::Postgres;
    if (isUri(server)) {
        QUrl url(server, QUrl::StrictMode);
        if (!url.isValid())
            throw db::DbError(QStringLiteral("Connection parameter SERVER NAME is not a valid address"));
        if (!user.isEmpty())
            url.setUserName(user);
        if (!password.isEmpty())
            url.setPassword(password);
        login.m_connectionString = url.toString(QUrl::FullyEncoded);
        return login;
    }
    QString conninfo = server;
    if (!user.isEmpty())
        conninfo += QStringLiteral(" user=") + quotedConninfoValue(user);
    if (!password.isEmpty())
        conninfo += QStringLiteral(" password=") + quotedConninfoValue(password);
    login.m_connectionString = conninfo;
    return login;
}

QString DatabaseLogin::roleStatement() const
{
    switch (m_backend) {
    case Backend::Postgres: return QStringLiteral("SET ROLE TAVRO_USER");
    case Backend::Sqlite: break;
    }
    return {};
}

} // namespace host
