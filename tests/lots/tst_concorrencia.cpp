// Two stations on one database at the same moment, each a process with the module's screens on a
// connection of its own. On PostgreSQL: the same DIA number added by both (exactly one row, the
// other station told that the DIA exists), and the same ticked DIAs transferred by one station while
// the other deletes them or transfers them elsewhere (no DIA lost, none twice, none left behind);
// each race runs many times, half of the runs started together behind a table lock that is let go
// once both statements wait for it, so that both have passed every check before either writes. On
// both databases: a permit saved over a change the other station made since it was read (refused,
// the other station's change kept), DIAs added or moved into a permit the other station closed
// (none), and two imports of one order at once (no permit past its head count).
//
// The test runs itself a second time as the other station (TAVRO_ESTACAO names the database); the
// two talk over the child's standard input and output, one line per command and per result.

#include "tst_lotesdetalhe_support.h"

#include "ServerFault.h"

#include "db/Field.h"
#include "lots/DiaRegister.h"
#include "lots/PreSumarioImport.h"
#include "lots/TF_LotesRastreadosD7DetalheDia.h"
#include "lots/TF_LotesRastreadosTransferir.h"
#include "widgets/DBEdit.h"
#include "widgets/DBTableView.h"
#include "widgets/SerialSettings.h"

#include <QProcess>
#include <QToolButton>
#include <QtTest>

#include <iostream>
#include <optional>
#include <string>

using detalhetest::Answers;
using detalhetest::OnModal;
using detalhetest::Plant;
using lots::DiaRegister;
using lots::TF_LotesRastreadosD7;
using lots::TF_LotesRastreadosD7Detalhe;
using lots::TF_LotesRastreadosD7DetalheDia;
using lots::TF_LotesRastreadosTransferir;

namespace {

const QString kJaExiste = QStringLiteral("Já existe este Documento de Identificação Animal !");
const QString kConcluida = QStringLiteral("Transferência concluída!");
const QString kExcluir = QStringLiteral("Deseja Excluir os Registros selecionados?");
// A started late, when B had already taken every DIA away from the permit: nothing left to tick
const QString kNadaMarcado = QStringLiteral("Não há D.I.A. selecionados para transferência!");
const QString kTrava = QStringLiteral("LOCK TABLE tavro_pec.dia IN SHARE ROW EXCLUSIVE MODE");
const QString kAlteradaPorOutra = QStringLiteral("Esta GTA foi alterada por outra estação depois de aberta nesta tela, e "
                                                 "nada foi gravado. A tela mostra agora a GTA como está gravada; refaça "
                                                 "as alterações que ainda couberem.");
const QString kDiaRecusado = QStringLiteral("O D.I.A. não foi gravado: a GTA foi fechada, ou o D.I.A. excluído, por outra "
                                            "estação. Saia da GTA e abra-a de novo para ver como está.");
const QString kDestinoFechado =
    QStringLiteral("A GTA de destino foi fechada, ou excluída, por outra estação: nenhum D.I.A. foi transferido.");
const QString kDadosAlterados = QStringLiteral("Dados alterados. Deseja gravar o registro?");

constexpr qint64 kGtaB = detalhetest::kGta1995; // the other station adds its DIAs here
constexpr qint64 kDestino1 = 900003, kRecebimento1 = 1001; // targets of the transfers, order 100
constexpr qint64 kDestino2 = 900004, kRecebimento2 = 1002;

// What one station's action came to: the row written or not, the boxes shown, the errors reported.
struct Resultado {
    bool gravou = false;
    QStringList caixas;
    QStringList erros;

    QByteArray linha() const
    {
        return "R " + QByteArray::number(gravou ? 1 : 0) + ' ' + caixas.join(QLatin1Char('\n')).toUtf8().toBase64() + ' '
               + erros.join(QLatin1Char('\n')).toUtf8().toBase64() + '\n';
    }
    static Resultado de(const QByteArray& linha)
    {
        const QList<QByteArray> partes = linha.trimmed().split(' ');
        Resultado r;
        if (partes.size() < 2 || partes[0] != "R") {
            r.erros << QStringLiteral("resposta da outra estação: ") + QString::fromUtf8(linha);
            return r;
        }
        const auto lista = [](const QByteArray& b64) {
            const QString t = QString::fromUtf8(QByteArray::fromBase64(b64));
            return t.isEmpty() ? QStringList() : t.split(QLatin1Char('\n'));
        };
        r.gravou = partes[1] == "1";
        r.caixas = lista(partes.value(2));
        r.erros = lista(partes.value(3));
        return r;
    }
};

// One station: the lot list with the GTA screen and its D.I.A. page, driven as a user does.
class Estacao {
public:
    Estacao()
    {
        widgets::SerialSettings s;
        s.portName = QStringLiteral("/nonexistent/ttyDIA");
        lista.F_LotesRastreadosD7Detalhe->F_LotesRastreadosD7DetalheDia->setSettings(s);
        lista.show();
        QApplication::processEvents();
    }

