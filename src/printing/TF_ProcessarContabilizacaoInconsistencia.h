#pragma once
// The accounting inconsistencies of an operation that the host's online accounting refused
// ("Inconsistências Contábeis"): the recorded rows in a grid with their count, and their printed
// list. The error dialog makes one for each such failure, reopens its query, shows it modally when
// there are rows and releases it.

#include "RelatorioInconsistencia.h"

#include "framework/TF_Single_Form5.h"
#include "host/AccountingInconsistencyDialog.h"

#include <memory>

namespace db {
class Query;
}
namespace widgets {
class DataSource;
class DBGrid;
}

namespace printing {

class TF_ProcessarContabilizacaoInconsistencia : public framework::TF_Single_Form5,
                                                  public host::AccountingInconsistencyDialog {
    Q_OBJECT
public:
    // Runs on the module's connection (Database1); opens the query at once.
    explicit TF_ProcessarContabilizacaoInconsistencia(QWidget* parent = nullptr);
    ~TF_ProcessarContabilizacaoInconsistencia() override;

    // The current company's name, and the server's date twice as "date a date".
    QString sEmpresaContabil;
    QString sPeriodoContabil;

    db::Query* const Q_Inconsistencia;
    widgets::DataSource* const DS_Inconsistencia;
    widgets::DBGrid* const cxGrid1DBTableView1;
    framework::ToolBarButton* const B_Imprime;
    RelatorioInconsistencia* Relatorio() const { return m_relatorio.get(); }

    db::Query& inconsistencies() override { return *Q_Inconsistencia; }
    void showModal() override { exec(); }

    // The factory the error dialog uses.
    static host::AccountingInconsistencyDialogFactory factory();

protected:
    void B_ImprimeClick();
    void RelatorioBeforePrint();
    void retranslateUi() override;

private:
    void bindDescriptionColumn();

    std::unique_ptr<RelatorioInconsistencia> m_relatorio;
};

} // namespace printing
