// The lot list's statement on the demo plant, against the statement it replaced: the searches by
// every slaughter date of the plant and by a sample of DIA numbers, for each company, give the
// same rows with the same columns and values; receipts that the replaced statement's inner joins
// dropped (a company without parameters, a farm without postal code or city, a receipt without
// owner) are now listed with the description empty. Also through the screen's widgets.

#include "tst_lotesrastreados_support.h"

#include "db/Field.h"
#include "host/AtivaClausulas.h"
#include "lots/TF_LotesRastreadosD7.h"
#include "widgets/DBLookupComboBox.h"
#include "widgets/DateEdit.h"

#include <QSet>
#include <QtTest>

#include <algorithm>

using lots::TF_LotesRastreadosD7;
using lotstest::Answers;
using lotstest::Session;

namespace {

// The statement as it stood before the searches were made to start from their restriction, with
// inner joins to the parameters, the farm, its postal code and city, and the people.
const QString kAnterior = QStringLiteral(R"(SELECT /*PRG# 7386*/ X.*,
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
                  FROM TAVRO_PEC.RECEBIMENTO_GADO R
                  JOIN TAVRO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = R.ID_ORDEM_COMPRA_GADO
                  JOIN TAVRO_PEC.PARAMETROS PA ON PA.CODIGO_EMPRESA = O.CODIGO_EMPRESA
                  LEFT JOIN TAVRO_PEC.GTA G ON G.ID_RECEBIMENTO_GADO = R.ID_RECEBIMENTO_GADO
                  LEFT JOIN TAVRO_PEC.NOTA_FISCAL_PRODUTOR NE ON NE.ID_NOTA_FISCAL_PRODUTOR = G.ID_NOTA_FISCAL_PRODUTOR
                  LEFT JOIN TAVRO_PEC.LOTE_ABATE LA ON LA.ID_LOTE_ABATE = G.ID_LOTE_ABATE
                  LEFT JOIN TAVRO_PEC.MOTIVO_DESCLASSIFICACAO M ON M.SIGLA = G.MOTIVO_DESCLASSIFICACAO
                  JOIN TAVRO_PEC.PROPRIEDADE_RURAL PR
                    ON PR.ID_PROPRIEDADE_RURAL = NVL(NE.ID_PROPRIEDADE_RURAL, O.ID_PROPRIEDADE_RURAL)
                  JOIN TAVRO_FIN.CEP CE ON CE.CEP = PR.CEP
                  JOIN TAVRO_FIN.CIDADE CI ON CI.ID_CIDADE = CE.CODIGO_CIDADE
                  JOIN TAVRO_VEN.ENTIDADE P ON P.ID_ENTIDADE = NVL(NE.ID_ENTIDADE, O.ID_ENTIDADE_PROPRIETARIO)
                  JOIN TAVRO_VEN.ENTIDADE E ON E.ID_ENTIDADE = R.ID_ENTIDADE_PROPRIETARIO
                 WHERE O.CODIGO_EMPRESA = NVL(G.CODIGO_EMPRESA, O.CODIGO_EMPRESA)
                   AND O.CODIGO_EMPRESA = :EMPRESA
/*P_DATA_ABATE(I)*/
                   AND EXISTS (SELECT 1
                                 FROM TAVRO_PEC.LOTE_ABATE LO
                                WHERE LO.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO
                                  AND LO.DATA = :DATA) /*P_DATA_ABATE(F)*/
/*P_NUMERO_DIA(I)*/
                   AND G.ID_GTA IN (SELECT D.ID_GTA
                                      FROM TAVRO_PEC.DIA D
                                     WHERE D.NUMERO_DIA = :NUMERO_DIA) /*P_NUMERO_DIA(F)*/
               ) Y
       ) X)");

