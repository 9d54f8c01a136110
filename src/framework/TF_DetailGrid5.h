#pragma once
// The base of the screens that edit one row of another screen's query: the caller passes its query
// (with cached updates) to NovoRegistro, AlteraRegistro, ExcluiRegistro or ConsultaRegistro, and
// the screen inserts, edits, saves, cancels or deletes that query's current row. A save posts the
// row into the cache and applies the cache inside one database transaction; a user who may not
// alter gets the screen read-only; closing with unsaved changes asks whether to save them.
//
// The screen is created once by its owner and reused for every call. A derived screen binds its
// controls to the caller's data source, puts them in clientArea(), replaces handlers by overriding
// them (and calls the base handler itself), attaches PopupMenu2 to its child grids with
// attachChildGridMenu and binds that menu's entries to its own add, modify and delete. The border
// is fixed: the screen keeps the size it has when it is first shown (525 by 347 unless the derived
// screen resizes it in its constructor).

#include "CloseAction.h"
#include "ToolBarStrip.h"

#include "db/Query.h"

#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QPointer>

#include <functional>
#include <vector>

namespace widgets {
class DBGrid;
}

namespace framework {

class TF_DetailGrid5 : public QDialog {
    Q_OBJECT
public:
    // The answers of ExcluiRegistro's Retorno.
    static constexpr int mrYes = 6;
    static constexpr int mrNo = 7;

    // On the module's connection "Data_Base" (Database1 of the shared data module).
    explicit TF_DetailGrid5(QWidget* parent = nullptr);
    // On another connection: the one MainTable (browse screen) and the permissions run on.
    TF_DetailGrid5(db::Connection* database, QWidget* parent = nullptr);
    ~TF_DetailGrid5() override;

    ToolBarStrip* Panel_ToolBar() const { return m_strip; }
    QWidget* ToolBar1() const { return m_strip->toolBar(); }
    // Below the toolbar: the derived screen gives it its layout and controls.
    QWidget* clientArea() const { return m_client; }

    ToolBarButton* const B_Novo;
    ToolBarButton* const B_Grava;
    ToolBarButton* const B_Sair;
    QMenu* const PopupMenu1;
    QAction* const Novo1;
    QAction* const Grava1;
    QAction* const N1;
    QAction* const Sair1;
    // The commands on the screen's child grids; no handlers here.
    QMenu* const PopupMenu2;
    QAction* const Adiciona1;
    QAction* const Modifica1;
    QAction* const Exclui1;
    // "Exporta": the rows of the grid the menu was opened on, as shown, to a spreadsheet file.
    // Reading only, it stays available when the screen is read-only.
    QAction* const N2;
    QAction* const Exporta1;

    // The caller's query whose current row the screen edits; set by each entry operation.
    QPointer<db::Query> MainTable;
    // The control that gets the focus when the screen is shown; when none is set, the first control
    // of the tab order.
    QPointer<QWidget> FirstTabField;
    // Called inside the save and delete transactions, after the cache has been applied and before
    // the commit; true for a delete.
    std::function<void(bool)> OnCommit;
    // Kept for derived screens; the base never calls it.
    std::function<void()> OnCancel;
    // The user's permissions, read by NovoRegistro and AlteraRegistro (true: not allowed).
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
    // Whether the screen shows its record read-only: the last entry operation was AlteraRegistro
    // without the alter permission. What a screen adds beyond the kinds of control that the
    // read-only mode freezes (grid-library grids, its own buttons) asks this.
    bool isReadOnly() const { return m_readOnly; }

    // Entry operations of the owner.
    void NovoRegistro(db::Query& MTable);
    void AlteraRegistro(db::Query& MTable);
    // Deletes MTable's current row, asking first when Pergunta is true; otherwise Retorno is the
    // answer (mrYes deletes, anything else does nothing).
    void ExcluiRegistro(db::Query& MTable, bool Pergunta, int Retorno = mrNo);
    void ConsultaRegistro(db::Query& MTable);

    // Steps that derived screens and callers use. Novo begins the new row before the current one;
    // a screen whose rows keep the order of entry begins it at the end.
    virtual void Novo();
    void Altera();
    // Posts, applies and commits the row; a derived screen may answer a failure its own way.
    virtual void Grava();
    void Cancela();
    void ExecutaOnExit();

    // Sorts the grid's query by the field of the clicked column (server order).
    void CliqueTitulo(widgets::DBGrid* grid, int column);
    // PopupMenu2 becomes the grid's context menu, its shortcuts active while the grid has the focus.
    void attachChildGridMenu(QWidget* grid);
    // The child grid PopupMenu2 last acted on; nullptr before it has.
    widgets::DBGrid* menuGrid() const;

    // Esc and reject go through Sair1 and B_Sair.
    void reject() override;

protected:
    // The show handler: focuses FirstTabField. B_NovoClick calls it again for each new row.
    virtual void FormShow();
    // Switches the screen to read-only when the last AlteraRegistro found no alter permission.
    virtual void FormActivate();
    // Asks about unsaved changes; leaves action at None to keep the screen open.
    virtual void FormClose(CloseAction& action);
    // Every key typed in the screen, before the control gets it; true when it was swallowed.
    virtual bool FormKeyPress(QKeyEvent& key);
    virtual void B_NovoClick();
    virtual void B_GravaClick();
    virtual void B_SairClick();
    virtual void Novo1Click();
    virtual void Grava1Click();
    virtual void Sair1Click();
    // Saves the rows of menuGrid(), titled with the grid's accessible name (else the screen's caption).
    virtual void Exporta1Click();

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    virtual void retranslateUi();

private:
    // Runs one change of the table and applies the cache in one transaction with OnCommit(exclusao);
    // on failure rolls back, runs recover and lets the first error go on.
    void applyInTransaction(db::Query& table, bool exclusao, const std::function<void()>& change,
                            const std::function<void()>& recover);

    // The state of one control saved by the read-only mode; entry 0 holds the show handler.
    struct TSavedObject {
        QPointer<QObject> SavedObject;
        QString SavedClass;
        bool Enabled = false;
        bool ReadOnly = false;
        std::function<void()> OnShow;
    };

    db::Query& mainTable() const;
    bool isEditing() const;
    void readPermissions();
    void restoreSavedObjects();
    int askYesNo(const QString& text, bool withCancel);
    QWidget* firstFocusable() const;

    db::Connection* m_database;
    ToolBarStrip* m_strip;
    QWidget* m_client;
    QPointer<QWidget> m_menuGrid;

    // The form's show handler: FormShow, detached while the screen is read-only.
    std::function<void()> m_onShow;
    std::vector<TSavedObject> SavedObjects;
    bool SaveObjectsNow = false;
    bool m_readOnly = false;
};

} // namespace framework
