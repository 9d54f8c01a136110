#pragma once
// The small dialog with a leave button: TF_Global_Form5 plus B_Sair ("&Sair", first in ToolBar1),
// the context menu PopupMenu3 with Sair1 (Esc), a sizeable border, and key preview: Enter in a
// data grid moves to its next column, in a multi-line box makes a new line, anywhere else moves to
// the next field as Tab does. A derived dialog replaces a handler by overriding it and calls the
// base handler first.

#include "TF_Global_Form5.h"

#include <QAction>
#include <QMenu>

namespace framework {

class TF_Single_Form5 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_Single_Form5(QWidget* parent = nullptr);
    ~TF_Single_Form5() override;

    ToolBarButton* const B_Sair;
    QMenu* const PopupMenu3;
    QAction* const Sair1;

    // Esc, and a dialog's reject, go through Sair1, so a derived B_SairClick changes them too.
    void reject() override;

protected:
    virtual void FormShow() {}
    // Every key typed in the dialog, before the control gets it; true when it was swallowed.
    virtual bool FormKeyPress(QKeyEvent& key);
    virtual void B_SairClick();
    virtual void Sair1Click();

    void showEvent(QShowEvent* event) override;
    // A plain close: QDialog's own would go through reject() and so through B_Sair a second time.
    void closeEvent(QCloseEvent* event) override;
    void retranslateUi() override;
};

} // namespace framework
