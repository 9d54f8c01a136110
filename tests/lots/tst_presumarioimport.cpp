// The pre-summary import over the small plant of the GTA screen's tests: which lines are DIA lines,
// duplicates from the table and from the file, the spreading over the order's permits with the
// last permit full, a line that fails alone, cancelling and a lost connection; then the button:
// the converter's check, the messages, the list of the lines left out, and a printed pre-summary
// converted by our converter and imported row by row.

#include "tst_lotesdetalhe_support.h"

#include "PreSumarioPdf.h"
#include "ServerFault.h"

#include "db/DbError.h"
#include "lots/DiaRegister.h"
#include "lots/PreSumarioImport.h"
#include "lots/PreSumarioReader.h"

#include <QDir>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QHeaderView>
#include <QTableWidget>
#include <QProcess>
#include <QProgressDialog>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QThread>
#include <QToolButton>
#include <QtTest>

#include <optional>

#include <unistd.h>

using detalhetest::Answers;
using detalhetest::OnModal;
using detalhetest::Plant;
using lots::PreSumarioImport;
using lots::PreSumarioImportador;
using lots::TF_LotesRastreadosD7;
using lots::TF_LotesRastreadosD7Detalhe;

namespace {

// Tests the import at two levels, on a plant built again for each test. Some tests hand numbered
// lines straight to PreSumarioImportador and read its result and the DIA table. Others open the
// permit's screen, pick a real file through the button and read the message boxes, the errors and
// the list of failures. The helpers set the capacities and the DIAs already stored before the
// import starts. Drivers for modal windows must be created before the click, because it does not
// return until the windows it opened are closed.
constexpr qint64 kGtaVizinha = 900003; // second permit of order 100, on receipt 1001, 5 heads

const QString kSucesso = QStringLiteral("DIA's impotados com sucesso!");
// the day the ages of the lines below agree with their birth dates on
const QDate kDia(2025, 5, 5);

// The closing box's counts.
QString contagem(int encontradas, int importadas, int duplicadas, int recusadas)
{
    return QStringLiteral("Linhas de D.I.A. no documento: %1. Importadas: %2. Já cadastradas (ignoradas): %3. "
                          "Recusadas: %4.")
        .arg(encontradas)
        .arg(importadas)
        .arg(duplicadas)
        .arg(recusadas);
}
QString sucesso(int encontradas, int importadas, int duplicadas = 0)
{
    return kSucesso + QLatin1Char('\n') + contagem(encontradas, importadas, duplicadas, 0);
}
const QString kAlguns =
    QStringLiteral("Alguns DIA's não foram importados. Por favor verifique se o arquivo está correto.");
const QString kSemLugar = QStringLiteral("Nenhuma GTA da ordem de compra tem lugar para este D.I.A.");

// A DIA line of the pre-summary: number 1-15, age 18-19, sex 24, birth date 28-35, 48 long.
// (14 months old on kDia)
QString linha(const QString& numero, const QString& idade = QStringLiteral("14"), QChar sexo = QLatin1Char('M'),
              const QString& nascimento = QStringLiteral("05/03/24"))
{
    // The number is padded on the right to 15 and the age on the left to 2, so "7" becomes " 7"
    // and the later fields keep their columns. The sum is 15+2+2+4+1+3+8+2+11 = 48; an age of
    // three characters or a date that is not eight long would change the length.
    return QStringLiteral("%1  %2    %3   %4  SISBOV-0001").arg(numero, -15).arg(idade, 2).arg(sexo).arg(nascimento);
}

// Fifteen characters, the full width of the field: numero(1) is 076000000000001.
QString numero(int n) { return QStringLiteral("0760000000%1").arg(n, 5, 10, QLatin1Char('0')); }
// The form kept in the table has 16 digits, one more zero in front: gravado(1) is
// 0076000000000001. Tests write lines with numero() and look rows up with gravado().
QString gravado(int n) { return QLatin1Char('0') + numero(n); }

// Order 100 with two permits: 900001 covers 10 heads, 900003 covers 5.
void duasGtas(Plant& p)
{
    // How many DIAs a permit takes follows from the quantity on its receipt's item, so the
    // capacities are set there and not on the GTA rows.
    p.exec(QStringLiteral("UPDATE TAVRO_PEC.ITEM_RECEBIMENTO_GADO SET QUANTIDADE = 10 WHERE ID_ITEM_RECEBIMENTO_GADO = 10"));
    p.exec(QStringLiteral("INSERT INTO TAVRO_PEC.ITEM_RECEBIMENTO_GADO (ID_ITEM_RECEBIMENTO_GADO, ID_RECEBIMENTO_GADO,"
                          " QUANTIDADE) VALUES (11, 1001, 5)"));
    p.exec(QStringLiteral("INSERT INTO TAVRO_PEC.GTA (ID_GTA, CODIGO_EMPRESA, ID_RECEBIMENTO_GADO, NUMERO_GTA, MODELO,"
                          " DESCLASSIFICADO, FECHADO) VALUES (900003, 1, 1001, 777, '072006', 0, 0)"));
}

void avancaSequencia(Plant& p)
{
    // Rows inserted by hand use small ids without drawing from the sequence. Moving it to 1000
    // keeps the ids the import draws from meeting them. On SQLite the sequence is a row of a
    // table, on the other backend a native one.
    if (TestDb::backend() == QLatin1String("sqlite"))
        p.exec(QStringLiteral("UPDATE TAVRO_SEQUENCES SET VALUE = 1000 WHERE NAME = 'TAVRO_PEC.SQ_DIA'"));
    else
        p.db().executeNative(QStringLiteral("SELECT setval('tavro_pec.sq_dia', 1000)"));
}

// DIAs already on a permit, numbered from 90001.
void diasExistentes(Plant& p, int quantos, qint64 gta = detalhetest::kGta, int primeiro = 1)
{
    avancaSequencia(p);
    // primeiro shifts the id and the number together, so a second call needs a range that does not
    // overlap the first. The default with 7 gives ids 1 to 7 and numbers ending in 90001 to 90007,
    // far from the small numbers the tests import.
    for (int i = 0; i < quantos; ++i)
        p.exec(QStringLiteral("INSERT INTO TAVRO_PEC.DIA (ID_DIA, NUMERO_DIA, ID_GTA, SEXO, DESCLASSIFICADO)"
                              " VALUES (:I, :N, :G, 'M', 0)"),
               db::Params().setInteger("I", primeiro + i).setText("N", gravado(90000 + primeiro + i)).setInteger("G", gta));
}

QList<lots::PreSumarioReader::Line> linhas(const QStringList& textos)
{
    QList<lots::PreSumarioReader::Line> out;
    // The size before the append gives the number, so the lines count from 1 as the reader numbers
    // them.
    for (const QString& t : textos)
        out.append({int(out.size()) + 1, t});
    return out;
}

// The permit each DIA number went to.
QHash<QString, qint64> gtaDe(Plant& p)
{
    QHash<QString, qint64> out;
    // Keyed by number: a DIA stored twice would show as one entry, so tests that care about the
    // count must also look at the table or the result.
    const db::ResultSet r = p.db().query(QStringLiteral("SELECT NUMERO_DIA, ID_GTA FROM TAVRO_PEC.DIA"));
    for (const auto& row : r.rows)
        out.insert(row[0].toString(), row[1].toLongLong());
    return out;
}

bool escreve(const QString& path, const QStringList& textos)
{
    // Latin-1 and Windows-1252 agree on the accented letters, but toLatin1 cannot hold a character
    // such as the long dash. Headings given to this helper therefore use the plain hyphen.
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    // Windows-1252, as the converter writes
    f.write(textos.join(QStringLiteral("\r\n")).toLatin1() + "\r\n");
    return f.error() == QFile::NoError;
}

// The kit's driver on the next modal window whose object name is given (the import's own windows,
// which are plain dialogs); one the steps leave open is rejected.
class OnNamedModal : public testkit::ModalDriver {
public:
    // The type alone would not tell the windows apart, since the file and progress dialogs are
    // QDialogs too; the object name picks the right one.
    OnNamedModal(const QString& name, std::function<void(QDialog&)> steps)
        : testkit::ModalDriver(modal<QDialog>([name](QDialog& d) { return d.objectName() == name; }), on<QDialog>(std::move(steps)),
                      {.leftOpen = LeftOpen::Reject})
    {
    }
};

QString shotPath(const QString& name)
{
    // Pictures go to the folder named by TAVRO_SHOTS, or to the temporary folder when it is not
    // set.
    const QString dir = qEnvironmentVariable("TAVRO_SHOTS", QDir::tempPath());
    return QDir(dir).filePath(name);
}

} // namespace

