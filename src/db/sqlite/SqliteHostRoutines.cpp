/*
 * Makes a connection's temporary tables and registers a table of C callbacks as SQL functions that
 * read or change the session's state and the database's rows. SQLite hands each callback its
 * arguments and, as user data, the session given at registration; the callback queries through
 * that session, on the same connection as the calling statement, and sets one result. Read
 * routines that a report calls row after row keep answers in the session for the length of one
 * outermost reading statement, so the routines that write drop those answers before they run their
 * own SQL. A separate lookup turns raw database error texts into messages for the user.
 */
#include "SqliteHostRoutines.h"

#include "SqliteSession.h"
#include "SqliteValues.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <utility>

namespace db {

namespace {

using namespace sqlitevalues;

// The per-session tables: TEMP tables live and die with the connection and no other connection
// sees them, which is what the host's session tables promise. Their columns are those of the host.
constexpr const char* kSessionTables = R"(
CREATE TEMP TABLE IF NOT EXISTS TAVRO__CLAUSULA_IN (
  CHAVE             INTEGER,
  NUMERO            NUMERIC,
  DATA              DATE,
  CARACTER          VARCHAR(4000)
);
CREATE INDEX IF NOT EXISTS temp.IX_CLAUSULA_IN_CHAVE ON TAVRO__CLAUSULA_IN (CHAVE);
CREATE TEMP TABLE IF NOT EXISTS TAVRO__TAVRO_SESSION (
  NAME              VARCHAR(200),
  C_VALUE           VARCHAR(4000),
  N_VALUE           NUMERIC,
  D_VALUE           DATE
);
CREATE TEMP TABLE IF NOT EXISTS TAVRO_FIS__INCONSISTENCIA_CONTABIL_PENDENTE (
  ID_INCONSISTENCIA INTEGER,
  CODIGO_EMPRESA    INTEGER,
  DATA              DATE,
  DOCUMENTO         VARCHAR(60),
  DESCRICAO         VARCHAR(4000),
  VALOR             NUMERIC(15,2),
  CHAVE             INTEGER,
  ESPECIE           VARCHAR(20),
  DESCRICAO_ERRO    VARCHAR(4000)
);
)";

// The pointer is the one installHostRoutines() passed at registration. SQLite neither owns nor
// checks it, so the session has to outlive every call made through the handle.
SqliteSession& sessionOf(sqlite3_context* ctx) { return *static_cast<SqliteSession*>(sqlite3_user_data(ctx)); }

// An id or company code as the module passes it: bound as an integer or as a floating-point
// number; rounded to the whole number it stands for. Null stays null.
QVariant wholeId(sqlite3_value* v)
{
    // Tested before the conversion, so that a missing id stays apart from a text that is no
    // number, which throws below.
    if (isNull(v))
        return QVariant();
    const std::optional<OracleNumber> n = number(v);
    if (!n)
        throw DbError(QStringLiteral("invalid number: %1").arg(text(v)));
    // Rounding comes before the integer conversion so that floating-point noise does not shift an
    // id: 41.9999999999 becomes 42, not 41. A number too large for 64 bits gives no integer and is
    // reported as an overflow instead of being cut.
    const std::optional<qint64> id = n->rounded(0).toInteger();
    if (!id)
        throw DbError(QStringLiteral("numeric overflow: %1").arg(text(v)));
    return *id;
}

void getEmpresa(sqlite3_context* ctx, int, sqlite3_value**)
{
    guarded(ctx, [&] { sqlite3_result_int64(ctx, sessionOf(ctx).company()); });
}

void setEmpresa(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    guarded(ctx, [&] {
        const QVariant company = wholeId(argv[0]);
        // A NULL argument does not leave the company as it was: it selects company 1. The new
        // company holds for later calls on this session, among them the permission flags, which
        // read it at each call.
        sessionOf(ctx).setCompany(company.isNull() ? 1 : company.toLongLong());
        sqlite3_result_null(ctx);
    });
}

// One of the user's NO_INSERT / NO_UPDATE / NO_DELETE flags for the current company.
void permissionFlag(sqlite3_context* ctx, const QString& sql)
{
    guarded(ctx, [&] {
        SqliteSession& s = sessionOf(ctx);
        // Each caller's statement is a COALESCE around a scalar subquery with no FROM outside it,
        // so it gives exactly one row and first() has something to read. A user with no permission
        // row for the company, or with a NULL flag, gets 0. Only the stored name goes through
        // UPPER, so a match needs the session's user name in upper case.
        const ResultSet r = s.run(sql, {s.user(), s.company()});
        resultVariant(ctx, r.rows.first().first());
    });
}

void getNoInsert(sqlite3_context* ctx, int, sqlite3_value**)
{
    permissionFlag(ctx, QStringLiteral("SELECT COALESCE((SELECT NO_INSERT FROM TAVRO__USUARIO_PERMISSAO"
                                       " WHERE UPPER(USUARIO) = ?1 AND CODIGO_EMPRESA = ?2), 0)"));
}

void getNoUpdate(sqlite3_context* ctx, int, sqlite3_value**)
{
    permissionFlag(ctx, QStringLiteral("SELECT COALESCE((SELECT NO_UPDATE FROM TAVRO__USUARIO_PERMISSAO"
                                       " WHERE UPPER(USUARIO) = ?1 AND CODIGO_EMPRESA = ?2), 0)"));
}

void getNoDelete(sqlite3_context* ctx, int, sqlite3_value**)
{
    permissionFlag(ctx, QStringLiteral("SELECT COALESCE((SELECT NO_DELETE FROM TAVRO__USUARIO_PERMISSAO"
                                       " WHERE UPPER(USUARIO) = ?1 AND CODIGO_EMPRESA = ?2), 0)"));
}

// A user without any row in the company list has no restriction.
void permissaoEmpresa(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    // The CASE gives one row, 1 for allowed and 0 for refused. With rows for companies 1 and 3, a
    // user gets 1 for company 3 and 0 for company 2; a user with no rows gets 1 for both. A NULL
    // company equals no row, so it is allowed only to a user without restrictions.
    guarded(ctx, [&] {
        SqliteSession& s = sessionOf(ctx);
        const ResultSet r = s.run(QStringLiteral("SELECT CASE WHEN EXISTS (SELECT 1 FROM TAVRO__USUARIO_EMPRESA"
                                                 " WHERE UPPER(USUARIO) = ?1 AND CODIGO_EMPRESA = ?2)"
                                                 " OR NOT EXISTS (SELECT 1 FROM TAVRO__USUARIO_EMPRESA"
                                                 " WHERE UPPER(USUARIO) = ?1) THEN 1 ELSE 0 END"),
                                  {s.user(), wholeId(argv[0])});
        resultVariant(ctx, r.rows.first().first());
    });
}

// The language-dependent formats are fixed on this backend: dates are ISO text.
void setNlsParameters(sqlite3_context* ctx, int, sqlite3_value**) { sqlite3_result_null(ctx); }

void mensagemErro(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    guarded(ctx, [&] {
        if (isNull(argv[0]))
            sqlite3_result_null(ctx);
        else
            resultText(ctx, userErrorMessage(text(argv[0])));
    });
}

// Rows without an id get the next free ones, in the order of their date and document.
void gravaInconsistencia(sqlite3_context* ctx, int, sqlite3_value**)
{
    guarded(ctx, [&] {
        // A SELECT that calls this routine still counts as a reading statement for SQLite, so the
        // session may be keeping answers while it runs. The nested run() below does not reset
        // them, since only the outermost statement does, and they must not outlive a change of
        // data.
        sessionOf(ctx).forgetAnswers();
        // ROW_NUMBER counts every pending row, also those that bring their own id. With a highest
        // id of 10 and three pending rows, the second carrying id 7, the ids written are 11, 7 and
        // 13. The pending rows are copied, not moved: until zeraInconsistencia() empties the
        // table, another call inserts them again.
        sessionOf(ctx).run(QStringLiteral(
            "INSERT INTO TAVRO_FIS__INCONSISTENCIA_CONTABILIZACAO"
            " (ID_INCONSISTENCIA, CODIGO_EMPRESA, DATA, DOCUMENTO, DESCRICAO, VALOR, CHAVE, ESPECIE, DESCRICAO_ERRO)"
            " SELECT COALESCE(P.ID_INCONSISTENCIA,"
            " (SELECT COALESCE(MAX(I.ID_INCONSISTENCIA), 0) FROM TAVRO_FIS__INCONSISTENCIA_CONTABILIZACAO I)"
            " + ROW_NUMBER() OVER (ORDER BY P.DATA, P.DOCUMENTO)),"
            " P.CODIGO_EMPRESA, P.DATA, P.DOCUMENTO, P.DESCRICAO, P.VALOR, P.CHAVE, P.ESPECIE, P.DESCRICAO_ERRO"
            " FROM TAVRO_FIS__INCONSISTENCIA_CONTABIL_PENDENTE P"));
        sqlite3_result_null(ctx);
    });
}

void zeraInconsistencia(sqlite3_context* ctx, int, sqlite3_value**)
{
    guarded(ctx, [&] {
        sessionOf(ctx).forgetAnswers();
        // Empties only this connection's pending rows, since the table is a TEMP table; what
        // gravaInconsistencia() has already copied stays.
        sessionOf(ctx).run(QStringLiteral("DELETE FROM TAVRO_FIS__INCONSISTENCIA_CONTABIL_PENDENTE"));
        sqlite3_result_null(ctx);
    });
}

// The first column of a routine's statement, row after row, as text (numbers as the host writes
// them), NULLs left out; empty (a NULL result) when there is no row.
QString joinedRows(SqliteSession& s, const QByteArray& sql, std::initializer_list<std::optional<qint64>> binds,
                   const QString& separator)
{
    QStringList parts;
    // A bind without a value goes in as NULL, which equals nothing in SQL, so a routine called
    // with a NULL id finds no rows and gets the empty text.
    s.forEachRow(sql, binds, [&](sqlite3_stmt* st) {
        sqlite3_value* v = sqlite3_column_value(st, 0);
        if (sqlite3_value_type(v) != SQLITE_NULL)
            parts.append(text(v));
    });
    return parts.join(separator);
}

// The same conversion and errors as wholeId(), in the form that forEachRow() binds and that the
// kept answers use as a key.
std::optional<qint64> optionalId(sqlite3_value* v)
{
    const QVariant id = wholeId(v);
    return id.isNull() ? std::nullopt : std::optional<qint64>(id.toLongLong());
}

void concatenaSequenciaLote(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    guarded(ctx, [&] {
        SqliteSession& s = sessionOf(ctx);
        const std::optional<qint64> receipt = optionalId(argv[0]);
        // Null when the session keeps no answers at this moment; the routine then queries on each
        // call. The pointer is used again after the query, which works because forEachRow(),
        // unlike an outermost run(), does not reset the answers.
        SqliteSession::RoutineAnswers* kept = s.routineAnswers();
        if (kept && receipt) {
            const auto found = kept->sequences.constFind(*receipt);
            if (found != kept->sequences.constEnd()) {
                resultText(ctx, *found);
                return;
            }
        }
        // A lot can be reached through several items and pens of one receipt, and DISTINCT lists
        // it once: sequences 4, 4 and 7 give "4, 7".
        const QString answer = joinedRows(
            s,
            QByteArrayLiteral("SELECT DISTINCT L.SEQUENCIA FROM TAVRO_PEC__ITEM_RECEBIMENTO_GADO I"
                              " JOIN TAVRO_PEC__LOTE_ABATE_CURRAL C ON C.ID_ITEM_RECEBIMENTO_GADO = I.ID_ITEM_RECEBIMENTO_GADO"
                              " JOIN TAVRO_PEC__LOTE_ABATE L ON L.ID_LOTE_ABATE = C.ID_LOTE_ABATE"
                              " WHERE I.ID_RECEBIMENTO_GADO = ?1 AND L.SEQUENCIA IS NOT NULL ORDER BY L.SEQUENCIA"),
            {receipt}, QStringLiteral(", "));
        // An empty answer is kept too, so a receipt without lots is not queried again for each
        // row. A NULL receipt has no key and is never kept.
        if (kept && receipt)
            kept->sequences.insert(*receipt, answer);
        resultText(ctx, answer);
    });
}

void concatenaMotivosDesclas(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    guarded(ctx, [&] {
        SqliteSession& s = sessionOf(ctx);
        const std::optional<qint64> dia = optionalId(argv[0]);
        // Called row after row by a report. Most DIAs have no reason at all: two probes of the
        // indexes tell first whether there is anything to list. The list itself walks the few
        // reasons in the order of their codes with a probe each, instead of gathering the DIA's
        // codes in a union (SQLite would build and drop a temporary b-tree for it, and another for
        // the order, on every call).
        bool algum = false;
        s.forEachRow(QByteArrayLiteral("SELECT 1 WHERE EXISTS (SELECT 1 FROM TAVRO_PEC__HISTORICO_ANOMALIA_DIA H"
                                       " WHERE H.ID_DIA = ?1)"
                                       " OR EXISTS (SELECT 1 FROM TAVRO_PEC__DIA D WHERE D.ID_DIA = ?1"
                                       " AND D.MOTIVO_DESCLASSIFICACAO IS NOT NULL)"),
                     {dia}, [&](sqlite3_stmt*) { algum = true; });
        // The probes look at the DIA's codes, not at the table of reasons. A code that has no row
        // there passes this test and then adds nothing to the list.
        if (!algum) {
            sqlite3_result_null(ctx);
            return;
        }
        // The walk goes over the reasons, so each appears at most once, even when both the history
        // and the DIA itself carry its code.
        resultText(ctx, joinedRows(s,
                                   QByteArrayLiteral(
                                       "SELECT M.DESCRICAO FROM TAVRO_PEC__MOTIVO_DESCLASSIFICACAO M"
                                       " WHERE EXISTS (SELECT 1 FROM TAVRO_PEC__HISTORICO_ANOMALIA_DIA H"
                                       " WHERE H.ID_DIA = ?1 AND H.MOTIVO_DESCLASSIFICACAO = M.SIGLA)"
                                       " OR EXISTS (SELECT 1 FROM TAVRO_PEC__DIA D"
                                       " WHERE D.ID_DIA = ?1 AND D.MOTIVO_DESCLASSIFICACAO = M.SIGLA)"
                                       " ORDER BY M.SIGLA"),
                                   {dia}, QStringLiteral(", ")));
    });
}

void concatenaAnomaliasDia(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    guarded(ctx, [&] {
        // Walks the history, so an anomaly recorded twice is listed twice. The LEFT JOIN keeps
        // codes without a description, and the COALESCE is what saves them: text joined to NULL is
        // NULL in SQL, and joinedRows() would leave the row out. Entries are separated by
        // semicolons here.
        resultText(ctx, joinedRows(sessionOf(ctx),
                                   QByteArrayLiteral(
                                       "SELECT H.MOTIVO_DESCLASSIFICACAO || ' - ' || COALESCE(M.DESCRICAO, '')"
                                       " FROM TAVRO_PEC__HISTORICO_ANOMALIA_DIA H"
                                       " LEFT JOIN TAVRO_PEC__MOTIVO_DESCLASSIFICACAO M ON M.SIGLA = H.MOTIVO_DESCLASSIFICACAO"
                                       " WHERE H.ID_DIA = ?1 ORDER BY H.MOTIVO_DESCLASSIFICACAO"),
                                   {optionalId(argv[0])}, QStringLiteral("; ")));
    });
}

QString speciesName(const QString& code)
{
    static const std::array<std::pair<const char*, const char*>, 5> names = {{
        {"B", "Bovina"},
        {"S", "Suína"},
        {"O", "Ovina"},
        {"E", "Equina"},
        {"L", "Bubalina"},
    }};
    // The match is exact, case included; a code outside the table is shown as it is rather than
    // dropped.
    for (const auto& [c, name] : names)
        if (code == QLatin1String(c))
            return QString::fromUtf8(name);
    return code;
}

// The species of a receipt's GTAs, with the lot of each: all a receipt's calls need, whatever lot
// they ask for.
QList<std::pair<std::optional<qint64>, QString>> receiptSpecies(SqliteSession& s, qint64 receipt)
{
    QList<std::pair<std::optional<qint64>, QString>> out;
    s.forEachRow(QByteArrayLiteral("SELECT ID_LOTE_ABATE, ESPECIE_ANIMAL FROM TAVRO_PEC__GTA"
                                   " WHERE ID_RECEBIMENTO_GADO = ?1 AND ESPECIE_ANIMAL IS NOT NULL"),
                 {receipt}, [&](sqlite3_stmt* st) {
                     // Stays empty for a GTA without a lot, so that the caller can tell it from
                     // every real lot number.
                     std::optional<qint64> lot;
                     if (sqlite3_column_type(st, 0) != SQLITE_NULL)
                         lot = wholeNumber(sqlite3_column_value(st, 0));
                     out.append({lot, text(sqlite3_column_value(st, 1))});
                 });
    return out;
}

// A receipt whose GTAs name no species is taken as cattle. Without a lot, every GTA of the
// receipt counts; with one, the GTAs of that lot.
void especieGadoRecebimento(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    guarded(ctx, [&] {
        SqliteSession& s = sessionOf(ctx);
        const std::optional<qint64> receipt = optionalId(argv[0]);
        const std::optional<qint64> lot = optionalId(argv[1]);
        QList<std::pair<std::optional<qint64>, QString>> gtas;
        // With a NULL receipt the list stays empty and the result falls to the default at the end.
        if (receipt) {
            SqliteSession::RoutineAnswers* kept = s.routineAnswers();
            if (kept && kept->species.contains(*receipt)) {
                gtas = kept->species.value(*receipt);
            } else {
                // The whole receipt is read and kept whatever the lot asked for, because the key
                // is the receipt alone; filtering by lot here would give later calls for other
                // lots a wrong list.
                gtas = receiptSpecies(s, *receipt);
                if (kept)
                    kept->species.insert(*receipt, gtas);
            }
        }
        QStringList names;
        for (const auto& [gtaLot, code] : std::as_const(gtas)) {
            // Compares optionals, so a GTA without a lot differs from any lot asked for and is
            // skipped. With GTAs of lot 10 cattle (B), lot 11 swine (S) and no lot sheep (O), lot
            // 10 gives "Bovina", no lot gives "Bovina, Ovina, Suína", and lot 12, which matches
            // none, gives the default "Bovina".
            if (lot && gtaLot != lot)
                continue;
            const QString name = speciesName(code);
            if (!names.contains(name))
                names.append(name);
        }
        // The query sets no order, so sorting the names makes the text the same whatever order the
        // rows came in.
        std::sort(names.begin(), names.end());
        resultText(ctx, names.isEmpty() ? QStringLiteral("Bovina") : names.join(QStringLiteral(", ")));
    });
}

void fecharGta(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    guarded(ctx, [&] {
        SqliteSession& s = sessionOf(ctx);
        s.forgetAnswers();
        // The values follow the placeholder numbers, not their order in the text: ?1 is the GTA,
        // ?2 the time, taken from this machine's clock, ?3 the user. Closing a closed GTA again
        // overwrites its date and user, and an unknown or NULL id changes no row and raises no
        // error.
        s.run(QStringLiteral("UPDATE TAVRO_PEC__GTA SET FECHADO = 1, DATA_FECHAMENTO = ?2, USUARIO_FECHAMENTO = ?3"
                             " WHERE ID_GTA = ?1"),
              {wholeId(argv[0]), QDateTime::currentDateTime(), s.user()});
        sqlite3_result_null(ctx);
    });
}

void reabrirGta(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    guarded(ctx, [&] {
        sessionOf(ctx).forgetAnswers();
        // Clears the date and user together with the flag, so an open GTA carries no trace of its
        // last closing.
        sessionOf(ctx).run(QStringLiteral("UPDATE TAVRO_PEC__GTA SET FECHADO = 0, DATA_FECHAMENTO = NULL,"
                                          " USUARIO_FECHAMENTO = NULL WHERE ID_GTA = ?1"),
                           {wholeId(argv[0])});
        sqlite3_result_null(ctx);
    });
}

// One SQL function: its name as the rendered statements write it, its exact number of arguments,
// and its callback. The callbacks index argv without looking at the count, so the number here must
// cover every argument they read.
struct HostRoutine {
    const char* name;
    int arguments;
    void (*call)(sqlite3_context*, int, sqlite3_value**);
};

constexpr HostRoutine kRoutines[] = {
    {"tavro__pkg_tavro__get_empresa", 0, getEmpresa},
    {"tavro__pkg_tavro__set_empresa", 1, setEmpresa},
    {"tavro__pkg_tavro__get_no_insert", 0, getNoInsert},
    {"tavro__pkg_tavro__get_no_update", 0, getNoUpdate},
    {"tavro__pkg_tavro__get_no_delete", 0, getNoDelete},
    {"tavro__permissao_empresa", 1, permissaoEmpresa},
    {"tavro__set_nls_parameters", 0, setNlsParameters},
    {"tavro__pkg_erro__mensagem_erro", 1, mensagemErro},
    {"tavro_fis__pkg_inconsistencia_contabil__grava_inconsistencia", 0, gravaInconsistencia},
    {"tavro_fis__pkg_inconsistencia_contabil__zera_inconsistencia", 0, zeraInconsistencia},
    {"tavro_pec__pkg_gta__concatena_sequencia_lote", 1, concatenaSequenciaLote},
    {"tavro_pec__pkg_gta__concatena_motivos_desclas", 1, concatenaMotivosDesclas},
    {"tavro_pec__pkg_historico_anomalia_dia__concatena_anomalias_dia", 1, concatenaAnomaliasDia},
    {"tavro_pec__pkg_item_recebimento_gado__especie_gado_recebimento", 2, especieGadoRecebimento},
    {"tavro_pec__pkg_gta__fechar_gta", 1, fecharGta},
    {"tavro_pec__pkg_gta__reabrir_gta", 1, reabrirGta},
};

} // namespace

