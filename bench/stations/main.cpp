// Many stations on one database for a bounded time, each a process of its own running the module's
// own statements as the screens run them: DIAs typed into permits, DIAs moved to other permits,
// permits closed, a permit's herd brand saved from a copy read a moment before, pre-summaries
// imported. At the end it counts what must never happen and prints the counts:
//   - DIAs that reached a permit after it was closed (the permit's count at the closing, taken in the
//     closing's own transaction, against its count at the end);
//   - DIAs imported past a permit's head count (the import's order takes no typed DIA);
//   - stale overwrites: two saves of a permit that both succeeded from the same row as read, and
//     closings undone by a save.
//   stations sqlite STATIONS SECONDS [FOLDER]      (default folder /var/tmp/tavro_bench_stations)
//   stations postgres CONNINFO STATIONS SECONDS    (a server where a scratch database may be made)
// Loopback or sockets only; prints figures, not a test.

#include "../CompanyRows.h"
#include "DevSchema.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Field.h"
#include "db/Query.h"
#include "db/UpdateSql.h"
#include "lots/DiaStatement.h"
#include "lots/LotListStatement.h"
#include "lots/PreSumarioImport.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <memory>

namespace {

constexpr int kTypedGtas = 12;   // order 1: DIAs typed and moved, herd brands saved, closings
constexpr int kTypedHeads = 40;
constexpr int kImportGtas = 6;   // order 2: pre-summaries only, closings
constexpr int kImportHeads = 60;
// Five whole imports of 12 lines fill a permit of 60 heads, so a run of some length soon presses
// against the head count, which is what the final check looks at.
constexpr int kImportLines = 12;

// Typed permits are 1000 to 1011 and import permits 2000 to 2005: the ranges must stay apart, as
// both kinds share the GTA table.
qint64 typedGta(int i) { return 1000 + i; }
qint64 importGta(int i) { return 2000 + i; }

// Order 1 gets the typed permits and order 2 the import ones. A permit, its receipt, the receipt's
// item and the permit's number share one id, so the rest of the program needs just that id to
// reach them.
void plant(db::Connection& c)
{
    for (const QString& r : bench::companyRows())
        c.execute(r);
    for (int ordem : {1, 2}) {
        c.execute(QStringLiteral("INSERT INTO TAVRO_PEC.ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO, CODIGO_EMPRESA,"
                                 " ID_PROPRIEDADE_RURAL, ID_ENTIDADE_PROPRIETARIO, ID_DESTINO_ABATE, ID_LINHA_PRODUCAO)"
                                 " VALUES (:O, 1, 1, 1, 1, 1)"),
                  db::Params().setInteger("O", ordem));
        c.execute(QStringLiteral("INSERT INTO TAVRO_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO, SEQUENCIA,"
                                 " ID_DESTINO_ABATE) VALUES (:O, :O, 1, 1)"),
                  db::Params().setInteger("O", ordem));
        const int gtas = ordem == 1 ? kTypedGtas : kImportGtas;
        for (int i = 0; i < gtas; ++i) {
            const qint64 g = ordem == 1 ? typedGta(i) : importGta(i);
            // One set of values serves the three inserts below, each naming the ones it needs.
            const db::Params p = db::Params().setInteger("G", g).setInteger("O", ordem).setInteger(
                "Q", ordem == 1 ? kTypedHeads : kImportHeads);
            c.execute(QStringLiteral("INSERT INTO TAVRO_PEC.RECEBIMENTO_GADO (ID_RECEBIMENTO_GADO, ID_ORDEM_COMPRA_GADO,"
                                     " ID_ENTIDADE_PROPRIETARIO, ID_PROPRIEDADE_RURAL) VALUES (:G, :O, 1, 1)"),
                      p);
            c.execute(QStringLiteral("INSERT INTO TAVRO_PEC.ITEM_RECEBIMENTO_GADO (ID_ITEM_RECEBIMENTO_GADO,"
                                     " ID_RECEBIMENTO_GADO, QUANTIDADE) VALUES (:G, :G, :Q)"),
                      p);
            c.execute(QStringLiteral("INSERT INTO TAVRO_PEC.GTA (ID_GTA, CODIGO_EMPRESA, ID_RECEBIMENTO_GADO, NUMERO_GTA,"
                                     " MODELO, DESCLASSIFICADO, FECHADO) VALUES (:G, 1, :G, :G, '072006', 0, 0)"),
                      p);
        }
    }
}

// ---- one station

struct Station {
    // Borrowed from station(), which owns the connection and outlives this object. The members are
    // filled by position there, so their order matters.
    db::Connection& c;
    int index;
    // Seeded from the index, so each station draws a sequence of its own, the same one in the next
    // run; how the stations interleave still varies.
    QRandomGenerator random;
    // Shared by the DIA numbers and the herd brands. It only goes up, so neither repeats within a
    // station.
    int serial = 0;
    // Printed as COUNT lines when the station ends; run() adds them up by name, so a name must not
    // contain a space.
    QMap<QString, int> counts;

