// Heads declared on a permit against the DIAs read for it: the figures of the database's statement
// on a permit of each model, with brackets matching, short and over and DIAs that fall in no
// bracket, as the D.I.A. page shows them and as the day's reconciliation report prints them.

#include "tst_lotesdetalhe_support.h"

#include "PdfReader.h"
#include "Pictures.h"

#include "db/Field.h"
#include "lots/ConferenciaDia.h"
#include "lots/ConferenciaDoDia.h"
#include "lots/ConferenciaReport.h"
#include "printing/TF_Preview.h"
#include "printing/ReportViewer.h"
#include "lots/ConferenciaPanel.h"
#include "lots/DiaRegister.h"
#include "lots/TF_LotesRastreadosD7.h"
#include "widgets/DBGrid.h"
#include "widgets/DBTableView.h"

#include <QLabel>
#include <QListWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>

using detalhetest::Answers;
using detalhetest::Plant;
using lots::ConferenciaPanel;
using lots::DiaRegister;
using lots::TF_LotesRastreadosD7Detalhe;

namespace {

// A DIA of the plant: sex, months and birth date as given (an invalid QVariant is a null).
struct Dia {
    QString numero;
    QVariant sexo;
    // Age typed on the DIA, in months. Null when only a birth date, or no age at all, is known.
    QVariant meses;
    // months before the permit's issue date, when the DIA has a birth date
    QVariant nascidoMesesAntes;
    // 1 marks the DIA as disqualified. It still counts among the permit's DIAs, and the day's
    // report has a separate figure for it.
    int desclassificado = 0;
};

// Inserts the DIAs straight into the table, tied to one permit. It may be called more than once on
// the same plant for different permits, since the ids go on from the previous call while the table
// has rows.
void insere(Plant& plant, qint64 gta, const QList<Dia>& dias)
{
    // Static, so that a second call in the same test does not hand out the ids of the first again.
    static qint64 proximo = 0;
    // An empty table means a fresh start: the ids begin again at 1 and the sequence is moved to
    // 1000, well above them, so that an id drawn from the sequence later does not meet one given
    // here. Each backend keeps its sequence differently, hence the two statements.
    if (plant.scalar(QStringLiteral("SELECT COUNT(*) FROM TAVRO_PEC.DIA")).toInt() == 0) {
        proximo = 0;
        if (TestDb::backend() == QLatin1String("sqlite"))
            plant.exec(QStringLiteral("UPDATE TAVRO_SEQUENCES SET VALUE = 1000 WHERE NAME = 'TAVRO_PEC.SQ_DIA'"));
        else
            plant.db().executeNative(QStringLiteral("SELECT setval('tavro_pec.sq_dia', 1000)"));
    }
    // Ages by birth are relative to the permit's own issue date, read from the database, so the
    // cases do not depend on the day the test runs.
    const QDate emissao = plant.scalar(QStringLiteral("SELECT DATA_EMISSAO FROM TAVRO_PEC.GTA WHERE ID_GTA = :G"),
                                       db::Params().setInteger("G", gta))
                              .toDate();
    for (const Dia& d : dias) {
        db::Params p;
        p.setInteger("I", ++proximo).setText("N", d.numero).setInteger("G", gta).setInteger("X", d.desclassificado);
        // A missing sex, age or birth date is bound as an explicit null, so one INSERT with all
        // its parameters serves every mix of known and unknown values.
        if (d.sexo.isValid())
            p.setText("S", d.sexo.toString());
        else
            p.setValue("S", QVariant());
        if (d.meses.isValid())
            p.setInteger("M", d.meses.toInt());
        else
            p.setValue("M", QVariant());
        // The months are subtracted, so 3 gives a birth three months before the issue and -2 one
        // two months after it, which is how the case of a DIA born too late is made.
        if (d.nascidoMesesAntes.isValid())
            p.setDateTime("B", QDateTime(emissao.addMonths(-d.nascidoMesesAntes.toInt()), QTime(0, 0)));
        else
            p.setValue("B", QVariant());
        plant.exec(QStringLiteral("INSERT INTO TAVRO_PEC.DIA (ID_DIA, NUMERO_DIA, ID_GTA, SEXO, IDADE_MESES,"
                                  " DATA_NASCIMENTO, DESCLASSIFICADO) VALUES (:I, :N, :G, :S, :M, :B, :X)"),
                   p);
    }
}

// The DIA number as text: 1055 and then n padded with zeros to ten digits, so numero(5) is
// 10550000000005.
QString numero(int n) { return QStringLiteral("1055%1").arg(n, 10, 10, QLatin1Char('0')); }

// count DIAs of one sex with the same months
QList<Dia> varios(int quantos, int primeiro, const char* sexo, int meses)
{
    // The numbers run from primeiro on without a gap: varios(4, 1, ...) takes 1 to 4. The callers
    // keep the ranges of one test apart, so that a number names a single DIA.
    QList<Dia> out;
    for (int i = 0; i < quantos; ++i)
        out << Dia{numero(primeiro + i), QString::fromLatin1(sexo), meses, {}};
    return out;
}

// The sign tells how the DIAs stand to the heads, while quadro prints the heads first: "5/3<" is
// five heads with three DIAs, so DIAs are lacking.
char marca(lots::conferencia::Situacao s)
{
    switch (s) {
    case lots::conferencia::Situacao::Menor:
        return '<';
    case lots::conferencia::Situacao::Igual:
        return '=';
    case lots::conferencia::Situacao::Maior:
        return '>';
    }
    // Reached only by a value outside the three enumerators; the question mark then makes the
    // comparison with the expected text fail.
    return '?';
}

// "caption heads/DIAs mark males, heads/DIAs mark females" per bracket, joined by ";".
QString quadro(const ConferenciaPanel& p)
{
    // Heads, DIAs and signs are all taken from the panel. The sign is not worked out again here,
    // so a panel whose verdict disagrees with its own figures shows up in the text.
    QStringList out;
    for (int i = 0; i < p.faixas().size(); ++i) {
        const ConferenciaPanel::Faixa& f = p.faixas().at(i);
        out << QStringLiteral("%1 %2/%3%4 %5/%6%7")
                   .arg(f.descricao)
                   .arg(f.cabecasMacho)
                   .arg(f.diasMacho)
                   .arg(QLatin1Char(marca(p.situacaoMacho(i))))
                   .arg(f.cabecasFemea)
                   .arg(f.diasFemea)
                   .arg(QLatin1Char(marca(p.situacaoFemea(i))));
    }
    return out.join(QLatin1Char(';'));
}

} // namespace