    // The permit's screen opened with "&Altera", its D.I.A. page selected, steps run there.
    bool naPagina(qint64 idGta, const std::function<void(TF_LotesRastreadosD7Detalhe&)>& passos)
    {
        if (!lista.MainTable->locate(QStringLiteral("ID_GTA"), idGta))
            return false;
        OnModal<TF_LotesRastreadosD7Detalhe> tela([&](TF_LotesRastreadosD7Detalhe& d) {
            d.PageControlGTA->setCurrentWidget(d.TabSheet2);
            QApplication::processEvents();
            passos(d);
            respostas.question = widgets::MsgButton::No;
            if (d.isVisible())
                d.B_Sair->click();
        });
        lista.findChild<QToolButton*>(QStringLiteral("B_Altera"))->click();
        return tela.ran() && !tela.leftOpen();
    }

    // The capture dialog opened with "Adiciona D.I.A.", steps run there; it is closed after them.
    bool naCaptura(TF_LotesRastreadosD7Detalhe& d, const std::function<void(TF_LotesRastreadosD7DetalheDia&)>& passos)
    {
        OnModal<TF_LotesRastreadosD7DetalheDia> captura(
            [&](TF_LotesRastreadosD7DetalheDia& c) {
                passos(c);
                respostas.question = widgets::MsgButton::No;
                if (c.isVisible())
                    c.B_Sair->click();
                respostas.question = widgets::MsgButton::Yes;
            },
            true);
        d.RegistroDia->B_Adiciona->click();
        return captura.ran();
    }

    // A DIA number typed and saved with "&Novo" (saved, the dialog begins the next row).
    Resultado adiciona(TF_LotesRastreadosD7DetalheDia& c, const QString& numero)
    {
        comeca();
        c.DBEdit3->setFocus(Qt::OtherFocusReason);
        c.DBEdit3->selectAll();
        QTest::keyClicks(c.DBEdit3, numero);
        c.B_Novo->click();
        const db::Field* f = c.MainTable->fieldByName(QStringLiteral("NUMERO_DIA"));
        Resultado r = termina();
        r.gravou = f->isNull() && c.MainTable->state() == db::Query::State::Insert;
        return r;
    }

    // Every DIA of the page read again and ticked, then deleted with "Exclui D.I.A.".
    Resultado exclui(TF_LotesRastreadosD7Detalhe& d)
    {
        marcaTodos(d);
        comeca();
        d.RegistroDia->B_Exclui->click();
        return termina();
    }

    // Every DIA of the page read again and ticked, then transferred to the permit of the receipt.
    Resultado transfere(TF_LotesRastreadosD7Detalhe& d, qint64 recebimento)
    {
        marcaTodos(d);
        comeca();
        OnModal<TF_LotesRastreadosTransferir> dialogo([&](TF_LotesRastreadosTransferir& t) {
            t.edtRecebimento->setFocus(Qt::OtherFocusReason);
            QApplication::processEvents();
            t.edtRecebimento->selectAll();
            QTest::keyClicks(t.edtRecebimento, QString::number(recebimento));
            QTest::keyClick(t.edtRecebimento, Qt::Key_Tab);
            QApplication::processEvents();
            t.B_CONFIRMA->click();
            t.B_Sair->click();
        });
        d.RegistroDia->b_tranferir->click();
        Resultado r = termina();
        if (!dialogo.ran() && r.caixas != QStringList{kNadaMarcado})
            r.erros << QStringLiteral("o diálogo de transferência não abriu");
        return r;
    }

    // The permit closed with "&Fechar", the question answered Yes.
    Resultado fecha(TF_LotesRastreadosD7Detalhe& d)
    {
        comeca();
        respostas.question = widgets::MsgButton::Yes;
        d.btnFechar->click();
        respostas.question = widgets::MsgButton::No;
        return termina();
    }

    // The herd brand typed, then "&Grava" (which closes the screen when it saves).
    Resultado marca(TF_LotesRastreadosD7Detalhe& d, const QString& texto)
    {
        comeca();
        detalhetest::typeAndLeave(d.findChild<QLineEdit*>(QStringLiteral("DBEditMARCA_REBANHO")), texto);
        d.B_Grava->click();
        Resultado r = termina();
        r.gravou = !d.isVisible();
        return r;
    }

    // A DIA of the permit's page ticked and transferred to the receipt's permit; between typing
    // the receipt and confirming, entre runs (the other station acts there).
    Resultado transfereUm(TF_LotesRastreadosD7Detalhe& d, qint64 recebimento, const std::function<void()>& entre)
    {
        marcaTodos(d);
        comeca();
        OnModal<TF_LotesRastreadosTransferir> dialogo([&](TF_LotesRastreadosTransferir& t) {
            t.edtRecebimento->setFocus(Qt::OtherFocusReason);
            QApplication::processEvents();
            QTest::keyClicks(t.edtRecebimento, QString::number(recebimento));
            QTest::keyClick(t.edtRecebimento, Qt::Key_Tab);
            QApplication::processEvents();
            entre();
            t.B_CONFIRMA->click();
            t.B_Sair->click();
        });
        d.RegistroDia->b_tranferir->click();
        Resultado r = termina();
        r.gravou = dialogo.ran();
        return r;
    }

