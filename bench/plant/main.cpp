// Speed on a large plant, each measure beside its baseline as a ratio (medians of --runs runs):
//  - the lot list's search by date and by DIA number, against the same rows by a hand-written
//    indexed statement through the backend's C API;
//  - full scans of GTA, RECEBIMENTO_GADO, DIA and REGISTRO_ABATE in the plans of the list's two
//    searches and of the DIA register (there must be none);
//  - reading 100,000 rows of 6 values through the database layer, against a bare C loop over the
//    same values through the C API;
//  - opening a GTA's DIA register of 500 DIAs, against its statement through the C API;
//  - with --actions, the clerk's actions alone (the two searches, the register of 500, the
//    pre-summary import of 10,000 lines), one line each, for bench/plant.sh --sizes;
//  - with --host and --bare: the host program's start to the screen drawn and its peak memory,
//    against a bare Qt dialog program.
// A measure and its baseline run in turns, so that the moments a shared machine is slow fall on
// both. The plant is made by tavro-devdb (bench/plant.sh makes or reuses it); the GTA of 500 DIAs
// and the permit the pre-summaries are imported into are added to it on the first run. An import
// is undone after each call (its DIAs deleted, the DIA sequence put back), so that every run and
// every other measure finds the plant as it was.
//
//   tavro-bench-plant --db CONN [--runs N] [--company N] [--date YYYY-MM-DD] [--actions]
//   tavro-bench-plant --host PATH --host-db CONN --bare PATH [--runs N]

#include "../Median.h"
#include "lots/DiaStatement.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Dialect.h"
#include "db/Query.h"
#include "db/SqlRenderer.h"
#include "db/sqlite/SqliteConnection.h"
#include "db/sqlite/SqliteSession.h"
#include "host/AtivaClausulas.h"
#include "lots/LotListStatement.h"
#include "lots/PreSumarioImport.h"
#include "../PreSumarioText.h"

#include <libpq-fe.h>
#include <sqlite3.h>
#include <valgrind/callgrind.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <ctime>
#include <functional>
#include <optional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// Runs one of three modes: start-up timing of two programs, the clerk's actions alone, or the full
// set of measures with their baselines and plans. The start-up mode needs no database and returns
// before one is opened. The other two open a db::Connection, plus a Bare on the same database for
// the C API side, and share one Query for the two list searches. timed() returns a vector of
// milliseconds per step, and report() reduces a pair of them to medians and a ratio. Fixtures are
// found by fixed permit numbers or made on demand, and an import must be undone before the next
// one runs.
QTextStream out(stdout);

// ---- timing

// Milliseconds of each of runs calls of each step, after two calls of each that warm the caches.
// The steps take turns, first one then the other leading, so that the machine's slow moments (a
// shared virtual machine has them) fall on both alike instead of on whichever ran then. after, when
// given, runs untimed after every call (an action that changes the plant undoes it there).
std::vector<std::vector<double>> timed(int runs, const std::vector<std::function<void()>>& steps,
                                       const std::function<void()>& after = {})
{
    // The warm-up calls run after as well. Without it the second warm-up of an import would meet
    // the rows of the first. Nothing measured here is kept.
    for (const auto& step : steps) {
        for (int warm = 0; warm < 2; ++warm) {
            step();
            if (after)
                after();
        }
    }
    // Indexed by the step's position in steps and not by the turn it ran in, so a caller can read
    // result k as step k whichever step was leading.
    std::vector<std::vector<double>> ms(steps.size());
    for (int i = 0; i < runs; ++i) {
        for (size_t k = 0; k < steps.size(); ++k) {
            // Even rounds go forward and odd rounds backward: three steps run as 0, 1, 2 and then
            // as 2, 1, 0. With an odd number of steps the middle one keeps its place.
            const size_t which = i % 2 ? steps.size() - 1 - k : k;
            QElapsedTimer t;
            t.start();
            steps[which]();
            // The clock is read before after runs, which keeps the undo out of the figure.
            // Nanoseconds divided by 1e6 give milliseconds with their fraction.
            ms[which].push_back(t.nsecsElapsed() / 1e6);
            if (after)
                after();
        }
    }
    return ms;
}

// Prints one line per measure and decides met or MISSED on the unrounded ratio. Medians of 4.5 and
// 3.0 give 1.50, which meets a goal of 1.5; a ratio of 1.504 also prints as 1.50 but is MISSED.
// Both vectors need at least one value, since the median reads the middle element.
void report(const QString& what, const std::vector<double>& ours, const std::vector<double>& base, const QString& unit,
            double goal)
{
    const double a = median(ours), b = median(base);
    const double ratio = b > 0 ? a / b : 0;
    out << QStringLiteral("%1 %2 %3 vs %4 %3  ratio %5  (goal <= %6) %7\n")
               .arg(what.leftJustified(46, u'.'))
               .arg(a, 9, 'f', 3)
               .arg(unit)
               .arg(b, 9, 'f', 3)
               .arg(ratio, 5, 'f', 2)
               .arg(goal, 0, 'f', 1)
               .arg(ratio <= goal ? QStringLiteral("met") : QStringLiteral("MISSED"));
    out.flush();
}

// ---- the two C APIs, bare

// The rows of a statement through the C API, every value read as the backend holds it; the
// values of the named key columns collected as text.
struct Bare {
    // Borrowed: main takes it from the open SqliteConnection, and the destructor finalizes this
    // struct's statements but leaves the handle open. A non-null value also selects the SQLite
    // branch of rows().
    sqlite3* lite = nullptr;
    // Owned: main opens it as a second connection beside the measured one, and the destructor
    // closes it.
    PGconn* pg = nullptr;

    // sqlite: ?n placeholders; postgres: $n. Values bound as text.
    qint64 rows(const QByteArray& sql, const QList<QByteArray>& binds, QSet<QString>* keys = nullptr,
                std::pair<int, int> keyColumns = {-1, -1})
    {
        // touched adds up something from each non-null value, so that the loop really reads the
        // data as a caller would, instead of just stepping over the rows.
        qint64 touched = 0, n = 0;
        if (lite) {
            sqlite3_stmt* st = statement(sql);
            // SQLite numbers its parameters from 1. SQLITE_STATIC makes it keep the pointer
            // without copying the bytes, so binds has to stay alive and unchanged until the
            // stepping below is over.
            for (int i = 0; i < binds.size(); ++i)
                sqlite3_bind_text(st, i + 1, binds[i].constData(), int(binds[i].size()), SQLITE_STATIC);
            const int columns = sqlite3_column_count(st);
            while (sqlite3_step(st) == SQLITE_ROW) {
                for (int c = 0; c < columns; ++c) {
                    // The storage class picks the accessor that needs no conversion, so the
                    // baseline pays for reading a value and not for turning it into another type.
                    // A NULL falls to the default and adds nothing.
                    switch (sqlite3_column_type(st, c)) {
                    case SQLITE_INTEGER: touched += sqlite3_column_int64(st, c); break;
                    case SQLITE_FLOAT: touched += qint64(sqlite3_column_double(st, c)); break;
                    case SQLITE_TEXT: touched += sqlite3_column_bytes(st, c) + *sqlite3_column_text(st, c); break;
                    case SQLITE_BLOB: touched += sqlite3_column_bytes(st, c); break;
                    default: break;
                    }
                }
                // A key is the two columns joined by a slash, with -1 for a NULL second one:
                // receipt 12 without a permit gives "12/-1". main builds its own set in the same
                // form, and the two have to agree for the comparison to work.
                if (keys)
                    keys->insert(QStringLiteral("%1/%2").arg(sqlite3_column_int64(st, keyColumns.first))
                                     .arg(sqlite3_column_type(st, keyColumns.second) == SQLITE_NULL
                                              ? -1
                                              : sqlite3_column_int64(st, keyColumns.second)));
                ++n;
            }
            // The statement stays in the cache for the next run, and SQLite refuses new binds on a
            // statement that has been stepped and not reset.
            sqlite3_reset(st);
        } else {
            // libpq takes text parameters as zero-terminated strings, which constData() provides.
            // The pointers lead into binds, so that list must outlive the call.
            std::vector<const char*> values;
            for (const QByteArray& b : binds)
                values.push_back(b.constData());
            const QByteArray name = prepared(sql, int(binds.size()));
            // No lengths and no formats means that the parameters are text, and the final 0 asks
            // for text results. Numbers and dates therefore arrive as characters, which is why the
            // loop below counts lengths and first bytes instead of decoding them.
            PGresult* r = PQexecPrepared(pg, name.constData(), int(values.size()), values.data(), nullptr, nullptr, 0);
            if (PQresultStatus(r) != PGRES_TUPLES_OK)
                throw db::DbError(QString::fromUtf8(PQresultErrorMessage(r)));
            // The whole result is already in client memory at this point; the loop below makes no
            // further trip to the server.
            n = PQntuples(r);
            const int columns = PQnfields(r);
            for (int row = 0; row < n; ++row) {
                for (int c = 0; c < columns; ++c)
                    if (!PQgetisnull(r, row, c))
                        touched += PQgetlength(r, row, c) + *PQgetvalue(r, row, c);
                // The ids are already decimal text here, so they go into the key as they are and
                // match the form that the SQLite branch makes from integers.
                if (keys)
                    keys->insert(QStringLiteral("%1/%2").arg(QString::fromLatin1(PQgetvalue(r, row, keyColumns.first)))
                                     .arg(PQgetisnull(r, row, keyColumns.second)
                                              ? QStringLiteral("-1")
                                              : QString::fromLatin1(PQgetvalue(r, row, keyColumns.second))));
            }
            PQclear(r);
        }
        // Carried over into a member that main prints at the end, so the compiler cannot drop the
        // reads as having no effect.
        m_sink += touched;
        return n;
    }

