#include "PreSumarioImport.h"

#include "DiaRegister.h"
#include "PreSumarioLine.h"
#include "TF_LotesRastreadosD7Detalhe.h"

#include "db/Connection.h"
#include "db/DbError.h"
#include "db/DbFailure.h"
#include "db/Field.h"
#include "db/Query.h"
#include "widgets/InputError.h"
#include "widgets/MessageService.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include "widgets/SafeFileDialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLabel>
#include <QHeaderView>
#include <QTableWidget>
#include <QProcess>
#include <QProgressDialog>
#include <QSet>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <algorithm>

#include <dlfcn.h>

#ifndef TAVRO_PDF2TXT_LIBRARY
#define TAVRO_PDF2TXT_LIBRARY "libpoppler-cpp.so.0"
#endif

namespace lots {

// One row per permit of the order and lot sequence, the permit on the screen first. A permit
// without lot comes once for every lot of the order. ULTIMA_LINHA marks the last row. A closed
// permit takes no DIA: it is not among them. The unary plus keeps the index of lot-less permits
// out of the plan: SQLite would otherwise start from it and walk every permit of the plant's
// history that has no lot, instead of starting from the order.
const QString PreSumarioImportador::kProximoGTALote = QStringLiteral(R"(SELECT /*PRG# 7387*/ X.ID_GTA, X.ORDEM, X.SEQUENCIA, X.TOTAL_GERAL_RECEBIDO,
       CASE WHEN COUNT(1) OVER () = ROW_NUMBER() OVER (ORDER BY X.ORDEM, X.SEQUENCIA, X.ID_GTA) THEN 1 ELSE 0 END ULTIMA_LINHA,
       (SELECT count(1) FROM tavro_pec.dia D WHERE D.ID_GTA = X.ID_GTA) quantidade_dia
  FROM (SELECT Y.ORDEM, Y.ID_GTA, Y.SEQUENCIA, SUM(Y.TOTAL_GERAL_RECEBIDO) TOTAL_GERAL_RECEBIDO
          FROM (SELECT LO.ID_ORDEM_COMPRA_GADO, GTA.ID_GTA, LO.SEQUENCIA,
                       CASE WHEN GTA.ID_GTA = :ID_GTA THEN 0 ELSE 1 END ORDEM,
                       CASE WHEN PR.CADASTRAR_GTA_LOTE_ABATE = 1 THEN
                              (SELECT NVL(SUM(NVL(LAC.QUANTIDADE, IRG.QUANTIDADE)), 0)
                                 FROM TAVRO_PEC.ITEM_RECEBIMENTO_GADO IRG
                                 JOIN TAVRO_PEC.LOTE_ABATE_CURRAL LAC ON LAC.ID_ITEM_RECEBIMENTO_GADO = IRG.ID_ITEM_RECEBIMENTO_GADO
                                WHERE IRG.ID_RECEBIMENTO_GADO = R.ID_RECEBIMENTO_GADO
                                  AND LAC.ID_LOTE_ABATE = NVL(LO.ID_LOTE_ABATE, LAC.ID_LOTE_ABATE))
                            ELSE
                              (SELECT NVL(SUM(IR.QUANTIDADE), 0)
                                 FROM TAVRO_PEC.ITEM_RECEBIMENTO_GADO IR
                                WHERE IR.ID_RECEBIMENTO_GADO = R.ID_RECEBIMENTO_GADO)
                       END TOTAL_GERAL_RECEBIDO
                  FROM TAVRO_PEC.LOTE_ABATE LO
                  JOIN TAVRO_PEC.ORDEM_COMPRA_GADO OC ON OC.ID_ORDEM_COMPRA_GADO = LO.ID_ORDEM_COMPRA_GADO
                  JOIN TAVRO_PEC.RECEBIMENTO_GADO R ON R.ID_ORDEM_COMPRA_GADO = OC.ID_ORDEM_COMPRA_GADO
                  JOIN TAVRO_PEC.PARAMETROS PR ON PR.CODIGO_EMPRESA = OC.CODIGO_EMPRESA
                  JOIN TAVRO_PEC.GTA GTA ON GTA.ID_RECEBIMENTO_GADO = R.ID_RECEBIMENTO_GADO
                 WHERE OC.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO
                   AND NVL(GTA.FECHADO, 0) = 0
                   AND +GTA.ID_LOTE_ABATE IS NULL
                UNION ALL
                SELECT LO.ID_ORDEM_COMPRA_GADO, GTA.ID_GTA, LO.SEQUENCIA,
                       CASE WHEN GTA.ID_GTA = :ID_GTA THEN 0 ELSE 1 END ORDEM,
                       CASE WHEN PR.CADASTRAR_GTA_LOTE_ABATE = 1 THEN
                              (SELECT NVL(SUM(NVL(LAC.QUANTIDADE, IRG.QUANTIDADE)), 0)
                                 FROM TAVRO_PEC.ITEM_RECEBIMENTO_GADO IRG
                                 JOIN TAVRO_PEC.LOTE_ABATE_CURRAL LAC ON LAC.ID_ITEM_RECEBIMENTO_GADO = IRG.ID_ITEM_RECEBIMENTO_GADO
                                WHERE IRG.ID_RECEBIMENTO_GADO = R.ID_RECEBIMENTO_GADO
                                  AND LAC.ID_LOTE_ABATE = NVL(LO.ID_LOTE_ABATE, LAC.ID_LOTE_ABATE))
                            ELSE
                              (SELECT NVL(SUM(IR.QUANTIDADE), 0)
                                 FROM TAVRO_PEC.ITEM_RECEBIMENTO_GADO IR
                                WHERE IR.ID_RECEBIMENTO_GADO = R.ID_RECEBIMENTO_GADO)
                       END TOTAL_GERAL_RECEBIDO
                  FROM TAVRO_PEC.LOTE_ABATE LO
                  JOIN TAVRO_PEC.ORDEM_COMPRA_GADO OC ON OC.ID_ORDEM_COMPRA_GADO = LO.ID_ORDEM_COMPRA_GADO
                  JOIN TAVRO_PEC.RECEBIMENTO_GADO R ON R.ID_ORDEM_COMPRA_GADO = OC.ID_ORDEM_COMPRA_GADO
                  JOIN TAVRO_PEC.PARAMETROS PR ON PR.CODIGO_EMPRESA = OC.CODIGO_EMPRESA
                  JOIN TAVRO_PEC.GTA GTA ON GTA.ID_RECEBIMENTO_GADO = R.ID_RECEBIMENTO_GADO
                 WHERE OC.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO
                   AND NVL(GTA.FECHADO, 0) = 0
                   AND GTA.ID_LOTE_ABATE = LO.ID_LOTE_ABATE) Y
         GROUP BY Y.ORDEM, Y.ID_GTA, Y.SEQUENCIA) X
 ORDER BY X.ORDEM, X.SEQUENCIA, X.ID_GTA)");

// The permits of the order, locked until the import's commit (in the order of their ids, the same
// for every station): another station's import of the order waits, and then counts what this one
// added; a closing waits too. The state read here is the one that holds for the whole import.
const QString PreSumarioImportador::kTravaGTAs = QStringLiteral(R"(SELECT /*PRG# 7387*/ G.ID_GTA, NVL(G.FECHADO, 0) FECHADO
  FROM TAVRO_PEC.GTA G
 WHERE G.ID_RECEBIMENTO_GADO IN (SELECT R.ID_RECEBIMENTO_GADO
                                   FROM TAVRO_PEC.RECEBIMENTO_GADO R
                                  WHERE R.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO)
 ORDER BY G.ID_GTA
   FOR UPDATE)");

const QString PreSumarioImportador::kVerificaDIA =
    QStringLiteral("select 1 from tavro_pec.dia where  NUMERO_DIA = LPAD(SUBSTR(:NUMERO_DIA, 1, 16), 16, '0')");

// The insert and the duplicate test in one statement: the row goes in only when its number is in
// the table on no permit, rows of this same file included. A row that is not written tells the
// import the line was a duplicate; a line then costs one statement (one round trip to a server).
const QString PreSumarioImportador::kInsereDIASeNovo = QStringLiteral(
    "INSERT INTO TAVRO_PEC.DIA (ID_DIA, NUMERO_DIA, ID_GTA, SEXO, DATA_NASCIMENTO, DESCLASSIFICADO, IDADE_MESES) \n"
    "SELECT TAVRO_PEC.SQ_DIA.NEXTVAL, LPAD(SUBSTR(:NUMERO_DIA, 1, 16), 16, '0'), :ID_GTA, :SEXO, :DATA_NASCIMENTO, "
    ":DESCLASSIFICADO, :IDADE_MESES FROM DUAL \n"
    " WHERE NOT EXISTS (select 1 from tavro_pec.dia where  NUMERO_DIA = LPAD(SUBSTR(:NUMERO_DIA, 1, 16), 16, '0'))");

// The same for a database in this process (the embedded one), where that form is slow: an insert
// whose select reads its own table has the row set aside in a temporary table first. There the
// duplicate test is the unique index of DIA numbers, which every embedded database has: a number
// in the table on any permit, rows of this file included, leaves the row out, and a row not
// written again tells the import the line was a duplicate. Any other refusal (a permit that is
// gone) still fails the line. A duplicate line draws its ID_DIA before the index turns it away,
// so the sequence skips that number.
const QString PreSumarioImportador::kInsereDIA = QStringLiteral(
    "INSERT INTO TAVRO_PEC.DIA (ID_DIA, NUMERO_DIA, ID_GTA, SEXO, DATA_NASCIMENTO, DESCLASSIFICADO, IDADE_MESES) \n"
    "VALUES (TAVRO_PEC.SQ_DIA.NEXTVAL, LPAD(SUBSTR(:NUMERO_DIA, 1, 16), 16, '0'), :ID_GTA, :SEXO, :DATA_NASCIMENTO, "
    ":DESCLASSIFICADO, :IDADE_MESES) \n"
    "ON CONFLICT (NUMERO_DIA) DO NOTHING");

namespace {

// A line left out, with the reason the user reads in the list of failures.
struct Recusa {
    QString motivo;
};

} // namespace

PreSumarioImportador::PreSumarioImportador(db::Connection& conn, qint64 ordemCompra, qint64 idGta)
    : Q_ProximoGTALote(new db::Query(&conn)), m_conn(conn), m_ordem(ordemCompra), m_gta(idGta)
{
    Q_ProximoGTALote->setObjectName(QStringLiteral("Q_ProximoGTALote"));
    Q_ProximoGTALote->setSql(kProximoGTALote);
}

PreSumarioImportador::~PreSumarioImportador() { delete Q_ProximoGTALote; }

PreSumarioImportador::Resultado PreSumarioImportador::importa(const QList<PreSumarioReader::Line>& linhas,
                                                              const Progresso& progresso)
{
    qsizetype i = 0;
    return importa([&]() -> const PreSumarioReader::Line* { return i < linhas.size() ? &linhas[i++] : nullptr; },
                   linhas.size(), [&] { return qint64(i); }, progresso);
}

PreSumarioImportador::Resultado PreSumarioImportador::importa(const Fonte& fonte, qint64 totalLido,
                                                              const std::function<qint64()>& lido,
                                                              const Progresso& progresso)
{
    Resultado r;
    db::Query& q = *Q_ProximoGTALote;
    // The permits and their counts are read inside the import's transaction. On SQLite it holds
    // the write lock from its start, so no other station adds a DIA until the commit and the
    // counts stay exact; on a server the order's permits are locked first (kTravaGTAs), so that
    // two imports of the order take turns and none fills a permit past its head count, and the
    // unique index on the number keeps two stations from writing one DIA twice (the station that
    // comes second sees the line fail, listed, and keeps the rest). A closed permit takes nothing.
    m_conn.startTransaction();
    struct Gta {
        qint64 gta;
        qint64 total;
        qint64 quantidade;
    };
    QList<Gta> gtas;
    try {
        QSet<qint64> fechadas;
        const db::ResultSet travadas =
            m_conn.query(kTravaGTAs, db::Params().setInteger(QStringLiteral("ID_ORDEM_COMPRA_GADO"), m_ordem));
        for (int i = 0; i < travadas.rowCount(); ++i)
            if (travadas.value(i, QStringLiteral("FECHADO")).toDouble() != 0)
                fechadas.insert(travadas.value(i, QStringLiteral("ID_GTA")).toLongLong());
        q.close();
        q.params().setInteger(QStringLiteral("ID_ORDEM_COMPRA_GADO"), m_ordem);
        q.params().setInteger(QStringLiteral("ID_GTA"), m_gta);
        q.open();
        for (q.first(); !q.eof(); q.next()) {
            const qint64 id = q.fieldByName(QStringLiteral("ID_GTA"))->asInteger();
            const qint64 quantidade = q.fieldByName(QStringLiteral("quantidade_dia"))->asInteger();
            const qint64 cabecas = qint64(q.fieldByName(QStringLiteral("TOTAL_GERAL_RECEBIDO"))->asFloat());
            gtas.append({id, fechadas.contains(id) ? std::min(cabecas, quantidade) : cabecas, quantidade});
        }
        q.first();
    } catch (...) {
        try {
            m_conn.rollback();
        } catch (const db::DbError&) {
        }
        throw;
    }

    // Where the import stands: the permit (row of Q_ProximoGTALote) and the counter. The rows and
    // counts were read once; the counter carries what this import added.
    int atual = 0;
    qint64 contador = gtas.isEmpty() ? 0 : gtas.first().quantidade;
    // Where the next DIA goes, counted in the counter: the permit in hand while the counter is at
    // most its head count; else the next permit of the order that has room for one more. No
    // permit left: the last row, the counter past its head count (the line is refused).
    const auto proximo = [&](int& linhaGta, qint64& conta) {
        ++conta;
        if (linhaGta < gtas.size() && conta <= gtas[linhaGta].total)
            return true;
        while (linhaGta + 1 < gtas.size()) {
            ++linhaGta;
            conta = gtas[linhaGta].quantidade + 1;
            if (conta <= gtas[linhaGta].total)
                return true;
        }
        return false;
    };
    const auto moveAte = [&](int linhaGta) {
        for (; atual < linhaGta; ++atual)
            q.next();
    };
    const QString pNumero = QStringLiteral("NUMERO_DIA"), pGta = QStringLiteral("ID_GTA"),
                  pSexo = QStringLiteral("SEXO"), pNascimento = QStringLiteral("DATA_NASCIMENTO"),
                  pDesclassificado = QStringLiteral("DESCLASSIFICADO"), pIdade = QStringLiteral("IDADE_MESES");
    // one list of parameters for every line, its values replaced line by line
    db::Params p;
    const auto duplicada = [&](const PreSumarioLine& campos) {
        p.setText(pNumero, campos.numeroDia);
        return !m_conn.query(kVerificaDIA, p).isEmpty();
    };
    // the insert whose duplicate test is the unique index, on a database in this process
    const bool emProcesso = m_conn.inProcess();
    // the number format's digits and the year two-digit years are read around: asked once
    const bool digitosAscii = m_locale.zeroDigit() == QLatin1String("0");
    const QDate hoje = m_dia.isValid() ? m_dia : QDate::currentDate();
    const int anoCorrente = hoje.year();
    for (int lidas = 0;; ++lidas) {
        if (progresso && !progresso(lidas, lido(), totalLido)) {
            r.cancelada = true;
            break;
        }
        const PreSumarioReader::Line* proxima = fonte();
        if (!proxima)
            break;
        const PreSumarioReader::Line& linha = *proxima;
        r.ultimaLinha = linha.number;
        // Headings, rules and totals are not animals: they take no place on a permit.
        if (!PreSumarioLine::isDiaLine(linha.text))
            continue;
        ++r.encontradas;
        const PreSumarioLine campos = PreSumarioLine::cut(linha.text);
        try {
            // A line out of the layout's columns would be cut wrong (a 3-digit age losing its
            // first digit): it is refused whole, never cut.
            QString erro = PreSumarioLine::foraDasColunas(linha.text);
            std::optional<int> idade;
            std::optional<QDate> nascimento;
            if (erro.isEmpty())
                idade = campos.idade(m_locale, &erro, digitosAscii);
            if (idade)
                nascimento = campos.nascimento(&erro, anoCorrente);
            if (nascimento) {
                erro = PreSumarioLine::idadeConfere(*idade, *nascimento, hoje);
                if (!erro.isEmpty())
                    nascimento.reset();
            }
            int linhaGta = atual;
            qint64 conta = contador;
            const bool temLugar = proximo(linhaGta, conta);
            if (!idade || !nascimento || !temLugar) {
                // A line that cannot be written is still a duplicate first, and is counted when
                // it is none.
                if (duplicada(campos)) {
                    ++r.duplicadas;
                    continue;
                }
                if (!idade || !nascimento) {
                    ++contador;
                    throw Recusa{erro};
                }
                moveAte(linhaGta);
                contador = conta;
                throw Recusa{QCoreApplication::translate("lots::PreSumarioImport",
                                                        "Nenhuma GTA da ordem de compra tem lugar para este D.I.A.")};
            }
            p.setText(pNumero, campos.numeroDia);
            p.setInteger(pGta, gtas[linhaGta].gta);
            p.setText(pSexo, campos.sexo);
            // The day at midnight as written: a zone-less value, so that no local-time rule (a
            // summer time starting at midnight) moves it, and no time zone is looked up per line.
            p.setDateTime(pNascimento, QDateTime(*nascimento, QTime(0, 0), Qt::UTC));
            p.setInteger(pDesclassificado, 0);
            p.setInteger(pIdade, *idade);
            qint64 gravadas = 0;
            try {
                gravadas = m_conn.execute(emProcesso ? kInsereDIA : kInsereDIASeNovo, p);
            } catch (const db::DbError&) {
                // the line was counted before its insert failed
                moveAte(linhaGta);
                contador = conta;
                throw;
            }
            if (gravadas == 0) {
                ++r.duplicadas;
                continue;
            }
            moveAte(linhaGta);
            contador = conta;
            ++r.importadas;
        } catch (const Recusa& recusa) {
            r.recusa({linha.number, linha.text, recusa.motivo});
        } catch (const db::DbError& e) {
            // A failure of the database itself is not the line's: it would fail every line after it.
            if (!e.userMessage().isEmpty() && e.userMessage() != db::failureMessage(db::Failure::ConnectionLost)) {
                r.falhaBanco = e.userMessage();
                r.erroConexao = e.message();
                break;
            }
            r.recusa({linha.number, linha.text, e.message()});
            // A failed statement undoes only itself; a transaction that is gone (the connection
            // dropped, the server rolled it back) took every line of the file with it.
            if (!m_conn.inTransaction() || m_conn.transactionLost()) {
                r.conexaoPerdida = true;
                r.erroConexao = e.message();
                break;
            }
        }
    }
    if (r.conexaoPerdida || !r.falhaBanco.isEmpty()) {
        // ends the lost transaction, so that the connection can make its session anew
        try {
            m_conn.rollback();
        } catch (const db::DbError&) {
        }
        r.importadas = 0;
        return r;
    }
    try {
        m_conn.commit();
    } catch (const db::DbError& e) {
        try {
            m_conn.rollback();
        } catch (const db::DbError&) {
        }
        if (!e.userMessage().isEmpty() && e.userMessage() != db::failureMessage(db::Failure::ConnectionLost))
            r.falhaBanco = e.userMessage();
        else
            r.conexaoPerdida = true;
        r.erroConexao = e.message();
        r.importadas = 0;
    }
    return r;
}

// ---- the button

PreSumarioImport::PreSumarioImport(TF_LotesRastreadosD7Detalhe& tela)
    : QObject(&tela), m_tela(tela), m_biblioteca(nomeBiblioteca())
{
    setObjectName(QStringLiteral("PreSumarioImport"));
}

PreSumarioImport::~PreSumarioImport() = default;

QString PreSumarioImport::nomeConversor() { return QStringLiteral("Pdf2Txt"); }

QString PreSumarioImport::nomeBiblioteca() { return QStringLiteral(TAVRO_PDF2TXT_LIBRARY); }

QString PreSumarioImport::pastaPrograma() const
{
    return m_pasta.isEmpty() ? QCoreApplication::applicationDirPath() : m_pasta;
}

QFileDialog* PreSumarioImport::OpenDialog1()
{
    if (!m_dialogo) {
        // the module's file dialog: it never opens the files it lists and hides the open database's
        m_dialogo = new widgets::SafeFileDialog(&m_tela, tr("Importar Pré-Sumário"), QStringLiteral("pre-sumario"));
        m_dialogo->setObjectName(QStringLiteral("OpenDialog1"));
        m_dialogo->setFileMode(QFileDialog::ExistingFile);
        m_dialogo->setAcceptMode(QFileDialog::AcceptOpen);
        m_dialogo->setDefaultSuffix(QStringLiteral("pdf"));
    }
    const QString pdf = tr("Documentos PDF (*.pdf)");
    m_dialogo->setNameFilters({tr("Documentos de Texto (*.txt)"), pdf});
    m_dialogo->selectNameFilter(pdf);
    return m_dialogo;
}

bool PreSumarioImport::bibliotecaEncontrada() const
{
    if (QFileInfo::exists(QDir(pastaPrograma()).filePath(m_biblioteca)))
        return true;
    // the search the dynamic loader makes for the converter (library path, cache, system folders)
    void* handle = dlopen(QFile::encodeName(m_biblioteca).constData(), RTLD_LAZY | RTLD_LOCAL);
    if (!handle)
        return false;
    dlclose(handle);
    return true;
}

void PreSumarioImport::verificaConversor() const
{
    const QString pasta = QDir::toNativeSeparators(pastaPrograma());
    const QFileInfo conversor(QDir(pastaPrograma()).filePath(nomeConversor()));
    if (!conversor.isFile() || !conversor.isExecutable())
        throw widgets::InputError(tr("Atenção arquivo %1 não localizado em ").arg(nomeConversor()) + pasta);
    if (!bibliotecaEncontrada())
        throw widgets::InputError(tr("Atenção arquivo %1 não localizado em ").arg(m_biblioteca) + pasta);
}

void PreSumarioImport::recarregaDia()
{
    db::Query* dia = m_tela.RegistroDia->Q_Dia;
    dia->close();
    dia->params().setInteger(QStringLiteral("GTA"), m_tela.MainTable->fieldByName(QStringLiteral("ID_GTA"))->asInteger());
    dia->open();
    m_tela.RegistroDia->AtualizaContagem();
}

void PreSumarioImport::B_ImportarPreSumarioClick()
{
    db::Query& gta = *m_tela.MainTable;
    if (gta.state() == db::Query::State::Edit || gta.state() == db::Query::State::Insert) {
        m_tela.Grava();
        m_tela.Altera();
    }
    QFileDialog* dialogo = OpenDialog1();
    if (dialogo->exec() == QDialog::Accepted && !dialogo->selectedFiles().isEmpty()) {
        const QString escolhido = dialogo->selectedFiles().first();
        const QFileInfo info(escolhido);
        verificaConversor();
        const QString conversor = QDir(pastaPrograma()).filePath(nomeConversor());
        const QString extensao = QStringLiteral(".") + info.suffix().toUpper();
        if (extensao == QLatin1String(".PDF")) {
            // The converter writes into a folder of this import's own, made empty now: the text
            // read is this run's, never one an earlier run (or anyone else) left beside the
            // document, and a folder the user cannot write to does not matter.
            QTemporaryDir pasta;
            if (!pasta.isValid()) {
                const QString erro = pasta.errorString();
                widgets::MessageService::error(&m_tela, tr("Falha na leitura do Arquivo (") + info.fileName() +
                                                            QStringLiteral(")\n") + erro);
                throw widgets::InputError(erro);
            }
            const QString texto = pasta.filePath(info.completeBaseName() + QStringLiteral(".txt"));
            // The paths go to the converter as its arguments, never through a shell. It runs as a
            // process of its own: a document that makes it crash or hang cannot take the host
            // program with it, and a hang is cut off after a time limit.
            QProcess processo;
            processo.setProgram(conversor);
            processo.setArguments({info.absoluteFilePath(), texto, QStringLiteral("S")});
            QApplication::setOverrideCursor(Qt::WaitCursor);
            processo.start();
            const bool iniciou = processo.waitForStarted(-1);
            bool terminou = iniciou && processo.waitForFinished(m_limiteConversorMs);
            if (iniciou && !terminou) {
                processo.kill();
                processo.waitForFinished(5000);
            }
            QApplication::restoreOverrideCursor();
            QString erro;
            if (!iniciou)
                erro = processo.errorString();
            else if (!terminou)
                erro = tr("O conversor %1 não terminou em %2 segundos e foi interrompido.")
                           .arg(nomeConversor())
                           .arg(m_limiteConversorMs / 1000.0, 0, 'g', 3);
            else if (processo.exitStatus() == QProcess::CrashExit)
                erro = tr("O conversor %1 parou com uma falha e não converteu o documento.").arg(nomeConversor());
            if (!erro.isEmpty()) {
                widgets::MessageService::error(&m_tela, tr("Falha na leitura do Arquivo (") + info.fileName() +
                                                            QStringLiteral(")\n") + erro);
                throw widgets::InputError(erro);
            }
            // A converter that says it failed made no text of the document, whatever it left.
            if (processo.exitCode() == 0 && QFileInfo(texto).isFile()) {
                ImportaArquivoPreSumario(texto, escolhido);
            } else {
                // the converter's own words on a document it refused
                const QString motivo = QString::fromLocal8Bit(processo.readAllStandardError()).trimmed().left(500);
                widgets::MessageService::error(
                    &m_tela, QDir::toNativeSeparators(conversor) + QLatin1Char('\n') +
                                 QDir::toNativeSeparators(escolhido) + QLatin1Char('\n') +
                                 QDir::toNativeSeparators(texto) + QLatin1Char('\n') +
                                 tr("OPERAÇÃO CANCELADA! Falha na geração do Arquivo (") + QFileInfo(texto).fileName() +
                                 tr(") ou Arquivo inexistente.") +
                                 (motivo.isEmpty() ? QString() : QLatin1Char('\n') + motivo));
            }
        } else if (extensao == QLatin1String(".TXT")) {
            if (QFileInfo(escolhido).isFile()) {
                ImportaArquivoPreSumario(info.absoluteFilePath());
            } else {
                widgets::MessageService::error(
                    &m_tela, QDir::toNativeSeparators(conversor) + QLatin1Char('\n') +
                                 QDir::toNativeSeparators(escolhido) + QLatin1Char('\n') +
                                 QDir::toNativeSeparators(escolhido) + QLatin1Char('\n') +
                                 tr("OPERAÇÃO CANCELADA! Falha na geração do Arquivo (") + info.fileName() +
                                 tr(") ou Arquivo inexistente."));
            }
        } else {
            // A spreadsheet or any other file read as if it were the text would import whatever
            // its bytes happen to hold.
            widgets::MessageService::error(
                &m_tela, tr("O arquivo %1 não é um pré-sumário em PDF (.pdf) nem em texto (.txt). Nenhum D.I.A. "
                            "foi importado.")
                             .arg(QDir::toNativeSeparators(escolhido)));
        }
    }
    recarregaDia();
}

void PreSumarioImport::ImportaArquivoPreSumario(const QString& arquivoTexto, const QString& documento)
{
    PreSumarioReader leitor;
    QString erro;
    if (!leitor.open(arquivoTexto, &erro))
        throw widgets::InputError(erro);

    db::Query& gta = *m_tela.MainTable;
    PreSumarioImportador importador(*gta.connection(),
                                    gta.fieldByName(QStringLiteral("ID_ORDEM_COMPRA_GADO"))->asInteger(),
                                    gta.fieldByName(QStringLiteral("ID_GTA"))->asInteger());
    if (m_dia.isValid())
        importador.setDataReferencia(m_dia);

    // The bar follows the bytes read: the count of lines is not known before the end.
    constexpr int Passos = 1000;
    QProgressDialog progresso(tr("Importando o pré-sumário..."), tr("Cancelar"), 0, Passos, &m_tela);
    progresso.setObjectName(QStringLiteral("ProgressoPreSumario"));
    progresso.setWindowTitle(tr("Importar Pré-Sumário"));
    progresso.setWindowModality(Qt::WindowModal);
    progresso.setMinimumDuration(0);
    progresso.setAutoReset(false);
    progresso.setAutoClose(false);
    progresso.setValue(0);
    m_progresso = &progresso;
    QElapsedTimer desdeDesenho;
    desdeDesenho.start();
    const auto avanca = [&](int feitas, qint64 lido, qint64 total) {
        emit linhaImportando(feitas);
        // the dialog answers the user a few times a second; drawing every line would cost more
        // than the line itself
        if (feitas == 0 || desdeDesenho.elapsed() >= 100 || progresso.wasCanceled()) {
            progresso.setLabelText(tr("Linha %1 (%2% do arquivo)").arg(feitas + 1).arg(total > 0 ? lido * 100 / total : 100));
            progresso.setValue(total > 0 ? int(lido * Passos / total) : 0);
            desdeDesenho.restart();
        }
        return !progresso.wasCanceled();
    };
    PreSumarioReader::Line linha;
    m_resultado = importador.importa([&] { return leitor.next(&linha) ? &linha : nullptr; }, leitor.size(),
                                     [&] { return leitor.position(); }, avanca);
    m_progresso = nullptr;
    progresso.close();
    if (!leitor.error().isEmpty()) {
        // what was read before stays imported, as the user is told
        throw widgets::InputError(tr("O arquivo %1 não pôde ser lido até o fim: %2\n%3 D.I.A.'s das linhas lidas antes "
                                     "foram importados.")
                                      .arg(QDir::toNativeSeparators(arquivoTexto), leitor.error())
                                      .arg(m_resultado.importadas));
    }
    mostraResultado(documento.isEmpty() ? arquivoTexto : documento);
}

void PreSumarioImport::mostraResultado(const QString& documento)
{
    const PreSumarioImportador::Resultado& r = m_resultado;
    const QString contagem = tr("Linhas de D.I.A. no documento: %1. Importadas: %2. Já cadastradas (ignoradas): %3. "
                                "Recusadas: %4.")
                                 .arg(r.encontradas)
                                 .arg(r.importadas)
                                 .arg(r.duplicadas)
                                 .arg(r.recusadas);
    if (!r.falhaBanco.isEmpty()) {
        widgets::MessageService::error(&m_tela, tr("A importação parou na linha %1: %2 Nenhum D.I.A. deste arquivo foi "
                                                   "gravado.")
                                                    .arg(r.ultimaLinha)
                                                    .arg(r.falhaBanco) +
                                                    QLatin1Char('\n') + r.erroConexao);
    } else if (r.conexaoPerdida) {        widgets::MessageService::error(
            &m_tela, tr("A conexão com o banco de dados foi perdida na linha %1. Nenhum D.I.A. deste arquivo foi "
                        "gravado (%2 mantidos).")
                             .arg(r.ultimaLinha)
                             .arg(r.importadas) +
                         QLatin1Char('\n') + r.erroConexao);
    } else if (r.cancelada) {
        widgets::MessageService::information(
            &m_tela, tr("Importação cancelada na linha %1. %2 D.I.A.'s importados até ali foram mantidos.")
                             .arg(r.ultimaLinha)
                             .arg(r.importadas) +
                         QLatin1Char('\n') + contagem);
    } else if (r.encontradas == 0) {
        widgets::MessageService::warning(
            &m_tela, tr("Nenhuma linha de D.I.A. encontrada no documento %1. Nenhum D.I.A. foi importado.")
                         .arg(QDir::toNativeSeparators(documento)));
    } else if (!r.falhas.isEmpty()) {
        widgets::MessageService::error(
            &m_tela, tr("Alguns DIA's não foram importados. Por favor verifique se o arquivo está correto.") +
                         QLatin1Char('\n') + r.ultimoMotivo + QLatin1Char('\n') + contagem);
    } else {
        widgets::MessageService::information(&m_tela, tr("DIA's impotados com sucesso!") + QLatin1Char('\n') + contagem);
    }
    if (!r.falhas.isEmpty())
        mostraFalhas();
}

void PreSumarioImport::mostraFalhas()
{
    QDialog dialogo(&m_tela);
    dialogo.setObjectName(QStringLiteral("F_PreSumarioFalhas"));
    dialogo.setWindowTitle(tr("Linhas não importadas"));
    auto* layout = new QVBoxLayout(&dialogo);
    const int listadas = int(m_resultado.falhas.size());
    auto* titulo = new QLabel(listadas < m_resultado.recusadas
                                  ? tr("%1 linha(s) do arquivo não foram importadas; as primeiras %2:")
                                        .arg(m_resultado.recusadas)
                                        .arg(listadas)
                                  : tr("%1 linha(s) do arquivo não foram importadas:").arg(listadas),
                              &dialogo);
    layout->addWidget(titulo);
    // One row per line: its number, its text as read, and the reason, which takes the width left
    // and wraps, so that a long database message reads whole at any size of the window.
    auto* grade = new QTableWidget(int(m_resultado.falhas.size()), 3, &dialogo);
    grade->setObjectName(QStringLiteral("GridFalhas"));
    grade->setHorizontalHeaderLabels({tr("Linha"), tr("Texto da linha"), tr("Motivo")});
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setWordWrap(true);
    grade->verticalHeader()->hide();
    const QFont fixa = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    QStringList texto;
    for (int i = 0; i < m_resultado.falhas.size(); ++i) {
        const PreSumarioImportador::Falha& f = m_resultado.falhas[i];
        auto* numero = new QTableWidgetItem(QString::number(f.linha));
        numero->setTextAlignment(Qt::AlignRight | Qt::AlignTop);
        auto* linha = new QTableWidgetItem(f.texto);
        linha->setFont(fixa);
        linha->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
        auto* motivo = new QTableWidgetItem(f.motivo);
        motivo->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
        grade->setItem(i, 0, numero);
        grade->setItem(i, 1, linha);
        grade->setItem(i, 2, motivo);
        texto << tr("Linha %1: %2  →  %3").arg(f.linha).arg(f.texto, f.motivo);
    }
    QHeaderView* cabecalho = grade->horizontalHeader();
    cabecalho->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    cabecalho->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    cabecalho->setSectionResizeMode(2, QHeaderView::Stretch);
    cabecalho->setMinimumSectionSize(60);
    grade->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    layout->addWidget(grade, 1);
    auto* botoes = new QDialogButtonBox(QDialogButtonBox::Ok, &dialogo);
    QPushButton* copiar = botoes->addButton(tr("Copiar"), QDialogButtonBox::ActionRole);
    copiar->setObjectName(QStringLiteral("B_Copiar"));
    const QString copia = texto.join(QLatin1Char('\n'));
    QObject::connect(copiar, &QPushButton::clicked, grade, [copia] { QApplication::clipboard()->setText(copia); });
    QObject::connect(botoes, &QDialogButtonBox::accepted, &dialogo, &QDialog::accept);
    layout->addWidget(botoes);
    dialogo.resize(860, 360);
    dialogo.exec();
}

} // namespace lots