    TF_LotesRastreadosD7 lista;
    Answers respostas;

private:
    void marcaTodos(TF_LotesRastreadosD7Detalhe& d)
    {
        d.RegistroDia->PageControlGTAChange();
        d.RegistroDia->b_SelecionarTodos->click();
    }
    void comeca()
    {
        respostas.asked.clear();
        respostas.errors.clear();
    }
    Resultado termina()
    {
        Resultado r;
        r.caixas = respostas.texts();
        r.erros = respostas.errors;
        return r;
    }
};

QByteArray leLinha()
{
    std::string s;
    if (!std::getline(std::cin, s))
        return "FIM";
    return QByteArray::fromStdString(s).trimmed();
}

// The DIA lines of a pre-summary, numbered from primeiro: 14-month-old males born 14 months ago.
QList<lots::PreSumarioReader::Line> linhasPreSumario(int primeiro, int quantas)
{
    const QString nascimento = QDate::currentDate().addMonths(-14).toString(QStringLiteral("dd/MM/yy"));
    QList<lots::PreSumarioReader::Line> linhas;
    for (int i = 0; i < quantas; ++i)
        linhas.append({i + 1, QStringLiteral("%1  14    M   %2  SISBOV-0001")
                                  .arg(QStringLiteral("0760000000%1").arg(primeiro + i, 5, 10, QLatin1Char('0')), -15)
                                  .arg(nascimento)});
    return linhas;
}

// The other station: the module's session on the database named, commands from standard input.
//   CAPTURA gta      the permit's screen and capture dialog; then "DIA numero" lines until FECHA
//   PAGINA gta       the permit's screen; then "EXCLUI" and "TRANSFERE recebimento" lines until FECHA
//   FECHAR gta       the permit's screen, the permit closed with "&Fechar"
//   MARCA gta texto  the permit's screen, the herd brand typed and saved
//   IMPORTA gta primeiro quantas   a pre-summary of that many DIA lines imported into the permit's order
//   FIM              the end
int estacao(const QString& conexao)
{
    std::unique_ptr<db::Connection> conn = db::Connection::open(conexao);
    host::TDataModule_Library dataModule;
    dataModule.Database1().attach(conn.get());
    host::DataModule_Library = &dataModule;
    printing::registerPrintingHooks();
    search::createSharedSearchDialogs(&dataModule.Database1());
    int saida = 0;
    {
        Estacao e;
        std::cout << "PRONTO " << (conn->inProcess() ? QCoreApplication::applicationPid() : backendPid(*conn))
                  << std::endl;
        for (QByteArray cmd = leLinha(); cmd != "FIM"; cmd = leLinha()) {
            const QList<QByteArray> partes = cmd.split(' ');
            const qint64 gta = partes.value(1).toLongLong();
            bool ok = false;
            if (partes[0] == "CAPTURA") {
                ok = e.naPagina(gta, [&](TF_LotesRastreadosD7Detalhe& d) {
                    e.naCaptura(d, [&](TF_LotesRastreadosD7DetalheDia& c) {
                        std::cout << "ABERTO" << std::endl;
                        for (QByteArray c2 = leLinha(); c2.startsWith("DIA "); c2 = leLinha())
                            std::cout << e.adiciona(c, QString::fromLatin1(c2.mid(4))).linha().constData() << std::flush;
                    });
                });
            } else if (partes[0] == "FECHAR" || partes[0] == "MARCA") {
                ok = e.naPagina(gta, [&](TF_LotesRastreadosD7Detalhe& d) {
                    const Resultado r = partes[0] == "FECHAR" ? e.fecha(d) : e.marca(d, QString::fromUtf8(partes.value(2)));
                    std::cout << r.linha().constData() << std::flush;
                });
            } else if (partes[0] == "IMPORTA") {
                const qint64 ordem = conn->query(QStringLiteral("SELECT R.ID_ORDEM_COMPRA_GADO O FROM TAVRO_PEC.GTA G JOIN"
                                                                " TAVRO_PEC.RECEBIMENTO_GADO R ON R.ID_RECEBIMENTO_GADO ="
                                                                " G.ID_RECEBIMENTO_GADO WHERE G.ID_GTA = :G"),
                                                 db::Params().setInteger("G", gta))
                                          .value(0, QStringLiteral("O"))
                                          .toLongLong();
                lots::PreSumarioImportador importador(*conn, ordem, gta);
                std::cout << "IMPORTANDO" << std::endl;
                const auto r = importador.importa(linhasPreSumario(partes.value(2).toInt(), partes.value(3).toInt()), {});
                std::cout << "IMPORTADAS " << r.importadas << ' ' << r.recusadas << std::endl;
                ok = !r.conexaoPerdida;
            } else if (partes[0] == "PAGINA") {
                ok = e.naPagina(gta, [&](TF_LotesRastreadosD7Detalhe& d) {
                    std::cout << "ABERTO" << std::endl;
                    for (QByteArray c2 = leLinha(); c2 != "FECHA" && c2 != "FIM"; c2 = leLinha()) {
                        const Resultado r = c2 == "EXCLUI" ? e.exclui(d) : e.transfere(d, c2.mid(10).toLongLong());
                        std::cout << r.linha().constData() << std::flush;
                    }
                });
            }
            if (!ok)
                saida = 1;
            std::cout << "FECHADO" << std::endl;
        }
    }
    search::releaseSharedSearchDialogs();
    host::DataModule_Library = nullptr;
    dataModule.Database1().detach();
    return saida;
}

// The other station as the test sees it.
class OutraEstacao {
public:
    explicit OutraEstacao(const QString& conexao)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TAVRO_ESTACAO"), conexao);
        m_processo.setProcessEnvironment(env);
        m_processo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_processo.start(QCoreApplication::applicationFilePath(), QStringList{});
        const QByteArray pronto = le();
        if (pronto.startsWith("PRONTO "))
            pid = pronto.mid(7).toLongLong();
    }
    ~OutraEstacao()
    {
        envia("FIM");
        if (!m_processo.waitForFinished(10000))
            m_processo.kill();
    }
    void envia(const QByteArray& linha)
    {
        m_processo.write(linha + '\n');
        m_processo.waitForBytesWritten(5000);
    }
    QByteArray le()
    {
        while (!m_processo.canReadLine())
            if (!m_processo.waitForReadyRead(30000))
                return QByteArray();
        return m_processo.readLine().trimmed();
    }
    Resultado resultado() { return Resultado::de(le()); }