// The same with the six joins that dropped receipts made outer: what the list must now give.
QString anteriorComJuncoesExternas()
{
    // The constant stays as it is because the tests run it too, as the statement with inner joins;
    // only this copy is changed.
    QString s = kAnterior;
    // The blank after the aliases P and E is part of the searched text, so a longer alias with the
    // same first letter would not match.
    for (const char* join : {"JOIN TAVRO_PEC.PARAMETROS PA", "JOIN TAVRO_PEC.PROPRIEDADE_RURAL PR",
                             "JOIN TAVRO_FIN.CEP CE", "JOIN TAVRO_FIN.CIDADE CI", "JOIN TAVRO_VEN.ENTIDADE P ",
                             "JOIN TAVRO_VEN.ENTIDADE E "}) {
        // The 18 blanks in front limit the match to joins that open their line, since in a LEFT
        // JOIN the word LEFT stands before JOIN. The replacement has 13 blanks, LEFT and one
        // blank, again 18 characters, so the statement keeps its layout.
        const QString inner = QStringLiteral("                  ") + QLatin1String(join);
        // A join that was reworded or indented differently in the constant would not be replaced
        // and would stay inner, so the reference would drop receipts; the count must be exactly
        // one for each entry.
        Q_ASSERT(s.count(inner) == 1);
        s.replace(inner, QStringLiteral("             LEFT ") + QLatin1String(join));
    }
    return s;
}

using Rows = QList<QList<QVariant>>;

// What one run of a statement gave, copied out of the query so that it outlives it. The value at
// rows[i][j] belongs to columns[j]. Two results can be compared with == because both went through
// the same sorting in run().
struct Result {
    QStringList columns;
    Rows rows; // ordered by receipt and GTA
};

// Runs a list statement the way the screen does: both optional clauses off, the one wanted on.
Result run(db::Connection& c, const QString& sql, int empresa, const QVariant& data, const QString& numeroDia)
{
    // The query is local to this call, so its clauses and parameters do not carry over to the next
    // statement.
    db::Query q(&c);
    q.setSql(sql);
    // A valid date chooses the search by slaughter date and numeroDia is then ignored; an invalid
    // QVariant chooses the search by DIA number. Callers pass QVariant() for the latter and an
    // empty string for the unused number.
    const QString clausula = data.isValid() ? QStringLiteral("P_DATA_ABATE") : QStringLiteral("P_NUMERO_DIA");
    // The clauses are the stretches of the statement between the marks (I) and (F). Both are
    // switched off first, whatever state the text came in, so that exactly one restriction applies
    // afterwards; with both on, a row would have to meet the date and the number together.
    host::AtivaClausulas(q, {QStringLiteral("P_DATA_ABATE"), QStringLiteral("P_NUMERO_DIA")}, false);
    host::AtivaClausulas(q, {clausula}, true);
    // EMPRESA stands outside both clauses and is needed by either search. DATA and NUMERO_DIA each
    // stand inside one clause, so only the one belonging to the clause switched on is given a
    // value.
    q.params().setValue(QStringLiteral("EMPRESA"), empresa);
    if (data.isValid())
        q.params().setValue(QStringLiteral("DATA"), data);
    else
        q.params().setText(QStringLiteral("NUMERO_DIA"), numeroDia);
    q.open();
    Result r;
    r.columns = q.fieldNames();
    // Each cell is copied, nulls included, so that the comparison later sees the difference
    // between a null and an empty or zero value.
    for (int row = 0; row < q.recordCount(); ++row) {
        QList<QVariant> values;
        for (int col = 0; col < q.fieldCount(); ++col)
            values << q.value(row, col);
        r.rows << values;
    }
    // The positions are looked up by name, so the statement must return both RECEBIMENTO and
    // ID_GTA: the sort below indexes each row with them without checking for -1.
    const int receipt = int(r.columns.indexOf(QStringLiteral("RECEBIMENTO")));
    const int gta = int(r.columns.indexOf(QStringLiteral("ID_GTA")));
    // The replaced statement has no ORDER BY, so the database may give its rows in any order.
    // Sorting here makes the comparison depend on the contents alone.
    std::sort(r.rows.begin(), r.rows.end(), [&](const QList<QVariant>& a, const QList<QVariant>& b) {
        const auto key = [&](const QList<QVariant>& v) {
            // A receipt without GTA comes from the outer join with a null ID_GTA and is given -1,
            // which puts it before real GTA numbers. Rows (11, null), (10, 7) and (10, 5) end up
            // as (10, 5), (10, 7), (11, null).
            return std::pair(v[receipt].toLongLong(), v[gta].isNull() ? -1 : v[gta].toLongLong());
        };
        return key(a) < key(b);
    });
    return r;
}

