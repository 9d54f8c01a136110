// The disqualification of a permit's lot on both backends, driven through the GTA screen's widgets:
// the refusals, the questions and the reason chooser, the reasons recorded with their destination's
// results against the permit and every slaughter registration of the receipt's lots, the undo, a
// database failure in the middle that leaves nothing, the statements a large lot costs, and the DIA
// blocks with their own commit.

#include "tst_lotesdetalhe_support.h"

#include "RecordingConnection.h"
#include "ServerFault.h"

#include "lots/Desclassificacao.h"
#include "lots/DiaRegister.h"
#include "lots/HistoricoAnomalia.h"

#include "db/Field.h"
#include "host/DbRoutines.h"
#include "search/TF_PesquisaMultiplaSelecao.h"
#include "widgets/DBGrid.h"
#include "widgets/DBTableView.h"

#include <QDir>
#include <QFrame>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

using detalhetest::Answers;
using detalhetest::OnModal;
using detalhetest::Plant;
using lots::DiaRegister;
using lots::TF_LotesRastreadosD7;
using lots::TF_LotesRastreadosD7Detalhe;
using search::TF_PesquisaMultiplaSelecao;

namespace {

// The two permits stand for the two forms of the first question. The receipt of kGta has
// registrations 1 to 3 in lot 1, so the screen asks about weighed carcasses, while kGtaSemAbate
// leads to the short question about the lot.
constexpr qint64 kGta = detalhetest::kGta;         // receipt 1000 in lot 1, with registrations
constexpr qint64 kGtaSemAbate = detalhetest::kGta1995; // receipt 2000 in lots 2 and 3, none

// These texts are compared for equality with what the screen shows, so accents, punctuation and
// even the accent character used in "DIA´s" count. A change of wording in the screen has to be
// made here too.
const QString kPerguntaPesadas = QStringLiteral("Deseja realmente Desclassificar todas as Carcaças pesadas deste lote?");
const QString kPerguntaLote = QStringLiteral("Deseja realmente Desclassificar o lote?");
const QString kPerguntaDesfaz = QStringLiteral("Deseja realmente cancelar a desclassificação que foi feita no lote?");
const QString kSemMotivo = QStringLiteral("É Necessário selecionar um motivo!");
const QString kSemSequencia = QStringLiteral("OPERAÇÃO NÃO PERMITIDA! Antes de Desclassificar o Lote/DIA é necessário "
                                             "informar a Sequência do Lote. Por favor verifique!");
const QString kGtaDesclassificada = QStringLiteral("OPERAÇÃO NÃO PERMITIDA! GTA desclassificada! Por favor verifique!");
const QString kDiaDesclassificado = QStringLiteral("OPERAÇÃO NÃO PERMITIDA! Existem DIA´s desclassificados para esta "
                                                   "Guia de Trânsito. Por favor verifique!");
// The button's caption tells which way the next click goes: kDesclassificar while the permit is in
// order, kClassificar once it is disqualified. The ampersand marks the Alt shortcut and is part of
// what text() returns, so it has to stay in the constant.
const QString kDesclassificar = QStringLiteral("&Desclassificar Lote");
const QString kClassificar = QStringLiteral("&Classificar Lote");

// Reasons, destination results, a second receipt in lot 1, DIAs and slaughter registrations of the
// plant, and reasons that registrations carried before (ids far above the sequences' numbers).
void addDisqualificationRows(Plant& plant)
{
    // The rows run in this order, and a row comes after the added rows it refers to: receipt 1002,
    // then its item 12, then the pen row that puts the item in lot 1. Among the reasons, TUB has a
    // null ATIVO and still counts as active, while OLD (ATIVO 0) and FRI (VISIB_CURRAL 0) must
    // stay out of the chooser.
    const QStringList rows = {
        "INSERT INTO TAVRO_PEC.MOTIVO_DESCLASSIFICACAO (SIGLA, CODIGO, DESCRICAO, VISIB_CURRAL, ATIVO) VALUES ('ABS', 1, 'Abscesso', 1, 1)",
        "INSERT INTO TAVRO_PEC.MOTIVO_DESCLASSIFICACAO (SIGLA, CODIGO, DESCRICAO, VISIB_CURRAL, ATIVO) VALUES ('HEM', 2, 'Hematoma', 1, 1)",
        "INSERT INTO TAVRO_PEC.MOTIVO_DESCLASSIFICACAO (SIGLA, CODIGO, DESCRICAO, VISIB_CURRAL, ATIVO) VALUES ('TUB', 3, 'Tuberculose', 1, NULL)",
        "INSERT INTO TAVRO_PEC.MOTIVO_DESCLASSIFICACAO (SIGLA, CODIGO, DESCRICAO, VISIB_CURRAL, ATIVO) VALUES ('OLD', 4, 'Inativo', 1, 0)",
        "INSERT INTO TAVRO_PEC.MOTIVO_DESCLASSIFICACAO (SIGLA, CODIGO, DESCRICAO, VISIB_CURRAL, ATIVO) VALUES ('FRI', 5, 'Fora do curral', 0, 1)",
        "INSERT INTO TAVRO_PEC.DESTINO_ABATE (ID_DESTINO_ABATE, DESCRICAO) VALUES (2, 'Exportação')",
        // the destination of the plant's orders: a result for HEM only (ABS does not disqualify there)
        "INSERT INTO TAVRO_PEC.DESTINO_ABATE_MOTIVO (ID_DESTINO_ABATE, MOTIVO_DESCLASSIFICACAO, RESULTADO_CLASSIFICACAO, DESCLASSIFICA) VALUES (1, 'HEM', 'DV', 1)",
        "INSERT INTO TAVRO_PEC.DESTINO_ABATE_MOTIVO (ID_DESTINO_ABATE, MOTIVO_DESCLASSIFICACAO, RESULTADO_CLASSIFICACAO, DESCLASSIFICA) VALUES (1, 'ABS', 'XX', 0)",
        "INSERT INTO TAVRO_PEC.DESTINO_ABATE_MOTIVO (ID_DESTINO_ABATE, MOTIVO_DESCLASSIFICACAO, RESULTADO_CLASSIFICACAO, DESCLASSIFICA) VALUES (2, 'ABS', 'UE', 1)",
        // another receipt whose cattle share lot 1
        "INSERT INTO TAVRO_PEC.RECEBIMENTO_GADO (ID_RECEBIMENTO_GADO, ID_ORDEM_COMPRA_GADO, ID_ENTIDADE_PROPRIETARIO,"
        " ID_PROPRIEDADE_RURAL, DATA_EMISSAO) VALUES (1002, 100, 1, 1, NULL)",
        "INSERT INTO TAVRO_PEC.ITEM_RECEBIMENTO_GADO (ID_ITEM_RECEBIMENTO_GADO, ID_RECEBIMENTO_GADO, QUANTIDADE) VALUES (12, 1002, 5)",
        "INSERT INTO TAVRO_PEC.LOTE_ABATE_CURRAL (ID_LOTE_ABATE_CURRAL, ID_LOTE_ABATE, ID_ITEM_RECEBIMENTO_GADO, CURRAL,"
        " QUANTIDADE, QUANTIDADE_EMERGENCIA, RASTREADO) VALUES (5, 1, 12, 5, 5, 0, 1)",
        "INSERT INTO TAVRO_PEC.DIA (ID_DIA, NUMERO_DIA, ID_GTA, SEXO, DESCLASSIFICADO) VALUES (1, '0000000000000001', 900001, 'M', 0)",
        "INSERT INTO TAVRO_PEC.DIA (ID_DIA, NUMERO_DIA, ID_GTA, SEXO, DESCLASSIFICADO) VALUES (2, '0000000000000002', 900001, 'F', 0)",
        "INSERT INTO TAVRO_PEC.DIA (ID_DIA, NUMERO_DIA, ID_GTA, SEXO, DESCLASSIFICADO) VALUES (3, '0000000000000003', 900001, 'F', 0)",
        "INSERT INTO TAVRO_PEC.REGISTRO_ABATE (ID_REGISTRO_ABATE, ID_LOTE_ABATE, ID_DIA, SEQUENCIA_ABATE) VALUES (1, 1, 1, 1)",
        "INSERT INTO TAVRO_PEC.REGISTRO_ABATE (ID_REGISTRO_ABATE, ID_LOTE_ABATE, ID_DIA, SEQUENCIA_ABATE) VALUES (2, 1, 2, 2)",
        // an animal of receipt 1002 in lot 1, and one of receipt 3000 in lot 4
        "INSERT INTO TAVRO_PEC.REGISTRO_ABATE (ID_REGISTRO_ABATE, ID_LOTE_ABATE, ID_DIA, SEQUENCIA_ABATE) VALUES (3, 1, NULL, 3)",
        "INSERT INTO TAVRO_PEC.REGISTRO_ABATE (ID_REGISTRO_ABATE, ID_LOTE_ABATE, ID_DIA, SEQUENCIA_ABATE) VALUES (4, 4, NULL, 1)",
        "INSERT INTO TAVRO_PEC.HISTORICO_ANOMALIA (ID_HISTORICO_ANOMALIA, ID_REGISTRO_ABATE, RESULTADO_CLASSIFICACAO,"
        " MOTIVO_DESCLASSIFICACAO, PONTO_CONTROLE) VALUES (9000001, 1, 'PR', 'HEM', 'CUR')",
        "INSERT INTO TAVRO_PEC.HISTORICO_ANOMALIA (ID_HISTORICO_ANOMALIA, ID_REGISTRO_ABATE, RESULTADO_CLASSIFICACAO,"
        " MOTIVO_DESCLASSIFICACAO, PONTO_CONTROLE) VALUES (9000002, 2, 'PR', 'TUB', 'CUR')",
        "INSERT INTO TAVRO_PEC.HISTORICO_ANOMALIA (ID_HISTORICO_ANOMALIA, ID_REGISTRO_ABATE, RESULTADO_CLASSIFICACAO,"
        " MOTIVO_DESCLASSIFICACAO, PONTO_CONTROLE) VALUES (9000003, 4, 'PR', 'HEM', 'CUR')",
    };
    // Each row is a statement of its own, so a row that no longer fits the schema shows up as that
    // one statement and not as a failed batch.
    for (const QString& sql : rows)
        plant.exec(sql);
}

// Turns a result into one string per row with its cells joined by colons, so that a whole table
// can be compared with a literal list in one QCOMPARE. A null cell becomes empty text and cannot
// be told from an empty string here; tests that care about null read the column itself.
QStringList lines(Plant& plant, const QString& sql)
{
    QStringList out;
    for (const auto& row : plant.db().query(sql).rows) {
        QStringList cells;
        for (const QVariant& v : row)
            cells << v.toString();
        out << cells.join(QLatin1Char(':'));
    }
    return out;
}

// "registration:reason:result" of every registration's reason, ordered.
QStringList historico(Plant& plant)
{
    // Each line has four parts, the control point last, as in "1:HEM:PR:CUR". Ordering by
    // registration and then by reason makes the list independent of the order in which rows were
    // inserted, which the operation is free to choose.
    return lines(plant, QStringLiteral("SELECT ID_REGISTRO_ABATE, MOTIVO_DESCLASSIFICACAO, RESULTADO_CLASSIFICACAO,"
                                       " PONTO_CONTROLE FROM TAVRO_PEC.HISTORICO_ANOMALIA"
                                       " ORDER BY ID_REGISTRO_ABATE, MOTIVO_DESCLASSIFICACAO"));
}

// The same kind of list for one permit's own reasons, without the permit's id, as in "HEM:DV". An
// empty list is how the tests state that a permit has no recorded reason.
QStringList historicoGta(Plant& plant, qint64 idGta)
{
    return lines(plant, QStringLiteral("SELECT MOTIVO_DESCLASSIFICACAO, RESULTADO_CLASSIFICACAO"
                                       " FROM TAVRO_PEC.HISTORICO_ANOMALIA_GTA WHERE ID_GTA = %1"
                                       " ORDER BY MOTIVO_DESCLASSIFICACAO")
                            .arg(idGta));
}

// Reads the reasons of every DIA and not of one, so a reason written to the wrong DIA makes the
// comparison fail as well. A line reads "2:HEM:DV".
QStringList historicoDia(Plant& plant)
{
    return lines(plant, QStringLiteral("SELECT ID_DIA, MOTIVO_DESCLASSIFICACAO, RESULTADO_CLASSIFICACAO"
                                       " FROM TAVRO_PEC.HISTORICO_ANOMALIA_DIA ORDER BY ID_DIA, MOTIVO_DESCLASSIFICACAO"));
}

// What addDisqualificationRows leaves in the registrations' history. Tests in which nothing may be
// written compare with it. Registration 3 has no line, and the result PR is not one the operations
// in these tests give, so a row that was there before can be told from a new one.
const QStringList kHistoricoAntes = {"1:HEM:PR:CUR", "2:TUB:PR:CUR", "4:HEM:PR:CUR"};

// A test's way to the GTA screen: the list on the slaughter date, the permit altered from it; the
// steps must close the screen.
using Tela = detalhetest::ListScreen;

// Finds a child widget by object name, and by type when T is given. findChild returns null when
// the name or the type does not match and the callers use the result at once, so a widget renamed
// in the screen has to be renamed here.
template <class T = QWidget>
T* w(QWidget& screen, const char* name)
{
    return screen.findChild<T*>(QString::fromLatin1(name));
}

// Asks for the tab's visibility and not the page widget's: a page that is not the current one is
// hidden even when its tab is there to be clicked.
bool tabShown(TF_LotesRastreadosD7Detalhe& d, const char* page)
{
    return d.PageControlGTA->isTabVisible(d.PageControlGTA->indexOf(w(d, page)));
}

// Ticks the rows of the given reasons in the chooser and confirms; with none, confirms as it is.
void escolhe(TF_PesquisaMultiplaSelecao& dlg, const QStringList& siglas)
{
    // Rows are visited in the query's order, so the order of the names in siglas has no effect:
    // {HEM, ABS} and {ABS, HEM} tick the same rows. A name that the chooser does not offer is
    // passed over without an error.
    db::Query* q = dlg.QueryConsulta;
    const db::Field* sigla = q->fieldByName(QStringLiteral("Motivo"));
    for (int r = 0; r < q->recordCount(); ++r) {
        if (!siglas.contains(q->value(r, sigla->index()).toString()))
            continue;
        // The click needs a place in the view. gridRow turns the query's row into the grid's row,
        // visualRect gives the rectangle of its first column, and the mouse event goes to the
        // viewport because that is the widget that receives clicks in an item view.
        const QRect cell = dlg.cxGrid1->visualRect(dlg.cxGrid1->model()->index(dlg.cxGrid1->gridRow(r), 0));
        QTest::mouseClick(dlg.cxGrid1->viewport(), Qt::LeftButton, {}, cell.center());
    }
    // The click on OK comes last, since the ticks must be in place when the chooser is confirmed.
    dlg.B_OK->click();
}

// The reasons the chooser offered, in its order.
QStringList oferecidos(TF_PesquisaMultiplaSelecao& dlg)
{
    // The list is sorted before it is returned, so the caller compares which reasons were offered
    // and not the order of the grid's rows.
    QStringList out;
    db::Query* q = dlg.QueryConsulta;
    const db::Field* sigla = q->fieldByName(QStringLiteral("Motivo"));
    for (int r = 0; r < q->recordCount(); ++r)
        out << q->value(r, sigla->index()).toString();
    out.sort();
    return out;
}

// Fails a statement on the server: a row inserted into the registrations' history, DIA 4 saved
// as disqualified, or a permit saved as disqualified.
void recusaNoServidor(Plant& plant, const QString& onde)
{
    const bool pg = TestDb::backend() == QLatin1String("postgres");
    if (onde == QLatin1String("dia")) {
        plant.db().executeNative(
            pg ? QStringLiteral("CREATE FUNCTION tavro_pec.tst_recusa() RETURNS trigger LANGUAGE plpgsql AS"
                                " $$ BEGIN RAISE EXCEPTION 'dia bloqueado'; END $$;"
                                " CREATE TRIGGER tst_recusa BEFORE UPDATE ON tavro_pec.dia FOR EACH ROW"
                                " WHEN (NEW.id_dia = 4 AND NEW.desclassificado = 1) EXECUTE FUNCTION tavro_pec.tst_recusa();")
               : QStringLiteral("CREATE TRIGGER TST_RECUSA BEFORE UPDATE ON TAVRO_PEC__DIA"
                                " WHEN NEW.ID_DIA = 4 AND NEW.DESCLASSIFICADO = 1"
                                " BEGIN SELECT RAISE(ABORT, 'dia bloqueado'); END;"));
    } else if (onde == QLatin1String("historico")) {
        plant.db().executeNative(
            pg ? QStringLiteral("CREATE FUNCTION tavro_pec.tst_recusa() RETURNS trigger LANGUAGE plpgsql AS"
                                " $$ BEGIN RAISE EXCEPTION 'historico bloqueado'; END $$;"
                                " CREATE TRIGGER tst_recusa BEFORE INSERT ON tavro_pec.historico_anomalia"
                                " FOR EACH ROW EXECUTE FUNCTION tavro_pec.tst_recusa();")
               : QStringLiteral("CREATE TRIGGER TST_RECUSA BEFORE INSERT ON TAVRO_PEC__HISTORICO_ANOMALIA"
                                " BEGIN SELECT RAISE(ABORT, 'historico bloqueado'); END;"));
    } else {
        plant.db().executeNative(
            pg ? QStringLiteral("CREATE FUNCTION tavro_pec.tst_recusa() RETURNS trigger LANGUAGE plpgsql AS"
                                " $$ BEGIN RAISE EXCEPTION 'gta bloqueada'; END $$;"
                                " CREATE TRIGGER tst_recusa BEFORE UPDATE ON tavro_pec.gta"
                                " FOR EACH ROW WHEN (NEW.desclassificado = 1) EXECUTE FUNCTION tavro_pec.tst_recusa();")
               : QStringLiteral("CREATE TRIGGER TST_RECUSA BEFORE UPDATE ON TAVRO_PEC__GTA WHEN NEW.DESCLASSIFICADO = 1"
                                " BEGIN SELECT RAISE(ABORT, 'gta bloqueada'); END;"));
    }
}

// The D.I.A. page of a screen, selected as the user selects it.
DiaRegister& paginaDia(TF_LotesRastreadosD7Detalhe& d)
{
    // The page has to be current and the pending events handled before a test works on the
    // register's grid. The reference belongs to the screen and may be used only while the screen
    // is open.
    d.PageControlGTA->setCurrentWidget(d.TabSheet2);
    QApplication::processEvents();
    return *d.RegistroDia;
}

// Two more DIAs of the permit without slaughter registrations, and DIAs that may be changed
// after the slaughter has begun.
void addDiasSemAbate(Plant& plant)
{
    // DIAs 4 and 5 have no row in REGISTRO_ABATE, so reasons given to them appear in the DIA
    // history alone and leave the list of historico unchanged.
    plant.exec(QStringLiteral("INSERT INTO TAVRO_PEC.DIA (ID_DIA, NUMERO_DIA, ID_GTA, SEXO, DESCLASSIFICADO)"
                              " VALUES (4, '0000000000000004', 900001, 'M', 0)"));
    plant.exec(QStringLiteral("INSERT INTO TAVRO_PEC.DIA (ID_DIA, NUMERO_DIA, ID_GTA, SEXO, DESCLASSIFICADO)"
                              " VALUES (5, '0000000000000005', 900001, 'M', 0)"));
    // The permit's lot already has registrations, and without this parameter its DIAs would not be
    // open to change, so the clicks on the boxes would have nothing to act on.
    plant.exec(QStringLiteral("UPDATE TAVRO_PEC.PARAMETROS SET PERMITE_ALTERAR_DIA = 1 WHERE CODIGO_EMPRESA = 1"));
}

// Ticks or clears a check cell of the DIA grid as a click on it does.
void marcaCelula(DiaRegister& r, qint64 idDia, int coluna, bool marcado)
{
    // The row becomes the current one first, because what may be changed is settled for the
    // current row. This has a lasting effect: after the call the dataset still stands on idDia,
    // and tests read the current row's fields relying on that.
    r.Q_Dia->locate(QStringLiteral("ID_DIA"), idDia);
    QApplication::processEvents(); // the row's rights settle
    // The grid's row is looked up only after the events have run, so that it reflects the grid as
    // it then stands.
    const int linha = r.DTVDia->gridRow(r.Q_Dia->currentRow());
    // Setting the check state through the model takes the path of a click on the box. A chooser or
    // a message that the change brings up therefore runs inside this call, and a handler for it
    // has to be installed before.
    r.DTVDia->model()->setData(r.DTVDia->model()->index(linha, coluna), marcado ? Qt::Checked : Qt::Unchecked,
                               Qt::CheckStateRole);
}

QVariant valorDia(DiaRegister& r, qint64 idDia, const char* campo)
{
    // Reads a value by row number and leaves the current row where it is, unlike locate.
    // tickedDias needs this to look at four DIAs without disturbing the row it worked on. A DIA
    // that is not in the query gives an invalid QVariant.
    const int coluna = r.Q_Dia->fieldByName(QString::fromLatin1(campo))->index();
    for (int row = 0; row < r.Q_Dia->recordCount(); ++row)
        if (r.Q_Dia->value(row, r.Q_Dia->fieldByName(QStringLiteral("ID_DIA"))->index()).toLongLong() == idDia)
            return r.Q_Dia->value(row, coluna);
    return QVariant();
}


} // namespace

