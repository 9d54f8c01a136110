#pragma once
// The report preview window ("Visualização"): the pages of one report in the page viewer, with
// page navigation, the page box, the zoom list, the status line, printing, saving to PDF and the
// export of the report's rows to a spreadsheet file. A
// screen that prints creates the window, hands its report to Execute, which shows the window
// modally, and releases the window afterwards. The report's pages are generated once per showing,
// the first time the page box takes the focus.

#include <QDialog>

class QComboBox;
class QLabel;
class QMenu;
class QToolButton;

namespace framework {
class ToolBarButton;
}
namespace widgets {
class NumEdit;
}

namespace printing {

class Report;
class ReportViewer;

class TF_Preview : public QDialog {
    Q_OBJECT
public:
    explicit TF_Preview(QWidget* parent = nullptr);
    ~TF_Preview() override;

    // Shows the report modally and returns when the window closes. The report's data sets must be
    // open.
    void Execute(Report& report);

    // The zoom list's entry in force when the window shows (0, the page width, unless set).
    void setStartZoom(int index);

    ReportViewer* const ppViewer1;
    framework::ToolBarButton* const B_Sair;
    framework::ToolBarButton* const B_Imprime;
    framework::ToolBarButton* const B_Salva;
    // "Exporta": the report's rows to a spreadsheet file (.xlsx or .csv).
    framework::ToolBarButton* const B_Exporta;
    QToolButton* const SpeedButton3; // first page
    QToolButton* const SpeedButton4; // previous page
    QToolButton* const SpeedButton5; // next page
    QToolButton* const SpeedButton6; // last page
    widgets::NumEdit* const NumEdit1;
    QComboBox* const AdrockComboBox1;
    QLabel* const L_Status;
    QMenu* const PopupMenu1;
    QAction* const Imprime1;
    QAction* const IrParaPagina1;
    QAction* const Zoom1;
    QAction* const Exporta1;
    QAction* const Sair1;

    // Whether the report has been generated into the viewer during this showing.
    bool Executed() const { return m_executed; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    void FormShow();
    void B_SairClick();
    void B_ImprimeClick();
    void B_SalvaClick();
    void B_ExportaClick();
    void NumEdit1Enter();
    void NumEdit1Exit();
    // The keys of the page box; true when the key was used.
    bool NumEdit1KeyDown(const QKeyEvent& key);
    void AdrockComboBox1Change(int index);
    void ppViewer1PageChange(int page);
    void ppViewer1StatusChange(const QString& text);

private:
    void generate();
    void gotoTypedPage();
    void applyZoom(int index);

    bool m_executed = false;
    int m_startZoom = 0;
};

} // namespace printing
