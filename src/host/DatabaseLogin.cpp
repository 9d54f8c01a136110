/*
 * Turns the connection's parameter lines into one login string: parameter picks out the values,
 * db::ConnectionString merges in the credentials, and the dialect later supplies the role
 * statement.
 */
#include "DatabaseLogin.h"

#include "db/DbError.h"
#include "db/Dialect.h"

namespace host {

namespace {

QString parameter(const QStringList& list, const QString& name)
{
    for (const QString& line : list) {
        // Splits at the first '=' only, so "SERVER NAME=host=db1 dbname=x" yields "host=db1
        // dbname=x".
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        const QString key = eq < 0 ? line : line.left(eq);
        if (key.trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return eq < 0 ? QString() : line.mid(eq + 1);
    }
    return {};
}

} // namespace

DatabaseLogin DatabaseLogin::fromParameters(const QStringList& parameters)
{
    const QString server = parameter(parameters, QStringLiteral("SERVER NAME")).trimmed();
    const QString user = parameter(parameters, QStringLiteral("USER NAME")).trimmed();
    // Not trimmed, since blanks can belong to a password.
    const QString password = parameter(parameters, QStringLiteral("PASSWORD"));
    if (server.isEmpty())
        throw db::DbError(QStringLiteral("Connection parameter SERVER NAME is missing"));
    try {
        return DatabaseLogin(db::ConnectionString(server).withLogin(user, password));
    } catch (const db::DbError&) {
        // The replacement message repeats no value from the parameters.
        throw db::DbError(QStringLiteral("Connection parameter SERVER NAME is not a valid address"));
    }
}

QString DatabaseLogin::roleStatement() const { return m_connection.dialect().roleStatement(u"TAVRO_USER"); }

} // namespace host