class TestDesclassificacao : public QObject {
    Q_OBJECT

private slots:
    void refusals_data();
    void refusals();
    void stops_data();
    void stops();
    void disqualifyAndUndo();
    void receiptWithoutSlaughter();
    void reasonsPage_data();
    void reasonsPage();
    void failureLeavesNothing_data();
    void failureLeavesNothing();
    void sessionEndedMidway();
    void largeLotFewStatements();
    void diaBlocks();
    void diaBox_data();
    void diaBox();
    void tickedDias();
    void deleteRefusedWhileDisqualified();
    void diaBoxStoppedWritesNothing_data();
    void diaBoxStoppedWritesNothing();
    void tickedDiasAllOrNothing_data();
    void tickedDiasAllOrNothing();
    void diaUndoKeepsOthersReasons();
};

// The first column picks how the plant is prepared in refusals and the second is the message
// expected for it. The row names are what the test log shows.
void TestDesclassificacao::refusals_data()
{
    QTest::addColumn<QString>("situacao");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("GTA per lot, no lot chosen") << "sem lote" << kSemSequencia;
    QTest::newRow("a DIA of the permit has reasons") << "dia" << kDiaDesclassificado;
}

// Refused before any question: the message (error, OK) alone, and nothing written.
void TestDesclassificacao::refusals()
{
    QFETCH(QString, situacao);
    QFETCH(QString, mensagem);
    Plant plant;
    addDisqualificationRows(plant);
    // The two situations exclude each other. In the second, DIA 3 gets a row in the reasons'
    // history while its DESCLASSIFICADO stays 0, so the refusal has to come from the recorded
    // reason and not from the flag.
    if (situacao == QLatin1String("sem lote"))
        plant.setGtaPorLote(true);
    else
        plant.exec(QStringLiteral("INSERT INTO TAVRO_PEC.HISTORICO_ANOMALIA_DIA (ID_HISTORICO_ANOMALIA_DIA, ID_DIA,"
                                  " RESULTADO_CLASSIFICACAO, MOTIVO_DESCLASSIFICACAO) VALUES (901, 3, 'EX', 'TUB')"));
    Answers answers;
    Tela tela;
    QString caption;
    // Starts as true, the opposite of what is expected, so the check below cannot pass unless
    // ValidaSequenciaLote was really called and returned false.
    bool motivosPorDia = true;
    QVERIFY(tela.alter(kGta, [&](TF_LotesRastreadosD7Detalhe& d) {
        if (situacao == QLatin1String("sem lote")) {
            // the lot is left empty: the receipt's only lot would be preselected otherwise
            d.MainTable->fieldByName(QStringLiteral("ID_LOTE_ABATE"))->clear();
            // the DIA side is refused by the same check
            motivosPorDia = d.desclassificacao->ValidaSequenciaLote();
        }
        // Drops whatever was asked while the screen opened and during the direct check above, so
        // that the first entry afterwards is the one the button caused.
        answers.asked.clear();
        w<QToolButton>(d, "b_Desclassifica")->click();
        caption = w<QToolButton>(d, "b_Desclassifica")->text();
        // From here on questions are answered with No, so leaving the screen does not save the
        // permit. The answer is set only after the button's click, which keeps it out of the part
        // under test.
        answers.question = widgets::MsgButton::No;
        d.B_Sair->click();
    }));
    QVERIFY(answers.errors.isEmpty());
    // Only the first entry is checked, because leaving the screen may add questions of its own
    // after it. A single OK button shows that the user was told and not asked.
    QVERIFY(!answers.asked.isEmpty());
    QCOMPARE(answers.asked.first().text, mensagem);
    QCOMPARE(answers.asked.first().icon, widgets::MsgIcon::Error);
    QCOMPARE(answers.asked.first().buttons, widgets::MsgButtons(widgets::MsgButton::Ok));
    QCOMPARE(caption, kDesclassificar);
    if (situacao == QLatin1String("sem lote"))
        QVERIFY(!motivosPorDia);
    // The refusal is checked in all three places the operation would write to: the permit's
    // reasons, the registrations' reasons and the permit's flag.
    QVERIFY(historicoGta(plant, kGta).isEmpty());
    QCOMPARE(historico(plant), kHistoricoAntes);
    QCOMPARE(plant.gtaColumn(kGta, "DESCLASSIFICADO").toInt(), 0);
}

