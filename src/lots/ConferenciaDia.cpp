/*
 * Builds the SQL statement that sets the heads of a permit against its DIAs, and turns the codes
 * in its rows into captions and colours. monta fills a fixed text with the condition that picks
 * the permits; daGta and doDia each do this once, with their own condition, and hand out the same
 * string from then on. The other functions work on values read from the rows. The bracket limits
 * stand in the SQL and again in the captions, so a change to one has to be made in both.
 */
#include "ConferenciaDia.h"

#include <QCoreApplication>

namespace lots::conferencia {

namespace {

// The DIAs of the permits in scope with the bracket each falls in. Months typed win over the birth
// date, as the capture dialog derives them from it; a negative age (born after the permit) and a
// sex other than M or F put the DIA in no bracket.
const char* const kClassificados = R"(SELECT M.ID_GTA, M.NUMERO_GTA, M.MODELO, M.FECHADO, M.NUMERO_DIA, M.DESCLASSIFICADO,
                       M.SEXO,
                       CASE WHEN M.SEXO IS NULL OR M.MESES IS NULL OR M.MESES < 0 THEN NULL
                            WHEN M.MODELO = '011995'
                            THEN CASE WHEN M.MESES <= 4 THEN 1 WHEN M.MESES <= 12 THEN 2 WHEN M.MESES <= 24 THEN 3
                                      WHEN M.MESES <= 36 THEN 4 ELSE 5 END
                            ELSE CASE WHEN M.MESES <= 12 THEN 1 WHEN M.MESES <= 24 THEN 2 WHEN M.MESES <= 36 THEN 3
                                      ELSE 4 END
                       END FAIXA,
                       CASE WHEN M.SEXO IS NULL THEN 'S' WHEN M.MESES IS NULL THEN 'I' WHEN M.MESES < 0 THEN 'N' END SEM_FAIXA
                  FROM (SELECT G.ID_GTA, G.NUMERO_GTA, G.MODELO, NVL(G.FECHADO, 0) FECHADO, D.NUMERO_DIA,
                               NVL(D.DESCLASSIFICADO, 0) DESCLASSIFICADO,
                               CASE WHEN D.SEXO IN ('M', 'F') THEN D.SEXO END SEXO,
                               NVL(D.IDADE_MESES, TRUNC(MONTHS_BETWEEN(G.DATA_EMISSAO, D.DATA_NASCIMENTO))) MESES
                          FROM TAVRO_PEC.GTA G
                          JOIN TAVRO_PEC.DIA D ON D.ID_GTA = G.ID_GTA
                         WHERE @ESCOPO@) M)";

// The brackets of a permit beside its DIAs; bracket 5 only on the JAN/1995 model, or on a JUL/2006
// permit that still holds heads there from the other model (they are in its total).
const char* const kConferencia = R"(SELECT /*PRG# 7387*/ T.*,
       SUM(T.CABECAS) OVER (PARTITION BY T.ID_GTA) TOTAL_CABECAS,
       SUM(T.DIAS) OVER (PARTITION BY T.ID_GTA) TOTAL_DIAS,
       SUM(T.DESCLASSIFICADOS) OVER (PARTITION BY T.ID_GTA) TOTAL_DESCLASSIFICADOS,
       MAX(CASE WHEN T.FAIXA IS NULL OR T.CABECAS <> T.DIAS THEN 1 ELSE 0 END) OVER (PARTITION BY T.ID_GTA) DIFERE
  FROM (SELECT G.ID_GTA, G.NUMERO_GTA, G.MODELO, NVL(G.FECHADO, 0) FECHADO, F.FAIXA, F.SEXO,
               NVL(CASE WHEN F.SEXO = 'M'
                        THEN CASE F.FAIXA WHEN 1 THEN G.FAIXA1_M WHEN 2 THEN G.FAIXA2_M WHEN 3 THEN G.FAIXA3_M
                                          WHEN 4 THEN G.FAIXA4_M ELSE G.FAIXA5_M END
                        ELSE CASE F.FAIXA WHEN 1 THEN G.FAIXA1_F WHEN 2 THEN G.FAIXA2_F WHEN 3 THEN G.FAIXA3_F
                                          WHEN 4 THEN G.FAIXA4_F ELSE G.FAIXA5_F END
                   END, 0) CABECAS,
               NVL(C.DIAS, 0) DIAS,
               NVL(C.DESCLASSIFICADOS, 0) DESCLASSIFICADOS,
               CAST(NULL AS VARCHAR(20)) NUMERO_DIA,
               CAST(NULL AS VARCHAR(1)) SEM_FAIXA
          FROM TAVRO_PEC.GTA G
         CROSS JOIN (SELECT 1 FAIXA, 'M' SEXO FROM DUAL UNION ALL SELECT 1, 'F' FROM DUAL
                     UNION ALL SELECT 2, 'M' FROM DUAL UNION ALL SELECT 2, 'F' FROM DUAL
                     UNION ALL SELECT 3, 'M' FROM DUAL UNION ALL SELECT 3, 'F' FROM DUAL
                     UNION ALL SELECT 4, 'M' FROM DUAL UNION ALL SELECT 4, 'F' FROM DUAL
                     UNION ALL SELECT 5, 'M' FROM DUAL UNION ALL SELECT 5, 'F' FROM DUAL) F
          LEFT JOIN (SELECT X.ID_GTA, X.FAIXA, X.SEXO, COUNT(1) DIAS, SUM(X.DESCLASSIFICADO) DESCLASSIFICADOS
                       FROM (@CLASSIFICADOS@) X
                      WHERE X.FAIXA IS NOT NULL
                      GROUP BY X.ID_GTA, X.FAIXA, X.SEXO) C
            ON C.ID_GTA = G.ID_GTA AND C.FAIXA = F.FAIXA AND C.SEXO = F.SEXO
         WHERE @ESCOPO@
           AND (F.FAIXA < 5 OR G.MODELO = '011995' OR NVL(G.FAIXA5_M, 0) + NVL(G.FAIXA5_F, 0) > 0)
        UNION ALL
        SELECT X.ID_GTA, X.NUMERO_GTA, X.MODELO, X.FECHADO, NULL, X.SEXO, 0, 1, X.DESCLASSIFICADO, X.NUMERO_DIA,
               X.SEM_FAIXA
          FROM (@CLASSIFICADOS@) X
         WHERE X.FAIXA IS NULL) T
 ORDER BY DIFERE DESC, NUMERO_GTA, ID_GTA, CASE WHEN FAIXA IS NULL THEN 1 ELSE 0 END, FAIXA, NUMERO_DIA,
          SEXO DESC)";