    // An 8, the station in three digits and the serial in twelve: the fifth of station 2 is
    // 8002000000000005. The station's digits keep two processes from making the same number.
    QString nextNumber() { return QStringLiteral("8%1%2").arg(index, 3, 10, QLatin1Char('0')).arg(++serial, 12, 10, QLatin1Char('0')); }
    qint64 anyTypedGta() { return typedGta(int(random.bounded(kTypedGtas))); }

    // Commits when work returns. Whatever it throws reaches the caller after a rollback, and so
    // does a failure of the commit itself.
    void inTransaction(const std::function<void()>& work)
    {
        c.startTransaction();
        try {
            work();
            c.commit();
        } catch (...) {
            // A rollback that fails as well is swallowed, so that the caller sees the first error
            // and not this one. The test is there because the failure may already have ended the
            // transaction.
            try {
                if (c.inTransaction())
                    c.rollback();
            } catch (const db::DbError&) {
            }
            throw;
        }
    }

    // The insert statement itself decides whether the permit still takes DIAs: no row written is
    // counted as a refusal by a closed permit, not as an error.
    void addDia()
    {
        const qint64 gta = anyTypedGta();
        // Drawn ahead of the transaction, so a refused insert leaves a gap in the ids.
        const qint64 id = c.query(QStringLiteral("SELECT TAVRO_PEC.SQ_DIA.NEXTVAL ID FROM DUAL")).value(0, QStringLiteral("ID")).toLongLong();
        qint64 written = 0;
        inTransaction([&] {
            written = c.execute(lots::diaInsertStatement(), db::Params()
                                                                .setInteger("ID_DIA", id)
                                                                .setText("NUMERO_DIA", nextNumber())
                                                                .setInteger("ID_GTA", gta)
                                                                .setText("SEXO", QStringLiteral("M"))
                                                                .setNull("DATA_NASCIMENTO", db::ParamType::DateTime)
                                                                .setInteger("IDADE_MESES", 20)
                                                                .setNull("ID_IDADE", db::ParamType::Integer)
                                                                .setNull("ID_RACA", db::ParamType::Integer));
        });
        ++counts[written ? QStringLiteral("dia_added") : QStringLiteral("dia_refused_closed")];
    }

    // Picks two permits and a DIA of the first at random. The same permit twice, or an empty first
    // one, ends the step with nothing counted.
    void moveDia()
    {
        const qint64 from = anyTypedGta(), to = anyTypedGta();
        if (from == to)
            return;
        const db::ResultSet dias = c.query(QStringLiteral("SELECT ID_DIA FROM TAVRO_PEC.DIA WHERE ID_GTA = :G"),
                                           db::Params().setInteger("G", from));
        if (dias.rowCount() == 0)
            return;
        const qint64 dia = dias.value(int(random.bounded(dias.rowCount())), QStringLiteral("ID_DIA")).toLongLong();
        // The transfer statement is given just the target permit; the DIA is handed over through
        // this table under key 1. The key is emptied first, or an earlier pick would still be
        // listed with the new one.
        c.execute(QStringLiteral("DELETE TAVRO.CLAUSULA_IN WHERE CHAVE = 1"));
        c.execute(QStringLiteral("INSERT INTO TAVRO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, :N)"), db::Params().setInteger("N", dia));
        const qint64 moved = c.execute(lots::diaTransferStatement(int(to)));
        ++counts[moved ? QStringLiteral("dia_moved") : QStringLiteral("move_refused_closed")];
    }