    qint64 pid = 0;

private:
    QProcess m_processo;
};

QString numeroDia(int n) { return QStringLiteral("5%1").arg(n, 13, 10, QLatin1Char('0')); }

// Two more permits of order 100, on receipts 1001 and 1002, that the transfers go to.
void destinos(Plant& plant)
{
    plant.exec(QStringLiteral("INSERT INTO TAVRO_PEC.RECEBIMENTO_GADO (ID_RECEBIMENTO_GADO, ID_ORDEM_COMPRA_GADO,"
                              " ID_ENTIDADE_PROPRIETARIO, ID_PROPRIEDADE_RURAL, DATA_EMISSAO) VALUES (1002, 100, 1, 1, NULL)"));
    for (const auto& [gta, recebimento] : {std::pair{kDestino1, kRecebimento1}, std::pair{kDestino2, kRecebimento2}})
        plant.exec(QStringLiteral("INSERT INTO TAVRO_PEC.GTA (ID_GTA, CODIGO_EMPRESA, ID_RECEBIMENTO_GADO, NUMERO_GTA,"
                                  " MODELO, DESCLASSIFICADO, FECHADO) VALUES (:G, 1, :R, :G, '072006', 0, 0)"),
                   db::Params().setInteger("G", gta).setInteger("R", recebimento));
}

qint64 contagem(db::Connection& c, const QString& where, const db::Params& p = {})
{
    return c.query(QStringLiteral("SELECT COUNT(*) N FROM TAVRO_PEC.DIA WHERE ") + where, p).value(0, QStringLiteral("N")).toLongLong();
}

} // namespace

class TestConcorrencia : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void mesmoDiaAoMesmoTempo();
    void transfereEExcluiAoMesmoTempo_data();
    void transfereEExcluiAoMesmoTempo();
    void gravaSobreAlteracaoDaOutra_data();
    void gravaSobreAlteracaoDaOutra();
    void diaNaGtaFechadaPelaOutra();
    void transferenciaParaGtaFechadaPelaOutra();
    void duasImportacoesAoMesmoTempo();

private:
    // The races behind a table lock need sessions whose waits the server shows.
    static bool semServidor()
    {
        return TestDb::backend() != QLatin1String("postgres");
    }
};

void TestConcorrencia::initTestCase() {}