// ---- documents as offices make them

namespace {

// An animal the document lists, and whether it must arrive or be refused.
struct Animal {
    QString numero;
    int idade = 0;
    QString sexo;
    QDate nascimento;
    bool recusado = false;
    bool qualquer = false; // an OCR program decides: arrives right or is refused
};

QList<Animal> animaisDe(const QString& arquivo)
{
    QList<Animal> out;
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return out;
    for (const QByteArray& linha : f.readAll().split('\n')) {
        const QList<QByteArray> c = linha.split('|');
        if (c.size() == 5)
            out.append({QString::fromLatin1(c[0]), c[1].toInt(), QString::fromLatin1(c[2]),
                        QDate::fromString(QString::fromLatin1(c[3]), QStringLiteral("dd/MM/yyyy")), c[4] == "recusa",
                        c[4] == "qualquer"});
    }
    return out;
}

// What the import showed and left: the boxes, the lines it listed, the rows of the permit.
struct Importacao {
    QStringList caixas;
    QStringList erros;
    QStringList listadas; // "text → reason"
    QHash<QString, QStringList> dias; // number → age, sex, birth date
};

} // namespace

class TestPreSumarioImport : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init() { m_plant.emplace(); }
    void cleanup() { m_plant.reset(); }

    void linhasDeDia_data();
    void linhasDeDia();
    void duplicadas();
    void espalhaPelasGtas();
    void ultimaGtaCheia();
    void idadeInvalidaFalhaSozinha();
    void cancelaMantemAnteriores();
    void conexaoPerdida();
    void bancoSomenteLeitura();
    void conexaoPerdidaPeloBotao();

    void botaoPedeConversorTambemParaTxt();
    void botaoMensagensEFalhas();
    void preSumarioEmPdf();
    void arquivosQueNaoSaoPreSumario_data();
    void arquivosQueNaoSaoPreSumario();
    void conversorQueQuebraOuTrava_data();
    void conversorQueQuebraOuTrava();

    void documentosDeEscritorio_data();
    void documentosDeEscritorio();
    void textoAntigoNaPastaSomenteLeitura();
    void gtaFechadaNaoRecebe();
    void gtasDaOrdemComoAntes();
    void arquivoLongoEmPartes();

private:
    Plant& plant() { return *m_plant; }
    PreSumarioImportador::Resultado importa(const QStringList& textos, const PreSumarioImportador::Progresso& progresso = {})
    {
        PreSumarioImportador imp(plant().db(), detalhetest::kOrdem, detalhetest::kGta);
        imp.setDataReferencia(kDia);
        return imp.importa(linhas(textos), progresso);
    }
    // The screen on the permit 900001; steps run with it up.
    bool naTela(const std::function<void(TF_LotesRastreadosD7Detalhe&)>& steps)
    {
        detalhetest::ListScreen tela;
        return tela.alter(detalhetest::kGta, [&](TF_LotesRastreadosD7Detalhe& d) {
            d.PreSumario->setDataReferencia(kDia);
            steps(d);
            if (d.isVisible())
                d.B_Sair->click();
        });
    }
    // Picks a file in the screen's file dialog after pressing the button.
    static void importaPeloBotao(TF_LotesRastreadosD7Detalhe& d, const QString& arquivo)
    {
        OnModal<QFileDialog> escolhe([&](QFileDialog& f) {
            // typed into the name box, as a user may (the list of the folder fills in later)
            f.setDirectory(QFileInfo(arquivo).absolutePath());
            f.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(QFileInfo(arquivo).fileName());
            static_cast<QDialog&>(f).accept();
        });
        QVERIFY(d.B_ImportarPreSumario->isEnabled());
        d.B_ImportarPreSumario->click();
        QVERIFY(escolhe.ran());
    }

    // Imports a document through the button on the permit 900001; what was shown and written.
    Importacao importaDocumento(const QString& documento)
    {
        Importacao r;
        Answers answers;
        bool ok = naTela([&](TF_LotesRastreadosD7Detalhe& d) {
            d.PreSumario->setPastaPrograma(QFileInfo(QStringLiteral(PDF2TXT_PATH)).absolutePath());
            d.PreSumario->setDataReferencia(QDate(2025, 6, 15));
            OnNamedModal falhas(QStringLiteral("F_PreSumarioFalhas"), [&](QDialog& f) {
                auto* grade = f.findChild<QTableWidget*>(QStringLiteral("GridFalhas"));
                for (int i = 0; grade && i < grade->rowCount(); ++i)
                    r.listadas << grade->item(i, 1)->text() + QStringLiteral(" → ") + grade->item(i, 2)->text();
                f.accept();
            });
            QElapsedTimer relogio;
            relogio.start();
            importaPeloBotao(d, documento);
            // a figure for the reader of the log, no goal: speed is measured in bench/
            qInfo("%s: converted and imported in %lld ms", qPrintable(QFileInfo(documento).fileName()), relogio.elapsed());
        });
        if (!ok)
            r.erros << QStringLiteral("the screen did not open");
        r.caixas = answers.texts();
        r.erros += answers.errors;
        const db::ResultSet rows = plant().db().query(
            QStringLiteral("SELECT NUMERO_DIA, IDADE_MESES, SEXO, DATA_NASCIMENTO FROM TAVRO_PEC.DIA WHERE ID_GTA = :G"),
            db::Params().setInteger("G", detalhetest::kGta));
        for (const auto& row : rows.rows)
            r.dias.insert(row[0].toString(), {QString::number(row[1].toInt()), row[2].toString(),
                                              row[3].toDateTime().date().toString(Qt::ISODate)});
        return r;
    }

    std::optional<Plant> m_plant;
    QTemporaryDir m_documentos;
};

void TestPreSumarioImport::linhasDeDia_data()
{
    QTest::addColumn<QStringList>("textos");
    QTest::addColumn<QStringList>("esperados");
    QTest::addColumn<QList<int>>("recusadas"); // line numbers
    const QString boa1 = linha(numero(1));
    const QString boa2 = linha(numero(2), QStringLiteral("7"), QLatin1Char('F'), QStringLiteral("05/10/24"));
    // lines of 47 and 49 hold animals: refused with their reason, never passed over
    QTest::newRow("cabeçalhos, brancos e tamanhos")
        << QStringList{QStringLiteral("PRÉ-SUMÁRIO – ORDEM DE COMPRA 100"), QString(), QStringLiteral("   "),
                       boa1, linha(numero(3)).left(47), linha(numero(4)) + QLatin1Char('X'),
                       boa2 + QStringLiteral("  \t"), QStringLiteral("Total geral de animais: 2")}
        << QStringList{gravado(1), gravado(2)} << QList<int>{5, 6};
    QTest::newRow("só linhas de 48") << QStringList{boa1, boa2} << QStringList{gravado(1), gravado(2)} << QList<int>{};
    // Rules and headings as wide as a DIA line are no animals: they take no place on the permit
    // (10 heads, 5 there: the 3 animals fit).
    QTest::newRow("réguas de 48") << QStringList{QString(48, QLatin1Char('-')), QStringLiteral("DIA            ID    SEXO NASC.     OBSERVACOES."),
                                                 QString(48, QLatin1Char('=')), boa1, QString(48, QLatin1Char('-')), boa2,
                                                 linha(numero(5))}
                                  << QStringList{gravado(1), gravado(2), gravado(5)} << QList<int>{};
}