// The three rows stop one step further each: at the question, in the chooser, and after the
// chooser was confirmed with nothing ticked.
void TestDesclassificacao::stops_data()
{
    QTest::addColumn<QString>("como");
    QTest::newRow("No to the question") << "nao";
    QTest::newRow("chooser cancelled") << "cancela";
    QTest::newRow("chooser confirmed with no reason") << "nenhum";
}

// Every way out before the reasons are chosen leaves the permit as it was; the chooser offers the
// active reasons of the pen stage only.
void TestDesclassificacao::stops()
{
    QFETCH(QString, como);
    Plant plant;
    addDisqualificationRows(plant);
    Answers answers;
    // Set before the screen opens, so the button's question gets No. In the other two cases the
    // default answer stays, which lets the operation go on to the chooser.
    if (como == QLatin1String("nao"))
        answers.question = widgets::MsgButton::No;
    Tela tela;
    QStringList offered;
    QString caption;
    bool chooserShown = false;
    QVERIFY(tela.alter(kGta, [&](TF_LotesRastreadosD7Detalhe& d) {
        // The handler is installed before the click, because the chooser is modal and the click
        // returns only when it is closed. In the case "nao" it never runs, and ran() then reports
        // that no chooser appeared.
        OnModal<TF_PesquisaMultiplaSelecao> chooser([&](TF_PesquisaMultiplaSelecao& dlg) {
            offered = oferecidos(dlg);
            if (como == QLatin1String("cancela"))
                dlg.B_Cancela->click();
            else
                dlg.B_OK->click();
        });
        w<QToolButton>(d, "b_Desclassifica")->click();
        chooserShown = chooser.ran();
        caption = w<QToolButton>(d, "b_Desclassifica")->text();
        answers.question = widgets::MsgButton::No;
        d.B_Sair->click();
    }));
    QVERIFY(answers.errors.isEmpty());
    // The first question is the same in all three cases, since it comes before the chooser. It is
    // the one about weighed carcasses because lot 1 has registrations.
    QCOMPARE(answers.asked.first().text, kPerguntaPesadas);
    QCOMPARE(answers.asked.first().icon, widgets::MsgIcon::Warning);
    QCOMPARE(chooserShown, como != QLatin1String("nao"));
    // Five reasons exist and three are offered: OLD is inactive and FRI is not for the pens, while
    // TUB shows that a null ATIVO does not exclude a reason.
    if (chooserShown)
        QCOMPARE(offered, QStringList({"ABS", "HEM", "TUB"}));
    // Confirming without a tick is answered with a warning as the second message. Cancelling is
    // not checked for a message here.
    if (como == QLatin1String("nenhum")) {
        QCOMPARE(answers.asked.at(1).text, kSemMotivo);
        QCOMPARE(answers.asked.at(1).icon, widgets::MsgIcon::Warning);
    }
    QCOMPARE(caption, kDesclassificar);
    QVERIFY(historicoGta(plant, kGta).isEmpty());
    QCOMPARE(historico(plant), kHistoricoAntes);
    QCOMPARE(plant.gtaColumn(kGta, "DESCLASSIFICADO").toInt(), 0);
}

