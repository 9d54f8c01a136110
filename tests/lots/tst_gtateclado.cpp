// The GTA screen at the keyboard, over the small plant of the GTA screen's tests: the pages gone
// round with Ctrl+Tab and Ctrl+PgDn from any control, the DIA grid of a closed permit still read,
// the bulk ticks leaving the user's place in the grid alone, Space and Ctrl+Delete in the grid, new
// DIAs in the order they were entered.

#include "tst_lotesdetalhe_support.h"

#include "db/Field.h"
#include "lots/DiaRegister.h"
#include "lots/TF_LotesRastreadosD7DetalheDia.h"
#include "search/TF_PesquisaMultiplaSelecao.h"
#include "widgets/DBEdit.h"
#include "widgets/DBTableView.h"

#include <QScrollBar>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

using detalhetest::Answers;
using detalhetest::OnModal;
using detalhetest::Plant;
using lots::DiaRegister;
using lots::TF_LotesRastreadosD7Detalhe;
using lots::TF_LotesRastreadosD7DetalheDia;

namespace {

const QString kSemMarcados =
    QStringLiteral("ATENÇÃO! É necessário selecionar o(s) D.I.A(s), para realizar esta operação.");
const QString kExcluir = QStringLiteral("Deseja Excluir os Registros selecionados?");

QString numero(int n) { return QString::number(n).rightJustified(14, QLatin1Char('7')); }

void insereDias(Plant& plant, int quantos, qint64 gta = detalhetest::kGta)
{
    for (int i = 1; i <= quantos; ++i)
        plant.exec(QStringLiteral("INSERT INTO TAVRO_PEC.DIA (ID_DIA, NUMERO_DIA, ID_GTA, SEXO, DESCLASSIFICADO)"
                                  " VALUES (:I, :N, :G, 'M', 0)"),
                   db::Params().setInteger("I", i).setText("N", numero(i)).setInteger("G", gta));
    // the new ones come after these
    if (TestDb::backend() == QLatin1String("sqlite"))
        plant.exec(QStringLiteral("UPDATE TAVRO_SEQUENCES SET VALUE = 1000 WHERE NAME = 'TAVRO_PEC.SQ_DIA'"));
    else
        plant.db().executeNative(QStringLiteral("SELECT setval('tavro_pec.sq_dia', 1000)"));
}

QString pagina(TF_LotesRastreadosD7Detalhe& d) { return d.PageControlGTA->currentWidget()->objectName(); }

void abrePaginaDia(TF_LotesRastreadosD7Detalhe& d)
{
    d.PageControlGTA->setCurrentWidget(d.TabSheet2);
    QApplication::processEvents();
}

qint64 idAtual(DiaRegister& r) { return r.Q_Dia->fieldByName(QStringLiteral("ID_DIA"))->asInteger(); }

QList<int> marcados(DiaRegister& r)
{
    QList<int> out;
    const int tick = r.Q_Dia->fieldByName(QStringLiteral("TRANSFERIR"))->index();
    const int id = r.Q_Dia->fieldByName(QStringLiteral("ID_DIA"))->index();
    for (int row = 0; row < r.Q_Dia->recordCount(); ++row)
        if (r.Q_Dia->value(row, tick).toInt() == 1)
            out << r.Q_Dia->value(row, id).toInt();
    return out;
}

// The grid with the focus on the row of the DIA, in the given column.
void focaCelula(DiaRegister& r, qint64 idDia, int coluna)
{
    r.DTVDia->setFocus(Qt::OtherFocusReason);
    r.Q_Dia->locate(QStringLiteral("ID_DIA"), idDia);
    QApplication::processEvents();
    const int linha = r.DTVDia->gridRow(r.Q_Dia->currentRow());
    r.DTVDia->setCurrentIndex(r.DTVDia->model()->index(linha, coluna));
    QApplication::processEvents();
}

} // namespace