// One row as text for a failure message. A null is written out as a word, so that a row with an
// empty text and one with a null do not look alike: values 10, null and an empty text give
// "10|null|".
QString describe(const QList<QVariant>& row)
{
    QStringList parts;
    for (const QVariant& v : row)
        parts << (v.isNull() ? QStringLiteral("null") : v.toString());
    return parts.join(QLatin1Char('|'));
}

// The distinct receipts of a result. A receipt with several GTAs has a row for each of them but
// counts once here.
QSet<qint64> receipts(const Result& r)
{
    QSet<qint64> out;
    const int receipt = int(r.columns.indexOf(QStringLiteral("RECEBIMENTO")));
    for (const auto& row : r.rows)
        out.insert(row[receipt].toLongLong());
    return out;
}

// Starts a parameter list with one value; callers that need more chain further setValue calls on
// what it returns.
db::Params param(const char* name, const QVariant& v) { return db::Params().setValue(QString::fromLatin1(name), v); }

// Takes from the plant what the inner joins needed, on receipts of tomorrow's list of company 1:
// one farm loses its postal code, another postal code its city, one receipt its owner. Returns
// the receipts so touched.
QSet<qint64> removeDescriptions(Session& s)
{
    // The order by receipt makes the choice below the same on each run over the same data. The
    // receipts come from orders with a lot dated tomorrow, the same condition the search by
    // slaughter date uses, so they fall within that search.
    const db::ResultSet r = s.db().query(
        QStringLiteral("SELECT R.ID_RECEBIMENTO_GADO, O.ID_ORDEM_COMPRA_GADO"
                       "  FROM TAVRO_PEC.RECEBIMENTO_GADO R"
                       "  JOIN TAVRO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = R.ID_ORDEM_COMPRA_GADO"
                       " WHERE O.CODIGO_EMPRESA = 1 AND EXISTS (SELECT 1 FROM TAVRO_PEC.LOTE_ABATE L"
                       "       WHERE L.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO AND L.DATA = :D)"
                       " ORDER BY R.ID_RECEBIMENTO_GADO"),
        param("D", QDateTime(s.tomorrow(), QTime(0, 0))));
    // three receipts of three orders, so that each loses one thing only
    QList<qint64> chosen;
    // The farm is changed on the order, which several receipts may share, so a second receipt of
    // an order already used is passed over. Rows (10, 5), (11, 5), (12, 6), (13, 7) give the
    // receipts 10, 12 and 13.
    QSet<qint64> orders;
    for (const auto& row : r.rows)
        if (chosen.size() < 3 && !orders.contains(row[1].toLongLong())) {
            chosen << row[0].toLongLong();
            orders.insert(row[1].toLongLong());
        }
    // Nothing has been written yet at this point. The empty set tells the caller that the plant
    // has too few orders for the test, which is why callers check for a size of 3 before going on.
    if (chosen.size() < 3)
        return {};
    // a farm of its own for the first receipt, so that no other receipt shares the loss
    const qint64 farm = s.scalar(QStringLiteral("SELECT MAX(ID_PROPRIEDADE_RURAL) + 1 FROM TAVRO_PEC.PROPRIEDADE_RURAL"))
                            .toLongLong();
    // The farm exists but has no postal code, so the join to the farm finds it while the joins to
    // postal code and city find nothing. Its description is also what a test uses to recognise the
    // receipt in the list.
    s.db().execute(QStringLiteral("INSERT INTO TAVRO_PEC.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, DESCRICAO, CEP) "
                                  "VALUES (:F, 'Fazenda Sem CEP', NULL)"),
                   param("F", farm));
    const qint64 first = chosen[0];
    // The list takes the farm from the producer's invoice of the GTA and falls back on the order's
    // when there is none. Both places must therefore point to the new farm; this is the fallback.
    s.db().execute(QStringLiteral("UPDATE TAVRO_PEC.ORDEM_COMPRA_GADO SET ID_PROPRIEDADE_RURAL = :F WHERE "
                                  "ID_ORDEM_COMPRA_GADO = (SELECT ID_ORDEM_COMPRA_GADO FROM TAVRO_PEC.RECEBIMENTO_GADO "
                                  "WHERE ID_RECEBIMENTO_GADO = :R)"),
                   param("F", farm).setValue(QStringLiteral("R"), first));
    // The invoice's farm wins over the order's, so without this step a receipt with an invoice
    // would still show its old farm, postal code and city. For a receipt without invoices this
    // changes no row.
    s.db().execute(QStringLiteral("UPDATE TAVRO_PEC.NOTA_FISCAL_PRODUTOR SET ID_PROPRIEDADE_RURAL = :F WHERE "
                                  "ID_NOTA_FISCAL_PRODUTOR IN (SELECT ID_NOTA_FISCAL_PRODUTOR FROM TAVRO_PEC.GTA "
                                  "WHERE ID_RECEBIMENTO_GADO = :R)"),
                   param("F", farm).setValue(QStringLiteral("R"), first));
    // a postal code without city, for the second receipt's farm alone
    const qint64 second = chosen[1];
    // The farm inserted above took the highest number plus one, so the next number is free as
    // well.
    const qint64 farm2 = farm + 1;
    // Here the postal code is found and its city is not, so the join to the city is tried by
    // itself; the first farm already fails at the postal code.
    s.db().execute(QStringLiteral("INSERT INTO TAVRO_FIN.CEP (CEP, CODIGO_CIDADE) VALUES ('99999999', NULL)"));
    s.db().execute(QStringLiteral("INSERT INTO TAVRO_PEC.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, DESCRICAO, CEP) "
                                  "VALUES (:F, 'Fazenda Sem Cidade', '99999999')"),
                   param("F", farm2));
    // As for the first receipt, both the order and the invoices must lead to the new farm, or the
    // invoice's farm would hide the change.
    s.db().execute(QStringLiteral("UPDATE TAVRO_PEC.ORDEM_COMPRA_GADO SET ID_PROPRIEDADE_RURAL = :F WHERE "
                                  "ID_ORDEM_COMPRA_GADO = (SELECT ID_ORDEM_COMPRA_GADO FROM TAVRO_PEC.RECEBIMENTO_GADO "
                                  "WHERE ID_RECEBIMENTO_GADO = :R)"),
                   param("F", farm2).setValue(QStringLiteral("R"), second));
    s.db().execute(QStringLiteral("UPDATE TAVRO_PEC.NOTA_FISCAL_PRODUTOR SET ID_PROPRIEDADE_RURAL = :F WHERE "
                                  "ID_NOTA_FISCAL_PRODUTOR IN (SELECT ID_NOTA_FISCAL_PRODUTOR FROM TAVRO_PEC.GTA "
                                  "WHERE ID_RECEBIMENTO_GADO = :R)"),
                   param("F", farm2).setValue(QStringLiteral("R"), second));
    // a receipt without owner
    const qint64 third = chosen[2];
    // Only PECUARISTA_RECEBIMENTO depends on this column. PECUARISTA comes from the invoice or the
    // order and keeps its name, so the row loses the one description.
    s.db().execute(QStringLiteral("UPDATE TAVRO_PEC.RECEBIMENTO_GADO SET ID_ENTIDADE_PROPRIETARIO = NULL "
                                  "WHERE ID_RECEBIMENTO_GADO = :R"),
                   param("R", third));
    return {first, second, third};
}

