#include "TF_LotesRastreadosD7.h"

#include "ConferenciaDia.h"
#include "ConferenciaDoDia.h"
#include "DiaReport.h"
#include "ReportParts.h"
#include "GtaPostingRules.h"
#include "LotListStatement.h"
#include "TF_LotesRastreadosD7Detalhe.h"

#include "db/Abort.h"
#include "db/Field.h"
#include "host/AtivaClausulas.h"
#include "host/DbRoutines.h"
#include "printing/TF_Preview.h"
#include "search/TickGlyphs.h"
#include "widgets/DBGrid.h"
#include "widgets/DBLookupComboBox.h"
#include "widgets/DateEdit.h"
#include "widgets/ErrorReporter.h"
#include "widgets/MessageService.h"
#include "widgets/PlainLineValidator.h"
#include "widgets/ScopeExit.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScopeGuard>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

#include <iterator>
#include <utility>

namespace lots {

namespace {

// The list created last. A second list takes the place of the first, and the QPointer turns null
// when the window it points to is destroyed, so F_LotesRastreadosD7() can answer null.
QPointer<TF_LotesRastreadosD7> g_ultimaLista;

// Receipts of the orders with a slaughter lot on a date (or the GTA holding a DIA number), each
// joined with one of its GTAs or with none, and the values derived for the row. The two optional
// conditions are switched by the search.
//
// The receipts in scope (K) come first, restricted by the optional conditions as semi-joins, so
// that the date's slaughter lots or the DIA's unique number drive the plan on both backends: an
// order with two lots on the day still gives one row per receipt and GTA, and no database walks
// the company's whole history to apply the restriction last. The CROSS JOIN keeps K as the outer
// loop (SQLite would otherwise start from the company's orders). A plant's database need not keep
// the DIA numbers unique: a number held by two GTAs lists both. The DIA search therefore starts K
// from the number's DIAs themselves, joined to their GTA and receipt by key (no list of candidates
// is built: an IN list is a temporary table on SQLite on every search), one row per GTA holding the
// number (a GTA holding it twice counts its first DIA only), and hands the GTA outside, since the
// receipt may hold other GTAs. Everything but the receipt,
// its order and its GTA is joined outer: a company without parameters, a farm without postal
// code or city, or a missing person still lists the receipt, with the description empty.
const QString kMainTable = QStringLiteral(R"(SELECT /*PRG# 7386*/ X.*,
       X.TOTAL_GERAL_RECEBIDO TOTAL_RECEBIDO,
       0 FLAG
  FROM (SELECT Y.*,
               (SELECT NVL(SUM(IRT.QUANTIDADE), 0)
                  FROM TAVRO_PEC.ITEM_RECEBIMENTO_GADO IRT
                 WHERE IRT.ID_RECEBIMENTO_GADO = Y.RECEBIMENTO) TOTAL_GERAL_RECEBIDO
          FROM (SELECT G.ID_GTA, G.CODIGO_EMPRESA, G.ID_RECEBIMENTO_GADO, G.ID_NOTA_FISCAL_PRODUTOR,
                       G.ID_LOTE_ABATE, G.NUMERO_GTA, G.SERIE, G.UF UF_GTA, G.MODELO, G.DATA_EMISSAO,
                       G.DATA_VALIDADE, G.VALOR_GTA, G.CODIGO_ESTAB_ORIGEM, G.ESPECIE_ANIMAL,
                       G.MARCA_REBANHO, G.FAIXA1_M, G.FAIXA2_M, G.FAIXA3_M, G.FAIXA4_M, G.FAIXA5_M,
                       G.FAIXA1_F, G.FAIXA2_F, G.FAIXA3_F, G.FAIXA4_F, G.FAIXA5_F, G.GUIA_RECOLHIMENTO,
                       G.BRUCELOSE, G.TUBERCULOSE, G.AIE, G.OUTRO, G.OUTRO_DESCRICAO, G.VACINA_FEBRE_AFTOSA,
                       G.DATA_FEBRE_AFTOSA, G.VACINA_PESTE_SUINA, G.DATA_PESTE_SUINA, G.VACINA_MAREK,
                       G.DATA_MAREK, G.VACINA_BRUCELOSE, G.DATA_BRUCELOSE, G.VACINA_OUTRA,
                       G.VACINA_OUTRA_DESCRICAO, G.DATA_OUTRA, G.DESCLASSIFICADO, G.MOTIVO_DESCLASSIFICACAO,
                       G.JUSTIFICATIVA, G.DATA_DESCLASSIFICACAO, G.USUARIO_DESCLASSIFICACAO, G.FECHADO,
                       G.DATA_FECHAMENTO, G.USUARIO_FECHAMENTO,
                       CASE WHEN G.ID_LOTE_ABATE IS NOT NULL THEN CAST(LA.SEQUENCIA AS VARCHAR(20))
                            ELSE TAVRO_PEC.PKG_GTA.CONCATENA_SEQUENCIA_LOTE(R.ID_RECEBIMENTO_GADO)
                       END SEQUENCIA,
                       O.ID_ORDEM_COMPRA_GADO,
                       R.ID_RECEBIMENTO_GADO RECEBIMENTO,
                       CI.DESCRICAO CIDADE,
                       CI.UF,
                       NE.NUMERO_NOTA_FISCAL_PRODUTOR,
                       PR.DESCRICAO PROPRIEDADE_RURAL,
                       P.NOME PECUARISTA,
                       M.DESCRICAO DESCRICAO_MOTIVO,
                       CASE WHEN (SELECT SUM(IRR.QUANTIDADE)
                                    FROM TAVRO_PEC.ITEM_RECEBIMENTO_GADO IRR
                                    JOIN TAVRO_PEC.LOTE_ABATE_CURRAL LCR
                                      ON LCR.ID_ITEM_RECEBIMENTO_GADO = IRR.ID_ITEM_RECEBIMENTO_GADO
                                   WHERE IRR.ID_RECEBIMENTO_GADO = R.ID_RECEBIMENTO_GADO
                                     AND LCR.RASTREADO = 1) IS NULL THEN 'NR'
                            ELSE 'R'
                       END DESCRICAO_RASTREADO,
                       G.FAIXA1_M + G.FAIXA2_M + G.FAIXA3_M + G.FAIXA4_M + G.FAIXA5_M TOTAL_MACHO,
                       G.FAIXA1_F + G.FAIXA2_F + G.FAIXA3_F + G.FAIXA4_F + G.FAIXA5_F TOTAL_FEMEA,
                       SUBSTR(TAVRO_PEC.PKG_ITEM_RECEBIMENTO_GADO.ESPECIE_GADO_RECEBIMENTO(R.ID_RECEBIMENTO_GADO,
                                                                                        G.ID_LOTE_ABATE), 1, 100) ESPECIE,
                       E.NOME PECUARISTA_RECEBIMENTO,
                       NVL(PA.CADASTRAR_GTA_LOTE_ABATE, 0) CADASTRAR_GTA_LOTE_ABATE,
                       CASE WHEN NVL(PA.CADASTRAR_GTA_LOTE_ABATE, 0) = 1
                            THEN (SELECT COUNT(*)
                                    FROM TAVRO_PEC.ITEM_RECEBIMENTO_GADO IRL
                                    JOIN TAVRO_PEC.LOTE_ABATE_CURRAL LCL
                                      ON LCL.ID_ITEM_RECEBIMENTO_GADO = IRL.ID_ITEM_RECEBIMENTO_GADO
                                    JOIN TAVRO_PEC.LOTE_ABATE LAL ON LAL.ID_LOTE_ABATE = LCL.ID_LOTE_ABATE
                                   WHERE IRL.ID_RECEBIMENTO_GADO = R.ID_RECEBIMENTO_GADO
                                     AND NOT EXISTS (SELECT 1
                                                       FROM TAVRO_PEC.GTA GL
                                                      WHERE GL.ID_LOTE_ABATE = LAL.ID_LOTE_ABATE))
                            ELSE 0
                       END QTDE_LOTE,
                       NVL(LA.DATA, TRUNC(SYSDATE)) DATA,
                       R.DATA_EMISSAO DATA_RECEBIMENTO,
                       CASE WHEN G.ID_GTA IS NOT NULL
                            THEN (SELECT COUNT(1) FROM TAVRO_PEC.DIA DQ WHERE DQ.ID_GTA = G.ID_GTA)
                       END QTDE_DIA
                  FROM (SELECT RK.ID_RECEBIMENTO_GADO,
                               /*P_NUMERO_DIA(I)*/ GD.ID_GTA /*P_NUMERO_DIA(F)*/
                               /*P_DATA_ABATE(I)*/ NULL /*P_DATA_ABATE(F)*/ ID_GTA_DIA
                          FROM /*P_NUMERO_DIA(I)*/ TAVRO_PEC.DIA D
                               CROSS JOIN TAVRO_PEC.GTA GD
                               CROSS JOIN /*P_NUMERO_DIA(F)*/ TAVRO_PEC.RECEBIMENTO_GADO RK
                         WHERE 1 = 1
/*P_DATA_ABATE(I)*/
                           AND RK.ID_ORDEM_COMPRA_GADO IN (SELECT LO.ID_ORDEM_COMPRA_GADO
                                                             FROM TAVRO_PEC.LOTE_ABATE LO
                                                            WHERE LO.DATA = :DATA) /*P_DATA_ABATE(F)*/
/*P_NUMERO_DIA(I)*/
                           AND D.NUMERO_DIA = :NUMERO_DIA
                           AND GD.ID_GTA = D.ID_GTA
                           AND RK.ID_RECEBIMENTO_GADO = GD.ID_RECEBIMENTO_GADO
                           AND NOT EXISTS (SELECT 1
                                             FROM TAVRO_PEC.DIA DR
                                            WHERE DR.NUMERO_DIA = D.NUMERO_DIA
                                              AND DR.ID_GTA = D.ID_GTA
                                              AND DR.ID_DIA < D.ID_DIA) /*P_NUMERO_DIA(F)*/
                       ) K
                 CROSS JOIN TAVRO_PEC.RECEBIMENTO_GADO R
                  JOIN TAVRO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = R.ID_ORDEM_COMPRA_GADO
                  LEFT JOIN TAVRO_PEC.PARAMETROS PA ON PA.CODIGO_EMPRESA = O.CODIGO_EMPRESA
                  LEFT JOIN TAVRO_PEC.GTA G ON G.ID_RECEBIMENTO_GADO = R.ID_RECEBIMENTO_GADO
                  LEFT JOIN TAVRO_PEC.NOTA_FISCAL_PRODUTOR NE ON NE.ID_NOTA_FISCAL_PRODUTOR = G.ID_NOTA_FISCAL_PRODUTOR
                  LEFT JOIN TAVRO_PEC.LOTE_ABATE LA ON LA.ID_LOTE_ABATE = G.ID_LOTE_ABATE
                  LEFT JOIN TAVRO_PEC.MOTIVO_DESCLASSIFICACAO M ON M.SIGLA = G.MOTIVO_DESCLASSIFICACAO
                  LEFT JOIN TAVRO_PEC.PROPRIEDADE_RURAL PR
                    ON PR.ID_PROPRIEDADE_RURAL = NVL(NE.ID_PROPRIEDADE_RURAL, O.ID_PROPRIEDADE_RURAL)
                  LEFT JOIN TAVRO_FIN.CEP CE ON CE.CEP = PR.CEP
                  LEFT JOIN TAVRO_FIN.CIDADE CI ON CI.ID_CIDADE = CE.CODIGO_CIDADE
                  LEFT JOIN TAVRO_VEN.ENTIDADE P ON P.ID_ENTIDADE = NVL(NE.ID_ENTIDADE, O.ID_ENTIDADE_PROPRIETARIO)
                  LEFT JOIN TAVRO_VEN.ENTIDADE E ON E.ID_ENTIDADE = R.ID_ENTIDADE_PROPRIETARIO
                 WHERE R.ID_RECEBIMENTO_GADO = K.ID_RECEBIMENTO_GADO
                   AND O.CODIGO_EMPRESA = NVL(G.CODIGO_EMPRESA, O.CODIGO_EMPRESA)
                   AND O.CODIGO_EMPRESA = :EMPRESA
/*P_NUMERO_DIA(I)*/
                   AND G.ID_GTA = K.ID_GTA_DIA /*P_NUMERO_DIA(F)*/
               ) Y
       ) X)");

} // namespace

// Both optional conditions are still in the text handed out; unless they are switched off it needs
// :DATA and :NUMERO_DIA as well as :EMPRESA.
QString lotListStatement() { return kMainTable; }

namespace {

// The parameter for the column UF is :UF_GTA, because the list selects the permit's UF under that
// name and keeps UF for the city's. VALOR_GTA and the ten FAIXA counts are stored as 0 when empty:
// a single null among five counts would make the list's TOTAL_MACHO or TOTAL_FEMEA null too.
const QString kInsereGta = QStringLiteral(R"(INSERT /*PRG# 7386*/ INTO TAVRO_PEC.GTA
  (ID_GTA, CODIGO_EMPRESA, ID_RECEBIMENTO_GADO, ID_NOTA_FISCAL_PRODUTOR, ID_LOTE_ABATE, NUMERO_GTA, SERIE,
   UF, MODELO, DATA_EMISSAO, DATA_VALIDADE, VALOR_GTA, CODIGO_ESTAB_ORIGEM, ESPECIE_ANIMAL, MARCA_REBANHO,
   FAIXA1_M, FAIXA2_M, FAIXA3_M, FAIXA4_M, FAIXA5_M, FAIXA1_F, FAIXA2_F, FAIXA3_F, FAIXA4_F, FAIXA5_F,
   GUIA_RECOLHIMENTO, BRUCELOSE, TUBERCULOSE, AIE, OUTRO, OUTRO_DESCRICAO, VACINA_FEBRE_AFTOSA,
   DATA_FEBRE_AFTOSA, VACINA_PESTE_SUINA, DATA_PESTE_SUINA, VACINA_MAREK, DATA_MAREK, VACINA_BRUCELOSE,
   DATA_BRUCELOSE, VACINA_OUTRA, VACINA_OUTRA_DESCRICAO, DATA_OUTRA, DESCLASSIFICADO,
   MOTIVO_DESCLASSIFICACAO, JUSTIFICATIVA, DATA_DESCLASSIFICACAO, USUARIO_DESCLASSIFICACAO, FECHADO,
   DATA_FECHAMENTO, USUARIO_FECHAMENTO)
VALUES
  (:ID_GTA, :CODIGO_EMPRESA, :ID_RECEBIMENTO_GADO, :ID_NOTA_FISCAL_PRODUTOR, :ID_LOTE_ABATE, :NUMERO_GTA,
   :SERIE, :UF_GTA, :MODELO, :DATA_EMISSAO, :DATA_VALIDADE, NVL(:VALOR_GTA, 0), :CODIGO_ESTAB_ORIGEM,
   :ESPECIE_ANIMAL, :MARCA_REBANHO, NVL(:FAIXA1_M, 0), NVL(:FAIXA2_M, 0), NVL(:FAIXA3_M, 0),
   NVL(:FAIXA4_M, 0), NVL(:FAIXA5_M, 0), NVL(:FAIXA1_F, 0), NVL(:FAIXA2_F, 0), NVL(:FAIXA3_F, 0),
   NVL(:FAIXA4_F, 0), NVL(:FAIXA5_F, 0), :GUIA_RECOLHIMENTO, :BRUCELOSE, :TUBERCULOSE, :AIE, :OUTRO,
   :OUTRO_DESCRICAO, :VACINA_FEBRE_AFTOSA, :DATA_FEBRE_AFTOSA, :VACINA_PESTE_SUINA, :DATA_PESTE_SUINA,
   :VACINA_MAREK, :DATA_MAREK, :VACINA_BRUCELOSE, :DATA_BRUCELOSE, :VACINA_OUTRA, :VACINA_OUTRA_DESCRICAO,
   :DATA_OUTRA, :DESCLASSIFICADO, :MOTIVO_DESCLASSIFICACAO, :JUSTIFICATIVA, :DATA_DESCLASSIFICACAO,
   :USUARIO_DESCLASSIFICACAO, :FECHADO, :DATA_FECHAMENTO, :USUARIO_FECHAMENTO))");

// The permit's company, receipt and id stay as they were created. The closing and the
// disqualification belong to the server procedures and blocks of this screen: their dates, users and
// reason codes are written only by the save that changes the flag (this station's own closing or
// disqualification), never back from a copy read before another station changed them. The WHERE
// clause (kGtaComoLida) refuses a save over a change made since the row was read.
const QString kAlteraGtaSet = QStringLiteral(R"(UPDATE /*PRG# 7386*/ TAVRO_PEC.GTA
   SET ID_NOTA_FISCAL_PRODUTOR = :ID_NOTA_FISCAL_PRODUTOR, ID_LOTE_ABATE = :ID_LOTE_ABATE,
       NUMERO_GTA = :NUMERO_GTA, SERIE = :SERIE, UF = :UF_GTA, MODELO = :MODELO,
       DATA_EMISSAO = :DATA_EMISSAO, DATA_VALIDADE = :DATA_VALIDADE, VALOR_GTA = NVL(:VALOR_GTA, 0),
       CODIGO_ESTAB_ORIGEM = :CODIGO_ESTAB_ORIGEM, ESPECIE_ANIMAL = :ESPECIE_ANIMAL,
       MARCA_REBANHO = :MARCA_REBANHO,
       FAIXA1_M = NVL(:FAIXA1_M, 0), FAIXA2_M = NVL(:FAIXA2_M, 0), FAIXA3_M = NVL(:FAIXA3_M, 0),
       FAIXA4_M = NVL(:FAIXA4_M, 0), FAIXA5_M = NVL(:FAIXA5_M, 0),
       FAIXA1_F = NVL(:FAIXA1_F, 0), FAIXA2_F = NVL(:FAIXA2_F, 0), FAIXA3_F = NVL(:FAIXA3_F, 0),
       FAIXA4_F = NVL(:FAIXA4_F, 0), FAIXA5_F = NVL(:FAIXA5_F, 0),
       GUIA_RECOLHIMENTO = :GUIA_RECOLHIMENTO, BRUCELOSE = :BRUCELOSE, TUBERCULOSE = :TUBERCULOSE,
       AIE = :AIE, OUTRO = :OUTRO, OUTRO_DESCRICAO = :OUTRO_DESCRICAO,
       VACINA_FEBRE_AFTOSA = :VACINA_FEBRE_AFTOSA, DATA_FEBRE_AFTOSA = :DATA_FEBRE_AFTOSA,
       VACINA_PESTE_SUINA = :VACINA_PESTE_SUINA, DATA_PESTE_SUINA = :DATA_PESTE_SUINA,
       VACINA_MAREK = :VACINA_MAREK, DATA_MAREK = :DATA_MAREK,
       VACINA_BRUCELOSE = :VACINA_BRUCELOSE, DATA_BRUCELOSE = :DATA_BRUCELOSE,
       VACINA_OUTRA = :VACINA_OUTRA, VACINA_OUTRA_DESCRICAO = :VACINA_OUTRA_DESCRICAO, DATA_OUTRA = :DATA_OUTRA,
       DESCLASSIFICADO = :DESCLASSIFICADO,
       MOTIVO_DESCLASSIFICACAO = CASE WHEN NVL(:DESCLASSIFICADO, 0) = NVL(:OLD_DESCLASSIFICADO, 0)
                                      THEN MOTIVO_DESCLASSIFICACAO ELSE :MOTIVO_DESCLASSIFICACAO END,
       JUSTIFICATIVA = :JUSTIFICATIVA,
       DATA_DESCLASSIFICACAO = CASE WHEN NVL(:DESCLASSIFICADO, 0) = NVL(:OLD_DESCLASSIFICADO, 0)
                                    THEN DATA_DESCLASSIFICACAO ELSE :DATA_DESCLASSIFICACAO END,
       USUARIO_DESCLASSIFICACAO = CASE WHEN NVL(:DESCLASSIFICADO, 0) = NVL(:OLD_DESCLASSIFICADO, 0)
                                       THEN USUARIO_DESCLASSIFICACAO ELSE :USUARIO_DESCLASSIFICACAO END,
       FECHADO = :FECHADO,
       DATA_FECHAMENTO = CASE WHEN NVL(:FECHADO, 0) = NVL(:OLD_FECHADO, 0)
                              THEN DATA_FECHAMENTO ELSE :DATA_FECHAMENTO END,
       USUARIO_FECHAMENTO = CASE WHEN NVL(:FECHADO, 0) = NVL(:OLD_FECHADO, 0)
                                 THEN USUARIO_FECHAMENTO ELSE :USUARIO_FECHAMENTO END
 WHERE ID_GTA = :OLD_ID_GTA)");

// The columns the save compares with the row as read (column, field of the list's row): the ones
// the screen edits and the two flags. A column that holds neither the value as read nor the value
// being saved was changed by another station since: the save changes no row and is refused. (One
// that already holds the value being saved is no change to undo: this station's own closing, made
// by the server procedure before the row takes the flag, is such a value.)
constexpr std::pair<const char*, const char*> kGtaComoLida[] = {
    {"ID_NOTA_FISCAL_PRODUTOR", "ID_NOTA_FISCAL_PRODUTOR"}, {"ID_LOTE_ABATE", "ID_LOTE_ABATE"},
    {"NUMERO_GTA", "NUMERO_GTA"}, {"SERIE", "SERIE"}, {"UF", "UF_GTA"}, {"MODELO", "MODELO"},
    {"DATA_EMISSAO", "DATA_EMISSAO"}, {"DATA_VALIDADE", "DATA_VALIDADE"}, {"VALOR_GTA", "VALOR_GTA"},
    {"CODIGO_ESTAB_ORIGEM", "CODIGO_ESTAB_ORIGEM"}, {"ESPECIE_ANIMAL", "ESPECIE_ANIMAL"},
    {"MARCA_REBANHO", "MARCA_REBANHO"}, {"FAIXA1_M", "FAIXA1_M"}, {"FAIXA2_M", "FAIXA2_M"},
    {"FAIXA3_M", "FAIXA3_M"}, {"FAIXA4_M", "FAIXA4_M"}, {"FAIXA5_M", "FAIXA5_M"}, {"FAIXA1_F", "FAIXA1_F"},
    {"FAIXA2_F", "FAIXA2_F"}, {"FAIXA3_F", "FAIXA3_F"}, {"FAIXA4_F", "FAIXA4_F"}, {"FAIXA5_F", "FAIXA5_F"},
    {"GUIA_RECOLHIMENTO", "GUIA_RECOLHIMENTO"}, {"BRUCELOSE", "BRUCELOSE"}, {"TUBERCULOSE", "TUBERCULOSE"},
    {"AIE", "AIE"}, {"OUTRO", "OUTRO"}, {"OUTRO_DESCRICAO", "OUTRO_DESCRICAO"},
    {"VACINA_FEBRE_AFTOSA", "VACINA_FEBRE_AFTOSA"}, {"DATA_FEBRE_AFTOSA", "DATA_FEBRE_AFTOSA"},
    {"VACINA_PESTE_SUINA", "VACINA_PESTE_SUINA"}, {"DATA_PESTE_SUINA", "DATA_PESTE_SUINA"},
    {"VACINA_MAREK", "VACINA_MAREK"}, {"DATA_MAREK", "DATA_MAREK"}, {"VACINA_BRUCELOSE", "VACINA_BRUCELOSE"},
    {"DATA_BRUCELOSE", "DATA_BRUCELOSE"}, {"VACINA_OUTRA", "VACINA_OUTRA"},
    {"VACINA_OUTRA_DESCRICAO", "VACINA_OUTRA_DESCRICAO"}, {"DATA_OUTRA", "DATA_OUTRA"},
    {"DESCLASSIFICADO", "DESCLASSIFICADO"}, {"FECHADO", "FECHADO"},
};

QString alteraGta()
{
    QString sql = kAlteraGtaSet;
    for (const auto& [coluna, campo] : kGtaComoLida) {
        const QString c = QString::fromLatin1(coluna), f = QString::fromLatin1(campo);
        // the counts and the fee are written as 0 when empty: empty, in the row or stored, is that 0
        if (c.startsWith(QLatin1String("FAIXA")) || c == QLatin1String("VALOR_GTA"))
            sql += QStringLiteral("\n   AND (NVL(%1, 0) = NVL(:OLD_%2, 0) OR NVL(%1, 0) = NVL(:%2, 0))").arg(c, f);
        else
            sql += QStringLiteral("\n   AND (%1 = :OLD_%2 OR %1 = :%2 OR (%1 IS NULL AND (:OLD_%2 IS NULL OR :%2 IS NULL)))")
                       .arg(c, f);
    }
    return sql;
}

} // namespace

QString gtaModifyStatement() { return alteraGta(); }

namespace {

// Finds the row by its key alone and compares no other column, so a change made to the permit
// since it was read does not stop the delete.
const QString kExcluiGta = QStringLiteral("DELETE /*PRG# 7386*/ TAVRO_PEC.GTA\n WHERE ID_GTA = :OLD_ID_GTA");

// ORDER BY 2 sorts by the composed caption. The format '09' gives the code two digits with a blank
// for the sign in front, so company 7 reads ' 07 - ' and its name, and 7 comes before 12, which
// plain text order would turn round.
const QString kEmpresas = QStringLiteral(R"(SELECT /*PRG# 7386*/ CODIGO_EMPRESA,
       to_char(codigo_empresa,'09')||' - '||razao_social RAZAO_SOCIAL
  FROM TAVRO_FIS.EMPRESA
 WHERE TAVRO.PERMISSAO_EMPRESA(CODIGO_EMPRESA) = 1
 ORDER BY 2)");

// Read again for the chosen company on each search. A company without a row is no error:
// cadastrarGtaLoteAbate() then answers 0, the same default the list takes with NVL.
const QString kParametros = QStringLiteral(R"(SELECT PERMITE_ALTERAR_DIA, CADASTRAR_GTA_LOTE_ABATE
  FROM TAVRO_PEC.PARAMETROS
 WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA)");

// One lot with a closing date is enough to count the day as closed, since escalaFechada() looks
// only at whether a row comes back. The company is taken from the order's production line here,
// while the list takes it from the order itself.
const QString kEscalaFechada = QStringLiteral(R"(select l.id_lote_abate
  from tavro_pec.lote_abate l
  join tavro_pec.ordem_compra_gado o on l.id_ordem_compra_gado = o.id_ordem_compra_gado
  join tavro_pcp.linha_producao lp on lp.id_linha_producao = o.id_linha_producao
 where lp.codigo_empresa = :codigo_empresa
   and l.data = :data_abate
   and l.data_fechamento is not null)");

// The permit as the database holds it now is disqualified: its flag, or reasons of its lot.
const QString kGtaDesclassificada = QStringLiteral(R"(select 1
  from tavro_pec.gta g
 where g.id_gta = :id_gta
   and (nvl(g.desclassificado, 0) = 1
        or exists (select 1 from tavro_pec.historico_anomalia_gta h where h.id_gta = g.id_gta)))");

// These names have to agree with the (I) and (F) marks inside kMainTable.
const QString kDataAbate = QStringLiteral("P_DATA_ABATE");
// Marked in two places of the statement: once to find the receipt, once to keep only the permit
// that holds the DIA.
const QString kNumeroDia = QStringLiteral("P_NUMERO_DIA");

// Field and object names here are plain ASCII, so Latin-1 reads them unchanged.
QString f(const char* name) { return QString::fromLatin1(name); }

// The grid's columns in their bands: 0 and 3 without caption, 1 "Recebimento", 2 "Nota Fiscal".
struct GridPlace {
    // Also the tail of the column's name in the grid: SEQUENCIA gives
    // cxGrid3DBBandedTableView1SEQUENCIA, which B_LocalizaClick looks up.
    const char* field;
    // Only marked for translation here; tr() translates it at use, so the table can stay constexpr
    // and still follow a change of language.
    const char* caption;
    int width;
    // Index into the list that retranslateUi passes to setBands.
    int band;
};
constexpr GridPlace kGridColumns[] = {
    {"FLAG", QT_TRANSLATE_NOOP("lots::TF_LotesRastreadosD7", "Imprime"), 58, 0},
    {"ID_ORDEM_COMPRA_GADO", QT_TRANSLATE_NOOP("lots::TF_LotesRastreadosD7", "O.C."), 60, 0},
    {"NUMERO_GTA", QT_TRANSLATE_NOOP("lots::TF_LotesRastreadosD7", "GTA"), 70, 0},
    {"RECEBIMENTO", QT_TRANSLATE_NOOP("lots::TF_LotesRastreadosD7", "Número"), 65, 1},
    {"SEQUENCIA", QT_TRANSLATE_NOOP("lots::TF_LotesRastreadosD7", "Seq. Lote"), 70, 1},
    {"PECUARISTA_RECEBIMENTO", QT_TRANSLATE_NOOP("lots::TF_LotesRastreadosD7", "Pecuarista"), 170, 1},
    {"ESPECIE", QT_TRANSLATE_NOOP("lots::TF_LotesRastreadosD7", "Espécie"), 70, 1},
    {"NUMERO_NOTA_FISCAL_PRODUTOR", QT_TRANSLATE_NOOP("lots::TF_LotesRastreadosD7", "Número"), 65, 2},
    {"PECUARISTA", QT_TRANSLATE_NOOP("lots::TF_LotesRastreadosD7", "Pecuarista"), 170, 2},
    {"PROPRIEDADE_RURAL", QT_TRANSLATE_NOOP("lots::TF_LotesRastreadosD7", "Propriedade"), 170, 2},
    {"TOTAL_RECEBIDO", QT_TRANSLATE_NOOP("lots::TF_LotesRastreadosD7", "Qtde."), 50, 3},
    {"DESCRICAO_RASTREADO", QT_TRANSLATE_NOOP("lots::TF_LotesRastreadosD7", "Rastreado"), 70, 3},
    // the permit's DIAs, coloured against its heads as the D.I.A. page's count is
    {"QTDE_DIA", QT_TRANSLATE_NOOP("lots::TF_LotesRastreadosD7", "D.I.A.s"), 55, 3},
};

// A field the query does not have gives an invalid QVariant, for which isNull() is true and
// toLongLong() is 0. Callers therefore see a misspelt name as an empty field, not as an error.
QVariant valor(const db::Query& q, const char* name)
{
    const db::Field* field = q.findField(f(name));
    return field ? field->value() : QVariant();
}

// A day is bound as its midnight: 5 March becomes 5 March 00:00. An invalid date becomes a null
// parameter, and since a comparison with null matches no row, a search with an empty date field
// lists nothing instead of the whole history.
QVariant dataParam(const QDate& date) { return date.isValid() ? QVariant(QDateTime(date, QTime(0, 0))) : QVariant(); }

// isVisible() is also false when a parent is hidden, so a control of a closed detail screen is
// refused. Null is accepted, which lets callers pass the result of findChild straight in.
bool canTakeFocus(const QWidget* w)
{
    return w && w->isVisible() && w->isEnabled() && w->focusPolicy() != Qt::NoFocus;
}

// Made without a parent, because the constructor's initialiser list runs before the panel exists;
// buildControls gives it one.
QToolButton* markButton(search::TickChange change, const char* name)
{
    auto* b = new QToolButton;
    b->setObjectName(f(name));
    b->setAutoRaise(true);
    b->setIcon(search::tickGlyph(change));
    b->setIconSize(QSize(16, 16));
    // Without this a click would take the focus out of edtDIA or the date field, and leaving
    // either of them starts a new search, which would reload the list just as it is being marked.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

} // namespace

TF_LotesRastreadosD7* F_LotesRastreadosD7() { return g_ultimaLista.data(); }

TF_LotesRastreadosD7::TF_LotesRastreadosD7(QWidget* parent)
    : framework::TF_EntryGrid5(parent),
      Q_Empresa(new db::Query(database(), this)),
      DS_Empresa(new widgets::DataSource(Q_Empresa, this)),
      Q_Parametros(new db::Query(database(), this)),
      Q_Relatorio(new db::Query(database(), this)),
      DBLookupComboBox1(new widgets::DBLookupComboBox),
      edtDataAbateLote(new widgets::DateEdit),
      cb_DIA(new QCheckBox),
      edtDIA(new QLineEdit),
      b_SelecionarTodos(markButton(search::TickChange::SelectAll, "b_SelecionarTodos")),
      b_DesmarcarTodos(markButton(search::TickChange::ClearAll, "b_DesmarcarTodos")),
      b_InverterSelecao(markButton(search::TickChange::Invert, "b_InverterSelecao")),
      cxGrid3DBBandedTableView1(new widgets::DBGrid)
{
    setObjectName(QStringLiteral("F_LotesRastreadosD7"));
    g_ultimaLista = this;

    Q_Empresa->setObjectName(QStringLiteral("Q_Empresa"));
    Q_Empresa->setSql(kEmpresas);
    DS_Empresa->setObjectName(QStringLiteral("DS_Empresa"));
    Q_Parametros->setObjectName(QStringLiteral("Q_Parametros"));
    Q_Parametros->setSql(kParametros);
    Q_Relatorio->setObjectName(QStringLiteral("Q_Relatorio"));
    Q_Relatorio->setSql(DiaReport::kSql);

    MainTable->setSql(kMainTable);
    UPD_MainTable->setInsertSql({kInsereGta});
    UPD_MainTable->setModifySql({alteraGta()});
    UPD_MainTable->setDeleteSql({kExcluiGta});
    MainTable->beforeInsert = [this](db::Query& q) { MainTableBeforeInsert(q); };
    MainTable->afterInsert = [this](db::Query& q) { MainTableAfterInsert(q); };
    MainTable->beforePost = [this](db::Query& q) { MainTableBeforePost(q); };
    MainTable->afterScroll = [this](db::Query& q) { MainTableAfterScroll(q); };

    buildControls();
    buildGrid();
    // the day's reconciliation report, beside the DIA report (owned by the list)
    new ConferenciaDoDia(*this);

    // Until the first search nothing can be created, altered or deleted.
    setComandos(false, false, false);

    F_LotesRastreadosD7Detalhe.setMaker([this] { return new TF_LotesRastreadosD7Detalhe(this); });
    // every column of the grid in view
    resize(1200, 560);
    retranslateUi();
}

TF_LotesRastreadosD7::~TF_LotesRastreadosD7()
{
    // The handlers reach this screen's members; the base closes MainTable after they are gone.
    MainTable->beforeInsert = nullptr;
    MainTable->afterInsert = nullptr;
    MainTable->beforePost = nullptr;
    MainTable->afterScroll = nullptr;
    // This class's constructor does not assign the last three, but they are cleared as well, so
    // that none of the table's handlers runs while the base takes it down.
    MainTable->afterOpen = nullptr;
    MainTable->afterPost = nullptr;
    MainTable->afterDelete = nullptr;
}

void TF_LotesRastreadosD7::buildControls()
{
    auto* panel = new QWidget(clientArea());
    panel->setObjectName(QStringLiteral("Panel1"));
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(8, 4, 8, 4);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(2);

    m_lblEmpresa = new QLabel(panel);
    m_lblEmpresa->setObjectName(QStringLiteral("Label1"));
    m_lblDataAbate = new QLabel(panel);
    m_lblDataAbate->setObjectName(QStringLiteral("Label2"));

    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    DBLookupComboBox1->setParent(panel);
    DBLookupComboBox1->setListSource(DS_Empresa);
    DBLookupComboBox1->setKeyField(QStringLiteral("CODIGO_EMPRESA"));
    DBLookupComboBox1->setListField(QStringLiteral("RAZAO_SOCIAL"));
    DBLookupComboBox1->setMinimumWidth(320);
    m_lblEmpresa->setBuddy(DBLookupComboBox1);

    edtDataAbateLote->setObjectName(QStringLiteral("edtDataAbateLote"));
    edtDataAbateLote->setParent(panel);
    edtDataAbateLote->setFixedWidth(110);
    m_lblDataAbate->setBuddy(edtDataAbateLote);

    cb_DIA->setObjectName(QStringLiteral("cb_DIA"));
    cb_DIA->setParent(panel);
    edtDIA->setObjectName(QStringLiteral("edtDIA"));
    edtDIA->setParent(panel);
    edtDIA->setMaxLength(17);
    widgets::PlainLineValidator::install(edtDIA);
    edtDIA->setFixedWidth(150);
    edtDIA->hide();
    edtDIA->installEventFilter(this);

    auto* marks = new QHBoxLayout;
    marks->setSpacing(0);
    for (QToolButton* b : {b_SelecionarTodos, b_DesmarcarTodos, b_InverterSelecao}) {
        b->setParent(panel);
        marks->addWidget(b);
    }

    grid->addWidget(m_lblEmpresa, 0, 0);
    grid->addWidget(DBLookupComboBox1, 1, 0);
    grid->addWidget(m_lblDataAbate, 0, 1);
    grid->addWidget(edtDataAbateLote, 1, 1);
    grid->addWidget(cb_DIA, 1, 2);
    grid->addWidget(edtDIA, 1, 3);
    grid->setColumnStretch(4, 1);
    grid->addLayout(marks, 1, 5);

    auto* column = new QVBoxLayout(clientArea());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(panel);
    column->addWidget(cxGrid3DBBandedTableView1, 1);

    connect(DBLookupComboBox1, &widgets::DBLookupComboBox::closeUp, this,
            [this] { widgets::ErrorReporter::guard([this] { pesquisaDoControle(); }); });
    connect(edtDataAbateLote, &widgets::DateEdit::exited, this, [this] {
        if (!m_pesquisando)
            widgets::ErrorReporter::guard([this] { pesquisaDoControle(); });
    });
    connect(cb_DIA, &QCheckBox::toggled, this,
            [this](bool checked) { widgets::ErrorReporter::guard([this, checked] { cb_DIAClick(checked); }); });
    connect(b_SelecionarTodos, &QToolButton::clicked, this,
            [this] { widgets::ErrorReporter::guard([this] { b_SelecionarTodosClick(); }); });
    connect(b_DesmarcarTodos, &QToolButton::clicked, this,
            [this] { widgets::ErrorReporter::guard([this] { b_DesmarcarTodosClick(); }); });
    connect(b_InverterSelecao, &QToolButton::clicked, this,
            [this] { widgets::ErrorReporter::guard([this] { b_InverterSelecaoClick(); }); });
}

void TF_LotesRastreadosD7::buildGrid()
{
    using widgets::GridColumn;
    widgets::DBGrid* g = cxGrid3DBBandedTableView1;
    g->setObjectName(QStringLiteral("cxGrid3DBBandedTableView1"));
    g->setParent(clientArea());
    g->setDataSource(DS_MainTable);

    QList<GridColumn> columns;
    for (const GridPlace& p : kGridColumns) {
        GridColumn c = GridColumn::text(f(p.field), tr(p.caption), p.width);
        c.name = QStringLiteral("cxGrid3DBBandedTableView1") + f(p.field);
        c.band = p.band;
        c.readOnly = true;
        columns << c;
    }
    GridColumn& imprime = columns[0];
    imprime.kind = GridColumn::Kind::CheckBox;
    imprime.readOnly = false;
    imprime.immediatePost = true;
    imprime.alignment = Qt::AlignCenter;
    GridColumn& sequencia = columns[4];
    sequencia.kind = GridColumn::Kind::Memo;
    sequencia.alignment = Qt::AlignRight | Qt::AlignVCenter;
    GridColumn& rastreado = columns[11];
    rastreado.kind = GridColumn::Kind::CheckBox;
    rastreado.checkedValue = QStringLiteral("R");
    rastreado.uncheckedValue = QStringLiteral("NR");
    rastreado.checkedText = QStringLiteral("R");
    rastreado.uncheckedText = QStringLiteral("NR");
    GridColumn& dias = columns[12];
    dias.alignment = Qt::AlignRight | Qt::AlignVCenter;
    // the ranchers' and farms' names take what a wider window gives; the numbers keep their widths
    for (int nome : {5, 8, 9})
        columns[nome].stretch = true;
    g->setColumns(columns);
    g->setCellColourFunction([this](int row, int coluna) { return coresDaContagem(row, coluna); });

    connect(g, &widgets::DBGrid::rowActivated, this, [this](int) {
        if (B_Altera->isEnabled())
            widgets::ErrorReporter::guard([this] { B_AlteraClick(); });
    });
}

widgets::QueryTableModel::CellColours TF_LotesRastreadosD7::coresDaContagem(int row, int coluna) const
{
    if (coluna != 12 || row == MainTable->currentRow())
        return {};
    const db::Field* dias = MainTable->findField(QStringLiteral("QTDE_DIA"));
    const db::Field* machos = MainTable->findField(QStringLiteral("TOTAL_MACHO"));
    const db::Field* femeas = MainTable->findField(QStringLiteral("TOTAL_FEMEA"));
    if (!dias || !machos || !femeas)
        return {};
    const QVariant lidos = MainTable->value(row, dias->index());
    if (lidos.isNull())
        return {}; // no permit on the row
    const qint64 cabecas =
        MainTable->value(row, machos->index()).toLongLong() + MainTable->value(row, femeas->index()).toLongLong();
    switch (conferencia::situacao(lidos.toLongLong(), cabecas)) {
    case conferencia::Situacao::Menor:
        return {};
    case conferencia::Situacao::Igual:
        return {QColor(0x00, 0x64, 0x00), QColor()};
    case conferencia::Situacao::Maior:
        return {QColor(0xb0, 0x00, 0x00), QColor(0xff, 0xd8, 0xd8)};
    }
    return {};
}

void TF_LotesRastreadosD7::retranslateUi()
{
    framework::TF_EntryGrid5::retranslateUi();
    setWindowTitle(tr("Lotes Rastreados"));
    if (m_lblEmpresa)
        m_lblEmpresa->setText(tr("Empresa"));
    if (m_lblDataAbate)
        m_lblDataAbate->setText(tr("Data Abate"));
    cb_DIA->setText(tr("DIA"));
    b_SelecionarTodos->setToolTip(tr("Selecionar Todos"));
    b_DesmarcarTodos->setToolTip(tr("Desmarcar Todos"));
    b_InverterSelecao->setToolTip(tr("Inverter Seleção"));
    widgets::DBGrid* g = cxGrid3DBBandedTableView1;
    g->setBands({{QString(), false}, {tr("Recebimento"), true}, {tr("Nota Fiscal"), true}, {QString(), false}});
    // Bounded by both sizes, so a grid that holds fewer columns than the table, or more, causes no
    // access out of range.
    for (int i = 0; i < g->columnCount() && i < int(std::size(kGridColumns)); ++i) {
        // c is a copy: the new caption reaches the grid only through setColumn below.
        widgets::GridColumn c = g->column(i);
        c.caption = tr(kGridColumns[i].caption);
        g->setColumn(i, c);
    }
}

// ---- opening and searching

void TF_LotesRastreadosD7::FormShow()
{
    // Closing first makes the list of companies be read again each time the form is shown.
    Q_Empresa->close();
    Q_Empresa->open();
    // The search takes the company and the date from these controls, so both must be set before
    // Pesquisa() below.
    DBLookupComboBox1->setKeyValue(host::EmpresaAtual());
    // Tomorrow by the server's date, not the workstation's: on 5 March the screen opens with the
    // lots of 6 March.
    edtDataAbateLote->setDate(host::DataServidor().date().addDays(1));
    // The commands follow the user's permissions from the first search on.
    m_permissoes = framework::UserPermissions::read(*database());
    // Comes after the permissions are read, because the commands it sets for the rows it reaches
    // depend on them.
    Pesquisa();
    framework::TF_EntryGrid5::FormShow();
    // the browse screen enables its commands by permission alone; the current row decides
    regraLinha();
}

// The company, the date, the DIA number, a delete and the first show all search through here, so
// they do exactly what the search button does.
void TF_LotesRastreadosD7::Pesquisa() { B_LocalizaClick(); }

void TF_LotesRastreadosD7::pesquisaDoControle()
{
    m_pesquisaDoControle = true;
    const auto done = qScopeGuard([this] { m_pesquisaDoControle = false; });
    Pesquisa();
}

void TF_LotesRastreadosD7::PesquisaNaMesmaLinha()
{
    QVariant recebimento, gta;
    if (MainTable->isOpen() && MainTable->currentRow() >= 0) {
        recebimento = valor(*MainTable, "RECEBIMENTO");
        gta = valor(*MainTable, "ID_GTA");
    }
    Pesquisa();
    if (!MainTable->isOpen() || recebimento.isNull())
        return;
    if (!gta.isNull() && MainTable->locate(QStringLiteral("ID_GTA"), gta))
        return;
    MainTable->locate(QStringLiteral("RECEBIMENTO"), recebimento);
}

void TF_LotesRastreadosD7::B_LocalizaClick()
{
    m_pesquisando = true;
    const auto done = qScopeGuard([this] { m_pesquisando = false; });
    // The toolbar's button takes the focus from the edit being typed in, so that it writes its
    // value first. A control that runs the search as it is left has done so: the focus is already
    // on its way to the control the user chose, and taking it would leave it nowhere.
    if (!m_pesquisaDoControle)
        framework::TF_EntryGrid5::B_LocalizaClick();

    Q_Parametros->close();
    Q_Parametros->params().setValue(QStringLiteral("CODIGO_EMPRESA"), empresaSelecionada());
    Q_Parametros->open();

    MainTable->close();
    host::AtivaClausulas(*MainTable, {kDataAbate, kNumeroDia}, false);
    if (cb_DIA->isChecked()) {
        host::AtivaClausulas(*MainTable, {kNumeroDia}, true);
        MainTable->params().setValue(QStringLiteral("EMPRESA"), empresaSelecionada());
        MainTable->params().setText(QStringLiteral("NUMERO_DIA"), edtDIA->text().trimmed());
        MainTable->open();
        if (!MainTable->isEmpty()) {
            m_diaNaoEncontrado.clear();
            edtDataAbateLote->setDate(valor(*MainTable, "DATA").toDateTime().date());
        } else {
            m_diaNaoEncontrado = edtDIA->text().trimmed();
            widgets::MessageService::information(
                this, tr("GTA não encontrada! Verifique se o Número do DIA foi digitado corretamente. "));
            if (canTakeFocus(edtDIA))
                edtDIA->setFocus(Qt::OtherFocusReason);
        }
    } else {
        host::AtivaClausulas(*MainTable, {kDataAbate}, true);
        MainTable->params().setValue(QStringLiteral("EMPRESA"), empresaSelecionada());
        MainTable->params().setValue(QStringLiteral("DATA"), dataParam(edtDataAbateLote->date()));
        MainTable->open();
    }
    regraPesquisa();

    const int seq = cxGrid3DBBandedTableView1->columnByName(QStringLiteral("cxGrid3DBBandedTableView1SEQUENCIA"));
    widgets::GridColumn c = cxGrid3DBBandedTableView1->column(seq);
    c.background = QToolTip::palette().color(QPalette::ToolTipBase);
    cxGrid3DBBandedTableView1->setColumn(seq, c);
}

void TF_LotesRastreadosD7::cb_DIAClick(bool checked)
{
    // The rows shown were found by the condition the user is now leaving.
    MainTable->close();
    // with the query closed nothing can be created, altered or deleted until the next search
    setComandos(false, false, false);
    // Nothing is searched from here in either direction. With the box ticked the screen waits for
    // a number to be typed and left; with it cleared, for the date field, the company or the
    // search button.
    if (checked) {
        edtDIA->clear();
        edtDIA->show();
        edtDIA->setFocus(Qt::OtherFocusReason);
    } else {
        edtDIA->hide();
    }
}

bool TF_LotesRastreadosD7::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edtDIA && event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            edtDIAExit();
    }
    if (watched == edtDIA && event->type() == QEvent::KeyPress) {
        // Enter searches the number typed, as a scanner that ends its number with Enter expects
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !m_pesquisando
            && !edtDIA->text().trimmed().isEmpty()) {
            m_diaNaoEncontrado.clear();
            widgets::ErrorReporter::guard([this] { pesquisaDoControle(); });
            return true;
        }
    }
    return framework::TF_EntryGrid5::eventFilter(watched, event);
}

