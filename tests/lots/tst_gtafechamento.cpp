// Closing and reopening a permit on the GTA screen, the lock of a closed permit, and the transfer
// of ticked DIAs to another permit of the same order, driven through the widgets over a small plant.
#include "tst_lotesdetalhe_support.h"

#include "lots/DiaRegister.h"
#include "lots/GtaHeaderPanel.h"
#include "widgets/DBTableView.h"
#include "lots/TF_LotesRastreadosTransferir.h"
#include "search/TF_PesquisaGlobal5.h"
#include "db/Field.h"
#include "framework/ToolBarButton.h"
#include "host/DbRoutines.h"
#include "widgets/DBCheckBox.h"
#include "widgets/DBDateEdit.h"
#include "widgets/DBEdit.h"
#include "widgets/DBGrid.h"
#include "widgets/DBLookupComboBox.h"
#include "widgets/DBRadioGroup.h"

#include <QCheckBox>
#include <QLabel>
#include <QDir>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

using detalhetest::Answers;
using detalhetest::OnModal;
using detalhetest::Plant;
using lots::DiaRegister;
using lots::TF_LotesRastreadosD7;
using lots::TF_LotesRastreadosD7Detalhe;
using lots::TF_LotesRastreadosTransferir;

namespace {

// Adds to the list screen a way to open a permit that doesn't leave the detail screen open,
// whatever the steps did. A QVERIFY that fails inside the steps returns from them alone, and the
// exit below still runs.
struct Tela : detalhetest::ListScreen {
    // Opens the permit with "&Altera" and runs steps there; the steps may leave the screen.
    bool abre(qint64 idGta, const std::function<void(TF_LotesRastreadosD7Detalhe&)>& steps)
    {
        return alter(idGta, [&](TF_LotesRastreadosD7Detalhe& d) {
            steps(d);
            // Steps that end by leaving the screen skip this part, so the responder they were
            // using stays in place for their last messages.
            if (d.isVisible()) {
                // From here on messages are answered with No, so a question about saving changed
                // data leaves the edits unsaved. These messages go to this responder, which
                // records nothing.
                widgets::MessageService::setResponder(
                    [](const widgets::MessageRequest&) { return widgets::MsgButton::No; });
                d.B_Sair->click();
            }
        });
    }
};


// The disqualification and the import offered, as their own parts of the screen do.
void oferece(TF_LotesRastreadosD7Detalhe& d)
{
    // Called before the permit is opened. A button that was disabled from the start would pass the
    // lock check without any lock, and reopening would have no enabled state to bring back.
    d.b_Desclassifica->setEnabled(true);
    d.B_ImportarPreSumario->setEnabled(true);
}

// Takes the time from the database server, so a closing date can be bracketed by two readings
// without depending on the clock of the machine that runs the test.
QDateTime agoraNoServidor(Plant& plant)
{
    return plant.db().query(QStringLiteral("SELECT SYSDATE D FROM DUAL")).value(0, QStringLiteral("D")).toDateTime();
}

// What a user could still change on the screen: writable edits and enabled input controls inside
// the permit's header, its pages and the DIA button panel.
QStringList alteraveis(TF_LotesRastreadosD7Detalhe& d)
{
    // Collects object names, or the class name for a widget without one, so a failing check prints
    // which controls were left open. The order of the branches matters: each widget is judged by
    // the first kind that fits it.
    QStringList out;
    // Controls that must stay usable on a closed permit, B_Grava, B_Sair and btnFechar, have to
    // lie outside these areas, because lockFollowsState expects an empty list. The cast gives the
    // braced list one common element type.
    for (QWidget* area : {static_cast<QWidget*>(d.Panel1), d.TabGuia072006, d.TabGuia011995, d.TabSheet2}) {
        for (QWidget* w : area->findChildren<QWidget*>()) {
            const QString nome = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                                           : w->objectName();
            // Line edits come first, and the inner line of a spin box or combo is skipped, so such
            // a control is reported once through the last branch and not a second time through its
            // editor.
            if (auto* e = qobject_cast<QLineEdit*>(w)) {
                // a date edit's or a combo's own line follows its control
                if (qobject_cast<QAbstractSpinBox*>(w->parentWidget()) || qobject_cast<QComboBox*>(w->parentWidget()))
                    continue;
                // A read-only edit counts as locked even while it is enabled; closedSearchKeys
                // depends on such an edit still taking the focus.
                if (!e->isReadOnly() && e->isEnabled())
                    out << nome;
            } else if (auto* grade = qobject_cast<widgets::DBGrid*>(w)) {
                // a grid that can be gone through but not edited alters nothing
                if (grade->isEnabled() && grade->isEditingEnabled())
                    out << nome;
            } else if (qobject_cast<widgets::DBGrid*>(w->parentWidget())) {
                // Must stand before the button branch, or the corner button of a locked but
                // enabled grid would be reported as something the user can change.
                continue; // the grid's own corner button, a part of the grid
            } else if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w)
                       || qobject_cast<QAbstractSpinBox*>(w)) {
                // Buttons, combos and spin boxes are judged by being enabled alone, so one that is
                // merely read-only would still be listed.
                if (w->isEnabled())
                    out << nome;
            }
        }
    }
    return out;
}

// The permit that a typed receipt can reach: its receipt differs from the origin's but belongs to
// the same order.
constexpr qint64 kOutroRecebimento = 900003; // order 100, receipt 1001, no lot
// Shares the receipt with the origin, so typing that receipt is refused and the search is the way
// to choose this permit.
constexpr qint64 kMesmoRecebimento = 900004; // order 100, the origin's own receipt 1000

const QString kNaoLocalizado = QStringLiteral("ATENÇÃO! Recebimento não localizado. Por favor verifique.");
const QString kSemDestino = QStringLiteral("É necessário informar um Recebimento Válido!");
const QString kConcluida = QStringLiteral("Transferência concluída!");

