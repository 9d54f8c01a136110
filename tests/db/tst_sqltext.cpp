// Rendering of the module's statements for each backend, the parameter scan of statement texts,
// the bind type of a value, quoted identifiers and the reading of connection strings. No database:
// the exact text that each backend would receive is compared.

#include "db/ConnectionString.h"
#include "db/QuotedIdentifier.h"
#include "db/SqlParams.h"
#include "db/SqlRenderer.h"
#include "db/dialects/HostRoutines.h"
#include "db/dialects/PostgresDialect.h"
#include "db/dialects/SqliteDialect.h"

#include <QTest>

using db::RenderedStatement;

namespace {

// One line per statement: its text, or <COMMIT>/<ROLLBACK>.
QStringList texts(const QList<RenderedStatement>& list)
{
    // The switch has no default: a kind that is not listed adds no line, so the resulting list is
    // shorter than the list of statements and the comparison fails on its length.
    QStringList out;
    for (const RenderedStatement& st : list) {
        switch (st.kind) {
        case RenderedStatement::Kind::Sql: out << st.text; break;
        case RenderedStatement::Kind::Commit: out << QStringLiteral("<COMMIT>"); break;
        case RenderedStatement::Kind::Rollback: out << QStringLiteral("<ROLLBACK>"); break;
        }
    }
    return out;
}

// One line per statement: the names bound to its placeholders, in position order.
QStringList binds(const QList<RenderedStatement>& list)
{
    // Each statement adds exactly one entry, even when it binds nothing: a statement without
    // parameters, a commit or a rollback gives an empty string. That is why the tables expect
    // lines({""}) for one statement without parameters and two entries for a call followed by a
    // commit.
    QStringList out;
    for (const RenderedStatement& st : list)
        out << st.binds.join(QLatin1Char(','));
    return out;
}

// Builds an expected list from plain literals. The text is decoded as UTF-8 because some
// statements hold accented letters such as 'Fêmea'. Note that lines({""}) is a list with one empty
// string, which is not equal to the empty QStringList() used where no statement is expected at
// all.
QStringList lines(std::initializer_list<const char*> l)
{
    QStringList out;
    for (const char* s : l)
        out << QString::fromUtf8(s);
    return out;
}

} // namespace

// Qt Test runs the private slots as test functions, in order of declaration. A slot whose name
// ends in _data is not a test itself: it fills the table for the slot of the same name without the
// suffix, which then runs once per row. Renaming one of a pair without the other separates the
// test from its rows.
class TestSqlText : public QObject {
    Q_OBJECT

private slots:
    void dialectNames();
    void statements_data();
    void statements();
    void edgeCases_data();
    void edgeCases();
    void malformedTextNeverBreaks();
    void hostRoutineLookup();
    void perRowRoutinesWrittenInPlace_data();
    void perRowRoutinesWrittenInPlace();
    void findParamNames_data();
    void findParamNames();
    void bindTypes_data();
    void bindTypes();
    void quotedIdentifiers_data();
    void quotedIdentifiers();
    void connectionStrings_data();
    void connectionStrings();
};

void TestSqlText::dialectNames()
{
    QCOMPARE(db::sqliteDialect().name(), QStringLiteral("sqlite"));
    QCOMPARE(db::postgresDialect().name(), QStringLiteral("postgres"));
    // Both placeholder styles carry a number, which lets a parameter that is used twice in a
    // statement refer to one bound position instead of being bound twice.
    QCOMPARE(db::sqliteDialect().placeholder(12), QStringLiteral("?12"));
    QCOMPARE(db::postgresDialect().placeholder(3), QStringLiteral("$3"));
    // one instance each: the backends compare nothing, but keep no copies
    QCOMPARE(&db::sqliteDialect(), &db::sqliteDialect());
}

