/*
 * Assembles the SQL text of two insert blocks and two delete blocks, wraps each in a query when
 * the object is built, and later only binds ids and executes. The insert blocks take their reasons
 * from the codes stored in CLAUSULA_IN under key 10 or 11, so the caller must have put the
 * selection there first. The delete blocks never look at that selection: they go by the reasons
 * the insert blocks recorded against the permit or the DIA. Those recorded rows are therefore the
 * state that links an insert to its undo, and each delete block removes them last.
 */
#include "HistoricoAnomalia.h"

#include "db/Query.h"

namespace lots {

namespace {

// The reasons chosen under a key of the selection list, each with the classification result that
// the destination of the receipt's purchase order attaches to it ("EX" when it attaches none). A
// destination has at most one row per reason, so the MAX is that row's result.
QStringList motivosComResultado(int chave)
{
    // The inner MAX finds nothing when the destination has no row for the reason, or only rows
    // whose DESCLASSIFICA is not 1; it then yields NULL and NVL turns that into 'EX'. The DIA undo
    // compares results with an equals sign, which NULL would never satisfy, so this fallback also
    // keeps such rows removable. The IN test returns a reason once even if its code is listed
    // twice under the key, and drops a code missing from MOTIVO_DESCLASSIFICACAO. The key is
    // written into the text by arg, which acts on the last line alone; the receipt stays a
    // parameter.
    return {
        QStringLiteral("SELECT M.SIGLA,"),
        QStringLiteral("       NVL((SELECT MAX(DM.RESULTADO_CLASSIFICACAO)"),
        QStringLiteral("              FROM TAVRO_PEC.RECEBIMENTO_GADO RG"),
        QStringLiteral("              JOIN TAVRO_PEC.ORDEM_COMPRA_GADO OC ON OC.ID_ORDEM_COMPRA_GADO = RG.ID_ORDEM_COMPRA_GADO"),
        QStringLiteral("              JOIN TAVRO_PEC.DESTINO_ABATE DA ON DA.ID_DESTINO_ABATE = OC.ID_DESTINO_ABATE"),
        QStringLiteral("              JOIN TAVRO_PEC.DESTINO_ABATE_MOTIVO DM ON DM.ID_DESTINO_ABATE = DA.ID_DESTINO_ABATE"),
        QStringLiteral("             WHERE RG.ID_RECEBIMENTO_GADO = :ID_RECEBIMENTO_GADO"),
        QStringLiteral("               AND DM.MOTIVO_DESCLASSIFICACAO = M.SIGLA"),
        QStringLiteral("               AND DM.DESCLASSIFICA = 1), 'EX') RESULTADO_CLASSIFICACAO"),
        QStringLiteral("  FROM TAVRO_PEC.MOTIVO_DESCLASSIFICACAO M"),
        QStringLiteral(" WHERE M.SIGLA IN (SELECT C.CARACTER FROM TAVRO.CLAUSULA_IN C WHERE C.CHAVE = %1)").arg(chave),
    };
}

// The slaughter registrations of every lot whose pens hold cattle of the receipt.
const QStringList kLotesDoRecebimento = {
    QStringLiteral("SELECT L.ID_LOTE_ABATE"),
    QStringLiteral("  FROM TAVRO_PEC.LOTE_ABATE L"),
    QStringLiteral("  JOIN TAVRO_PEC.LOTE_ABATE_CURRAL LC ON LC.ID_LOTE_ABATE = L.ID_LOTE_ABATE"),
    QStringLiteral("  JOIN TAVRO_PEC.ITEM_RECEBIMENTO_GADO IR ON IR.ID_ITEM_RECEBIMENTO_GADO = LC.ID_ITEM_RECEBIMENTO_GADO"),
    QStringLiteral(" WHERE IR.ID_RECEBIMENTO_GADO = :ID_RECEBIMENTO_GADO"),
};

// Returns a new list and leaves the one passed in as it was, which matters because
// kLotesDoRecebimento is shared by two blocks. The result is streamed into a larger list with <<,
// which appends its lines one by one in their order, so a subquery lands between its opening and
// closing parentheses.
QStringList indent(const QStringList& lines, const QString& by)
{
    QStringList out;
    out.reserve(lines.size());
    for (const QString& l : lines)
        out << by + l;
    return out;
}

// Both statements build the reasons from key 10 and the same receipt, so the permit and its
// registrations get equal results for a reason. With no code under the key, both selects are empty
// and nothing is written.
QStringList insereAnomalia()
{
    QStringList s;
    s << QStringLiteral("BEGIN")
      << QStringLiteral("  INSERT /*PRG# 7570*/ INTO TAVRO_PEC.HISTORICO_ANOMALIA_GTA")
      << QStringLiteral("         (ID_HISTORICO_ANOMALIA_GTA, ID_GTA, RESULTADO_CLASSIFICACAO, MOTIVO_DESCLASSIFICACAO)")
      << QStringLiteral("  SELECT TAVRO_PEC.SQ_HISTORICO_ANOMALIA_GTA.NEXTVAL, :ID_GTA, MR.RESULTADO_CLASSIFICACAO, MR.SIGLA")
      << QStringLiteral("    FROM (") << indent(motivosComResultado(10), QStringLiteral("          "))
      << QStringLiteral("         ) MR;");
    // The cross join pairs each registration with each reason: 50 registrations and 2 reasons give
    // 100 candidate rows, and if 5 registrations already have one of the reasons, 95 are inserted.
    // The existence test compares the reason alone, so a row with another result or another
    // control point also counts as present. A lot with several pens of the receipt comes up
    // several times in the subquery, but IN does not multiply its registrations.
    s << QStringLiteral("  INSERT /*PRG# 7570*/ INTO TAVRO_PEC.HISTORICO_ANOMALIA")
      << QStringLiteral("         (ID_HISTORICO_ANOMALIA, ID_REGISTRO_ABATE, RESULTADO_CLASSIFICACAO, MOTIVO_DESCLASSIFICACAO,")
      << QStringLiteral("          PONTO_CONTROLE)")
      << QStringLiteral("  SELECT TAVRO_PEC.SQ_HISTORICO_ANOMALIA.NEXTVAL, R.ID_REGISTRO_ABATE, MR.RESULTADO_CLASSIFICACAO,")
      << QStringLiteral("         MR.SIGLA, 'CUR'")
      << QStringLiteral("    FROM TAVRO_PEC.REGISTRO_ABATE R")
      << QStringLiteral("   CROSS JOIN (") << indent(motivosComResultado(10), QStringLiteral("          "))
      << QStringLiteral("         ) MR")
      << QStringLiteral("   WHERE R.ID_LOTE_ABATE IN (") << indent(kLotesDoRecebimento, QStringLiteral("          "))
      << QStringLiteral("         )")
      << QStringLiteral("     AND NOT EXISTS (SELECT 1 FROM TAVRO_PEC.HISTORICO_ANOMALIA H")
      << QStringLiteral("                      WHERE H.ID_REGISTRO_ABATE = R.ID_REGISTRO_ABATE")
      << QStringLiteral("                        AND H.MOTIVO_DESCLASSIFICACAO = MR.SIGLA);")
      << QStringLiteral("END;");
    return s;
}

// A reason that a registration had before the lot was disqualified goes too when the lot had it.
QStringList apagaAnomalia()
{
    QStringList s;
    // The registrations must be cleared first, because that delete reads the permit's reasons from
    // HISTORICO_ANOMALIA_GTA. With the order reversed the subquery would be empty and the
    // registrations would keep their rows.
    s << QStringLiteral("BEGIN")
      << QStringLiteral("  DELETE /*PRG# 7570*/ FROM TAVRO_PEC.HISTORICO_ANOMALIA H")
      << QStringLiteral("   WHERE H.ID_REGISTRO_ABATE IN (SELECT R.ID_REGISTRO_ABATE")
      << QStringLiteral("                                   FROM TAVRO_PEC.REGISTRO_ABATE R")
      << QStringLiteral("                                  WHERE R.ID_LOTE_ABATE IN (")
      << indent(kLotesDoRecebimento, QStringLiteral("                                        "))
      << QStringLiteral("                                        ))")
      << QStringLiteral("     AND H.MOTIVO_DESCLASSIFICACAO IN (SELECT HG.MOTIVO_DESCLASSIFICACAO")
      << QStringLiteral("                                         FROM TAVRO_PEC.HISTORICO_ANOMALIA_GTA HG")
      << QStringLiteral("                                        WHERE HG.ID_GTA = :ID_GTA);")
      << QStringLiteral("  DELETE /*PRG# 7570*/ FROM TAVRO_PEC.HISTORICO_ANOMALIA_GTA HG")
      << QStringLiteral("   WHERE HG.ID_GTA = :ID_GTA;")
      << QStringLiteral("END;");
    return s;
}

// The registrations of the DIA get the result that its own row gets: the one the destination of the
// receipt's purchase order attaches to the reason, as the lot block records it on registrations.
QStringList inseriAnomaliaDia()
{
    QStringList s;
    // The DIA's own rows are tested for existing reasons too, so a repeated run adds only what is
    // lacking: with A recorded and A and B selected, only B goes in.
    s << QStringLiteral("BEGIN")
      << QStringLiteral("  INSERT /*PRG# 7570*/ INTO TAVRO_PEC.HISTORICO_ANOMALIA_DIA")
      << QStringLiteral("         (ID_HISTORICO_ANOMALIA_DIA, ID_DIA, RESULTADO_CLASSIFICACAO, MOTIVO_DESCLASSIFICACAO)")
      << QStringLiteral("  SELECT TAVRO_PEC.SQ_HISTORICO_ANOMALIA_DIA.NEXTVAL, :ID_DIA, MR.RESULTADO_CLASSIFICACAO, MR.SIGLA")
      << QStringLiteral("    FROM (") << indent(motivosComResultado(11), QStringLiteral("          "))
      << QStringLiteral("         ) MR")
      << QStringLiteral("   WHERE NOT EXISTS (SELECT 1 FROM TAVRO_PEC.HISTORICO_ANOMALIA_DIA HD")
      << QStringLiteral("                      WHERE HD.ID_DIA = :ID_DIA")
      << QStringLiteral("                        AND HD.MOTIVO_DESCLASSIFICACAO = MR.SIGLA);");
    // Registrations are found by their ID_DIA and not through the lot's pens; the receipt serves
    // here only to look up the result of each reason. A reason that a lot block already put on a
    // registration keeps that row.
    s << QStringLiteral("  INSERT /*PRG# 7570*/ INTO TAVRO_PEC.HISTORICO_ANOMALIA")
      << QStringLiteral("         (ID_HISTORICO_ANOMALIA, ID_REGISTRO_ABATE, RESULTADO_CLASSIFICACAO, MOTIVO_DESCLASSIFICACAO,")
      << QStringLiteral("          PONTO_CONTROLE)")
      << QStringLiteral("  SELECT TAVRO_PEC.SQ_HISTORICO_ANOMALIA.NEXTVAL, R.ID_REGISTRO_ABATE, MR.RESULTADO_CLASSIFICACAO,")
      << QStringLiteral("         MR.SIGLA, 'CUR'")
      << QStringLiteral("    FROM TAVRO_PEC.REGISTRO_ABATE R")
      << QStringLiteral("   CROSS JOIN (") << indent(motivosComResultado(11), QStringLiteral("          "))
      << QStringLiteral("         ) MR")
      << QStringLiteral("   WHERE R.ID_DIA = :ID_DIA")
      << QStringLiteral("     AND NOT EXISTS (SELECT 1 FROM TAVRO_PEC.HISTORICO_ANOMALIA H")
      << QStringLiteral("                      WHERE H.ID_REGISTRO_ABATE = R.ID_REGISTRO_ABATE")
      << QStringLiteral("                        AND H.MOTIVO_DESCLASSIFICACAO = MR.SIGLA);")
      << QStringLiteral("END;");
    return s;
}

// Only what the DIA's disqualification wrote leaves its registrations: a reason row the DIA block
// would have written (the pen's control point, the result the DIA's own row has for the reason),
// and none that a lot disqualification holds on the same registration (a lot whose pens hold
// cattle of a permit with that reason among its lot's reasons), nor one that stood there before
// with a result of its own.
const QStringList kApagaAnomaliaDia = {
    QStringLiteral("BEGIN"),
    QStringLiteral("  DELETE /*PRG# 7570*/ FROM TAVRO_PEC.HISTORICO_ANOMALIA H"),
    QStringLiteral("   WHERE H.ID_REGISTRO_ABATE IN (SELECT R.ID_REGISTRO_ABATE FROM TAVRO_PEC.REGISTRO_ABATE R"),
    QStringLiteral("                                  WHERE R.ID_DIA = :ID_DIA)"),
    QStringLiteral("     AND H.PONTO_CONTROLE = 'CUR'"),
    QStringLiteral("     AND EXISTS (SELECT 1 FROM TAVRO_PEC.HISTORICO_ANOMALIA_DIA HD"),
    QStringLiteral("                  WHERE HD.ID_DIA = :ID_DIA"),
    QStringLiteral("                    AND HD.MOTIVO_DESCLASSIFICACAO = H.MOTIVO_DESCLASSIFICACAO"),
    QStringLiteral("                    AND HD.RESULTADO_CLASSIFICACAO = H.RESULTADO_CLASSIFICACAO)"),
    QStringLiteral("     AND NOT EXISTS (SELECT 1"),
    QStringLiteral("                       FROM TAVRO_PEC.REGISTRO_ABATE RL"),
    QStringLiteral("                       JOIN TAVRO_PEC.LOTE_ABATE_CURRAL LC ON LC.ID_LOTE_ABATE = RL.ID_LOTE_ABATE"),
    QStringLiteral("                       JOIN TAVRO_PEC.ITEM_RECEBIMENTO_GADO IR"),
    QStringLiteral("                         ON IR.ID_ITEM_RECEBIMENTO_GADO = LC.ID_ITEM_RECEBIMENTO_GADO"),
    QStringLiteral("                       JOIN TAVRO_PEC.GTA G ON G.ID_RECEBIMENTO_GADO = IR.ID_RECEBIMENTO_GADO"),
    QStringLiteral("                       JOIN TAVRO_PEC.HISTORICO_ANOMALIA_GTA HG ON HG.ID_GTA = G.ID_GTA"),
    QStringLiteral("                      WHERE RL.ID_REGISTRO_ABATE = H.ID_REGISTRO_ABATE"),
    QStringLiteral("                        AND HG.MOTIVO_DESCLASSIFICACAO = H.MOTIVO_DESCLASSIFICACAO);"),
    QStringLiteral("  DELETE /*PRG# 7570*/ FROM TAVRO_PEC.HISTORICO_ANOMALIA_DIA HD"),
    QStringLiteral("   WHERE HD.ID_DIA = :ID_DIA;"),
    QStringLiteral("END;"),
};

// The query belongs to the parent given, which deletes it, so callers must not. The SQL is set
// once here and only the parameters change between runs.
db::Query* bloco(db::Connection* database, QObject* parent, const char* name, const QStringList& sql)
{
    auto* q = new db::Query(database, parent);
    q->setObjectName(QString::fromLatin1(name));
    q->setSql(sql);
    return q;
}

} // namespace

// The QObject base is complete before the members are initialised, so this can already serve as
// parent of the four queries. The delete block for DIAs comes from a constant at namespace scope,
// as does the lot subquery; an object created during static initialisation of another source file
// could find them still empty.
HistoricoAnomalia::HistoricoAnomalia(db::Connection* database, QObject* parent)
    : QObject(parent),
      Q_Insere_Anomalia(bloco(database, this, "Q_Insere_Anomalia", insereAnomalia())),
      Q_Apaga_Anomalia(bloco(database, this, "Q_Apaga_Anomalia", apagaAnomalia())),
      Q_InseriAnomaliaDIA(bloco(database, this, "Q_InseriAnomaliaDIA", inseriAnomaliaDia())),
      Q_ApagaAnomaliaDIA(bloco(database, this, "Q_ApagaAnomaliaDIA", kApagaAnomaliaDia))
{
    setObjectName(QStringLiteral("HistoricoAnomalia"));
}

HistoricoAnomalia::~HistoricoAnomalia() = default;

// The SQL does not check that the permit belongs to the receipt: the receipt picks the lots and
// the results, the permit only receives its own rows. The caller must pass a matching pair.
void HistoricoAnomalia::insereAnomaliaLote(qint64 idRecebimentoGado, qint64 idGta)
{
    // The same query object serves call after call, so both ids are set anew before each execute.
    Q_Insere_Anomalia->params().setInteger(QStringLiteral("ID_RECEBIMENTO_GADO"), idRecebimentoGado);
    Q_Insere_Anomalia->params().setInteger(QStringLiteral("ID_GTA"), idGta);
    Q_Insere_Anomalia->execute();
}

// The receipt must be the one used when the reasons were recorded, since it alone leads to the
// lots whose registrations are cleared. The lots are looked up at the moment of the call. Once the
// permit has no recorded reasons, a further call deletes nothing.
void HistoricoAnomalia::apagaAnomaliaLote(qint64 idRecebimentoGado, qint64 idGta)
{
    Q_Apaga_Anomalia->params().setInteger(QStringLiteral("ID_RECEBIMENTO_GADO"), idRecebimentoGado);
    Q_Apaga_Anomalia->params().setInteger(QStringLiteral("ID_GTA"), idGta);
    Q_Apaga_Anomalia->execute();
}

// The codes must be under key 11 by now; those under key 10 are not read. The receipt should be
// the one the DIA came with, as its purchase order decides the result written for each reason.
void HistoricoAnomalia::insereAnomaliaDia(qint64 idRecebimentoGado, qint64 idDia)
{
    Q_InseriAnomaliaDIA->params().setInteger(QStringLiteral("ID_RECEBIMENTO_GADO"), idRecebimentoGado);
    Q_InseriAnomaliaDIA->params().setInteger(QStringLiteral("ID_DIA"), idDia);
    Q_InseriAnomaliaDIA->execute();
}

// Needs no receipt, because reasons and results are read back from the DIA's own rows. If the DIA
// holds reason A with 'EX', a registration's 'CUR' row for A with 'EX' goes, while one for A with
// another result stays. The DIA's rows are deleted after that comparison, which depends on them.
void HistoricoAnomalia::apagaAnomaliaDia(qint64 idDia)
{
    Q_ApagaAnomaliaDIA->params().setInteger(QStringLiteral("ID_DIA"), idDia);
    Q_ApagaAnomaliaDIA->execute();
}

} // namespace lots