class TestConferencia : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs the slot of the same name without the suffix once for each row added here.
    void bracketsOnThePage_data();
    void bracketsOnThePage();
    void pageFollowsTheRegister();
    void dayReport();
    void listColumn();
};

void TestConferencia::bracketsOnThePage_data()
{
    // The names and types of these columns must agree with the QFETCH lines of the test.
    QTest::addColumn<qint64>("gta");
    QTest::addColumn<QList<Dia>>("dias");
    QTest::addColumn<QString>("esperado");
    QTest::addColumn<QStringList>("semFaixa");

    // the JUL/2006 permit: 5 males up to 12 months, 5 of 13 to 24, 10 females up to 12
    QList<Dia> certos = varios(4, 1, "M", 6) + varios(5, 10, "M", 24) + varios(9, 20, "F", 12);
    // These two have a birth date only and complete their brackets: 4 + 1 males and 9 + 1 females.
    // The female is exactly 12 months old at the issue, which still falls in "Até 12 meses".
    certos << Dia{numero(5), QStringLiteral("M"), {}, 3} << Dia{numero(29), QStringLiteral("F"), {}, 12};
    QTest::newRow("JUL/2006 matching")
        << detalhetest::kGta << certos
        << QStringLiteral("Até 12 meses 5/5= 10/10=;13 - 24 meses 5/5= 0/0=;25 - 36 meses 0/0= 0/0=;"
                          "+ 36 meses 0/0= 0/0=")
        << QStringList();

    // short in one bracket, over in two; months typed win over a birth date; no sex, no age, born
    // after the permit
    QList<Dia> errados = varios(3, 1, "M", 12) + varios(5, 10, "M", 13) + varios(10, 20, "F", 1);
    // With these, the males of 13 - 24 come to 5 + 1 = 6 against 5 heads. The female of 30 typed
    // months goes to 25 - 36 although her birth date alone would make her 2 months old.
    errados << Dia{numero(15), QStringLiteral("M"), {}, 18}                // 13 - 24 by its birth
            << Dia{numero(16), QStringLiteral("F"), 30, 2}                 // 25 - 36 by its months
            << Dia{numero(17), {}, 6, {}}                                  // no sex
            << Dia{numero(18), QStringLiteral("F"), {}, {}}                // no age
            << Dia{numero(19), QStringLiteral("M"), {}, -2, 1};            // born after the permit
    QTest::newRow("JUL/2006 short, over, unclassifiable")
        << detalhetest::kGta << errados
        << QStringLiteral("Até 12 meses 5/3< 10/10=;13 - 24 meses 5/6> 0/0=;25 - 36 meses 0/0= 0/1>;"
                          "+ 36 meses 0/0= 0/0=")
        << QStringList{numero(17) + QStringLiteral(" (sem sexo)"), numero(18) + QStringLiteral(" (sem idade)"),
                       numero(19) + QStringLiteral(" (nascido depois da GTA)")};

    // the JAN/1995 permit (males 1 2 3 4 3, females 5 4 3 3 2): each bracket's edges
    QList<Dia> de1995 = varios(1, 1, "M", 4) + varios(1, 2, "M", 5) + varios(1, 3, "M", 12) +
                        varios(3, 4, "M", 13) + varios(4, 7, "M", 36) + varios(4, 11, "M", 37) +
                        varios(5, 20, "F", 0) + varios(2, 25, "F", 8) + varios(3, 30, "F", 24) +
                        varios(3, 33, "F", 25) + varios(1, 36, "F", 120);
    // A sex that is neither M nor F is listed just as a null one is, even though the age of 12
    // months would have a bracket.
    de1995 << Dia{numero(40), QStringLiteral("X"), 12, {}};
    // Neighbouring captions share a number, and the upper end is the inclusive one: 4 months is in
    // "Até 4", 5 and 12 are in "4 - 12", 13 and 24 in "12 - 24", 25 and 36 in "24 - 36", and 37 in
    // the last. So the 4 males of 37 months stand against 3 heads, giving "3/4>".
    QTest::newRow("JAN/1995 edges")
        << detalhetest::kGta1995 << de1995
        << QStringLiteral("Até 4 meses 1/1= 5/5=;4 - 12 meses 2/2= 4/2<;12 - 24 meses 3/3= 3/3=;"
                          "24 - 36 meses 4/4= 3/3=;+ 36 meses 3/4> 2/1<")
        << QStringList{numero(40) + QStringLiteral(" (sem sexo)")};
}

