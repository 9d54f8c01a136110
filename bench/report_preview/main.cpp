// The DIA report's preview of a large selection, as the lot list's print button makes it: the
// report's statement over the newest GTAs of the plant, as many as hold --dias DIAs (60,000 fill
// about 1,000 pages when the GTAs are large, more when they are small), its pages laid out and
// the first one drawn at the preview's zoom. Prints the time to that first page (median of --runs
// runs), and the process's resident memory before the report, with its pages, and once they and
// their rows are gone.
//
//   tavro-bench-preview --db CONN [--dias N] [--runs N]
//
// Under callgrind, --runs 1 gives the instructions of one showing (bench/plant.sh --sizes).

#include "../Median.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "lots/DiaReport.h"
#include "printing/ReportDocument.h"
#include "printing/ReportOutput.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>

#include <valgrind/callgrind.h>

#include <algorithm>
#include <unistd.h>
#include <vector>

namespace {

QTextStream out(stdout);

double residentMb()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> f = statm.readAll().split(' ');
    return f.value(1).toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("The DIA report's preview of a large selection."));
    parser.addHelpOption();
    const QCommandLineOption dbOption(QStringLiteral("db"), QStringLiteral("The plant's connection string."),
                                      QStringLiteral("CONN"));
    const QCommandLineOption diasOption(QStringLiteral("dias"), QStringLiteral("DIAs to list (default 60000)."),
                                        QStringLiteral("N"), QStringLiteral("60000"));
    const QCommandLineOption runsOption(QStringLiteral("runs"), QStringLiteral("Runs (default 5)."),
                                        QStringLiteral("N"), QStringLiteral("5"));
    parser.addOptions({dbOption, diasOption, runsOption});
    parser.process(app);
    const qint64 wanted = std::max<qint64>(1, parser.value(diasOption).toLongLong());
    const int runs = std::max(1, parser.value(runsOption).toInt());
    try {
        auto c = db::Connection::open(parser.value(dbOption));
        const db::ResultSet gtas = c->query(QStringLiteral(
            "SELECT G.ID_GTA, (SELECT COUNT(*) FROM TAVRO_PEC.DIA D WHERE D.ID_GTA = G.ID_GTA) N"
            "  FROM TAVRO_PEC.GTA G WHERE G.ID_GTA > (SELECT MAX(ID_GTA) - :K FROM TAVRO_PEC.GTA)"
            " ORDER BY G.ID_GTA DESC"),
                                            db::Params().setInteger(QStringLiteral("K"), wanted / 5 + 100));
        c->execute(QStringLiteral("DELETE TAVRO.CLAUSULA_IN WHERE CHAVE = 0"));
        qint64 dias = 0, listed = 0;
        c->startTransaction();
        for (const auto& row : gtas.rows) {
            if (dias >= wanted)
                break;
            c->execute(QStringLiteral("INSERT INTO TAVRO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, :N)"),
                       db::Params().setInteger(QStringLiteral("N"), row.at(0).toLongLong()));
            dias += row.at(1).toLongLong();
            ++listed;
        }
        c->commit();

        const double before = residentMb();
        std::vector<double> ms;
        double with = 0, after = 0;
        int shown = 0;
        // under callgrind (--instr-atstart=no), one showing after one that warms the caches
        const bool counted = RUNNING_ON_VALGRIND;
        const int total = counted ? 2 : runs;
        for (int i = 0; i < total; ++i) {
            const bool count = counted && i == 1;
            if (count)
                CALLGRIND_START_INSTRUMENTATION;
            QElapsedTimer t;
            t.start();
            {
                db::Query rows(c.get());
                rows.setSql(lots::DiaReport::kSql);
                rows.open();
                lots::DiaReport report;
                report.setDataSet(&rows);
                const printing::ReportDocument document = report.generate();
                // the preview's first page at its 100% zoom (96 dpi)
                const QImage first = printing::ReportOutput::toImage(document, 0, 96 / 25.4);
                ms.push_back(t.nsecsElapsed() / 1e6);
                if (count) {
                    CALLGRIND_STOP_INSTRUMENTATION;
                    CALLGRIND_DUMP_STATS_AT("preview");
                }
                shown = document.pageCount();
                with = std::max(with, residentMb());
                if (first.isNull())
                    throw db::DbError(QStringLiteral("the first page was not drawn"));
            }
            db::Connection::giveBackFreedMemory();
            after = residentMb();
        }
        out << QStringLiteral("action preview ms %1 rows %2\n").arg(median(ms), 0, 'f', 3).arg(dias);
        out << QStringLiteral("DIA report of %1 GTAs, %2 DIAs, %3 pages: first page shown in %4 ms (median of %5)\n")
                   .arg(listed)
                   .arg(dias)
                   .arg(shown)
                   .arg(median(ms), 0, 'f', 1)
                   .arg(int(ms.size()));
        out << QStringLiteral("resident memory: %1 MB before, %2 MB with the pages, %3 MB after (ratio %4, goal <= 1.5)\n")
                   .arg(before, 0, 'f', 1)
                   .arg(with, 0, 'f', 1)
                   .arg(after, 0, 'f', 1)
                   .arg(after / before, 0, 'f', 2);
        return 0;
    } catch (const std::exception& e) {
        QTextStream(stderr) << "tavro-bench-preview: " << QString::fromUtf8(e.what()) << '\n';
        return 1;
    }
}