// The statements the module issues, as its screens write them.
void TestSqlText::statements_data()
{
    // The column names and types have to match the QFETCH lines in statements(), which look them
    // up by name at run time. There is one column of expected text per backend but a single one
    // for the bound names, since both backends must number the parameters alike.
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QStringList>("sqlite");
    QTest::addColumn<QStringList>("postgres");
    QTest::addColumn<QStringList>("binds");

    // On SQLite the dot between schema and table becomes two underscores, on PostgreSQL the
    // qualified name stays. Everything else, including the string with its asterisks, is copied as
    // written.
    QTest::newRow("session hand-over")
        << "select * from tavro.tavro_session where name like '*BDE*%' order by n_value"
        << lines({"select * from tavro__tavro_session where name like '*BDE*%' order by n_value"})
        << lines({"select * from tavro.tavro_session where name like '*BDE*%' order by n_value"}) << lines({""});
    // The inserted FROM is in capitals whatever the case of the delete before it, so the expected
    // text mixes both.
    QTest::newRow("delete without FROM")
        << "delete tavro.tavro_session where name like '*BDE*%'"
        << lines({"delete FROM tavro__tavro_session where name like '*BDE*%'"})
        << lines({"delete FROM tavro.tavro_session where name like '*BDE*%'"}) << lines({""});
    // BEGIN and END disappear and the procedure call becomes a SELECT of a function. PostgreSQL
    // keeps the schema and joins package and routine with two underscores; SQLite joins all three
    // parts. Routine names are written in lower case, while the bound name keeps the spelling of
    // the text.
    QTest::newRow("set company block")
        << "BEGIN TAVRO.PKG_TAVRO.SET_EMPRESA(:empresa); END;"
        << lines({"SELECT tavro__pkg_tavro__set_empresa(?1)"})
        << lines({"SELECT tavro.pkg_tavro__set_empresa($1)"}) << lines({"empresa"});
    // With two name parts there is no package to join, so PostgreSQL gets plain schema.routine.
    // The empty parentheses are added because neither backend calls a function without them.
    QTest::newRow("routine without package nor parentheses")
        << "BEGIN TAVRO.SET_NLS_PARAMETERS; END;"
        << lines({"SELECT tavro__set_nls_parameters()"})
        << lines({"SELECT tavro.set_nls_parameters()"}) << lines({""});
    // A routine read as a value inside a select is also given its parentheses, and the alias after
    // it is not mistaken for part of the name. FROM DUAL goes together with the blank before it.
    QTest::newRow("current company")
        << "select TAVRO.PKG_TAVRO.Get_Empresa EMPRESA from dual"
        << lines({"select tavro__pkg_tavro__get_empresa() EMPRESA"})
        << lines({"select tavro.pkg_tavro__get_empresa() EMPRESA"}) << lines({""});
    // Table names keep their letter case, unlike routine names: TAVRO_FIS.EMPRESA becomes
    // TAVRO_FIS__EMPRESA, not tavro_fis__empresa. The case of a rendered name therefore shows
    // whether it was taken for a table or for a routine.
    QTest::newRow("company name")
        << "select RAZAO_SOCIAL NOME from TAVRO_FIS.EMPRESA WHERE Codigo_Empresa=:empresa"
        << lines({"select RAZAO_SOCIAL NOME from TAVRO_FIS__EMPRESA WHERE Codigo_Empresa=?1"})
        << lines({"select RAZAO_SOCIAL NOME from TAVRO_FIS.EMPRESA WHERE Codigo_Empresa=$1"}) << lines({"empresa"});
    // Here one statement holds both kinds of qualified name: the table after FROM and the routine
    // after the equals sign. Line breaks and indentation between tokens are kept.
    QTest::newRow("company logo, two lines")
        << "SELECT LOGOTIPO FROM TAVRO_FIS.EMPRESA\n WHERE CODIGO_EMPRESA = TAVRO.PKG_TAVRO.GET_EMPRESA"
        << lines({"SELECT LOGOTIPO FROM TAVRO_FIS__EMPRESA\n WHERE CODIGO_EMPRESA = tavro__pkg_tavro__get_empresa()"})
        << lines({"SELECT LOGOTIPO FROM TAVRO_FIS.EMPRESA\n WHERE CODIGO_EMPRESA = tavro.pkg_tavro__get_empresa()"})
        << lines({""});
    // The sequence name turns from an identifier into a string argument. SQLite has no sequences,
    // so it gets a function tavro_nextval with the name as written; PostgreSQL gets its own
    // nextval with the name in lower case.
    QTest::newRow("next sequence value")
        << "SELECT TAVRO_PEC.SQ_GTA.NEXTVAL SEQUENCIAL FROM DUAL"
        << lines({"SELECT tavro_nextval('TAVRO_PEC.SQ_GTA') SEQUENCIAL"})
        << lines({"SELECT nextval('tavro_pec.sq_gta') SEQUENCIAL"}) << lines({""});
    // The digit after the colon is treated as a parameter name like any other, so the bound name
    // is "1". The number in the placeholder comes from the order of appearance and only happens to
    // be the same here.
    QTest::newRow("lookup with numbered parameter and extra line")
        << "SELECT NOME FROM tavro_mat.estado WHERE UF = :1\nAND (NOME IS NOT NULL)"
        << lines({"SELECT NOME FROM tavro_mat__estado WHERE UF = ?1\nAND (NOME IS NOT NULL)"})
        << lines({"SELECT NOME FROM tavro_mat.estado WHERE UF = $1\nAND (NOME IS NOT NULL)"}) << lines({"1"});
    QTest::newRow("clear selection list")
        << "DELETE TAVRO.CLAUSULA_IN WHERE CHAVE = :Chave"
        << lines({"DELETE FROM TAVRO__CLAUSULA_IN WHERE CHAVE = ?1"})
        << lines({"DELETE FROM TAVRO.CLAUSULA_IN WHERE CHAVE = $1"}) << lines({"Chave"});
    // A table name followed by a parenthesis looks like a routine with arguments. Taking it for
    // one would give tavro__clausula_in in lower case, so the capitals in the expected text are
    // what proves the distinction.
    QTest::newRow("fill selection list: a table followed by its column list")
        << "INSERT INTO TAVRO.CLAUSULA_IN ( CHAVE , \nNUMERO ) \nVALUES ( :CHAVE , :DADOS )"
        << lines({"INSERT INTO TAVRO__CLAUSULA_IN ( CHAVE , \nNUMERO ) \nVALUES ( ?1 , ?2 )"})
        << lines({"INSERT INTO TAVRO.CLAUSULA_IN ( CHAVE , \nNUMERO ) \nVALUES ( $1 , $2 )"})
        << lines({"CHAVE,DADOS"});
    // A routine that already has arguments gets no second pair of parentheses; the parameter
    // inside is still numbered.
    QTest::newRow("error translation")
        << "select tavro.pkg_erro.mensagem_erro(:1) mensagem from dual"
        << lines({"select tavro__pkg_erro__mensagem_erro(?1) mensagem"})
        << lines({"select tavro.pkg_erro__mensagem_erro($1) mensagem"}) << lines({"1"});
    // Two blanks after BEGIN and none between the semicolon and END: the block is recognised by
    // its tokens and not by its layout.
    QTest::newRow("record inconsistencies, one line")
        << "BEGIN  TAVRO_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;"
        << lines({"SELECT tavro_fis__pkg_inconsistencia_contabil__grava_inconsistencia()"})
        << lines({"SELECT tavro_fis.pkg_inconsistencia_contabil__grava_inconsistencia()"}) << lines({""});
    // A block with two statements yields two entries, in the order of the block, each with its own
    // text and its own list of bound names. The blanks around each statement and the semicolon
    // between them are not part of either text.
    QTest::newRow("clear inconsistencies: call and delete")
        << "BEGIN  TAVRO_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;"
           "  DELETE TAVRO_FIS.INCONSISTENCIA_CONTABILIZACAO;END;"
        << lines({"SELECT tavro_fis__pkg_inconsistencia_contabil__zera_inconsistencia()",
                  "DELETE FROM TAVRO_FIS__INCONSISTENCIA_CONTABILIZACAO"})
        << lines({"SELECT tavro_fis.pkg_inconsistencia_contabil__zera_inconsistencia()",
                  "DELETE FROM TAVRO_FIS.INCONSISTENCIA_CONTABILIZACAO"})
        << lines({"", ""});
    // A WHERE may follow a select without FROM on both backends, so only FROM DUAL is taken out.
    // One run of blanks remains between the last column and WHERE; without it the two words would
    // grow together.
    QTest::newRow("in-memory rows: FROM DUAL before WHERE")
        << "select  rpad(' ',2) conector, \n        rpad(' ',30) campo \nfrom dual \nwhere 1 = 0"
        << lines({"select  rpad(' ',2) conector, \n        rpad(' ',30) campo \nwhere 1 = 0"})
        << lines({"select  rpad(' ',2) conector, \n        rpad(' ',30) campo \nwhere 1 = 0"}) << lines({""});
    // NVL becomes COALESCE and the routine in its first argument is still rendered, so
    // replacements work inside the arguments of other functions. get_NO_INSERT is lowered as part
    // of a routine name, while the alias NO_INSERT keeps its capitals.
    QTest::newRow("permissions")
        << "SELECT NVL(tavro.pkg_tavro.get_NO_INSERT,0) NO_INSERT, NVL(tavro.pkg_tavro.get_NO_UPDATE,0) NO_UPDATE, "
           "NVL(tavro.pkg_tavro.get_NO_DELETE,0) NO_DELETE from DUAL"
        << lines({"SELECT COALESCE(tavro__pkg_tavro__get_no_insert(),0) NO_INSERT, "
                  "COALESCE(tavro__pkg_tavro__get_no_update(),0) NO_UPDATE, "
                  "COALESCE(tavro__pkg_tavro__get_no_delete(),0) NO_DELETE"})
        << lines({"SELECT COALESCE(tavro.pkg_tavro__get_no_insert(),0) NO_INSERT, "
                  "COALESCE(tavro.pkg_tavro__get_no_update(),0) NO_UPDATE, "
                  "COALESCE(tavro.pkg_tavro__get_no_delete(),0) NO_DELETE"})
        << lines({""});
    // A comment may stand between DELETE and the table. FROM goes after it, directly before the
    // table name, and the tag stays in the text that the server receives.
    QTest::newRow("delete GTA with program tag")
        << "DELETE /*PRG# 7386*/ TAVRO_PEC.GTA\n WHERE ID_GTA = :OLD_ID_GTA"
        << lines({"DELETE /*PRG# 7386*/ FROM TAVRO_PEC__GTA\n WHERE ID_GTA = ?1"})
        << lines({"DELETE /*PRG# 7386*/ FROM TAVRO_PEC.GTA\n WHERE ID_GTA = $1"}) << lines({"OLD_ID_GTA"});
    // Positions follow the order of appearance: FAIXA1_M is 1, UF_GTA is 2, OLD_ID_GTA is 3. The
    // SET after the table name must not be read as an alias, which would put an AS before it as in
    // the rows with DIA D below.
    QTest::newRow("modify GTA with NVL and old key")
        << "UPDATE /*PRG# 7386*/ TAVRO_PEC.GTA\n   SET FAIXA1_M = NVL(:FAIXA1_M, 0),\n       UF = :UF_GTA\n"
           " WHERE ID_GTA = :OLD_ID_GTA"
        << lines({"UPDATE /*PRG# 7386*/ TAVRO_PEC__GTA\n   SET FAIXA1_M = COALESCE(?1, 0),\n       UF = ?2\n"
                  " WHERE ID_GTA = ?3"})
        << lines({"UPDATE /*PRG# 7386*/ TAVRO_PEC.GTA\n   SET FAIXA1_M = COALESCE($1, 0),\n       UF = $2\n"
                  " WHERE ID_GTA = $3"})
        << lines({"FAIXA1_M,UF_GTA,OLD_ID_GTA"});
    // to_char and the || operator are copied unchanged, so each backend has to know a function of
    // that name. The routine in the WHERE clause takes a plain column as its argument, and the
    // column keeps its case.
    QTest::newRow("company list")
        << "SELECT /*PRG# 7386*/ CODIGO_EMPRESA, to_char(codigo_empresa,'09')||' - '||razao_social RAZAO_SOCIAL\n"
           "  FROM TAVRO_FIS.EMPRESA\n WHERE TAVRO.PERMISSAO_EMPRESA(CODIGO_EMPRESA) = 1\n ORDER BY 2"
        << lines({"SELECT /*PRG# 7386*/ CODIGO_EMPRESA, to_char(codigo_empresa,'09')||' - '||razao_social "
                  "RAZAO_SOCIAL\n  FROM TAVRO_FIS__EMPRESA\n WHERE tavro__permissao_empresa(CODIGO_EMPRESA) = 1\n"
                  " ORDER BY 2"})
        << lines({"SELECT /*PRG# 7386*/ CODIGO_EMPRESA, to_char(codigo_empresa,'09')||' - '||razao_social "
                  "RAZAO_SOCIAL\n  FROM TAVRO_FIS.EMPRESA\n WHERE tavro.permissao_empresa(CODIGO_EMPRESA) = 1\n"
                  " ORDER BY 2"})
        << lines({""});
    // SQLite accepts an alias for the target of a DELETE only with AS, so AS is added; both
    // backends get the same form. The table in the subquery has no alias and gets none. Values
    // such as 123 are already in the text, hence nothing is bound.
    QTest::newRow("delete ticked DIAs: block, alias of the target")
        << "Begin\nDELETE FROM TAVRO_PEC.DIA D\n  WHERE ID_GTA =123\n"
           "  AND ID_DIA IN (SELECT NUMERO FROM TAVRO.CLAUSULA_IN WHERE CHAVE = 1);\nEnd;"
        << lines({"DELETE FROM TAVRO_PEC__DIA AS D\n  WHERE ID_GTA =123\n"
                  "  AND ID_DIA IN (SELECT NUMERO FROM TAVRO__CLAUSULA_IN WHERE CHAVE = 1)"})
        << lines({"DELETE FROM TAVRO_PEC.DIA AS D\n  WHERE ID_GTA =123\n"
                  "  AND ID_DIA IN (SELECT NUMERO FROM TAVRO.CLAUSULA_IN WHERE CHAVE = 1)"})
        << lines({""});
    // UPDATE follows the same rule for the alias of its target. The SET on the next line ends the
    // name, so D is the alias and SET is not touched.
    QTest::newRow("transfer DIAs: update with alias")
        << "Begin\nUPDATE TAVRO_PEC.DIA D\n   SET ID_GTA =77\n"
           " WHERE ID_DIA IN (SELECT NUMERO FROM TAVRO.CLAUSULA_IN WHERE CHAVE = 1);\nEnd;"
        << lines({"UPDATE TAVRO_PEC__DIA AS D\n   SET ID_GTA =77\n"
                  " WHERE ID_DIA IN (SELECT NUMERO FROM TAVRO__CLAUSULA_IN WHERE CHAVE = 1)"})
        << lines({"UPDATE TAVRO_PEC.DIA AS D\n   SET ID_GTA =77\n"
                  " WHERE ID_DIA IN (SELECT NUMERO FROM TAVRO.CLAUSULA_IN WHERE CHAVE = 1)"})
        << lines({""});
    // A commit comes back as a statement kind of its own instead of SQL text, which lets a backend
    // end the transaction through its own interface. It still takes a place in the list, so its
    // empty entry appears among the bound names after id_gta.
    QTest::newRow("close GTA: call and commit")
        << " begin                                   \n  tavro_pec.pkg_gta.fechar_gta(:id_gta); \n"
           "  commit ;                               \n end;                                    "
        << lines({"SELECT tavro_pec__pkg_gta__fechar_gta(?1)", "<COMMIT>"})
        << lines({"SELECT tavro_pec.pkg_gta__fechar_gta($1)", "<COMMIT>"}) << lines({"id_gta", ""});
    // The order key moves into the call. SQLite gets a function with three arguments: value,
    // separator, order key. PostgreSQL gets string_agg with ORDER BY inside the parentheses, and
    // the value is cast to text because string_agg does not accept numbers. The whole WITHIN GROUP
    // part disappears from the text.
    QTest::newRow("ear tags already slaughtered: LISTAGG")
        << " select LISTAGG(r.numero_brinco, ',') WITHIN GROUP(ORDER BY r.numero_brinco) DIA_ABATE \n"
           "   from tavro_pec.registro_abate r, tavro.clausula_in c\n  where c.numero = r.id_dia\n    and c.chave = 1"
        << lines({"select tavro_listagg(r.numero_brinco, ',', r.numero_brinco) DIA_ABATE \n"
                  "   from tavro_pec__registro_abate r, tavro__clausula_in c\n  where c.numero = r.id_dia\n"
                  "    and c.chave = 1"})
        << lines({"select string_agg((r.numero_brinco)::text, ',' ORDER BY r.numero_brinco) DIA_ABATE \n"
                  "   from tavro_pec.registro_abate r, tavro.clausula_in c\n  where c.numero = r.id_dia\n"
                  "    and c.chave = 1"})
        << lines({""});
    // A parameter may be named like an SQL keyword: after the colon, DATABASE is just a name.
    // months_between and TRUNC are copied, so they have to exist under these names on both
    // backends.
    QTest::newRow("months between dates")
        << "SELECT TRUNC(months_between(:DATABASE, :DATA_NASCIMENTO)) MESES FROM DUAL"
        << lines({"SELECT TRUNC(months_between(?1, ?2)) MESES"})
        << lines({"SELECT TRUNC(months_between($1, $2)) MESES"}) << lines({"DATABASE,DATA_NASCIMENTO"});
    // The sequence in the VALUES list takes no position, so NUMERO_DIA is number 1 although it
    // fills the second column. Seven columns are written with six bound values. A caller that
    // binds by column position instead of by the returned names would be off by one.
    QTest::newRow("import DIA: block with NEXTVAL inside an insert")
        << "BEGIN \nINSERT INTO TAVRO_PEC.DIA (ID_DIA, NUMERO_DIA, ID_GTA, SEXO, DATA_NASCIMENTO, DESCLASSIFICADO, "
           "IDADE_MESES)\nVALUES (TAVRO_PEC.SQ_DIA.NEXTVAL, LPAD(SUBSTR(:NUMERO_DIA, 1, 16), 16, '0'), :ID_GTA, :SEXO, "
           ":DATA_NASCIMENTO, :DESCLASSIFICADO, :IDADE_MESES);\nEND; "
        << lines({"INSERT INTO TAVRO_PEC__DIA (ID_DIA, NUMERO_DIA, ID_GTA, SEXO, DATA_NASCIMENTO, DESCLASSIFICADO, "
                  "IDADE_MESES)\nVALUES (tavro_nextval('TAVRO_PEC.SQ_DIA'), LPAD(SUBSTR(?1, 1, 16), 16, '0'), ?2, ?3, "
                  "?4, ?5, ?6)"})
        << lines({"INSERT INTO TAVRO_PEC.DIA (ID_DIA, NUMERO_DIA, ID_GTA, SEXO, DATA_NASCIMENTO, DESCLASSIFICADO, "
                  "IDADE_MESES)\nVALUES (nextval('tavro_pec.sq_dia'), LPAD(SUBSTR($1, 1, 16), 16, '0'), $2, $3, "
                  "$4, $5, $6)"})
        << lines({"NUMERO_DIA,ID_GTA,SEXO,DATA_NASCIMENTO,DESCLASSIFICADO,IDADE_MESES"});
    // SYSDATE has no parentheses in the source text but stands for a value, so it is replaced by a
    // call on SQLite. LOCALTIMESTAMP(0) on PostgreSQL is the time without zone and without
    // fractions of a second.
    QTest::newRow("server date")
        << "SELECT SYSDATE \"Data\" FROM DUAL"
        << lines({"SELECT tavro_sysdate() \"Data\""})
        << lines({"SELECT LOCALTIMESTAMP(0) \"Data\""}) << lines({""});
    // The same word appears twice with different meanings: unquoted it is the current user, quoted
    // it is a column alias. Only the first is replaced. The alias is lowered on PostgreSQL by the
    // rule for quoted names in capitals, shown in the next row.
    QTest::newRow("database user: the quoted alias stays")
        << "select user \"USER\" from dual"
        << lines({"select tavro_user() \"USER\""})
        << lines({"select UPPER(SESSION_USER) \"user\""}) << lines({""});
    // PostgreSQL folds unquoted names to lower case, so "SIGLA" in quotes would not find a column
    // created as SIGLA without them; it is sent as "sigla". "Data" has lower-case letters, so its
    // case is intended and stays. SQLite compares names without regard to case and needs no
    // change.
    QTest::newRow("quoted upper-case names mean the unquoted ones")
        << "select M.\"SIGLA\", 1 \"Data\" from TAVRO_PEC.MOTIVO_DESCLASSIFICACAO M order by \"SIGLA\" DESC"
        << lines({"select M.\"SIGLA\", 1 \"Data\" from TAVRO_PEC__MOTIVO_DESCLASSIFICACAO M order by \"SIGLA\" DESC"})
        << lines({"select M.\"sigla\", 1 \"Data\" from TAVRO_PEC.MOTIVO_DESCLASSIFICACAO M order by \"sigla\" DESC"})
        << lines({""});
    // Several rules meet in one statement: SYSDATE sits four calls deep, a string holds an
    // accented letter, and the tables after FROM and JOIN have aliases that get no AS, since only
    // the target of an UPDATE or DELETE needs it. The routine of this row remains a call; the next
    // row has two that do not.
    QTest::newRow("DIA report")
        << "SELECT /*PRG# 7386 */ TRIM(USER) USUARIO, D.NUMERO_DIA,\n"
           "       CASE D.SEXO WHEN 'M' THEN 'Macho' WHEN 'F' THEN 'Fêmea' END SEXO,\n"
           "       CASE WHEN NVL(D.ID_IDADE, 0) = 0\n"
           "            THEN NVL(D.IDADE_MESES, TRUNC(MONTHS_BETWEEN(SYSDATE, D.DATA_NASCIMENTO))) || ' ' || 'Meses'\n"
           "            ELSE I.DESCRICAO END IDADE,\n"
           "       TAVRO_PEC.PKG_GTA.CONCATENA_MOTIVOS_DESCLAS(d.id_dia) MOTIVO_DESCLASSIFICACAO\n"
           "  FROM TAVRO_PEC.DIA D\n  JOIN TAVRO_PEC.GTA G ON G.ID_GTA = D.ID_GTA\n"
           "  LEFT JOIN TAVRO_PEC.IDADE I ON I.ID_IDADE = D.ID_IDADE\n"
           " WHERE G.ID_GTA IN ( SELECT numero FROM tavro.clausula_in WHERE chave = 0 )\n"
           "   AND D.id_sem_brinco IS NULL\n ORDER BY G.ID_GTA"
        << lines({"SELECT /*PRG# 7386 */ TRIM(tavro_user()) USUARIO, D.NUMERO_DIA,\n"
                  "       CASE D.SEXO WHEN 'M' THEN 'Macho' WHEN 'F' THEN 'Fêmea' END SEXO,\n"
                  "       CASE WHEN COALESCE(D.ID_IDADE, 0) = 0\n"
                  "            THEN COALESCE(D.IDADE_MESES, TRUNC(MONTHS_BETWEEN(tavro_sysdate(), D.DATA_NASCIMENTO)))"
                  " || ' ' || 'Meses'\n"
                  "            ELSE I.DESCRICAO END IDADE,\n"
                  "       tavro_pec__pkg_gta__concatena_motivos_desclas(d.id_dia) MOTIVO_DESCLASSIFICACAO\n"
                  "  FROM TAVRO_PEC__DIA D\n  JOIN TAVRO_PEC__GTA G ON G.ID_GTA = D.ID_GTA\n"
                  "  LEFT JOIN TAVRO_PEC__IDADE I ON I.ID_IDADE = D.ID_IDADE\n"
                  " WHERE G.ID_GTA IN ( SELECT numero FROM tavro__clausula_in WHERE chave = 0 )\n"
                  "   AND D.id_sem_brinco IS NULL\n ORDER BY G.ID_GTA"})
        << lines({"SELECT /*PRG# 7386 */ TRIM(UPPER(SESSION_USER)) USUARIO, D.NUMERO_DIA,\n"
                  "       CASE D.SEXO WHEN 'M' THEN 'Macho' WHEN 'F' THEN 'Fêmea' END SEXO,\n"
                  "       CASE WHEN COALESCE(D.ID_IDADE, 0) = 0\n"
                  "            THEN COALESCE(D.IDADE_MESES, TRUNC(MONTHS_BETWEEN(LOCALTIMESTAMP(0), "
                  "D.DATA_NASCIMENTO))) || ' ' || 'Meses'\n"
                  "            ELSE I.DESCRICAO END IDADE,\n"
                  "       tavro_pec.pkg_gta__concatena_motivos_desclas(d.id_dia) MOTIVO_DESCLASSIFICACAO\n"
                  "  FROM TAVRO_PEC.DIA D\n  JOIN TAVRO_PEC.GTA G ON G.ID_GTA = D.ID_GTA\n"
                  "  LEFT JOIN TAVRO_PEC.IDADE I ON I.ID_IDADE = D.ID_IDADE\n"
                  " WHERE G.ID_GTA IN ( SELECT numero FROM tavro.clausula_in WHERE chave = 0 )\n"
                  "   AND D.id_sem_brinco IS NULL\n ORDER BY G.ID_GTA"})
        << lines({""});
    // Two routines are replaced by subqueries that compare with R and G of the outer statement;
    // their own aliases begin with tavro_ so that they do not hide those. The clause P_DATA_ABATE
    // lies inside one comment: its table name keeps the dot, ::DATA becomes :DATA and nothing is
    // bound for it. P_NUMERO_DIA has a closed comment at each end, so the clause between them is
    // live and NUMERO_DIA becomes number 2 after EMPRESA.
    QTest::newRow("lot list with one clause switched off")
        << "SELECT G.*, NVL(LA.DATA, TRUNC(SYSDATE)) DATA,\n"
           "       SUBSTR(TAVRO_PEC.PKG_ITEM_RECEBIMENTO_GADO.ESPECIE_GADO_RECEBIMENTO(R.ID_RECEBIMENTO_GADO, "
           "G.ID_LOTE_ABATE), 1, 100) ESPECIE,\n"
           "       CASE WHEN G.ID_LOTE_ABATE IS NULL THEN TAVRO_PEC.PKG_GTA.CONCATENA_SEQUENCIA_LOTE"
           "(R.ID_RECEBIMENTO_GADO) ELSE CAST(LA.SEQUENCIA AS VARCHAR(10)) END SEQUENCIA\n"
           "  FROM TAVRO_PEC.RECEBIMENTO_GADO R\n"
           "  JOIN TAVRO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = R.ID_ORDEM_COMPRA_GADO\n"
           "  LEFT JOIN TAVRO_PEC.GTA G ON G.ID_RECEBIMENTO_GADO = R.ID_RECEBIMENTO_GADO\n"
           "  LEFT JOIN TAVRO_PEC.LOTE_ABATE LA ON LA.ID_LOTE_ABATE = G.ID_LOTE_ABATE\n"
           " WHERE O.CODIGO_EMPRESA = NVL(G.CODIGO_EMPRESA, O.CODIGO_EMPRESA)\n"
           "   AND O.CODIGO_EMPRESA = :EMPRESA\n"
           "/*P_DATA_ABATE(R)\n"
           "   AND EXISTS (SELECT 1 FROM TAVRO_PEC.LOTE_ABATE LO WHERE LO.ID_ORDEM_COMPRA_GADO = "
           "O.ID_ORDEM_COMPRA_GADO AND LO.DATA = ::DATA)P_DATA_ABATE(R)*/\n"
           "/*P_NUMERO_DIA(I)*/\n"
           "   AND G.ID_GTA IN (SELECT D.ID_GTA FROM TAVRO_PEC.DIA D WHERE D.NUMERO_DIA = :NUMERO_DIA)"
           "/*P_NUMERO_DIA(F)*/"
        << lines({"SELECT G.*, COALESCE(LA.DATA, TRUNC(tavro_sysdate())) DATA,\n"
                  "       SUBSTR((SELECT COALESCE(group_concat(tavro_e.NOME, ', '), 'Bovina') FROM (SELECT DISTINCT"
                  " CASE tavro_g.ESPECIE_ANIMAL WHEN 'B' THEN 'Bovina' WHEN 'S' THEN 'Suína' WHEN 'O' THEN 'Ovina'"
                  " WHEN 'E' THEN 'Equina' WHEN 'L' THEN 'Bubalina' ELSE tavro_g.ESPECIE_ANIMAL END NOME"
                  " FROM TAVRO_PEC__GTA tavro_g WHERE tavro_g.ID_RECEBIMENTO_GADO = R.ID_RECEBIMENTO_GADO"
                  " AND (G.ID_LOTE_ABATE IS NULL OR tavro_g.ID_LOTE_ABATE = G.ID_LOTE_ABATE)"
                  " AND tavro_g.ESPECIE_ANIMAL IS NOT NULL ORDER BY 1) tavro_e), 1, 100) ESPECIE,\n"
                  "       CASE WHEN G.ID_LOTE_ABATE IS NULL THEN (SELECT group_concat(tavro_s.SEQUENCIA, ', ')"
                  " FROM (SELECT DISTINCT tavro_l.SEQUENCIA FROM TAVRO_PEC__ITEM_RECEBIMENTO_GADO tavro_i"
                  " JOIN TAVRO_PEC__LOTE_ABATE_CURRAL tavro_c ON tavro_c.ID_ITEM_RECEBIMENTO_GADO = tavro_i.ID_ITEM_RECEBIMENTO_GADO"
                  " JOIN TAVRO_PEC__LOTE_ABATE tavro_l ON tavro_l.ID_LOTE_ABATE = tavro_c.ID_LOTE_ABATE"
                  " WHERE tavro_i.ID_RECEBIMENTO_GADO = R.ID_RECEBIMENTO_GADO AND tavro_l.SEQUENCIA IS NOT NULL"
                  " ORDER BY tavro_l.SEQUENCIA) tavro_s) ELSE CAST(LA.SEQUENCIA AS VARCHAR(10)) END SEQUENCIA\n"
                  "  FROM TAVRO_PEC__RECEBIMENTO_GADO R\n"
                  "  JOIN TAVRO_PEC__ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = R.ID_ORDEM_COMPRA_GADO\n"
                  "  LEFT JOIN TAVRO_PEC__GTA G ON G.ID_RECEBIMENTO_GADO = R.ID_RECEBIMENTO_GADO\n"
                  "  LEFT JOIN TAVRO_PEC__LOTE_ABATE LA ON LA.ID_LOTE_ABATE = G.ID_LOTE_ABATE\n"
                  " WHERE O.CODIGO_EMPRESA = COALESCE(G.CODIGO_EMPRESA, O.CODIGO_EMPRESA)\n"
                  "   AND O.CODIGO_EMPRESA = ?1\n"
                  "/*P_DATA_ABATE(R)\n"
                  "   AND EXISTS (SELECT 1 FROM TAVRO_PEC.LOTE_ABATE LO WHERE LO.ID_ORDEM_COMPRA_GADO = "
                  "O.ID_ORDEM_COMPRA_GADO AND LO.DATA = :DATA)P_DATA_ABATE(R)*/\n"
                  "/*P_NUMERO_DIA(I)*/\n"
                  "   AND G.ID_GTA IN (SELECT D.ID_GTA FROM TAVRO_PEC__DIA D WHERE D.NUMERO_DIA = ?2)"
                  "/*P_NUMERO_DIA(F)*/"})
        << lines({"SELECT G.*, COALESCE(LA.DATA, TRUNC(LOCALTIMESTAMP(0))) DATA,\n"
                  "       SUBSTR((SELECT coalesce(string_agg(tavro_e.nome, ', ' ORDER BY tavro_e.nome), 'Bovina')"
                  " FROM (SELECT DISTINCT CASE tavro_g.especie_animal WHEN 'B' THEN 'Bovina' WHEN 'S' THEN 'Suína'"
                  " WHEN 'O' THEN 'Ovina' WHEN 'E' THEN 'Equina' WHEN 'L' THEN 'Bubalina'"
                  " ELSE tavro_g.especie_animal END AS nome FROM tavro_pec.gta tavro_g"
                  " WHERE tavro_g.id_recebimento_gado = R.ID_RECEBIMENTO_GADO"
                  " AND (G.ID_LOTE_ABATE IS NULL OR tavro_g.id_lote_abate = G.ID_LOTE_ABATE)"
                  " AND tavro_g.especie_animal IS NOT NULL) tavro_e), 1, 100) ESPECIE,\n"
                  "       CASE WHEN G.ID_LOTE_ABATE IS NULL THEN (SELECT string_agg(tavro_s.sequencia::text, ', '"
                  " ORDER BY tavro_s.sequencia) FROM (SELECT DISTINCT tavro_l.sequencia"
                  " FROM tavro_pec.item_recebimento_gado tavro_i"
                  " JOIN tavro_pec.lote_abate_curral tavro_c ON tavro_c.id_item_recebimento_gado = tavro_i.id_item_recebimento_gado"
                  " JOIN tavro_pec.lote_abate tavro_l ON tavro_l.id_lote_abate = tavro_c.id_lote_abate"
                  " WHERE tavro_i.id_recebimento_gado = R.ID_RECEBIMENTO_GADO AND tavro_l.sequencia IS NOT NULL)"
                  " tavro_s) ELSE CAST(LA.SEQUENCIA AS VARCHAR(10)) END SEQUENCIA\n"
                  "  FROM TAVRO_PEC.RECEBIMENTO_GADO R\n"
                  "  JOIN TAVRO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = R.ID_ORDEM_COMPRA_GADO\n"
                  "  LEFT JOIN TAVRO_PEC.GTA G ON G.ID_RECEBIMENTO_GADO = R.ID_RECEBIMENTO_GADO\n"
                  "  LEFT JOIN TAVRO_PEC.LOTE_ABATE LA ON LA.ID_LOTE_ABATE = G.ID_LOTE_ABATE\n"
                  " WHERE O.CODIGO_EMPRESA = COALESCE(G.CODIGO_EMPRESA, O.CODIGO_EMPRESA)\n"
                  "   AND O.CODIGO_EMPRESA = $1\n"
                  "/*P_DATA_ABATE(R)\n"
                  "   AND EXISTS (SELECT 1 FROM TAVRO_PEC.LOTE_ABATE LO WHERE LO.ID_ORDEM_COMPRA_GADO = "
                  "O.ID_ORDEM_COMPRA_GADO AND LO.DATA = :DATA)P_DATA_ABATE(R)*/\n"
                  "/*P_NUMERO_DIA(I)*/\n"
                  "   AND G.ID_GTA IN (SELECT D.ID_GTA FROM TAVRO_PEC.DIA D WHERE D.NUMERO_DIA = $2)"
                  "/*P_NUMERO_DIA(F)*/"})
        << lines({"EMPRESA,NUMERO_DIA"});
    // The empty parentheses of OVER () belong to a window function and pass through. A parameter
    // may also share its name with a table: :GTA is bound, and it is not confused with
    // TAVRO_PEC.GTA.
    QTest::newRow("DIA register: window count and anomalies")
        << "SELECT /*PRG# 7387*/ D.*, CASE D.SEXO WHEN 'M' THEN 'Macho' WHEN 'F' THEN 'Femea' END DESCRICAO_SEXO,\n"
           "       COUNT(D.ID_DIA) OVER () QTDE,\n"
           "       SUBSTR(tavro_pec.pkg_historico_anomalia_dia.concatena_anomalias_dia(d.id_dia), 1, 70) "
           "MOTIVOS_DESCLAS\n"
           "  FROM TAVRO_PEC.DIA D\n WHERE D.ID_GTA = :GTA\n ORDER BY d.id_dia, d.id_sem_brinco"
        << lines({"SELECT /*PRG# 7387*/ D.*, CASE D.SEXO WHEN 'M' THEN 'Macho' WHEN 'F' THEN 'Femea' END "
                  "DESCRICAO_SEXO,\n"
                  "       COUNT(D.ID_DIA) OVER () QTDE,\n"
                  "       SUBSTR(tavro_pec__pkg_historico_anomalia_dia__concatena_anomalias_dia(d.id_dia), 1, 70) "
                  "MOTIVOS_DESCLAS\n"
                  "  FROM TAVRO_PEC__DIA D\n WHERE D.ID_GTA = ?1\n ORDER BY d.id_dia, d.id_sem_brinco"})
        << lines({"SELECT /*PRG# 7387*/ D.*, CASE D.SEXO WHEN 'M' THEN 'Macho' WHEN 'F' THEN 'Femea' END "
                  "DESCRICAO_SEXO,\n"
                  "       COUNT(D.ID_DIA) OVER () QTDE,\n"
                  "       SUBSTR(tavro_pec.pkg_historico_anomalia_dia__concatena_anomalias_dia(d.id_dia), 1, 70) "
                  "MOTIVOS_DESCLAS\n"
                  "  FROM TAVRO_PEC.DIA D\n WHERE D.ID_GTA = $1\n ORDER BY d.id_dia, d.id_sem_brinco"})
        << lines({"GTA"});
    // The comment before BEGIN does not keep the text from being read as a block, and it is
    // dropped together with BEGIN. Numbering starts again in each statement, so
    // ID_RECEBIMENTO_GADO is number 1 of the second insert, not number 2. A caller has to bind
    // each statement from its own list.
    QTest::newRow("disqualify lot: block of inserts with sequences")
        << "/*PRG# 7570*/\nBEGIN\n"
           "  INSERT INTO TAVRO_PEC.HISTORICO_ANOMALIA_GTA (ID_HISTORICO_ANOMALIA_GTA, ID_GTA, "
           "RESULTADO_CLASSIFICACAO, MOTIVO_DESCLASSIFICACAO)\n"
           "  SELECT TAVRO_PEC.SQ_HISTORICO_ANOMALIA_GTA.NEXTVAL, :ID_GTA, 'EX', M.SIGLA\n"
           "    FROM TAVRO_PEC.MOTIVO_DESCLASSIFICACAO M\n"
           "   WHERE M.SIGLA IN (SELECT CARACTER FROM TAVRO.CLAUSULA_IN WHERE CHAVE = 10);\n"
           "  INSERT INTO TAVRO_PEC.HISTORICO_ANOMALIA (ID_HISTORICO_ANOMALIA, ID_REGISTRO_ABATE, PONTO_CONTROLE)\n"
           "  SELECT TAVRO_PEC.SQ_HISTORICO_ANOMALIA.NEXTVAL, R.ID_REGISTRO_ABATE, 'CUR'\n"
           "    FROM TAVRO_PEC.REGISTRO_ABATE R\n"
           "    JOIN TAVRO_PEC.LOTE_ABATE_CURRAL LC ON LC.ID_LOTE_ABATE = R.ID_LOTE_ABATE\n"
           "    JOIN TAVRO_PEC.ITEM_RECEBIMENTO_GADO IR ON IR.ID_ITEM_RECEBIMENTO_GADO = LC.ID_ITEM_RECEBIMENTO_GADO\n"
           "   WHERE IR.ID_RECEBIMENTO_GADO = :ID_RECEBIMENTO_GADO;\n"
           "END;"
        << lines({"INSERT INTO TAVRO_PEC__HISTORICO_ANOMALIA_GTA (ID_HISTORICO_ANOMALIA_GTA, ID_GTA, "
                  "RESULTADO_CLASSIFICACAO, MOTIVO_DESCLASSIFICACAO)\n"
                  "  SELECT tavro_nextval('TAVRO_PEC.SQ_HISTORICO_ANOMALIA_GTA'), ?1, 'EX', M.SIGLA\n"
                  "    FROM TAVRO_PEC__MOTIVO_DESCLASSIFICACAO M\n"
                  "   WHERE M.SIGLA IN (SELECT CARACTER FROM TAVRO__CLAUSULA_IN WHERE CHAVE = 10)",
                  "INSERT INTO TAVRO_PEC__HISTORICO_ANOMALIA (ID_HISTORICO_ANOMALIA, ID_REGISTRO_ABATE, "
                  "PONTO_CONTROLE)\n"
                  "  SELECT tavro_nextval('TAVRO_PEC.SQ_HISTORICO_ANOMALIA'), R.ID_REGISTRO_ABATE, 'CUR'\n"
                  "    FROM TAVRO_PEC__REGISTRO_ABATE R\n"
                  "    JOIN TAVRO_PEC__LOTE_ABATE_CURRAL LC ON LC.ID_LOTE_ABATE = R.ID_LOTE_ABATE\n"
                  "    JOIN TAVRO_PEC__ITEM_RECEBIMENTO_GADO IR ON IR.ID_ITEM_RECEBIMENTO_GADO = LC.ID_ITEM_RECEBIMENTO_GADO\n"
                  "   WHERE IR.ID_RECEBIMENTO_GADO = ?1"})
        << lines({"INSERT INTO TAVRO_PEC.HISTORICO_ANOMALIA_GTA (ID_HISTORICO_ANOMALIA_GTA, ID_GTA, "
                  "RESULTADO_CLASSIFICACAO, MOTIVO_DESCLASSIFICACAO)\n"
                  "  SELECT nextval('tavro_pec.sq_historico_anomalia_gta'), $1, 'EX', M.SIGLA\n"
                  "    FROM TAVRO_PEC.MOTIVO_DESCLASSIFICACAO M\n"
                  "   WHERE M.SIGLA IN (SELECT CARACTER FROM TAVRO.CLAUSULA_IN WHERE CHAVE = 10)",
                  "INSERT INTO TAVRO_PEC.HISTORICO_ANOMALIA (ID_HISTORICO_ANOMALIA, ID_REGISTRO_ABATE, "
                  "PONTO_CONTROLE)\n"
                  "  SELECT nextval('tavro_pec.sq_historico_anomalia'), R.ID_REGISTRO_ABATE, 'CUR'\n"
                  "    FROM TAVRO_PEC.REGISTRO_ABATE R\n"
                  "    JOIN TAVRO_PEC.LOTE_ABATE_CURRAL LC ON LC.ID_LOTE_ABATE = R.ID_LOTE_ABATE\n"
                  "    JOIN TAVRO_PEC.ITEM_RECEBIMENTO_GADO IR ON IR.ID_ITEM_RECEBIMENTO_GADO = LC.ID_ITEM_RECEBIMENTO_GADO\n"
                  "   WHERE IR.ID_RECEBIMENTO_GADO = $1"})
        << lines({"ID_GTA", "ID_RECEBIMENTO_GADO"});
    // A subquery in FROM without an alias is given tavro_sub1, for servers that insist on one. It
    // goes directly after the closing parenthesis, ahead of the comments, so that whatever is put
    // in their place still follows a complete FROM clause.
    QTest::newRow("search dialog around a caller's statement")
        << "SELECT * FROM (\nselect UF \"Sigla\", NOME \"Descricao\" from TAVRO_MAT.ESTADO\n)\n"
           "/* Clausula WHERE */\n/* Clausula ORDER BY */\nORDER BY \"Sigla\""
        << lines({"SELECT * FROM (\nselect UF \"Sigla\", NOME \"Descricao\" from TAVRO_MAT__ESTADO\n) tavro_sub1\n"
                  "/* Clausula WHERE */\n/* Clausula ORDER BY */\nORDER BY \"Sigla\""})
        << lines({"SELECT * FROM (\nselect UF \"Sigla\", NOME \"Descricao\" from TAVRO_MAT.ESTADO\n) tavro_sub1\n"
                  "/* Clausula WHERE */\n/* Clausula ORDER BY */\nORDER BY \"Sigla\""})
        << lines({""});
    // The result is an empty list, not one statement with an empty text; a caller that loops over
    // the list sends nothing.
    QTest::newRow("update statement that is a comment only runs nothing")
        << "/* inserido para permitir alterar */" << QStringList() << QStringList() << QStringList();
}

