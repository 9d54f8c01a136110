#pragma once
// The "D.I.A." page of the GTA screen: the register of the permit's animal identification
// documents. A grid of the permit's DIA rows (Q_Dia, written through upd_Dia right after every
// post), the button panel and the grid's menu to add, alter and delete DIAs, the tick column that
// picks the rows a deletion, a transfer or a disqualification acts on, and the rights that follow
// from the permit being closed, the slaughter of the receipt's lots having begun and the company
// parameter PERMITE_ALTERAR_DIA. New and altered DIAs are typed in the capture dialog, which edits
// the current row of Q_Dia; the checks and defaults of a DIA row live here.

#include <QHash>
#include <QWidget>

#include <functional>

class QKeyEvent;
class QLabel;
class QToolButton;

namespace db {
class Field;
class Query;
class UpdateSql;
} // namespace db

namespace widgets {
class DataSource;
class DBTableView;
} // namespace widgets

namespace lots {

class ConferenciaPanel;
class TF_LotesRastreadosD7Detalhe;

class DiaRegister : public QWidget {
    Q_OBJECT
public:
    // The page belongs to the GTA screen, which holds the permit row, vDesabilitaScroll,
    // registroDIA and the capture dialog.
    DiaRegister(TF_LotesRastreadosD7Detalhe& tela, QWidget* parent);
    ~DiaRegister() override;

    // The permit's DIAs; cached updates, written right after every post.
    db::Query* const Q_Dia;
    db::UpdateSql* const upd_Dia;
    widgets::DataSource* const ds_Dia;
    // Slaughter registrations of the lots holding cattle of the receipt (the page's rights).
    db::Query* const Q_Rastreabilidade;
    // Whether one DIA has a slaughter registration (the row's rights).
    db::Query* const Q_VerificaDiaAbate;
    // Scratch query of the checks before a post and of the deletion.
    db::Query* const Q_Pesquisa;

    widgets::DBTableView* const DTVDia;
    // The button panel at the right of the grid.
    QWidget* const Panel2;
    QToolButton* const B_Adiciona;
    QToolButton* const B_AlteraDIA;
    QToolButton* const B_Exclui;
    QToolButton* const b_tranferir; // the transfer of the ticked DIAs
    QToolButton* const b_SelecionarTodos;
    QToolButton* const b_DesmarcarTodos;
    QToolButton* const b_InverterSelecao;
    // Beside the grid's footer: the permit's DIAs against its head count ("12 de 24").
    QLabel* const lblQtdeDia;
    // Under the grid: the permit's heads by bracket against the DIAs read in each, and the DIAs
    // that fall in none; read again from the database when the register's rows are written.
    db::Query* const Q_Conferencia;
    ConferenciaPanel* const Conferencia;

    // The columns of DTVDia, in their order.
    enum Coluna {
        ColTransferir,
        ColNumeroDia,
        ColDesclassificado,
        ColCodigo,
        ColMotivo,
        ColDataNascimento,
        ColIdadeMeses,
        ColSexo,
        ColRaca,
        ColCurral,
        ColIdDia,
        ColSequenciaAbate,
    };

    // How the DIAs compare with the permit's head count.
    enum class Contagem { Menor, Igual, Maior };
    Contagem contagem() const { return m_contagem; }

    // The page was selected: the register is read again and the rights set.
    void PageControlGTAChange();
    // Adds, alters (when B_AlteraDIA is enabled) and deletes the ticked DIAs.
    void B_AdicionaClick();
    void B_AlteraDIAClick();
    void B_ExcluiClick();
    // Hands the ticked DIAs to the transfer dialog, unless one of them is registered at slaughter.
    void b_tranferirClick();
    void b_SelecionarTodosClick() { MarcaTodosDia(1); }
    void b_DesmarcarTodosClick() { MarcaTodosDia(0); }
    void b_InverterSelecaoClick() { InverteSelecaoDia(); }

    // The tick of every row the grid shows (a grid filter hides the others); nothing is written.
    void MarcaTodosDia(int valor);
    void InverteSelecaoDia();
    // The ticked DIAs into the selection list under key 1; true when there is at least one.
    bool CarregaDiasSelecionados();
    bool MaisDeUmDiaSelecionado() const;

    // Posts the DIA row when it is being altered ("&Grava" and "&Sair" of the GTA screen).
    void PostaDiaEmEdicao();
    // Runs work, whose posts of Q_Dia are kept back, and writes the posted rows with whatever else
    // work wrote, in one transaction. On any failure nothing of it stays, in the database nor on the
    // rows (they show the values as read again, the ticks kept), and the failure goes on.
    void gravaJunto(const std::function<void()>& work);
    // The permit open or closed: editing in the grid and the add, alter and delete buttons.
    void AtualizaEstadoFechamento(bool aberta);
    // The count beside the footer, from the rows the query holds and the permit's brackets.
    void AtualizaContagem();
    // Whether the rights let the user change a column in place ("Desclassificado", "Código").
    bool colunaEditavel(int coluna) const;
    void setColunaEditavel(int coluna, bool editavel);

signals:
    // A DIA was written; sexo is empty for a DIA without a sex.
    void diaGravado(const QString& numero, const QString& sexo);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Q_DiaBeforeInsert(db::Query& dataSet);
    void Q_DiaAfterInsert(db::Query& dataSet);
    void Q_DiaBeforePost(db::Query& dataSet);
    void Q_DiaAfterPost(db::Query& dataSet);
    void retomaTeclado();
    void Q_DiaAfterScroll(db::Query& dataSet);

    void abreDia();
    // The row's rights; the page's menu rule touches "&Exclui" only, the move to a row also
    // "&Modifica".
    void direitosDaLinha(bool tocaModifica);
    void aplicaColunas();
    void posicionaContagem();
    // Space in the DIA grid: the tick of the current row, or its "Desclassificado" box on that cell.
    bool espacoNaGrade(const QKeyEvent& key);
    // The bracket figures read again once the register's rows have settled (many posts, one reading).
    void pedeConferencia();
    void atualizaConferencia();
    void vaiParaDia(const QString& numero, bool foca);
    bool gtaAberta() const;
    // The permit is open and the screen not shown read-only: the DIAs may be changed.
    bool podeAlterar() const;
    // The company's PERMITE_ALTERAR_DIA as the list read it; 0 when it has none.
    int permiteAlterarDia() const;
    qint64 idGta() const;
    db::Field* campo(const char* name) const;
    // The permit saved before its DIAs are touched, and put back into edit.
    void gravaGta();
    // Writes the cached rows of Q_Dia, in the caller's transaction or in one of its own.
    void gravaDia();
    // Where the row's messages go up.
    QWidget* paiDasMensagens() const;
    void recusa(const QString& texto);
    void focaNumeroNoDialogo();
    void marca(int valor, bool inverte);

    TF_LotesRastreadosD7Detalhe& m_tela;
    QVariant m_proximoId;
    // The slaughter of the receipt's lots has begun and the company does not allow DIAs changed
    // after it: no row gets the add, alter and delete rights back.
    bool m_travadoPeloAbate = false;
    Contagem m_contagem = Contagem::Menor;
    QHash<int, bool> m_editavel; // the rights' word on the columns, given to the grid when it settles
    bool m_colunasPendentes = false;
    bool m_conferenciaPendente = false;
    bool m_gravacaoAdiada = false; // gravaJunto is running: the posts wait for its transaction
};

} // namespace lots
