// Imports a pre-summary of 10,000 lines into a database that already holds 500,000 DIAs, and
// inserts the same rows again through the backend's own C API in one transaction, five rounds of
// each, printing both rates (medians).
//   presumario_import sqlite [FOLDER]      (default folder /var/tmp/tavro_bench_presumario)
//   presumario_import postgres CONNINFO    (a server where a scratch database may be created)

#include "db/Connection.h"
#include "db/DbError.h"
#include "DevSchema.h"
#include "lots/PreSumarioImport.h"
#include "../CompanyRows.h"
#include "../PreSumarioText.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTextStream>

#include <libpq-fe.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kExistentes = 500000;
constexpr int kLinhas = 10000;
constexpr int kRodadas = 5;
// the day the import compares the ages with the birth dates on
const QDate kDia(2024, 6, 15);

// Takes its own copy, so the sort leaves the caller's rounds in the order they ran. Five values
// give v[2], the middle one; an even count would give the upper of the two middle ones. The list
// must not be empty.
double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Plants two orders, each with a receipt and a permit. Permit 1 starts empty and is the target of
// both inserts; permit 2 holds the existing DIAs, so the removals by ID_GTA = 1 between the
// inserts leave those in place. Receipt 1 is given 20,000 head, twice the lines imported.
void planta(db::Connection& c, bool sqlite)
{
    // Parents come before the rows that name their ids: the company's rows, then orders, receipts,
    // the item and the lot, and last the permits.
    const QStringList rows = bench::companyRows() + QStringList{
        "INSERT INTO TAVRO_PEC.ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO, CODIGO_EMPRESA, ID_PROPRIEDADE_RURAL,"
        " ID_ENTIDADE_PROPRIETARIO, ID_DESTINO_ABATE, ID_LINHA_PRODUCAO) VALUES (1, 1, 1, 1, 1, 1)",
        "INSERT INTO TAVRO_PEC.ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO, CODIGO_EMPRESA, ID_PROPRIEDADE_RURAL,"
        " ID_ENTIDADE_PROPRIETARIO, ID_DESTINO_ABATE, ID_LINHA_PRODUCAO) VALUES (2, 1, 1, 1, 1, 1)",
        "INSERT INTO TAVRO_PEC.RECEBIMENTO_GADO (ID_RECEBIMENTO_GADO, ID_ORDEM_COMPRA_GADO, ID_ENTIDADE_PROPRIETARIO,"
        " ID_PROPRIEDADE_RURAL) VALUES (1, 1, 1, 1)",
        "INSERT INTO TAVRO_PEC.RECEBIMENTO_GADO (ID_RECEBIMENTO_GADO, ID_ORDEM_COMPRA_GADO, ID_ENTIDADE_PROPRIETARIO,"
        " ID_PROPRIEDADE_RURAL) VALUES (2, 2, 1, 1)",
        "INSERT INTO TAVRO_PEC.ITEM_RECEBIMENTO_GADO (ID_ITEM_RECEBIMENTO_GADO, ID_RECEBIMENTO_GADO, QUANTIDADE) VALUES (1, 1, 20000)",
        "INSERT INTO TAVRO_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO, SEQUENCIA, ID_DESTINO_ABATE) VALUES (1, 1, 1, 1)",
        "INSERT INTO TAVRO_PEC.GTA (ID_GTA, CODIGO_EMPRESA, ID_RECEBIMENTO_GADO, MODELO, DESCLASSIFICADO, FECHADO) VALUES (1, 1, 1, '072006', 0, 0)",
        "INSERT INTO TAVRO_PEC.GTA (ID_GTA, CODIGO_EMPRESA, ID_RECEBIMENTO_GADO, MODELO, DESCLASSIFICADO, FECHADO) VALUES (2, 1, 2, '072006', 0, 0)",
    };
    for (const QString& r : rows)
        c.execute(r);
    // the DIAs already there, on another order's permit
    if (sqlite) {
        // Native SQL needs the SQLite name of the table, TAVRO_PEC__DIA. Numbers are a 9 and the
        // id padded to 15 digits: id 42 becomes 9000000000000042. The sequence row is moved to the
        // last id used, since these ids were not drawn from it.
        c.executeNative(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1)"
            " INSERT INTO TAVRO_PEC__DIA (ID_DIA, NUMERO_DIA, ID_GTA, SEXO, DESCLASSIFICADO, IDADE_MESES)"
            " SELECT i, '9' || substr('000000000000000' || i, -15), 2, 'M', 0, 20 FROM n;"
            "UPDATE TAVRO_SEQUENCES SET VALUE = %1 WHERE NAME = 'TAVRO_PEC.SQ_DIA'").arg(kExistentes));
    } else {
        // The same rows as on SQLite, made by generate_series. setval puts the sequence at
        // 500,000, so the next value drawn is 500,001, and ANALYZE gives the planner statistics
        // that count the rows just loaded.
        c.executeNative(QStringLiteral(
            "INSERT INTO TAVRO_PEC.DIA (ID_DIA, NUMERO_DIA, ID_GTA, SEXO, DESCLASSIFICADO, IDADE_MESES)"
            " SELECT i, '9' || lpad(i::text, 15, '0'), 2, 'M', 0, 20 FROM generate_series(1, %1) i;"
            "SELECT setval('tavro_pec.sq_dia', %1); ANALYZE TAVRO_PEC.DIA").arg(kExistentes));
    }
}