// Adds an open permit that is not disqualified and names no lot. Tests that need another state
// change the row afterwards with setGta.
void insereGta(Plant& plant, qint64 id, qint64 recebimento, qint64 numero)
{
    plant.exec(QStringLiteral("INSERT INTO TAVRO_PEC.GTA (ID_GTA, CODIGO_EMPRESA, ID_RECEBIMENTO_GADO, NUMERO_GTA, MODELO,"
                              " DESCLASSIFICADO, FECHADO) VALUES (:I, 1, :R, :N, '072006', 0, 0)"),
               db::Params().setInteger("I", id).setInteger("R", recebimento).setInteger("N", numero));
}

// The number ends in the key: id 2 gives 10000000000002. With one-digit ids the numbers sort like
// the keys, which lets the tests take grid row 0 as DIA 1 and row 2 as DIA 3.
void insereDia(Plant& plant, qint64 id, qint64 gta = detalhetest::kGta)
{
    plant.exec(QStringLiteral("INSERT INTO TAVRO_PEC.DIA (ID_DIA, NUMERO_DIA, ID_GTA, SEXO, DESCLASSIFICADO)"
                              " VALUES (:I, :N, :G, 'M', 0)"),
               db::Params().setInteger("I", id).setText("N", QStringLiteral("1000000000000%1").arg(id)).setInteger("G", gta));
}

// Records the DIA as slaughtered under the given ear tag. The DIA's key also serves as the
// record's key and as the sequence, so one DIA can be registered once per plant.
void registraAbate(Plant& plant, qint64 idDia, const QString& brinco)
{
    plant.exec(QStringLiteral("INSERT INTO TAVRO_PEC.REGISTRO_ABATE (ID_REGISTRO_ABATE, ID_LOTE_ABATE, ID_DIA,"
                              " SEQUENCIA_ABATE, NUMERO_BRINCO) VALUES (:R, 1, :R, :R, :B)"),
               db::Params().setInteger("R", idDia).setText("B", brinco));
}

// Asks the database and not the grid which permit holds the DIA, so a move that was merely
// displayed would not count.
qint64 gtaDoDia(Plant& plant, qint64 idDia)
{
    return plant.scalar(QStringLiteral("SELECT ID_GTA FROM TAVRO_PEC.DIA WHERE ID_DIA = :D"), db::Params().setInteger("D", idDia))
        .toLongLong();
}

// Ticks rows by their position in the grid, so the caller depends on the order in which the
// register lists its DIAs. The tick goes through the model under the check state role.
void marca(DiaRegister& r, const QList<int>& linhas)
{
    for (const int row : linhas)
        r.DTVDia->model()->setData(r.DTVDia->model()->index(row, DiaRegister::ColTransferir), Qt::Checked,
                                   Qt::CheckStateRole);
}

// Types into the receipt box and ends with Enter or by leaving it with Tab.
void digita(TF_LotesRastreadosTransferir& t, const QString& texto, bool enter)
{
    // The box must really have the focus before keys are sent: the lookup by Tab depends on the
    // box losing it. That is why the window is activated and events are processed first.
    t.activateWindow();
    QApplication::setActiveWindow(&t);
    t.edtRecebimento->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    // Clears what an earlier call typed; otherwise "1001" followed by "10a1" would end up in the
    // box as one text.
    t.edtRecebimento->selectAll();
    QTest::keyClick(t.edtRecebimento, Qt::Key_Delete);
    QTest::keyClicks(t.edtRecebimento, texto);
    // Both ways of ending the entry are expected to start the same lookup, which transferDialog
    // checks by running its whole sequence once with each.
    QTest::keyClick(t.edtRecebimento, enter ? Qt::Key_Return : Qt::Key_Tab);
    // Lets pending events finish before the caller reads the messages and the target the lookup
    // left behind.
    QApplication::processEvents();
}

} // namespace

// Each test declares its plant first and its screen last. C++ destroys them in reverse, so the
// screen is gone before the database it works on.
class TestGtaFechamento : public QObject {
    Q_OBJECT

private slots:
    void lockFollowsState_data();
    void lockFollowsState();
    void closeSavesPendingEdits();
    void closeRefusedOrDeclined();
    void reopenClearsClosing();
    void transferRefusedBeforeDialog();
    void transferOrigin_data();
    void transferOrigin();
    void transferDialog_data();
    void transferDialog();
    void transferSearch();
    void closedSearchKeys_data();
    void closedSearchKeys();
    void closedGetsNoLot();
    void transferTargetMayNotTakeDias_data();
    void transferTargetMayNotTakeDias();
};

void TestGtaFechamento::lockFollowsState_data()
{
    QTest::addColumn<bool>("fechada");
    QTest::newRow("open") << false;
    QTest::newRow("closed") << true;
}