void TestSqlText::statements()
{
    QFETCH(QString, sql);
    QFETCH(QStringList, sqlite);
    QFETCH(QStringList, postgres);
    QFETCH(QStringList, binds);

    // The same source text is rendered for both dialects within one row, so a rule that is changed
    // for one backend shows at once whether the other still gets its expected text.
    const QList<RenderedStatement> lite = db::renderStatement(sql, db::sqliteDialect());
    const QList<RenderedStatement> pg = db::renderStatement(sql, db::postgresDialect());
    // QCOMPARE leaves the function at the first difference. When the SQLite text is wrong, the
    // PostgreSQL text and the bound names of that row are not compared in that run.
    QCOMPARE(texts(lite), sqlite);
    QCOMPARE(texts(pg), postgres);
    // The QFETCH above declares a local variable named binds, which hides the helper function; the
    // leading :: is needed to reach the function. Both dialects are held to the same list, so a
    // caller can bind values without asking which backend it talks to.
    QCOMPARE(::binds(lite), binds);
    QCOMPARE(::binds(pg), binds);
}

// Rules at their edges; SQLite output only where the two dialects do not differ in the point tested.
void TestSqlText::edgeCases_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QStringList>("sqlite");
    QTest::addColumn<QStringList>("binds");

    // Traced through: :A opens position 1 and :a reuses it, :b opens position 2 and :B reuses it,
    // and the last :a is 1 again. The list of names keeps the spelling met first, hence A and b.
    QTest::newRow("repeated parameter, names differing in case")
        << "select :A + :a, :b, :B from dual where x = :a"
        << lines({"select ?1 + ?1, ?2, ?2 where x = ?1"}) << lines({"A,b"});
    // Only :Z is bound. In comments a single colon is copied and a doubled one shrinks to one, so
    // :X stays and ::Y becomes :Y. The same holds for a comment that runs to the end of its line.
    QTest::newRow("parameters in comments stay text, escaped colons become one")
        << "select /* :X and ::Y */ :Z -- :W ::V\nfrom t"
        << lines({"select /* :X and :Y */ ?1 -- :W :V\nfrom t"}) << lines({"Z"});
    // The doubled quote in 'a''b :C' does not end the string, so :C is still inside it. Words that
    // would be replaced elsewhere, such as SYSDATE and USER, are left as they are between quotes
    // of either kind.
    QTest::newRow("strings and quoted names are left alone")
        << "select ':NAME', 'a''b :C', \"x:Y\", 'SYSDATE', \"USER\" from t"
        << lines({"select ':NAME', 'a''b :C', \"x:Y\", 'SYSDATE', \"USER\" from t"}) << lines({""});
    // The doubled colon is an escape for one colon, so y is not a parameter. Inside a string
    // nothing is unescaped and '::' keeps both.
    QTest::newRow("escaped colon outside comments and strings")
        << "select x::y, '::' from t" << lines({"select x:y, '::' from t"}) << lines({""});
    // After a dot or after AS the word is a column or an alias. Only the last sysdate stands where
    // a value is expected, and it alone is replaced.
    QTest::newRow("USER and SYSDATE as names are not values")
        << "select T.USER, T.SYSDATE, 1 AS USER, sysdate from t"
        << lines({"select T.USER, T.SYSDATE, 1 AS USER, tavro_sysdate() from t"}) << lines({""});
    // Inside parentheses the blank before FROM goes too, giving (select 1) without a gap. In the
    // second subquery the line break after DUAL is kept before the parenthesis.
    QTest::newRow("FROM DUAL inside a subquery and before a line break")
        << "select (select 1 from dual) a,\n (select 2 from DUAL\n) b from dual"
        << lines({"select (select 1) a,\n (select 2\n) b"}) << lines({""});
    // The line break before FROM ends the comment. If it were removed along with FROM DUAL, the
    // WHERE would become part of the comment and the condition would be lost without any error.
    QTest::newRow("FROM DUAL after a line comment keeps the line break")
        << "select 1 -- one\nfrom dual where 1 = 1" << lines({"select 1 -- one\n where 1 = 1"}) << lines({""});
    // Outside a block, too, the closing semicolon and the blanks after it are not sent.
    QTest::newRow("trailing semicolon is dropped")
        << "select 1 from dual;\n" << lines({"select 1"}) << lines({""});
    QTest::newRow("semicolon inside a string or comment does not split")
        << "select ';' /* ; */ from t" << lines({"select ';' /* ; */ from t"}) << lines({""});
    QTest::newRow("empty text") << "" << QStringList() << QStringList();
    // Like the empty text, a text without any token outside its comments gives no statement at
    // all.
    QTest::newRow("blanks and comments only") << "  \n-- x\n/* y */ " << QStringList() << QStringList();
    // Blank lines, a tag and a lower-case begin still open a block. The NULL statement does
    // nothing and leaves no entry, ROLLBACK WORK is the same as ROLLBACK, and the label after END
    // is accepted. Two of the three inner statements remain.
    QTest::newRow("block with blank lines, tag, label, NULL and ROLLBACK")
        << "\n\n   /*PRG# 7570*/ begin\n  null;\n  delete tavro.clausula_in where chave = :k;\n  rollback work;\n"
           "end bloco;\n"
        << lines({"delete FROM tavro__clausula_in where chave = ?1", "<ROLLBACK>"}) << lines({"k", ""});
    // The END of the CASE has to be matched with its CASE. If it were taken for the end of the
    // block, the update would be cut off there and the commit after it would be lost.
    QTest::newRow("END of a CASE does not end the block")
        << "BEGIN UPDATE TAVRO_PEC.GTA SET FECHADO = CASE WHEN :F = 1 THEN 1 ELSE 0 END; COMMIT; END;"
        << lines({"UPDATE TAVRO_PEC__GTA SET FECHADO = CASE WHEN ?1 = 1 THEN 1 ELSE 0 END", "<COMMIT>"})
        << lines({"F", ""});
    // In the first statement A is number 1. In the second, B appears first and takes number 1, so
    // A becomes number 2. The positions of one statement say nothing about those of the next.
    QTest::newRow("each statement of a block numbers its own parameters")
        << "BEGIN delete t where a = :A; delete u where b = :B and a = :A; END;"
        << lines({"delete FROM t where a = ?1", "delete FROM u where b = ?1 and a = ?2"}) << lines({"A", "B,A"});
    // FROM is added only when it is absent; a second one would be a syntax error.
    QTest::newRow("DELETE that has FROM already")
        << "DELETE FROM tavro_pec.dia WHERE id_dia = 1" << lines({"DELETE FROM tavro_pec__dia WHERE id_dia = 1"})
        << lines({""});
    // A name of three parts can mean schema, table and column, or schema, package and routine.
    // Here it is a column, so only the first dot changes and no parentheses are added.
    QTest::newRow("table column written with its schema")
        << "select TAVRO_PEC.GTA.ID_GTA from TAVRO_PEC.GTA"
        << lines({"select TAVRO_PEC__GTA.ID_GTA from TAVRO_PEC__GTA"}) << lines({""});
    // These routines are rendered as calls although the list of known routines does not hold them.
    // The second has no parentheses in the source and is given a pair; the third has them after a
    // blank and keeps both the blank and its argument. Compare the row above, where a name of
    // three parts remains a column.
    QTest::newRow("unlisted routine of a package is still a call")
        << "select tavro_pec.pkg_novo.rotina(1), tavro_pec.pkg_novo.outra, tavro_fis.contabil.saldo (2) from dual"
        << lines({"select tavro_pec__pkg_novo__rotina(1), tavro_pec__pkg_novo__outra(), tavro_fis__contabil__saldo (2)"})
        << lines({""});
    // Without the blank, the text has exactly the shape of a routine call. The capitals in the
    // result show that it was still taken for a table.
    QTest::newRow("table followed by its column list without a blank")
        << "INSERT INTO TAVRO.CLAUSULA_IN(CHAVE, NUMERO) VALUES (1, 2)"
        << lines({"INSERT INTO TAVRO__CLAUSULA_IN(CHAVE, NUMERO) VALUES (1, 2)"}) << lines({""});
    // The search for arguments has to look past the blank. Otherwise an empty pair of parentheses
    // would be put in front of the real ones, giving permissao_empresa() (1).
    QTest::newRow("routine with a blank before its arguments")
        << "select TAVRO.PERMISSAO_EMPRESA (1) from dual" << lines({"select tavro__permissao_empresa (1)"})
        << lines({""});
    // The schema has to match as a whole: TAVROX only begins like a known one and is left alone. A
    // schema in quotes is not rewritten either, and SYS.X.Y shows that three parts alone do not
    // make a routine.
    QTest::newRow("names of other schemas and quoted schemas are not touched")
        << "select SYS.X.Y, \"TAVRO\".GTA.ID, TAVROX.GTA from t"
        << lines({"select SYS.X.Y, \"TAVRO\".GTA.ID, TAVROX.GTA from t"}) << lines({""});
    // The comma inside the string ', ' and the one between the arguments of nvl must not split the
    // arguments of LISTAGG. P is met first and becomes ?1; Q, from the order clause, becomes ?2,
    // which is also their order in the rewritten call.
    QTest::newRow("LISTAGG with nested calls, parameters and no blank before GROUP's parenthesis")
        << "select listagg(nvl(x, :P), ', ') within group(order by :Q) from t"
        << lines({"select tavro_listagg(COALESCE(x, ?1), ', ', ?2) from t"}) << lines({"P,Q"});
    // A missing separator is written out as an empty string, so the SQLite function receives three
    // arguments in this form as well.
    QTest::newRow("LISTAGG without separator")
        << "select LISTAGG(x) WITHIN GROUP (ORDER BY y) from t"
        << lines({"select tavro_listagg(x, '', y) from t"}) << lines({""});
    // Without WITHIN GROUP there is no order key to move, so the call keeps its name and its
    // arguments.
    QTest::newRow("LISTAGG not followed by WITHIN GROUP is copied")
        << "select listagg(x, ',') from t" << lines({"select listagg(x, ',') from t"}) << lines({""});
    // NVL is replaced only where an argument list follows it. A column of that name, with or
    // without a table alias, stays.
    QTest::newRow("NVL as a column name is not a function")
        << "select t.nvl, nvl from t" << lines({"select t.nvl, nvl from t"}) << lines({""});
    // The innermost subquery has no alias and gets tavro_sub1, the one around it already has V,
    // and the one after UNION gets tavro_sub2. The counter runs through the whole statement and is
    // not reset by UNION, so the names stay distinct.
    QTest::newRow("subqueries in FROM get an alias when they have none")
        << "SELECT 0 SEL, V.* FROM (\nSELECT * FROM (\nselect 1 a from dual\n)) V\n"
           "/* Clausula WHERE */ WHERE a = 1 UNION select * from (select 2 from dual)"
        << lines({"SELECT 0 SEL, V.* FROM (\nSELECT * FROM (\nselect 1 a\n) tavro_sub1) V\n"
                  "/* Clausula WHERE */ WHERE a = 1 UNION select * from (select 2) tavro_sub2"})
        << lines({""});
    // A quoted alias counts as one, and the ON after the joined subquery is not mistaken for an
    // alias. Subqueries after IN and EXISTS are expressions, where an alias would be a syntax
    // error. The number counts the aliases given, so the second subquery gets tavro_sub1.
    QTest::newRow("subqueries with an alias, in a join and after IN")
        << "select * from (select 1 a from dual) \"X\" join (select 1 b from dual) on a = b "
           "where a in (select 1 from dual) and exists (select 1 from dual)"
        << lines({"select * from (select 1 a) \"X\" join (select 1 b) tavro_sub1 on a = b "
                  "where a in (select 1) and exists (select 1)"})
        << lines({""});
    // The dots in 1.5e3, .5, a.b and r.* do not start a schema name, so none of them turns into
    // underscores.
    QTest::newRow("numbers, operators and aliases pass through")
        << "select 1.5e3, .5, a.b*2, r.* from t r where c <> 2 and d || 'x' = 'y'"
        << lines({"select 1.5e3, .5, a.b*2, r.* from t r where c <> 2 and d || 'x' = 'y'"}) << lines({""});
}