    // SQLite statements have to be finalized before their database is closed. main declares its
    // Bare after the connection, so it is destroyed first, also when an exception ends the run.
    ~Bare()
    {
        for (auto& [sql, st] : m_lite)
            sqlite3_finalize(st);
        if (pg)
            PQfinish(pg);
    }

    qint64 m_sink = 0;

private:
    // Prepares a text once and hands back the same statement afterwards, so the timed runs measure
    // execution without parsing. The lookup compares whole SQL texts one by one, which suits the
    // handful of statements used here. The statement belongs to the cache; callers reset it but
    // must not finalize it.
    sqlite3_stmt* statement(const QByteArray& sql)
    {
        for (auto& [text, st] : m_lite)
            if (text == sql)
                return st;
        sqlite3_stmt* st = nullptr;
        // The flag tells SQLite that the statement will be kept for long and used many times.
        if (sqlite3_prepare_v3(lite, sql.constData(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &st, nullptr)
            != SQLITE_OK)
            throw db::DbError(QString::fromUtf8(sqlite3_errmsg(lite)));
        m_lite.push_back({sql, st});
        return st;
    }
    // The PostgreSQL counterpart of statement(): it returns the server-side name under which the
    // text was prepared. No parameter types are sent, so the server infers them from the text,
    // which is why handList writes casts such as $2::bigint.
    QByteArray prepared(const QByteArray& sql, int params)
    {
        for (const auto& [text, name] : m_pg)
            if (text == sql)
                return name;
        // The number is the count of statements prepared so far. Entries are not removed, so names
        // run bench_0, bench_1 and so on without a clash in this session.
        const QByteArray name = "bench_" + QByteArray::number(m_pg.size());
        PGresult* r = PQprepare(pg, name.constData(), sql.constData(), params, nullptr);
        const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
        // Copied before PQclear, because the message text belongs to the result and goes away with
        // it.
        const QString error = QString::fromUtf8(PQresultErrorMessage(r));
        PQclear(r);
        if (!ok)
            throw db::DbError(error);
        m_pg.push_back({sql, name});
        return name;
    }
    std::vector<std::pair<QByteArray, sqlite3_stmt*>> m_lite;
    std::vector<std::pair<QByteArray, QByteArray>> m_pg;
};

// ---- the hand-written list statements: the same rows and columns as the list's, written for one
// backend and starting from the date's lots or from the DIA's number.

QByteArray handList(bool sqlite, bool byDia)
{
    // A template for both backends and both searches: each marker between @ signs is filled in
    // below. The column order matters as well as the names, since main reads the key columns of
    // this result at the indexes it found in the list's own result.
    QString select = QStringLiteral(R"(SELECT X.*, X.TOTAL_GERAL_RECEBIDO TOTAL_RECEBIDO, 0 FLAG FROM (
SELECT G.ID_GTA, G.CODIGO_EMPRESA, G.ID_RECEBIMENTO_GADO, G.ID_NOTA_FISCAL_PRODUTOR, G.ID_LOTE_ABATE, G.NUMERO_GTA,
       G.SERIE, G.UF UF_GTA, G.MODELO, G.DATA_EMISSAO, G.DATA_VALIDADE, G.VALOR_GTA, G.CODIGO_ESTAB_ORIGEM,
       G.ESPECIE_ANIMAL, G.MARCA_REBANHO, G.FAIXA1_M, G.FAIXA2_M, G.FAIXA3_M, G.FAIXA4_M, G.FAIXA5_M, G.FAIXA1_F,
       G.FAIXA2_F, G.FAIXA3_F, G.FAIXA4_F, G.FAIXA5_F, G.GUIA_RECOLHIMENTO, G.BRUCELOSE, G.TUBERCULOSE, G.AIE,
       G.OUTRO, G.OUTRO_DESCRICAO, G.VACINA_FEBRE_AFTOSA, G.DATA_FEBRE_AFTOSA, G.VACINA_PESTE_SUINA,
       G.DATA_PESTE_SUINA, G.VACINA_MAREK, G.DATA_MAREK, G.VACINA_BRUCELOSE, G.DATA_BRUCELOSE, G.VACINA_OUTRA,
       G.VACINA_OUTRA_DESCRICAO, G.DATA_OUTRA, G.DESCLASSIFICADO, G.MOTIVO_DESCLASSIFICACAO, G.JUSTIFICATIVA,
       G.DATA_DESCLASSIFICACAO, G.USUARIO_DESCLASSIFICACAO, G.FECHADO, G.DATA_FECHAMENTO, G.USUARIO_FECHAMENTO,
       CASE WHEN G.ID_LOTE_ABATE IS NOT NULL THEN CAST(LA.SEQUENCIA AS VARCHAR(20)) ELSE @SEQUENCES@ END SEQUENCIA,
       O.ID_ORDEM_COMPRA_GADO, R.ID_RECEBIMENTO_GADO RECEBIMENTO, CI.DESCRICAO CIDADE, CI.UF,
       NE.NUMERO_NOTA_FISCAL_PRODUTOR, PR.DESCRICAO PROPRIEDADE_RURAL, P.NOME PECUARISTA, M.DESCRICAO DESCRICAO_MOTIVO,
       CASE WHEN (SELECT SUM(IRR.QUANTIDADE) FROM TAVRO_PEC.ITEM_RECEBIMENTO_GADO IRR
                    JOIN TAVRO_PEC.LOTE_ABATE_CURRAL LCR ON LCR.ID_ITEM_RECEBIMENTO_GADO = IRR.ID_ITEM_RECEBIMENTO_GADO
                   WHERE IRR.ID_RECEBIMENTO_GADO = R.ID_RECEBIMENTO_GADO AND LCR.RASTREADO = 1) IS NULL
            THEN 'NR' ELSE 'R' END DESCRICAO_RASTREADO,
       G.FAIXA1_M + G.FAIXA2_M + G.FAIXA3_M + G.FAIXA4_M + G.FAIXA5_M TOTAL_MACHO,
       G.FAIXA1_F + G.FAIXA2_F + G.FAIXA3_F + G.FAIXA4_F + G.FAIXA5_F TOTAL_FEMEA,
       @SPECIES@ ESPECIE,
       E.NOME PECUARISTA_RECEBIMENTO,
       COALESCE(PA.CADASTRAR_GTA_LOTE_ABATE, 0) CADASTRAR_GTA_LOTE_ABATE,
       CASE WHEN COALESCE(PA.CADASTRAR_GTA_LOTE_ABATE, 0) = 1
            THEN (SELECT COUNT(*) FROM TAVRO_PEC.ITEM_RECEBIMENTO_GADO IRL
                    JOIN TAVRO_PEC.LOTE_ABATE_CURRAL LCL ON LCL.ID_ITEM_RECEBIMENTO_GADO = IRL.ID_ITEM_RECEBIMENTO_GADO
                    JOIN TAVRO_PEC.LOTE_ABATE LAL ON LAL.ID_LOTE_ABATE = LCL.ID_LOTE_ABATE
                   WHERE IRL.ID_RECEBIMENTO_GADO = R.ID_RECEBIMENTO_GADO
                     AND NOT EXISTS (SELECT 1 FROM TAVRO_PEC.GTA GL WHERE GL.ID_LOTE_ABATE = LAL.ID_LOTE_ABATE))
            ELSE 0 END QTDE_LOTE,
       COALESCE(LA.DATA, @TODAY@) DATA,
       R.DATA_EMISSAO DATA_RECEBIMENTO,
       CASE WHEN G.ID_GTA IS NOT NULL
            THEN (SELECT COUNT(1) FROM TAVRO_PEC.DIA DQ WHERE DQ.ID_GTA = G.ID_GTA) END QTDE_DIA,
       (SELECT COALESCE(SUM(IRT.QUANTIDADE), 0) FROM TAVRO_PEC.ITEM_RECEBIMENTO_GADO IRT
         WHERE IRT.ID_RECEBIMENTO_GADO = R.ID_RECEBIMENTO_GADO) TOTAL_GERAL_RECEBIDO
  FROM @DRIVER@
  JOIN TAVRO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = R.ID_ORDEM_COMPRA_GADO
  LEFT JOIN TAVRO_PEC.PARAMETROS PA ON PA.CODIGO_EMPRESA = O.CODIGO_EMPRESA
  @GTA_JOIN@
  LEFT JOIN TAVRO_PEC.NOTA_FISCAL_PRODUTOR NE ON NE.ID_NOTA_FISCAL_PRODUTOR = G.ID_NOTA_FISCAL_PRODUTOR
  LEFT JOIN TAVRO_PEC.LOTE_ABATE LA ON LA.ID_LOTE_ABATE = G.ID_LOTE_ABATE
  LEFT JOIN TAVRO_PEC.MOTIVO_DESCLASSIFICACAO M ON M.SIGLA = G.MOTIVO_DESCLASSIFICACAO
  LEFT JOIN TAVRO_PEC.PROPRIEDADE_RURAL PR
    ON PR.ID_PROPRIEDADE_RURAL = COALESCE(NE.ID_PROPRIEDADE_RURAL, O.ID_PROPRIEDADE_RURAL)
  LEFT JOIN TAVRO_FIN.CEP CE ON CE.CEP = PR.CEP
  LEFT JOIN TAVRO_FIN.CIDADE CI ON CI.ID_CIDADE = CE.CODIGO_CIDADE
  LEFT JOIN TAVRO_VEN.ENTIDADE P ON P.ID_ENTIDADE = COALESCE(NE.ID_ENTIDADE, O.ID_ENTIDADE_PROPRIETARIO)
  LEFT JOIN TAVRO_VEN.ENTIDADE E ON E.ID_ENTIDADE = R.ID_ENTIDADE_PROPRIETARIO
 WHERE O.CODIGO_EMPRESA = @EMPRESA@ AND O.CODIGO_EMPRESA = COALESCE(G.CODIGO_EMPRESA, O.CODIGO_EMPRESA)) X)");
    // In SQLite, CROSS JOIN keeps the table on its left as the outer loop, which pins the order
    // this statement is written for. PostgreSQL allows no ON after CROSS JOIN, so it gets a plain
    // JOIN.
    const QString cross = sqlite ? QStringLiteral("CROSS JOIN") : QStringLiteral("JOIN");
    // This form starts from the DIA's number and climbs to its permit and receipt. The permit is
    // then already joined in the driver, so the separate permit join is emptied.
    if (byDia) {
        select.replace(QStringLiteral("@DRIVER@"),
                       QStringLiteral("TAVRO_PEC.DIA D %1 TAVRO_PEC.GTA G ON G.ID_GTA = D.ID_GTA "
                                      "%1 TAVRO_PEC.RECEBIMENTO_GADO R ON R.ID_RECEBIMENTO_GADO = G.ID_RECEBIMENTO_GADO")
                           .arg(cross));
        select.replace(QStringLiteral("@GTA_JOIN@"), QString());
        // This also consumes the @EMPRESA@ marker. In both forms bind 1 is the searched value and
        // bind 2 the company, the order in which main lists them.
        select.replace(QStringLiteral(" WHERE O.CODIGO_EMPRESA = @EMPRESA@"),
                       QStringLiteral(" WHERE D.NUMERO_DIA = @1@ AND O.CODIGO_EMPRESA = @2@"));
    } else {
        // DISTINCT is needed because an order may have several lots on one day: with two of them,
        // each of its receipts would otherwise come out twice.
        select.replace(QStringLiteral("@DRIVER@"),
                       QStringLiteral("(SELECT DISTINCT LO.ID_ORDEM_COMPRA_GADO FROM TAVRO_PEC.LOTE_ABATE LO "
                                      "WHERE LO.DATA = @1@) LD %1 TAVRO_PEC.RECEBIMENTO_GADO R "
                                      "ON R.ID_ORDEM_COMPRA_GADO = LD.ID_ORDEM_COMPRA_GADO")
                           .arg(cross));
        // A LEFT JOIN, so that a receipt without a permit still gives a row, with a NULL ID_GTA.
        // That is the case the -1 in the comparison keys stands for.
        select.replace(QStringLiteral("@GTA_JOIN@"),
                       QStringLiteral("LEFT JOIN TAVRO_PEC.GTA G ON G.ID_RECEBIMENTO_GADO = R.ID_RECEBIMENTO_GADO"));
        select.replace(QStringLiteral("@EMPRESA@"), QStringLiteral("@2@"));
    }
    // Written for the alias E2, which the FROM text below has to keep.
    const QString names = QStringLiteral(
        "CASE E2.ESPECIE_ANIMAL WHEN 'B' THEN 'Bovina' WHEN 'S' THEN 'Suína' WHEN 'O' THEN 'Ovina' "
        "WHEN 'E' THEN 'Equina' WHEN 'L' THEN 'Bubalina' ELSE E2.ESPECIE_ANIMAL END");
    // A permit with a lot gathers the species of the receipt's permits on that same lot; a permit
    // without one, or a receipt without a permit, gathers those of the whole receipt.
    const QString speciesFrom = QStringLiteral(
        "FROM TAVRO_PEC.GTA E2 WHERE E2.ID_RECEBIMENTO_GADO = R.ID_RECEBIMENTO_GADO "
        "AND (G.ID_LOTE_ABATE IS NULL OR E2.ID_LOTE_ABATE = G.ID_LOTE_ABATE) AND E2.ESPECIE_ANIMAL IS NOT NULL");
    const QString sequencesFrom = QStringLiteral(
        "FROM TAVRO_PEC.ITEM_RECEBIMENTO_GADO I2 JOIN TAVRO_PEC.LOTE_ABATE_CURRAL C2 "
        "ON C2.ID_ITEM_RECEBIMENTO_GADO = I2.ID_ITEM_RECEBIMENTO_GADO JOIN TAVRO_PEC.LOTE_ABATE L2 "
        "ON L2.ID_LOTE_ABATE = C2.ID_LOTE_ABATE WHERE I2.ID_RECEBIMENTO_GADO = R.ID_RECEBIMENTO_GADO "
        "AND L2.SEQUENCIA IS NOT NULL");
    if (sqlite) {
        // For SQLite the distinct sequences are sorted in an inner query before group_concat joins
        // them; PostgreSQL below takes the ORDER BY inside string_agg. Lots 2, 1 and 2 thus become
        // "1, 2" on both.
        select.replace(QStringLiteral("@SEQUENCES@"),
                       QStringLiteral("(SELECT group_concat(S, ', ') FROM (SELECT DISTINCT L2.SEQUENCIA S %1 "
                                      "ORDER BY 1))")
                           .arg(sequencesFrom));
        select.replace(QStringLiteral("@SPECIES@"),
                       QStringLiteral("(SELECT COALESCE(group_concat(N, ', '), 'Bovina') FROM (SELECT DISTINCT %1 N "
                                      "%2 ORDER BY 1))")
                           .arg(names, speciesFrom));
        // Text with a midnight time, the same shape as the date that main binds, because SQLite
        // compares text dates character by character.
        select.replace(QStringLiteral("@TODAY@"), QStringLiteral("date('now', 'localtime') || ' 00:00:00'"));
        select.replace(QStringLiteral("@1@"), QStringLiteral("?1")).replace(QStringLiteral("@2@"), QStringLiteral("?2"));
        // SQLite gets the schema as a name prefix: TAVRO_PEC.GTA becomes TAVRO_PEC__GTA. planOf
        // looks for that prefixed form when it collects aliases.
        select.replace(QRegularExpression(QStringLiteral("TAVRO_(PEC|FIN|VEN)\\.")), QStringLiteral("TAVRO_\\1__"));
    } else {
        select.replace(QStringLiteral("@SEQUENCES@"),
                       QStringLiteral("(SELECT string_agg(S::text, ', ' ORDER BY S) FROM (SELECT DISTINCT "
                                      "L2.SEQUENCIA S %1) Q)")
                           .arg(sequencesFrom));
        select.replace(QStringLiteral("@SPECIES@"),
                       QStringLiteral("(SELECT COALESCE(string_agg(N, ', ' ORDER BY N), 'Bovina') FROM (SELECT "
                                      "DISTINCT %1 N %2) Q)")
                           .arg(names, speciesFrom));
        select.replace(QStringLiteral("@TODAY@"), QStringLiteral("current_date::timestamp"));
        // The date is bound as text and needs the cast because prepared() sends no types. The DIA
        // number is compared as it comes.
        select.replace(QStringLiteral("@1@"), byDia ? QStringLiteral("$1") : QStringLiteral("$1::timestamp"));
        select.replace(QStringLiteral("@2@"), QStringLiteral("$2::bigint"));
    }
    return select.toUtf8();
}

