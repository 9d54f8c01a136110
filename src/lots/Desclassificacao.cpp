/*
 * Disqualifies a permit's lot or single DIAs, and undoes it, working on the permit and DIA rows
 * that the GTA screen and its DIA register already hold open. A click first passes checks read
 * from the database, then the user's confirmation or choice of reasons. The chosen codes go into a
 * selection list under a key of their own before the reason rows are inserted. Lot changes run
 * through naTransacao and DIA changes through the register's gravaJunto, so that reasons and flags
 * are written or dropped together. A cancelled dialog leaves reasons and flags as they were.
 */
#include "Desclassificacao.h"

#include "DiaRegister.h"
#include "HistoricoAnomalia.h"
#include "TF_LotesRastreadosD7.h"
#include "TF_LotesRastreadosD7Detalhe.h"

#include "db/Abort.h"
#include "db/Connection.h"
#include "db/Field.h"
#include "db/Query.h"
#include "host/DbRoutines.h"
#include "search/TF_PesquisaMultiplaSelecao.h"
#include "widgets/DBLookupComboBox.h"
#include "widgets/ErrorReporter.h"
#include "widgets/MessageService.h"
#include "widgets/ScopeExit.h"

#include <QScopeGuard>

#include <memory>

namespace lots {

namespace {

// The column names of the pick lists below, as the search dialog shows them in the user's language.
[[maybe_unused]] const char* const kColunasPesquisa[] = {QT_TRANSLATE_NOOP("search::Column", "Motivo"), QT_TRANSLATE_NOOP("search::Column", "Descrição")};

const QString kGtaDesclassificada = QStringLiteral(
    " select 1 from tavro_pec.historico_anomalia_gta h where h.id_gta = :id_gta");

// The history rows carry only the DIA, so the permit is reached through the dia table. One DIA
// with one reason is enough to give a row.
const QString kDiaDesclassificado = QStringLiteral(
    " select 1 from tavro_pec.historico_anomalia_dia h join tavro_pec.dia d on h.id_dia = d.id_dia"
    " where d.id_gta = :id_gta");

// The chooser's selection-list keys.
constexpr int kChaveLote = 10;
// Differs from the lot's key and from key 1, which the register uses for its ticked DIAs, so that
// filling one list does not disturb another.
constexpr int kChaveDia = 11;

bool podeFocar(const QWidget* w) { return w && w->isVisible() && w->isEnabled() && w->focusPolicy() != Qt::NoFocus; }

// The columns of the permit that the disqualification changes, as they were before it.
const char* const kCamposDesclassificacao[] = {"DESCLASSIFICADO", "DATA_DESCLASSIFICACAO", "USUARIO_DESCLASSIFICACAO",
                                               "MOTIVO_DESCLASSIFICACAO", "JUSTIFICATIVA"};

} // namespace

// blocos is declared before m_tela and so is initialised first: its initialiser must use the
// parameter tela, since m_tela has no value yet.
Desclassificacao::Desclassificacao(TF_LotesRastreadosD7Detalhe* tela)
    : QObject(tela),
      blocos(new HistoricoAnomalia(tela->lista()->database(), tela)),
      m_tela(tela)
{
    setObjectName(QStringLiteral("Desclassificacao"));
}

Desclassificacao::~Desclassificacao() = default;

db::Query& Desclassificacao::gta() const { return *m_tela->MainTable; }

db::Query& Desclassificacao::dia() const { return *m_tela->RegistroDia->Q_Dia; }

// Puts the row in edit unless it is already being edited or inserted, so the callers can set
// fields without knowing its state.
void Desclassificacao::editaDia()
{
    const db::Query::State s = dia().state();
    if (s != db::Query::State::Edit && s != db::Query::State::Insert)
        dia().edit();
}

// ---- refusals

bool Desclassificacao::ValidaSequenciaLote()
{
    // Only a setting of 1 makes the lot compulsory. With any other value, or once ID_LOTE_ABATE is
    // filled, the check passes without a message.
    if (m_tela->lista()->cadastrarGtaLoteAbate() != 1 || !gta().fieldByName(QStringLiteral("ID_LOTE_ABATE"))->isNull())
        return true;
    widgets::MessageService::error(m_tela, tr("OPERAÇÃO NÃO PERMITIDA! Antes de Desclassificar o Lote/DIA é necessário "
                                              "informar a Sequência do Lote. Por favor verifique!"));
    if (podeFocar(m_tela->cmbSeqLote))
        m_tela->cmbSeqLote->setFocus(Qt::OtherFocusReason);
    return false;
}

bool Desclassificacao::ValidaGtaNaoDesclassificada()
{
    // Asks the database rather than the row on the screen, so that reasons another station has
    // committed count too.
    const db::ResultSet r = m_tela->lista()->database()->query(
        kGtaDesclassificada,
        db::Params().setInteger(QStringLiteral("id_gta"), gta().fieldByName(QStringLiteral("ID_GTA"))->asInteger()));
    if (r.isEmpty())
        return true;
    widgets::MessageService::error(m_tela, tr("OPERAÇÃO NÃO PERMITIDA! GTA desclassificada! Por favor verifique!"));
    return false;
}

bool Desclassificacao::ValidaDiaNaoDesclassificado()
{
    const db::ResultSet r = m_tela->lista()->database()->query(
        kDiaDesclassificado,
        db::Params().setInteger(QStringLiteral("id_gta"), gta().fieldByName(QStringLiteral("ID_GTA"))->asInteger()));
    if (r.isEmpty())
        return true;
    widgets::MessageService::error(m_tela, tr("OPERAÇÃO NÃO PERMITIDA! Existem DIA´s desclassificados para esta Guia "
                                              "de Trânsito. Por favor verifique!"));
    return false;
}

// ---- the reasons

QString Desclassificacao::motivosLote(qint64 idGta)
{
    // A null ativo counts as active through nvl. Reasons the permit already has are left out, so
    // the same one cannot be picked twice. The id is written into the text because the search
    // dialog is given plain SQL without parameters; being a qint64, it can only add digits and a
    // sign.
    return QStringLiteral("SELECT m.sigla \"Motivo\", m.descricao \"Descrição\""
                          " FROM tavro_pec.motivo_desclassificacao m"
                          " WHERE m.visib_curral = 1"
                          " AND nvl(m.ativo,1) = 1"
                          " AND NOT EXISTS (SELECT 1 FROM tavro_pec.historico_anomalia_gta h"
                          " WHERE h.motivo_desclassificacao = m.sigla AND h.id_gta = ")
           + QString::number(idGta) + QLatin1Char(')');
}

QString Desclassificacao::motivosDia(qint64 idDia)
{
    return QStringLiteral("SELECT M.SIGLA \"Motivo\", M.DESCRICAO \"Descrição\""
                          " FROM TAVRO_PEC.MOTIVO_DESCLASSIFICACAO M"
                          " WHERE VISIB_CURRAL = 1"
                          " AND NVL(ATIVO,1) = 1"
                          " AND NOT EXISTS (SELECT 1 FROM TAVRO_PEC.HISTORICO_ANOMALIA_DIA HD"
                          " WHERE HD.MOTIVO_DESCLASSIFICACAO = M.SIGLA AND HD.ID_DIA = ")
           + QString::number(idDia) + QLatin1Char(')');
}

// The callers depend on two different empty answers: no value means the dialog was cancelled and
// they leave silently, while an empty list means nothing was picked and they warn.
std::optional<QStringList> Desclassificacao::escolheMotivos(const QString& sql)
{
    auto dialogo = std::make_unique<search::TF_PesquisaMultiplaSelecao>(m_tela->lista()->database(), nullptr);
    search::F_PesquisaMultiplaSelecao = dialogo.get();
    return dialogo->Open(sql, 1, 2, 3);
}

// Reuses the register's own query, closed first so that the new receipt takes effect on opening.
// It stays open on that receipt afterwards.
bool Desclassificacao::temCarcacasPesadas(qint64 idRecebimento)
{
    db::Query* rastreabilidade = m_tela->RegistroDia->Q_Rastreabilidade;
    rastreabilidade->close();
    rastreabilidade->params().setInteger(QStringLiteral("ID_RECEBIMENTO_GADO"), idRecebimento);
    rastreabilidade->open();
    return !rastreabilidade->isEmpty();
}

// ---- the lot

void Desclassificacao::b_DesclassificaClick()
{
    // A DIA still being edited is posted first, which runs the register's checks and writes it. If
    // they refuse it, the exception ends the click before anything is done to the lot.
    const db::Query::State estadoDia = dia().state();
    if (estadoDia == db::Query::State::Edit || estadoDia == db::Query::State::Insert)
        dia().post();
    // Both checks also stand before the undoing, since the direction is chosen only further down.
    if (!ValidaSequenciaLote() || !ValidaDiaNaoDesclassificado())
        return;
    const qint64 idGta = gta().fieldByName(QStringLiteral("ID_GTA"))->asInteger();
    const qint64 idRecebimento = gta().fieldByName(QStringLiteral("ID_RECEBIMENTO_GADO"))->asInteger();
    // whatever comes of it, the reasons page shows what the database holds now
    const auto rearranja = qScopeGuard([this] {
        // This runs when the scope is left, possibly while an exception is already on its way. A
        // second one escaping from here would end the program, so errors are handled inside the
        // guard.
        widgets::ErrorReporter::guard([this] {
            m_tela->AbreMotivos();
            // the user stays where he disqualified the lot from
            m_tela->AtualizaAbasModelo(true);
        });
    });
    // Codes left from an earlier click would otherwise be taken along with the new ones.
    host::LimpaClausulaIn(kChaveLote);
    if (m_tela->loteDesclassificado())
        classificaLote(idRecebimento, idGta);
    else
        desclassificaLote(idRecebimento, idGta);
}

void Desclassificacao::desclassificaLote(qint64 idRecebimento, qint64 idGta)
{
    const QString pergunta = temCarcacasPesadas(idRecebimento)
                                 ? tr("Deseja realmente Desclassificar todas as Carcaças pesadas deste lote?")
                                 : tr("Deseja realmente Desclassificar o lote?");
    if (!widgets::MessageService::confirm(m_tela, pergunta, widgets::MsgIcon::Warning))
        return;
    const std::optional<QStringList> motivos = escolheMotivos(motivosLote(idGta));
    if (!motivos)
        return;
    for (const QString& motivo : *motivos)
        host::InsereClausulaIn(kChaveLote, motivo);
    if (motivos->isEmpty()) {
        widgets::MessageService::warning(m_tela, tr("É Necessário selecionar um motivo!"));
        return;
    }
    // Saves whatever else was being edited in the permit before the transaction starts, so that a
    // rollback does not take it along. Altera then puts the row back in edit for the fields set
    // below.
    m_tela->Grava();
    m_tela->Altera();
    naTransacao([&] {
        // The reasons are not passed as arguments: they were put in the selection list under
        // kChaveLote above.
        blocos->insereAnomaliaLote(idRecebimento, idGta);
        m_tela->mostraLoteDesclassificado(true);
        gta().fieldByName(QStringLiteral("DESCLASSIFICADO"))->setValue(1);
        gta().fieldByName(QStringLiteral("DATA_DESCLASSIFICACAO"))->setValue(host::DataServidor());
        gta().fieldByName(QStringLiteral("USUARIO_DESCLASSIFICACAO"))->setValue(host::UsuarioBanco());
        // Saving inside the work puts the flag, date and user in the same commit as the reasons.
        m_tela->Grava();
        m_tela->Altera();
    });
}

void Desclassificacao::classificaLote(qint64 idRecebimento, qint64 idGta)
{
    if (!widgets::MessageService::confirm(
            m_tela, tr("Deseja realmente cancelar a desclassificação que foi feita no lote?"), widgets::MsgIcon::Warning))
        return;
    m_tela->Grava();
    m_tela->Altera();
    naTransacao([&] {
        blocos->apagaAnomaliaLote(idRecebimento, idGta);
        for (const char* campo : kCamposDesclassificacao)
            gta().fieldByName(QString::fromLatin1(campo))->clear();
        // The loop has just cleared this field with the others; it must end as 0, not null.
        gta().fieldByName(QStringLiteral("DESCLASSIFICADO"))->setValue(0);
        m_tela->mostraLoteDesclassificado(false);
        m_tela->Grava();
        m_tela->Altera();
    });
}

// A transaction already open is joined, and is also committed or rolled back here. The register's
// gravaJunto differs: it leaves such a transaction to whoever started it.
void Desclassificacao::naTransacao(const std::function<void()>& work)
{
    db::Connection* conexao = m_tela->Q_Transsacao->connection();
    QVariantList antes;
    // Kept in the order of kCamposDesclassificacao, because the restoring loop pairs value and
    // field by index.
    for (const char* campo : kCamposDesclassificacao)
        antes << gta().fieldByName(QString::fromLatin1(campo))->value();
    const bool estavaDesclassificado = m_tela->loteDesclassificado();
    // Compared after a failure to tell whether the permit was read again meanwhile, in which case
    // the values kept here no longer apply.
    const int leitura = m_tela->leituraDaGta();
    try {
        if (!conexao->inTransaction())
            conexao->startTransaction();
        work();
        if (conexao->inTransaction())
            conexao->commit();
    } catch (...) {
        // the database keeps nothing of it, and neither does the permit row on the screen: a later
        // save would otherwise write a flag whose reasons were rolled back
        try {
            if (conexao->inTransaction())
                conexao->rollback();
        } catch (...) {
        }
        // a permit read again under the failure shows what is stored: nothing to give back
        if (m_tela->leituraDaGta() == leitura) {
            try {
                // Values can only be given back to a row in edit, and the failure may have come
                // after Grava had left it in Browse.
                if (gta().state() == db::Query::State::Browse)
                    m_tela->Altera();
                for (int i = 0; i < int(std::size(kCamposDesclassificacao)); ++i) {
                    db::Field* f = gta().fieldByName(QString::fromLatin1(kCamposDesclassificacao[i]));
                    // Only fields the work changed are written. If the flag was 0 and the work set
                    // it to 1, it goes back to 0; an untouched JUSTIFICATIVA is left alone.
                    if (f->value() != antes.at(i))
                        f->setValue(antes.at(i));
                }
                m_tela->mostraLoteDesclassificado(estavaDesclassificado);
            } catch (...) {
            }
        }
        // The inner handlers have ended by now, so this passes on the original error, not one from
        // the rollback or the restoring.
        throw;
    }
}

// ---- single DIAs

bool Desclassificacao::DTVDiaColumn2PropertiesChange(const QVariant& pedido)
{
    // a change typed in the row before is posted first, on its own, with its own checks
    dia().checkBrowseMode();
    // True without any change: the request counts as dealt with and the box keeps its value.
    if (dia().state() != db::Query::State::Browse)
        return true;
    // the box changes only once the DIA's reasons are written with it: a refusal, a cancel or a
    // failure leaves it, and the table, as they were
    if (!ValidaSequenciaLote() || !ValidaGtaNaoDesclassificada())
        return true;
    DiaRegister* registro = m_tela->RegistroDia;
    if (pedido.toInt() == 1) {
        // the reasons of a disqualified DIA can be chosen: the rule of the row's rights for a ticked box,
        // which the row follows again whatever the chooser comes to
        registro->setColunaEditavel(DiaRegister::ColCodigo, true);
        // Reads the flag as it stands on leaving: 1 after a successful choice keeps the column
        // open, 0 after a cancel or failure closes it again.
        const auto regra = widgets::onScopeExit([&] {
            registro->setColunaEditavel(DiaRegister::ColCodigo,
                                        dia().fieldByName(QStringLiteral("DESCLASSIFICADO"))->asInteger() == 1);
        });
        DTVDiaColumn3PropertiesButtonClick();
        return true;
    }
    const qint64 idDia = dia().fieldByName(QStringLiteral("ID_DIA"))->asInteger();
    // Within gravaJunto the post below does not write at once. The row goes to the database after
    // the work, in the same transaction as the removal of the reasons.
    registro->gravaJunto([&] {
        blocos->apagaAnomaliaDia(idDia);
        editaDia();
        // Of these, only MOTIVO_DESCLASSIFICACAO is a column the register's update writes. The
        // other three come from the select and are cleared so that the grid stops showing them.
        for (const char* campo : {"CODIGO", "DESCRICAO", "MOTIVO_DESCLASSIFICACAO", "MOTIVOS_DESCLAS"})
            dia().fieldByName(QString::fromLatin1(campo))->clear();
        dia().fieldByName(QStringLiteral("DESCLASSIFICADO"))->setValue(0);
        dia().post();
    });
    registro->setColunaEditavel(DiaRegister::ColCodigo, false);
    return true;
}

void Desclassificacao::DTVDiaColumn3PropertiesButtonClick()
{
    QString motivos = dia().fieldByName(QStringLiteral("MOTIVOS_DESCLAS"))->asString();
    host::LimpaClausulaIn(kChaveDia);
    const QVariant idDia = dia().fieldByName(QStringLiteral("ID_DIA"))->value();
    DiaRegister* registro = m_tela->RegistroDia;
    // setColunaEditavel records the right at once, although the grid's column follows later, so a
    // right granted by the ticked box just before is already seen here.
    if (!registro->colunaEditavel(DiaRegister::ColCodigo))
        return;
    // cancelled: nothing is done, the DIA keeps the reasons and the box it has
    const std::optional<QStringList> escolhidos = escolheMotivos(motivosDia(idDia.toLongLong()));
    if (!escolhidos)
        return;
    if (escolhidos->isEmpty()) {
        widgets::MessageService::warning(m_tela, tr("É Necessário selecionar um motivo!"));
        return;
    }
    // The text continues the reasons the DIA had, while the list gets only the new codes. With "A"
    // present and "B" and "C" chosen, the text becomes "A, B, C" and the list holds B and C.
    for (const QString& codigo : *escolhidos) {
        motivos = motivos.isEmpty() ? codigo : motivos + QStringLiteral(", ") + codigo;
        host::InsereClausulaIn(kChaveDia, codigo);
    }
    const qint64 idRecebimento = gta().fieldByName(QStringLiteral("ID_RECEBIMENTO_GADO"))->asInteger();
    // every DIA's reasons with its box, in one transaction: all of them or none
    const auto desclassifica = [&](qint64 id) {
        blocos->insereAnomaliaDia(idRecebimento, id);
        editaDia();
        dia().fieldByName(QStringLiteral("DESCLASSIFICADO"))->setValue(1);
        dia().fieldByName(QStringLiteral("MOTIVOS_DESCLAS"))->setValue(motivos);
        // Posting runs the register's checks, such as the number's length and the age in months. A
        // refusal throws and undoes the whole gravaJunto.
        dia().post();
    };
    // With no tick or a single one, the current row is taken, whether ticked or not. From two
    // ticks on, only ticked rows are done, so an unticked current row is left out.
    if (!registro->MaisDeUmDiaSelecionado()) {
        registro->gravaJunto([&] { desclassifica(idDia.toLongLong()); });
        return;
    }
    if (!widgets::MessageService::confirm(
            m_tela, tr("Deseja Inserir os motivos (%1), para todos registros selecionados?").arg(motivos)))
        return;
    QString parou;
    // The loop moves through the register; the user is brought back to the DIA he started from, on
    // success and on failure alike.
    const auto volta = widgets::onScopeExit([&] { dia().locate(QStringLiteral("ID_DIA"), idDia); });
    try {
        registro->gravaJunto([&] {
            for (dia().first(); !dia().eof(); dia().next()) {
                if (dia().fieldByName(QStringLiteral("TRANSFERIR"))->asInteger() != 1)
                    continue;
                // Noted before the row is handled, so that after a refusal it names the DIA that
                // stopped the run.
                parou = dia().fieldByName(QStringLiteral("NUMERO_DIA"))->asString();
                desclassifica(dia().fieldByName(QStringLiteral("ID_DIA"))->asInteger());
            }
        });
    } catch (const db::Abort&) {
        // a row's checks refused it (and said why): the user learns which one, and that none went
        widgets::MessageService::warning(m_tela, tr("O D.I.A. %1 não foi gravado: nenhum dos D.I.A.s selecionados "
                                                    "foi desclassificado.")
                                                     .arg(parou));
        // By now gravaJunto has rolled back its own transaction and cancelled the pending rows.
        // Errors other than Abort skip this message and go on unchanged.
        throw;
    }
}

} // namespace lots