void TestSqlText::edgeCases()
{
    QFETCH(QString, sql);
    QFETCH(QStringList, sqlite);
    QFETCH(QStringList, binds);

    const QList<RenderedStatement> lite = db::renderStatement(sql, db::sqliteDialect());
    QCOMPARE(texts(lite), sqlite);
    QCOMPARE(::binds(lite), binds);
}

// Every cut of a text that holds each kind of token (strings, comments, blocks, LISTAGG, routines)
// renders without hanging or crashing; what the server makes of it is the server's business.
void TestSqlText::malformedTextNeverBreaks()
{
    // The text mixes quotes, both kinds of comment, a block, nested calls and an escaped colon, so
    // that a cut can fall inside each of them: within the doubled quote of 'a''b', between the two
    // colons of ::1, or in the middle of a keyword.
    const QString sql = QStringLiteral(
        "/*PRG# 1*/ BEGIN DELETE TAVRO.CLAUSULA_IN T WHERE X = 'a''b' -- c\n AND Y = :P;"
        " select listagg(nvl(\"Q\", :R), ',') within group (order by TAVRO_PEC.PKG_GTA.CONCATENA_SEQUENCIA_LOTE(1))"
        " from dual; TAVRO.PKG_TAVRO.SET_EMPRESA(::1); COMMIT; END;");
    // The upper bound is included, so the loop starts with the empty text and ends with the
    // complete one.
    for (qsizetype n = 0; n <= sql.size(); ++n) {
        const QString cut = sql.left(n);
        for (const db::Dialect* d : {&db::sqliteDialect(), &db::postgresDialect()}) {
            for (const RenderedStatement& st : db::renderStatement(cut, *d)) {
                // A cut may leave nothing to send, but then there must be no statement. One of
                // kind Sql with an empty text would reach the server as an empty query.
                QVERIFY2(st.kind != RenderedStatement::Kind::Sql || !st.text.isEmpty(), qPrintable(cut));
                // The names are compared in capitals because the renderer treats :a and :A as one
                // parameter; comparing the spellings would miss a name that was given two
                // positions.
                QStringList upper;
                for (const QString& b : st.binds)
                    upper << b.toUpper();
                // removeDuplicates returns how many entries it took out, so zero means that each
                // name was there once. The cut is printed on failure, because the loop position
                // alone would not show which text broke.
                QVERIFY2(upper.removeDuplicates() == 0, qPrintable(cut)); // one position per name
            }
        }
    }
    // an unterminated string or comment is copied through to the server
    QCOMPARE(texts(db::renderStatement(QStringLiteral("select 'abc from t"), db::sqliteDialect())),
             lines({"select 'abc from t"}));
    // A comment that is never closed reaches to the end of the text, so :X is still inside it and
    // is copied instead of becoming a placeholder.
    QCOMPARE(texts(db::renderStatement(QStringLiteral("select 1 /* open :X"), db::sqliteDialect())),
             lines({"select 1 /* open :X"}));
    QCOMPARE(texts(db::renderStatement(QStringLiteral("select \"open from t"), db::sqliteDialect())),
             lines({"select \"open from t"}));
}

