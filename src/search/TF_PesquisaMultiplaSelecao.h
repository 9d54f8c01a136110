#pragma once
// The pick list with a tick box on every row: the user ticks any number of rows (one by one, all,
// none or the inverse of the ticks) and gets back one column of every ticked row, in the order the
// grid shows them. The ticks live in the query's cache and never reach the database. The search,
// operators and case options are those of TF_PesquisaGlobal5, including the single-row
// confirmation. The grid has room for nine of the caller's columns.

#include "SearchForm.h"

#include <QPointer>
#include <QToolButton>

#include <optional>

namespace search {

class TF_PesquisaMultiplaSelecao : public SearchForm {
    Q_OBJECT
public:
    explicit TF_PesquisaMultiplaSelecao(db::Connection* database, QWidget* parent = nullptr);
    ~TF_PesquisaMultiplaSelecao() override;

    static constexpr int kMaxColumns = 9;

    db::Query* const QueryConsulta;
    db::UpdateSql* const UpdateSQL1;
    widgets::DBGrid* const cxGrid1;
    QToolButton* const b_SelecionarTodos;
    QToolButton* const b_DesmarcarTodos;
    QToolButton* const b_InverterSelecao;

    // Shows the rows of SQL (at most nine columns) and returns column ResultField (1-based among the
    // caller's columns) of every ticked row, as text, in the grid's order; of the only row when the
    // result has one row, ticked or not. No list when the user cancelled. DefaultField counts among
    // the caller's columns, DefaultOperator in the operator list (3 = "Contendo"). A statement the
    // database rejects, or one with too many columns, leaves as an error before the dialog shows.
    std::optional<QStringList> Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                    const QString& OrderField = QString());

    void b_SelecionarTodosClick();
    void b_DesmarcarTodosClick();
    void b_InverterSelecaoClick();

protected:
    void afterSearchOpened() override { confirmSingleRow(); }
    // a double click ticks or clears a box; it confirms nothing
    void DBGrid1DblClick() override {}
    void retranslateUi() override;

private:
    void bindColumns();
};

// The dialog of the caller that uses it now: callers create one with no owner for each use and keep
// it here while it lives.
extern QPointer<TF_PesquisaMultiplaSelecao> F_PesquisaMultiplaSelecao;

} // namespace search