// Reads the whole state while the permit is open on screen and compares it after the screen is
// left. The same steps run for an open and a closed permit, so the two outcomes differ by the
// FECHADO flag alone.
void TestGtaFechamento::lockFollowsState()
{
    QFETCH(bool, fechada);
    Plant plant;
    Answers answers;
    if (fechada)
        plant.setGta(detalhetest::kGta, "FECHADO", 1);
    Tela tela;
    TF_LotesRastreadosD7Detalhe& d = *tela.list.F_LotesRastreadosD7Detalhe;
    // the disqualification and the import as their own parts offer them
    oferece(d);
    QStringList livres;
    QString legenda;
    // The starting values are the opposite of what a closed permit must show. If the steps did not
    // run, the checks for that case would fail and not pass by accident.
    bool grava = false, sair = false, fechar = false, desclassifica = true, importa = true, editaDia = true;
    QList<bool> botoesDia;
    QVERIFY(tela.abre(detalhetest::kGta, [&](TF_LotesRastreadosD7Detalhe& t) {
        // The register's page is brought forward first, so that the picture and the state of its
        // grid and buttons are taken with it in view.
        t.PageControlGTA->setCurrentWidget(t.TabSheet2);
        QApplication::processEvents();
        livres = alteraveis(t);
        legenda = t.btnFechar->text();
        grava = t.B_Grava->isEnabled();
        sair = t.B_Sair->isEnabled();
        fechar = t.btnFechar->isEnabled();
        desclassifica = t.b_Desclassifica->isEnabled();
        importa = t.B_ImportarPreSumario->isEnabled();
        editaDia = t.RegistroDia->DTVDia->isEditingEnabled();
        DiaRegister& r = *t.RegistroDia;
        for (QToolButton* b : {r.B_Adiciona, r.b_tranferir})
            botoesDia << b->isEnabled();
        if (fechada)
            QVERIFY(savePicture(&t, QStringLiteral("gta_fechada")));
    }));
    // Saving, leaving and the close or reopen button stay available in both states; without the
    // last one a closed permit could not be opened again.
    QVERIFY(grava && sair && fechar);
    if (fechada) {
        // The names in the list become the failure text, so a control that escaped the lock is
        // identified directly.
        QVERIFY2(livres.isEmpty(), qPrintable(livres.join(',')));
        QCOMPARE(legenda, QStringLiteral("&Reabrir"));
        QVERIFY(!desclassifica);
        QVERIFY(!importa);
        QVERIFY(!editaDia);
        QCOMPARE(botoesDia, (QList<bool>{false, false}));
    } else {
        // A sample of controls that must be changeable on an open permit. It also shows that
        // alteraveis finds them, without which the empty list of the closed case would prove
        // nothing.
        for (const char* nome : {"DBEdit1", "DBEdit34", "DBEdit35", "DBEdit19", "cxDBDataEmissao", "SpeedButton1",
                                 "B_Adiciona", "b_tranferir"})
            QVERIFY2(livres.contains(QString::fromLatin1(nome)), nome);
        QCOMPARE(legenda, QStringLiteral("&Fechar"));
        QVERIFY(desclassifica);
        QVERIFY(importa);
        QVERIFY(editaDia);
        QCOMPARE(botoesDia, (QList<bool>{true, true}));
    }
    QVERIFY2(answers.errors.isEmpty(), qPrintable(answers.errors.join('|')));
}

// Types a new number, closes the permit and then saves. The database is read between the two
// clicks, to separate what closing writes by itself from what B_Grava writes later.
void TestGtaFechamento::closeSavesPendingEdits()
{
    Plant plant;
    Answers answers;
    Tela tela;
    QDateTime antes, depois;
    QVariant numeroNoFechamento, fechadoNoBanco, dataNaLinha, usuarioNaLinha;
    QString legenda;
    bool travado = false, desclassifica = true, importa = true;
    oferece(*tela.list.F_LotesRastreadosD7Detalhe);
    QVERIFY(tela.abre(detalhetest::kGta, [&](TF_LotesRastreadosD7Detalhe& d) {
        // The edit is left but not saved, so 777 can reach the database only through the close
        // button.
        detalhetest::typeAndLeave(d.DBEdit1, QStringLiteral("777"));
        // The two server readings enclose the click, and the recorded closing date has to fall
        // between them.
        antes = agoraNoServidor(plant);
        d.btnFechar->click();
        depois = agoraNoServidor(plant);
        numeroNoFechamento = plant.gtaColumn(detalhetest::kGta, "NUMERO_GTA");
        fechadoNoBanco = plant.gtaColumn(detalhetest::kGta, "FECHADO");
        // User and date are taken from the screen's own row, not from the database; the comparison
        // with the stored values follows after B_Grava.
        dataNaLinha = d.MainTable->fieldByName(QStringLiteral("DATA_FECHAMENTO"))->value();
        usuarioNaLinha = d.MainTable->fieldByName(QStringLiteral("USUARIO_FECHAMENTO"))->value();
        legenda = d.btnFechar->text();
        travado = d.DBEdit1->isReadOnly();
        desclassifica = d.b_Desclassifica->isEnabled();
        importa = d.B_ImportarPreSumario->isEnabled();
        d.B_Grava->click();
    }));
    // The question is the sole message expected, so the save that goes before it must pass without
    // any message of its own.
    QCOMPARE(answers.texts(), QStringList{QStringLiteral("Deseja Fechar a GTA?")});
    QCOMPARE(numeroNoFechamento.toLongLong(), 777); // saved before the question
    QCOMPARE(fechadoNoBanco.toLongLong(), 1);
    QCOMPARE(legenda, QStringLiteral("&Reabrir"));
    QVERIFY(travado);
    QVERIFY(!desclassifica);
    QVERIFY(!importa);
    const QDateTime quando = dataNaLinha.toDateTime();
    // Allows one second on either side of the two readings: with antes at 10:00:06, a closing date
    // of 10:00:05 is still accepted.
    QVERIFY2(quando.isValid() && quando >= antes.addSecs(-1) && quando <= depois.addSecs(1),
             qPrintable(quando.toString(Qt::ISODate)));
    QCOMPARE(usuarioNaLinha.toString(), host::UsuarioBanco());
    // Needed beside the comparison above, since two empty names would be equal as well.
    QVERIFY(!usuarioNaLinha.toString().isEmpty());
    // "&Grava" wrote what the screen recorded
    QCOMPARE(plant.gtaColumn(detalhetest::kGta, "USUARIO_FECHAMENTO").toString(), usuarioNaLinha.toString());
    QCOMPARE(plant.gtaColumn(detalhetest::kGta, "DATA_FECHAMENTO").toDateTime(), quando);
    QCOMPARE(plant.gtaColumn(detalhetest::kGta, "FECHADO").toLongLong(), 1);
    QVERIFY2(answers.errors.isEmpty(), qPrintable(answers.errors.join('|')));
}