// Both stations type the same number and save it at once: one row, on the permit of the station
// that won; the other station is told the DIA exists and keeps its row in the dialog.
void TestConcorrencia::mesmoDiaAoMesmoTempo()
{
    if (semServidor())
        QSKIP("started together behind a table lock: a server's sessions only");
    constexpr int kJuntos = 50; // started together behind the lock
    constexpr int kLivres = 20; // started as fast as the two processes go
    Plant plant;
    std::unique_ptr<db::Connection> outra = plant.testDb.openAnother();
    OutraEstacao b(plant.testDb.connectionString());
    QVERIFY(b.pid > 0);
    const qint64 pidA = backendPid(plant.db());
    int ganhouA = 0, ganhouB = 0, juntosDeVerdade = 0;
    QStringList falhas;
    Estacao a;
    QVERIFY(a.naPagina(detalhetest::kGta, [&](TF_LotesRastreadosD7Detalhe& d) {
        b.envia("CAPTURA " + QByteArray::number(kGtaB));
        QCOMPARE(b.le(), QByteArray("ABERTO"));
        a.naCaptura(d, [&](TF_LotesRastreadosD7DetalheDia& c) {
            for (int i = 0; i < kJuntos + kLivres; ++i) {
                const QString numero = numeroDia(i);
                std::optional<LockGate> portao;
                if (i < kJuntos)
                    portao.emplace(plant.testDb, QList<qint64>{pidA, b.pid}, kTrava);
                b.envia("DIA " + numero.toLatin1());
                const Resultado ra = a.adiciona(c, numero);
                if (portao && portao->finish())
                    ++juntosDeVerdade;
                const Resultado rb = b.resultado();
                const db::ResultSet linhas = outra->query(
                    QStringLiteral("SELECT ID_GTA FROM TAVRO_PEC.DIA WHERE NUMERO_DIA = :N"), db::Params().setText("N", numero));
                const auto falha = [&](const QString& o_que) {
                    falhas << QStringLiteral("rodada %1: %2 (A %3 %4 %5; B %6 %7 %8)")
                                  .arg(i)
                                  .arg(o_que)
                                  .arg(ra.gravou)
                                  .arg(ra.caixas.join('/'), ra.erros.join('/'))
                                  .arg(rb.gravou)
                                  .arg(rb.caixas.join('/'), rb.erros.join('/'));
                };
                if (linhas.rowCount() != 1) {
                    falha(QStringLiteral("%1 linhas").arg(linhas.rowCount()));
                    continue;
                }
                const bool deA = linhas.value(0, QStringLiteral("ID_GTA")).toLongLong() == detalhetest::kGta;
                const Resultado& ganhador = deA ? ra : rb;
                const Resultado& perdedor = deA ? rb : ra;
                if (!ganhador.gravou || !ganhador.caixas.isEmpty() || !ganhador.erros.isEmpty())
                    falha(QStringLiteral("o ganhador"));
                else if (perdedor.gravou || perdedor.caixas != QStringList{kJaExiste} || !perdedor.erros.isEmpty())
                    falha(QStringLiteral("o perdedor"));
                else
                    ++(deA ? ganhouA : ganhouB);
            }
            b.envia("FECHA");
        });
        QCOMPARE(b.le(), QByteArray("FECHADO"));
    }));
    qInfo("mesmo D.I.A.: %d rodadas (%d juntas atrás da trava, %d com as duas esperando; %d livres): "
          "ganhou a estação A %d vezes, a B %d vezes; falhas %d",
          kJuntos + kLivres, kJuntos, juntosDeVerdade, kLivres, ganhouA, ganhouB, int(falhas.size()));
    QVERIFY2(falhas.isEmpty(), qPrintable(falhas.join(QLatin1Char('\n'))));
    QCOMPARE(juntosDeVerdade, kJuntos);
    QCOMPARE(ganhouA + ganhouB, kJuntos + kLivres);
    QCOMPARE(contagem(*outra, QStringLiteral("NUMERO_DIA LIKE '5%'")), qint64(kJuntos + kLivres));
}

void TestConcorrencia::transfereEExcluiAoMesmoTempo_data()
{
    QTest::addColumn<QString>("outraFaz"); // what the other station does to the same ticked DIAs
    QTest::newRow("exclui") << QStringLiteral("EXCLUI");
    QTest::newRow("transfere para outra GTA") << QStringLiteral("TRANSFERE %1").arg(kRecebimento2);
}