void TF_LotesRastreadosD7::edtDIAExit()
{
    const QString numero = edtDIA->text().trimmed();
    if (m_pesquisando || numero.isEmpty() || numero == m_diaNaoEncontrado)
        return;
    widgets::ErrorReporter::guard([this] { pesquisaDoControle(); });
}

// Reads the row Q_Empresa stands on rather than the combo itself. Without a current row the result
// is null, and as a parameter null matches no company.
QVariant TF_LotesRastreadosD7::empresaSelecionada() const
{
    if (!Q_Empresa->isOpen() || Q_Empresa->currentRow() < 0)
        return {};
    return valor(*Q_Empresa, "CODIGO_EMPRESA");
}

// With 1 the row rules also count the lots that still have no GTA (QTDE_LOTE). A company without
// parameters, or a query not yet opened, counts as 0, which is the rule of one permit per receipt.
int TF_LotesRastreadosD7::cadastrarGtaLoteAbate() const
{
    if (!Q_Parametros->isOpen() || Q_Parametros->isEmpty())
        return 0;
    return int(valor(*Q_Parametros, "CADASTRAR_GTA_LOTE_ABATE").toLongLong());
}

// Asks the database at each call and keeps nothing, so lots closed by someone else since the last
// search are noticed. The day tested is the one in the date field, not the DATA of the current
// row.
bool TF_LotesRastreadosD7::escalaFechada() const
{
    db::Params p;
    p.setValue(QStringLiteral("codigo_empresa"), empresaSelecionada());
    p.setValue(QStringLiteral("data_abate"), dataParam(edtDataAbateLote->date()));
    return !database()->query(kEscalaFechada, p).isEmpty();
}

