#pragma once
// The search dialog configured through a parameter record instead of arguments, for the host's
// screens: the word search of TF_PesquisaGlobal5 plus, on demand, a tick column for choosing several
// rows and a filter on an activity column ("Ativos", "Inativos") whose inactive rows are drawn in
// red. It always answers with a list of texts, and with no list when the user cancels or anything
// fails; it never lets an error out of Open.

#include "SearchForm.h"
#include "TParametrosPesquisa.h"

#include <QCheckBox>
#include <QToolButton>

#include <optional>

namespace search {

class TF_PesquisaGlobal5Report : public SearchForm {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5Report(db::Connection* database, QWidget* parent = nullptr);
    ~TF_PesquisaGlobal5Report() override;

    static constexpr int kMaxDataColumns = 9;

    db::Query* const Query;
    db::UpdateSql* const UPD_Query;
    widgets::DBGrid* const cxGrid1;
    QWidget* const pnlAtivo;
    QCheckBox* const chkAtivos;
    QCheckBox* const chkInativos;
    QWidget* const pnlMultiplasSelecao;
    QToolButton* const b_SelecionarTodos;
    QToolButton* const b_DesmarcarTodos;
    QToolButton* const b_InverterSelecao;

    TParametrosPesquisa parametrosPesquisa;

    // Single selection: one entry, column ResultField of the row current at OK (empty text on an
    // empty result). Multiple selection: the only row's value when there is one row, ticked or not;
    // otherwise the value of every ticked row, in the order of the result. No list on Cancel or on
    // any failure inside Open.
    std::optional<QStringList> Open();

    void chkAtivosClick();
    void chkInativosClick();
    void b_SelecionarTodosClick();
    void b_DesmarcarTodosClick();
    void b_InverterSelecaoClick();

protected:
    QStringList searchBaseLines() const override;
    QStringList decorateSearch(const QStringList& lines) const override;
    bool canSearch() override;
    void afterSearchOpened() override { confirmSingleRow(); }
    void DBGrid1DblClick() override;
    void showEvent(QShowEvent* event) override;
    void retranslateUi() override;

private:
    std::optional<QStringList> openDialog();
    QStringList statementLines() const;
    void bindColumns();
    void resetParameters() { parametrosPesquisa = TParametrosPesquisa(); }
    widgets::QueryTableModel::CellColours cellColours(int row) const;
    QString resultText(int row) const;

    bool m_multiple = false;
    QString m_activityField;  // the activity column as the query names it; empty without the filter
    QList<int> m_dataFields;  // the fields shown as data columns, in order
};

} // namespace search
