// Writes a table of 100,000 DIA rows (DIA and GTA numbers, a weight, a count, a birth date, sex,
// breed, a reason) to .xlsx and to .csv, five rounds of each, and the same values as bare text
// lines through one QFile as the baseline; prints the medians and the ratios.
//   spreadsheet_export [FOLDER] [ROWS]      (default folder: a temporary one; 100000 rows)

#include "../Median.h"
#include "widgets/ExportTable.h"
#include "widgets/SpreadsheetWriter.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <vector>

using widgets::ExportColumn;
using widgets::ExportTable;

namespace {

constexpr int kRounds = 5;

// The values follow from the row's index alone, so two runs write the same table. Row 31 is DIA
// 076000000000031 on GTA 1000001, 307.75 in weight, 13 months, born 2024-02-01, Macho, with a null
// reason; one row in 50 has a reason.
ExportTable dias(int rows)
{
    using K = ExportColumn::Kind;
    ExportTable t;
    t.title = QStringLiteral("Relação de DIA's");
    // The order here must match the order of the values in each row below.
    t.columns = {{QStringLiteral("Número DIA"), K::Identifier}, {QStringLiteral("Número GTA"), K::Identifier},
                 {QStringLiteral("Peso"), K::Number, 2, true},  {QStringLiteral("Idade (Meses)"), K::Integer},
                 {QStringLiteral("Data Nascimento"), K::Date},  {QStringLiteral("Sexo"), K::Text},
                 {QStringLiteral("Raça"), K::Text},             {QStringLiteral("Motivo"), K::Text}};
    const QDate born(2024, 1, 1);
    for (int i = 0; i < rows; ++i)
        t.rows << QVariantList{QStringLiteral("076%1").arg(i, 12, 10, QLatin1Char('0')),
                               QString::number(1000000 + i / 30), 300.0 + (i % 200) / 4.0, qlonglong(12 + i % 30),
                               born.addDays(i % 700), i % 2 ? QStringLiteral("Macho") : QStringLiteral("Fêmea"),
                               QStringLiteral("Nelore"), i % 50 ? QVariant() : QVariant(QStringLiteral("Contusão; hematoma"))};
    return t;
}

// The baseline: the same values turned into text with no quoting, types or layout. The stream is
// declared after the file and so destroyed first, which flushes it while the file is still open;
// that flush falls within the timed call.
void bare(const ExportTable& t, const QString& fileName)
{
    QFile f(fileName);
    if (!f.open(QIODevice::WriteOnly))
        return;
    QTextStream out(&f);
    for (const QVariantList& r : t.rows) {
        for (const QVariant& v : r)
            out << v.toString() << ';';
        out << '\n';
    }
}

// Times whole calls, opening and closing the file included, and returns the median in
// milliseconds. Rounds write to the same path, so the last one's file is what remains.
template <class Write>
double timed(Write write)
{
    std::vector<double> ms;
    for (int i = 0; i < kRounds; ++i) {
        QElapsedTimer clock;
        clock.start();
        write();
        ms.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    return median(ms);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Removes its folder when main returns, so the written files outlast the run only if a FOLDER
    // is given.
    QTemporaryDir scratch;
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : scratch.path();
    // atoi yields 0 for text that is no number, and max raises that to one row.
    const int rows = argc > 2 ? std::max(1, atoi(argv[2])) : 100000;
    const ExportTable t = dias(rows);
    const QString xlsx = folder + QStringLiteral("/dias.xlsx");
    const QString csv = folder + QStringLiteral("/dias.csv");
    const QString txt = folder + QStringLiteral("/dias.txt");

    const double baseline = timed([&] { bare(t, txt); });
    const double xlsxMs = timed([&] { widgets::SpreadsheetWriter::writeXlsx(t, xlsx); });
    const double csvMs = timed([&] { widgets::SpreadsheetWriter::writeCsv(t, csv); });
    std::printf("%d rows x %d columns, medians of %d rounds\n", rows, int(t.columns.size()), kRounds);
    std::printf("  bare text lines   %8.1f ms\n", baseline);
    // With 100 ms for the bare lines, 400 ms here prints 4.0x and, for 100,000 rows, 250,000
    // rows/s.
    std::printf("  .xlsx             %8.1f ms  (%.1fx the bare lines, %.0f rows/s, %lld KB)\n", xlsxMs,
                xlsxMs / baseline, rows / (xlsxMs / 1000), QFileInfo(xlsx).size() / 1024);
    std::printf("  .csv              %8.1f ms  (%.1fx the bare lines, %.0f rows/s, %lld KB)\n", csvMs,
                csvMs / baseline, rows / (csvMs / 1000), QFileInfo(csv).size() / 1024);
    return 0;
}