void TestSqlText::hostRoutineLookup()
{
    // The name is given in mixed case on purpose: the lookup ignores case, and qualifiedName()
    // returns the three parts in capitals, joined by dots.
    const db::HostRoutine* r = db::findHostRoutine(u"tavro_pec", u"Pkg_Gta", u"fechar_gta");
    // This check has to come before the lines that read from r: it leaves the test on a null
    // result, which is what the lookup gives for an unknown routine.
    QVERIFY(r);
    QCOMPARE(r->qualifiedName(), QStringLiteral("TAVRO_PEC.PKG_GTA.FECHAR_GTA"));
    QCOMPARE(r->argumentCount, 1);
    QVERIFY(r->procedure);
    // A null view in the place of the package means that the routine stands directly in its
    // schema.
    QVERIFY(db::findHostRoutine(u"TAVRO", QStringView(), u"PERMISSAO_EMPRESA"));
    // a routine that stands in the schema is not found under a package, nor a table as a routine
    QVERIFY(!db::findHostRoutine(u"TAVRO", u"PKG_TAVRO", u"PERMISSAO_EMPRESA"));
    QVERIFY(!db::findHostRoutine(u"TAVRO", QStringView(), u"CLAUSULA_IN"));
    QVERIFY(db::isHostSchema(u"tavro_fis"));
    // The schema is compared as a whole name; beginning with TAVRO is not enough.
    QVERIFY(!db::isHostSchema(u"TAVRO_X"));
    // the SQLite backend registers every routine under the name the renderer writes
    QCOMPARE(db::sqliteDialect().routineName(QStringLiteral("TAVRO"), QStringLiteral("PKG_TAVRO"),
                                             QStringLiteral("GET_EMPRESA")),
             QStringLiteral("tavro__pkg_tavro__get_empresa"));
}