class TestGtaTeclado : public QObject {
    Q_OBJECT

private slots:
    void tabFollowsTheEye_data();
    void tabFollowsTheEye();
    void importHasAnAltKey();
    void pagesByKeyboard_data();
    void pagesByKeyboard();
    void closedGridStillRead();
    void bulkTicksKeepThePlace_data();
    void bulkTicksKeepThePlace();
    void spaceInTheGrid_data();
    void spaceInTheGrid();
    void deleteWithNothingTicked();
    void newDiasInOrderOfEntry();
};

void TestGtaTeclado::tabFollowsTheEye_data()
{
    QTest::addColumn<qint64>("gta");
    QTest::addColumn<bool>("quinta");
    QTest::newRow("JUL/2006") << detalhetest::kGta << false;
    // the page moved to the other model's tab keeps its place in the order
    QTest::newRow("JAN/1995") << detalhetest::kGta1995 << true;
}

// Tab from the first field goes as the screen is read: the header row by row (the fee after the
// model, under it), then the permit page group by group, the species first.
void TestGtaTeclado::tabFollowsTheEye()
{
    QFETCH(qint64, gta);
    QFETCH(bool, quinta);
    Plant plant;
    Answers answers;
    detalhetest::ListScreen tela;
    QStringList visitados, voltando;
    QVERIFY(tela.alter(gta, [&](TF_LotesRastreadosD7Detalhe& d) {
        d.DBEdit1->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        // each control by its own name; a part of one (a date's line, a group's choice) by its owner's
        const auto nome = [&d](QWidget* w) {
            for (; w && w != &d; w = w->parentWidget())
                if (w->objectName().startsWith(QLatin1String("DB")) || w->objectName().startsWith(QLatin1String("cx"))
                    || w->objectName().startsWith(QLatin1String("edt")) || w->objectName().startsWith(QLatin1String("cmb"))
                    || w->objectName() == QLatin1String("PageControlGTA"))
                    return w->objectName().remove(QRegularExpression(QStringLiteral("_item\\d+$")));
            return QString();
        };
        // the controls the key goes through until it reaches the last one
        const auto anda = [&nome](QStringList& lista, const char* ultimo, Qt::Key tecla, Qt::KeyboardModifiers mods) {
            for (int i = 0; i < 60; ++i) {
                const QString n = nome(QApplication::focusWidget());
                if (!n.isEmpty() && (lista.isEmpty() || lista.last() != n))
                    lista << n;
                if (n == QLatin1String(ultimo))
                    break;
                QTest::keyClick(QApplication::focusWidget(), tecla, mods);
            }
        };
        anda(visitados, "DBDateDATA_OUTRA", Qt::Key_Tab, Qt::NoModifier);
        // and Shift+Tab goes back the same way
        anda(voltando, "DBEdit1", Qt::Key_Backtab, Qt::ShiftModifier);
        answers.question = widgets::MsgButton::No;
        d.B_Sair->click();
    }));
    QStringList esperado = {"DBEdit1", "DBEdit34", "DBEdit35", "cxDBDataEmissao", "cxDBDataValidade"};
    // "Seq. Lote" is offered only where the company registers a lot per GTA
    if (plant.scalar(QStringLiteral("SELECT CADASTRAR_GTA_LOTE_ABATE FROM TAVRO_PEC.PARAMETROS WHERE CODIGO_EMPRESA = 1"))
            .toInt() == 1)
        esperado << "cmbSeqLote";
    esperado << "DBEdit19" << "edtCodEstabelecimento" << "DBRadioGroup3" << "DBEdit33" << "PageControlGTA"
             << "DBRadioGroupESPECIE_ANIMAL" << "DBEditMARCA_REBANHO";
    for (const char* sexo : {"M", "F"})
        for (int i = 1; i <= (quinta ? 5 : 4); ++i)
            esperado << QStringLiteral("DBEditFAIXA%1_%2").arg(i).arg(QLatin1String(sexo));
    esperado << "DBEditGUIA_RECOLHIMENTO" << "DBCheckBoxBRUCELOSE" << "DBCheckBoxTUBERCULOSE" << "DBCheckBoxAIE"
             << "DBCheckBoxOUTRO" << "DBEditOUTRO_DESCRICAO" << "DBCheckBoxVACINA_FEBRE_AFTOSA"
             << "DBDateDATA_FEBRE_AFTOSA" << "DBCheckBoxVACINA_PESTE_SUINA" << "DBDateDATA_PESTE_SUINA"
             << "DBCheckBoxVACINA_BRUCELOSE" << "DBDateDATA_BRUCELOSE" << "DBCheckBoxVACINA_MAREK" << "DBDateDATA_MAREK"
             << "DBCheckBoxVACINA_OUTRA" << "DBEditVACINA_OUTRA_DESCRICAO" << "DBDateDATA_OUTRA";
    QCOMPARE(visitados.join(' '), esperado.join(' '));
    std::reverse(esperado.begin(), esperado.end());
    QCOMPARE(voltando.join(' '), esperado.join(' '));
    QVERIFY2(answers.errors.isEmpty(), qPrintable(answers.errors.join('|')));
}