void TestConferencia::bracketsOnThePage()
{
    QFETCH(qint64, gta);
    QFETCH(QList<Dia>, dias);
    QFETCH(QString, esperado);
    QFETCH(QStringList, semFaixa);
    Plant plant;
    Answers answers;
    // The DIAs go in before the list and the permit's page are opened, so that the page reads them
    // on its first load.
    insere(plant, gta, dias);
    detalhetest::ListScreen tela;
    QString mostrado, contagem;
    QStringList listados;
    // What the page shows is copied into locals and compared after the call. A failing QVERIFY or
    // QCOMPARE inside the lambda returns from the lambda only, not from the test.
    QVERIFY(tela.alter(gta, [&](TF_LotesRastreadosD7Detalhe& d) {
        d.PageControlGTA->setCurrentWidget(d.TabSheet2);
        QApplication::processEvents();
        QApplication::processEvents();
        const ConferenciaPanel& p = *d.RegistroDia->Conferencia;
        mostrado = quadro(p);
        listados = p.semFaixa();
        contagem = d.RegistroDia->lblQtdeDia->text();
        QVERIFY(p.isVisible());
        // One table row per bracket, with both sexes on it.
        QCOMPARE(p.tblConferencia->rowCount(), int(p.faixas().size()));
        // The row's tag becomes part of the file name, each run of other characters turned into
        // one underscore, since a slash would be taken for a directory: "JUL/2006 matching" gives
        // conferencia_JUL_2006_matching.
        QVERIFY(savePicture(&d, QStringLiteral("conferencia_") +
                                    QString::fromLatin1(QTest::currentDataTag()).replace(QRegularExpression("[^A-Za-z0-9]+"), "_")));
        d.B_Sair->click();
    }));
    QCOMPARE(mostrado, esperado);
    QCOMPARE(listados, semFaixa);
    // The label sets all DIAs against all heads of the permit, those without a bracket included:
    // the second row shows "23 de 20", though only 20 of its DIAs fall in a bracket.
    QCOMPARE(contagem, QStringLiteral("%1 de %2").arg(dias.size()).arg(gta == detalhetest::kGta ? 20 : 30));
    QVERIFY2(answers.errors.isEmpty(), qPrintable(answers.errors.join('|')));
}

