#include "SqliteDialect.h"
#include "HostRoutines.h"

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

// The two routines that the lot list calls for every row: called from a statement they would each
// run a statement of their own per row; written into the statement they are part of its plan. They
// answer as the registered routines do (SqliteHostRoutines), which remain for any other argument.
QString SqliteDialect::inlinedRoutine(QStringView schema, QStringView package, QStringView routine,
                                      const QList<QStringView>& columns) const
{
    // the inner names start with tavro_ so that no column of the caller is taken for theirs
    switch (perRowRoutine(schema, package, routine, columns.size())) {
    case PerRowRoutine::LotSequences:
        return QStringLiteral(
                   "(SELECT group_concat(tavro_s.SEQUENCIA, ', ') FROM (SELECT DISTINCT tavro_l.SEQUENCIA"
                   " FROM TAVRO_PEC__ITEM_RECEBIMENTO_GADO tavro_i"
                   " JOIN TAVRO_PEC__LOTE_ABATE_CURRAL tavro_c ON tavro_c.ID_ITEM_RECEBIMENTO_GADO = tavro_i.ID_ITEM_RECEBIMENTO_GADO"
                   " JOIN TAVRO_PEC__LOTE_ABATE tavro_l ON tavro_l.ID_LOTE_ABATE = tavro_c.ID_LOTE_ABATE"
                   " WHERE tavro_i.ID_RECEBIMENTO_GADO = %1 AND tavro_l.SEQUENCIA IS NOT NULL"
                   " ORDER BY tavro_l.SEQUENCIA) tavro_s)")
            .arg(columns[0]);
    case PerRowRoutine::ReceiptSpecies:
        return QStringLiteral(
                   "(SELECT COALESCE(group_concat(tavro_e.NOME, ', '), 'Bovina') FROM (SELECT DISTINCT"
                   " CASE tavro_g.ESPECIE_ANIMAL WHEN 'B' THEN 'Bovina' WHEN 'S' THEN 'Suína' WHEN 'O' THEN 'Ovina'"
                   " WHEN 'E' THEN 'Equina' WHEN 'L' THEN 'Bubalina' ELSE tavro_g.ESPECIE_ANIMAL END NOME"
                   " FROM TAVRO_PEC__GTA tavro_g"
                   " WHERE tavro_g.ID_RECEBIMENTO_GADO = %1 AND (%2 IS NULL OR tavro_g.ID_LOTE_ABATE = %2)"
                   " AND tavro_g.ESPECIE_ANIMAL IS NOT NULL ORDER BY 1) tavro_e)")
            .arg(columns[0], columns[1]);
    case PerRowRoutine::None:
        break;
    }
    return {};
}

QString SqliteDialect::currentDateTime() const { return QStringLiteral("tavro_sysdate()"); }

QString SqliteDialect::currentUser() const { return QStringLiteral("tavro_user()"); }

// a write statement holds the database's one write lock from its start to the commit
QString SqliteDialect::rowLock() const { return {}; }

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