// The import has its Alt key, in each language the screen speaks (that it clashes with no other
// is the language test's).
void TestGtaTeclado::importHasAnAltKey()
{
    Plant plant;
    detalhetest::ListScreen tela;
    const QString texto = tela.detail().B_ImportarPreSumario->text();
    QVERIFY2(QRegularExpression(QStringLiteral("(^|[^&])&[^&]")).match(texto).hasMatch(), qPrintable(texto));
}

void TestGtaTeclado::pagesByKeyboard_data()
{
    QTest::addColumn<qint64>("gta");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QStringList>("pages");
    const int ctrl = int(Qt::ControlModifier);
    const int ctrlShift = int(Qt::ControlModifier | Qt::ShiftModifier);
    const QStringList adiante2006 = {"TabGuia072006", "TabSheet2", "TabGuia072006"};
    const QStringList atras2006 = {"TabGuia072006", "TabSheet2", "TabGuia072006"};
    QTest::newRow("Ctrl+Tab, JUL/2006") << detalhetest::kGta << int(Qt::Key_Tab) << ctrl << adiante2006;
    QTest::newRow("Ctrl+PgDn, JUL/2006") << detalhetest::kGta << int(Qt::Key_PageDown) << ctrl << adiante2006;
    QTest::newRow("Ctrl+Shift+Tab, JUL/2006") << detalhetest::kGta << int(Qt::Key_Backtab) << ctrlShift << atras2006;
    QTest::newRow("Ctrl+PgUp, JUL/2006") << detalhetest::kGta << int(Qt::Key_PageUp) << ctrl << atras2006;
    QTest::newRow("Ctrl+Tab, JAN/1995") << detalhetest::kGta1995 << int(Qt::Key_Tab) << ctrl
                                        << QStringList{"TabGuia011995", "TabSheet2", "TabGuia011995"};
}