void TestPreSumarioImport::linhasDeDia()
{
    QFETCH(QStringList, textos);
    QFETCH(QStringList, esperados);
    QFETCH(QList<int>, recusadas);
    duasGtas(plant());
    diasExistentes(plant(), 5);
    const PreSumarioImportador::Resultado r = importa(textos);
    QCOMPARE(r.importadas, int(esperados.size()));
    QList<int> falhas;
    for (const auto& f : r.falhas)
        falhas << f.linha;
    QCOMPARE(falhas, recusadas);
    QCOMPARE(r.encontradas, int(esperados.size() + recusadas.size()));
    const db::ResultSet rows = plant().db().query(
        QStringLiteral("SELECT NUMERO_DIA, ID_GTA, SEXO, IDADE_MESES, DATA_NASCIMENTO, DESCLASSIFICADO, ID_RACA, ID_IDADE"
                       " FROM TAVRO_PEC.DIA WHERE ID_DIA > 5 ORDER BY NUMERO_DIA"));
    QCOMPARE(rows.rowCount(), int(esperados.size()));
    for (int i = 0; i < rows.rowCount(); ++i) {
        QCOMPARE(rows.value(i, "NUMERO_DIA").toString(), esperados[i]);
        QCOMPARE(rows.value(i, "ID_GTA").toLongLong(), detalhetest::kGta);
        QCOMPARE(rows.value(i, "DESCLASSIFICADO").toInt(), 0);
        QVERIFY(rows.value(i, "ID_RACA").isNull());
        QVERIFY(rows.value(i, "ID_IDADE").isNull());
    }
    QCOMPARE(rows.value(0, "SEXO").toString(), QStringLiteral("M"));
    QCOMPARE(rows.value(0, "IDADE_MESES").toInt(), 14);
    QCOMPARE(rows.value(0, "DATA_NASCIMENTO").toDateTime().date(), QDate(2024, 3, 5));
    QCOMPARE(rows.value(1, "SEXO").toString(), QStringLiteral("F"));
    QCOMPARE(rows.value(1, "IDADE_MESES").toInt(), 7);
}

void TestPreSumarioImport::duplicadas()
{
    // a number already on another permit, and one that comes twice in the file
    plant().exec(QStringLiteral("INSERT INTO TAVRO_PEC.DIA (ID_DIA, NUMERO_DIA, ID_GTA, SEXO, DESCLASSIFICADO)"
                                " VALUES (1, :N, :G, 'F', 0)"),
                 db::Params().setText("N", gravado(5)).setInteger("G", detalhetest::kGta1995));
    // Needed because the row above took id 1 by hand.
    avancaSequencia(plant());
    const PreSumarioImportador::Resultado r =
        importa({linha(numero(5)), linha(numero(6)), linha(numero(6), QStringLiteral("20")), linha(numero(7))});
    // Of four lines, number 5 is already in the table and the second 6 repeats the file, so two go
    // in and two count as duplicates. A duplicate is not a failure and is not listed.
    QCOMPARE(r.importadas, 2);
    QCOMPARE(r.duplicadas, 2);
    QVERIFY(r.falhas.isEmpty());
    const QHash<QString, qint64> gtas = gtaDe(plant());
    // The DIA stored earlier stays on its own permit; the import does not move it.
    QCOMPARE(gtas.value(gravado(5)), detalhetest::kGta1995);
    QCOMPARE(gtas.value(gravado(6)), detalhetest::kGta);
    // The first of two equal numbers wins: the age is 14, and the 20 of the repeated line leaves
    // no trace.
    QCOMPARE(plant().scalar(QStringLiteral("SELECT IDADE_MESES FROM TAVRO_PEC.DIA WHERE NUMERO_DIA = :N"),
                            db::Params().setText("N", gravado(6))).toInt(), 14);
}

void TestPreSumarioImport::espalhaPelasGtas()
{
    duasGtas(plant());
    // Seven of the ten places are taken, so three of the five lines stay on the first permit and
    // the fourth opens the neighbour.
    diasExistentes(plant(), 7);
    const PreSumarioImportador::Resultado r =
        importa({linha(numero(1)), linha(numero(2)), linha(numero(3)), linha(numero(4)), linha(numero(5))});
    QCOMPARE(r.importadas, 5);
    QVERIFY(r.falhas.isEmpty());
    const QHash<QString, qint64> gtas = gtaDe(plant());
    for (int n = 1; n <= 3; ++n)
        QCOMPARE(gtas.value(gravado(n)), detalhetest::kGta);
    for (int n = 4; n <= 5; ++n)
        QCOMPARE(gtas.value(gravado(n)), kGtaVizinha);
}

void TestPreSumarioImport::ultimaGtaCheia()
{
    duasGtas(plant());
    diasExistentes(plant(), 7);
    QStringList textos;
    for (int n = 1; n <= 10; ++n)
        textos << linha(numero(n));
    const PreSumarioImportador::Resultado r = importa(textos);
    // 3 places here, 5 on the neighbour; the last two lines have no permit left
    QCOMPARE(r.importadas, 8);
    // Running out of places does not stop the import: each line left over is reported with its
    // number in the file, its text and the reason.
    QCOMPARE(r.falhas.size(), 2);
    QCOMPARE(r.falhas[0].linha, 9);
    QCOMPARE(r.falhas[0].texto, textos[8]);
    QCOMPARE(r.falhas[0].motivo, kSemLugar);
    QCOMPARE(r.falhas[1].linha, 10);
    // The first permit ends exactly full, 7 + 3 = 10, and the neighbour too, with 5, so neither
    // goes past its quantity.
    QCOMPARE(plant().scalar(QStringLiteral("SELECT COUNT(*) FROM TAVRO_PEC.DIA WHERE ID_GTA = :G"),
                            db::Params().setInteger("G", detalhetest::kGta)).toInt(), 10);
    QCOMPARE(plant().scalar(QStringLiteral("SELECT COUNT(*) FROM TAVRO_PEC.DIA WHERE ID_GTA = :G"),
                            db::Params().setInteger("G", kGtaVizinha)).toInt(), 5);
}

void TestPreSumarioImport::idadeInvalidaFalhaSozinha()
{
    duasGtas(plant());
    diasExistentes(plant(), 7);
    // Two lines fail for different fields: the second for its age, the fourth for a day that
    // February does not have.
    const QStringList textos{linha(numero(1)), linha(numero(2), QStringLiteral("X1")), linha(numero(3)),
                             linha(numero(4), QStringLiteral("15"), QLatin1Char('F'), QStringLiteral("31/02/24")),
                             linha(numero(5))};
    const PreSumarioImportador::Resultado r = importa(textos);
    // A line that fails takes nothing with it: the three good ones around the two failures are
    // stored.
    QCOMPARE(r.importadas, 3);
    QCOMPARE(r.falhas.size(), 2);
    QCOMPARE(r.falhas[0].linha, 2);
    QCOMPARE(r.falhas[0].motivo, QStringLiteral("'X1' não é um número inteiro válido"));
    QCOMPARE(r.falhas[1].linha, 4);
    QCOMPARE(r.falhas[1].motivo, QStringLiteral("'31/02/24' não é uma data válida"));
    // the failed lines were counted: 8 (line 1), 9 (X1), 10 (line 3), 11 (line 4, its date); so
    // line 5 moves on to the neighbour
    const QHash<QString, qint64> gtas = gtaDe(plant());
    QCOMPARE(gtas.value(gravado(1)), detalhetest::kGta);
    QCOMPARE(gtas.value(gravado(3)), detalhetest::kGta);
    QCOMPARE(gtas.value(gravado(5)), kGtaVizinha);
    QVERIFY(!gtas.contains(gravado(2)));
    QVERIFY(!gtas.contains(gravado(4)));
}

