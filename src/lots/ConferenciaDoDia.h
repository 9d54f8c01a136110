#pragma once
// The way from the lot list to the day's reconciliation report: the "Conferência" button of the
// list's toolbar and its menu entry (Ctrl+Shift+P), which read the permits of the list's company and
// slaughter date and show the report in the preview, from which it is printed or saved as PDF.

#include <QDate>
#include <QObject>
#include <QVariant>

#include <memory>

class QAction;

namespace db {
class Query;
} // namespace db

namespace framework {
class ToolBarButton;
} // namespace framework

namespace lots {

class ConferenciaReport;
class TF_LotesRastreadosD7;

class ConferenciaDoDia : public QObject {
    Q_OBJECT
public:
    explicit ConferenciaDoDia(TF_LotesRastreadosD7& lista);
    ~ConferenciaDoDia() override;

    framework::ToolBarButton* const B_Conferencia;
    QAction* const Conferencia1;
    // The rows of the report.
    db::Query* const Q_Conferencia;

    // Reads the day's permits and shows the report; says so when the date has none.
    void B_ConferenciaClick();
    // The report as it was last shown (made on the first one).
    ConferenciaReport* relatorio() const { return m_relatorio.get(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void retranslateUi();

    TF_LotesRastreadosD7& m_lista;
    std::unique_ptr<ConferenciaReport> m_relatorio;
    bool m_logoCarregado = false;
};

} // namespace lots