void TestConferencia::pageFollowsTheRegister()
{
    // a DIA deleted from the register leaves its bracket at once, and a DIA of the list is found in
    // the grid with Enter
    Plant plant;
    Answers answers;
    // Five males that fill their bracket, and one DIA without sex that gives the list a single
    // entry.
    insere(plant, detalhetest::kGta, varios(5, 1, "M", 6) << Dia{numero(9), {}, 6, {}});
    detalhetest::ListScreen tela;
    QString antes, depois, escolhido;
    QVERIFY(tela.alter(detalhetest::kGta, [&](TF_LotesRastreadosD7Detalhe& d) {
        d.PageControlGTA->setCurrentWidget(d.TabSheet2);
        QApplication::processEvents();
        QApplication::processEvents();
        DiaRegister& r = *d.RegistroDia;
        // Only the first bracket is kept; the others have no DIAs in this test.
        antes = quadro(*r.Conferencia).section(';', 0, 0);
        QCOMPARE(r.Conferencia->lstSemFaixa->count(), 1);
        r.Q_Dia->first();
        r.Conferencia->lstSemFaixa->setFocus();
        // The key sent is Home, which goes to the first entry of the list, here the only one. The
        // register's cursor must then stand on that DIA's record.
        QTest::keyClick(r.Conferencia->lstSemFaixa, Qt::Key_Home);
        escolhido = r.Q_Dia->fieldByName(QStringLiteral("NUMERO_DIA"))->asString();
        // tick the first DIA and delete it
        r.DTVDia->model()->setData(r.DTVDia->model()->index(0, DiaRegister::ColTransferir), Qt::Checked,
                                   Qt::CheckStateRole);
        // The delete goes by the tick and not by the cursor: the cursor was on DIA 9, yet it is
        // the males that drop from 5 to 4.
        r.B_Exclui->click();
        QApplication::processEvents();
        QApplication::processEvents();
        depois = quadro(*r.Conferencia).section(';', 0, 0);
        d.B_Sair->click();
    }));
    QCOMPARE(antes, QStringLiteral("Até 12 meses 5/5= 10/0<"));
    QCOMPARE(escolhido, numero(9));
    QCOMPARE(depois, QStringLiteral("Até 12 meses 5/4< 10/0<"));
    QVERIFY2(answers.errors.isEmpty(), qPrintable(answers.errors.join('|')));
}