void TestPreSumarioImport::cancelaMantemAnteriores()
{
    QStringList textos;
    for (int n = 1; n <= 6; ++n)
        textos << linha(numero(n));
    const PreSumarioImportador::Resultado r = importa(textos, [](int feitas, qint64, qint64) { return feitas < 3; });
    QVERIFY(r.cancelada);
    QCOMPARE(r.importadas, 3);
    QVERIFY(!plant().db().inTransaction());
    const QHash<QString, qint64> gtas = gtaDe(plant());
    QCOMPARE(gtas.size(), 3);
    for (int n = 1; n <= 3; ++n)
        QVERIFY(gtas.contains(gravado(n)));
    // what was kept was committed: another connection sees it
    std::unique_ptr<db::Connection> outra = plant().testDb.openAnother();
    QCOMPARE(outra->query(QStringLiteral("SELECT COUNT(*) FROM TAVRO_PEC.DIA")).rows.first().first().toInt(), 3);
}

void TestPreSumarioImport::conexaoPerdida()
{
    if (TestDb::backend() != QLatin1String("postgres"))
        QSKIP("a connection that the server drops exists on PostgreSQL only");
    const qint64 pid = plant().scalar(QStringLiteral("SELECT pg_backend_pid() FROM DUAL")).toLongLong();
    std::unique_ptr<db::Connection> outra = plant().testDb.openAnother();
    QStringList textos;
    for (int n = 1; n <= 6; ++n)
        textos << linha(numero(n));
    const PreSumarioImportador::Resultado r = importa(textos, [&](int feitas, qint64, qint64) {
        if (feitas == 3)
            outra->executeNative(QStringLiteral("SELECT pg_terminate_backend(%1)").arg(pid));
        return true;
    });
    QVERIFY(r.conexaoPerdida);
    QCOMPARE(r.importadas, 0);
    QCOMPARE(r.ultimaLinha, 4);
    QVERIFY(!r.erroConexao.isEmpty());
    // nothing half-written: the lines before the loss went with the transaction
    QCOMPARE(outra->query(QStringLiteral("SELECT COUNT(*) FROM TAVRO_PEC.DIA")).rows.first().first().toInt(), 0);
}

// A database that takes no writes: the import stops at the first line with the database's own
// sentence, lists no line as failed and keeps nothing.
void TestPreSumarioImport::bancoSomenteLeitura()
{
    const bool sqlite = TestDb::backend() == QLatin1String("sqlite");
    plant().db().executeNative(sqlite ? QStringLiteral("PRAGMA query_only = 1")
                                      : QStringLiteral("SET default_transaction_read_only = on"));
    QStringList textos;
    for (int n = 1; n <= 6; ++n)
        textos << linha(numero(n));
    QString motivo;
    PreSumarioImportador::Resultado r;
    try {
        r = importa(textos, {});
        motivo = r.falhaBanco;
    } catch (const db::DbError& e) {
        motivo = e.userMessage(); // refused before the first line
    }
    plant().db().executeNative(sqlite ? QStringLiteral("PRAGMA query_only = 0")
                                      : QStringLiteral("SET default_transaction_read_only = off"));
    QCOMPARE(motivo, QStringLiteral("O banco de dados está somente para leitura. Nada foi gravado."));
    QVERIFY(r.falhas.isEmpty());
    QCOMPARE(r.importadas, 0);
    QVERIFY(!r.conexaoPerdida);
    QCOMPARE(plant().scalar(QStringLiteral("SELECT COUNT(*) FROM TAVRO_PEC.DIA")).toInt(), 0);
}

// Through the button: the server ends the session while the fourth line's insert waits for a DIA of
// the same number that another station is writing. Nothing of the file stays, the user reads that
// the connection was lost and at which line, no success is told, and the same file imports whole
// once the session is back.
void TestPreSumarioImport::conexaoPerdidaPeloBotao()
{
    if (TestDb::backend() != QLatin1String("postgres"))
        QSKIP("a server that ends a session exists on PostgreSQL only");
    QTemporaryDir arquivos;
    const QString txt = arquivos.filePath(QStringLiteral("presumario.txt"));
    QStringList textos;
    for (int n = 1; n <= 6; ++n)
        textos << linha(numero(n));
    QVERIFY(escreve(txt, textos));
    std::unique_ptr<db::Connection> outra = plant().testDb.openAnother();
    const QStringList tabelas = {QStringLiteral("TAVRO_PEC.DIA"), QStringLiteral("TAVRO_PEC.GTA")};
    const QStringList antes = tableRows(*outra, tabelas);
    Answers answers;
    bool encerrada = false;
    QString esperou;
    QStringList caixasDaFalha, depoisDaFalha;
    int naTelaDepoisDaFalha = -1, naTelaNoFim = -1;
    QString listadas;
    QVERIFY(naTela([&](TF_LotesRastreadosD7Detalhe& d) {
        d.PreSumario->setPastaPrograma(QFileInfo(QStringLiteral(PDF2TXT_PATH)).absolutePath());
        {
            // the line that met the loss is listed with the server's text
            OnNamedModal falhas(QStringLiteral("F_PreSumarioFalhas"), [&](QDialog& f) {
                if (auto* grade = f.findChild<QTableWidget*>(QStringLiteral("GridFalhas")); grade && grade->rowCount() > 0)
                    listadas = QStringLiteral("Linha %1: %2").arg(grade->item(0, 0)->text(), grade->item(0, 2)->text());
                f.accept();
            });
            SessionKill kill(plant().testDb, backendPid(plant().db()),
                             QStringLiteral("INSERT INTO tavro_pec.dia (id_dia, numero_dia, id_gta, sexo, desclassificado)"
                                            " VALUES (99999, '%1', 900002, 'M', 0)")
                                 .arg(gravado(4)));
            importaPeloBotao(d, txt);
            encerrada = kill.finish();
            esperou = kill.waitedIn();
            QVERIFY2(kill.failure().isEmpty(), qPrintable(kill.failure()));
        }
        caixasDaFalha = answers.texts();
        depoisDaFalha = tableRows(*outra, tabelas);
        naTelaDepoisDaFalha = d.RegistroDia->Q_Dia->recordCount();
        answers.asked.clear();
        importaPeloBotao(d, txt);
        naTelaNoFim = d.RegistroDia->Q_Dia->recordCount();
    }));
    QVERIFY(encerrada);
    QVERIFY2(esperou.contains(QLatin1String("INSERT"), Qt::CaseInsensitive), qPrintable(esperou));
    QCOMPARE(caixasDaFalha.size(), 1);
    QVERIFY2(caixasDaFalha.first().startsWith(QStringLiteral(
                 "A conexão com o banco de dados foi perdida na linha 4. Nenhum D.I.A. deste arquivo foi gravado")),
             qPrintable(caixasDaFalha.first()));
    QVERIFY(answers.errors.isEmpty());
    QVERIFY2(listadas.startsWith(QStringLiteral("Linha 4: ")), qPrintable(listadas));
    QCOMPARE(depoisDaFalha, antes);
    QCOMPARE(naTelaDepoisDaFalha, 0);
    QCOMPARE(answers.texts(), QStringList{sucesso(6, 6)});
    QCOMPARE(naTelaNoFim, 6);
    QCOMPARE(outra->query(QStringLiteral("SELECT COUNT(*) FROM TAVRO_PEC.DIA")).rows.first().first().toInt(), 6);
}