// Station A transfers the ticked DIAs of the permit to the permit of receipt 1001 while station B
// deletes the same ticked DIAs (or transfers them to receipt 1002's permit): every DIA ends in
// exactly one place, or is gone when the deletion reached it first; none stays on the permit.
void TestConcorrencia::transfereEExcluiAoMesmoTempo()
{
    QFETCH(QString, outraFaz);
    const bool exclui = outraFaz == QLatin1String("EXCLUI");
    if (semServidor())
        QSKIP("started together behind a table lock: a server's sessions only");
    constexpr int kRodadas = 40;
    constexpr int kDias = 4;
    Plant plant;
    destinos(plant);
    std::unique_ptr<db::Connection> outra = plant.testDb.openAnother();
    OutraEstacao b(plant.testDb.connectionString());
    QVERIFY(b.pid > 0);
    const qint64 pidA = backendPid(plant.db());
    int tudoTransferido = 0, tudoComB = 0, misturado = 0, juntosDeVerdade = 0, nadaParaA = 0;
    QStringList falhas;
    Estacao a;
    QVERIFY(a.naPagina(detalhetest::kGta, [&](TF_LotesRastreadosD7Detalhe& d) {
        b.envia("PAGINA " + QByteArray::number(detalhetest::kGta));
        QCOMPARE(b.le(), QByteArray("ABERTO"));
        for (int i = 0; i < kRodadas; ++i) {
            QStringList numeros;
            for (int k = 0; k < kDias; ++k) {
                numeros << numeroDia(i * kDias + k);
                outra->execute(QStringLiteral("INSERT INTO TAVRO_PEC.DIA (ID_DIA, NUMERO_DIA, ID_GTA, SEXO, DESCLASSIFICADO)"
                                              " VALUES (:I, :N, :G, 'M', 0)"),
                               db::Params().setInteger("I", 100000 + i * kDias + k).setText("N", numeros.last())
                                   .setInteger("G", detalhetest::kGta));
            }
            std::optional<LockGate> portao;
            if (i % 2 == 0)
                portao.emplace(plant.testDb, QList<qint64>{pidA, b.pid}, kTrava);
            b.envia(outraFaz.toLatin1());
            const Resultado ra = a.transfere(d, kRecebimento1);
            if (portao && portao->finish())
                ++juntosDeVerdade;
            const Resultado rb = b.resultado();
            const QString daRodada = QStringLiteral("NUMERO_DIA IN ('%1')").arg(numeros.join(QStringLiteral("','")));
            const qint64 naOrigem = contagem(*outra, daRodada + QStringLiteral(" AND ID_GTA = %1").arg(detalhetest::kGta));
            const qint64 emA = contagem(*outra, daRodada + QStringLiteral(" AND ID_GTA = %1").arg(kDestino1));
            const qint64 emB = contagem(*outra, daRodada + QStringLiteral(" AND ID_GTA = %1").arg(kDestino2));
            const qint64 todas = contagem(*outra, daRodada);
            const QStringList caixasB = exclui ? QStringList{kExcluir} : QStringList{kConcluida};
            const bool aSemNada = ra.caixas == QStringList{kNadaMarcado};
            if (naOrigem != 0 || todas != emA + emB || (!exclui && todas != kDias)
                || (ra.caixas != QStringList{kConcluida} && !(aSemNada && emA == 0 && portao == std::nullopt))
                || rb.caixas != caixasB || !ra.erros.isEmpty() || !rb.erros.isEmpty()) {
                falhas << QStringLiteral("rodada %1: origem %2, destino A %3, destino B %4, ao todo %5; A %6 %7; B %8 %9")
                              .arg(i)
                              .arg(naOrigem)
                              .arg(emA)
                              .arg(emB)
                              .arg(todas)
                              .arg(ra.caixas.join('/'), ra.erros.join('/'), rb.caixas.join('/'), rb.erros.join('/'));
                continue;
            }
            if (aSemNada)
                ++nadaParaA;
            if (emA == kDias)
                ++tudoTransferido;
            else if (emA == 0)
                ++tudoComB;
            else
                ++misturado;
        }
        b.envia("FECHA");
        QCOMPARE(b.le(), QByteArray("FECHADO"));
    }));
    qInfo("transfere x %s: %d rodadas de %d D.I.A.s (%d juntas atrás da trava, com as duas esperando): "
          "tudo transferido por A %d, tudo com B (%s) %d (A chegou depois de B ter terminado: %d), misturado %d; "
          "falhas %d",
          qPrintable(outraFaz), kRodadas, kDias, juntosDeVerdade, tudoTransferido,
          exclui ? "excluído" : "transferido", tudoComB, nadaParaA, misturado, int(falhas.size()));
    QVERIFY2(falhas.isEmpty(), qPrintable(falhas.join(QLatin1Char('\n'))));
    QCOMPARE(juntosDeVerdade, (kRodadas + 1) / 2);
    QCOMPARE(tudoTransferido + tudoComB + misturado, kRodadas);
}

void TestConcorrencia::gravaSobreAlteracaoDaOutra_data()
{
    QTest::addColumn<QByteArray>("outraFaz"); // the other station's command, %1 the permit
    QTest::addColumn<QString>("coluna");
    QTest::addColumn<QVariant>("daOutra"); // the column as the other station left it
    QTest::newRow("fechou a GTA") << QByteArray("FECHAR %1") << QStringLiteral("FECHADO") << QVariant(1);
    QTest::newRow("gravou a marca") << QByteArray("MARCA %1 BB") << QStringLiteral("MARCA_REBANHO") << QVariant("BB");
}