// Picks a company with the keyboard, as a user would, so that the screen's own handling of the
// change runs. If the code is not among the entries the box is left on another one, so the caller
// must check what was chosen.
void choose(widgets::DBLookupComboBox* box, int code)
{
    // The key presses go to the box itself, and Home gives a known starting place from which Down
    // can reach the entries below.
    box->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(box, Qt::Key_Home);
    // The count bounds the loop, so a code that is not in the list ends it after one press for
    // each entry instead of pressing on without end.
    for (int i = 0; i < box->count() && box->keyValue().toInt() != code; ++i)
        QTest::keyClick(box, Qt::Key_Down);
}

} // namespace

// Each test makes its own Session before the screen, so the screen is destroyed first and the
// Session last. The data changes are made through that Session by the test that needs them.
class TestLotesConsulta : public QObject {
    Q_OBJECT

private slots:
    void sameRowsAsBefore();
    void receiptsWithMissingDescriptions();
    void numberHeldByTwoGtas();
};

void TestLotesConsulta::sameRowsAsBefore()
{
    Session s;
    Answers answers;
    // The receipts are changed before any search, so that the three statements compared below read
    // the same data.
    const QSet<qint64> touched = removeDescriptions(s);
    QCOMPARE(touched.size(), 3);

    TF_LotesRastreadosD7 screen;
    // The text is taken from the screen's own query, so the test follows whatever statement the
    // screen holds.
    const QString atual = screen.MainTable->sqlText();
    // If the screen held the replaced statement, part of the comparison would be of a text with
    // itself and prove nothing.
    QVERIFY(atual != kAnterior);
    const QString referencia = anteriorComJuncoesExternas();

    QList<QVariant> dates = s.column(QStringLiteral("SELECT DISTINCT DATA FROM TAVRO_PEC.LOTE_ABATE ORDER BY DATA"));
    QVERIFY(dates.size() >= 5);
    // The extra day has to give the same empty list in all three statements, and the column names
    // are still compared when there are no rows.
    dates << QDateTime(s.today.addDays(400), QTime(0, 0)); // a day without lots
    QStringList numbers;
    const QList<QVariant> all = s.column(QStringLiteral("SELECT NUMERO_DIA FROM TAVRO_PEC.DIA ORDER BY ID_DIA"));
    // The minimum also keeps the step below from being zero: under 40 numbers the division would
    // give 0 and the loop would not end. With 50 numbers the step is 1 and all are taken; with 200
    // it is 5 and 40 are taken.
    QVERIFY(all.size() >= 50);
    for (qsizetype i = 0; i < all.size(); i += all.size() / 40)
        numbers << all[i].toString();
    // A number cut to its first 15 characters and one of zeros only are searched too, so that the
    // statements must also agree on how a partial number is treated.
    numbers << numbers.first().left(15) << QStringLiteral("0000000000000000");

    // These counts show at the end that the searches found something; without them, empty lists on
    // both sides would pass as equal.
    int compared = 0, matched = 0, recovered = 0;
    // Runs one search through three statements: the replaced one, the same with outer joins, and
    // the screen's. The test macros return from this lambda only, not from the test, so the loops
    // below must ask after each call whether it failed.
    const auto compare = [&](int empresa, const QVariant& data, const QString& numero) {
        const Result antes = run(s.db(), kAnterior, empresa, data, numero);
        const Result esperado = run(s.db(), referencia, empresa, data, numero);
        const Result agora = run(s.db(), atual, empresa, data, numero);
        const QString where = QStringLiteral("company %1, %2").arg(empresa).arg(data.isValid() ? data.toString() : numero);
        // Names and order of the columns come first because the rows are compared by position; a
        // moved column would otherwise show up as a confusing difference in values.
        QCOMPARE(agora.columns, antes.columns);
        // every row, every value: as the replaced statement gave with outer joins
        if (agora.rows != esperado.rows) {
            // The walk goes to the end of the longer list, so a row too many or too few is
            // reported as well, with a dash for the side that has none. It stops at the first
            // difference.
            for (qsizetype i = 0; i < std::max(agora.rows.size(), esperado.rows.size()); ++i)
                if (i >= agora.rows.size() || i >= esperado.rows.size() || agora.rows[i] != esperado.rows[i])
                    QFAIL(qPrintable(QStringLiteral("%1, row %2:\n now %3\n expected %4")
                                         .arg(where)
                                         .arg(i)
                                         .arg(i < agora.rows.size() ? describe(agora.rows[i]) : QStringLiteral("-"))
                                         .arg(i < esperado.rows.size() ? describe(esperado.rows[i]) : QStringLiteral("-"))));
        }
        // and each receipt the replaced statement listed, exactly as it listed it
        const QSet<qint64> before = receipts(antes);
        // The rows of receipts the replaced statement knew are picked out in their sorted order,
        // so they can be compared directly with its own sorted rows. If it listed receipts 10 and
        // 12 and the list now has 10, 11 and 12, the rows of 10 and 12 must be equal and the row
        // of 11 adds one to recovered.
        const int receipt = int(agora.columns.indexOf(QStringLiteral("RECEBIMENTO")));
        Rows same;
        for (const auto& row : agora.rows)
            if (before.contains(row[receipt].toLongLong()))
                same << row;
            else
                ++recovered;
        QVERIFY2(same == antes.rows, qPrintable(where));
        ++compared;
        // This counts rows, not receipts, and the same row is counted again for each search that
        // finds it.
        matched += int(antes.rows.size());
    };
    // Each company goes through all the dates and then all the numbers, including numbers that
    // belong to another company, where the restriction by company has to hold.
    for (int empresa = 1; empresa <= 3; ++empresa) {
        for (const QVariant& d : dates) {
            compare(empresa, d, QString());
            if (QTest::currentTestFailed())
                return;
        }
        for (const QString& n : std::as_const(numbers)) {
            compare(empresa, QVariant(), n);
            if (QTest::currentTestFailed())
                return;
        }
    }
    qInfo("%d searches compared, %d rows as before, %d rows of receipts the replaced statement dropped", compared,
          matched, recovered);
    // Enough rows must have been found by the replaced statement for the equality to mean
    // something.
    QVERIFY(matched >= 50);
    QVERIFY(recovered >= 10); // company 3 keeps no parameters row; the three receipts touched above
    QVERIFY(answers.errors.isEmpty());
}