void TestPreSumarioImport::botaoPedeConversorTambemParaTxt()
{
    QTemporaryDir vazia, arquivos;
    const QString txt = arquivos.filePath(QStringLiteral("presumario.txt"));
    QVERIFY(escreve(txt, {linha(numero(1))}));
    Answers answers;
    QVERIFY(naTela([&](TF_LotesRastreadosD7Detalhe& d) {
        // An empty folder, so the first of the two checks, for the converter itself, is the one
        // that fails.
        d.PreSumario->setPastaPrograma(vazia.path());
        importaPeloBotao(d, txt);
        QCOMPARE(answers.errors, QStringList{QStringLiteral("Atenção arquivo Pdf2Txt não localizado em ") +
                                             QDir::toNativeSeparators(vazia.path())});
        // the converter there, its library nowhere
        answers.errors.clear();
        QVERIFY(QFile::copy(QStringLiteral(PDF2TXT_PATH), QDir(vazia.path()).filePath(QStringLiteral("Pdf2Txt"))));
        // With the converter in place, the name of a library that does not exist lets the second
        // check fail alone.
        d.PreSumario->setNomeBiblioteca(QStringLiteral("libtavro-nao-existe.so.9"));
        importaPeloBotao(d, txt);
        QCOMPARE(answers.errors, QStringList{QStringLiteral("Atenção arquivo libtavro-nao-existe.so.9 não localizado em ") +
                                             QDir::toNativeSeparators(vazia.path())});
    }));
    // Both presses stopped before the file was read, though it held a good line.
    QCOMPARE(plant().scalar(QStringLiteral("SELECT COUNT(*) FROM TAVRO_PEC.DIA")).toInt(), 0);
}

void TestPreSumarioImport::botaoMensagensEFalhas()
{
    duasGtas(plant());
    diasExistentes(plant(), 7);
    QTemporaryDir arquivos;
    const QString todasRepetidas = arquivos.filePath(QStringLiteral("repetidas.txt"));
    QVERIFY(escreve(todasRepetidas, {QStringLiteral("PRÉ-SUMÁRIO"), linha(gravado(90001).mid(1)), linha(gravado(90002).mid(1))}));
    const QString comFalhas = arquivos.filePath(QStringLiteral("falhas.txt"));
    QStringList textos{QStringLiteral("PRÉ-SUMÁRIO")};
    for (int n = 1; n <= 10; ++n)
        textos << linha(numero(n), n == 2 ? QStringLiteral("X1") : QStringLiteral("14"));
    QVERIFY(escreve(comFalhas, textos));

    Answers answers;
    QString listadas;
    bool cabe = true;
    QVERIFY(naTela([&](TF_LotesRastreadosD7Detalhe& d) {
        d.PreSumario->setPastaPrograma(QFileInfo(QStringLiteral(PDF2TXT_PATH)).absolutePath());
        importaPeloBotao(d, todasRepetidas);
        QCOMPARE(answers.texts(), QStringList{sucesso(2, 0, 2)});
        QVERIFY(answers.errors.isEmpty());

        answers.asked.clear();
        bool fotografado = false;
        QObject::connect(d.PreSumario, &PreSumarioImport::linhaImportando, d.PreSumario, [&](int i) {
            if (i == 6 && d.PreSumario->progresso()) {
                d.PreSumario->progresso()->setLabelText(QStringLiteral("Linha 7 de 11"));
                d.PreSumario->progresso()->setValue(6);
                fotografado = d.PreSumario->progresso()->grab().save(shotPath(QStringLiteral("presumario_progresso.png")));
            }
        });
        OnNamedModal falhas(QStringLiteral("F_PreSumarioFalhas"), [&](QDialog& f) {
            f.grab().save(shotPath(QStringLiteral("presumario_falhas.png")));
            auto* grade = f.findChild<QTableWidget*>(QStringLiteral("GridFalhas"));
            QStringList linhas;
            for (int i = 0; grade && i < grade->rowCount(); ++i) {
                linhas << QStringLiteral("Linha %1: %2  →  %3")
                              .arg(grade->item(i, 0)->text(), grade->item(i, 1)->text(), grade->item(i, 2)->text());
                // every column in sight at the dialog's size, the reason whole in its cell
                const QHeaderView* h = grade->horizontalHeader();
                cabe = cabe && h->sectionViewportPosition(2) + h->sectionSize(2) <= grade->viewport()->width()
                    && h->sectionSize(1) >= QFontMetrics(grade->item(i, 1)->font()).horizontalAdvance(grade->item(i, 1)->text())
                    && QFontMetrics(grade->font())
                               .boundingRect(QRect(0, 0, h->sectionSize(2) - 8, 10000), Qt::TextWordWrap,
                                             grade->item(i, 2)->text())
                               .height() <= grade->rowHeight(i);
            }
            listadas = linhas.join(QLatin1Char('\n'));
            f.accept();
        });
        importaPeloBotao(d, comFalhas);
        QVERIFY(fotografado);
        QVERIFY(falhas.ran());
        // the register shows what came to this permit
        QCOMPARE(d.RegistroDia->Q_Dia->recordCount(), 9);
    }));
    QVERIFY(cabe);
    QCOMPARE(answers.texts().size(), 1);
    QCOMPARE(answers.texts().first(), kAlguns + QLatin1Char('\n') + kSemLugar + QLatin1Char('\n') + contagem(10, 7, 0, 3));
    const QStringList itens = listadas.split(QLatin1Char('\n'));
    QCOMPARE(itens.size(), 3);
    QVERIFY(itens[0].startsWith(QStringLiteral("Linha 3: ") + linha(numero(2), QStringLiteral("X1"))));
    QVERIFY(itens[0].endsWith(QStringLiteral("'X1' não é um número inteiro válido")));
    QVERIFY(itens[1].startsWith(QStringLiteral("Linha 10: ")));
    QVERIFY(itens[2].startsWith(QStringLiteral("Linha 11: ")) && itens[2].endsWith(kSemLugar));
}