// ---- command availability

bool TF_LotesRastreadosD7::temGta() const { return !valor(*MainTable, "ID_GTA").isNull(); }

// The NO_ flags of the user are applied to new and delete; alter follows the row alone.
void TF_LotesRastreadosD7::setComandos(bool novo, bool altera, bool exclui)
{
    // what the user may not do stays off whatever the row allows
    B_Novo->setEnabled(novo && !m_permissoes.NO_Insert);
    B_Altera->setEnabled(altera);
    B_Exclui->setEnabled(exclui && !m_permissoes.NO_Delete);
    // The menu entries copy the finished state of the buttons, permissions included, so a command
    // refused on the button cannot be reached through the menu.
    Novo1->setEnabled(B_Novo->isEnabled());
    Altera1->setEnabled(B_Altera->isEnabled());
    Exclui1->setEnabled(B_Exclui->isEnabled());
}

void TF_LotesRastreadosD7::regraLinha()
{
    // Covers a closed table and an empty result, where there is no row to read the rule's fields
    // from.
    if (!MainTable->isOpen() || MainTable->currentRow() < 0) {
        setComandos(false, false, false);
        return;
    }
    const bool gta = temGta();
    if (cadastrarGtaLoteAbate() != 1) {
        // One permit per receipt: a row without a GTA offers only new, a row with one offers only
        // alter and delete.
        setComandos(!gta, gta, gta);
        return;
    }
    const bool lote = !valor(*MainTable, "ID_LOTE_ABATE").isNull();
    const bool faltaLote = valor(*MainTable, "QTDE_LOTE").toLongLong() > 0;
    // One permit per lot: new stays on beside an existing permit as long as that permit names a
    // lot and some lot of the receipt has none. With three lots on an item each and two of them
    // covered, QTDE_LOTE is 1 and a third permit can be added; once it exists the count is 0 and
    // new goes off.
    setComandos(!gta || (lote && faltaLote), gta || lote, gta || lote);
}