// Two reasons, the destination defining a result for the first only; then the undo.
void TestDesclassificacao::disqualifyAndUndo()
{
    Plant plant;
    addDisqualificationRows(plant);
    Answers answers;
    Tela tela;
    QString caption;
    bool panel = false, page = false;
    QStringList grid, clausula;
    // the user stays on the D.I.A. page he disqualified the lot from, and undid it from
    QString pagina, paginaDesfeita;
    QVERIFY(tela.alter(kGta, [&](TF_LotesRastreadosD7Detalhe& d) {
        d.PageControlGTA->setCurrentWidget(d.TabSheet2);
        QApplication::processEvents();
        OnModal<TF_PesquisaMultiplaSelecao> chooser(
            [](TF_PesquisaMultiplaSelecao& dlg) { escolhe(dlg, {QStringLiteral("HEM"), QStringLiteral("ABS")}); });
        w<QToolButton>(d, "b_Desclassifica")->click();
        QVERIFY(chooser.ran());
        pagina = d.PageControlGTA->currentWidget()->objectName();
        caption = w<QToolButton>(d, "b_Desclassifica")->text();
        panel = w<QFrame>(d, "Panel4")->isVisible();
        page = tabShown(d, "tabMotivos");
        clausula = lines(plant, QStringLiteral("SELECT CARACTER FROM TAVRO.CLAUSULA_IN WHERE CHAVE = 10 ORDER BY 1"));
        db::Query* motivos = w<widgets::DBGrid>(d, "grdMotivo")->query();
        for (int r = 0; r < motivos->recordCount(); ++r)
            grid << motivos->value(r, 0).toString() + QLatin1Char(':') + motivos->value(r, 1).toString()
                        + QLatin1Char(':') + motivos->value(r, 2).toString();
        d.PageControlGTA->setCurrentWidget(d.tabMotivos);
        QApplication::processEvents();
        QVERIFY(savePicture(&d, QStringLiteral("lote_desclassificado")));
        d.B_Grava->click();
    }));
    QVERIFY2(answers.errors.isEmpty(), qPrintable(answers.errors.join(QLatin1Char('\n'))));
    QCOMPARE(answers.texts(), QStringList({kPerguntaPesadas}));
    QCOMPARE(caption, kClassificar);
    QCOMPARE(pagina, QStringLiteral("TabSheet2"));
    QVERIFY(panel);
    QVERIFY(page);
    QCOMPARE(clausula, QStringList({"ABS", "HEM"}));
    QCOMPARE(grid, QStringList({"ABS:Abscesso:EX", "HEM:Hematoma:DV"}));
    QCOMPARE(historicoGta(plant, kGta), QStringList({"ABS:EX", "HEM:DV"}));
    // every registration of lot 1, the other receipt's animal included; a reason a registration
    // already had keeps its row; lot 4 is not the receipt's
    QCOMPARE(historico(plant), QStringList({"1:ABS:EX:CUR", "1:HEM:PR:CUR", "2:ABS:EX:CUR", "2:HEM:DV:CUR",
                                            "2:TUB:PR:CUR", "3:ABS:EX:CUR", "3:HEM:DV:CUR", "4:HEM:PR:CUR"}));
    QCOMPARE(plant.gtaColumn(kGta, "DESCLASSIFICADO").toInt(), 1);
    QVERIFY(!plant.gtaColumn(kGta, "DATA_DESCLASSIFICACAO").isNull());
    QCOMPARE(plant.gtaColumn(kGta, "USUARIO_DESCLASSIFICACAO").toString(), plant.db().databaseUser());

    // a single reason and a justification held by the permit go with the undo
    plant.setGta(kGta, "MOTIVO_DESCLASSIFICACAO", QStringLiteral("TUB"));
    plant.setGta(kGta, "JUSTIFICATIVA", QStringLiteral("Tuberculose"));
    tela.list.Pesquisa();
    answers.asked.clear();
    answers.question = widgets::MsgButton::Yes;
    QString before;
    QVERIFY(tela.alter(kGta, [&](TF_LotesRastreadosD7Detalhe& d) {
        before = w<QToolButton>(d, "b_Desclassifica")->text();
        d.PageControlGTA->setCurrentWidget(d.TabSheet2);
        QApplication::processEvents();
        w<QToolButton>(d, "b_Desclassifica")->click();
        paginaDesfeita = d.PageControlGTA->currentWidget()->objectName();
        caption = w<QToolButton>(d, "b_Desclassifica")->text();
        panel = w<QFrame>(d, "Panel4")->isVisible();
        page = tabShown(d, "tabMotivos");
        d.B_Grava->click();
    }));
    QVERIFY2(answers.errors.isEmpty(), qPrintable(answers.errors.join(QLatin1Char('\n'))));
    QCOMPARE(before, kClassificar);
    QCOMPARE(answers.texts(), QStringList({kPerguntaDesfaz}));
    QCOMPARE(answers.asked.first().icon, widgets::MsgIcon::Warning);
    QCOMPARE(caption, kDesclassificar);
    QCOMPARE(paginaDesfeita, QStringLiteral("TabSheet2"));
    QVERIFY(!panel);
    QVERIFY(!page);
    QVERIFY(historicoGta(plant, kGta).isEmpty());
    // the permit's reasons off every registration of lot 1, also where a registration had HEM before
    QCOMPARE(historico(plant), QStringList({"2:TUB:PR:CUR", "4:HEM:PR:CUR"}));
    QCOMPARE(plant.gtaColumn(kGta, "DESCLASSIFICADO").toInt(), 0);
    for (const char* column : {"MOTIVO_DESCLASSIFICACAO", "JUSTIFICATIVA", "DATA_DESCLASSIFICACAO",
                               "USUARIO_DESCLASSIFICACAO"})
        QVERIFY2(plant.gtaColumn(kGta, column).isNull(), column);
}

// No slaughter registration in the receipt's lots: the short question, the permit's rows only.
void TestDesclassificacao::receiptWithoutSlaughter()
{
    Plant plant;
    addDisqualificationRows(plant);
    Answers answers;
    Tela tela;
    // The receipt lies in lots 2 and 3, which have no registration, so there is nothing to write
    // into the registrations' history. The reason still gets the destination's result DV on the
    // permit itself.
    QVERIFY(tela.alter(kGtaSemAbate, [&](TF_LotesRastreadosD7Detalhe& d) {
        OnModal<TF_PesquisaMultiplaSelecao> chooser(
            [](TF_PesquisaMultiplaSelecao& dlg) { escolhe(dlg, {QStringLiteral("HEM")}); });
        w<QToolButton>(d, "b_Desclassifica")->click();
        d.B_Grava->click();
    }));
    QVERIFY2(answers.errors.isEmpty(), qPrintable(answers.errors.join(QLatin1Char('\n'))));
    QCOMPARE(answers.texts(), QStringList({kPerguntaLote}));
    QCOMPARE(historicoGta(plant, kGtaSemAbate), QStringList({"HEM:DV"}));
    QCOMPARE(historico(plant), kHistoricoAntes);
    QCOMPARE(plant.gtaColumn(kGtaSemAbate, "DESCLASSIFICADO").toInt(), 1);
}

// Each expected line is reason, description and result as the grid shows them. The same permit
// gives TUB and ABS in the first row and HEM in the second, depending only on whether reasons are
// recorded.
void TestDesclassificacao::reasonsPage_data()
{
    QTest::addColumn<bool>("comHistorico");
    QTest::addColumn<QStringList>("linhas");
    QTest::newRow("recorded reasons") << true << QStringList({"ABS:Abscesso:EX", "TUB:Tuberculose:DV"});
    QTest::newRow("only the permit's single reason") << false << QStringList({"HEM:Hematoma:NE"});
}