// ---- plans

struct Plan {
    // The whole plan, one entry per line of the backend's output; reportPlan prints it on request.
    QStringList lines;
    // The subset of lines that read a watched table from end to end. An empty list is the goal.
    QStringList fullScans;
};

// Used for the PostgreSQL plans. The SQLite branch of planOf spells the same four tables in its
// regular expression, so a change here has to be made there too.
const QStringList kWatched = {QStringLiteral("GTA"), QStringLiteral("RECEBIMENTO_GADO"), QStringLiteral("DIA"),
                              QStringLiteral("REGISTRO_ABATE")};

// The plan of a rendered statement; binds as text.
Plan planOf(db::Connection& c, sqlite3* lite, PGconn* pg, const QString& rendered, const QList<QByteArray>& binds,
            bool generic = false)
{
    // Returns the plan without running the statement. On SQLite it uses just the text, on
    // PostgreSQL also the values, either as parameters or, when generic is set, as arguments of a
    // prepared statement.
    Plan p;
    if (lite) {
        // aliases of the watched tables in the text
        QSet<QString> watched;
        // SQLite's plan names a table by its alias, so the aliases are gathered from the statement
        // itself: "TAVRO_PEC__GTA G" puts both TAVRO_PEC__GTA and G on the watch list.
        const QRegularExpression table(QStringLiteral("TAVRO_PEC__(GTA|RECEBIMENTO_GADO|DIA|REGISTRO_ABATE)\\s+(\\w+)"),
                                       QRegularExpression::CaseInsensitiveOption);
        for (auto it = table.globalMatch(rendered); it.hasNext();) {
            const auto m = it.next();
            watched.insert(QStringLiteral("TAVRO_PEC__") + m.captured(1).toUpper());
            watched.insert(m.captured(2).toUpper());
        }
        // The parameters stay unbound, since EXPLAIN QUERY PLAN describes the plan and does not
        // fetch the rows.
        const QByteArray sql = "EXPLAIN QUERY PLAN " + rendered.toUtf8();
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(lite, sql.constData(), int(sql.size()), &st, nullptr) != SQLITE_OK)
            throw db::DbError(QString::fromUtf8(sqlite3_errmsg(lite)));
        while (sqlite3_step(st) == SQLITE_ROW) {
            // The columns of EXPLAIN QUERY PLAN are id, parent, an unused one and the detail text,
            // so index 3 is the readable part.
            const QString detail = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 3)));
            p.lines << detail;
            // A line starting with SEARCH narrows by an index or key and passes. A line starting
            // with SCAN counts even when it goes on to name an index, because it still walks that
            // index from end to end.
            const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("^SCAN (\\w+)")).match(detail);
            if (m.hasMatch() && watched.contains(m.captured(1).toUpper()))
                p.fullScans << detail;
        }
        sqlite3_finalize(st);
        return p;
    }
    Q_UNUSED(c);
    QByteArray sql;
    std::vector<const char*> values;
    for (const QByteArray& b : binds)
        values.push_back(b.constData());
    // A generic plan is made without knowledge of the values, so it shows what a session that
    // plans its statements once would run. Forcing the mode makes EXPLAIN EXECUTE show that plan
    // at once instead of one tailored to the arguments.
    if (generic) {
        PGresult* r = PQprepare(pg, "bench_plan", rendered.toUtf8().constData(), int(binds.size()), nullptr);
        PQclear(r);
        PQclear(PQexec(pg, "SET plan_cache_mode = force_generic_plan"));
        QStringList literals;
        // The arguments are written into the text of EXECUTE, so each is quoted and its inner
        // quotes doubled: D'OESTE becomes 'D''OESTE'.
        for (const QByteArray& b : binds)
            literals << QLatin1Char('\'') + QString::fromUtf8(b).replace(QLatin1Char('\''), QStringLiteral("''")) +
                            QLatin1Char('\'');
        sql = "EXPLAIN EXECUTE bench_plan(" + literals.join(QStringLiteral(", ")).toUtf8() + ")";
        // The values are now inside the text; sending them as parameters too would not match a
        // statement that has no placeholders.
        values.clear();
    } else {
        sql = "EXPLAIN " + rendered.toUtf8();
    }
    PGresult* r = PQexecParams(pg, sql.constData(), int(values.size()), nullptr, values.data(), nullptr, nullptr, 0);
    if (PQresultStatus(r) != PGRES_TUPLES_OK) {
        const QString e = QString::fromUtf8(PQresultErrorMessage(r));
        PQclear(r);
        throw db::DbError(e);
    }
    // The pattern also finds "Parallel Seq Scan on". PostgreSQL prints these unquoted names in
    // lower case and without the schema, hence the upper-casing before the lookup in kWatched.
    const QRegularExpression seq(QStringLiteral("Seq Scan on (\\w+)"));
    for (int i = 0; i < PQntuples(r); ++i) {
        const QString line = QString::fromUtf8(PQgetvalue(r, i, 0));
        p.lines << line;
        const QRegularExpressionMatch m = seq.match(line);
        if (m.hasMatch() && kWatched.contains(m.captured(1).toUpper()))
            p.fullScans << line.trimmed();
    }
    PQclear(r);
    if (generic) {
        // back to the baseline session's own setting (main sets it as the module's sessions have
        // it): RESET would leave the baselines measured after the plans re-planned on every run
        PQclear(PQexec(pg, "SET plan_cache_mode = force_generic_plan"));
        // The name is fixed, so the statement has to go before the next generic plan is asked for
        // in this session.
        PQclear(PQexec(pg, "DEALLOCATE bench_plan"));
    }
    return p;
}