// Sets only the new command, and by a wider rule than regraLinha: a row whose permit names no lot
// still offers new while some lot has none. The result holds until regraLinha runs again, for
// instance on the next move to another row.
void TF_LotesRastreadosD7::regraPesquisa()
{
    const bool vazia = !MainTable->isOpen() || MainTable->isEmpty();
    // The test for an empty list stands first, so no field is read when there is no row.
    B_Novo->setEnabled(!vazia && (!temGta() || valor(*MainTable, "QTDE_LOTE").toLongLong() > 0)
                       && !m_permissoes.NO_Insert);
    Novo1->setEnabled(B_Novo->isEnabled());
}

void TF_LotesRastreadosD7::MainTableAfterScroll(db::Query&) { regraLinha(); }

// The format changes only how the amount is shown, not the value that is saved. A statement
// without VALOR_GTA is accepted.
void TF_LotesRastreadosD7::MainTableAfterOpen(db::Query& dataSet)
{
    framework::TF_EntryGrid5::MainTableAfterOpen(dataSet);
    if (db::Field* valorGta = dataSet.findField(QStringLiteral("VALOR_GTA")))
        valorGta->setDisplayFormat(QStringLiteral("##,###,##0.00"));
}

void TF_LotesRastreadosD7::MainTableAfterPost(db::Query& dataSet)
{
    framework::TF_EntryGrid5::MainTableAfterPost(dataSet);
    if (m_postSoMarca) {
        // A print mark is no change of the permit: it never goes to the database, so the next
        // save of a GTA writes only that GTA, and the GTA screen does not take it for unsaved data.
        m_postSoMarca = false;
        // Takes the mark as saved without writing it. When other changes were already waiting
        // before this post, they would be taken as saved along with it and lost, so the mark is
        // then left pending beside them.
        if (!m_pendentesAntesDoPost)
            dataSet.commitUpdates();
    }
    // the base enables by permission alone; the row decides what it offers
    regraLinha();
}