void TestSqlText::perRowRoutinesWrittenInPlace_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<bool>("inPlace"); // on both backends

    // One routine name is written in lower case and the other in capitals, so the rows also show
    // that the replacement does not depend on case.
    const QString seq = QStringLiteral("tavro_pec.pkg_gta.concatena_sequencia_lote");
    const QString esp = QStringLiteral("TAVRO_PEC.PKG_ITEM_RECEBIMENTO_GADO.ESPECIE_GADO_RECEBIMENTO");
    // The simplest form that is replaced: an argument made of an alias and a column. Such a
    // reference can be copied into the subquery and still means the row of the outer statement.
    QTest::newRow("sequences of a column") << seq + QStringLiteral("(R.ID_RECEBIMENTO_GADO)") << true;
    QTest::newRow("species of two columns, blanks and a comment")
        << esp + QStringLiteral(" ( R.ID_RECEBIMENTO_GADO /* r */ ,G.ID_LOTE_ABATE )") << true;
    QTest::newRow("a parameter is rounded by the routine") << seq + QStringLiteral("(:RECEBIMENTO)") << false;
    QTest::newRow("an expression") << seq + QStringLiteral("(R.ID_RECEBIMENTO_GADO + 0)") << false;
    // Inside the subquery a bare column name would be resolved against the subquery's own table
    // first. The condition would then read tavro_i.ID_RECEBIMENTO_GADO = ID_RECEBIMENTO_GADO,
    // comparing the column with itself and matching every row that has a value. The call is
    // therefore kept.
    QTest::newRow("a column without its alias") << seq + QStringLiteral("(ID_RECEBIMENTO_GADO)") << false;
    QTest::newRow("a quoted column") << seq + QStringLiteral("(R.\"ID\")") << false;
    QTest::newRow("a host table's column") << seq + QStringLiteral("(TAVRO_PEC.GTA.ID_RECEBIMENTO_GADO)") << false;
    // This routine takes two arguments; with a different number it is left as a call, so that the
    // backend reports the mistake.
    QTest::newRow("too few arguments") << esp + QStringLiteral("(R.ID_RECEBIMENTO_GADO)") << false;
    QTest::newRow("an empty argument") << esp + QStringLiteral("(R.ID_RECEBIMENTO_GADO, )") << false;
    // Not every routine with a suitable argument is replaced; this one stays a call even for a
    // plain column with its alias.
    QTest::newRow("another routine") << QStringLiteral("tavro_pec.pkg_gta.concatena_motivos_desclas(D.ID_DIA)") << false;
}