void TestPreSumarioImport::preSumarioEmPdf()
{
    // room for every animal of the document on the permit
    plant().exec(QStringLiteral("UPDATE TAVRO_PEC.ITEM_RECEBIMENTO_GADO SET QUANTIDADE = 100 WHERE ID_ITEM_RECEBIMENTO_GADO = 10"));
    QTemporaryDir arquivos;
    const QString pdf = arquivos.filePath(QStringLiteral("Pré sumário; $(rm -rf x) 'lote'.pdf"));
    QVERIFY(presumariopdf::printPdf(pdf, presumariopdf::preSumario()));
    Answers answers;
    QVERIFY(naTela([&](TF_LotesRastreadosD7Detalhe& d) {
        d.PreSumario->setPastaPrograma(QFileInfo(QStringLiteral(PDF2TXT_PATH)).absolutePath());
        importaPeloBotao(d, pdf);
    }));
    QCOMPARE(answers.texts(), QStringList{sucesso(45, 45)});
    QVERIFY(answers.errors.isEmpty());
    // the converter's text went to a folder of the import's own, not beside the document
    QVERIFY(!QFile::exists(arquivos.filePath(QStringLiteral("Pré sumário; $(rm -rf x) 'lote'.txt"))));

    const db::ResultSet rows = plant().db().query(QStringLiteral(
        "SELECT NUMERO_DIA, ID_GTA, SEXO, IDADE_MESES, DATA_NASCIMENTO, DESCLASSIFICADO FROM TAVRO_PEC.DIA"));
    QCOMPARE(rows.rowCount(), 45);
    QHash<QString, int> linhaDe;
    for (int i = 0; i < rows.rowCount(); ++i)
        linhaDe.insert(rows.value(i, "NUMERO_DIA").toString(), i);
    for (int n = 1; n <= 45; ++n) {
        const QString printed = presumariopdf::diaLine(n);
        const QString num = printed.left(15).trimmed().rightJustified(16, QLatin1Char('0'));
        QVERIFY2(linhaDe.contains(num), qPrintable(num));
        const int i = linhaDe.value(num);
        QCOMPARE(rows.value(i, "ID_GTA").toLongLong(), detalhetest::kGta);
        QCOMPARE(rows.value(i, "IDADE_MESES").toInt(), presumariopdf::idade(n));
        QCOMPARE(rows.value(i, "SEXO").toString(), n % 2 ? QStringLiteral("M") : QStringLiteral("F"));
        QCOMPARE(rows.value(i, "DATA_NASCIMENTO").toDateTime().date(), presumariopdf::nascimento(n));
        QCOMPARE(rows.value(i, "DESCLASSIFICADO").toInt(), 0);
    }
}

void TestPreSumarioImport::arquivosQueNaoSaoPreSumario_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QByteArray>("conteudo");
    QTest::addColumn<QString>("esperado");
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("bom.pdf"));
    QVERIFY(presumariopdf::printPdf(pdf, presumariopdf::preSumario()));
    QFile bom(pdf);
    QVERIFY(bom.open(QIODevice::ReadOnly));
    const QByteArray documento = bom.readAll();
    QByteArray danificado = documento;
    QRandomGenerator aleatorio(19);
    for (qsizetype i = 300; i < danificado.size() - 300; i += 61)
        danificado[i] = char(aleatorio.bounded(256));
    QByteArray bytes(8192, Qt::Uninitialized);
    for (char& c : bytes)
        c = char(aleatorio.bounded(256));
    QFile programa(QCoreApplication::applicationFilePath());
    QVERIFY(programa.open(QIODevice::ReadOnly));
    const QByteArray elf = programa.read(256 * 1024);
    QVERIFY(elf.startsWith("\x7f" "ELF"));

    const QString cancelada = QStringLiteral("OPERAÇÃO CANCELADA! Falha na geração do Arquivo (");
    QTest::newRow("PDF cortado ao meio") << "cortado.pdf" << documento.left(documento.size() / 2) << cancelada;
    QTest::newRow("PDF danificado") << "danificado.pdf" << danificado << cancelada;
    QTest::newRow("bytes ao acaso como PDF") << "acaso.pdf" << bytes << cancelada;
    QTest::newRow("programa como PDF") << "programa.pdf" << elf << cancelada;
    const QString naoTexto = QStringLiteral("não é um arquivo de texto.");
    QTest::newRow("bytes ao acaso como texto") << "acaso.txt" << bytes << naoTexto;
    QTest::newRow("programa como texto") << "programa.txt" << elf << naoTexto;
    QTest::newRow("PDF como texto") << "documento.txt" << documento << naoTexto;
    // documents the layout cannot come from, refused with their reason
    for (const auto& [nome, motivo] : {std::pair{"qpdf_senha.pdf", "o PDF está protegido por senha"},
                                       std::pair{"cairo_digitalizado.pdf", "o PDF não tem texto (um documento digitalizado?)"}}) {
        QFile f(m_documentos.filePath(QString::fromLatin1(nome)));
        QVERIFY2(f.open(QIODevice::ReadOnly), nome);
        QTest::newRow(nome) << QString::fromLatin1(nome) << f.readAll() << QString::fromUtf8(motivo);
    }
    // animals in a file that is neither a PDF nor a text: not read as if it were the text
    QTest::newRow("planilha") << "dados.csv" << (linha(numero(1)) + QStringLiteral("\r\n")).toLatin1()
                              << QStringLiteral("não é um pré-sumário em PDF (.pdf) nem em texto (.txt)");
    QTest::newRow("texto sem animais") << "cabecalho.txt"
                                       << QByteArray("PR\xc9-SUM\xc1RIO\r\n\r\n------------------------------------------------\r\n")
                                       << QStringLiteral("Nenhuma linha de D.I.A. encontrada no documento");
    // far beyond a pre-summary's size: refused before a line is read
    QTest::newRow("texto enorme") << "enorme.txt"
                                  << QByteArray(lots::PreSumarioReader::MaxBytes + 1, ' ')
                                  << QStringLiteral("não parece um pré-sumário");
}

void TestPreSumarioImport::arquivosQueNaoSaoPreSumario()
{
    QFETCH(QString, nome);
    QFETCH(QByteArray, conteudo);
    QFETCH(QString, esperado);
    QTemporaryDir arquivos;
    const QString caminho = arquivos.filePath(nome);
    {
        // The inner block closes the file, so all of its bytes are on disk before the screen opens
        // it.
        QFile f(caminho);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(conteudo), conteudo.size());
    }
    Answers answers;
    bool telaViva = false;
    QVERIFY(naTela([&](TF_LotesRastreadosD7Detalhe& d) {
        d.PreSumario->setPastaPrograma(QFileInfo(QStringLiteral(PDF2TXT_PATH)).absolutePath());
        importaPeloBotao(d, caminho);
        telaViva = d.isVisible();
    }));
    QVERIFY(telaViva);
    const QStringList vistos = answers.texts() + answers.errors;
    // The message may arrive as a box or as an error, but there must be exactly one in the two
    // lists together.
    QCOMPARE(vistos.size(), 1);
    QVERIFY2(vistos.first().contains(esperado), qPrintable(vistos.first()));
    if (nome.endsWith(QLatin1String(".pdf"))) {
        // the converter's reason follows the message
        QVERIFY2(vistos.first().contains(QLatin1String("Pdf2Txt: ")), qPrintable(vistos.first()));
        // A failed conversion leaves no text that could later be taken for the document's.
        QVERIFY(!QFile::exists(arquivos.filePath(QFileInfo(nome).completeBaseName() + QStringLiteral(".txt"))));
    }
    QCOMPARE(plant().scalar(QStringLiteral("SELECT COUNT(*) FROM TAVRO_PEC.DIA")).toInt(), 0);
}

void TestPreSumarioImport::conversorQueQuebraOuTrava_data()
{
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<QString>("esperado");
    // a converter that writes half a text and dies of a memory fault; one that never ends
    QTest::newRow("falha de memória") << QByteArray("#!/bin/sh\nprintf '0760000000000001  12    M   01/02/23  SISBOV-0001\\r\\n' > \"$2\"\nkill -SEGV $$\n")
                                      << QStringLiteral("O conversor Pdf2Txt parou com uma falha e não converteu o documento.");
    // exec puts sleep in the place of the shell, so stopping the converter's process stops the
    // wait itself and leaves no child behind. The 0.5 in the message is the limit of 500 ms set by
    // the test.
    QTest::newRow("sem fim") << QByteArray("#!/bin/sh\nprintf '0760000000000001  12    M   01/02/23  SISBOV-0001\\r\\n' > \"$2\"\nexec sleep 60\n")
                             << QStringLiteral("O conversor Pdf2Txt não terminou em 0.5 segundos e foi interrompido.");
}