// escopo must name the permit table as G, the alias used wherever the marker stands. It lands in
// three places, once in the outer text and once in each of the two copies of kClassificados, so
// that heads and DIAs come from the same permits.
QString monta(const QString& escopo)
{
    QString sql = QString::fromUtf8(kConferencia);
    // This has to come before the scope is filled in, because the text put in here carries an
    // @ESCOPO@ of its own; in the other order those inner markers would stay in the SQL.
    sql.replace(QLatin1String("@CLASSIFICADOS@"), QString::fromUtf8(kClassificados));
    return sql.replace(QLatin1String("@ESCOPO@"), escopo);
}

} // namespace

const QString& daGta()
{
    // Built on the first call and kept until the program ends, so the reference handed out stays
    // valid.
    static const QString sql = monta(QStringLiteral("G.ID_GTA = :GTA"));
    return sql;
}

// The receipts are picked with IN and not with a join, so an order with several slaughter lots on
// the date still gives each permit once; a join would repeat the permit's rows and inflate its
// totals.
const QString& doDia()
{
    // the receipts the lot list shows for the date: those of orders with a slaughter lot on it
    static const QString sql = monta(QStringLiteral(
        "G.CODIGO_EMPRESA = :EMPRESA\n"
        "                           AND G.ID_RECEBIMENTO_GADO IN (SELECT RD.ID_RECEBIMENTO_GADO\n"
        "                                                           FROM TAVRO_PEC.RECEBIMENTO_GADO RD\n"
        "                                                           JOIN TAVRO_PEC.LOTE_ABATE LD\n"
        "                                                             ON LD.ID_ORDEM_COMPRA_GADO = RD.ID_ORDEM_COMPRA_GADO\n"
        "                                                          WHERE LD.DATA = :DATA)"));
    return sql;
}