    void close(qint64 gta)
    {
        qint64 before = 0;
        inTransaction([&] {
            c.execute(QStringList{QStringLiteral("begin tavro_pec.pkg_gta.fechar_gta(:id_gta); end;")},
                      db::Params().setInteger("id_gta", gta));
            // Counted after the closing statement and before the commit. Counted ahead of the
            // closing, a DIA added between the two would look like one that arrived late.
            before = c.query(QStringLiteral("SELECT COUNT(*) N FROM TAVRO_PEC.DIA WHERE ID_GTA = :G"),
                             db::Params().setInteger("G", gta)).value(0, QStringLiteral("N")).toLongLong();
        });
        // Printed once the transaction has committed, so a closing that was rolled back leaves no
        // line for run() to check.
        std::printf("CLOSE %lld %lld\n", gta, before);
        ++counts[QStringLiteral("closed")];
    }

    // Reads a permit, changes its brand in memory and only then opens a transaction to write it.
    // Other stations can save or close the permit in between, and that is the case under test:
    // such a save should end in RowChangedError. Other database errors go up to station().
    void saveHerdBrand()
    {
        const qint64 gta = anyTypedGta();
        db::Query q(&c);
        db::UpdateSql update;
        update.setModifySql({lots::gtaModifyStatement()});
        q.setUpdateObject(&update);
        // With cached updates post() keeps the change in the query, and nothing is written before
        // applyUpdates().
        q.setCachedUpdates(true);
        q.setSql(QStringLiteral("SELECT G.*, G.UF UF_GTA, 0 TOTAL_RECEBIDO FROM TAVRO_PEC.GTA G WHERE G.ID_GTA = :G"));
        q.params().setInteger(QStringLiteral("G"), gta);
        q.open();
        if (q.fieldByName(QStringLiteral("FECHADO"))->asInteger() != 0)
            return; // a closed permit's screen edits nothing
        const QString old = q.fieldByName(QStringLiteral("MARCA_REBANHO"))->asString();
        // Station and serial make each brand unique, for example S3-17. run() depends on it: the
        // old brand then tells which state of the row a save started from.
        const QString mine = QStringLiteral("S%1-%2").arg(index).arg(++serial);
        q.edit();
        q.fieldByName(QStringLiteral("MARCA_REBANHO"))->setValue(mine);
        q.post();
        try {
            inTransaction([&] { q.applyUpdates(); });
        } catch (const db::RowChangedError&) {
            ++counts[QStringLiteral("save_refused_stale")];
            return;
        }
        q.commitUpdates();
        // A dash stands for an empty brand, so that the line still splits into four fields at the
        // spaces.
        std::printf("SAVE %lld %s %s\n", gta, qPrintable(old.isEmpty() ? QStringLiteral("-") : old), qPrintable(mine));
        ++counts[QStringLiteral("saved")];
    }

    // Imports into a random permit of order 2. Refused lines, and an import that stopped on a
    // database error, come back in the result and are only counted here.
    void import()
    {
        const qint64 gta = importGta(int(random.bounded(kImportGtas)));
        // 14-month-old males, born 14 months ago
        const QString born = QDate::currentDate().addMonths(-14).toString(QStringLiteral("dd/MM/yy"));
        QList<lots::PreSumarioReader::Line> lines;
        // Dropping the leading 8 leaves 15 digits, the width of the first column: 8002000000000005
        // becomes 002000000000005.
        for (int i = 0; i < kImportLines; ++i)
            lines.append({i + 1, QStringLiteral("%1  14    M   %2  SISBOV-0001").arg(nextNumber().mid(1), -15).arg(born)});
        lots::PreSumarioImportador importer(c, 2, gta);
        const auto r = importer.importa(lines, {});
        counts[QStringLiteral("imported")] += r.importadas;
        counts[QStringLiteral("import_lines_refused")] += r.recusadas;
        if (!r.falhaBanco.isEmpty() || r.conexaoPerdida)
            ++counts[QStringLiteral("import_stopped")];
    }