// Goes through two ways in which closing comes to nothing: the save before it is refused, or the
// user answers No. In both the caption must stay "&Fechar" and the stored flag 0.
void TestGtaFechamento::closeRefusedOrDeclined()
{
    Plant plant;
    Answers answers;
    Tela tela;
    QStringList recusa, declinada;
    QString legendaRecusa, legendaDeclinada;
    QVERIFY(tela.abre(detalhetest::kGta, [&](TF_LotesRastreadosD7Detalhe& d) {
        // males and females no longer add up to the head count: the save refuses, nothing closes
        d.MainTable->fieldByName(QStringLiteral("TOTAL_MACHO"))->setValue(qint64(1));
        d.btnFechar->click();
        recusa = answers.texts();
        legendaRecusa = d.btnFechar->text();
        // Empties the list so that the texts of the second attempt are not mixed with the refusal
        // of the first.
        answers.asked.clear();
        // Puts the count of males back to a value that fits the head count, so the second attempt
        // passes the save and gets as far as the question.
        d.MainTable->fieldByName(QStringLiteral("TOTAL_MACHO"))->setValue(qint64(10));
        answers.question = widgets::MsgButton::No;
        d.btnFechar->click();
        declinada = answers.texts();
        legendaDeclinada = d.btnFechar->text();
    }));
    // Exactly one message, and not the closing question: the refusal has to end the attempt before
    // the user is asked.
    QCOMPARE(recusa.size(), 1);
    QVERIFY2(!recusa.contains(QStringLiteral("Deseja Fechar a GTA?")), qPrintable(recusa.join('|')));
    QCOMPARE(legendaRecusa, QStringLiteral("&Fechar"));
    QCOMPARE(declinada, QStringList{QStringLiteral("Deseja Fechar a GTA?")});
    QCOMPARE(legendaDeclinada, QStringLiteral("&Fechar"));
    QCOMPARE(plant.gtaColumn(detalhetest::kGta, "FECHADO").toLongLong(), 0);
}

// The counterpart of closing: the user and date must be emptied on the screen's row first and,
// after B_Grava, in the database too.
void TestGtaFechamento::reopenClearsClosing()
{
    Plant plant;
    Answers answers;
    // Sets all three closing columns in advance. With user and date left empty, the checks for
    // null at the end would hold even if reopening cleared nothing.
    plant.setGta(detalhetest::kGta, "FECHADO", 1);
    plant.setGta(detalhetest::kGta, "USUARIO_FECHAMENTO", QStringLiteral("FULANO"));
    plant.setGta(detalhetest::kGta, "DATA_FECHAMENTO", QDateTime(plant.today, QTime(8, 0)));
    Tela tela;
    // Both start with a value that is not null, so the null checks fail if the steps were not run.
    QVariant dataNaLinha = 1, usuarioNaLinha = 1;
    QString legenda;
    bool livre = false, adiciona = false, desclassifica = false, importa = false;
    // The two buttons are enabled before the closed permit is opened; reopening has to bring back
    // exactly this state.
    oferece(*tela.list.F_LotesRastreadosD7Detalhe);
    QVERIFY(tela.abre(detalhetest::kGta, [&](TF_LotesRastreadosD7Detalhe& d) {
        d.btnFechar->click();
        desclassifica = d.b_Desclassifica->isEnabled();
        importa = d.B_ImportarPreSumario->isEnabled();
        dataNaLinha = d.MainTable->fieldByName(QStringLiteral("DATA_FECHAMENTO"))->value();
        usuarioNaLinha = d.MainTable->fieldByName(QStringLiteral("USUARIO_FECHAMENTO"))->value();
        legenda = d.btnFechar->text();
        livre = !d.DBEdit1->isReadOnly();
        adiciona = d.RegistroDia->B_Adiciona->isEnabled();
        d.B_Grava->click();
    }));
    QCOMPARE(answers.texts(), QStringList{QStringLiteral("Deseja Reabrir a GTA?")});
    QVERIFY(dataNaLinha.isNull());
    QVERIFY(usuarioNaLinha.isNull());
    QCOMPARE(legenda, QStringLiteral("&Fechar"));
    QVERIFY(livre);
    QVERIFY(adiciona);
    QVERIFY(desclassifica); // back as they were before the permit was closed
    QVERIFY(importa);
    QCOMPARE(plant.gtaColumn(detalhetest::kGta, "FECHADO").toLongLong(), 0);
    QVERIFY(plant.gtaColumn(detalhetest::kGta, "DATA_FECHAMENTO").isNull());
    QVERIFY(plant.gtaColumn(detalhetest::kGta, "USUARIO_FECHAMENTO").isNull());
    QVERIFY2(answers.errors.isEmpty(), qPrintable(answers.errors.join('|')));
}

// Covers the two refusals that come before the transfer dialog opens: nothing ticked, and ticked
// DIAs that are already registered as slaughtered.
void TestGtaFechamento::transferRefusedBeforeDialog()
{
    Plant plant;
    Answers answers;
    for (int id = 1; id <= 5; ++id)
        insereDia(plant, id);
    // DIA 4 is registered before DIA 2, yet the message is expected to name BR-0050 first. The
    // list in the message therefore must not follow the order of insertion.
    registraAbate(plant, 4, QStringLiteral("BR-0900"));
    registraAbate(plant, 2, QStringLiteral("BR-0050"));
    Tela tela;
    QStringList semMarca, abatidos;
    QVERIFY(tela.abre(detalhetest::kGta, [&](TF_LotesRastreadosD7Detalhe& d) {
        d.PageControlGTA->setCurrentWidget(d.TabSheet2);
        QApplication::processEvents();
        // The dialog is not expected. Should it open anyway, this handler closes it so the test
        // goes on, and the check of ran() below reports it.
        OnModal<TF_LotesRastreadosTransferir> nenhum([](TF_LotesRastreadosTransferir& t) { t.B_Sair->click(); });
        d.RegistroDia->b_tranferir->click();
        semMarca = answers.texts();
        answers.asked.clear();
        // Rows 0 to 4 are DIAs 1 to 5, so three DIAs that could be moved are ticked together with
        // two that could not.
        marca(*d.RegistroDia, {0, 1, 2, 3, 4});
        d.RegistroDia->b_tranferir->click();
        abatidos = answers.texts();
        QVERIFY(!nenhum.ran());
    }));
    QCOMPARE(semMarca, QStringList{QStringLiteral("Não há D.I.A. selecionados para transferência!")});
    QCOMPARE(abatidos, QStringList{QStringLiteral("Atenção, Operação não permitida! D.I.A.(s) ( BR-0050,BR-0900 )"
                                                  " já registrado(s) no Ponto de Controle #1")});
    // DIAs 1, 3 and 5 are not registered but stay as well: one slaughtered DIA refuses the whole
    // selection, and there is no partial transfer.
    for (int id = 1; id <= 5; ++id)
        QCOMPARE(gtaDoDia(plant, id), detalhetest::kGta);
    QVERIFY2(answers.errors.isEmpty(), qPrintable(answers.errors.join('|')));
}