// ---- new, alter, delete

void TF_LotesRastreadosD7::B_NovoClick()
{
    if (escalaFechada()) {
        widgets::MessageService::warning(this, tr("Atenção! Operação não permitida! Escala de Abate está Fechada! "
                                                  "Reabra a escala para realizar esta operação!"));
        return;
    }
    // An edit left open on the list is dropped, not posted, so no posting rule can get in the way
    // of the new permit.
    if (MainTable->state() == db::Query::State::Edit || MainTable->state() == db::Query::State::Insert)
        MainTable->cancel();
    F_LotesRastreadosD7Detalhe->NovoRegistro(*MainTable);
}

void TF_LotesRastreadosD7::B_AlteraClick() { F_LotesRastreadosD7Detalhe->AlteraRegistro(*MainTable); }

void TF_LotesRastreadosD7::B_ExcluiClick()
{
    if (escalaFechada()) {
        widgets::MessageService::warning(this, tr("Atenção! Operação não permitida! Escala de Abate está Fechada! "
                                                  "Reabra a escala para realizar esta operação!"));
        return;
    }
    // the reasons of a disqualified lot stand on the permit and on the slaughter registrations of its
    // receipt's lots: gone with the permit, no screen could take them off again
    if (temGta()
        && !database()
                 ->query(kGtaDesclassificada,
                         db::Params().setInteger(QStringLiteral("id_gta"), valor(*MainTable, "ID_GTA").toLongLong()))
                .isEmpty()) {
        widgets::MessageService::warning(this, tr("Atenção! Operação não permitida! A GTA está desclassificada. "
                                                  "Cancele a desclassificação do lote antes de excluí-la."));
        return;
    }
    F_LotesRastreadosD7Detalhe->ExcluiRegistro(*MainTable, true);
    Pesquisa();
}

