#include "SqliteDialect.h"

namespace db {

QString SqliteDialect::name() const { return QStringLiteral("sqlite"); }

QString SqliteDialect::placeholder(int position) const { return QLatin1Char('?') + QString::number(position); }

// SQLite has no schemas inside one file: the schema becomes part of the table name.
QString SqliteDialect::tableName(QStringView schema, QStringView table) const
{
    QString out;
    out.reserve(schema.size() + table.size() + 2);
    out.append(schema).append(QLatin1String("__")).append(table);
    return out;
}

// The sequences live in table TAVRO_SEQUENCES under their upper-case qualified name.
QString SqliteDialect::nextSequenceValue(QStringView schema, QStringView sequence) const
{
    QString out = QStringLiteral("tavro_nextval('");
    out.append(schema.toString().toUpper()).append(QLatin1Char('.')).append(sequence.toString().toUpper());
    return out.append(QLatin1String("')"));
}

QString SqliteDialect::routineName(QStringView schema, QStringView package, QStringView routine) const
{
    QString out;
    out.reserve(schema.size() + package.size() + routine.size() + 4);
    out.append(schema).append(QLatin1String("__"));
    if (!package.isEmpty())
        out.append(package).append(QLatin1String("__"));
    return out.append(routine).toLower();
}

QString SqliteDialect::currentDateTime() const { return QStringLiteral("tavro_sysdate()"); }

QString SqliteDialect::currentUser() const { return QStringLiteral("tavro_user()"); }

// SQLite's group_concat cannot order; the registered aggregate sorts by its third argument at the end.
QString SqliteDialect::listAggregate(QStringView value, QStringView separator, QStringView orderBy) const
{
    QString out = QStringLiteral("tavro_listagg(");
    out.append(value).append(QLatin1String(", ")).append(separator).append(QLatin1String(", ")).append(orderBy);
    return out.append(QLatin1Char(')'));
}

const Dialect& sqliteDialect()
{
    static const SqliteDialect instance;
    return instance;
}

QString SqliteDialect::serverQuotedName(QStringView quoted) const
{
    return quoted.toString();
}

QString SqliteDialect::roleStatement(QStringView) const
{
    return {}; // a database file has no roles
}

} // namespace db
