#include "PostgresDialect.h"

namespace db {

QString PostgresDialect::name() const { return QStringLiteral("postgres"); }

QString PostgresDialect::placeholder(int position) const { return QLatin1Char('$') + QString::number(position); }

QString PostgresDialect::tableName(QStringView schema, QStringView table) const
{
    QString out;
    out.reserve(schema.size() + table.size() + 1);
    out.append(schema).append(QLatin1Char('.')).append(table);
    return out;
}

// Unquoted names fold to lower case on the server; the text of nextval's argument does not.
QString PostgresDialect::nextSequenceValue(QStringView schema, QStringView sequence) const
{
    QString out = QStringLiteral("nextval('");
    out.append(schema.toString().toLower()).append(QLatin1Char('.')).append(sequence.toString().toLower());
    return out.append(QLatin1String("')"));
}

QString PostgresDialect::routineName(QStringView schema, QStringView package, QStringView routine) const
{
    QString out;
    out.reserve(schema.size() + package.size() + routine.size() + 3);
    out.append(schema).append(QLatin1Char('.'));
    if (!package.isEmpty())
        out.append(package).append(QLatin1String("__"));
    return out.append(routine).toLower();
}

QString PostgresDialect::currentDateTime() const { return QStringLiteral("LOCALTIMESTAMP(0)"); }

QString PostgresDialect::currentUser() const { return QStringLiteral("UPPER(SESSION_USER)"); }

// string_agg takes text only, where LISTAGG converts numbers itself.
QString PostgresDialect::listAggregate(QStringView value, QStringView separator, QStringView orderBy) const
{
    QString out = QStringLiteral("string_agg((");
    out.append(value).append(QLatin1String(")::text, ")).append(separator).append(QLatin1String(" ORDER BY "));
    return out.append(orderBy).append(QLatin1Char(')'));
}

const Dialect& postgresDialect()
{
    static const PostgresDialect instance;
    return instance;
}

QString PostgresDialect::serverQuotedName(QStringView quoted) const
{
    for (QChar c : quoted)
        if (c.isLower())
            return quoted.toString(); // mixed case: the name is exactly as written
    return quoted.toString().toLower();
}

QString PostgresDialect::roleStatement(QStringView role) const
{
    // a role is granted by membership here, never by a password
    return QStringLiteral("SET ROLE ") + role.toString();
}

} // namespace db