// The routines the lot list calls per row become part of the statement on both backends, where a
// call would run a statement of its own per row.
void TestSqlText::perRowRoutinesWrittenInPlace()
{
    QFETCH(QString, call);
    QFETCH(bool, inPlace);

    // The call is wrapped in SUBSTR so that text follows it. The endsWith checks below then prove
    // that exactly the call was replaced and that nothing after its closing parenthesis was
    // swallowed.
    const QString sql = QStringLiteral("select SUBSTR(%1, 1, 100) X from TAVRO_PEC.RECEBIMENTO_GADO R").arg(call);
    const QString lite = texts(db::renderStatement(sql, db::sqliteDialect())).join(u'|');
    const QString pg = texts(db::renderStatement(sql, db::postgresDialect())).join(u'|');
    // The search depends on case: the statement of the test begins with a lower-case select, so a
    // capital SELECT after a parenthesis can only come from the subquery that was put in.
    QVERIFY2(lite.contains(QLatin1String("(SELECT ")) == inPlace, qPrintable(lite));
    // The opposite check: a call that is kept shows its package in the rendered name, in lower
    // case even when the source had capitals. Exactly one of the two marks may appear.
    QVERIFY2(lite.contains(QLatin1String("__pkg_")) != inPlace, qPrintable(lite));
    QVERIFY2(lite.endsWith(QLatin1String(", 1, 100) X from TAVRO_PEC__RECEBIMENTO_GADO R")), qPrintable(lite));
    if (inPlace) {
        // The subquery has to be tied to the row of the outer statement. The blank directly after
        // the column also shows that the argument was trimmed before it was copied.
        QVERIFY2(lite.contains(QLatin1String("= R.ID_RECEBIMENTO_GADO ")), qPrintable(lite));
        QVERIFY2(!lite.contains(QLatin1String("/* r */")), qPrintable(lite));
    }
    QVERIFY2(pg.contains(QLatin1String("(SELECT ")) == inPlace, qPrintable(pg));
    // PostgreSQL keeps the dot after the schema, so the mark of a call differs from the one for
    // SQLite. The tables inside the subquery also begin with tavro_pec., hence pkg_ has to be part
    // of the search.
    QVERIFY2(pg.contains(QLatin1String("tavro_pec.pkg_")) != inPlace, qPrintable(pg));
    QVERIFY2(pg.endsWith(QLatin1String(", 1, 100) X from TAVRO_PEC.RECEBIMENTO_GADO R")), qPrintable(pg));
    if (inPlace) {
        QVERIFY2(pg.contains(QLatin1String("= R.ID_RECEBIMENTO_GADO ")), qPrintable(pg));
        QVERIFY2(!pg.contains(QLatin1String("/* r */")), qPrintable(pg));
    }
}

