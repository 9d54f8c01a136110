#pragma once
// The GTA screen: one animal transit permit of a cattle receipt, entered and kept on the current
// row of the traced-lots list's MainTable. The screen has no query of its own for the permit: every
// bound control edits the list's row through the list's DS_MainTable, and saving runs the list's
// posting rules. The list creates one instance, owns it and reuses it for every new or altered
// permit; closing the screen reads the list again.

#include "TRegistroDIA.h"

#include <memory>

#include "framework/TF_DetailGrid5.h"

class QFrame;
class QLabel;
class QTabWidget;
class QToolButton;

class QKeyEvent;

namespace db {
class Field;
class Query;
} // namespace db

namespace search {
class TF_PesquisaGlobal5;
}

namespace widgets {
class DataSource;
class DBDateEdit;
class DBEdit;
class DBLabel;
class DBLookupComboBox;
class DBGrid;
class DBRadioGroup;
} // namespace widgets

namespace lots {

class TF_LotesRastreadosD7;
class Desclassificacao;
class TF_LotesRastreadosD7DetalheDia;
class DiaRegister;
class GtaFechamento;
class GtaHeaderPanel;
class GtaPermitPanel;
class PreSumarioImport;

class TF_LotesRastreadosD7Detalhe : public framework::TF_DetailGrid5 {
    Q_OBJECT
    // first: the members below are built from it
    TF_LotesRastreadosD7* const m_lista;

public:
    // The list is the owner and parent; its MainTable, DS_MainTable, DS_Empresa, Q_Parametros and
    // slaughter-date box must exist when this is created.
    explicit TF_LotesRastreadosD7Detalhe(TF_LotesRastreadosD7* lista);
    ~TF_LotesRastreadosD7Detalhe() override;

    TF_LotesRastreadosD7* lista() const { return m_lista; }

    // Scratch query for lookups; its statement is replaced before each use.
    db::Query* const Q_Pesquisa;
    // The slaughter lots offered in "Seq. Lote".
    db::Query* const Q_LoteAbate;
    widgets::DataSource* const DS_LoteAbate;
    // Opened when the screen is shown; its connection carries the disqualification transactions.
    db::Query* const Q_Transsacao;

    // Toolbar buttons of the disqualification, the pre-summary import and the closing of the permit.
    framework::ToolBarButton* const b_Desclassifica;
    framework::ToolBarButton* const B_ImportarPreSumario;
    framework::ToolBarButton* const btnFechar;

    // Header panel and its controls.
    GtaHeaderPanel* const Panel1;
    widgets::DBEdit* const DBEdit1;                  // NUMERO_GTA
    widgets::DBEdit* const DBEdit34;                 // SERIE
    widgets::DBEdit* const DBEdit35;                 // UF_GTA
    QToolButton* const SpeedButton1;                 // state search
    widgets::DBDateEdit* const cxDBDataEmissao;      // DATA_EMISSAO
    widgets::DBDateEdit* const cxDBDataValidade;     // DATA_VALIDADE
    QLabel* const lblSeqLote;
    widgets::DBLookupComboBox* const cmbSeqLote;     // unbound; writes ID_LOTE_ABATE
    widgets::DBEdit* const DBEdit19;                 // NUMERO_NOTA_FISCAL_PRODUTOR
    QToolButton* const b_Nota;                       // invoice search
    widgets::DBEdit* const edtCodEstabelecimento;    // CODIGO_ESTAB_ORIGEM
    widgets::DBRadioGroup* const DBRadioGroup3;      // MODELO
    widgets::DBEdit* const DBEdit33;                 // VALOR_GTA
    QFrame* const Panel4;                            // "Lote Desclassificado"

    // The pages: the permit of either model, the DIA register and the disqualification reasons.
    QTabWidget* const PageControlGTA;
    QWidget* const TabGuia072006;
    QWidget* const TabGuia011995;
    QWidget* const TabSheet2;
    QWidget* const tabMotivos;
    // The permit groups, one set shared by both permit pages and moved onto the one shown.
    GtaPermitPanel* const GuiaPermit;
    // The register of the permit's DIAs, the content of the "D.I.A." page.
    DiaRegister* const RegistroDia;
    // The DIA capture dialog, created with the screen and released with it.
    TF_LotesRastreadosD7DetalheDia* const F_LotesRastreadosD7DetalheDia;
    // The import of a pre-summary behind B_ImportarPreSumario.
    PreSumarioImport* const PreSumario;