// The lot is passed as a QVariant so that an empty one can stand for NULL in the column; the
// dialog is expected to show that as 0.
void TestGtaFechamento::transferOrigin_data()
{
    QTest::addColumn<QVariant>("lote");
    QTest::addColumn<int>("esperado");
    QTest::newRow("without lot") << QVariant() << 0;
    QTest::newRow("lot 1") << QVariant(1) << 1;
}

// Checks what the dialog is handed when it opens: order, receipt, permit and lot of the origin,
// and no target yet.
void TestGtaFechamento::transferOrigin()
{
    QFETCH(QVariant, lote);
    QFETCH(int, esperado);
    Plant plant;
    Answers answers;
    plant.setGta(detalhetest::kGta, "ID_LOTE_ABATE", lote);
    insereDia(plant, 1);
    Tela tela;
    // Starting at -1 keeps a value that was not read apart from the 0 the dialog uses for no lot
    // and no target.
    int ordem = -1, recebimento = -1, origem = -1, idLote = -1, alvo = -1;
    QString rotulo;
    QVERIFY(tela.abre(detalhetest::kGta, [&](TF_LotesRastreadosD7Detalhe& d) {
        d.PageControlGTA->setCurrentWidget(d.TabSheet2);
        QApplication::processEvents();
        // One ticked DIA is needed to get past the refusal for an empty selection; which one makes
        // no difference here.
        marca(*d.RegistroDia, {0});
        OnModal<TF_LotesRastreadosTransferir> dialogo([&](TF_LotesRastreadosTransferir& t) {
            ordem = t.v_OrdemCompra;
            recebimento = t.v_Recebimento;
            origem = t.v_idGTAOrigem;
            idLote = t.v_IdLoteAbate;
            alvo = t.v_idGTA;
            rotulo = t.Label2->text();
            t.B_Sair->click();
        });
        d.RegistroDia->b_tranferir->click();
        QVERIFY(dialogo.ran());
        QVERIFY(!dialogo.leftOpen());
    }));
    QCOMPARE(ordem, int(detalhetest::kOrdem));
    QCOMPARE(recebimento, int(detalhetest::kRecebimento));
    QCOMPARE(origem, int(detalhetest::kGta));
    QCOMPARE(idLote, esperado);
    // 0 in v_idGTA means that no target has been chosen, the state in which confirming is refused.
    QCOMPARE(alvo, 0);
    QCOMPARE(rotulo, QStringLiteral("100"));
    QVERIFY2(answers.errors.isEmpty(), qPrintable(answers.errors.join('|')));
}

void TestGtaFechamento::transferDialog_data()
{
    QTest::addColumn<bool>("enter");
    QTest::newRow("Enter") << true;
    QTest::newRow("leaving") << false;
}

