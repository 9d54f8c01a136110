#pragma once
// The filter builder of the browse screens: the user edits criteria rows (column, operator, one or
// two values, joined by "E"/"OU"), and on OK the rows become the condition of the browse query's
// statement, proved first by a trial statement that returns no rows. Only when the trial opens is
// the browse query rewritten and reopened; its own parameters keep their values. The criteria rows
// live in an in-memory row set that the browse screen fills before and reads back after a
// confirmed filter.

#include "db/Query.h"
#include "db/UpdateSql.h"
#include "framework/FilterDialog.h"
#include "framework/ToolBarButton.h"
#include "framework/ToolBarStrip.h"
#include "widgets/DBComboBox.h"
#include "widgets/DBCtrlGrid.h"
#include "widgets/DBEdit.h"
#include "widgets/DataSource.h"

#include <QDialog>
#include <QLabel>
#include <QToolButton>

namespace search {

class TF_FiltroGlobal2 : public QDialog, public framework::FilterDialog {
    Q_OBJECT
    // Q_Criterio comes first: the data source and the controls are made on it
    db::Query* const m_criterio;

public:
    // database: the connection of the in-memory criteria rows ("Data_Base").
    explicit TF_FiltroGlobal2(db::Connection* database, QWidget* parent = nullptr);
    ~TF_FiltroGlobal2() override;

    framework::ToolBarStrip* const Panel_ToolBar;
    framework::ToolBarButton* const B_OK;
    framework::ToolBarButton* const B_Cancela;
    QLabel* const Label1;
    QLabel* const Label2;
    QLabel* const Label3;
    QLabel* const Label4;
    QWidget* const DBNavigator1;
    QToolButton* const nbInsert;
    QToolButton* const nbDelete;
    widgets::DBCtrlGrid* const DBCtrlGrid1;
    widgets::DBComboBox* const DBComboBox3;
    widgets::DBComboBox* const DBComboBox1;
    widgets::DBComboBox* const DBComboBox2;
    widgets::DBEdit* const DBEdit1;
    widgets::DBEdit* const DBEdit2;
    db::UpdateSql* const Upd_Criterio;
    widgets::DataSource* const DS_Criterio;

    // The name of the browse query's first column: the column of every new criteria row.
    QString CampoDefault;

    db::Query& Q_Criterio() override { return *m_criterio; }
    // Lets the user build a filter for MTable; on OK with a valid filter rewrites MTable's
    // condition, reopens it and sets OK().
    void Filtro(db::Query& MTable) override;
    bool OK() const override { return m_ok; }

    void DBComboBox2Change();
    void DBEdit1Click();
    void DBEdit2Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void retranslateUi();

private:
    void Q_CriterioAfterInsert(db::Query& dataSet);
    void apply(db::Query& MTable);
    QString operador() const;

    db::Params m_parametersValues; // the browse query's parameters, as they were before the dialog
    bool m_ok = false;
};

} // namespace search