    // The reasons of the lot's disqualification, on the page tabMotivos.
    db::Query* const Q_Motivos;
    widgets::DataSource* const dsMotivos;
    widgets::DBGrid* const grdMotivo;
    // The disqualification of the lot and of single DIAs.
    Desclassificacao* const desclassificacao;

    // True while the DIA grid is marked in bulk: the DIA row checks are skipped.
    bool vDesabilitaScroll = false;
    // The last DIA row saved here, the defaults of the next new one.
    TRegistroDIA registroDIA;

    // Both sex totals from the ten bracket fields, an empty bracket counting 0.
    void CalculaTotaisSexo();
    // Fills "Seq. Lote" for the permit and preselects its lot.
    void CarregaSequenciaLote();
    // Shows the permit page of the selected model and the reasons page of a disqualified lot. With
    // mantemPagina the user stays on the page he is on while it is still shown (the D.I.A. page
    // after a disqualification of the lot or its undoing); else the permit page comes forward.
    void AtualizaAbasModelo(bool mantemPagina = false);
    // Brings forward the next (passo 1) or previous (passo -1) page that is shown and usable, as
    // Ctrl+Tab and Ctrl+PgDn do from any control of the screen.
    void mudaPagina(int passo);
    // Tab and Enter go through the screen as it is read: the header row by row, then the page.
    void ordenaTab();
    // Locks the permit's controls while it is closed and unlocks them while it is open; after a
    // reopening on the open screen (restauraBotoes) the toolbar buttons that the lock turned off
    // get back the state they had.
    void AtualizaEstadoFechamento(bool restauraBotoes = false);
    // Closes the permit, or reopens a closed one.
    void btnFecharClick();
    // Reads the reasons of the permit's lot again.
    void AbreMotivos();
    // Whether the lot is shown disqualified ("&Classificar Lote" on b_Desclassifica).
    bool loteDesclassificado() const { return m_desclassificado; }
    // The caption of b_Desclassifica and the panel "Lote Desclassificado" for a lot that is or is not
    // disqualified.
    void mostraLoteDesclassificado(bool desclassificado);
    // Saves the permit row. A save over a change that another station made since the row was read
    // writes nothing: the user is told, the screen shows the permit as it now stands and the
    // operation stops (db::Abort).
    void Grava() override;
    // Grows each time the screen reads the permit again after a refused save, so that an operation
    // that failed under it does not give the old copy's values back to the row.
    int leituraDaGta() const { return m_leituraDaGta; }

protected:
    void FormShow() override;
    void FormClose(framework::CloseAction& action) override;
    void B_GravaClick() override;
    void B_SairClick() override;
    void retranslateUi() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    void DBRadioGroup3Click();
    void DBEditOUTRO_DESCRICAOExit();
    void DBEditVACINA_OUTRA_DESCRICAOExit();
    void b_NotaClick();
    bool DBEdit19KeyDown(const QKeyEvent& key);
    void DBEdit19Exit();
    void SpeedButton1Click();
    bool DBEdit35KeyDown(const QKeyEvent& key);
    void DBEdit35Exit();
    bool DBEdit34KeyPress(const QKeyEvent& key);
    void cmbSeqLoteCloseUp();
    void b_DesclassificaClick();
    // The user asks the "Desclassificado" box of the current DIA row for pedido; true when taken over.
    bool DTVDiaColumn2PropertiesChange(const QVariant& pedido);
    // The reason chooser of the current DIA (the button of the hidden "Código" column).
    void DTVDiaColumn3PropertiesButtonClick();
    // The user selected a page: the "D.I.A." page loads its register.
    void PageControlGTAChange();

private:
    db::Query& gta() const;
    db::Field* campo(const char* name) const;
    widgets::DataSource* dsGta() const;
    bool editando() const;
    // Sets a 0/1 flag from whether a description holds text.
    void marcaPelaDescricao(const char* flag, const char* descricao);
    void mostraDesclassificacao();
    search::TF_PesquisaGlobal5& pesquisa();
    void devolveFoco(QWidget* w);
    // A DIA being altered in the grid is posted before the permit is saved or left.
    void postaDia();

    // The permit read again into the row, edits dropped; false when it is gone.
    bool releGta();

    bool m_desclassificado = false;
    bool m_fechado = false;
    int m_leituraDaGta = 0;
    std::unique_ptr<GtaFechamento> m_fechamento;
    // Used only where the module's shared search dialog does not exist.
    search::TF_PesquisaGlobal5* m_pesquisa = nullptr;
};

} // namespace lots
