#pragma once
// Moves the DIAs ticked on a permit to another permit of the same purchase order. The caller fills
// key 1 of the selection list TAVRO.CLAUSULA_IN with the DIAs, sets the four origin fields and
// shows the dialog; the user picks the target permit by its receipt number or by search and
// confirms; one update gives every listed DIA the target permit, and the permit's DIA register is
// read again. The dialog stays open after a transfer.

#include "framework/TF_Single_Form5.h"

class QLabel;
class QLineEdit;
class QToolButton;

namespace search {
class TF_PesquisaGlobal5;
}

namespace lots {

class TF_LotesRastreadosD7Detalhe;

class TF_LotesRastreadosTransferir : public framework::TF_Single_Form5 {
    Q_OBJECT
public:
    // The GTA screen owns the dialog; its DIA register is reloaded after a transfer.
    explicit TF_LotesRastreadosTransferir(TF_LotesRastreadosD7Detalhe& tela);
    ~TF_LotesRastreadosTransferir() override;

    // The origin permit, set by the caller before showing.
    int v_OrdemCompra = 0;
    int v_Recebimento = 0;
    int v_IdLoteAbate = 0; // 0 when the origin has no slaughter lot
    int v_idGTAOrigem = 0;
    // The chosen target permit; 0 while none is chosen.
    int v_idGTA = 0;

    framework::ToolBarButton* const B_CONFIRMA;
    QLabel* const Label1;
    QLabel* const Label2;
    QLabel* const Label3;
    QLineEdit* const edtRecebimento;
    QToolButton* const b_recebimento;
    QLabel* const txtRecebimento;

    // The search for a target permit of the order (b_recebimento, F3 in the box).
    void b_recebimentoClick();
    // The typed receipt looked up (Enter in the box, leaving it).
    void edtRecebimentoExit();
    void B_CONFIRMAClick();

protected:
    void FormShow() override;
    bool FormKeyPress(QKeyEvent& key) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void retranslateUi() override;

private:
    enum class Forma { Pesquisa, Digitada };
    // Describes the target; false (after the warning, with the target cleared) when none qualifies.
    bool descreve(Forma forma);
    void naoLocalizado();
    search::TF_PesquisaGlobal5& pesquisa();

    TF_LotesRastreadosD7Detalhe& m_tela;
    search::TF_PesquisaGlobal5* m_pesquisa = nullptr;
    // The text last looked up, so that Enter and the following exit do not ask twice.
    QString m_conferido;
    bool m_conferindo = false;
};

} // namespace lots
