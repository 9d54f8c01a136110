/*
 * Fills a database in a fixed order: make sure the schema is there, refuse or empty a plant
 * already present, write master data, then traffic, then move the sequences and count the rows.
 * Traffic comes after master data because it refers to the farms, lines and reasons kept there.
 * Emptying is one transaction of its own, separate from the writing, so a failure while filling
 * does not bring the old plant back.
 */
#include "DemoPlant.h"

#include "BatchWriter.h"
#include "DemoMasterData.h"
#include "DemoRandom.h"
#include "DemoTables.h"
#include "DemoTraffic.h"
#include "DevSchema.h"
#include "db/DbError.h"
#include "db/Dialect.h"

#include <QElapsedTimer>

#include <algorithm>

namespace devdb {

// Returns -1 for a table that is not in the summary, which tells it apart from an empty table with
// 0.
qint64 DemoSummary::rowsOf(const QString& table) const
{
    for (const auto& [name, count] : rows)
        if (name.compare(table, Qt::CaseInsensitive) == 0)
            return count;
    return -1;
}

// Sizes below 1 become 1 and an invalid date becomes the current day, so the seed and the farm
// count start from usable values.
DemoPlant::DemoPlant(db::Connection& conn, const DemoOptions& options) : m_conn(conn), m_options(options)
{
    if (m_options.size < 1)
        m_options.size = 1;
    if (!m_options.today.isValid())
        m_options.today = QDate::currentDate();
}

DemoSummary DemoPlant::generate()
{
    QElapsedTimer timer;
    timer.start();
    DemoSummary summary;

    if (!hasSchema()) {
        installSchema(m_conn);
        summary.schemaInstalled = true;
    } else {
        const db::ResultSet r = m_conn.query(QStringLiteral("SELECT COUNT(*) N FROM TAVRO_FIS.EMPRESA"));
        // A schema with no company counts as empty and is filled without force.
        if (r.rows.first().first().toLongLong() > 0) {
            if (!m_options.force)
                throw db::DbError(QStringLiteral("The database already holds a plant; --force empties it first"));
            wipe();
        }
    }

    // The same day and size always draw the same numbers.
    DemoRandom random(0x7386ull * 1000003ull + quint64(m_options.today.toJulianDay()) * 7919ull +
                      quint64(m_options.size));
    BatchWriter writer(m_conn);
    const DemoTables tables(writer);
    DemoMasterData master(writer, tables, random);
    master.write(m_options.size, m_conn.databaseUser());
    DemoTraffic traffic(writer, tables, master, random);
    traffic.write(m_options.today, m_options.size);
    // Pending rows must be in the database before the counts below are taken.
    writer.flush();

    // The rows carry ids of their own; the sequences go on from the last of them.
    const DemoTraffic::LastIds last = traffic.lastIds();
    setSequence(QStringLiteral("TAVRO_PEC.SQ_GTA"), last.gta);
    setSequence(QStringLiteral("TAVRO_PEC.SQ_DIA"), last.dia);
    setSequence(QStringLiteral("TAVRO_PEC.SQ_HISTORICO_ANOMALIA_GTA"), last.historicoGta);
    setSequence(QStringLiteral("TAVRO_PEC.SQ_HISTORICO_ANOMALIA_DIA"), last.historicoDia);
    setSequence(QStringLiteral("TAVRO_PEC.SQ_HISTORICO_ANOMALIA"), last.historico);

    for (const QString& table : DemoTables::names()) {
        const db::ResultSet r = m_conn.query(QStringLiteral("SELECT COUNT(*) N FROM %1").arg(table));
        summary.rows.append({table, r.rows.first().first().toLongLong()});
    }
    summary.milliseconds = timer.elapsed();
    return summary;
}

bool DemoPlant::hasSchema()
{
    // The false condition makes this a test of whether the table can be queried, whatever it
    // holds. Any DbError is read as a missing schema.
    try {
        m_conn.query(QStringLiteral("SELECT COUNT(*) N FROM TAVRO_FIS.EMPRESA WHERE 1 = 0"));
        return true;
    } catch (const db::DbError&) {
        return false;
    }
}

void DemoPlant::wipe()
{
    // Children before parents: the reverse of the order the tables are filled in.
    QStringList tables = DemoTables::names();
    std::reverse(tables.begin(), tables.end());
    tables << QStringLiteral("TAVRO_FIS.INCONSISTENCIA_CONTABILIZACAO");
    // One transaction for all the deletes, so a failure leaves the old plant whole.
    m_conn.startTransaction();
    try {
        for (const QString& t : tables)
            m_conn.execute(QStringLiteral("DELETE FROM %1").arg(t));
        m_conn.commit();
    } catch (...) {
        // The failed step may already have ended the transaction, hence the test before rolling
        // back.
        if (m_conn.inTransaction())
            m_conn.rollback();
        throw;
    }
}

void DemoPlant::setSequence(const QString& name, qint64 last)
{
    // Moving a sequence is not something the host's SQL can say: PostgreSQL keeps real sequences,
    // the SQLite schema keeps the last value of each in a table.
    if (m_conn.dialect().name() == QLatin1String("postgres")) {
        // With false as its third argument, setval makes the next call return exactly the given
        // number: after id 250 it is set to 251. It also works for 0 rows, where the sequence
        // starts at 1.
        m_conn.query(QStringLiteral("SELECT setval(CAST(:NAME AS REGCLASS), :NEXT, false) FROM DUAL"),
                     db::Params().setText(QStringLiteral("NAME"), name.toLower()).setInteger(QStringLiteral("NEXT"), last + 1));
    } else {
        // The table stores the last number used, so 250 is written as it is, without the added 1.
        m_conn.execute(QStringLiteral("UPDATE TAVRO_SEQUENCES SET VALUE = :LAST WHERE NAME = :NAME"),
                       db::Params().setInteger(QStringLiteral("LAST"), last).setText(QStringLiteral("NAME"), name));
    }
}

} // namespace devdb