void TestPreSumarioImport::conversorQueQuebraOuTrava()
{
    QFETCH(QByteArray, script);
    QFETCH(QString, esperado);
    QTemporaryDir programa, arquivos;
    const QString conversor = QDir(programa.path()).filePath(QStringLiteral("Pdf2Txt"));
    {
        QFile f(conversor);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(script);
    }
    // A file just created is not executable, and without this the converter could not be started
    // at all.
    QVERIFY(QFile::setPermissions(conversor, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const QString pdf = arquivos.filePath(QStringLiteral("presumario.pdf"));
    QVERIFY(presumariopdf::printPdf(pdf, presumariopdf::preSumario()));
    Answers answers;
    bool telaViva = false;
    QElapsedTimer relogio;
    QVERIFY(naTela([&](TF_LotesRastreadosD7Detalhe& d) {
        d.PreSumario->setPastaPrograma(programa.path());
        // Shortened for the test, so the row that never ends is cut off after half a second.
        d.PreSumario->setLimiteConversorMs(500);
        relogio.start();
        importaPeloBotao(d, pdf);
        telaViva = d.isVisible();
    }));
    QVERIFY(telaViva);
    // Well under the 60 seconds of the sleep, so passing means that the converter was interrupted
    // and not waited for.
    QVERIFY(relogio.elapsed() < 30000);
    // The failure is told twice: a box that names the file and gives the reason, and an error
    // report with the reason alone.
    QCOMPARE(answers.texts(), QStringList{QStringLiteral("Falha na leitura do Arquivo (presumario.pdf)\n") + esperado});
    QCOMPARE(answers.errors, QStringList{esperado});
    // what the converter left is not taken for the document
    QVERIFY(!QFile::exists(arquivos.filePath(QStringLiteral("presumario.txt"))));
    QCOMPARE(plant().scalar(QStringLiteral("SELECT COUNT(*) FROM TAVRO_PEC.DIA")).toInt(), 0);
}

void TestPreSumarioImport::initTestCase()
{
    // The documents are made by LibreOffice, enscript and groff through ghostscript, cairo,
    // reportlab and qpdf (all Debian packages; scripts/install-deps.sh). A producer that is missing
    // fails the test with its name: none is left out without a word. Making them all takes about
    // a second, so they are made anew for every run.
    QVERIFY(m_documentos.isValid());
    QProcess gerador;
    gerador.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(PRESUMARIO_SCRIPT), m_documentos.path()});
    QVERIFY2(gerador.waitForFinished(300000), "the documents' producers did not finish");
    QVERIFY2(gerador.exitStatus() == QProcess::NormalExit && gerador.exitCode() == 0,
             qPrintable(QString::fromUtf8(gerador.readAllStandardError())));
}

void TestPreSumarioImport::documentosDeEscritorio_data()
{
    QTest::addColumn<QString>("documento");
    const QStringList documentos = QDir(m_documentos.path()).entryList({QStringLiteral("*.animais")}, QDir::Files, QDir::Name);
    // the producers and layouts the script makes; one missing would be a document not tried
    QCOMPARE(documentos.size(), 18);
    for (const QString& a : documentos) {
        const QString base = QFileInfo(a).completeBaseName();
        const QString pdf = m_documentos.filePath(base + QStringLiteral(".pdf"));
        const QString txt = m_documentos.filePath(base + QStringLiteral(".txt"));
        QTest::newRow(qPrintable(base)) << (QFileInfo::exists(pdf) ? pdf : txt);
    }
}

// Every animal of the document arrives with its number, age, sex and birth date, or is refused and
// listed with its reason; the closing box counts them.
void TestPreSumarioImport::documentosDeEscritorio()
{
    QFETCH(QString, documento);
    QVERIFY2(QFileInfo::exists(documento), qPrintable(documento));
    const QList<Animal> animais =
        animaisDe(QDir(QFileInfo(documento).absolutePath()).filePath(QFileInfo(documento).completeBaseName() + ".animais"));
    plant().exec(QStringLiteral("UPDATE TAVRO_PEC.ITEM_RECEBIMENTO_GADO SET QUANTIDADE = 10000 WHERE ID_ITEM_RECEBIMENTO_GADO = 10"));
    const Importacao r = importaDocumento(documento);

    int recusados = 0;
    for (const Animal& a : animais) {
        const QString gravado = QLatin1Char('0') + a.numero;
        if (a.qualquer) {
            if (r.dias.contains(gravado))
                QCOMPARE(r.dias.value(gravado),
                         (QStringList{QString::number(a.idade), a.sexo, a.nascimento.toString(Qt::ISODate)}));
            else
                ++recusados;
            continue;
        }
        if (a.recusado) {
            ++recusados;
            QVERIFY2(!r.dias.contains(gravado), qPrintable(a.numero));
            bool listado = false;
            for (const QString& l : r.listadas)
                listado = listado || (l.contains(a.numero) && l.contains(QString::number(a.idade)));
            QVERIFY2(listado, qPrintable(a.numero + QStringLiteral(" not listed: ") + r.listadas.join(" | ")));
            continue;
        }
        QVERIFY2(r.dias.contains(gravado), qPrintable(a.numero + QStringLiteral(" missing; listed: ") + r.listadas.join(" | ")));
        QCOMPARE(r.dias.value(gravado),
                 (QStringList{QString::number(a.idade), a.sexo, a.nascimento.toString(Qt::ISODate)}));
    }
    // nothing but the document's animals arrived, and each one left out is listed
    QCOMPARE(r.dias.size(), int(animais.size()) - recusados);
    QCOMPARE(r.listadas.size(), recusados);
    QVERIFY2(r.erros.isEmpty(), qPrintable(r.erros.join(" | ")));
    QCOMPARE(r.caixas.size(), 1);
    if (animais.isEmpty())
        QCOMPARE(r.caixas.first(), QStringLiteral("Nenhuma linha de D.I.A. encontrada no documento %1. Nenhum D.I.A. foi "
                                                  "importado.").arg(QDir::toNativeSeparators(documento)));
    else if (recusados == 0)
        QCOMPARE(r.caixas.first(), sucesso(int(animais.size()), int(animais.size())));
    else
        QVERIFY2(r.caixas.first().startsWith(kAlguns)
                     && r.caixas.first().endsWith(contagem(int(animais.size()), int(animais.size()) - recusados, 0, recusados)),
                 qPrintable(r.caixas.first()));
}