// Looks for fixed fragments, case included, and the first match wins. Where both backends report
// the same failure, the test pairs the PostgreSQL wording with the SQLite one.
QString userErrorMessage(const QString& raw)
{
    const auto has = [&](const char* text) { return raw.contains(QLatin1String(text)); };
    if (has("server closed the connection unexpectedly") || has("no connection to the server")
        || has("terminating connection") || has("connection to server"))
        return QStringLiteral("Conexão com o banco de dados perdida. Feche a tela e entre novamente.");
    if (has("duplicate key value violates unique constraint") || has("UNIQUE constraint failed"))
        return QStringLiteral("Registro já cadastrado: a chave informada já existe.");
    if (has("update or delete on table"))
        return QStringLiteral("Registro não pode ser excluído: existem registros dependentes.");
    if (has("insert or update on table") && has("violates foreign key"))
        return QStringLiteral("Registro relacionado não encontrado.");
    // SQLite's text does not say which side of the relation failed, so this message covers both
    // cases that the PostgreSQL texts above tell apart.
    if (has("FOREIGN KEY constraint failed"))
        return QStringLiteral("Violação de integridade: registro relacionado inexistente ou com registros dependentes.");
    if (has("null value in column") || has("NOT NULL constraint failed"))
        return QStringLiteral("Campo obrigatório não informado.");
    if (has("database is locked"))
        return QStringLiteral("Banco de dados em uso por outra estação. Tente novamente.");
    return raw;
}

void installHostRoutines(sqlite3* handle, SqliteSession* session)
{
    char* error = nullptr;
    // IF NOT EXISTS in the script lets this run again on the same connection without losing the
    // rows already there.
    if (sqlite3_exec(handle, kSessionTables, nullptr, nullptr, &error) != SQLITE_OK) {
        // The text is copied into the QString before sqlite3_free() releases SQLite's buffer; when
        // SQLite could not allocate one, the handle's own message is used.
        const QString message = QString::fromUtf8(error ? error : sqlite3_errmsg(handle));
        sqlite3_free(error);
        throw DbError(message);
    }
    for (const HostRoutine& r : kRoutines) {
        // The functions are not flagged as deterministic, because their results depend on session
        // state and table contents; with that flag SQLite could reuse one result for calls with
        // constant arguments. A failure partway throws and leaves the tables and the routines
        // registered so far in place.
        if (sqlite3_create_function_v2(handle, r.name, r.arguments, SQLITE_UTF8, session, r.call, nullptr, nullptr,
                                       nullptr)
            != SQLITE_OK)
            throw DbError(QString::fromUtf8(sqlite3_errmsg(handle)));
    }
}

} // namespace db