void reportPlan(const QString& what, const Plan& p)
{
    out << QStringLiteral("%1 full scans of GTA/RECEBIMENTO_GADO/DIA/REGISTRO_ABATE: %2 %3\n")
               .arg(what.leftJustified(46, u'.'))
               .arg(p.fullScans.size())
               .arg(p.fullScans.isEmpty() ? QStringLiteral("(goal: none) met") : QStringLiteral("(goal: none) MISSED"));
    for (const QString& s : p.fullScans)
        out << "    " << s << '\n';
    // Being set is enough, whatever the value, to print each plan in full under its verdict.
    if (qEnvironmentVariableIsSet("TAVRO_BENCH_PLANS"))
        for (const QString& s : p.lines)
            out << "      | " << s << '\n';
    out.flush();
}

// The mark by which benchGta recognises its own permit on later runs. With another number the
// existing one would not be found and a second would be made.
constexpr qint64 kBenchGtaNumber = 999000500;

// The largest id of a table of TAVRO_PEC (the plant's rows take ids from the generator, not from
// sequences).
qint64 maxId(db::Connection& c, const char* table, const char* column)
{
    // MAX without GROUP BY gives one row even for an empty table, so rows[0] exists. The table and
    // column names are pasted into the text and must come from constants in the code.
    return c.query(QStringLiteral("SELECT MAX(%1) M FROM TAVRO_PEC.%2")
                       .arg(QString::fromLatin1(column), QString::fromLatin1(table)))
        .rows[0][0]
        .toLongLong();
}

// The GTA of 500 DIAs, made once in the plant: on a receipt of the plant, with slaughter and pen
// registrations and recorded anomalies on some of its DIAs.
// The sequence hands out numbers past value from now on.
void movePast(db::Connection& c, const char* sequence, qint64 value)
{
    // Moves the sequence forward and not back: at 900 with a value of 1200 it goes to 1200, at
    // 1500 it stays. The SQLite form gets this from VALUE < :V and the PostgreSQL form from
    // GREATEST. SQLite keeps its sequences as rows of a table, under the name as given.
    const QString name = QString::fromLatin1(sequence);
    if (c.dialect().name() == QLatin1String("sqlite"))
        c.execute(QStringLiteral("UPDATE TAVRO_SEQUENCES SET VALUE = :V WHERE NAME = :S AND VALUE < :V"),
                  db::Params().setText(QStringLiteral("S"), name).setInteger(QStringLiteral("V"), value));
    else
        c.executeNative(QStringLiteral("SELECT setval('%1', GREATEST(%2, (SELECT last_value FROM %1)))")
                            .arg(name.toLower())
                            .arg(value));
}

// Returns the id of the permit with 500 DIAs. If its number is not in the plant, it makes the
// permit with ids counted on from each table's largest, then moves the sequences past them.
qint64 benchGta(db::Connection& c)
{
    const db::ResultSet found = c.query(QStringLiteral("SELECT ID_GTA FROM TAVRO_PEC.GTA WHERE NUMERO_GTA = :N"),
                                        db::Params().setInteger(QStringLiteral("N"), kBenchGtaNumber));
    if (!found.isEmpty())
        return found.rows[0][0].toLongLong();
    out << "making the GTA of 500 DIAs...\n";
    out.flush();
    const auto max = [&](const char* table, const char* column) { return maxId(c, table, column); };
    // One transaction for the whole fixture: if a row fails halfway, the permit disappears too.
    // Otherwise the lookup by number would find it on the next run and take a partly filled
    // register for the complete one.
    c.startTransaction();
    try {
        const qint64 gta = max("GTA", "ID_GTA") + 1;
        // The first permit that has a lot lends its receipt, company and lot, so the new rows
        // refer to records that exist. The lot serves the slaughter registrations below; the new
        // permit is inserted without one.
        const db::ResultSet any = c.query(QStringLiteral(
            "SELECT G.ID_RECEBIMENTO_GADO, G.CODIGO_EMPRESA, G.ID_LOTE_ABATE FROM TAVRO_PEC.GTA G "
            "WHERE G.ID_LOTE_ABATE IS NOT NULL AND G.ID_GTA = (SELECT MIN(ID_GTA) FROM TAVRO_PEC.GTA "
            "WHERE ID_LOTE_ABATE IS NOT NULL)"));
        const QVariant receipt = any.rows[0][0], company = any.rows[0][1], lot = any.rows[0][2];
        // The age bands add up to the DIAs made below: 100 + 100 + 50 males and the same for
        // females, 500 head in total.
        c.execute(QStringLiteral("INSERT INTO TAVRO_PEC.GTA (ID_GTA, CODIGO_EMPRESA, ID_RECEBIMENTO_GADO, NUMERO_GTA, "
                                 "SERIE, UF, MODELO, ESPECIE_ANIMAL, FAIXA1_M, FAIXA2_M, FAIXA3_M, FAIXA4_M, FAIXA5_M, "
                                 "FAIXA1_F, FAIXA2_F, FAIXA3_F, FAIXA4_F, FAIXA5_F, VALOR_GTA, FECHADO, DESCLASSIFICADO) "
                                 "VALUES (:G, :C, :R, :N, 'A', 'GO', '072006', 'B', 100, 100, 50, 0, 0, 100, 100, 50, "
                                 "0, 0, 0, 0, 0)"),
                  db::Params()
                      .setInteger(QStringLiteral("G"), gta)
                      .setValue(QStringLiteral("C"), company)
                      .setValue(QStringLiteral("R"), receipt)
                      .setInteger(QStringLiteral("N"), kBenchGtaNumber));
        // The largest id in use, not the next free one: the loop adds i, which starts at 1, so DIA
        // ids run from dia + 1 to dia + 500.
        const qint64 dia = max("DIA", "ID_DIA");
        const qint64 abate = max("REGISTRO_ABATE", "ID_REGISTRO_ABATE");
        const qint64 curral = max("REGISTRO_CURRAL", "ID_REGISTRO_CURRAL");
        const qint64 anomalia = max("HISTORICO_ANOMALIA_DIA", "ID_HISTORICO_ANOMALIA_DIA");
        const QString motivo =
            c.query(QStringLiteral("SELECT MIN(SIGLA) S FROM TAVRO_PEC.MOTIVO_DESCLASSIFICACAO")).rows[0][0].toString();
        // Sexes alternate and ages run from 24 to 35 months. Rows in the side tables depend on
        // divisibility: 250 DIAs get a slaughter registration, 100 a pen registration and 71 an
        // anomaly. DIA 70 has all three and DIA 1 none, so the register meets both filled and
        // empty joins.
        for (int i = 1; i <= 500; ++i) {
            c.execute(QStringLiteral("INSERT INTO TAVRO_PEC.DIA (ID_DIA, NUMERO_DIA, ID_GTA, SEXO, DATA_NASCIMENTO, "
                                     "IDADE_MESES, ID_RACA, DESCLASSIFICADO) VALUES (:D, :N, :G, :S, :B, :M, 1, 0)"),
                      db::Params()
                          .setInteger(QStringLiteral("D"), dia + i)
                          .setText(QStringLiteral("N"), QStringLiteral("77%1").arg(i, 14, 10, QLatin1Char('0')))
                          .setInteger(QStringLiteral("G"), gta)
                          .setText(QStringLiteral("S"), i % 2 ? QStringLiteral("M") : QStringLiteral("F"))
                          .setDateTime(QStringLiteral("B"), QDateTime(QDate(2022, 1, 1).addDays(i), QTime(0, 0)))
                          .setInteger(QStringLiteral("M"), 24 + i % 12));
            if (i % 2 == 0)
                c.execute(QStringLiteral("INSERT INTO TAVRO_PEC.REGISTRO_ABATE (ID_REGISTRO_ABATE, ID_LOTE_ABATE, ID_DIA, "
                                         "SEQUENCIA_ABATE) VALUES (:A, :L, :D, :S)"),
                          db::Params()
                              .setInteger(QStringLiteral("A"), abate + i)
                              .setValue(QStringLiteral("L"), lot)
                              .setInteger(QStringLiteral("D"), dia + i)
                              .setInteger(QStringLiteral("S"), i));
            if (i % 5 == 0)
                c.execute(QStringLiteral("INSERT INTO TAVRO_PEC.REGISTRO_CURRAL (ID_REGISTRO_CURRAL, ID_DIA, "
                                         "RESULTADO_CLASSIFICACAO) VALUES (:A, :D, 'OK')"),
                          db::Params().setInteger(QStringLiteral("A"), curral + i).setInteger(QStringLiteral("D"), dia + i));
            if (i % 7 == 0)
                c.execute(QStringLiteral("INSERT INTO TAVRO_PEC.HISTORICO_ANOMALIA_DIA (ID_HISTORICO_ANOMALIA_DIA, ID_DIA, "
                                         "MOTIVO_DESCLASSIFICACAO) VALUES (:A, :D, :M)"),
                          db::Params()
                              .setInteger(QStringLiteral("A"), anomalia + i)
                              .setInteger(QStringLiteral("D"), dia + i)
                              .setText(QStringLiteral("M"), motivo));
        }
        // the rows took numbers past the sequences': the sequences move past them, so that the
        // next import or save on this plant does not draw a number that is taken
        movePast(c, "TAVRO_PEC.SQ_GTA", gta);
        movePast(c, "TAVRO_PEC.SQ_DIA", dia + 500);
        // The last anomaly is written at i = 497, so its sequence moves a little further than
        // needed. Skipped numbers do no harm; a number drawn twice would.
        movePast(c, "TAVRO_PEC.SQ_HISTORICO_ANOMALIA_DIA", anomalia + 500);
        c.commit();
        return gta;
    } catch (...) {
        // Undoes the partial fixture, then passes the error on to main, which reports it and ends
        // the run.
        c.rollback();
        throw;
    }
}