// The page shows the recorded reasons; the permit's single reason only when none is recorded.
void TestDesclassificacao::reasonsPage()
{
    QFETCH(bool, comHistorico);
    QFETCH(QStringList, linhas);
    Plant plant;
    addDisqualificationRows(plant);
    // The permit holds the single reason HEM in both cases. With recorded reasons HEM must not
    // show up beside them; without any it is the only line and its result reads NE.
    plant.setGta(kGta, "DESCLASSIFICADO", 1);
    plant.setGta(kGta, "MOTIVO_DESCLASSIFICACAO", QStringLiteral("HEM"));
    if (comHistorico) {
        // TUB is inserted before ABS and with the lower id, yet the grid is expected to show ABS
        // first, so the page does not simply follow the order of insertion.
        plant.exec(QStringLiteral("INSERT INTO TAVRO_PEC.HISTORICO_ANOMALIA_GTA (ID_HISTORICO_ANOMALIA_GTA, ID_GTA,"
                                  " RESULTADO_CLASSIFICACAO, MOTIVO_DESCLASSIFICACAO) VALUES (901, 900001, 'DV', 'TUB')"));
        plant.exec(QStringLiteral("INSERT INTO TAVRO_PEC.HISTORICO_ANOMALIA_GTA (ID_HISTORICO_ANOMALIA_GTA, ID_GTA,"
                                  " RESULTADO_CLASSIFICACAO, MOTIVO_DESCLASSIFICACAO) VALUES (902, 900001, 'EX', 'ABS')"));
    }
    Answers answers;
    Tela tela;
    QStringList grid, captions;
    bool page = false, panel = false;
    QString caption;
    QVERIFY(tela.alter(kGta, [&](TF_LotesRastreadosD7Detalhe& d) {
        // Nothing is clicked before these reads: the page, the panel and the caption have to be
        // right from opening the permit alone.
        auto* g = w<widgets::DBGrid>(d, "grdMotivo");
        db::Query* motivos = g->query();
        for (int r = 0; r < motivos->recordCount(); ++r)
            grid << motivos->value(r, 0).toString() + QLatin1Char(':') + motivos->value(r, 1).toString()
                        + QLatin1Char(':') + motivos->value(r, 2).toString();
        for (int c = 0; c < g->columnCount(); ++c)
            captions << g->column(c).caption;
        page = tabShown(d, "tabMotivos");
        panel = w<QFrame>(d, "Panel4")->isVisible();
        caption = w<QToolButton>(d, "b_Desclassifica")->text();
        answers.question = widgets::MsgButton::No;
        d.B_Sair->click();
    }));
    QVERIFY(answers.errors.isEmpty());
    QCOMPARE(grid, linhas);
    QCOMPARE(captions, QStringList({"Motivo", "Desclassificação", "Resultado Desclassificação"}));
    QVERIFY(page);
    QVERIFY(panel);
    QCOMPARE(caption, kClassificar);
}

// The two rows break the operation at different steps, the insert of the registrations' reasons
// and the update of the permit. The text in the second column is the one the trigger raises, so it
// has to match recusaNoServidor.
void TestDesclassificacao::failureLeavesNothing_data()
{
    QTest::addColumn<QString>("onde");
    QTest::addColumn<QString>("erro");
    QTest::newRow("registrations' history refuses the insert") << "historico" << "historico bloqueado";
    QTest::newRow("the permit's save inside the transaction fails") << "gta" << "gta bloqueada";
}

// A server error in the middle of the lot operation: the database keeps nothing of it, and the
// permit on the screen is back as it was, so that saving it afterwards writes no flag.
void TestDesclassificacao::failureLeavesNothing()
{
    QFETCH(QString, onde);
    QFETCH(QString, erro);
    Plant plant;
    addDisqualificationRows(plant);
    recusaNoServidor(plant, onde);
    Answers answers;
    Tela tela;
    QString caption;
    // Both start as true, so the later checks for false prove that the widgets were read after the
    // failure.
    bool panel = true, page = true;
    QVariant flag;
    QVERIFY(tela.alter(kGta, [&](TF_LotesRastreadosD7Detalhe& d) {
        OnModal<TF_PesquisaMultiplaSelecao> chooser(
            [](TF_PesquisaMultiplaSelecao& dlg) { escolhe(dlg, {QStringLiteral("HEM"), QStringLiteral("ABS")}); });
        w<QToolButton>(d, "b_Desclassifica")->click();
        caption = w<QToolButton>(d, "b_Desclassifica")->text();
        panel = w<QFrame>(d, "Panel4")->isVisible();
        page = tabShown(d, "tabMotivos");
        // Read from the dataset and not from the database: the rollback restores the table, but
        // the screen has to restore its own copy, or the next save would carry the flag.
        flag = d.MainTable->fieldByName(QStringLiteral("DESCLASSIFICADO"))->value();
        // Saving is part of the test. In the "gta" case the trigger is still there, so a flag left
        // at 1 would be refused again and give a second error.
        d.B_Grava->click();
    }));
    // One error for the click and none for the save after it. Its text must contain the trigger's
    // message, which shows that the failure was the planned one and not some other.
    QCOMPARE(answers.errors.size(), 1);
    QVERIFY2(answers.errors.first().contains(erro), qPrintable(answers.errors.first()));
    QCOMPARE(caption, kDesclassificar);
    QVERIFY(!panel);
    QVERIFY(!page);
    QCOMPARE(flag.toInt(), 0);
    QVERIFY(historicoGta(plant, kGta).isEmpty());
    QCOMPARE(historico(plant), kHistoricoAntes);
    QCOMPARE(plant.gtaColumn(kGta, "DESCLASSIFICADO").toInt(), 0);
    QVERIFY(plant.gtaColumn(kGta, "DATA_DESCLASSIFICACAO").isNull());
    // A transaction left open would hide the failure from the reads above, since they run on the
    // same connection and would see its uncommitted state.
    QVERIFY(!plant.db().inTransaction());
}

// The server ends the session while the permit's flag waits for a row lock that another station
// holds, the reasons already written in the transaction: nothing of it stays, the error dialog says
// that the connection was lost, and the same operation goes through once the session is back.
void TestDesclassificacao::sessionEndedMidway()
{
    if (TestDb::backend() != QLatin1String("postgres"))
        QSKIP("a server that ends a session exists on PostgreSQL only");
    Plant plant;
    addDisqualificationRows(plant);
    const QStringList tabelas = {QStringLiteral("TAVRO_PEC.GTA"), QStringLiteral("TAVRO_PEC.HISTORICO_ANOMALIA"),
                                 QStringLiteral("TAVRO_PEC.HISTORICO_ANOMALIA_GTA"),
                                 QStringLiteral("TAVRO_PEC.HISTORICO_ANOMALIA_DIA"), QStringLiteral("TAVRO_PEC.DIA")};
    // The tables are read through a second connection, because the screen's own session is going
    // to end. It also sees committed data only, so the comparison tells what really stayed in the
    // database.
    std::unique_ptr<db::Connection> outra = plant.testDb.openAnother();
    const QStringList antes = tableRows(*outra, tabelas);
    Answers answers;
    ErrorDialogShown dialogo;
    Tela tela;
    bool encerrada = false;
    QString esperou, captionFalha, captionDepois;
    QVariant flag;
    int blocosAntesDaEspera = 0;
    QStringList depoisDaFalha;
    QVERIFY(tela.alter(kGta, [&](TF_LotesRastreadosD7Detalhe& d) {
        {
            OnModal<TF_PesquisaMultiplaSelecao> chooser(
                [](TF_PesquisaMultiplaSelecao& dlg) { escolhe(dlg, {QStringLiteral("HEM"), QStringLiteral("ABS")}); });
            // The query locks the permit's row from another session, so the screen's update of
            // that row has to wait. This gives a fixed moment to end the session given by its
            // backend id, after the reasons were written and before the commit.
            SessionKill kill(plant.testDb, backendPid(plant.db()),
                             QStringLiteral("SELECT 1 FROM tavro_pec.gta WHERE id_gta = 900001 FOR UPDATE"));
            // Only the statements of this click should be counted, so those from opening the
            // screen are dropped first.
            plant.recorder.clear();
            w<QToolButton>(d, "b_Desclassifica")->click();
            // finish() comes after the click has returned, and only then are the waiting statement
            // and a possible failure of the helper read. The closing brace ends the helper and the
            // first chooser handler, so neither takes part in the second attempt.
            encerrada = kill.finish();
            esperou = kill.waitedIn();
            QVERIFY2(kill.failure().isEmpty(), qPrintable(kill.failure()));
        }
        // Counts the history inserts that came before the first update of the permit and stops
        // there. The name historico_anomalia is also contained in that of the permit's history
        // table, so inserts into both count.
        for (const QString& s : plant.recorder.statements) {
            if (s.contains(QLatin1String("historico_anomalia"), Qt::CaseInsensitive)
                && s.contains(QLatin1String("insert"), Qt::CaseInsensitive))
                ++blocosAntesDaEspera;
            if (s.contains(QLatin1String("update"), Qt::CaseInsensitive)
                && s.contains(QLatin1String("tavro_pec.gta"), Qt::CaseInsensitive))
                break;
        }
        captionFalha = w<QToolButton>(d, "b_Desclassifica")->text();
        flag = d.MainTable->fieldByName(QStringLiteral("DESCLASSIFICADO"))->value();
        // Taken between the two attempts. Later the second attempt has written its own rows and
        // the failed one could no longer be judged.
        depoisDaFalha = tableRows(*outra, tabelas);
        // the same operation again, on a session made anew
        OnModal<TF_PesquisaMultiplaSelecao> chooser(
            [](TF_PesquisaMultiplaSelecao& dlg) { escolhe(dlg, {QStringLiteral("HEM"), QStringLiteral("ABS")}); });
        w<QToolButton>(d, "b_Desclassifica")->click();
        captionDepois = w<QToolButton>(d, "b_Desclassifica")->text();
        d.B_Grava->click();
    }));
    QVERIFY(encerrada);
    // The statement that was waiting has to be the update. Had the session ended at another point,
    // the test would pass without showing what it is for.
    QVERIFY2(esperou.contains(QLatin1String("UPDATE"), Qt::CaseInsensitive), qPrintable(esperou));
    QVERIFY(blocosAntesDaEspera > 0); // the reasons were written before the wait: the fault was in the middle
    // The loss of the connection is reported once, in the error dialog, and therefore not among
    // the errors that Answers collects, which must stay empty.
    QCOMPARE(dialogo.messages, QStringList{QStringLiteral("A conexão com o banco de dados foi perdida. Confira os dados e tente de novo.")});
    QVERIFY2(answers.errors.isEmpty(), qPrintable(answers.errors.join(QLatin1Char('\n'))));
    QCOMPARE(depoisDaFalha, antes);
    QCOMPARE(captionFalha, kDesclassificar);
    QCOMPARE(flag.toInt(), 0);
    QCOMPARE(captionDepois, kClassificar);
    QCOMPARE(plant.gtaColumn(kGta, "DESCLASSIFICADO").toInt(), 1);
    // Two rows for two reasons: the failed attempt left none behind and the second wrote each
    // reason once.
    QCOMPARE(historicoGta(plant, kGta).size(), 2);
}

