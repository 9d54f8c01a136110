// Opens a query of many rows and walks it the way a grid and the screens do, printing the time of
// each step.
//   query_open [ROWS] [CONNECTION]   (default: 100000 rows in a temporary SQLite file)

#include "db/Connection.h"
#include "db/Dialect.h"
#include "db/Query.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>

namespace {

// Replaces BQ_ROW with rows whose values follow from the id, so runs of the same size read the
// same data. Row 12345 has QTDE 26 and VALOR 123.45, and a null OBS because 12345 divides by 3.
void makeTable(db::Connection& c, int rows)
{
    const bool sqlite = c.dialect().name() == QLatin1String("sqlite");
    c.executeNative(QStringLiteral("DROP TABLE IF EXISTS BQ_ROW"));
    if (sqlite) {
        // arg replaces only %1 here, so strftime's format and the modulo signs pass through
        // unchanged.
        c.executeNative(QStringLiteral(
            "CREATE TABLE BQ_ROW (ID INTEGER PRIMARY KEY, NOME VARCHAR(40), QTDE INTEGER, VALOR NUMERIC(15,2),"
            " DATA DATE, OBS VARCHAR(60));"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1)"
            " INSERT INTO BQ_ROW SELECT i, 'Nome ' || i, i % 97, (i % 100000) / 100.0,"
            " strftime('%Y-%m-%d %H:%M:%S', '2024-01-01', '+' || (i % 365) || ' days'),"
            " CASE WHEN i % 3 = 0 THEN NULL ELSE 'Observação ' || i END FROM n")
                            .arg(rows));
    } else {
        c.executeNative(QStringLiteral(
            "CREATE TABLE BQ_ROW (ID BIGINT PRIMARY KEY, NOME VARCHAR(40), QTDE INTEGER, VALOR NUMERIC(15,2),"
            " DATA TIMESTAMP(0), OBS VARCHAR(60));"
            "INSERT INTO BQ_ROW SELECT i, 'Nome ' || i, i % 97, (i % 100000) / 100.0,"
            " TIMESTAMP '2024-01-01' + (i % 365) * INTERVAL '1 day',"
            " CASE WHEN i % 3 = 0 THEN NULL ELSE 'Observação ' || i END FROM generate_series(1, %1) i")
                            .arg(rows));
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int rows = args.size() > 1 ? args[1].toInt() : 100000;
    // Declared before the connection and the query, so it is destroyed after them and the folder
    // is removed once the database file is no longer in use.
    QTemporaryDir dir;
    const QString connStr = args.size() > 2 ? args[2] : QStringLiteral("sqlite:") + dir.filePath("bench.db");

    QTextStream out(stdout);
    auto conn = db::Connection::open(connStr);
    makeTable(*conn, rows);
    const QString sql = QStringLiteral("select ID, NOME, QTDE, VALOR, DATA, OBS from BQ_ROW order by ID");
    out << conn->dialect().name() << ", " << rows << " rows of 6 columns\n";

    QElapsedTimer t;
    // Prints the time since the last restart and then restarts the clock, so the printing is not
    // charged to the next step. Work placed between two reports counts toward the second.
    auto report = [&](const char* step) {
        out << QString::fromLatin1(step).leftJustified(44, u'.') << ' '
            << QString::number(t.nsecsElapsed() / 1e6, 'f', 1).rightJustified(8) << " ms\n";
        out.flush();
        t.restart();
    };

    t.start();
    conn->query(sql); // warms the database's cache, so both reads below start alike
    t.restart();
    {
        // The block frees this result before the Query is opened, and the restart below keeps that
        // freeing out of the Query::open figure.
        const db::ResultSet raw = conn->query(sql);
        report("connection query (reading only)");
    }

    db::Query q(conn.get());
    q.setSql(sql);
    // Posts stay in memory from here on, so the edit and append steps measure the cache and not
    // the database.
    q.setCachedUpdates(true);
    t.restart();
    q.open();
    report("Query::open");

    // Counting the non-null values gives a figure to check: 100,000 rows have 33,333 null OBS, so
    // 566,667 is expected.
    qint64 sum = 0;
    const int fields = q.fieldCount();
    for (q.first(); !q.eof(); q.next())
        for (int i = 0; i < fields; ++i)
            sum += q.field(i)->isNull() ? 0 : 1;
    report("scroll all rows, every field's value");

    // The fields are looked up once; the same pointers then give the current row's values as the
    // cursor moves.
    db::Field* nome = q.fieldByName("NOME");
    db::Field* valor = q.fieldByName("VALOR");
    db::Field* data = q.fieldByName("DATA");
    valor->setDisplayFormat(QStringLiteral("##,###,##0.00"));
    qint64 chars = 0;
    for (q.first(); !q.eof(); q.next())
        chars += nome->asString().size() + valor->displayText().size() + data->displayText().size();
    report("scroll all rows, 3 display texts");

    // Reads by row number without moving the cursor. Column 1 is NOME, since columns count from 0.
    for (int r = 0; r < q.recordCount(); ++r)
        chars += q.value(r, 1).toString().size();
    report("grid read of one column by row number");

    q.first();
    // Ids run from 1 to rows, so this value is the last row's. The result also decides the exit
    // code.
    const bool found = q.locate(QStringLiteral("ID"), rows);
    report("locate the last row by ID");

    q.first();
    // The eof test ends the loop early when the table has fewer than 1000 rows.
    for (int i = 0; i < 1000 && !q.eof(); ++i) {
        q.edit();
        q.fieldByName("QTDE")->setValue(i);
        q.post();
        q.next();
    }
    report("edit and post 1000 rows into the cache");

    q.cancelUpdates();
    report("cancel the cached updates");

    q.last();
    for (int i = 0; i < 1000; ++i) {
        q.append();
        // New ids continue after the existing ones: 100001 to 101000 with the default size.
        q.fieldByName("ID")->setValue(rows + 1 + i);
        q.post();
    }
    report("append 1000 rows");

    q.close();
    report("close");

    out << "(checks: " << sum << " non-null values, " << chars << " characters, last row "
        << (found ? "found" : "NOT FOUND") << ")\n";
    return found ? 0 : 1;
}