// ---- the pre-summary import

constexpr qint64 kImportGtaNumber = 999010000;
// Sets the head count of the receipt and its pen, the number of animals in the text and the count
// that run() insists on. The permit's age bands are literals, four times 2500, and must be changed
// along with it. A permit already in a plant keeps the head count it was made with.
constexpr int kImportLines = 10000;

// The two ids that the importer is constructed with; the gta also tells undo() which DIAs to
// delete.
struct ImportPermit {
    qint64 order = 0;
    qint64 gta = 0;
};

// The permit a pre-summary of 10,000 animals is imported into, made once in the plant: a purchase
// order of the company (its farm, rancher and destination taken from the company's first order)
// with one slaughter lot, dateless so that no day's search finds it, and one receipt of 10,000 head
// penned for that lot; its permit has no lot and no DIA, as a permit has when its pre-summary
// comes. The import reads the order's permits with the statement that once walked every lot-less
// permit of the plant: this one is among them.
ImportPermit importPermit(db::Connection& c, int company)
{
    const db::ResultSet found = c.query(
        QStringLiteral("SELECT R.ID_ORDEM_COMPRA_GADO, G.ID_GTA FROM TAVRO_PEC.GTA G JOIN TAVRO_PEC.RECEBIMENTO_GADO R "
                       "ON R.ID_RECEBIMENTO_GADO = G.ID_RECEBIMENTO_GADO WHERE G.NUMERO_GTA = :N"),
        db::Params().setInteger(QStringLiteral("N"), kImportGtaNumber));
    if (!found.isEmpty())
        return {found.rows[0][0].toLongLong(), found.rows[0][1].toLongLong()};
    out << "making the permit the pre-summaries are imported into...\n";
    out.flush();
    c.startTransaction();
    try {
        // The ids are taken inside the transaction that inserts the rows, one past the largest of
        // each table.
        const ImportPermit p{maxId(c, "ORDEM_COMPRA_GADO", "ID_ORDEM_COMPRA_GADO") + 1, maxId(c, "GTA", "ID_GTA") + 1};
        const qint64 lot = maxId(c, "LOTE_ABATE", "ID_LOTE_ABATE") + 1;
        const qint64 receipt = maxId(c, "RECEBIMENTO_GADO", "ID_RECEBIMENTO_GADO") + 1;
        const qint64 item = maxId(c, "ITEM_RECEBIMENTO_GADO", "ID_ITEM_RECEBIMENTO_GADO") + 1;
        const qint64 pen = maxId(c, "LOTE_ABATE_CURRAL", "ID_LOTE_ABATE_CURRAL") + 1;
        // One set of values for all the inserts below; each statement uses the names that appear
        // in it.
        db::Params ids;
        ids.setInteger(QStringLiteral("O"), p.order)
            .setInteger(QStringLiteral("G"), p.gta)
            .setInteger(QStringLiteral("L"), lot)
            .setInteger(QStringLiteral("R"), receipt)
            .setInteger(QStringLiteral("I"), item)
            .setInteger(QStringLiteral("P"), pen)
            .setInteger(QStringLiteral("C"), company)
            .setInteger(QStringLiteral("N"), kImportGtaNumber)
            .setInteger(QStringLiteral("Q"), kImportLines);
        // The order matters: the lot and the receipt select from the new order, the item refers to
        // the receipt, the pen to the lot and the item, and the permit to the receipt.
        const QStringList rows = {
            "INSERT INTO TAVRO_PEC.ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO, CODIGO_EMPRESA, ID_PROPRIEDADE_RURAL, "
            "ID_ENTIDADE_PROPRIETARIO, ID_DESTINO_ABATE, ID_LINHA_PRODUCAO) "
            "SELECT :O, O.CODIGO_EMPRESA, O.ID_PROPRIEDADE_RURAL, O.ID_ENTIDADE_PROPRIETARIO, O.ID_DESTINO_ABATE, "
            "O.ID_LINHA_PRODUCAO FROM TAVRO_PEC.ORDEM_COMPRA_GADO O WHERE O.ID_ORDEM_COMPRA_GADO = "
            "(SELECT MIN(F.ID_ORDEM_COMPRA_GADO) FROM TAVRO_PEC.ORDEM_COMPRA_GADO F WHERE F.CODIGO_EMPRESA = :C)",
            "INSERT INTO TAVRO_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO, SEQUENCIA, ID_DESTINO_ABATE) "
            "SELECT :L, O.ID_ORDEM_COMPRA_GADO, 1, O.ID_DESTINO_ABATE FROM TAVRO_PEC.ORDEM_COMPRA_GADO O "
            "WHERE O.ID_ORDEM_COMPRA_GADO = :O",
            "INSERT INTO TAVRO_PEC.RECEBIMENTO_GADO (ID_RECEBIMENTO_GADO, ID_ORDEM_COMPRA_GADO, ID_ENTIDADE_PROPRIETARIO, "
            "ID_PROPRIEDADE_RURAL) SELECT :R, O.ID_ORDEM_COMPRA_GADO, O.ID_ENTIDADE_PROPRIETARIO, O.ID_PROPRIEDADE_RURAL "
            "FROM TAVRO_PEC.ORDEM_COMPRA_GADO O WHERE O.ID_ORDEM_COMPRA_GADO = :O",
            "INSERT INTO TAVRO_PEC.ITEM_RECEBIMENTO_GADO (ID_ITEM_RECEBIMENTO_GADO, ID_RECEBIMENTO_GADO, QUANTIDADE) "
            "VALUES (:I, :R, :Q)",
            // the head count of a company that registers permits per lot is the pen's
            "INSERT INTO TAVRO_PEC.LOTE_ABATE_CURRAL (ID_LOTE_ABATE_CURRAL, ID_LOTE_ABATE, ID_ITEM_RECEBIMENTO_GADO, "
            "CURRAL, QUANTIDADE, RASTREADO) VALUES (:P, :L, :I, 1, :Q, 1)",
            "INSERT INTO TAVRO_PEC.GTA (ID_GTA, CODIGO_EMPRESA, ID_RECEBIMENTO_GADO, NUMERO_GTA, SERIE, UF, MODELO, "
            "ESPECIE_ANIMAL, FAIXA1_M, FAIXA2_M, FAIXA3_M, FAIXA4_M, FAIXA5_M, FAIXA1_F, FAIXA2_F, FAIXA3_F, FAIXA4_F, "
            "FAIXA5_F, VALOR_GTA, FECHADO, DESCLASSIFICADO) VALUES (:G, :C, :R, :N, 'A', 'GO', '072006', 'B', 0, "
            "2500, 2500, 0, 0, 0, 2500, 2500, 0, 0, 0, 0, 0)",
        };
        // Each statement must insert exactly one row. For a company without orders the MIN is
        // NULL, the first SELECT finds nothing and 0 rows are inserted, which stops the work here
        // instead of leaving later rows without a parent.
        for (const QString& row : rows)
            if (c.execute(row, ids) != 1)
                throw db::DbError(QStringLiteral("company %1 has no purchase order to copy: %2").arg(company).arg(row));
        movePast(c, "TAVRO_PEC.SQ_GTA", p.gta);
        c.commit();
        return p;
    } catch (...) {
        c.rollback();
        throw;
    }
}