namespace {
// the permit's origin ("Procedência") as the list's statement gives it
constexpr const char* kProcedencia[] = {"PECUARISTA", "PROPRIEDADE_RURAL", "CIDADE", "UF"};
} // namespace

void TF_LotesRastreadosD7::MainTableBeforeInsert(db::Query& dataSet)
{
    m_ctxRecebimento = valor(dataSet, "RECEBIMENTO");
    m_ctxOrdemCompra = valor(dataSet, "ID_ORDEM_COMPRA_GADO");
    m_ctxTotalRecebido = valor(dataSet, "TOTAL_RECEBIDO");
    // Until an invoice is chosen the permit's origin is its order's owner and farm, which the row
    // of the receipt shows when it has no permit or one without invoice; a permit with an invoice
    // shows that invoice's instead, which the new permit does not have.
    m_ctxProcedencia.clear();
    if (valor(dataSet, "ID_NOTA_FISCAL_PRODUTOR").isNull())
        for (const char* origem : kProcedencia)
            m_ctxProcedencia << valor(dataSet, origem);
    // drawn before the row exists: a missing sequence leaves no empty row behind
    m_ctxIdGta = qint64(host::ProximoSequencial(QStringLiteral("TAVRO_PEC.SQ_GTA")));
}

void TF_LotesRastreadosD7::MainTableAfterInsert(db::Query& q)
{
    auto set = [&q](const char* name, const QVariant& v) { q.fieldByName(f(name))->setValue(v); };
    set("ID_GTA", m_ctxIdGta);
    set("ID_RECEBIMENTO_GADO", m_ctxRecebimento);
    set("ID_ORDEM_COMPRA_GADO", m_ctxOrdemCompra);
    set("TOTAL_RECEBIDO", m_ctxTotalRecebido);
    set("CODIGO_EMPRESA", empresaSelecionada());
    set("ESPECIE_ANIMAL", QStringLiteral("B"));
    set("MODELO", QStringLiteral("072006"));
    for (const char* flag : {"BRUCELOSE", "TUBERCULOSE", "AIE", "OUTRO", "VACINA_FEBRE_AFTOSA", "VACINA_PESTE_SUINA",
                             "VACINA_MAREK", "VACINA_BRUCELOSE", "VACINA_OUTRA", "DESCLASSIFICADO", "VALOR_GTA",
                             "FECHADO"})
        set(flag, qint64(0));
    // the slaughter date the list shows, against which a new permit must still be valid
    set("DATA", dataParam(edtDataAbateLote->date()));
    for (int i = 0; i < m_ctxProcedencia.size(); ++i)
        set(kProcedencia[i], m_ctxProcedencia.at(i));
}