// A lot of 500 registrations costs the same statements as a lot of three: one insert per history
// table, whatever the number of rows written.
void TestDesclassificacao::largeLotFewStatements()
{
    Plant plant;
    addDisqualificationRows(plant);
    constexpr int kRegistros = 500;
    // One transaction around the 500 inserts, so that the preparation does not pay for a commit
    // per row.
    plant.db().startTransaction();
    for (int i = 0; i < kRegistros; ++i)
        plant.exec(QStringLiteral("INSERT INTO TAVRO_PEC.REGISTRO_ABATE (ID_REGISTRO_ABATE, ID_LOTE_ABATE,"
                                  " SEQUENCIA_ABATE) VALUES (:ID, 1, :ID)"),
                   db::Params().setInteger("ID", 10000 + i));
    plant.db().commit();
    RecordingConnection recorder;
    recorder.attach(&plant.db());
    // The recorder is placed between the screen and the connection: it passes statements on to the
    // plant's database, and the data module now talks to the recorder.
    plant.dataModule.Database1().attach(&recorder);
    Answers answers;
    Tela tela;
    int statements = 0;
    QStringList inserts;
    QVERIFY(tela.alter(kGta, [&](TF_LotesRastreadosD7Detalhe& d) {
        OnModal<TF_PesquisaMultiplaSelecao> chooser(
            [](TF_PesquisaMultiplaSelecao& dlg) { escolhe(dlg, {QStringLiteral("HEM"), QStringLiteral("ABS")}); });
        // Cleared just before the click, so the count covers the operation itself and not the
        // opening of the permit.
        recorder.clear();
        w<QToolButton>(d, "b_Desclassifica")->click();
        statements = int(recorder.statements.size());
        // Only statements that begin with INSERT count, so a query that merely mentions a history
        // table is left out. The expected two are one for the permit's history and one for the
        // registrations', where an insert per row would give about a thousand.
        for (const QString& s : recorder.statements)
            if (s.contains(QLatin1String("HISTORICO_ANOMALIA"), Qt::CaseInsensitive)
                && s.trimmed().startsWith(QLatin1String("INSERT"), Qt::CaseInsensitive))
                inserts << s;
        d.B_Grava->click();
    }));
    // The recorder is a local declared after the plant and is destroyed before it, so the data
    // module has to be given back the plain connection while the recorder still exists.
    plant.dataModule.Database1().attach(&plant.db());
    QVERIFY2(answers.errors.isEmpty(), qPrintable(answers.errors.join(QLatin1Char('\n'))));
    qInfo("disqualifying a lot of %d registrations: %d statements", kRegistros + 3, statements);
    QCOMPARE(inserts.size(), 2);
    // The limit leaves room for the queries and refreshes around the inserts, but is far below one
    // statement per registration.
    QVERIFY2(statements <= 40, qPrintable(QString::number(statements)));
    const int registrosComMotivos = plant.scalar(QStringLiteral("SELECT COUNT(*) FROM TAVRO_PEC.HISTORICO_ANOMALIA"
                                                                " WHERE ID_REGISTRO_ABATE >= 10000"))
                                        .toInt();
    // The count is of rows, one for each registration and reason: 500 registrations with HEM and
    // ABS give 1000.
    QCOMPARE(registrosComMotivos, 2 * kRegistros);
}

// The DIA block records the reasons of key 11 against the DIA and its registrations, once however
// often it runs, in the caller's transaction (a rollback takes it all away); its undo removes
// exactly those reasons.
void TestDesclassificacao::diaBlocks()
{
    Plant plant;
    addDisqualificationRows(plant);
    lots::HistoricoAnomalia blocos(&plant.dataModule.Database1(), nullptr);
    host::LimpaClausulaIn(11);
    host::InsereClausulaIn(11, QStringLiteral("HEM"));
    host::InsereClausulaIn(11, QStringLiteral("ABS"));
    plant.db().startTransaction();
    blocos.insereAnomaliaDia(detalhetest::kRecebimento, 2);
    QVERIFY(plant.db().inTransaction());
    plant.db().rollback();
    QVERIFY(historicoDia(plant).isEmpty());
    QCOMPARE(historico(plant), kHistoricoAntes);
    plant.db().startTransaction();
    blocos.insereAnomaliaDia(detalhetest::kRecebimento, 2);
    blocos.insereAnomaliaDia(detalhetest::kRecebimento, 2);
    blocos.insereAnomaliaDia(detalhetest::kRecebimento, 1);
    plant.db().commit();
    QCOMPARE(historicoDia(plant), QStringList({"1:ABS:EX", "1:HEM:DV", "2:ABS:EX", "2:HEM:DV"}));
    const std::unique_ptr<db::Connection> outra = plant.testDb.openAnother();
    QCOMPARE(outra->query(QStringLiteral("SELECT COUNT(*) N FROM TAVRO_PEC.HISTORICO_ANOMALIA_DIA")).value(0, "N").toInt(), 4);
    // the registrations of the DIAs get the same result as the DIA's own rows
    QCOMPARE(historico(plant), QStringList({"1:ABS:EX:CUR", "1:HEM:PR:CUR", "2:ABS:EX:CUR", "2:HEM:DV:CUR",
                                            "2:TUB:PR:CUR", "4:HEM:PR:CUR"}));

    blocos.apagaAnomaliaDia(2);
    QCOMPARE(historicoDia(plant), QStringList({"1:ABS:EX", "1:HEM:DV"}));
    QCOMPARE(historico(plant), QStringList({"1:ABS:EX:CUR", "1:HEM:PR:CUR", "2:TUB:PR:CUR", "4:HEM:PR:CUR"}));
}

// An empty message means that nothing may be asked or reported at all. DIA 3 is the one prepared
// as disqualified, DIA 4 starts with a clear box.
void TestDesclassificacao::diaBox_data()
{
    QTest::addColumn<QString>("caso");
    QTest::addColumn<qint64>("idDia");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("ticked, chooser cancelled") << "cancela" << qint64(4) << QString();
    QTest::newRow("cleared on a disqualified DIA") << "limpa" << qint64(3) << QString();
    QTest::newRow("ticked while the lot has reasons") << "lote" << qint64(4) << kGtaDesclassificada;
}

