#include "PostgresDialect.h"
#include "HostRoutines.h"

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

// The lot list's two per-row routines, written into the statement when their arguments are columns:
// called, each runs a statement of its own per row (about 6 us each on the server), which the
// server cannot fold into the caller's plan. The texts answer as the functions of
// devdb/postgres/20_routines.sql do, which a test checks row by row.
QString PostgresDialect::inlinedRoutine(QStringView schema, QStringView package, QStringView routine,
                                        const QList<QStringView>& columns) const
{
    // the inner names start with tavro_ so that no column of the caller is taken for theirs
    switch (perRowRoutine(schema, package, routine, columns.size())) {
    case PerRowRoutine::LotSequences:
        return QStringLiteral(
                   "(SELECT string_agg(tavro_s.sequencia::text, ', ' ORDER BY tavro_s.sequencia)"
                   " FROM (SELECT DISTINCT tavro_l.sequencia"
                   " FROM tavro_pec.item_recebimento_gado tavro_i"
                   " JOIN tavro_pec.lote_abate_curral tavro_c ON tavro_c.id_item_recebimento_gado = tavro_i.id_item_recebimento_gado"
                   " JOIN tavro_pec.lote_abate tavro_l ON tavro_l.id_lote_abate = tavro_c.id_lote_abate"
                   " WHERE tavro_i.id_recebimento_gado = %1 AND tavro_l.sequencia IS NOT NULL) tavro_s)")
            .arg(columns[0]);
    case PerRowRoutine::ReceiptSpecies:
        return QStringLiteral(
                   "(SELECT coalesce(string_agg(tavro_e.nome, ', ' ORDER BY tavro_e.nome), 'Bovina')"
                   " FROM (SELECT DISTINCT CASE tavro_g.especie_animal WHEN 'B' THEN 'Bovina' WHEN 'S' THEN 'Suína'"
                   " WHEN 'O' THEN 'Ovina' WHEN 'E' THEN 'Equina' WHEN 'L' THEN 'Bubalina'"
                   " ELSE tavro_g.especie_animal END AS nome"
                   " FROM tavro_pec.gta tavro_g"
                   " WHERE tavro_g.id_recebimento_gado = %1 AND (%2 IS NULL OR tavro_g.id_lote_abate = %2)"
                   " AND tavro_g.especie_animal IS NOT NULL) tavro_e)")
            .arg(columns[0], columns[1]);
    case PerRowRoutine::None:
        break;
    }
    return {};
}

QString PostgresDialect::currentDateTime() const { return QStringLiteral("LOCALTIMESTAMP(0)"); }

QString PostgresDialect::currentUser() const { return QStringLiteral("UPPER(SESSION_USER)"); }

QString PostgresDialect::rowLock() const { return QStringLiteral("FOR UPDATE"); }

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
