#pragma once
// The base of the module's list screens: the rows of one query (MainTable, with cached updates and
// its update object UPD_MainTable) in a grid that the derived screen supplies, and on the toolbar
// and the context menu PopupMenu1 the commands new, alter, delete, find, filter, print and leave,
// and on the menu the export of the grid's rows to a spreadsheet file.
// The base keeps the user's permissions and the button states, the filter criteria between two
// uses of the filter, the column-title sorts and the printed listing.
//
// A derived screen gives MainTable its statement and UPD_MainTable its statements, puts its grid
// and controls in clientArea() bound to DS_MainTable, overrides B_NovoClick, B_AlteraClick and
// B_ExcluiClick (the base ones do nothing), sets Grid, cxGridTV or cxGridBandTV to print a listing,
// and binds its grid's titleClicked to CliqueTitulo or CliqueTituloCxGrid. A derived handler
// replaces the base one and calls it itself. MainTable's afterOpen, afterPost and afterDelete are
// the base's: a derived screen overrides MainTableAfterOpen and friends instead.
//
// The filter dialog (FilterDialog.h) and the printed listing (ListingReport.h) come from the search
// and printing layers through the factories they register at start-up.

#include "CloseAction.h"
#include "FilterDialog.h"
#include "KeyPreview.h"
#include "ListingReport.h"
#include "ToolBarStrip.h"

#include "db/Query.h"
#include "db/UpdateSql.h"
#include "widgets/DBGrid.h"
#include "widgets/DataSource.h"

#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QPointer>

#include <memory>

namespace framework {

class TF_EntryGrid5 : public QDialog {
    Q_OBJECT
public:
    // On the module's connection "Data_Base" (Database1 of the shared data module).
    explicit TF_EntryGrid5(QWidget* parent = nullptr);
    // On another connection: the one MainTable (browse screen) and the permissions run on.
    TF_EntryGrid5(db::Connection* database, QWidget* parent = nullptr);
    ~TF_EntryGrid5() override;

    QWidget* Template_Panel1() const { return m_templatePanel; }
    ToolBarStrip* Panel_ToolBar() const { return m_strip; }
    QWidget* ToolBar1() const { return m_strip->toolBar(); }
    // Below the toolbar: the derived screen gives it its layout, grid and controls.
    QWidget* clientArea() const { return m_client; }
    db::Connection* database() const { return m_database; }

    ToolBarButton* const B_Novo;
    ToolBarButton* const B_Altera;
    ToolBarButton* const B_Exclui;
    ToolBarButton* const B_Localiza;
    ToolBarButton* const B_Pesquisa_Principal;
    ToolBarButton* const B_Filtro;
    ToolBarButton* const B_Print;
    ToolBarButton* const B_Sair;

    QMenu* const PopupMenu1;
    QAction* const Novo1;
    QAction* const Altera1;
    QAction* const Exclui1;
    QAction* const N1;
    QAction* const Filtro1;
    QAction* const Imprime1;
    // "Exporta": the grid's rows as shown, to a spreadsheet file (.xlsx or .csv).
    QAction* const Exporta1;
    QAction* const N2;
    QAction* const Sair1;

    db::Query* const MainTable;
    widgets::DataSource* const DS_MainTable;
    db::UpdateSql* const UPD_MainTable;
    // The criteria of the last confirmed filter: an in-memory row set of five text columns.
    db::Query* const Q_Criterio_Filtro2;
    db::UpdateSql* const Upd_Criterio;

    // The grid printed as a listing: the first of the three that is set.
    QPointer<widgets::DBGrid> Grid;
    QPointer<widgets::DBGrid> cxGridTV;
    QPointer<widgets::DBGrid> cxGridBandTV;

    // Enter moving between fields; off unless the derived screen turns it on.
    bool keyPreview() const { return m_keyPreview->isEnabled(); }
    void setKeyPreview(bool on) { m_keyPreview->setEnabled(on); }

    // The toolbar and menu states from the permissions and from whether MainTable has a row.
    void Ativa_Desativa_Botoes();
    // Sorts the grid's query by the field of the clicked column (server order, ascending).
    void CliqueTitulo(widgets::DBGrid* grid, int column);
    // Sorts by the clicked column, descending when the grid shows it ascending, else ascending,
    // and shows that order on the column's title.
    void CliqueTituloCxGrid(widgets::DBGrid* pGrid, int column);
    // The grid that "Exporta" saves: the one registered for the listing, else the screen's grid
    // over DS_MainTable; nullptr when there is none.
    widgets::DBGrid* exportedGrid() const;

    void reject() override;

protected:
    virtual void FormShow();
    virtual void FormClose(CloseAction& action);
    // Every key typed in the screen while key preview is on, before the control; true: swallowed.
    virtual bool FormKeyPress(QKeyEvent& key);

    virtual void B_NovoClick() {}
    virtual void B_AlteraClick() {}
    virtual void B_ExcluiClick() {}
    virtual void B_LocalizaClick();
    virtual void B_FiltroClick();
    virtual void B_PrintClick();
    virtual void B_SairClick();
    virtual void Novo1Click();
    virtual void Altera1Click();
    virtual void Exclui1Click();
    virtual void Filtro1Click();
    virtual void Imprime1Click();
    virtual void Exporta1Click();
    virtual void Sair1Click();

    virtual void MainTableAfterOpen(db::Query& dataSet);
    virtual void MainTableAfterPost(db::Query& dataSet);
    virtual void MainTableAfterDelete(db::Query& dataSet);

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    virtual void retranslateUi();

private:
    void bindButton(ToolBarButton* button, void (TF_EntryGrid5::*handler)());
    void bindMenu(QAction* action, void (TF_EntryGrid5::*handler)());

    db::Connection* m_database;
    QWidget* m_templatePanel;
    ToolBarStrip* m_strip;
    QWidget* m_client;
    KeyPreview* m_keyPreview;

    std::unique_ptr<FilterDialog> F_FiltroGlobal2;
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
};

} // namespace framework