// ---- posting a row

void TF_LotesRastreadosD7::MainTableBeforePost(db::Query& dataSet)
{
    // A receipt without a GTA has nothing to print: its tick is no mark, and nothing to tell.
    if (dataSet.state() == db::Query::State::Edit && valor(dataSet, "ID_GTA").isNull()
        && !GtaPostingRules::changedBesidesMark(dataSet)) {
        // Puts the tick back as it was; otherwise the row would stay in edit after the aborted
        // post.
        dataSet.cancel();
        // An exception is what stops the post; a plain return would let it go on and store the
        // row.
        throw db::Abort();
    }
    // Asked before the post, because afterwards this row's own change would count as pending too,
    // and nobody could tell whether others were there before it.
    const bool pendentes = dataSet.updatesPending();
    const GtaPostingRules::Outcome r = GtaPostingRules::check(dataSet, *database(), cadastrarGtaLoteAbate());
    if (r.refusal) {
        widgets::MessageService::show(messageParent(), {r.refusal->text, QString(), r.refusal->icon,
                                                        widgets::MsgButton::Ok, widgets::MsgButton::None});
        // Done after the message, since a dialog that closes gives the focus back to the control
        // that had it.
        if (!r.refusal->focus.isEmpty())
            focaDetalhe(r.refusal->focus);
        // A refused print mark is dropped: the list must not stay stuck in an edit the user cannot
        // see. A refused permit stays in edit for the user to correct.
        if (r.onlyMark)
            dataSet.cancel();
        throw db::Abort();
    }
    // Both values are handed to MainTableAfterPost for this same post. They are set after the last
    // refusal, so an aborted post leaves no flag behind for the next one.
    m_postSoMarca = r.onlyMark;
    m_pendentesAntesDoPost = pendentes;
}