// The typed receipt: refused when it is the origin's own or not a number, found for another
// receipt of the order; confirming without and with a target, twice, and with nothing listed.
void TestGtaFechamento::transferDialog()
{
    // Decides how digita ends the entry; the rest of the sequence is the same for both data rows.
    QFETCH(bool, enter);
    Plant plant;
    Answers answers;
    // Two candidates beside the origin: receipt 1001, which may be typed, and a second permit on
    // the origin's own receipt 1000.
    insereGta(plant, kOutroRecebimento, 1001, 333);
    insereGta(plant, kMesmoRecebimento, detalhetest::kRecebimento, 444);
    for (int id = 1; id <= 3; ++id)
        insereDia(plant, id);
    Tela tela;
    QStringList semDestino, proprio, letras, digitado, confirmacoes;
    int alvoProprio = -1, alvoLetras = -1, alvo = -1, linhasDepois = -1;
    QString descricao, descricaoLetras;
    QVERIFY(tela.abre(detalhetest::kGta, [&](TF_LotesRastreadosD7Detalhe& d) {
        d.PageControlGTA->setCurrentWidget(d.TabSheet2);
        QApplication::processEvents();
        // Ticks DIAs 1 and 3 and leaves 2 between them, so the checks at the end can tell a
        // selective move from one that takes the whole permit.
        marca(*d.RegistroDia, {0, 2});
        OnModal<TF_LotesRastreadosTransferir> dialogo([&](TF_LotesRastreadosTransferir& t) {
            // Confirmed before anything is typed, to get the refusal for a missing target.
            t.B_CONFIRMA->click();
            semDestino = answers.texts();
            answers.asked.clear();
            digita(t, QString::number(detalhetest::kRecebimento), enter);
            proprio = answers.texts();
            alvoProprio = t.v_idGTA;
            answers.asked.clear();
            digita(t, QStringLiteral("1001"), enter);
            digitado = answers.texts();
            alvo = t.v_idGTA;
            descricao = t.txtRecebimento->text();
            answers.asked.clear();
            // Typed while 1001 is still the chosen target. The failed entry must drop that target
            // to 0 and empty the description; otherwise confirming would move the DIAs to a
            // receipt no longer in the box.
            digita(t, QStringLiteral("10a1"), enter);
            letras = answers.texts();
            alvoLetras = t.v_idGTA;
            descricaoLetras = t.txtRecebimento->text();
            answers.asked.clear();
            // The target was cleared by the bad entry, so the receipt has to be typed again before
            // confirming.
            digita(t, QStringLiteral("1001"), enter);
            t.B_CONFIRMA->click();
            t.B_CONFIRMA->click(); // the same DIAs again: nothing changes, success again
            confirmacoes = answers.texts();
            // Read while the dialog is still open: three DIAs less the two moved leaves one row,
            // so the grid behind is refreshed by the transfer and not by closing the dialog.
            linhasDepois = d.RegistroDia->Q_Dia->recordCount();
            QVERIFY(savePicture(&t, QStringLiteral("transferir_dia")));
            t.B_Sair->click();
        });
        d.RegistroDia->b_tranferir->click();
        QVERIFY(dialogo.ran());
        QVERIFY(!dialogo.leftOpen());
    }));
    QCOMPARE(semDestino, QStringList{kSemDestino});
    QCOMPARE(proprio, QStringList{kNaoLocalizado});
    QCOMPARE(alvoProprio, 0);
    QCOMPARE(digitado, QStringList{});
    QCOMPARE(alvo, int(kOutroRecebimento));
    // This permit has no lot, so nothing follows the "Seq.Lote: " label, but the label with its
    // trailing space remains.
    QCOMPARE(descricao, QStringLiteral("GTA: 333 Seq.Lote: "));
    QCOMPARE(letras.size(), 1);
    QVERIFY2(letras.first().contains(QStringLiteral("10a1")) && letras.first().contains(QStringLiteral("número")),
             qPrintable(letras.first()));
    QCOMPARE(alvoLetras, 0);
    QVERIFY(descricaoLetras.isEmpty());
    QCOMPARE(confirmacoes, (QStringList{kConcluida, kConcluida}));
    QCOMPARE(linhasDepois, 1); // the moved DIAs left the grid
    QCOMPARE(gtaDoDia(plant, 1), kOutroRecebimento);
    QCOMPARE(gtaDoDia(plant, 2), detalhetest::kGta);
    QCOMPARE(gtaDoDia(plant, 3), kOutroRecebimento);
    QVERIFY2(answers.errors.isEmpty(), qPrintable(answers.errors.join('|')));

    // nothing listed under key 1: no row moves and the transfer still reports success
    Answers vazio;
    // The detail screen belongs to the list and still exists after it was left, so a dialog can be
    // built on it directly, without going through the register's button and its check for ticked
    // DIAs.
    TF_LotesRastreadosD7Detalhe& d = *tela.list.F_LotesRastreadosD7Detalhe;
    // Empties the list under key 1, from which the transfer takes the DIAs to move.
    host::LimpaClausulaIn(1);
    TF_LotesRastreadosTransferir t(d);
    // A target must be set or confirming would stop at the missing receipt. The origin is used
    // because DIAs 1 and 3 have left it: any row moved by mistake would come back and be noticed.
    t.v_idGTA = int(detalhetest::kGta);
    t.B_CONFIRMA->click();
    QCOMPARE(vazio.texts(), QStringList{kConcluida});
    // The telling check of this part: DIA 1 would be back under kGta if the earlier selection were
    // still in effect. DIA 2 is there in either case.
    QCOMPARE(gtaDoDia(plant, 1), kOutroRecebimento);
    QCOMPARE(gtaDoDia(plant, 2), detalhetest::kGta);
    QVERIFY2(vazio.errors.isEmpty(), qPrintable(vazio.errors.join('|')));
}