// From the header and from the page, the keys go round the pages shown only: never the other
// model's page nor the reasons page of a lot that is not disqualified; reaching the D.I.A. page
// loads the register as a click on its tab does.
void TestGtaTeclado::pagesByKeyboard()
{
    QFETCH(qint64, gta);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QStringList, pages);
    Plant plant;
    insereDias(plant, 3, gta);
    Answers answers;
    detalhetest::ListScreen tela;
    QStringList vistas;
    int diasCarregados = -1;
    QVERIFY(tela.alter(gta, [&](TF_LotesRastreadosD7Detalhe& d) {
        d.DBEdit1->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        vistas << pagina(d);
        QTest::keyClick(d.DBEdit1, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        vistas << pagina(d);
        diasCarregados = d.RegistroDia->Q_Dia->isOpen() ? d.RegistroDia->Q_Dia->recordCount() : -1;
        // from inside the page the same keys go on
        QWidget* dentro = QApplication::focusWidget() && d.isAncestorOf(QApplication::focusWidget())
                              ? QApplication::focusWidget()
                              : d.DBEdit1;
        QTest::keyClick(dentro, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        vistas << pagina(d);
        answers.question = widgets::MsgButton::No;
        d.B_Sair->click();
    }));
    QCOMPARE(vistas, pages);
    QCOMPARE(diasCarregados, 3);
    QVERIFY2(answers.errors.isEmpty(), qPrintable(answers.errors.join('|')));
}

// A closed permit's DIAs are read only, not out of reach: the grid takes the focus and the keys
// that go through its rows, and still changes nothing.
void TestGtaTeclado::closedGridStillRead()
{
    Plant plant;
    insereDias(plant, 50);
    plant.setGta(detalhetest::kGta, "FECHADO", 1);
    Answers answers;
    detalhetest::ListScreen tela;
    bool habilitada = false, editavel = true;
    int rolagemMaxima = 0, rolagemDepois = 0;
    qint64 depoisDoFim = 0;
    QList<int> ticks;
    QVERIFY(tela.alter(detalhetest::kGta, [&](TF_LotesRastreadosD7Detalhe& d) {
        abrePaginaDia(d);
        DiaRegister& r = *d.RegistroDia;
        habilitada = r.DTVDia->isEnabled();
        editavel = r.DTVDia->isEditingEnabled();
        rolagemMaxima = r.DTVDia->verticalScrollBar()->maximum();
        r.DTVDia->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(r.DTVDia, Qt::Key_End, Qt::ControlModifier);
        QApplication::processEvents();
        depoisDoFim = idAtual(r);
        rolagemDepois = r.DTVDia->verticalScrollBar()->value();
        QTest::keyClick(r.DTVDia, Qt::Key_Space);
        ticks = marcados(r);
        d.B_Sair->click();
    }));
    QVERIFY(habilitada);
    QVERIFY(!editavel);
    QVERIFY(rolagemMaxima > 0);
    QCOMPARE(depoisDoFim, qint64(50));
    QCOMPARE(rolagemDepois, rolagemMaxima);
    QVERIFY(ticks.isEmpty());
    QVERIFY2(answers.errors.isEmpty(), qPrintable(answers.errors.join('|')));
}

void TestGtaTeclado::bulkTicksKeepThePlace_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QList<int>>("ticks");
    QTest::newRow("Desmarcar Todos") << QStringLiteral("b_DesmarcarTodos") << QList<int>{};
    QList<int> todos;
    for (int i = 1; i <= 50; ++i)
        todos << i;
    QTest::newRow("Selecionar Todos") << QStringLiteral("b_SelecionarTodos") << todos;
    QList<int> invertidos = todos;
    invertidos.removeOne(30);
    QTest::newRow("Inverter Seleção") << QStringLiteral("b_InverterSelecao") << invertidos;
}