    // Of 100 draws, 0 to 44 type a DIA, 45 to 64 move one, 65 to 89 save a brand and 90 to 99
    // import.
    void step()
    {
        const int pick = int(random.bounded(100));
        if (pick < 45)
            addDia();
        else if (pick < 65)
            moveDia();
        else if (pick < 90)
            saveHerdBrand();
        else
            import();
    }
};

// Half the permits of each order are closed during the run, each once, by one station at its own
// moment, spread over the run: the other stations keep working on them meanwhile.
QList<std::pair<qint64, qint64>> closingsOf(int index, int stations, int seconds)
{
    QList<std::pair<qint64, qint64>> out; // (ms from the start, permit)
    // Of the 18 permits, the even k are closed: six typed and three import ones. They are dealt
    // out in turn: with 4 stations, station 1 gets k = 0, 8 and 16, that is permits 1000, 1008 and
    // 2004.
    const int permits = kTypedGtas + kImportGtas;
    for (int k = 0; k < permits; k += 2) {
        if (k / 2 % stations != index - 1)
            continue;
        // Over 60 s, k = 0 falls at 3157 ms and k = 16 at 53684 ms. Times rise with k, so the list
        // comes out sorted, and station() looks only at its first entry.
        const qint64 at = qint64(seconds) * 1000 * (k + 1) / (permits + 1);
        out.append({at, k < kTypedGtas ? typedGta(k) : importGta(k - kTypedGtas)});
    }
    return out;
}

// The body of one child process: steps until the time is up, with a closing going first once it is
// due. Its findings leave through stdout, as the CLOSE, SAVE and COUNT lines that run() reads.
int station(const QString& conninfo, int seconds, int index, int stationCount)
{
    std::unique_ptr<db::Connection> c = db::Connection::open(conninfo);
    Station s{*c, index, QRandomGenerator(quint32(index * 7919 + 17)), 0, {}};
    QList<std::pair<qint64, qint64>> closings = closingsOf(index, stationCount, seconds);
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < seconds * 1000) {
        try {
            // The closing leaves the list before it is tried, so one that fails is not repeated.
            if (!closings.isEmpty() && t.elapsed() >= closings.first().first)
                s.close(closings.takeFirst().second);
            else
                s.step();
            // a clerk's pace, and room on the machine for the other stations
            QThread::msleep(2 + s.random.bounded(8));
        } catch (const db::DbError& e) {
            // An error ends the step, not the station. Those with a message for the user are
            // counted as busy or database errors; the others are also written to stderr.
            ++s.counts[e.userMessage().isEmpty() ? QStringLiteral("error_other") : QStringLiteral("error_busy_or_db")];
            if (e.userMessage().isEmpty())
                std::fprintf(stderr, "station %d: %s\n", index, qPrintable(e.message()));
        }
        // Output to a file is held in a buffer, so without this the lines of a station that dies
        // would be lost.
        std::fflush(stdout);
    }
    for (auto it = s.counts.cbegin(); it != s.counts.cend(); ++it)
        std::printf("COUNT %s %d\n", qPrintable(it.key()), it.value());
    std::fflush(stdout);
    return 0;
}

// ---- the run