// The search offers the other permit of the origin's own receipt (whose receipt typed is refused);
// the target it chose stays for "&Confirma", and leaving the box afterwards looks the receipt up,
// refuses it and clears the target.
void TestGtaFechamento::transferSearch()
{
    Plant plant;
    Answers answers;
    // The search is expected to offer both of these permits and to leave out the origin itself.
    insereGta(plant, kOutroRecebimento, 1001, 333);
    insereGta(plant, kMesmoRecebimento, detalhetest::kRecebimento, 444);
    insereDia(plant, 1);
    insereDia(plant, 2);
    Tela tela;
    QStringList oferecidos, colunas, depoisDaBusca, aoSair;
    QString caixa, descricao;
    int alvo = -1, alvoAoSair = -1;
    QVariant emissao;
    QVERIFY(tela.abre(detalhetest::kGta, [&](TF_LotesRastreadosD7Detalhe& d) {
        d.PageControlGTA->setCurrentWidget(d.TabSheet2);
        QApplication::processEvents();
        marca(*d.RegistroDia, {0});
        OnModal<TF_LotesRastreadosTransferir> dialogo([&](TF_LotesRastreadosTransferir& t) {
            // a search left without a choice changes nothing
            {
                // The inner block ends this handler before the next one is set up, so the second
                // search is not answered by the cancelling one.
                OnModal<search::TF_PesquisaGlobal5> busca([](search::TF_PesquisaGlobal5& p) { p.B_Cancela->click(); });
                t.b_recebimento->click();
                QVERIFY(busca.ran());
            }
            QCOMPARE(t.v_idGTA, 0);
            // Reads the captions and keys the search offers, then chooses permit 444. F3 in the
            // receipt box opens it this time, while the cancelled search came from the button.
            OnModal<search::TF_PesquisaGlobal5> busca([&](search::TF_PesquisaGlobal5& p) {
                for (int i = 0; i < p.Query->fieldCount(); ++i)
                    colunas << p.Query->field(i)->name();
                for (int r = 0; r < p.Query->recordCount(); ++r)
                    oferecidos << p.Query->value(r, 0).toString();
                // Does two jobs: it moves to the row whose issue date is read, and that row is the
                // one B_OK then takes as the choice.
                if (p.Query->locate(QStringLiteral("GTA"), 444))
                    emissao = p.Query->fieldByName(QStringLiteral("Emissão"))->value();
                p.B_OK->click();
            });
            t.edtRecebimento->setFocus(Qt::OtherFocusReason);
            QTest::keyClick(t.edtRecebimento, Qt::Key_F3);
            QVERIFY(busca.ran());
            caixa = t.edtRecebimento->text();
            descricao = t.txtRecebimento->text();
            alvo = t.v_idGTA;
            // Taken right after the search, before confirming, to show that choosing this permit
            // brings no refusal although its receipt is the origin's own.
            depoisDaBusca = answers.texts();
            // "&Confirma" takes no focus: the chosen target is the one moved to
            t.B_CONFIRMA->click();
            // back where the search left the user, then away with the keyboard
            t.activateWindow();
            QApplication::setActiveWindow(&t);
            t.edtRecebimento->setFocus(Qt::OtherFocusReason);
            QApplication::processEvents();
            // Leaving the box looks up the text the search put there, 1000. That is the origin's
            // own receipt, so the lookup refuses it and sets the target back to 0.
            QTest::keyClick(t.edtRecebimento, Qt::Key_Tab);
            QApplication::processEvents();
            // The messages were not cleared in between, so this list holds the success of the
            // transfer followed by the refusal from leaving the box.
            aoSair = answers.texts();
            alvoAoSair = t.v_idGTA;
            t.B_Sair->click();
        });
        d.RegistroDia->b_tranferir->click();
        QVERIFY(dialogo.ran());
        QVERIFY(!dialogo.leftOpen());
    }));
    QCOMPARE(colunas.size(), 5);
    // The first column is the permit's key, read by position above; its caption is not checked, so
    // the comparison starts at the second.
    QCOMPARE(colunas.mid(1), (QStringList{"GTA", "Recebimento", "Seq. Lote", "Emissão"}));
    // Sorted because the test is about which permits are offered and not about their order.
    oferecidos.sort();
    QCOMPARE(oferecidos, (QStringList{QString::number(kOutroRecebimento), QString::number(kMesmoRecebimento)}));
    QCOMPARE(emissao.toDateTime().date(), plant.today.addDays(-2));
    QCOMPARE(caixa, QString::number(detalhetest::kRecebimento));
    QCOMPARE(alvo, int(kMesmoRecebimento));
    QCOMPARE(descricao, QStringLiteral("GTA: 444 Seq.Lote: 1"));
    QVERIFY(depoisDaBusca.isEmpty());
    QCOMPARE(aoSair, (QStringList{kConcluida, kNaoLocalizado}));
    QCOMPARE(alvoAoSair, 0);
    // The DIA went to the permit chosen in the search, and the target cleared afterwards did not
    // undo the move.
    QCOMPARE(gtaDoDia(plant, 1), kMesmoRecebimento);
    QCOMPARE(gtaDoDia(plant, 2), detalhetest::kGta);
    QVERIFY2(answers.errors.isEmpty(), qPrintable(answers.errors.join('|')));
}

// Besides the edit's name, each row gives a column and a value to pick in its search, used if the
// search opens against expectation.
void TestGtaFechamento::closedSearchKeys_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("coluna");
    QTest::addColumn<QString>("escolha");
    QTest::newRow("producer invoice") << "DBEdit19" << "Nota Fiscal" << "5001";
    QTest::newRow("issuing state") << "DBEdit35" << "Sigla" << "SP";
}

// F3 in a locked edit of a closed permit opens no search, and "&Grava" writes nothing new.
void TestGtaFechamento::closedSearchKeys()
{
    QFETCH(QString, edit);
    QFETCH(QString, coluna);
    QFETCH(QString, escolha);
    Plant plant;
    Answers answers;
    plant.setGta(detalhetest::kGta, "FECHADO", 1);
    Tela tela;
    bool buscou = false;
    QVERIFY(tela.abre(detalhetest::kGta, [&](TF_LotesRastreadosD7Detalhe& d) {
        // If the search does open, this picks a real row. The mistake would then show twice: in
        // the flag and in the values saved by B_Grava.
        OnModal<search::TF_PesquisaGlobal5> busca([&](search::TF_PesquisaGlobal5& p) {
            buscou = true;
            p.Query->locate(coluna, escolha);
            p.B_OK->click();
        });
        auto* e = d.findChild<QLineEdit*>(edit);
        // A read-only edit still receives keys, so the lock on typing does not by itself keep F3
        // from opening a search.
        QVERIFY(e && e->isReadOnly());
        e->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(e, Qt::Key_F3);
        QApplication::processEvents();
        // Ends the watch after the events were processed, so that nothing opened by B_Grava is
        // taken for a search.
        busca.stop();
        d.B_Grava->click();
    }));
    QVERIFY(!buscou);
    QVERIFY(plant.gtaColumn(detalhetest::kGta, "ID_NOTA_FISCAL_PRODUTOR").isNull());
    // MT is the state the permit had from the start; SP would mean that the search had written its
    // choice.
    QCOMPARE(plant.gtaColumn(detalhetest::kGta, "UF").toString(), QStringLiteral("MT"));
    QVERIFY2(answers.errors.isEmpty(), qPrintable(answers.errors.join('|')));
}