// The DIA sequence's state, to put it back where an import found it.
struct SequenceState {
    // The last value as the backend stores it. In PostgreSQL it does not tell the next number by
    // itself; that depends on called.
    qint64 value = 0;
    // PostgreSQL's is_called: with a value of 1, true makes the next number 2, while false makes
    // it 1. The default serves SQLite, where diaSequence fills in the value alone.
    bool called = true;
};

SequenceState diaSequence(db::Connection& c)
{
    if (c.dialect().name() == QLatin1String("sqlite"))
        return {c.query(QStringLiteral("SELECT VALUE FROM TAVRO_SEQUENCES WHERE NAME = 'TAVRO_PEC.SQ_DIA'"))
                    .rows[0][0]
                    .toLongLong()};
    // The flag is turned into 1 or 0 in the query, so that it is read as an integer below.
    const db::ResultSet r = c.query(QStringLiteral("SELECT last_value, CASE WHEN is_called THEN 1 ELSE 0 END c "
                                                   "FROM tavro_pec.sq_dia"));
    return {r.rows[0][0].toLongLong(), r.rows[0][1].toInt() == 1};
}

// Sets the exact state, backward too, unlike movePast. Use it after the rows that drew the later
// numbers are deleted; otherwise the sequence would hand out ids that are still in the table.
void restoreDiaSequence(db::Connection& c, const SequenceState& s)
{
    if (c.dialect().name() == QLatin1String("sqlite"))
        c.execute(QStringLiteral("UPDATE TAVRO_SEQUENCES SET VALUE = :V WHERE NAME = 'TAVRO_PEC.SQ_DIA'"),
                  db::Params().setInteger(QStringLiteral("V"), s.value));
    else
        c.executeNative(QStringLiteral("SELECT setval('tavro_pec.sq_dia', %1, %2)")
                            .arg(s.value)
                            .arg(s.called ? QStringLiteral("true") : QStringLiteral("false")));
}

// The clerk's import of a pre-summary of 10,000 animals, as the screen's "Importar Pré-Sumário"
// does it once the converter has made the text: the text read a line at a time and imported into
// the order's permits in one transaction. undo() deletes what it wrote and puts the DIA sequence
// back, so that the next import (and every other measure) finds the plant as it was, and the
// sequence never falls behind the ids.
class ImportAction {
public:
    // The order of the steps counts. Leftover rows are deleted before the largest DIA id is read,
    // so the sequence is not pushed past rows that are about to go, and the state that undo()
    // returns to is saved after that move.
    ImportAction(db::Connection& c, int company, const QDate& day)
        : m_c(c), m_permit(importPermit(c, company)), m_day(day)
    {
        // what a run stopped between its import and its undo left behind
        m_c.execute(QStringLiteral("DELETE FROM TAVRO_PEC.DIA WHERE ID_GTA = :G"),
                    db::Params().setInteger(QStringLiteral("G"), m_permit.gta));
        // a plant whose DIAs took ids past the sequence would refuse lines on their ids
        movePast(m_c, "TAVRO_PEC.SQ_DIA", maxId(m_c, "DIA", "ID_DIA"));
        m_sequence = diaSequence(m_c);
        // The text goes into a temporary folder that is removed with this object, so the path in
        // m_text is valid for as long as the action lives.
        QSaveFile file(m_folder.filePath(QStringLiteral("pre-sumario.txt")));
        if (!m_folder.isValid() || !file.open(QIODevice::WriteOnly))
            throw db::DbError(QStringLiteral("the pre-summary's text cannot be written: %1").arg(file.errorString()));
        // A heading and an empty line come before each group of 40 animals: 10,000 animals make
        // 250 groups and so 10,500 lines, of which 500 carry no animal.
        file.write(bench::preSumario(kImportLines, m_day).join(QLatin1Char('\n')).toUtf8() + '\n');
        if (!file.commit())
            throw db::DbError(QStringLiteral("the pre-summary's text cannot be written: %1").arg(file.errorString()));
        m_text = file.fileName();
    }

    // One complete import, including opening and reading the text, since the clerk waits for that
    // as well. It leaves its rows in the plant; the caller must call undo() before the next run.
    int run()
    {
        lots::PreSumarioReader reader;
        QString error;
        if (!reader.open(m_text, &error))
            throw db::DbError(error);
        lots::PreSumarioImportador importer(m_c, m_permit.order, m_permit.gta);
        // The ages in the text were computed for this same day, so the reference date has to be
        // the one given to preSumario for ages and birth dates to agree.
        importer.setDataReferencia(m_day);
        // Declared outside the lambda because the lambda returns its address: the one object is
        // refilled for each line and has to live until importa returns. A null pointer marks the
        // end of the text.
        lots::PreSumarioReader::Line line;
        const lots::PreSumarioImportador::Resultado r =
            importer.importa([&] { return reader.next(&line) ? &line : nullptr; }, reader.size(),
                             [&] { return reader.position(); }, [](int, qint64, qint64) { return true; });
        // Anything short of the full count is an error, because a faster time with fewer rows
        // would mean nothing. The plant is put back first, since the caller's own undo is not
        // reached once this throws.
        if (r.importadas != kImportLines) {
            undo();
            throw db::DbError(QStringLiteral("the import wrote %1 of %2 lines (%3 duplicates, %4 refused: %5%6)")
                                  .arg(r.importadas)
                                  .arg(kImportLines)
                                  .arg(r.duplicadas)
                                  .arg(r.recusadas)
                                  .arg(r.ultimoMotivo, r.falhaBanco));
        }
        return r.importadas;
    }

    void undo()
    {
        // The rows go before the sequence is set back, so the ids it will hand out again are free
        // by then. The permit itself stays for the next run.
        m_c.execute(QStringLiteral("DELETE FROM TAVRO_PEC.DIA WHERE ID_GTA = :G"),
                    db::Params().setInteger(QStringLiteral("G"), m_permit.gta));
        restoreDiaSequence(m_c, m_sequence);
    }

private:
    // Not owned: the connection must outlive this object.
    db::Connection& m_c;
    ImportPermit m_permit;
    QDate m_day;
    QTemporaryDir m_folder;
    QString m_text;
    // The state found once the constructor had cleaned up. Each undo() returns to this same point,
    // so successive runs draw the same range of numbers.
    SequenceState m_sequence;
};

// ---- the 100,000 x 6 values

void makeReadTable(db::Connection& c, bool sqlite)
{
    // A table with the full 100,000 rows from an earlier run is used as it is. If the table does
    // not exist the count throws, and the empty handler lets the code go on to make it; a table
    // with another row count is dropped and made anew.
    try {
        if (c.query(QStringLiteral("SELECT COUNT(*) N FROM BQ_ROW")).rows[0][0].toLongLong() == 100000)
            return;
    } catch (const db::DbError&) {
    }
    c.executeNative(QStringLiteral("DROP TABLE IF EXISTS BQ_ROW"));
    // Both backends get the same values by the same formulas: row 12345 has QTDE 26, VALOR 123.45
    // and, as 12345 is divisible by 3, a NULL in OBS. A third of the rows take that NULL path.
    if (sqlite)
        c.executeNative(QStringLiteral(
            "CREATE TABLE BQ_ROW (ID INTEGER PRIMARY KEY, NOME VARCHAR(40), QTDE INTEGER, VALOR NUMERIC(15,2),"
            " DATA DATE, OBS VARCHAR(60));"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000)"
            " INSERT INTO BQ_ROW SELECT i, 'Nome ' || i, i % 97, (i % 100000) / 100.0,"
            " strftime('%Y-%m-%d %H:%M:%S', '2024-01-01', '+' || (i % 365) || ' days'),"
            " CASE WHEN i % 3 = 0 THEN NULL ELSE 'Observação ' || i END FROM n"));
    else
        c.executeNative(QStringLiteral(
            "CREATE TABLE BQ_ROW (ID BIGINT PRIMARY KEY, NOME VARCHAR(40), QTDE INTEGER, VALOR NUMERIC(15,2),"
            " DATA TIMESTAMP(0), OBS VARCHAR(60));"
            "INSERT INTO BQ_ROW SELECT i, 'Nome ' || i, i % 97, (i % 100000) / 100.0,"
            " TIMESTAMP '2024-01-01' + (i % 365) * INTERVAL '1 day',"
            " CASE WHEN i % 3 = 0 THEN NULL ELSE 'Observação ' || i END FROM generate_series(1, 100000) i;"
            "ANALYZE BQ_ROW"));
}

// ---- start-up: runs a program, returns (ms from launch to "shown-at-ns", peak memory in KB)