// The box of one DIA: a cancelled chooser and a cleared box leave the DIA without reasons and the
// box clear; the lot's reasons refuse it and the box gets its former value back.
void TestDesclassificacao::diaBox()
{
    QFETCH(QString, caso);
    QFETCH(qint64, idDia);
    QFETCH(QString, mensagem);
    Plant plant;
    addDisqualificationRows(plant);
    addDiasSemAbate(plant);
    // In the case "limpa" DIA 4 gets a reason too, only to prove that clearing the box of DIA 3
    // removes the reasons of that DIA and no others. In the case "lote" the permit's own flag
    // stays 0, so the refusal comes from the recorded reason.
    if (caso == QLatin1String("limpa")) {
        plant.exec(QStringLiteral("UPDATE TAVRO_PEC.DIA SET DESCLASSIFICADO = 1 WHERE ID_DIA = 3"));
        plant.exec(QStringLiteral("INSERT INTO TAVRO_PEC.HISTORICO_ANOMALIA_DIA (ID_HISTORICO_ANOMALIA_DIA, ID_DIA,"
                                  " RESULTADO_CLASSIFICACAO, MOTIVO_DESCLASSIFICACAO) VALUES (901, 3, 'DV', 'HEM')"));
        plant.exec(QStringLiteral("INSERT INTO TAVRO_PEC.HISTORICO_ANOMALIA_DIA (ID_HISTORICO_ANOMALIA_DIA, ID_DIA,"
                                  " RESULTADO_CLASSIFICACAO, MOTIVO_DESCLASSIFICACAO) VALUES (902, 4, 'DV', 'HEM')"));
    } else if (caso == QLatin1String("lote")) {
        plant.exec(QStringLiteral("INSERT INTO TAVRO_PEC.HISTORICO_ANOMALIA_GTA (ID_HISTORICO_ANOMALIA_GTA, ID_GTA,"
                                  " RESULTADO_CLASSIFICACAO, MOTIVO_DESCLASSIFICACAO) VALUES (901, 900001, 'DV', 'HEM')"));
    }
    Answers answers;
    Tela tela;
    bool chooserShown = false;
    QVariant box;
    QVERIFY(tela.alter(kGta, [&](TF_LotesRastreadosD7Detalhe& d) {
        DiaRegister& r = paginaDia(d);
        // Installed in all three cases, though the chooser may appear only in the first. Should it
        // come up wrongly in another, it is cancelled and does not block the test, and ran()
        // reports it.
        OnModal<TF_PesquisaMultiplaSelecao> chooser([](TF_PesquisaMultiplaSelecao& dlg) { dlg.B_Cancela->click(); });
        marcaCelula(r, idDia, DiaRegister::ColDesclassificado, caso != QLatin1String("limpa"));
        chooserShown = chooser.ran();
        // marcaCelula left the dataset on idDia, so the field gives that DIA's box. A tick that
        // was cancelled or refused must already be undone here, before the save.
        box = r.Q_Dia->fieldByName(QStringLiteral("DESCLASSIFICADO"))->value();
        d.B_Grava->click();
    }));
    QVERIFY2(answers.errors.isEmpty(), qPrintable(answers.errors.join(QLatin1Char('\n'))));
    QCOMPARE(chooserShown, caso == QLatin1String("cancela"));
    QCOMPARE(box.toInt(), 0);
    if (mensagem.isEmpty()) {
        QVERIFY2(answers.asked.isEmpty(), qPrintable(answers.texts().join(QLatin1Char('\n'))));
    } else {
        QCOMPARE(answers.texts(), QStringList({mensagem}));
        QCOMPARE(answers.asked.first().icon, widgets::MsgIcon::Error);
    }
    // The same value once more, from the table after the save, because the box on the screen and
    // the stored flag could differ.
    QCOMPARE(plant.scalar(QStringLiteral("SELECT DESCLASSIFICADO FROM TAVRO_PEC.DIA WHERE ID_DIA = %1").arg(idDia)).toInt(),
             0);
    // the cleared DIA's reasons are gone; another DIA keeps its own
    QCOMPARE(historicoDia(plant), caso == QLatin1String("limpa") ? QStringList({"4:HEM:DV"}) : QStringList());
}

// Three ticked rows and the box ticked on a fourth that is not ticked: Yes records the reasons for
// the three ticked DIAs and sets their boxes; the current row gets no reasons, and so its box stays
// clear: no DIA is ever flagged without the reasons it stands for.
void TestDesclassificacao::tickedDias()
{
    Plant plant;
    addDisqualificationRows(plant);
    addDiasSemAbate(plant);
    Answers answers;
    Tela tela;
    QStringList motivos;
    QVariant atual;
    QVERIFY(tela.alter(kGta, [&](TF_LotesRastreadosD7Detalhe& d) {
        DiaRegister& r = paginaDia(d);
        for (const qint64 id : {1, 3, 4})
            marcaCelula(r, id, DiaRegister::ColTransferir, true);
        OnModal<TF_PesquisaMultiplaSelecao> chooser(
            [](TF_PesquisaMultiplaSelecao& dlg) { escolhe(dlg, {QStringLiteral("HEM"), QStringLiteral("ABS")}); });
        marcaCelula(r, 5, DiaRegister::ColDesclassificado, true);
        QVERIFY(chooser.ran());
        atual = r.Q_Dia->fieldByName(QStringLiteral("ID_DIA"))->value();
        for (const qint64 id : {1, 3, 4, 5})
            motivos << valorDia(r, id, "MOTIVOS_DESCLAS").toString();
        d.B_Grava->click();
    }));
    QVERIFY2(answers.errors.isEmpty(), qPrintable(answers.errors.join(QLatin1Char('\n'))));
    QCOMPARE(answers.texts(), QStringList({"Deseja Inserir os motivos (ABS, HEM), para todos registros selecionados?"}));
    QCOMPARE(answers.asked.first().icon, widgets::MsgIcon::Question);
    QCOMPARE(atual.toLongLong(), 5);
    QCOMPARE(motivos, QStringList({"ABS, HEM", "ABS, HEM", "ABS, HEM", QString()}));
    QCOMPARE(historicoDia(plant), QStringList({"1:ABS:EX", "1:HEM:DV", "3:ABS:EX", "3:HEM:DV", "4:ABS:EX", "4:HEM:DV"}));
    // DIA 1's registration gets ABS; it had HEM already
    QCOMPARE(historico(plant), QStringList({"1:ABS:EX:CUR", "1:HEM:PR:CUR", "2:TUB:PR:CUR", "4:HEM:PR:CUR"}));
    QCOMPARE(lines(plant, QStringLiteral("SELECT ID_DIA, DESCLASSIFICADO FROM TAVRO_PEC.DIA ORDER BY ID_DIA")),
             QStringList({"1:1", "2:0", "3:1", "4:1", "5:0"}));
}

// A permit whose lot was disqualified is not deleted from the list: its reasons, on the permit and
// on the registrations of its receipt's lots, stay where the undo reaches them.
void TestDesclassificacao::deleteRefusedWhileDisqualified()
{
    Plant plant;
    addDisqualificationRows(plant);
    // a permit without DIAs whose receipt's lot 2 has a slaughter registration
    plant.exec(QStringLiteral("INSERT INTO TAVRO_PEC.REGISTRO_ABATE (ID_REGISTRO_ABATE, ID_LOTE_ABATE, ID_DIA,"
                              " SEQUENCIA_ABATE) VALUES (5, 2, NULL, 1)"));
    Answers answers;
    Tela tela;
    QVERIFY(tela.alter(kGtaSemAbate, [&](TF_LotesRastreadosD7Detalhe& d) {
        OnModal<TF_PesquisaMultiplaSelecao> chooser(
            [](TF_PesquisaMultiplaSelecao& dlg) { escolhe(dlg, {QStringLiteral("HEM")}); });
        w<QToolButton>(d, "b_Desclassifica")->click();
        QVERIFY(chooser.ran());
        d.B_Grava->click();
    }));
    const QStringList registros = historico(plant);
    QVERIFY(registros.contains(QStringLiteral("5:HEM:DV:CUR")));
    QCOMPARE(historicoGta(plant, kGtaSemAbate), QStringList({"HEM:DV"}));
    answers.asked.clear();
    answers.question = widgets::MsgButton::Yes;
    QVERIFY(tela.list.MainTable->locate(QStringLiteral("ID_GTA"), kGtaSemAbate));
    auto* exclui = tela.list.findChild<QToolButton*>(QStringLiteral("B_Exclui"));
    QVERIFY(exclui->isEnabled());
    exclui->click();
    QVERIFY2(answers.errors.isEmpty(), qPrintable(answers.errors.join(QLatin1Char('\n'))));
    QCOMPARE(answers.texts(), QStringList({"Atenção! Operação não permitida! A GTA está desclassificada. Cancele a "
                                           "desclassificação do lote antes de excluí-la."}));
    QCOMPARE(answers.asked.first().icon, widgets::MsgIcon::Warning);
    QCOMPARE(plant.gtaColumn(kGtaSemAbate, "DESCLASSIFICADO").toInt(), 1);
    QCOMPARE(historicoGta(plant, kGtaSemAbate), QStringList({"HEM:DV"}));
    QCOMPARE(historico(plant), registros);
}

void TestDesclassificacao::diaBoxStoppedWritesNothing_data()
{
    QTest::addColumn<QString>("caso");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("no lot chosen") << "sem lote" << kSemSequencia;
    QTest::newRow("the lot has reasons") << "lote" << kGtaDesclassificada;
    QTest::newRow("chooser cancelled") << "cancela" << QString();
    QTest::newRow("chooser confirmed with no reason") << "nenhum" << kSemMotivo;
    QTest::newRow("No to the ticked rows' question") << "nao"
                                                     << "Deseja Inserir os motivos (HEM), para todos registros selecionados?";
}