// Station A has the permit open and types a herd brand; station B then closes the permit, or saves
// a herd brand of its own. A's "&Grava" writes nothing over B's change: A is told, its screen stays
// open and shows the permit as stored, and leaving it asks nothing; after B's herd brand, what A
// types then is saved.
void TestConcorrencia::gravaSobreAlteracaoDaOutra()
{
    QFETCH(QByteArray, outraFaz);
    QFETCH(QString, coluna);
    QFETCH(QVariant, daOutra);
    const bool fechou = coluna == QLatin1String("FECHADO");
    Plant plant;
    OutraEstacao b(plant.testDb.connectionString());
    QVERIFY(b.pid > 0);
    Estacao a;
    Resultado ra, rb, depois;
    bool abertaDepois = false;
    QVariant naTela;
    QStringList aoSair;
    QVERIFY(a.naPagina(detalhetest::kGta, [&](TF_LotesRastreadosD7Detalhe& d) {
        detalhetest::typeAndLeave(d.findChild<QLineEdit*>(QStringLiteral("DBEditMARCA_REBANHO")), QStringLiteral("AA"));
        b.envia(QString::fromLatin1(outraFaz).arg(detalhetest::kGta).toLatin1());
        rb = b.resultado();
        QCOMPARE(b.le(), QByteArray("FECHADO"));
        ra = a.marca(d, QStringLiteral("AA"));
        abertaDepois = d.isVisible();
        naTela = d.MainTable->fieldByName(coluna)->value();
        if (fechou) {
            a.respostas.asked.clear();
            d.B_Sair->click();
            aoSair = a.respostas.texts();
        } else {
            depois = a.marca(d, QStringLiteral("CC"));
        }
    }));
    QVERIFY2(rb.erros.isEmpty(), qPrintable(rb.erros.join(QLatin1Char('\n'))));
    QVERIFY2(ra.erros.isEmpty(), qPrintable(ra.erros.join(QLatin1Char('\n'))));
    QCOMPARE(ra.caixas, QStringList{kAlteradaPorOutra});
    QVERIFY(!ra.gravou);
    QVERIFY(abertaDepois);
    QCOMPARE(naTela.toString(), daOutra.toString());
    if (fechou) {
        QCOMPARE(plant.gtaColumn(detalhetest::kGta, "FECHADO").toLongLong(), 1);
        QVERIFY(!plant.gtaColumn(detalhetest::kGta, "DATA_FECHAMENTO").isNull());
        QVERIFY(plant.gtaColumn(detalhetest::kGta, "MARCA_REBANHO").isNull());
        QVERIFY2(!aoSair.contains(kDadosAlterados), qPrintable(aoSair.join(QLatin1Char('\n'))));
    } else {
        QVERIFY2(depois.gravou && depois.caixas.isEmpty() && depois.erros.isEmpty(),
                 qPrintable((depois.caixas + depois.erros).join(QLatin1Char('\n'))));
        QCOMPARE(plant.gtaColumn(detalhetest::kGta, "MARCA_REBANHO").toString(), QStringLiteral("CC"));
        QCOMPARE(plant.gtaColumn(detalhetest::kGta, "FECHADO").toLongLong(), 0);
    }
}

// Station A's capture dialog is open on the permit when station B closes it: the DIA A then saves
// is refused with the reason, and the closed permit holds no DIA. Leaving the permit after only
// DIA work asks nothing.
void TestConcorrencia::diaNaGtaFechadaPelaOutra()
{
    Plant plant;
    OutraEstacao b(plant.testDb.connectionString());
    QVERIFY(b.pid > 0);
    Estacao a;
    Resultado antes, ra, rb;
    QStringList aoSair;
    QVERIFY(a.naPagina(detalhetest::kGta, [&](TF_LotesRastreadosD7Detalhe& d) {
        a.naCaptura(d, [&](TF_LotesRastreadosD7DetalheDia& c) {
            antes = a.adiciona(c, numeroDia(1));
            b.envia("FECHAR " + QByteArray::number(detalhetest::kGta));
            rb = b.resultado();
            QCOMPARE(b.le(), QByteArray("FECHADO"));
            ra = a.adiciona(c, numeroDia(2));
        });
        a.respostas.asked.clear();
        d.B_Sair->click();
        aoSair = a.respostas.texts();
    }));
    QVERIFY2(antes.gravou && antes.caixas.isEmpty(), qPrintable(antes.caixas.join(QLatin1Char('\n'))));
    QVERIFY2(rb.erros.isEmpty(), qPrintable(rb.erros.join(QLatin1Char('\n'))));
    QVERIFY(!ra.gravou);
    QCOMPARE(ra.caixas, QStringList{kDiaRecusado});
    QVERIFY2(ra.erros.isEmpty(), qPrintable(ra.erros.join(QLatin1Char('\n'))));
    QCOMPARE(plant.gtaColumn(detalhetest::kGta, "FECHADO").toLongLong(), 1);
    std::unique_ptr<db::Connection> outra = plant.testDb.openAnother();
    QCOMPARE(contagem(*outra, QStringLiteral("ID_GTA = %1").arg(detalhetest::kGta)), 1);
    QVERIFY2(!aoSair.contains(kDadosAlterados), qPrintable(aoSair.join(QLatin1Char('\n'))));
}