void TestSqlText::findParamNames_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QStringList>("names");

    // Four occurrences give two names, each in the spelling of its first appearance. This matches
    // the order in which the renderer hands out positions.
    QTest::newRow("in order of first appearance, case-insensitive once")
        << "select :B, :a, :b, :A from t" << lines({"B", "a"});
    // The scan differs from the renderer here: it reports names inside comments, while the
    // renderer gives them no placeholder. A name from this list may thus be absent from the bound
    // names of the rendered statement.
    QTest::newRow("comments count") << "select 1 /* :C */ -- :D\n from t where e = :E" << lines({"C", "D", "E"});
    QTest::newRow("strings and quoted names do not")
        << "select ':X', 'it''s :Y', \"a:Z\" from t where w = :W" << lines({"W"});
    // Colons are read in pairs from the left: ::y and ::z are escapes, while in :::v the first two
    // are the escape and the third begins the parameter v.
    QTest::newRow("escaped colon") << "select x::y, ::z, :::v from t" << lines({"v"});
    QTest::newRow("numbered parameter") << "select mensagem_erro(:1) from dual" << lines({"1"});
    // Since comments count, it is the doubled colon that hides DATA from the scan, not the comment
    // around it.
    QTest::newRow("switched-off clause has none")
        << "where a = :EMPRESA\n/*P_DATA_ABATE(R) and d = ::DATA P_DATA_ABATE(R)*/" << lines({"EMPRESA"});
    // The first colon is inside a string and the second is followed by a blank, so neither starts
    // a name and the list is empty.
    QTest::newRow("colon without a name") << "select ':' || : || x from t" << QStringList();
}

void TestSqlText::findParamNames()
{
    QFETCH(QString, sql);
    QFETCH(QStringList, names);
    QCOMPARE(db::findParamNames(sql), names);
}

void TestSqlText::bindTypes_data()
{
    QTest::addColumn<QVariant>("value");
    // The enum value is stored as a plain int, and bindTypes() converts its result the same way
    // before it compares.
    QTest::addColumn<int>("type");
    QTest::newRow("int") << QVariant(int(-3)) << int(db::ParamType::Integer);
    // fromValue keeps the exact C++ type in the variant. The QVariant constructors have no
    // overload for the short types, so a short passed to one would arrive as an int and the row
    // would repeat the one above.
    QTest::newRow("unsigned long") << QVariant::fromValue(ulong(7)) << int(db::ParamType::Integer);
    QTest::newRow("unsigned short") << QVariant::fromValue(ushort(7)) << int(db::ParamType::Integer);
    QTest::newRow("short") << QVariant::fromValue(short(-7)) << int(db::ParamType::Integer);
    // A boolean is bound as a number, so a flag is compared with 0 or 1 in the statements.
    QTest::newRow("bool") << QVariant(true) << int(db::ParamType::Integer);
    QTest::newRow("double") << QVariant(1.5) << int(db::ParamType::Float);
    // A date without a time shares the type of a full timestamp.
    QTest::newRow("date") << QVariant(QDate(2024, 3, 1)) << int(db::ParamType::DateTime);
    QTest::newRow("bytes") << QVariant(QByteArray("x")) << int(db::ParamType::Blob);
    // The type follows the type of the variant, not its content: a string made of digits is still
    // bound as text.
    QTest::newRow("text") << QVariant(QStringLiteral("7")) << int(db::ParamType::Text);
}

void TestSqlText::bindTypes()
{
    QFETCH(QVariant, value);
    QFETCH(int, type);
    QCOMPARE(int(db::paramTypeOf(value)), type);
}

void TestSqlText::quotedIdentifiers_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("quoted");
    QTest::addColumn<QString>("onPostgres");
    // Without any lower-case letter the name is taken to mean the unquoted one, which PostgreSQL
    // stores in lower case. SQLite gets the name as quoted.
    QTest::newRow("upper case") << "SIGLA" << "\"SIGLA\"" << "\"sigla\"";
    QTest::newRow("mixed case") << "Nome" << "\"Nome\"" << "\"Nome\"";
    // The quote inside the name is doubled, so the rest of the text remains part of the identifier
    // instead of becoming SQL. Lowering the name for PostgreSQL must leave the doubled quote
    // intact, as the third column shows.
    QTest::newRow("a quote cannot end it") << "A\" OR 1=1 --" << "\"A\"\" OR 1=1 --\"" << "\"a\"\" or 1=1 --\"";
}

void TestSqlText::quotedIdentifiers()
{
    QFETCH(QString, name);
    QFETCH(QString, quoted);
    QFETCH(QString, onPostgres);
    QCOMPARE(db::quotedIdentifier(name), quoted);
    // serverQuotedName takes the name with its quotes already on, so it is given the quoted form
    // and not the bare name.
    QCOMPARE(db::sqliteDialect().serverQuotedName(quoted), quoted);
    QCOMPARE(db::postgresDialect().serverQuotedName(quoted), onPostgres);
}

void TestSqlText::connectionStrings_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("sqlite");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("role");
    // The blanks around the string are dropped, the path ends at the question mark, and %20 in the
    // user is decoded to a blank. The last column is empty because SQLite has no roles to switch
    // to.
    QTest::newRow("database file with its user") << "  sqlite:/dados/planta.db?user=ana%20maria " << true
                                                 << "/dados/planta.db" << "ana maria" << QString();
    // The scheme is recognised in capitals too, and a relative path is kept as it is. Without a
    // user parameter the user is empty.
    QTest::newRow("database file, upper case scheme") << "SQLITE:planta.db" << true << "planta.db" << QString() << QString();
    // A text without the sqlite scheme belongs to the server. The quotes around the value keep the
    // blank inside it and are not part of the user name.
    QTest::newRow("server, key and value") << "host=planta user='a b'" << false << QString() << "a b"
                                           << "SET ROLE TAVRO_USER";
    // In the address form the user is the part before the @ sign. The path stays empty for a
    // server, although the address has one.
    QTest::newRow("server address") << "postgres://ana@planta/erp" << false << QString() << "ana" << "SET ROLE TAVRO_USER";
}

void TestSqlText::connectionStrings()
{
    QFETCH(QString, text);
    QFETCH(bool, sqlite);
    QFETCH(QString, path);
    QFETCH(QString, user);
    QFETCH(QString, role);
    const db::ConnectionString s(text);
    QCOMPARE(s.backend() == db::Backend::Sqlite, sqlite);
    // QString treats a null and an empty string as equal, so the rows with QString() demand only
    // that there is no text, not that the result is null.
    QCOMPARE(s.sqlitePath(), path);
    QCOMPARE(s.user(), user);
    // The dialect is reached through the connection string, so this also checks that the backend
    // that was read and the dialect that goes with it agree.
    QCOMPARE(s.dialect().roleStatement(u"TAVRO_USER"), role);
}

// The guiless main creates only a QCoreApplication, so the test runs on a machine without a
// display. The moc file has to be included below because the class with Q_OBJECT is declared in
// this source file and not in a header.
QTEST_GUILESS_MAIN(TestSqlText)
#include "tst_sqltext.moc"