// One row for the raw inserts, its texts already in bytes so that no conversion from QString falls
// inside the timed part.
struct Linha {
    QByteArray numero, sexo, data;
    int idade;
};

// Row 1 is a male of 13 months born on 2023-02-02, row 2 a female of 14 months born on 2023-03-03.
// Days stop at 28, so the date exists in whatever month it falls. Ages run from 12 to 31 without
// regard to the date, as the raw insert compares nothing.
QList<Linha> linhasCruas()
{
    QList<Linha> out;
    for (int i = 1; i <= kLinhas; ++i)
        out.append({(QLatin1Char('0') + bench::preSumarioNumero(i)).toLatin1(), i % 2 ? "M" : "F",
                    QStringLiteral("2023-%1-%2 00:00:00").arg(1 + i % 12, 2, 10, QLatin1Char('0')).arg(1 + i % 28, 2, 10, QLatin1Char('0')).toLatin1(),
                    12 + i % 20});
    return out;
}

double cruSqlite(const QString& arquivo)
{
    sqlite3* h = nullptr;
    sqlite3_open(arquivo.toUtf8().constData(), &h);
    // The synchronous setting belongs to the handle, not to the file, so this new one has to be
    // told. In WAL mode NORMAL leaves the disk sync to the checkpoints instead of doing one at
    // each commit.
    sqlite3_exec(h, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    const QList<Linha> linhas = linhasCruas();
    QElapsedTimer t;
    t.start();
    sqlite3_stmt* st = nullptr;
    // IMMEDIATE takes the write lock here instead of at the first insert.
    sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_prepare_v2(h,
                       "INSERT INTO TAVRO_PEC__DIA (ID_DIA, NUMERO_DIA, ID_GTA, SEXO, DATA_NASCIMENTO, DESCLASSIFICADO,"
                       " IDADE_MESES) VALUES (?, ?, 1, ?, ?, 0, ?)",
                       -1, &st, nullptr);
    // Ids go from 2,000,001 to 2,010,000, clear of the planted 1 to 500,000 and without drawing on
    // the sequence. They can repeat in the next round because main removes the rows in between.
    qint64 id = 2000000;
    for (const Linha& l : linhas) {
        sqlite3_bind_int64(st, 1, ++id);
        // SQLITE_STATIC makes SQLite use these bytes without copying them, so linhas must stay
        // alive and unchanged until the row has been stepped.
        sqlite3_bind_text(st, 2, l.numero.constData(), int(l.numero.size()), SQLITE_STATIC);
        sqlite3_bind_text(st, 3, l.sexo.constData(), int(l.sexo.size()), SQLITE_STATIC);
        sqlite3_bind_text(st, 4, l.data.constData(), int(l.data.size()), SQLITE_STATIC);
        sqlite3_bind_int(st, 5, l.idade);
        if (sqlite3_step(st) != SQLITE_DONE)
            std::fprintf(stderr, "sqlite: %s\n", sqlite3_errmsg(h));
        // A statement that has been stepped takes no new values until it is reset.
        sqlite3_reset(st);
    }
    // sqlite3_close refuses to close a handle that still has a statement open.
    sqlite3_finalize(st);
    sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
    const double s = t.nsecsElapsed() / 1e9;
    sqlite3_close(h);
    return s;
}

// The PostgreSQL counterpart of cruSqlite, with the same rows, ids and clock limits: connecting is
// not counted, the prepare and COMMIT are. Each row costs one round trip to the server.
double cruPostgres(const QByteArray& conninfo)
{
    PGconn* c = PQconnectdb(conninfo.constData());
    const QList<Linha> linhas = linhasCruas();
    QElapsedTimer t;
    t.start();
    PQclear(PQexec(c, "BEGIN"));
    // Parameter types are left to the server (the last nullptr): the casts settle $1, $4 and $5,
    // the target columns $2 and $3.
    PQclear(PQprepare(c, "ins",
                      "INSERT INTO TAVRO_PEC.DIA (ID_DIA, NUMERO_DIA, ID_GTA, SEXO, DATA_NASCIMENTO, DESCLASSIFICADO,"
                      " IDADE_MESES) VALUES ($1::bigint, $2, 1, $3, $4::timestamp, 0, $5::integer)",
                      5, nullptr));
    qint64 id = 2000000;
    for (const Linha& l : linhas) {
        // Both numbers travel as text, and v keeps bare pointers, so the byte arrays need names
        // that live until PQexecPrepared returns. Null lengths and formats mean zero-terminated
        // text.
        const QByteArray ids = QByteArray::number(++id), idade = QByteArray::number(l.idade);
        const char* v[5] = {ids.constData(), l.numero.constData(), l.sexo.constData(), l.data.constData(), idade.constData()};
        PGresult* r = PQexecPrepared(c, "ins", 5, v, nullptr, nullptr, 0);
        if (PQresultStatus(r) != PGRES_COMMAND_OK)
            std::fprintf(stderr, "postgres: %s\n", PQresultErrorMessage(r));
        PQclear(r);
    }
    PQclear(PQexec(c, "COMMIT"));
    const double s = t.nsecsElapsed() / 1e9;
    PQfinish(c);
    return s;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // SQLite is also the choice without arguments; a first argument other than "sqlite" leads to
    // PostgreSQL.
    const bool sqlite = args.size() < 2 || args[1] == QLatin1String("sqlite");
    QTextStream out(stdout);

    QString connStr, arquivo, adminInfo, banco;
    if (sqlite) {
        const QString pasta = args.size() > 2 ? args[2] : QStringLiteral("/var/tmp/tavro_bench_presumario");
        QDir().mkpath(pasta);
        arquivo = QDir(pasta).filePath(QStringLiteral("bench.db"));
        // The -wal and -shm files go with the database: a log left from an earlier run does not
        // belong to the new file.
        for (const char* ext : {"", "-wal", "-shm"})
            QFile::remove(arquivo + QLatin1String(ext));
        connStr = QStringLiteral("sqlite:") + arquivo;
    } else {
        adminInfo = args.size() > 2 ? args[2] : qEnvironmentVariable("TAVRO_TEST_PG");
        // The process id keeps two runs on one server from taking the same database.
        banco = QStringLiteral("tavro_bench_presumario_%1").arg(QCoreApplication::applicationPid());
        auto admin = db::Connection::open(adminInfo);
        admin->executeNative(QStringLiteral("CREATE DATABASE %1").arg(banco));
        // The name is appended as one more keyword, so CONNINFO has to be in the keyword=value
        // form and not a URI. cruPostgres hands this same string to libpq.
        connStr = adminInfo + QStringLiteral(" dbname=") + banco;
    }

    int rc = 0;
    try {
        auto conn = db::Connection::open(connStr);
        devdb::installSchema(*conn);
        QElapsedTimer t;
        t.start();
        planta(*conn, sqlite);
        out << conn->dialect().name() << ": " << kExistentes << " DIAs in place (" << t.elapsed() << " ms)\n";
        out.flush();

        QList<lots::PreSumarioReader::Line> linhas;
        // Line numbers start at 1: the list is still empty when the first is made.
        for (const QString& l : bench::preSumario(kLinhas, kDia))
            linhas.append({int(linhas.size()) + 1, l});
        lots::PreSumarioImportador imp(*conn, 1, 1);
        // The text was generated for this same day, so ages and birth dates agree on whatever day
        // the benchmark runs.
        imp.setDataReferencia(kDia);
        // Rounds of the import and of the raw insert, each followed by the removal of its rows:
        // the medians, since one round takes a few hundredths of a second on SQLite and a moment
        // of a shared machine would decide a single one.
        std::vector<double> importas, crus;
        for (int rodada = 1; rodada <= kRodadas; ++rodada) {
            t.restart();
            const lots::PreSumarioImportador::Resultado r = imp.importa(linhas, [](int, qint64, qint64) { return true; });
            importas.push_back(t.nsecsElapsed() / 1e9);
            // A round that falls short makes the exit code 1, but the remaining rounds still run.
            if (r.importadas != kLinhas || !r.falhas.isEmpty()) {
                out << "import wrote " << r.importadas << " lines, " << r.falhas.size() << " failed\n";
                rc = 1;
            }
            // Without this the raw insert would start from a table 10,000 rows larger than the
            // import did, already holding the import's rows.
            conn->execute(QStringLiteral("DELETE FROM TAVRO_PEC.DIA WHERE ID_GTA = 1"));
            crus.push_back(sqlite ? cruSqlite(arquivo) : cruPostgres((connStr).toUtf8()));
            conn->execute(QStringLiteral("DELETE FROM TAVRO_PEC.DIA WHERE ID_GTA = 1"));
            out << QStringLiteral("round %1: import %2 lines/s, raw %3 rows/s\n")
                       .arg(rodada)
                       .arg(kLinhas / importas.back(), 0, 'f', 0)
                       .arg(kLinhas / crus.back(), 0, 'f', 0);
            out.flush();
        }
        // PostgreSQL does not drop a database while a session is connected to it.
        conn->close();

        const double importa = mediana(importas), cru = mediana(crus);
        // An import of 0.1 s makes 100,000 lines/s and a raw insert of 0.06 s makes 166,667
        // rows/s: ratio 0.60. The goal is only printed; the exit code does not depend on it.
        const double taxaImporta = kLinhas / importa, taxaCru = kLinhas / cru;
        out << QStringLiteral("import of %1 lines (duplicate test, permit, insert; one transaction), median of %2 rounds: "
                              "%3 s, %4 lines/s\n")
                   .arg(kLinhas).arg(kRodadas).arg(importa, 0, 'f', 3).arg(taxaImporta, 0, 'f', 0);
        out << QStringLiteral("raw C API insert of the same rows (one transaction, prepared), median of %1 rounds: "
                              "%2 s, %3 rows/s\n")
                   .arg(kRodadas).arg(cru, 0, 'f', 3).arg(taxaCru, 0, 'f', 0);
        out << QStringLiteral("ratio import/raw: %1 (goal >= 0.5)\n").arg(taxaImporta / taxaCru, 0, 'f', 2);
    } catch (const db::DbError& e) {
        out << "error: " << e.message() << '\n';
        rc = 1;
    }
    // Placed after the catch, so the scratch database also goes when a round failed. It takes a
    // second admin connection, because a session cannot drop the database it is in.
    if (!sqlite) {
        auto admin = db::Connection::open(adminInfo);
        admin->executeNative(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(banco));
    }
    return rc;
}