// A closed permit without a lot, whose receipt has one lot on the slaughter date, opens as it is:
// no lot preselected, nothing to save when it is left.
void TestGtaFechamento::closedGetsNoLot()
{
    Plant plant;
    Answers answers;
    // Must be set before the screen is opened, as the choice of a lot is made while the permit
    // loads.
    plant.setGtaPorLote(true);
    plant.setGta(detalhetest::kGta, "FECHADO", 1);
    Tela tela;
    // Starts as 0, which is not null, so the check below fails if the combo was not read.
    QVariant escolhido = 0;
    QVERIFY(tela.abre(detalhetest::kGta, [&](TF_LotesRastreadosD7Detalhe& d) {
        escolhido = d.cmbSeqLote->keyValue();
        // Yes is the telling answer: had opening the permit changed the row, leaving would save it
        // and the lot would appear in the database.
        answers.question = widgets::MsgButton::Yes;
        // The steps leave the screen themselves. Otherwise abre would answer with No through its
        // own responder, and the question would be missing from answers.
        d.B_Sair->click();
    }));
    QVERIFY(escolhido.isNull());
    QVERIFY2(!answers.texts().contains(QStringLiteral("Dados alterados. Deseja gravar o registro?")),
             qPrintable(answers.texts().join('|')));
    QVERIFY(plant.gtaColumn(detalhetest::kGta, "ID_LOTE_ABATE").isNull());
    QVERIFY2(answers.errors.isEmpty(), qPrintable(answers.errors.join('|')));
}

// The third row has disqualification reasons recorded for the permit while its flag is still 0, so
// the transfer must look at the reasons and not at the flag alone.
void TestGtaFechamento::transferTargetMayNotTakeDias_data()
{
    QTest::addColumn<QString>("estado");
    QTest::newRow("closed") << "fechada";
    QTest::newRow("lot disqualified") << "desclassificada";
    QTest::newRow("lot reasons without the flag") << "motivos";
}

// A closed permit, or one whose lot is disqualified, takes no DIAs: the search does not offer it, the
// typed receipt is refused with the reason, and confirming afterwards moves nothing.
void TestGtaFechamento::transferTargetMayNotTakeDias()
{
    QFETCH(QString, estado);
    Plant plant;
    Answers answers;
    insereGta(plant, kOutroRecebimento, 1001, 333);
    // Stays open and eligible in all three cases. With one permit left to offer, the absence of
    // the other from the search is a real result and not an empty search.
    insereGta(plant, kMesmoRecebimento, detalhetest::kRecebimento, 444);
    insereDia(plant, 1);
    // "fechada" sets the closed flag, "desclassificada" sets the flag and the reasons, "motivos"
    // the reasons alone.
    if (estado == QLatin1String("fechada"))
        plant.setGta(kOutroRecebimento, "FECHADO", 1);
    if (estado == QLatin1String("desclassificada"))
        plant.setGta(kOutroRecebimento, "DESCLASSIFICADO", 1);
    if (estado != QLatin1String("fechada")) {
        plant.exec(QStringLiteral("INSERT INTO TAVRO_PEC.MOTIVO_DESCLASSIFICACAO (SIGLA, CODIGO, DESCRICAO, VISIB_CURRAL,"
                                  " ATIVO) VALUES ('HEM', 2, 'Hematoma', 1, 1)"));
        // Refers to the reason by its code HEM, so the reason is inserted first.
        plant.exec(QStringLiteral("INSERT INTO TAVRO_PEC.HISTORICO_ANOMALIA_GTA (ID_HISTORICO_ANOMALIA_GTA, ID_GTA,"
                                  " RESULTADO_CLASSIFICACAO, MOTIVO_DESCLASSIFICACAO) VALUES (901, :G, 'DV', 'HEM')"),
                   db::Params().setInteger("G", kOutroRecebimento));
    }
    Tela tela;
    QStringList oferecidos, digitado, confirmado;
    int alvo = -1;
    // Starts with a text, so that an empty description at the end proves it was read from the
    // dialog.
    QString descricao = QStringLiteral("?");
    QVERIFY(tela.abre(detalhetest::kGta, [&](TF_LotesRastreadosD7Detalhe& d) {
        d.PageControlGTA->setCurrentWidget(d.TabSheet2);
        QApplication::processEvents();
        marca(*d.RegistroDia, {0});
        OnModal<TF_LotesRastreadosTransferir> dialogo([&](TF_LotesRastreadosTransferir& t) {
            OnModal<search::TF_PesquisaGlobal5> busca([&](search::TF_PesquisaGlobal5& p) {
                // Column 0 holds the permit's key, which is what the expected list is made of.
                for (int r = 0; r < p.Query->recordCount(); ++r)
                    oferecidos << p.Query->value(r, 0).toString();
                p.B_Cancela->click();
            });
            t.b_recebimento->click();
            QVERIFY(busca.ran());
            // Drops whatever the search may have asked, so that the next list holds just the
            // answer to the typed receipt.
            answers.asked.clear();
            digita(t, QStringLiteral("1001"), true);
            digitado = answers.texts();
            alvo = t.v_idGTA;
            descricao = t.txtRecebimento->text();
            answers.asked.clear();
            // Tried right after the refusal: since that left no target, the expected message is
            // the one for a missing receipt, not a second explanation about the permit.
            t.B_CONFIRMA->click();
            confirmado = answers.texts();
            t.B_Sair->click();
        });
        d.RegistroDia->b_tranferir->click();
        QVERIFY(dialogo.ran());
    }));
    QCOMPARE(oferecidos, QStringList{QString::number(kMesmoRecebimento)});
    QCOMPARE(digitado, QStringList{QStringLiteral("ATENÇÃO! A GTA deste recebimento está fechada ou tem o lote "
                                                  "desclassificado e não pode receber D.I.A.s. Por favor verifique.")});
    QCOMPARE(alvo, 0);
    QVERIFY(descricao.isEmpty());
    QCOMPARE(confirmado, QStringList{kSemDestino});
    // The database has the last word: the ticked DIA is still with its origin after the refused
    // attempts.
    QCOMPARE(gtaDoDia(plant, 1), detalhetest::kGta);
    QVERIFY2(answers.errors.isEmpty(), qPrintable(answers.errors.join('|')));
}

QTEST_MAIN(TestGtaFechamento)
#include "tst_gtafechamento.moc"
