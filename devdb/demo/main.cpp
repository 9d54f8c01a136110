// tavro-devdb: makes a development database with a demo plant in it.

#include "DemoPlant.h"
#include "db/DbError.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>

// The exit code tells a script what happened: 2 for a command line that can't be used, 1 for an
// exception while opening or filling the database, 0 when the plant is complete. Messages go to
// stderr and the row counts to stdout, so the counts can be redirected on their own.
int main(int argc, char** argv)
{
    // The logos are drawn off screen; no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt picks its platform plugin while this object is built, so the variable has to be set
    // before it. A value already in the environment is kept.
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("tavro-devdb"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Fills a development database with a demo meat-packing plant (companies, farms, purchase orders, "
        "receipts, slaughter lots, GTAs and DIAs), creating the schema when the database is empty."));
    parser.addHelpOption();
    const QCommandLineOption dbOption(QStringLiteral("db"),
                                      QStringLiteral("Connection string: sqlite:PATH[?user=NAME] or a libpq "
                                                     "connection string or URI (required)."),
                                      QStringLiteral("CONNSTRING"));
    const QCommandLineOption sizeOption(QStringLiteral("size"),
                                        QStringLiteral("Scale of the plant: 1 (default) is the small demo; "
                                                       "1000 makes some 340 thousand GTAs and 5 million DIAs."),
                                        QStringLiteral("N"), QStringLiteral("1"));
    const QCommandLineOption dateOption(QStringLiteral("date"),
                                        QStringLiteral("The demo's today (default: today); the lot list opens "
                                                       "on the day after."),
                                        QStringLiteral("YYYY-MM-DD"));
    const QCommandLineOption forceOption(QStringLiteral("force"),
                                         QStringLiteral("Empty the tables first when the database already "
                                                        "holds a plant."));
    parser.addOptions({dbOption, sizeOption, dateOption, forceOption});
    // Ends the program itself for --help or an unknown option, so the checks below only deal with
    // options that parsed.
    parser.process(app);

    QTextStream out(stdout);
    QTextStream err(stderr);
    if (!parser.isSet(dbOption)) {
        err << "tavro-devdb: --db is required\n\n" << parser.helpText();
        return 2;
    }
    devdb::DemoOptions options;
    bool ok = false;
    // Text such as "abc" or "2.5", or a number beyond the range of int, leaves ok false; 0 and
    // negatives convert and are caught by the second test. Without --size the option's default "1"
    // passes through the same path.
    options.size = parser.value(sizeOption).toInt(&ok);
    if (!ok || options.size < 1) {
        err << "tavro-devdb: --size takes a whole number from 1 up\n";
        return 2;
    }
    if (parser.isSet(dateOption)) {
        // A date that isn't in the calendar, such as 2025-02-30, comes back invalid and is
        // refused. Without --date, options.today keeps the value DemoOptions gives it.
        options.today = QDate::fromString(parser.value(dateOption), Qt::ISODate);
        if (!options.today.isValid()) {
            err << "tavro-devdb: --date takes a date as YYYY-MM-DD\n";
            return 2;
        }
    }
    options.force = parser.isSet(forceOption);

    try {
        auto conn = db::Connection::open(parser.value(dbOption));
        // The plant works on the connection opened just above; being declared later, it is
        // destroyed first.
        devdb::DemoPlant plant(*conn, options);
        const devdb::DemoSummary s = plant.generate();
        if (s.schemaInstalled)
            out << "Schema created.\n";
        out << "Demo plant for " << options.today.toString(Qt::ISODate) << ", size " << options.size << ":\n";
        qint64 total = 0;
        for (const auto& [table, count] : s.rows) {
            // A negative width pads on the right, so names are left-aligned in 40 columns and
            // counts right-aligned in 10.
            out << QStringLiteral("  %1 %2\n").arg(table, -40).arg(count, 10);
            total += count;
        }
        out << QStringLiteral("  %1 %2\n").arg(QStringLiteral("total"), -40).arg(total, 10);
        // 30000 rows in 1500 ms print as "1.5 s (20000 rows/s)". A run of 0 ms would divide by
        // zero, so it shows the row count as its rate.
        out << QStringLiteral("Done in %1 s (%2 rows/s).\n")
                   .arg(s.milliseconds / 1000.0, 0, 'f', 1)
                   .arg(s.milliseconds > 0 ? qint64(total * 1000.0 / s.milliseconds) : total);
    } catch (const std::exception& e) {
        err << "tavro-devdb: " << QString::fromUtf8(e.what()) << '\n';
        return 1;
    }
    return 0;
}