void TestLotesConsulta::receiptsWithMissingDescriptions()
{
    Session s;
    Answers answers;
    const QSet<qint64> touched = removeDescriptions(s);
    QCOMPARE(touched.size(), 3);

    TF_LotesRastreadosD7 screen;
    // The box is found by its object name, so renaming it in the screen makes the next check fail.
    auto* empresa = screen.findChild<widgets::DBLookupComboBox*>(QStringLiteral("DBLookupComboBox1"));
    QVERIFY(empresa);
    // The window must be shown and active before choose() gives the box the focus and sends it
    // keys.
    screen.show();
    QApplication::setActiveWindow(&screen);
    QVERIFY(QTest::qWaitForWindowActive(&screen));
    // This is a reference to the screen's own query, so after a company is chosen the same name
    // reads the new list.
    db::Query& q = *screen.MainTable;

    // company 1: every receipt of tomorrow, the touched ones with their descriptions empty
    const auto listed = [&] {
        QSet<qint64> out;
        for (int row = 0; row < q.recordCount(); ++row)
            out.insert(q.value(row, q.fieldByName(QStringLiteral("RECEBIMENTO"))->index()).toLongLong());
        return out;
    };
    // The expected receipts are worked out from the receipt, the order and its lots alone, without
    // the joins to descriptions, so a receipt dropped for want of a description shows up as a
    // difference.
    const auto ofTomorrow = [&](int company) {
        QSet<qint64> out;
        for (const QVariant& v : s.column(
                 QStringLiteral("SELECT R.ID_RECEBIMENTO_GADO FROM TAVRO_PEC.RECEBIMENTO_GADO R "
                                "JOIN TAVRO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = R.ID_ORDEM_COMPRA_GADO "
                                "WHERE O.CODIGO_EMPRESA = :E AND EXISTS (SELECT 1 FROM TAVRO_PEC.LOTE_ABATE L "
                                "WHERE L.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO AND L.DATA = :D)"),
                 param("E", company).setValue(QStringLiteral("D"), QDateTime(s.tomorrow(), QTime(0, 0)))))
            out.insert(v.toLongLong());
        return out;
    };
    // No company has been chosen yet: the screen must open with company 1 and tomorrow's date
    // already searched.
    QCOMPARE(listed(), ofTomorrow(1));
    QVERIFY(listed().contains(touched));
    for (int row = 0; row < q.recordCount(); ++row) {
        const auto value = [&](const char* f) { return q.value(row, q.fieldByName(QString::fromLatin1(f))->index()); };
        const qint64 receipt = value("RECEBIMENTO").toLongLong();
        if (!touched.contains(receipt))
            continue;
        // The two made-up farm names tell which loss a touched receipt had. With either of them,
        // city and state must be null; a touched receipt with another farm is the one without
        // owner.
        const QString farm = value("PROPRIEDADE_RURAL").toString();
        if (farm == QLatin1String("Fazenda Sem CEP") || farm == QLatin1String("Fazenda Sem Cidade")) {
            QVERIFY(value("CIDADE").isNull());
            QVERIFY(value("UF").isNull());
        } else {
            QVERIFY(value("PECUARISTA_RECEBIMENTO").isNull());
        }
    }

    // a company without parameters row (company 2 loses its row; the user may not choose company 3,
    // which has none): its receipts are listed, with both parameters off
    s.db().execute(QStringLiteral("DELETE FROM TAVRO_PEC.PARAMETROS WHERE CODIGO_EMPRESA = 2"));
    choose(empresa, 2);
    // choose() does not report a code it could not reach, so the choice is confirmed before the
    // list is judged.
    QCOMPARE(screen.empresaSelecionada().toInt(), 2);
    // With no receipts tomorrow for company 2, the comparison that follows would be of two empty
    // sets.
    QVERIFY(!ofTomorrow(2).isEmpty());
    QCOMPARE(listed(), ofTomorrow(2));
    // The outer join gives a null for the missing row and NVL turns it into 0, so the column must
    // hold 0 in each row.
    for (int row = 0; row < q.recordCount(); ++row)
        QCOMPARE(q.value(row, q.fieldByName(QStringLiteral("CADASTRAR_GTA_LOTE_ABATE"))->index()).toInt(), 0);
    QVERIFY(answers.errors.isEmpty());
}