// A folder the user cannot write to, holding an older text of another pre-summary beside the one
// chosen: the import reads what the converter made of the chosen document in this run, and
// leaves the old text alone (in a writable folder too).
void TestPreSumarioImport::textoAntigoNaPastaSomenteLeitura()
{
    plant().exec(QStringLiteral("UPDATE TAVRO_PEC.ITEM_RECEBIMENTO_GADO SET QUANTIDADE = 1000 WHERE ID_ITEM_RECEBIMENTO_GADO = 10"));
    QTemporaryDir pasta;
    QVERIFY(pasta.isValid());
    const QString pdf = pasta.filePath(QStringLiteral("presumario.pdf"));
    QVERIFY(QFile::copy(m_documentos.filePath(QStringLiteral("enscript_retrato.pdf")), pdf));
    QStringList antigo;
    for (int n = 1; n <= 5; ++n)
        antigo << linha(numero(n));
    const QString txt = pasta.filePath(QStringLiteral("presumario.txt"));
    QVERIFY(escreve(txt, antigo));
    QFile velho(txt);
    QVERIFY(velho.open(QIODevice::ReadOnly));
    const QByteArray conteudo = velho.readAll();
    velho.close();

    // The folder made read-only: by its mode for a user, by the immutable flag for root (whom a
    // mode does not stop). Undone on every way out.
    const bool root = ::geteuid() == 0;
    const auto trava = [&](bool sim) {
        if (root)
            return QProcess::execute(QStringLiteral("chattr"), {sim ? QStringLiteral("+i") : QStringLiteral("-i"), pasta.path()}) == 0;
        return QFile::setPermissions(pasta.path(), sim ? QFile::ReadOwner | QFile::ExeOwner
                                                       : QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    };
    const bool travada = trava(true);
    const auto destrava = qScopeGuard([&] {
        if (travada)
            trava(false);
    });
    bool gravavel = true;
    {
        QFile prova(pasta.filePath(QStringLiteral("prova")));
        gravavel = prova.open(QIODevice::WriteOnly);
    }
    // Where the file system keeps no such flag (some containers), the folder stays writable: the
    // old text must then still be neither read nor touched.
    if (gravavel)
        qWarning("the folder could not be made read-only here (chattr); checked writable");

    const Importacao r = importaDocumento(pdf);
    const QList<Animal> animais = animaisDe(m_documentos.filePath(QStringLiteral("enscript_retrato.animais")));
    QCOMPARE(r.dias.size(), int(animais.size()));
    for (const Animal& a : animais)
        QVERIFY(r.dias.contains(QLatin1Char('0') + a.numero));
    for (int n = 1; n <= 5; ++n)
        QVERIFY(!r.dias.contains(gravado(n)));
    QCOMPARE(r.caixas, QStringList{sucesso(int(animais.size()), int(animais.size()))});
    QVERIFY(velho.open(QIODevice::ReadOnly));
    QCOMPARE(velho.readAll(), conteudo);
}

// A closed permit of the order takes no imported DIA: what the open ones cannot take is refused.
void TestPreSumarioImport::gtaFechadaNaoRecebe()
{
    duasGtas(plant());
    plant().exec(QStringLiteral("UPDATE TAVRO_PEC.GTA SET FECHADO = 1 WHERE ID_GTA = :G"), db::Params().setInteger("G", kGtaVizinha));
    diasExistentes(plant(), 7);
    const PreSumarioImportador::Resultado r =
        importa({linha(numero(1)), linha(numero(2)), linha(numero(3)), linha(numero(4)), linha(numero(5))});
    QCOMPARE(r.importadas, 3);
    QCOMPARE(r.falhas.size(), 2);
    QCOMPARE(r.falhas[0].motivo, kSemLugar);
    QCOMPARE(plant().scalar(QStringLiteral("SELECT COUNT(*) FROM TAVRO_PEC.DIA WHERE ID_GTA = :G"),
                            db::Params().setInteger("G", kGtaVizinha)).toInt(), 0);
}

// The permits the import fills are the rows the statement gave before it was planned from the
// order (without the plus that keeps the lot-less permits' index out of SQLite's plan), for every
// order and permit on the screen: permits with and without lot, closed, of other orders.
void TestPreSumarioImport::gtasDaOrdemComoAntes()
{
    duasGtas(plant());
    plant().exec(QStringLiteral("UPDATE TAVRO_PEC.GTA SET FECHADO = 1 WHERE ID_GTA = :G"),
                 db::Params().setInteger("G", kGtaVizinha));
    diasExistentes(plant(), 3);
    QString antes = PreSumarioImportador::kProximoGTALote;
    QVERIFY(antes.contains(QLatin1String("+GTA.ID_LOTE_ABATE IS NULL")));
    antes.replace(QLatin1String("+GTA.ID_LOTE_ABATE IS NULL"), QLatin1String("GTA.ID_LOTE_ABATE IS NULL"));
    const auto linhasDe = [&](const QString& sql, qint64 ordem, qint64 gta) {
        const db::ResultSet r = plant().db().query(
            sql, db::Params().setInteger("ID_ORDEM_COMPRA_GADO", ordem).setInteger("ID_GTA", gta));
        QStringList out;
        for (const auto& row : r.rows) {
            QStringList values;
            for (const QVariant& v : row)
                values << v.toString();
            out << values.join(QLatin1Char('|'));
        }
        return out;
    };
    const db::ResultSet ordens = plant().db().query(QStringLiteral("SELECT ID_ORDEM_COMPRA_GADO FROM TAVRO_PEC.ORDEM_COMPRA_GADO"));
    const db::ResultSet gtas = plant().db().query(QStringLiteral("SELECT ID_GTA FROM TAVRO_PEC.GTA"));
    QVERIFY(ordens.rowCount() > 1);
    QVERIFY(gtas.rowCount() > 2);
    int comLinhas = 0;
    for (const auto& ordem : ordens.rows)
        for (const auto& gta : gtas.rows) {
            const QStringList agora = linhasDe(PreSumarioImportador::kProximoGTALote, ordem[0].toLongLong(), gta[0].toLongLong());
            QCOMPARE(agora, linhasDe(antes, ordem[0].toLongLong(), gta[0].toLongLong()));
            comLinhas += agora.isEmpty() ? 0 : 1;
        }
    QVERIFY(comLinhas > 0);
}

// A text of 20,000 animal lines for a permit of 20 heads: read in pieces with the bar moving along
// the file, the 20 imported, the rest refused and counted, the first thousand listed.
void TestPreSumarioImport::arquivoLongoEmPartes()
{
    QTemporaryDir arquivos;
    const QString txt = arquivos.filePath(QStringLiteral("longo.txt"));
    QStringList textos;
    for (int n = 1; n <= 20000; ++n)
        textos << QStringLiteral("0761%1  14    M   05/03/24  SISBOV-0001").arg(n, 11, 10, QLatin1Char('0'));
    QVERIFY(escreve(txt, textos));
    Answers answers;
    QList<int> valores;
    QString titulo;
    int listadas = 0;
    QVERIFY(naTela([&](TF_LotesRastreadosD7Detalhe& d) {
        d.PreSumario->setPastaPrograma(QFileInfo(QStringLiteral(PDF2TXT_PATH)).absolutePath());
        QObject::connect(d.PreSumario, &PreSumarioImport::linhaImportando, d.PreSumario, [&](int i) {
            // the bar is drawn a few times a second: a pause at the middle of the file makes the
            // next line draw it
            if (i == 10000)
                QThread::msleep(150);
            if (d.PreSumario->progresso() && (i == 0 || i == 10001))
                valores << d.PreSumario->progresso()->value() << d.PreSumario->progresso()->maximum();
        });
        OnNamedModal falhas(QStringLiteral("F_PreSumarioFalhas"), [&](QDialog& f) {
            if (auto* l = f.findChild<QLabel*>())
                titulo = l->text();
            if (auto* grade = f.findChild<QTableWidget*>(QStringLiteral("GridFalhas")))
                listadas = grade->rowCount();
            f.accept();
        });
        importaPeloBotao(d, txt);
    }));
    QCOMPARE(plant().scalar(QStringLiteral("SELECT COUNT(*) FROM TAVRO_PEC.DIA")).toInt(), 20);
    QCOMPARE(answers.texts().size(), 1);
    QVERIFY2(answers.texts().first().endsWith(contagem(20000, 20, 0, 19980)), qPrintable(answers.texts().first()));
    QCOMPARE(listadas, PreSumarioImportador::Resultado::MaxListadas);
    QCOMPARE(titulo, QStringLiteral("19980 linha(s) do arquivo não foram importadas; as primeiras 1000:"));
    // the bar followed the bytes read: empty at the start, half way at the middle line
    QCOMPARE(valores.size(), 4);
    QCOMPARE(valores[0], 0);
    QVERIFY2(qAbs(valores[2] * 2 - valores[3]) <= valores[3] / 50, qPrintable(QString::number(valores[2])));
}

QTEST_MAIN(TestPreSumarioImport)
#include "tst_presumarioimport.moc"