void TestConferencia::dayReport()
{
    // the matching permit closed, the JAN/1995 one short, over and with a DIA of no sex: the one
    // with differences first, brackets without heads nor DIAs left out, the reasons spelt out
    Plant plant;
    Answers answers;
    insere(plant, detalhetest::kGta,
           varios(5, 1, "M", 6) + varios(5, 10, "M", 20) + varios(10, 20, "F", 3));
    // The permit is closed directly in the table, for the report to print it as "Fechada".
    plant.exec(QStringLiteral("UPDATE TAVRO_PEC.GTA SET FECHADO = 1 WHERE ID_GTA = :G"),
               db::Params().setInteger("G", detalhetest::kGta));
    QList<Dia> de1995 = varios(1, 40, "M", 2) + varios(4, 41, "M", 50);
    // Neither is an ordinary DIA: the first has no sex and falls outside the brackets, the second
    // is disqualified but still counts in the females' first bracket.
    de1995 << Dia{numero(50), {}, 6, {}} << Dia{numero(51), QStringLiteral("F"), 2, {}, 1};
    insere(plant, detalhetest::kGta1995, de1995);
    detalhetest::ListScreen tela;
    auto* conferencia = tela.list.findChild<lots::ConferenciaDoDia*>(QStringLiteral("ConferenciaDoDia"));
    // Without the object the lines below would go through a null pointer, so the test stops here.
    QVERIFY(conferencia);
    QVERIFY(conferencia->B_Conferencia->isVisible());
    QCOMPARE(conferencia->Conferencia1->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));

    // Named after the backend, so that runs on different databases do not overwrite each other's
    // file.
    const QString pdf = QDir::current().filePath(QStringLiteral("conferencia_%1.pdf").arg(TestDb::backend()));
    // A file left by an earlier run must not be read in place of a report that failed to export.
    QFile::remove(pdf);
    int paginas = -1;
    // Set up before the shortcut is pressed, because the preview is handled while it is open. The
    // report is exported from inside, then the preview is closed.
    detalhetest::OnModal<printing::TF_Preview> previa([&](printing::TF_Preview& p) {
        // Waits for the pages instead of checking once, as they may not be there when the preview
        // first appears.
        QTRY_VERIFY(p.ppViewer1->pageCount() > 0);
        paginas = p.ppViewer1->pageCount();
        QVERIFY(savePicture(&p, QStringLiteral("conferencia_dia")));
        conferencia->relatorio()->exportPdf(pdf);
        p.close();
    });
    // from the keyboard, as a clerk reaches it
    tela.list.activateWindow();
    // Qt delivers a shortcut only to the active window, so the list has to be active before the
    // key is sent.
    QApplication::setActiveWindow(&tela.list);
    QTest::keyClick(&tela.list, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(previa.ran());
    QVERIFY2(answers.errors.isEmpty(), qPrintable(answers.errors.join('|')));

    PdfReader reader(pdf);
    QVERIFY(reader.isValid());
    // The preview and the exported file come from the same report and must have the same number of
    // pages.
    QCOMPARE(reader.pageCount(), paginas);
    const QStringList linhas = reader.allLines();
    const QString texto = linhas.join(QLatin1Char('\n'));
    QVERIFY2(texto.contains(QStringLiteral("Conferência de Cabeças e D.I.A.s")), qPrintable(texto));
    QVERIFY(texto.contains(QStringLiteral("Data de abate: ") + plant.abate().toString(QStringLiteral("dd/MM/yyyy"))));
    // The permits' numbers serve as cut marks: 654321 is the JAN/1995 permit and 123456 the
    // JUL/2006 one. Finding them in this order also proves that the permit with differences is
    // printed first.
    const qsizetype primeiro = texto.indexOf(QStringLiteral("654321"));
    const qsizetype segundo = texto.indexOf(QStringLiteral("123456"));
    QVERIFY(primeiro >= 0 && segundo > primeiro);
    const QString de95 = texto.mid(primeiro, segundo - primeiro);
    // Runs to the end of the text, so the closing totals of the report are in it as well.
    const QString de06 = texto.mid(segundo);
    // JAN/1995: males 1 2 3 4 3, females 5 4 3 3 2
    QVERIFY2(de95.contains(QStringLiteral("Aberta")), qPrintable(de95));
    QVERIFY(de95.contains(QStringLiteral("Faltam D.I.A.s")));
    QVERIFY(de95.contains(QRegularExpression(QStringLiteral("Até 4 meses Macho 1 1 0 Confere"))));
    // The figures are heads, DIAs and disqualified DIAs. The one female DIA is disqualified and
    // still covers a head, so 5 - 1 = 4 are lacking.
    QVERIFY(de95.contains(QRegularExpression(QStringLiteral("Até 4 meses Fêmea 5 1 1 Faltam 4"))));
    // The plus sign is escaped because this is a regular expression.
    QVERIFY(de95.contains(QRegularExpression(QStringLiteral("\\+ 36 meses Macho 3 4 0 Sobram 1"))));
    QVERIFY(de95.contains(QStringLiteral("Fora das faixas")));
    QVERIFY(de95.contains(QStringLiteral("D.I.A. %1: sem sexo").arg(numero(50))));
    // The 7 DIAs are 1 + 4 males, the one without sex and the disqualified female, so the total
    // includes what lies outside the brackets.
    QVERIFY(de95.contains(QRegularExpression(QStringLiteral("Total da GTA 30 7 1"))));
    // JUL/2006, closed and matching: four lines only
    QVERIFY2(de06.contains(QStringLiteral("Fechada")), qPrintable(de06));
    QVERIFY(de06.contains(QStringLiteral("Confere")));
    // Males and females up to 12 months and males of 13 to 24. The females of 13 to 24 have
    // neither heads nor DIAs and get no line.
    QCOMPARE(de06.count(QStringLiteral("meses")), 3);
    QVERIFY(de06.contains(QRegularExpression(QStringLiteral("Total da GTA 20 20 0"))));
    QVERIFY(texto.contains(QStringLiteral("GTAs: 2")));
    QVERIFY(texto.contains(QStringLiteral("com diferença: 1")));
}

