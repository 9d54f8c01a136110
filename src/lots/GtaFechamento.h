#pragma once
// Closing and reopening a permit on the GTA screen, and the lock that a closed permit puts on the
// screen's controls. The server does the closing itself (tavro_pec.pkg_gta.fechar_gta and
// reabrir_gta, each committed at once); the screen then records the closing on the permit row,
// which the next save writes, and locks or unlocks its controls.

#include <QCoreApplication>
#include <QStringList>

class QWidget;

namespace lots {

class TF_LotesRastreadosD7Detalhe;

class GtaFechamento {
    Q_DECLARE_TR_FUNCTIONS(lots::GtaFechamento)
public:
    explicit GtaFechamento(TF_LotesRastreadosD7Detalhe& tela) : m_tela(tela) {}

    // "&Fechar" closes the permit, any other caption reopens it.
    void btnFecharClick();

    // The toolbar buttons of other parts of the screen that a closed permit turns off, found by
    // objectName so that a button is covered as soon as the screen has it.
    static const QStringList& botoesTravados();
    // Locks (aberta false) or unlocks the header, the permit and DIA pages and the DIA button panel,
    // and turns the toolbar buttons above off while the permit is closed. Their owners decide when
    // they are on: unlocking leaves them as they are, except that restauraBotoes (a reopening on the
    // open screen) gives them back the state they had when the lock took them.
    static void trava(TF_LotesRastreadosD7Detalhe& tela, bool aberta, bool restauraBotoes);

private:
    void fecha();
    void reabre();
    // The server procedure in its block, committed right after the call.
    void executaNoServidor(const char* procedimento);
    // The closing recorded on the permit row (posted, back into edit), then the screen follows it.
    void registra(bool fechado);
    bool editando() const;

    TF_LotesRastreadosD7Detalhe& m_tela;
};

} // namespace lots