// A plant's database that does not keep DIA numbers unique: a number held by DIAs of GTAs of two
// receipts, by two GTAs of one receipt, and twice by one GTA lists each of those GTAs once, as the
// reference statement does, and only those.
void TestLotesConsulta::numberHeldByTwoGtas()
{
    Session s;
    Answers answers;
    const bool pg = TestDb::backend() == QLatin1String("postgres");
    // The unique index has to go before the repeated number is inserted, or the inserts below
    // would be refused. On PostgreSQL the index is named with its schema, on the other backend
    // without it.
    s.db().executeNative(pg ? QStringLiteral("DROP INDEX TAVRO_PEC.UX_DIA_NUMERO_DIA")
                            : QStringLiteral("DROP INDEX UX_DIA_NUMERO_DIA"));
    // two GTAs of company 1 on two receipts, the first holding a DIA whose number the second gets too
    const db::ResultSet gtas = s.db().query(QStringLiteral(
        "SELECT G.ID_GTA, G.ID_RECEBIMENTO_GADO, (SELECT MIN(D.NUMERO_DIA) FROM TAVRO_PEC.DIA D WHERE D.ID_GTA = G.ID_GTA) N"
        "  FROM TAVRO_PEC.GTA G"
        "  JOIN TAVRO_PEC.RECEBIMENTO_GADO R ON R.ID_RECEBIMENTO_GADO = G.ID_RECEBIMENTO_GADO"
        "  JOIN TAVRO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = R.ID_ORDEM_COMPRA_GADO"
        " WHERE O.CODIGO_EMPRESA = 1 AND G.CODIGO_EMPRESA = 1"
        "   AND EXISTS (SELECT 1 FROM TAVRO_PEC.DIA D WHERE D.ID_GTA = G.ID_GTA)"
        " ORDER BY G.ID_GTA"));
    QVERIFY(gtas.rows.size() >= 2);
    const qint64 primeira = gtas.value(0, QStringLiteral("ID_GTA")).toLongLong();
    const QString numero = gtas.value(0, QStringLiteral("N")).toString();
    // Zero stands for not found. The loop stops at the first GTA on a receipt other than that of
    // the first row, and the check after it ends the test if there is none.
    qint64 segunda = 0;
    for (int i = 1; i < int(gtas.rows.size()) && !segunda; ++i)
        if (gtas.value(i, QStringLiteral("ID_RECEBIMENTO_GADO")) != gtas.value(0, QStringLiteral("ID_RECEBIMENTO_GADO")))
            segunda = gtas.value(i, QStringLiteral("ID_GTA")).toLongLong();
    QVERIFY(segunda);
    // a third GTA on the first one's receipt
    const qint64 terceira = 99000003;
    // It shares the receipt of the first GTA, so that receipt must appear in two rows, one for
    // each of its GTAs.
    s.db().execute(QStringLiteral("INSERT INTO TAVRO_PEC.GTA (ID_GTA, CODIGO_EMPRESA, ID_RECEBIMENTO_GADO, NUMERO_GTA,"
                                  " MODELO, DESCLASSIFICADO, FECHADO) VALUES (:G, 1, :R, 777, '072006', 0, 0)"),
                   param("G", terceira).setValue(QStringLiteral("R"), gtas.value(0, QStringLiteral("ID_RECEBIMENTO_GADO"))));
    // Pairs of DIA and GTA. The first GTA already holds the number and gets it again, while the
    // second and third get it once: four DIAs with one number on three GTAs. A plain join to DIA
    // would list the first GTA twice.
    const QList<std::pair<qint64, qint64>> dias = {{99000001, segunda}, {99000002, primeira}, {99000003, terceira}};
    for (const auto& [dia, gta] : dias)
        s.db().execute(QStringLiteral("INSERT INTO TAVRO_PEC.DIA (ID_DIA, NUMERO_DIA, ID_GTA, SEXO, DESCLASSIFICADO)"
                                      " VALUES (:D, :N, :G, 'M', 0)"),
                       param("N", numero).setValue(QStringLiteral("G"), gta).setValue(QStringLiteral("D"), dia));

    TF_LotesRastreadosD7 screen;
    const Result agora = run(s.db(), screen.MainTable->sqlText(), 1, QVariant(), numero);
    const Result esperado = run(s.db(), anteriorComJuncoesExternas(), 1, QVariant(), numero);
    const int gta = int(agora.columns.indexOf(QStringLiteral("ID_GTA")));
    // A list and not a set, so that a GTA listed twice makes the comparison fail instead of being
    // merged.
    QList<qint64> listadas;
    for (const auto& row : agora.rows)
        listadas << row[gta].toLongLong();
    // run() orders by receipt before GTA, so the GTA numbers alone need not be in rising order;
    // both lists are sorted before they are compared.
    std::sort(listadas.begin(), listadas.end());
    QList<qint64> esperadas = {primeira, segunda, terceira};
    std::sort(esperadas.begin(), esperadas.end());
    QCOMPARE(listadas, esperadas);
    // Beyond the right GTAs, the values of each row must agree with the reference, including the
    // count of DIAs, which is 2 or more for the first GTA.
    QCOMPARE(agora.rows, esperado.rows);
    QVERIFY(answers.errors.isEmpty());
}

// Supplies main() with the application object that the widgets need. The moc file is included
// after it because the class with Q_OBJECT is declared in this source and not in a header.
QTEST_MAIN(TestLotesConsulta)
#include "tst_lotesconsulta.moc"