std::pair<double, double> launch(const QStringList& args)
{
    // The pipe becomes the child's standard error, where it writes the moment its screen was
    // drawn.
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return {-1, -1};
    // The child reports system clock time, so the start has to come from the same clock; a
    // monotonic one could not be subtracted from it. Taken before fork, it includes process
    // creation and loading.
    timespec start{};
    clock_gettime(CLOCK_REALTIME, &start);
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeFds[1], STDERR_FILENO);
        close(pipeFds[0]);
        // The strings are all stored before the first pointer is taken, so no pointer is made
        // while the vector can still grow. execv wants a null pointer at the end and does not
        // search PATH, so the program must be given as a path.
        std::vector<QByteArray> storage;
        std::vector<char*> argv;
        for (const QString& a : args)
            storage.push_back(a.toLocal8Bit());
        for (QByteArray& a : storage)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        // Reached when execv fails. _exit leaves at once, without flushing the output buffers
        // inherited from the parent, which would print their contents twice.
        _exit(127);
    }
    // The parent has to give up its copy of the write end, or the read loop below would wait for
    // an end of file that its own descriptor holds back.
    close(pipeFds[1]);
    QByteArray err;
    char buf[4096];
    // Reads until the write end is closed everywhere, normally when the child exits. Draining the
    // pipe before waiting matters: a child that fills it would block, and the wait would not end.
    for (ssize_t n; (n = read(pipeFds[0], buf, sizeof buf)) > 0;)
        err.append(buf, n);
    close(pipeFds[0]);
    int status = 0;
    rusage usage{};
    // wait4 returns the resource use of this one child, where getrusage would give the maximum
    // over all children so far. On Linux ru_maxrss is in kilobytes.
    wait4(pid, &status, 0, &usage);
    const qint64 startNs = qint64(start.tv_sec) * 1000000000 + start.tv_nsec;
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("shown-at-ns (\\d+)")).match(QString::fromLatin1(err));
    // No moment was written: the program failed to start or ended before drawing. What it did
    // write goes to standard error, and the time is returned as -1.
    if (!m.hasMatch()) {
        QTextStream(stderr) << "no screen shown by " << args.first() << ":\n" << err << '\n';
        return {-1, double(usage.ru_maxrss)};
    }
    // The report is an absolute time in nanoseconds: a start at 1,000,000,000 and a screen at
    // 1,250,000,000 give 250 ms.
    return {(m.captured(1).toLongLong() - startNs) / 1e6, double(usage.ru_maxrss)};
}

} // namespace