void TF_LotesRastreadosD7::focaDetalhe(const QString& objectName)
{
    // Without a detail screen the post came from the list, and there is no control to go to.
    if (!F_LotesRastreadosD7Detalhe.made())
        return;
    // An unknown name gives null here, which canTakeFocus refuses; the focus then stays where it
    // is.
    auto* w = F_LotesRastreadosD7Detalhe->findChild<QWidget*>(objectName);
    if (canTakeFocus(w))
        w->setFocus(Qt::OtherFocusReason);
}

QWidget* TF_LotesRastreadosD7::messageParent()
{
    // The message belongs to the window the user is working in; with the list as its parent it
    // could come up behind an open detail screen.
    if (TF_LotesRastreadosD7Detalhe* detalhe = F_LotesRastreadosD7Detalhe.made(); detalhe && detalhe->isVisible())
        return detalhe;
    return this;
}

// ---- print marks

void TF_LotesRastreadosD7::b_SelecionarTodosClick() { marca(Marca::Todos); }

void TF_LotesRastreadosD7::b_DesmarcarTodosClick() { marca(Marca::Nenhum); }

void TF_LotesRastreadosD7::b_InverterSelecaoClick() { marca(Marca::Inverte); }

void TF_LotesRastreadosD7::marca(Marca modo)
{
    if (!MainTable->isOpen() || MainTable->isEmpty())
        return;
    MainTable->checkBrowseMode();
    const int atual = MainTable->currentRow();
    // back on the row the user was on, also when a rule refused a mark and ended the walk
    const auto volta = widgets::onScopeExit([this, atual] {
        if (MainTable->isOpen() && MainTable->state() == db::Query::State::Browse && atual < MainTable->recordCount())
            MainTable->setCurrentRow(atual);
    });
    for (MainTable->first(); !MainTable->eof(); MainTable->next()) {
        if (valor(*MainTable, "NUMERO_GTA").isNull())
            continue;
        const qint64 flag = valor(*MainTable, "FLAG").toLongLong();
        const qint64 novo = modo == Marca::Todos ? 1 : modo == Marca::Nenhum ? 0 : 1 - flag;
        if (novo == flag)
            continue;
        MainTable->edit();
        MainTable->fieldByName(QStringLiteral("FLAG"))->setValue(novo);
        MainTable->post();
    }
}

// ---- the DIA report

void TF_LotesRastreadosD7::B_PrintClick()
{
    framework::TF_EntryGrid5::B_PrintClick();
    if (MainTable->state() == db::Query::State::Edit || MainTable->state() == db::Query::State::Insert)
        MainTable->post();

    host::LimpaClausulaIn(0);
    if (MainTable->isOpen()) {
        const db::Field* flag = MainTable->fieldByName(QStringLiteral("FLAG"));
        const db::Field* idGta = MainTable->fieldByName(QStringLiteral("ID_GTA"));
        for (int row = 0; row < MainTable->recordCount(); ++row)
            if (MainTable->value(row, flag->index()).toLongLong() == 1)
                host::InsereClausulaIn(0, int(MainTable->value(row, idGta->index()).toLongLong()));
    }

    Q_Relatorio->close();
    Q_Relatorio->open();
    if (!m_relatorio)
        m_relatorio = std::make_unique<DiaReport>();
    if (!m_logoCarregado) {
        m_logoCarregado = true;
        m_relatorio->setLogo(relatorio::logotipo());
    }
    m_relatorio->setDataSet(Q_Relatorio);
    auto preview = std::make_unique<printing::TF_Preview>(this);
    preview->Execute(*m_relatorio);
    // the pages and the rows of a report of thousands of DIAs go with the preview
    preview.reset();
    m_relatorio->setDataSet(nullptr);
    Q_Relatorio->close();
    db::Connection::giveBackFreedMemory();
}

} // namespace lots