// A bulk tick goes through every row but leaves the user where he was: the same row current, the
// same rows in view, the same cell.
void TestGtaTeclado::bulkTicksKeepThePlace()
{
    QFETCH(QString, button);
    QFETCH(QList<int>, ticks);
    Plant plant;
    insereDias(plant, 50);
    Answers answers;
    detalhetest::ListScreen tela;
    qint64 antes = 0, depois = 0;
    int rolagemAntes = -1, rolagemDepois = -2, colunaAntes = -1, colunaDepois = -2;
    QList<int> resultado;
    QVERIFY(tela.alter(detalhetest::kGta, [&](TF_LotesRastreadosD7Detalhe& d) {
        abrePaginaDia(d);
        DiaRegister& r = *d.RegistroDia;
        // scrolled down to DIA 30 (at the bottom of the view), with DIA 30 ticked
        focaCelula(r, 1, DiaRegister::ColTransferir);
        focaCelula(r, 30, DiaRegister::ColTransferir);
        QTest::keyClick(r.DTVDia, Qt::Key_Space);
        QCOMPARE(marcados(r), QList<int>{30});
        antes = idAtual(r);
        rolagemAntes = r.DTVDia->verticalScrollBar()->value();
        colunaAntes = r.DTVDia->currentColumn();
        QVERIFY(rolagemAntes > 0);
        r.findChild<QToolButton*>(button)->click();
        QApplication::processEvents();
        depois = idAtual(r);
        rolagemDepois = r.DTVDia->verticalScrollBar()->value();
        colunaDepois = r.DTVDia->currentColumn();
        resultado = marcados(r);
        d.B_Sair->click();
    }));
    QCOMPARE(depois, antes);
    QCOMPARE(rolagemDepois, rolagemAntes);
    QCOMPARE(colunaDepois, colunaAntes);
    QCOMPARE(resultado, ticks);
    QVERIFY2(answers.errors.isEmpty(), qPrintable(answers.errors.join('|')));
}

void TestGtaTeclado::spaceInTheGrid_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("chooser");
    QTest::newRow("tick column") << int(DiaRegister::ColTransferir) << false;
    QTest::newRow("DIA number") << int(DiaRegister::ColNumeroDia) << false;
    QTest::newRow("birth date") << int(DiaRegister::ColDataNascimento) << false;
    QTest::newRow("Desclassificado") << int(DiaRegister::ColDesclassificado) << true;
}

// The grid shows its rows, not a cell: Space ticks the current row whatever column is current,
// except on the "Desclassificado" cell, reached with the arrows, where it asks for the reasons.
void TestGtaTeclado::spaceInTheGrid()
{
    QFETCH(int, column);
    QFETCH(bool, chooser);
    Plant plant;
    insereDias(plant, 3);
    Answers answers;
    detalhetest::ListScreen tela;
    QList<int> ticks, ticksDepois;
    bool escolheu = false;
    qint64 desclassificado = -1;
    QVERIFY(tela.alter(detalhetest::kGta, [&](TF_LotesRastreadosD7Detalhe& d) {
        abrePaginaDia(d);
        DiaRegister& r = *d.RegistroDia;
        if (column == DiaRegister::ColDesclassificado) {
            // by the keyboard: the row's number, then one step right
            focaCelula(r, 2, DiaRegister::ColNumeroDia);
            QTest::keyClick(r.DTVDia, Qt::Key_Right);
            QCOMPARE(r.DTVDia->currentColumn(), int(DiaRegister::ColDesclassificado));
            // and the user sees that cell framed, not only the row marked
            QApplication::processEvents();
            auto* marca = r.DTVDia->viewport()->findChild<QWidget*>(QStringLiteral("MarcaCelula"));
            QVERIFY(marca && marca->isVisible());
            QCOMPARE(marca->geometry(), r.DTVDia->visualRect(r.DTVDia->currentIndex()));
        } else {
            focaCelula(r, 2, column);
        }
        OnModal<search::TF_PesquisaMultiplaSelecao> motivos(
            [](search::TF_PesquisaMultiplaSelecao& dlg) { dlg.reject(); });
        QTest::keyClick(r.DTVDia, Qt::Key_Space);
        QApplication::processEvents();
        escolheu = motivos.ran();
        ticks = marcados(r);
        desclassificado = r.Q_Dia->fieldByName(QStringLiteral("DESCLASSIFICADO"))->asInteger();
        if (!chooser) {
            QTest::keyClick(r.DTVDia, Qt::Key_Space);
            ticksDepois = marcados(r);
        }
        answers.question = widgets::MsgButton::No;
        d.B_Sair->click();
    }));
    QCOMPARE(escolheu, chooser);
    QCOMPARE(ticks, chooser ? QList<int>{} : QList<int>{2});
    QVERIFY(ticksDepois.isEmpty());
    QCOMPARE(desclassificado, qint64(0)); // the chooser cancelled clears the box again
    QVERIFY2(answers.errors.isEmpty(), qPrintable(answers.errors.join('|')));
}

