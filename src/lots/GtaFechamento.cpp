#include "GtaFechamento.h"

#include "DiaRegister.h"
#include "GtaHeaderPanel.h"
#include "TF_LotesRastreadosD7.h"
#include "TF_LotesRastreadosD7Detalhe.h"

#include "db/Field.h"
#include "db/Query.h"
#include "host/ControlState.h"
#include "host/DbRoutines.h"
#include "widgets/DBEdit.h"
#include "widgets/MessageService.h"

#include <QAbstractButton>
#include <QVariant>

namespace lots {

namespace {

// The procedure's call, padded as the host writes its blocks, with the permit bound as :id_gta.
QStringList bloco(const char* procedimento)
{
    // The procedure name is placed in the text because a bind variable cannot stand for it;
    // callers pass fixed literals. The commit ends the session's whole transaction, including
    // earlier uncommitted work on that connection.
    return {QStringLiteral(" begin                                   "),
            QStringLiteral("  tavro_pec.pkg_gta.%1(:id_gta); ").arg(QString::fromLatin1(procedimento)),
            QStringLiteral("  commit ;                               "),
            QStringLiteral(" end;                                    ")};
}

// The state a toolbar button had before the lock took it, given back when the permit is reopened.
const char* const kAntesDaTrava = "habilitadoAntesDoFechamento";

} // namespace

const QStringList& GtaFechamento::botoesTravados()
{
    static const QStringList nomes = {QStringLiteral("b_Desclassifica"), QStringLiteral("B_ImportarPreSumario")};
    return nomes;
}

void GtaFechamento::trava(TF_LotesRastreadosD7Detalhe& tela, bool aberta, bool restauraBotoes)
{
    // The cast gives the braced list one element type, which the loop needs to deduce it.
    for (QWidget* w : {static_cast<QWidget*>(tela.Panel1), tela.TabGuia072006, tela.TabGuia011995, tela.TabSheet2,
                       tela.RegistroDia->Panel2})
        host::HabilitaControles(w, aberta);
    // Runs after the panel's controls were switched as a group, so the register has the last word
    // on its own buttons.
    tela.RegistroDia->AtualizaEstadoFechamento(aberta);
    for (const QString& nome : botoesTravados()) {
        auto* b = tela.findChild<QAbstractButton*>(nome);
        if (!b)
            continue;
        if (!aberta) {
            b->setProperty(kAntesDaTrava, b->isEnabled());
            b->setEnabled(false);
            continue;
        }
        const QVariant antes = b->property(kAntesDaTrava);
        // An invalid QVariant removes the property. It goes even when nothing is restored, so an
        // old state cannot reappear at a later unlocking.
        b->setProperty(kAntesDaTrava, QVariant());
        if (restauraBotoes && antes.isValid())
            b->setEnabled(antes.toBool());
    }
}

bool GtaFechamento::editando() const
{
    const db::Query::State s = m_tela.MainTable->state();
    return s == db::Query::State::Edit || s == db::Query::State::Insert;
}

void GtaFechamento::btnFecharClick()
{
    if (m_tela.btnFechar->text() == tr("&Fechar"))
        fecha();
    else
        reabre();
}

void GtaFechamento::fecha()
{
    // pending edits are saved first; a save rule that refuses them stops the closing
    if (editando()) {
        // Moving the focus makes the control being typed in handle its focus loss before the row
        // is saved.
        QWidget* numero = m_tela.DBEdit1;
        if (numero->isVisible() && numero->isEnabled())
            numero->setFocus(Qt::OtherFocusReason);
        m_tela.Grava();
        m_tela.Altera();
    }
    // The edits are already saved here, so answering no leaves them saved and the permit open.
    if (!widgets::MessageService::confirm(&m_tela, tr("Deseja Fechar a GTA?")))
        return;
    executaNoServidor("fechar_gta");
    registra(true);
}

void GtaFechamento::reabre()
{
    if (!widgets::MessageService::confirm(&m_tela, tr("Deseja Reabrir a GTA?")))
        return;
    executaNoServidor("reabrir_gta");
    registra(false);
}

void GtaFechamento::executaNoServidor(const char* procedimento)
{
    db::Query bloco_(m_tela.lista()->database());
    bloco_.setSql(bloco(procedimento));
    bloco_.params().setInteger(QStringLiteral("id_gta"),
                               m_tela.MainTable->fieldByName(QStringLiteral("ID_GTA"))->asInteger());
    bloco_.execute();
}

void GtaFechamento::registra(bool fechado)
{
    db::Query& gta = *m_tela.MainTable;
    if (editando())
        gta.post();
    m_tela.Altera();
    const auto campo = [&](const char* nome) { return gta.fieldByName(QString::fromLatin1(nome)); };
    campo("FECHADO")->setValue(qint64(fechado ? 1 : 0));
    if (fechado) {
        campo("DATA_FECHAMENTO")->setValue(host::DataServidor());
        campo("USUARIO_FECHAMENTO")->setValue(host::UsuarioBanco());
    } else {
        campo("DATA_FECHAMENTO")->clear();
        campo("USUARIO_FECHAMENTO")->clear();
    }
    gta.post();
    m_tela.Altera();
    // the caption and the lock follow the row's FECHADO
    m_tela.AtualizaEstadoFechamento(true);
    // the register is read again with the rights of the permit as it now stands: those computed
    // while it was closed (the slaughter's lock among them) no longer hold
    if (m_tela.RegistroDia->Q_Dia->isOpen())
        m_tela.RegistroDia->PageControlGTAChange();
}

} // namespace lots