int run(const QString& conninfo, int stations, int seconds)
{
    {
        // The block ends this connection before the stations start.
        std::unique_ptr<db::Connection> c = db::Connection::open(conninfo);
        devdb::installSchema(*c);
        plant(*c);
    }
    // each station writes its lines to a file of its own: a pipe nobody reads while the run lasts
    // would stop the station at its first full buffer
    QTemporaryDir outputs;
    QList<QProcess*> procs;
    for (int i = 0; i < stations; ++i) {
        auto* p = new QProcess;
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->setStandardOutputFile(outputs.filePath(QString::number(i)));
        // Starts this same program again. The arguments must keep the order main() reads them in,
        // and the index starts at 1, as closingsOf() expects.
        p->start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--station"), conninfo, QString::number(seconds), QString::number(i + 1),
                  QString::number(stations)});
        procs << p;
    }
    QMap<qint64, qint64> closedWith; // permit -> DIAs at its first closing
    QHash<QString, int> saveFrom;    // "permit old" -> successful saves from that row
    QMap<QString, qint64> totals;
    for (int i = 0; i < int(procs.size()); ++i) {
        QProcess* p = procs[i];
        // Allows two minutes beyond the run for a last step to end. Deleting the QProcess below
        // kills a station that is still running.
        p->waitForFinished(seconds * 1000 + 120000);
        QFile out(outputs.filePath(QString::number(i)));
        out.open(QIODevice::ReadOnly);
        for (const QByteArray& line : out.readAll().split('\n')) {
            const QList<QByteArray> f = line.split(' ');
            // The field counts guard against a line cut short. The empty piece after the last line
            // break still gives one empty field, so f[0] exists.
            if (f[0] == "CLOSE" && f.size() == 3 && !closedWith.contains(f[1].toLongLong()))
                closedWith.insert(f[1].toLongLong(), f[2].toLongLong());
            else if (f[0] == "SAVE" && f.size() == 4)
                ++saveFrom[QString::fromLatin1(f[1] + ' ' + f[2])];
            else if (f[0] == "COUNT" && f.size() == 3)
                totals[QString::fromLatin1(f[1])] += f[2].toLongLong();
        }
        delete p;
    }
    std::unique_ptr<db::Connection> c = db::Connection::open(conninfo);
    const auto diasIn = [&](qint64 gta) {
        return c->query(QStringLiteral("SELECT COUNT(*) N FROM TAVRO_PEC.DIA WHERE ID_GTA = :G"), db::Params().setInteger("G", gta))
            .value(0, QStringLiteral("N"))
            .toLongLong();
    };
    qint64 afterClose = 0, undone = 0;
    for (auto it = closedWith.cbegin(); it != closedWith.cend(); ++it) {
        // 18 DIAs at the closing and 20 now add 2. DIAs moved out since then would give a negative
        // number, which max turns into 0 so that it cannot hide a late arrival elsewhere.
        afterClose += std::max<qint64>(0, diasIn(it.key()) - it.value());
        if (c->query(QStringLiteral("SELECT FECHADO F FROM TAVRO_PEC.GTA WHERE ID_GTA = :G"), db::Params().setInteger("G", it.key()))
                .value(0, QStringLiteral("F"))
                .toLongLong()
            != 1)
            ++undone;
    }
    // Nothing but imports writes to these permits, so a permit with 72 DIAs has 12 past its 60
    // heads.
    qint64 pastRoom = 0;
    for (int i = 0; i < kImportGtas; ++i)
        pastRoom += std::max<qint64>(0, diasIn(importGta(i)) - kImportHeads);
    qint64 staleSaves = 0;
    // The first save from a given row is legitimate and the others overwrote a change they had not
    // seen: three successes from one brand count as 2.
    for (auto it = saveFrom.cbegin(); it != saveFrom.cend(); ++it)
        staleSaves += it.value() - 1;

    std::printf("%d stations for %d s on %s\n", stations, seconds, qPrintable(c->dialect().name()));
    for (auto it = totals.cbegin(); it != totals.cend(); ++it)
        std::printf("  %-22s %lld\n", qPrintable(it.key()), it.value());
    std::printf("  permits closed         %lld\n", qint64(closedWith.size()));
    std::printf("DIAs in permits after their closing: %lld\n", afterClose);
    std::printf("DIAs imported past a permit's head count: %lld\n", pastRoom);
    std::printf("stale overwrites: %lld saves from a row another save had changed, %lld closings undone\n",
                staleSaves, undone);
    // Refusals, busy errors and stopped imports do not affect the exit code; one of the four
    // counts above zero makes it 1.
    return afterClose == 0 && pastRoom == 0 && staleSaves == 0 && undone == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    // The mode run() starts its children in, which is why the usage text does not list it.
    if (a.value(1) == QLatin1String("--station"))
        return station(a.value(2), a.value(3).toInt(), a.value(4).toInt(), a.value(5).toInt());
    if (a.value(1) == QLatin1String("sqlite") && a.size() >= 4) {
        const QString folder = a.value(4, QStringLiteral("/var/tmp/tavro_bench_stations"));
        // The whole folder is deleted with whatever it holds, so FOLDER should be one kept for
        // this benchmark.
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        return run(QStringLiteral("sqlite:") + QDir(folder).filePath(QStringLiteral("stations.db")), a.value(2).toInt(),
                   a.value(3).toInt());
    }
    if (a.value(1) == QLatin1String("postgres") && a.size() >= 5) {
        const QString admin = a.value(2);
        {
            // Works from the postgres database, since a session cannot drop the one it is in. DROP
            // and CREATE are sent separately because PostgreSQL refuses them inside a transaction
            // block, which several statements in one string would form. The database stays after
            // the run, and the next run drops it.
            std::unique_ptr<db::Connection> c = db::Connection::open(admin + QStringLiteral(" dbname=postgres"));
            c->executeNative(QStringLiteral("DROP DATABASE IF EXISTS tavro_bench_stations"));
            c->executeNative(QStringLiteral("CREATE DATABASE tavro_bench_stations"));
        }
        return run(admin + QStringLiteral(" dbname=tavro_bench_stations"), a.value(3).toInt(), a.value(4).toInt());
    }
    std::fprintf(stderr, "usage: stations sqlite STATIONS SECONDS [FOLDER] | stations postgres CONNINFO STATIONS SECONDS\n");
    // Tells a wrong command line apart from a run whose counts were not zero, which ends with 1.
    return 2;
}