// Every way the box's disqualification stops writes nothing: once the register is read again
// from the database the DIA's box is clear and it has no reasons; only the lot's refusal message,
// the no-reason warning or the question was shown.
void TestDesclassificacao::diaBoxStoppedWritesNothing()
{
    QFETCH(QString, caso);
    QFETCH(QString, mensagem);
    Plant plant;
    addDisqualificationRows(plant);
    addDiasSemAbate(plant);
    if (caso == QLatin1String("sem lote"))
        plant.setGtaPorLote(true);
    if (caso == QLatin1String("lote"))
        plant.exec(QStringLiteral("INSERT INTO TAVRO_PEC.HISTORICO_ANOMALIA_GTA (ID_HISTORICO_ANOMALIA_GTA, ID_GTA,"
                                  " RESULTADO_CLASSIFICACAO, MOTIVO_DESCLASSIFICACAO) VALUES (901, 900001, 'DV', 'HEM')"));
    Answers answers;
    Tela tela;
    QVariant naTela, depois;
    QVERIFY(tela.alter(kGta, [&](TF_LotesRastreadosD7Detalhe& d) {
        if (caso == QLatin1String("sem lote"))
            d.MainTable->fieldByName(QStringLiteral("ID_LOTE_ABATE"))->clear();
        DiaRegister& r = paginaDia(d);
        if (caso == QLatin1String("nao")) {
            for (const qint64 id : {1, 3})
                marcaCelula(r, id, DiaRegister::ColTransferir, true);
            answers.question = widgets::MsgButton::No;
        }
        OnModal<TF_PesquisaMultiplaSelecao> chooser([&](TF_PesquisaMultiplaSelecao& dlg) {
            if (caso == QLatin1String("cancela"))
                dlg.B_Cancela->click();
            else if (caso == QLatin1String("nenhum"))
                dlg.B_OK->click();
            else
                escolhe(dlg, {QStringLiteral("HEM")});
        });
        answers.asked.clear();
        marcaCelula(r, 4, DiaRegister::ColDesclassificado, true);
        naTela = valorDia(r, 4, "DESCLASSIFICADO");
        // the register read again, as leaving the page and coming back does
        d.PageControlGTA->setCurrentWidget(d.TabGuia072006);
        paginaDia(d);
        depois = valorDia(r, 4, "DESCLASSIFICADO");
        answers.question = widgets::MsgButton::No;
        d.B_Sair->click();
    }));
    QVERIFY2(answers.errors.isEmpty(), qPrintable(answers.errors.join(QLatin1Char('\n'))));
    if (mensagem.isEmpty())
        QVERIFY2(answers.asked.isEmpty(), qPrintable(answers.texts().join(QLatin1Char('\n'))));
    else
        QCOMPARE(answers.texts().value(0), mensagem);
    QCOMPARE(naTela.toInt(), 0);
    QCOMPARE(depois.toInt(), 0);
    QCOMPARE(lines(plant, QStringLiteral("SELECT ID_DIA, DESCLASSIFICADO FROM TAVRO_PEC.DIA ORDER BY ID_DIA")),
             QStringList({"1:0", "2:0", "3:0", "4:0", "5:0"}));
    QVERIFY(historicoDia(plant).isEmpty());
    QCOMPARE(historico(plant), kHistoricoAntes);
}

void TestDesclassificacao::tickedDiasAllOrNothing_data()
{
    QTest::addColumn<QString>("caso");
    QTest::newRow("the age question answered No on the second") << "idade";
    QTest::newRow("the server refuses the last DIA's write") << "servidor";
}

// The ticked DIAs are disqualified all together or not at all: a row whose checks are refused
// midway, or a write the server refuses at the end, leaves no DIA flagged and no reason recorded,
// on the DIAs nor on their registrations; the user is told which DIA stopped it, and the rows on
// the screen are as read, with their ticks.
void TestDesclassificacao::tickedDiasAllOrNothing()
{
    QFETCH(QString, caso);
    Plant plant;
    addDisqualificationRows(plant);
    addDiasSemAbate(plant);
    if (caso == QLatin1String("idade")) {
        // DIA 3: born three years ago, typed as 5 months
        plant.exec(QStringLiteral("UPDATE TAVRO_PEC.DIA SET DATA_NASCIMENTO = :N, IDADE_MESES = 5 WHERE ID_DIA = 3"),
                   db::Params().setDateTime("N", Plant::at(plant.today.addYears(-3))));
    } else {
        recusaNoServidor(plant, QStringLiteral("dia"));
    }
    Answers answers;
    Tela tela;
    QStringList boxes, ticks, motivos;
    QVERIFY(tela.alter(kGta, [&](TF_LotesRastreadosD7Detalhe& d) {
        DiaRegister& r = paginaDia(d);
        for (const qint64 id : {1, 3, 4})
            marcaCelula(r, id, DiaRegister::ColTransferir, true);
        OnModal<TF_PesquisaMultiplaSelecao> chooser(
            [](TF_PesquisaMultiplaSelecao& dlg) { escolhe(dlg, {QStringLiteral("HEM"), QStringLiteral("ABS")}); });
        answers.asked.clear();
        if (caso == QLatin1String("idade"))
            answers.next = {widgets::MsgButton::Yes, widgets::MsgButton::No};
        marcaCelula(r, 5, DiaRegister::ColDesclassificado, true);
        QVERIFY(chooser.ran());
        for (const qint64 id : {1, 2, 3, 4, 5}) {
            boxes << valorDia(r, id, "DESCLASSIFICADO").toString();
            ticks << valorDia(r, id, "TRANSFERIR").toString();
            motivos << valorDia(r, id, "MOTIVOS_DESCLAS").toString();
        }
        answers.question = widgets::MsgButton::No;
        d.B_Sair->click();
    }));
    if (caso == QLatin1String("idade")) {
        QVERIFY2(answers.errors.isEmpty(), qPrintable(answers.errors.join(QLatin1Char('\n'))));
        QCOMPARE(answers.asked.size(), 3);
        QVERIFY2(answers.asked.at(1).text.contains(QLatin1String("Idade Meses")), qPrintable(answers.asked.at(1).text));
        QCOMPARE(answers.asked.at(2).text, QStringLiteral("O D.I.A. 0000000000000003 não foi gravado: nenhum dos "
                                                          "D.I.A.s selecionados foi desclassificado."));
    } else {
        QCOMPARE(answers.errors.size(), 1);
        QVERIFY2(answers.errors.first().contains(QLatin1String("dia bloqueado")), qPrintable(answers.errors.first()));
    }
    QCOMPARE(boxes, QStringList({"0", "0", "0", "0", "0"}));
    QCOMPARE(ticks, QStringList({"1", "0", "1", "1", "0"}));
    QCOMPARE(motivos, QStringList({"", "", "", "", ""}));
    QCOMPARE(lines(plant, QStringLiteral("SELECT ID_DIA, DESCLASSIFICADO FROM TAVRO_PEC.DIA ORDER BY ID_DIA")),
             QStringList({"1:0", "2:0", "3:0", "4:0", "5:0"}));
    QVERIFY(historicoDia(plant).isEmpty());
    QCOMPARE(historico(plant), kHistoricoAntes);
    QVERIFY(!plant.db().inTransaction());
}

// Undoing a DIA takes off its registration only what its own disqualification wrote there: a
// reason the lot's disqualification holds on the registration it shares stays, and so does a
// reason the registration carried before with a result of its own.
void TestDesclassificacao::diaUndoKeepsOthersReasons()
{
    Plant plant;
    addDisqualificationRows(plant);
    // a permit of receipt 1002, whose DIA 6 is the animal of registration 3 in lot 1
    plant.exec(QStringLiteral("INSERT INTO TAVRO_PEC.GTA (ID_GTA, CODIGO_EMPRESA, ID_RECEBIMENTO_GADO, NUMERO_GTA, MODELO,"
                              " DESCLASSIFICADO, FECHADO) VALUES (900005, 1, 1002, 555, '072006', 0, 0)"));
    plant.exec(QStringLiteral("INSERT INTO TAVRO_PEC.DIA (ID_DIA, NUMERO_DIA, ID_GTA, SEXO, DESCLASSIFICADO)"
                              " VALUES (6, '0000000000000006', 900005, 'M', 0)"));
    plant.exec(QStringLiteral("UPDATE TAVRO_PEC.REGISTRO_ABATE SET ID_DIA = 6 WHERE ID_REGISTRO_ABATE = 3"));
    lots::HistoricoAnomalia blocos(&plant.dataModule.Database1(), nullptr);
    const auto numaTransacao = [&](const std::function<void()>& work) {
        plant.db().startTransaction();
        work();
        plant.db().commit();
    };
    // the lot of permit 900001 disqualified for HEM: every registration of lot 1 has it
    host::LimpaClausulaIn(10);
    host::InsereClausulaIn(10, QStringLiteral("HEM"));
    numaTransacao([&] { blocos.insereAnomaliaLote(detalhetest::kRecebimento, kGta); });
    // DIA 6 (another permit) and DIA 1 disqualified for HEM and ABS
    host::LimpaClausulaIn(11);
    host::InsereClausulaIn(11, QStringLiteral("HEM"));
    host::InsereClausulaIn(11, QStringLiteral("ABS"));
    numaTransacao([&] {
        blocos.insereAnomaliaDia(1002, 6);
        blocos.insereAnomaliaDia(detalhetest::kRecebimento, 1);
    });
    QCOMPARE(historico(plant), QStringList({"1:ABS:EX:CUR", "1:HEM:PR:CUR", "2:HEM:DV:CUR", "2:TUB:PR:CUR",
                                            "3:ABS:EX:CUR", "3:HEM:DV:CUR", "4:HEM:PR:CUR"}));
    numaTransacao([&] {
        blocos.apagaAnomaliaDia(6);
        blocos.apagaAnomaliaDia(1);
    });
    QVERIFY(historicoDia(plant).isEmpty());
    QCOMPARE(historico(plant), QStringList({"1:HEM:PR:CUR", "2:HEM:DV:CUR", "2:TUB:PR:CUR", "3:HEM:DV:CUR",
                                            "4:HEM:PR:CUR"}));
    QCOMPARE(historicoGta(plant, kGta), QStringList({"HEM:DV"}));
}

// The macro supplies a main() with a QApplication, which the widgets need. The moc include after
// it is necessary because the class with Q_OBJECT is declared in this source file and not in a
// header.
QTEST_MAIN(TestDesclassificacao)
#include "tst_desclassificacao.moc"