// Returns 1 when an exception stops the run and 0 otherwise. A missed goal is shown in the output
// and does not change the exit code, so a script has to read the lines to notice one.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Speed of the lot list and the database layer on a large plant."));
    parser.addHelpOption();
    const QCommandLineOption dbOption(QStringLiteral("db"), QStringLiteral("The plant's connection string."),
                                      QStringLiteral("CONN"));
    const QCommandLineOption runsOption(QStringLiteral("runs"), QStringLiteral("Runs per measure (default 7)."),
                                        QStringLiteral("N"), QStringLiteral("7"));
    const QCommandLineOption companyOption(QStringLiteral("company"), QStringLiteral("Company (default 1)."),
                                           QStringLiteral("N"), QStringLiteral("1"));
    const QCommandLineOption dateOption(QStringLiteral("date"),
                                        QStringLiteral("Slaughter date searched (default: the plant's last)."),
                                        QStringLiteral("YYYY-MM-DD"));
    const QCommandLineOption hostOption(QStringLiteral("host"), QStringLiteral("tavro-host to start."),
                                        QStringLiteral("PATH"));
    const QCommandLineOption hostDbOption(QStringLiteral("host-db"), QStringLiteral("Database tavro-host opens."),
                                          QStringLiteral("CONN"));
    const QCommandLineOption bareOption(QStringLiteral("bare"), QStringLiteral("The bare Qt dialog program."),
                                        QStringLiteral("PATH"));
    const QCommandLineOption actionsOption(QStringLiteral("actions"),
                                           QStringLiteral("Only the clerk's actions, one line each (bench/plant.sh --sizes)."));
    parser.addOptions({dbOption, runsOption, companyOption, dateOption, hostOption, hostDbOption, bareOption, actionsOption});
    parser.process(app);
    // At least one run, because a median needs a value. Text that is not a number converts to 0
    // and so also ends up as 1.
    const int runs = std::max(1, parser.value(runsOption).toInt());

    try {
        if (parser.isSet(hostOption)) {
            std::vector<double> hostMs, bareMs, hostKb, bareKb;
            const QStringList hostArgs = {parser.value(hostOption), QStringLiteral("--db"), parser.value(hostDbOption),
                                          QStringLiteral("--quit-when-shown")};
            const QStringList bareArgs = {parser.value(bareOption)};
            launch(hostArgs); // the files in the page cache, as on a workstation that ran it before
            launch(bareArgs);
            for (int i = 0; i < runs; ++i) {
                // in turns, each leading every other time, as timed() does
                std::pair<double, double> h, b;
                if (i % 2) {
                    b = launch(bareArgs);
                    h = launch(hostArgs);
                } else {
                    h = launch(hostArgs);
                    b = launch(bareArgs);
                }
                // Each launch yields both figures, so the time and the memory reported below come
                // from the same runs.
                hostMs.push_back(h.first);
                hostKb.push_back(h.second);
                bareMs.push_back(b.first);
                bareKb.push_back(b.second);
            }
            out << "== start-up, " << runs << " runs (QT_QPA_PLATFORM=" << qEnvironmentVariable("QT_QPA_PLATFORM")
                << ")\n";
            report(QStringLiteral("host start to list screen drawn"), hostMs, bareMs, QStringLiteral("ms"), 1.5);
            report(QStringLiteral("host peak memory"), hostKb, bareKb, QStringLiteral("KB"), 1.5);
            return 0;
        }

        const QString conn = parser.value(dbOption);
        auto c = db::Connection::open(conn);
        const bool sqlite = c->dialect().name() == QLatin1String("sqlite");
        Bare bare;
        // The cast holds because the dialect has just been checked. The SQLite baseline runs on
        // the very connection being measured, so both sides share one page cache; PostgreSQL's
        // baseline has a session of its own.
        if (sqlite)
            bare.lite = static_cast<db::SqliteConnection*>(c.get())->session()->handle();
        else {
            bare.pg = PQconnectdb(conn.toUtf8().constData());
            if (PQstatus(bare.pg) != CONNECTION_OK)
                throw db::DbError(QString::fromUtf8(PQerrorMessage(bare.pg)));
            // the session the module's connections have: the baseline plans its statements once too
            PQclear(PQexec(bare.pg, "SET DateStyle = 'ISO, DMY'; SET plan_cache_mode = force_generic_plan"));
        }
        const int company = parser.value(companyOption).toInt();
        const qint64 gtas = c->query(QStringLiteral("SELECT COUNT(*) N FROM TAVRO_PEC.GTA")).rows[0][0].toLongLong();
        const qint64 dias = c->query(QStringLiteral("SELECT COUNT(*) N FROM TAVRO_PEC.DIA")).rows[0][0].toLongLong();
        // A missing or malformed date is invalid and falls back to the latest lot date. The import
        // fixture's lot has no date, so it does not affect that maximum.
        QDate date = QDate::fromString(parser.value(dateOption), Qt::ISODate);
        if (!date.isValid())
            date = c->query(QStringLiteral("SELECT MAX(DATA) D FROM TAVRO_PEC.LOTE_ABATE")).rows[0][0].toDateTime().date();
        // a DIA of a GTA of the company, from the middle of the plant
        const QString numero = c->query(QStringLiteral(
                                            "SELECT D.NUMERO_DIA FROM TAVRO_PEC.DIA D WHERE D.ID_DIA = "
                                            "(SELECT MIN(D2.ID_DIA) FROM TAVRO_PEC.DIA D2 JOIN TAVRO_PEC.GTA G ON "
                                            "G.ID_GTA = D2.ID_GTA WHERE G.CODIGO_EMPRESA = :E AND D2.ID_DIA >= "
                                            "(SELECT MAX(ID_DIA) / 2 FROM TAVRO_PEC.DIA))"),
                                        db::Params().setInteger(QStringLiteral("E"), company))
                                   .rows[0][0]
                                   .toString();
        out << "== " << (sqlite ? "SQLite" : "PostgreSQL") << ": " << gtas << " GTAs, " << dias << " DIAs; company "
            << company << ", date " << date.toString(Qt::ISODate) << ", DIA " << numero << "; " << runs
            << " runs, medians\n";

        // the list's two searches, as the screen runs them
        db::Query list(c.get());
        // The text is set once; each search changes which clauses are active and the parameter
        // values.
        list.setSql(lots::lotListStatement());
        // Both search clauses are switched off before one is switched on. Without that, a search
        // by number after one by date would still carry the date clause.
        const auto search = [&](bool byDia) {
            list.close();
            host::AtivaClausulas(list, {QStringLiteral("P_DATA_ABATE"), QStringLiteral("P_NUMERO_DIA")}, false);
            host::AtivaClausulas(list, {byDia ? QStringLiteral("P_NUMERO_DIA") : QStringLiteral("P_DATA_ABATE")}, true);
            list.params().setValue(QStringLiteral("EMPRESA"), company);
            if (byDia)
                list.params().setText(QStringLiteral("NUMERO_DIA"), numero);
            else
                list.params().setValue(QStringLiteral("DATA"), QDateTime(date, QTime(0, 0)));
            list.open();
        };
        // Midnight is spelled out to equal the text that SQLite stores; PostgreSQL reads the same
        // string through the ::timestamp cast.
        const QByteArray dateText = date.toString(QStringLiteral("yyyy-MM-dd 00:00:00")).toUtf8();
        const QByteArray companyText = QByteArray::number(company);
        // TAVRO_BENCH_ONLY=list|list-date|list-dia|register|import|read runs one part (for profiling)
        const QString only = qEnvironmentVariable("TAVRO_BENCH_ONLY");
        // An unset or empty variable selects each part; otherwise the name has to match exactly.
        const auto part = [&](const char* name) { return only.isEmpty() || only == QLatin1String(name); };

        if (parser.isSet(actionsOption)) {
            // The clerk's actions alone, one line each: the median wall time and the rows. Under
            // callgrind (--instr-atstart=no) one call of each, after two that warm the caches, is
            // counted and dumped under the action's name. An action that writes to the plant is
            // undone after every call, untimed and uncounted.
            const qint64 gta = benchGta(*c);
            db::Query register500(c.get());
            register500.setSql(lots::diaRegisterStatement());
            register500.params().setInteger(QStringLiteral("GTA"), gta);
            // Built just when the import is wanted, because its constructor already writes: it may
            // make the permit, clear leftovers and move the sequence. The import lambdas below
            // rely on it being filled, which the same part() check ensures.
            std::optional<ImportAction> import;
            if (part("import"))
                import.emplace(*c, company, date);
            struct Action {
                const char* name;
                std::function<int()> run;
                // Empty for the actions that only read; callers test it before calling.
                std::function<void()> undo;
            };
            const std::vector<Action> actions = {
                {"list-date", [&] { search(false); return list.recordCount(); }, {}},
                {"list-dia", [&] { search(true); return list.recordCount(); }, {}},
                {"register", [&] {
                     register500.close();
                     register500.open();
                     return register500.recordCount();
                 }, {}},
                {"import", [&] { return import->run(); }, [&] { import->undo(); }},
            };
            for (const Action& action : actions) {
                if (!part(action.name))
                    continue;
                // One untimed call with its undo, used for the row count and for warming up.
                const auto once = [&] {
                    const int rows = action.run();
                    if (action.undo)
                        action.undo();
                    return rows;
                };
                int rows = once();
                // Stays 0 under Valgrind, where wall time says nothing and the instruction counts
                // go to the dump instead.
                double ms = 0;
                if (RUNNING_ON_VALGRIND) {
                    once();
                    CALLGRIND_START_INSTRUMENTATION;
                    rows = action.run();
                    CALLGRIND_STOP_INSTRUMENTATION;
                    CALLGRIND_DUMP_STATS_AT(action.name);
                    if (action.undo)
                        action.undo();
                } else {
                    // A single step, so the result is its one vector. The undo is passed as after,
                    // which keeps it outside the measured time.
                    ms = median(timed(runs, {[&] { action.run(); }}, action.undo)[0]);
                }
                out << "action " << action.name << " ms " << QString::number(ms, 'f', 3) << " rows " << rows << '\n';
                out.flush();
            }
            return 0;
        }
        for (const bool byDia : {false, true}) {
            if (!part("list") && !part(byDia ? "list-dia" : "list-date"))
                continue;
            const QByteArray hand = handList(sqlite, byDia);
            // The searched value first and the company second, matching @1@ and @2@ in handList.
            const QList<QByteArray> binds = {byDia ? numero.toUtf8() : dateText, companyText};
            search(byDia);
            // Each side is reduced to the set of its receipt and permit pairs, so the check tells
            // whether both found the same records; it does not compare the other columns. The
            // list's printed count is of rows, the other one of distinct pairs.
            QSet<QString> ours, theirs;
            for (int r = 0; r < list.recordCount(); ++r)
                ours.insert(QStringLiteral("%1/%2")
                                .arg(list.value(r, list.fieldByName(QStringLiteral("RECEBIMENTO"))->index()).toLongLong())
                                .arg(list.value(r, list.fieldByName(QStringLiteral("ID_GTA"))->index()).isNull()
                                         ? -1
                                         : list.value(r, list.fieldByName(QStringLiteral("ID_GTA"))->index()).toLongLong()));
            // These indexes come from the list's result and are applied to the hand-written one,
            // which works as long as both have their columns in the same order.
            const int receiptColumn = list.fieldByName(QStringLiteral("RECEBIMENTO"))->index();
            const int gtaColumn = list.fieldByName(QStringLiteral("ID_GTA"))->index();
            bare.rows(hand, binds, &theirs, {receiptColumn, gtaColumn});
            const QString what = byDia ? QStringLiteral("list search by DIA number") : QStringLiteral("list search by date");
            out << what << ": " << list.recordCount() << " rows; hand-written statement: " << theirs.size()
                << (ours == theirs ? " rows, the same" : " rows, NOT THE SAME") << '\n';
            QByteArray renderedText;
            QList<QByteArray> ordered;
            {
                // Rendering gives the text as the backend wants it and the parameter names in the
                // order of its placeholders, from which the values are lined up for the C API. A
                // name that is neither EMPRESA nor DATA is taken to be the DIA number, so a new
                // parameter in the list needs a case here.
                const db::RenderedStatement rendered = db::renderStatement(list.sqlText(), c->dialect()).first();
                renderedText = rendered.text.toUtf8();
                for (const QString& n : rendered.binds)
                    ordered << (n.compare(QLatin1String("EMPRESA"), Qt::CaseInsensitive) == 0 ? companyText
                                : n.compare(QLatin1String("DATA"), Qt::CaseInsensitive) == 0  ? dateText
                                                                                              : numero.toUtf8());
            }
            // the search as the screen runs it, the hand-written statement, and the list's own
            // statement through the C API: the last tells the layer's share from the statement's
            const auto t = timed(runs, {[&] { search(byDia); }, [&] { bare.rows(hand, binds); },
                                        [&] { bare.rows(renderedText, ordered); }});
            // a is the screen's search, b the hand-written statement and d the list's own
            // statement through the C API.
            const auto &a = t[0], &b = t[1], &d = t[2];
            report(what, a, b, QStringLiteral("ms"), 1.2);

            // plans of the statement as the server receives it
            const db::RenderedStatement rendered = db::renderStatement(list.sqlText(), c->dialect()).first();
            // The two factors multiply to the ratio reported above. With a = 6, d = 5 and b = 4
            // ms, the layer costs 1.20 and the statement 1.25, together 1.50.
            out << QStringLiteral("  (the list's statement through the C API %1 ms: layer %2, statement %3)\n")
                       .arg(median(d), 0, 'f', 3)
                       .arg(median(a) / median(d), 0, 'f', 2)
                       .arg(median(d) / median(b), 0, 'f', 2);
            reportPlan(what + QStringLiteral(", plan"), planOf(*c, bare.lite, bare.pg, rendered.text, ordered));
            if (!sqlite)
                reportPlan(what + QStringLiteral(", generic plan"),
                           planOf(*c, bare.lite, bare.pg, rendered.text, ordered, true));
        }

        // the DIA register of 500 DIAs
        if (part("register")) {
            const qint64 gta = benchGta(*c);
            db::Query register500(c.get());
            register500.setSql(lots::diaRegisterStatement());
            register500.params().setInteger(QStringLiteral("GTA"), gta);
            // The same statement runs on both sides here, so the ratio shows the cost of db::Query
            // alone and not a difference in SQL.
            const QString registerRendered = c->renderedText(lots::diaRegisterStatement()).first();
            const QByteArray registerSql = registerRendered.toUtf8();
            const QList<QByteArray> registerBinds = {QByteArray::number(gta)};
            register500.open();
            out << "DIA register: " << register500.recordCount() << " DIAs; C API: "
                << bare.rows(registerSql, registerBinds) << " rows\n";
            const auto rt = timed(runs, {[&] {
                                             // An open query is closed first, so that each run
                                             // executes the statement and fetches its rows again.
                                             register500.close();
                                             register500.open();
                                         },
                                         [&] { bare.rows(registerSql, registerBinds); }});
            const auto &ra = rt[0], &rb = rt[1];
            report(QStringLiteral("DIA register of 500 DIAs (db::Query)"), ra, rb, QStringLiteral("ms"), 1.3);
            reportPlan(QStringLiteral("DIA register, plan"), planOf(*c, bare.lite, bare.pg, registerRendered, registerBinds));
        }

        // reading 100,000 x 6 values
        if (!part("read"))
            return 0;
        // Outside the timing: making the table can take far longer than reading it.
        makeReadTable(*c, sqlite);
        const QString readSql = QStringLiteral("select ID, NOME, QTDE, VALOR, DATA, OBS from BQ_ROW order by ID");
        const QByteArray readRendered = c->renderedText(readSql).first().toUtf8();
        db::Query reader(c.get());
        reader.setSql(readSql);
        // Three ways to read the same rows, timed in turns: db::Query, the bare C loop and
        // Connection::query. The C loop is the baseline of both reports below.
        const auto qt = timed(runs, {[&] {
                                         reader.close();
                                         reader.open();
                                     },
                                     [&] { bare.rows(readRendered, {}); }, [&] { c->query(readSql); }});
        const auto &qa = qt[0], &qb = qt[1], &qc = qt[2];
        out << "reading: " << reader.recordCount() << " rows x " << reader.fieldCount() << " values\n";
        report(QStringLiteral("reading 100,000 x 6 values (db::Query)"), qa, qb, QStringLiteral("ms"),
               sqlite ? 2.0 : 2.5);
        report(QStringLiteral("reading 100,000 x 6 values (Connection)"), qc, qb, QStringLiteral("ms"),
               sqlite ? 2.0 : 2.5);
        // Printing a digit of the sum makes the baseline's reads count as used, so they cannot be
        // optimised away; the digit itself has no meaning.
        out << "(sink " << bare.m_sink % 10 << ")\n";
        return 0;
    } catch (const std::exception& e) {
        QTextStream(stderr) << "tavro-bench-plant: " << QString::fromUtf8(e.what()) << '\n';
        return 1;
    }
}