// Any model other than "011995" is read as the four-bracket one, as the ELSE branches of the SQL
// do. Bracket 2 is "4 - 12 meses" on "011995" and "13 - 24 meses" otherwise.
QString descricaoFaixa(const QString& modelo, int faixa)
{
    // In the SQL, 4 months is still bracket 1 and 5 to 12 is bracket 2. The macro only marks the
    // texts for translation; the lookup is done at each call, so a change of language shows at the
    // next one.
    static const char* const k1995[] = {QT_TRANSLATE_NOOP("lots::ConferenciaDia", "Até 4 meses"),
                                        QT_TRANSLATE_NOOP("lots::ConferenciaDia", "4 - 12 meses"),
                                        QT_TRANSLATE_NOOP("lots::ConferenciaDia", "12 - 24 meses"),
                                        QT_TRANSLATE_NOOP("lots::ConferenciaDia", "24 - 36 meses"),
                                        QT_TRANSLATE_NOOP("lots::ConferenciaDia", "+ 36 meses")};
    static const char* const k2006[] = {QT_TRANSLATE_NOOP("lots::ConferenciaDia", "Até 12 meses"),
                                        QT_TRANSLATE_NOOP("lots::ConferenciaDia", "13 - 24 meses"),
                                        QT_TRANSLATE_NOOP("lots::ConferenciaDia", "25 - 36 meses"),
                                        QT_TRANSLATE_NOOP("lots::ConferenciaDia", "+ 36 meses")};
    if (modelo == QLatin1String("011995") && faixa >= 1 && faixa <= 5)
        return QCoreApplication::translate("lots::ConferenciaDia", k1995[faixa - 1]);
    if (modelo != QLatin1String("011995") && faixa >= 1 && faixa <= 4)
        return QCoreApplication::translate("lots::ConferenciaDia", k2006[faixa - 1]);
    // Taken by bracket 5 of the four-bracket model, which the statement gives when the permit has
    // heads there, and by numbers that would run outside the tables.
    return QCoreApplication::translate("lots::ConferenciaDia", "Faixa %1").arg(faixa);
}

// The SQL tests the sex before the age, so a DIA lacking both comes as "S" and one reason is
// shown.
QString motivoSemFaixa(const QString& codigo)
{
    if (codigo == QLatin1String("S"))
        return QCoreApplication::translate("lots::ConferenciaDia", "sem sexo");
    if (codigo == QLatin1String("N"))
        return QCoreApplication::translate("lots::ConferenciaDia", "nascido depois da GTA");
    // "I" ends here, and so does an unknown or empty code.
    return QCoreApplication::translate("lots::ConferenciaDia", "sem idade");
}

// ConferenciaPanel's pinta sets the same colours on its cells; change both together.
QString estilo(Situacao s)
{
    switch (s) {
    case Situacao::Menor:
        return QString();
    case Situacao::Igual:
        return QStringLiteral("color: #006400;");
    case Situacao::Maior:
        return QStringLiteral("color: #b00000; background: #ffd8d8;");
    }
    // Only for a value outside the enumeration. The switch has no default, so a compiler can warn
    // when a new Situacao is left out.
    return QString();
}

} // namespace lots::conferencia