// Station A has typed the target receipt of a transfer when station B closes the target permit:
// A's confirmation moves nothing and says why; the DIAs stay where they were.
void TestConcorrencia::transferenciaParaGtaFechadaPelaOutra()
{
    Plant plant;
    destinos(plant);
    // dates the closing's save accepts
    plant.setGta(kDestino1, "DATA_EMISSAO", plant.gtaColumn(detalhetest::kGta, "DATA_EMISSAO"));
    plant.setGta(kDestino1, "DATA_VALIDADE", plant.gtaColumn(detalhetest::kGta, "DATA_VALIDADE"));
    for (int k = 0; k < 2; ++k)
        plant.exec(QStringLiteral("INSERT INTO TAVRO_PEC.DIA (ID_DIA, NUMERO_DIA, ID_GTA, SEXO, DESCLASSIFICADO)"
                                  " VALUES (:I, :N, :G, 'M', 0)"),
                   db::Params().setInteger("I", 100000 + k).setText("N", numeroDia(k)).setInteger("G", detalhetest::kGta));
    OutraEstacao b(plant.testDb.connectionString());
    QVERIFY(b.pid > 0);
    Estacao a;
    Resultado ra, rb;
    QStringList aoSair;
    QVERIFY(a.naPagina(detalhetest::kGta, [&](TF_LotesRastreadosD7Detalhe& d) {
        ra = a.transfereUm(d, kRecebimento1, [&] {
            b.envia("FECHAR " + QByteArray::number(kDestino1));
            rb = b.resultado();
            QCOMPARE(b.le(), QByteArray("FECHADO"));
        });
        a.respostas.asked.clear();
        d.B_Sair->click();
        aoSair = a.respostas.texts();
    }));
    QVERIFY(ra.gravou);
    QVERIFY2(rb.erros.isEmpty(), qPrintable(rb.erros.join(QLatin1Char('\n'))));
    QVERIFY2(plant.gtaColumn(kDestino1, "FECHADO").toLongLong() == 1, qPrintable(rb.caixas.join(QLatin1Char('\n'))));
    QVERIFY2(ra.erros.isEmpty(), qPrintable(ra.erros.join(QLatin1Char('\n'))));
    QCOMPARE(ra.caixas, QStringList{kDestinoFechado});
    std::unique_ptr<db::Connection> outra = plant.testDb.openAnother();
    QCOMPARE(contagem(*outra, QStringLiteral("ID_GTA = %1").arg(kDestino1)), 0);
    QCOMPARE(contagem(*outra, QStringLiteral("ID_GTA = %1").arg(detalhetest::kGta)), 2);
    QVERIFY2(!aoSair.contains(kDadosAlterados), qPrintable(aoSair.join(QLatin1Char('\n'))));
}

// Both stations import a pre-summary of 15 DIAs into the order whose one permit has 20 heads, at the
// same moment (on a server both started behind a lock on the DIA table, let go once both wait):
// 20 DIAs in the permit, the other 10 lines refused.
void TestConcorrencia::duasImportacoesAoMesmoTempo()
{
    constexpr int kLinhas = 15, kCabecas = 20;
    Plant plant;
    OutraEstacao b(plant.testDb.connectionString());
    QVERIFY(b.pid > 0);
    std::optional<LockGate> portao;
    if (!semServidor())
        portao.emplace(plant.testDb, QList<qint64>{backendPid(plant.db()), b.pid}, kTrava);
    b.envia("IMPORTA " + QByteArray::number(detalhetest::kGta) + " 1 " + QByteArray::number(kLinhas));
    QCOMPARE(b.le(), QByteArray("IMPORTANDO"));
    lots::PreSumarioImportador importador(plant.db(), detalhetest::kOrdem, detalhetest::kGta);
    const auto ra = importador.importa(linhasPreSumario(1001, kLinhas), {});
    const bool juntas = portao && portao->finish();
    const QList<QByteArray> rb = b.le().split(' ');
    QCOMPARE(b.le(), QByteArray("FECHADO"));
    QCOMPARE(rb.value(0), QByteArray("IMPORTADAS"));
    std::unique_ptr<db::Connection> outra = plant.testDb.openAnother();
    const qint64 naGta = contagem(*outra, QStringLiteral("ID_GTA = %1").arg(detalhetest::kGta));
    qInfo("duas importações de %d linhas numa GTA de %d cabeças%s: A importou %d (%d recusadas), B %d (%d recusadas);"
          " a GTA tem %lld D.I.A.s",
          kLinhas, kCabecas, juntas ? " (as duas esperando juntas)" : "", ra.importadas, ra.recusadas,
          rb.value(1).toInt(), rb.value(2).toInt(), naGta);
    if (!ra.ultimoMotivo.isEmpty())
        qInfo("a última recusa de A: %s", qPrintable(ra.ultimoMotivo));
    QCOMPARE(naGta, qint64(kCabecas));
    QCOMPARE(ra.importadas + rb.value(1).toInt(), kCabecas);
    QCOMPARE(ra.recusadas + rb.value(2).toInt(), 2 * kLinhas - kCabecas);
    if (portao)
        QVERIFY2(juntas, qPrintable(portao->failure()));
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (qEnvironmentVariableIsSet("TAVRO_ESTACAO"))
        return estacao(qEnvironmentVariable("TAVRO_ESTACAO"));
    TestConcorrencia test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_concorrencia.moc"