// Ctrl+Delete with no DIA ticked says so at once, without first asking whether to delete.
void TestGtaTeclado::deleteWithNothingTicked()
{
    Plant plant;
    insereDias(plant, 3);
    Answers answers;
    answers.question = widgets::MsgButton::No;
    detalhetest::ListScreen tela;
    QStringList semMarca, comMarca;
    QVERIFY(tela.alter(detalhetest::kGta, [&](TF_LotesRastreadosD7Detalhe& d) {
        abrePaginaDia(d);
        DiaRegister& r = *d.RegistroDia;
        focaCelula(r, 2, DiaRegister::ColNumeroDia);
        QTest::keyClick(r.DTVDia, Qt::Key_Delete, Qt::ControlModifier);
        semMarca = answers.texts();
        answers.MessageAnswers::clear();
        QTest::keyClick(r.DTVDia, Qt::Key_Space);
        QTest::keyClick(r.DTVDia, Qt::Key_Delete, Qt::ControlModifier); // answered No
        comMarca = answers.texts();
        d.B_Sair->click();
    }));
    QCOMPARE(semMarca, QStringList{kSemMarcados});
    QCOMPARE(comMarca, QStringList{kExcluir});
    QCOMPARE(plant.scalar(QStringLiteral("SELECT COUNT(*) FROM TAVRO_PEC.DIA")).toInt(), 3);
    QVERIFY2(answers.errors.isEmpty(), qPrintable(answers.errors.join('|')));
}

// DIAs typed in the capture dialog go below the ones already there, in the order typed, whatever
// row was current: the register reads as it was entered, as the reader's DIAs always did.
void TestGtaTeclado::newDiasInOrderOfEntry()
{
    Plant plant;
    insereDias(plant, 3);
    Answers answers;
    detalhetest::ListScreen tela;
    QStringList ordem, ordemRelida;
    QVERIFY(tela.alter(detalhetest::kGta, [&](TF_LotesRastreadosD7Detalhe& d) {
        abrePaginaDia(d);
        DiaRegister& r = *d.RegistroDia;
        focaCelula(r, 1, DiaRegister::ColNumeroDia);
        OnModal<TF_LotesRastreadosD7DetalheDia> captura(
            [&](TF_LotesRastreadosD7DetalheDia& c) {
                c.activateWindow();
                QApplication::setActiveWindow(&c);
                QApplication::processEvents();
                detalhetest::typeAndLeave(c.DBEdit3, QStringLiteral("11111111111111"));
                c.B_Novo->click();
                detalhetest::typeAndLeave(c.DBEdit3, QStringLiteral("22222222222222"));
                c.B_Novo->click();
                answers.question = widgets::MsgButton::No;
                c.B_Sair->click();
            },
            true);
        r.B_Adiciona->click();
        QVERIFY(captura.ran());
        const auto numeros = [&r] {
            QStringList out;
            const int n = r.Q_Dia->fieldByName(QStringLiteral("NUMERO_DIA"))->index();
            for (int row = 0; row < r.DTVDia->model()->rowCount(); ++row)
                out << r.Q_Dia->value(r.DTVDia->queryRow(row), n).toString();
            return out;
        };
        ordem = numeros();
        r.PageControlGTAChange(); // read again from the database
        ordemRelida = numeros();
        d.B_Sair->click();
    }));
    const QStringList esperada = {numero(1), numero(2), numero(3), QStringLiteral("11111111111111"),
                                  QStringLiteral("22222222222222")};
    QCOMPARE(ordem, esperada);
    QCOMPARE(ordemRelida, esperada);
    QVERIFY2(answers.errors.isEmpty(), qPrintable(answers.errors.join('|')));
}

QTEST_MAIN(TestGtaTeclado)
#include "tst_gtateclado.moc"