void TestConferencia::listColumn()
{
    // the list's "D.I.A.s": the permit's DIAs, green when they match its heads, red when more, plain
    // when fewer, empty on a receipt without a permit
    Plant plant;
    Answers answers;
    // All twenty are males, while the permit has 10 females among its 20 heads. The column
    // compares totals only, so this still counts as a match.
    insere(plant, detalhetest::kGta, varios(20, 1, "M", 6));
    // One more than the permit's 30 heads.
    insere(plant, detalhetest::kGta1995, varios(31, 100, "F", 6));
    detalhetest::ListScreen tela;
    lots::TF_LotesRastreadosD7& lista = tela.list;
    auto* grid = lista.cxGrid3DBBandedTableView1;
    // The cells below are read by the fixed column index 12, so the caption is checked first to
    // prove that it is the right column.
    QCOMPARE(grid->column(12).caption, QStringLiteral("D.I.A.s"));
    // Finds the record by a field's value, turns its index into the grid's row and returns the
    // cell's data for the role.
    const auto celula = [&](const char* campo, const QVariant& valor, int role) {
        const int linha = [&] {
            const db::Field* f = lista.MainTable->fieldByName(QString::fromLatin1(campo));
            for (int r = 0; r < lista.MainTable->recordCount(); ++r)
                if (lista.MainTable->value(r, f->index()) == valor)
                    return r;
            return -1;
        }();
        // A record that is not found gives a text of its own, so that it cannot pass for the empty
        // cell expected of a receipt without a permit.
        return linha < 0 ? QVariant(QStringLiteral("no row"))
                         : grid->model()->index(grid->gridRow(linha), 12).data(role);
    };
    // away from the rows looked at, so that none is the current row
    QVERIFY(lista.MainTable->locate(QStringLiteral("RECEBIMENTO"), detalhetest::kSemCabecas));
    QApplication::processEvents();
    QCOMPARE(celula("ID_GTA", detalhetest::kGta, Qt::DisplayRole).toString(), QStringLiteral("20"));
    // A match colours the text, a surplus colours the background, so the two are read through
    // different roles.
    QCOMPARE(celula("ID_GTA", detalhetest::kGta, Qt::ForegroundRole).value<QBrush>().color(), QColor(0x00, 0x64, 0x00));
    QCOMPARE(celula("ID_GTA", detalhetest::kGta1995, Qt::DisplayRole).toString(), QStringLiteral("31"));
    QCOMPARE(celula("ID_GTA", detalhetest::kGta1995, Qt::BackgroundRole).value<QBrush>().color(),
             QColor(0xff, 0xd8, 0xd8));
    // This row has no permit to search by, so it is found by its receipt.
    QCOMPARE(celula("RECEBIMENTO", detalhetest::kSemGta, Qt::DisplayRole).toString(), QString());
    // one DIA fewer: no colour of its own
    plant.exec(QStringLiteral("DELETE FROM TAVRO_PEC.DIA WHERE ID_GTA = :G AND NUMERO_DIA = :N"),
               db::Params().setInteger("G", detalhetest::kGta).setText("N", numero(1)));
    // The DIA was deleted behind the list's back; the search runs again so that the count is read
    // anew. The cursor is then moved away once more.
    lista.Pesquisa();
    QVERIFY(lista.MainTable->locate(QStringLiteral("RECEBIMENTO"), detalhetest::kSemCabecas));
    QCOMPARE(celula("ID_GTA", detalhetest::kGta, Qt::DisplayRole).toString(), QStringLiteral("19"));
    const QVariant cor = celula("ID_GTA", detalhetest::kGta, Qt::ForegroundRole);
    // No brush at all or one of another colour will do; only the green of a match is ruled out.
    QVERIFY(!cor.isValid() || cor.value<QBrush>().color() != QColor(0x00, 0x64, 0x00));
    QVERIFY2(answers.errors.isEmpty(), qPrintable(answers.errors.join('|')));
}

// Supplies a main with a QApplication, which the widgets need. The moc file is included below
// because the Q_OBJECT class is declared in this source and not in a header.
QTEST_MAIN(TestConferencia)
#include "tst_conferencia.moc"
