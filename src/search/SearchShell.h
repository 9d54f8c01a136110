#pragma once
// The shell every search dialog is built in: the toolbar with OK and Cancel, the search panel with
// its word box (the dialog puts its own rows around it), the grid over the dialog's query, the
// context menus and the keys. Enter in the word box (or a panel control the dialog names) searches
// and moves to the grid; Enter anywhere else confirms the current row; Esc cancels; F3 searches
// from anywhere; Ctrl+E exports the grid's rows; a double click on a row confirms it. What a search is belongs to the dialog.

#include "db/Query.h"
#include "framework/ToolBarButton.h"
#include "framework/ToolBarStrip.h"
#include "widgets/DBGrid.h"
#include "widgets/DataSource.h"

#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>

class QVBoxLayout;

namespace search {

class SearchShell : public QDialog {
    Q_OBJECT
public:
    // The names the screens' design gives the dialog and its parts.
    struct Names {
        QString form;
        QString query = QStringLiteral("Query");
        QString grid = QStringLiteral("DBGrid1");
        // the entry of the panel's menu that searches and moves to the grid
        QString panelSearch = QStringLiteral("Localizar1");
    };

    SearchShell(db::Connection* database, const Names& names, QWidget* parent = nullptr);
    ~SearchShell() override;

    // The connection the dialog's query runs on ("Data_Base").
    void setDatabase(db::Connection* database) { m_query->setConnection(database); }

    framework::ToolBarStrip* const Panel_ToolBar;
    framework::ToolBarButton* const B_OK;
    framework::ToolBarButton* const B_Cancela;
    QWidget* const Panel1;
    QLineEdit* const Word_Search;
    QMenu* const PopupMenu1;
    QAction* const Pesquisar1;
    QAction* const OK1;
    QAction* const Cancela1;
    // "Exporta" (Ctrl+E): the rows of the grid as shown, to a spreadsheet file.
    QAction* const Exporta1;
    QMenu* const PopupMenu2;
    QAction* const panelSearch;

    db::Query* searchQuery() const { return m_query; }
    widgets::DBGrid* searchGrid() const { return m_grid; }
    widgets::DataSource* searchSource() const { return m_source; }

protected:
    // The dialog's search, run by F3, the menus, its search button and Enter in the panel.
    virtual void runSearch() = 0;
    // Runs the search, then puts the focus into the grid.
    void searchThenFocusGrid();
    // Where the dialog's rows of the search panel go.
    QVBoxLayout* panelLayout() const { return m_panel; }
    // Where the dialog's own widgets go under the search panel (the grid is already there).
    QVBoxLayout* bodyLayout() const { return m_body; }
    // Enter in this control of the panel searches too (the word box always does).
    void searchOnEnter(QWidget* control);
    // A right click on this control of the panel opens the panel's menu (the word box always does).
    void offerPanelMenu(QWidget* control);

    // Double click on a row: confirms it.
    virtual void DBGrid1DblClick();
    // Saves the grid's rows as shown, titled with the dialog's caption.
    virtual void Exporta1Click();

    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    // The texts of the shell; a dialog adds its own and calls this first.
    virtual void retranslateUi();

private:
    db::Query* m_query;
    widgets::DataSource* m_source;
    widgets::DBGrid* m_grid;
    QVBoxLayout* m_panel;
    QVBoxLayout* m_body;
};

} // namespace search
