#pragma once
// The root of the module's small dialogs: the white toolbar strip at the top (Panel_ToolBar with
// Panel_TopToolBar, ToolBar1 holding the 1-pixel Panel_Separator_1, and Bevel_Panel) over a work
// area where the derived dialog puts its controls. Fixed border: the dialog keeps the size it has
// when it is first shown (398 by 210 unless the derived dialog resizes it in its constructor).
// Centred on the screen.

#include "ToolBarStrip.h"

#include <QDialog>

namespace framework {

class TF_Global_Form5 : public QDialog {
    Q_OBJECT
public:
    explicit TF_Global_Form5(QWidget* parent = nullptr);
    ~TF_Global_Form5() override;

    ToolBarStrip* Panel_ToolBar() const { return m_strip; }
    QWidget* ToolBar1() const { return m_strip->toolBar(); }
    // Below the strip: the derived dialog gives it its layout and controls.
    QWidget* clientArea() const { return m_client; }

protected:
    // A sizeable border lets the user resize the dialog; a fixed one keeps the size the dialog has
    // when it is first shown.
    void setSizeable(bool on) { m_sizeable = on; }
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    // Sets the texts of the active language; called on every change of language. A derived dialog
    // calls the base's first.
    virtual void retranslateUi();

private:
    ToolBarStrip* m_strip;
    QWidget* m_client;
    bool m_sizeable = false;
};

} // namespace framework
