#pragma once
// The traced-lots list ("Lotes Rastreados"), the screen the host opens: for a company and a
// slaughter date, every cattle receipt of the purchase orders with a slaughter lot on that date,
// one row per receipt and GTA (a receipt without a GTA is one row with empty GTA columns). From
// here the user creates, alters and deletes GTAs through the GTA detail screen, finds the GTA that
// holds a DIA number, marks GTAs and prints the list of their DIAs.
//
// Everything runs on the module's connection (Database1): the helper routines and the selection
// list that the DIA report reads are per session.

#include "framework/TF_EntryGrid5.h"
#include "framework/UserPermissions.h"

#include "db/Query.h"
#include "widgets/DataSource.h"
#include "widgets/MadeOnFirstUse.h"

#include <QVariant>

#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace widgets {
class DBGrid;
class DBLookupComboBox;
class DateEdit;
} // namespace widgets

namespace lots {

class DiaReport;
class TF_LotesRastreadosD7Detalhe;

class TF_LotesRastreadosD7 : public framework::TF_EntryGrid5 {
    Q_OBJECT
public:
    explicit TF_LotesRastreadosD7(QWidget* parent = nullptr);
    ~TF_LotesRastreadosD7() override;

    // The companies the user may see; the current row is the selected company.
    db::Query* const Q_Empresa;
    widgets::DataSource* const DS_Empresa;
    // The selected company's parameters (PERMITE_ALTERAR_DIA, CADASTRAR_GTA_LOTE_ABATE); a company
    // without a row has no rows here.
    db::Query* const Q_Parametros;
    // The rows of the DIA report.
    db::Query* const Q_Relatorio;

    widgets::DBLookupComboBox* const DBLookupComboBox1; // company
    widgets::DateEdit* const edtDataAbateLote;          // slaughter date
    QCheckBox* const cb_DIA;                            // search by DIA number
    QLineEdit* const edtDIA;
    QToolButton* const b_SelecionarTodos;
    QToolButton* const b_DesmarcarTodos;
    QToolButton* const b_InverterSelecao;
    widgets::DBGrid* const cxGrid3DBBandedTableView1;

    // The GTA detail screen: made the first time the list reaches it (a new, altered or deleted GTA),
    // owned by the list, released with it. Until then the list opens without building it.
    widgets::MadeOnFirstUse<TF_LotesRastreadosD7Detalhe> F_LotesRastreadosD7Detalhe;

    // The search of the list (B_Localiza): what choosing a company, leaving the date box or a
    // filled DIA box, a deletion and the closing of the detail screen run.
    void Pesquisa();
    // The search again, back on the receipt (and GTA) the list was on when it is still listed: what
    // the closing of the GTA screen runs.
    void PesquisaNaMesmaLinha();

    // The selected company's code; null when the company list is empty.
    QVariant empresaSelecionada() const;
    // The selected company's CADASTRAR_GTA_LOTE_ABATE, 0 when it is null or the company has no
    // parameters.
    int cadastrarGtaLoteAbate() const;
    // Whether the slaughter schedule of the date box and the selected company is closed.
    bool escalaFechada() const;

    // The print marks of the rows with a GTA.
    void b_SelecionarTodosClick();
    void b_DesmarcarTodosClick();
    void b_InverterSelecaoClick();

    // The DIA report as it was last printed (created on the first print).
    DiaReport* relatorioDia() const { return m_relatorio.get(); }

protected:
    void FormShow() override;
    void B_NovoClick() override;
    void B_AlteraClick() override;
    void B_ExcluiClick() override;
    void B_LocalizaClick() override;
    void B_PrintClick() override;
    void MainTableAfterOpen(db::Query& dataSet) override;
    void MainTableAfterPost(db::Query& dataSet) override;
    void retranslateUi() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Marca { Todos, Nenhum, Inverte };

    void buildControls();
    void buildGrid();
    // The colours of the permit's DIAs against its heads in the list's "D.I.A.s" column.
    widgets::QueryTableModel::CellColours coresDaContagem(int row, int coluna) const;
    void MainTableBeforeInsert(db::Query& dataSet);
    void MainTableAfterInsert(db::Query& dataSet);
    void MainTableBeforePost(db::Query& dataSet);
    void MainTableAfterScroll(db::Query& dataSet);
    void cb_DIAClick(bool checked);
    void edtDIAExit();
    // The search that a control runs as the user leaves it or chooses in it: the focus goes on
    // where the user sent it (the box's own exit checks have run already).
    void pesquisaDoControle();
    void marca(Marca modo);
    // The rules of the commands new, alter and delete: by the current row (also at the end of
    // opening) and after a search.
    void regraLinha();
    void regraPesquisa();
    void setComandos(bool novo, bool altera, bool exclui);
    bool temGta() const;
    // Focuses a control of the GTA screen by name, when it can take the focus.
    void focaDetalhe(const QString& objectName);
    QWidget* messageParent();

    QLabel* m_lblEmpresa = nullptr;
    QLabel* m_lblDataAbate = nullptr;
    std::unique_ptr<DiaReport> m_relatorio;
    bool m_logoCarregado = false;
    bool m_pesquisando = false;
    bool m_pesquisaDoControle = false;
    // The DIA number the last search by DIA did not find: leaving the box with it again does not
    // search (nor say so) again.
    QString m_diaNaoEncontrado;
    // Set by the posting rules: the last post changed nothing but the print mark.
    bool m_postSoMarca = false;
    // Whether the cache held changes before that post.
    bool m_pendentesAntesDoPost = false;
    framework::UserPermissions m_permissoes;

    // The saved insert context: the row that was current when a new row was begun.
    QVariant m_ctxRecebimento;
    QVariant m_ctxOrdemCompra;
    QVariant m_ctxTotalRecebido;
    QVariantList m_ctxProcedencia; // of the receipt's order, as a reload of the new permit shows it
    QVariant m_ctxIdGta; // the id drawn for the new row
};

// The last list created, while it exists (the module-wide F_LotesRastreadosD7).
TF_LotesRastreadosD7* F_LotesRastreadosD7();

} // namespace lots
