#pragma once
// The white strip at the top of every base screen: Panel_ToolBar, 37 pixels high, holding a
// 5-pixel white margin (Panel_TopToolBar), the row of buttons (ToolBar1) and the 3-pixel bottom
// line that parts the strip from the work area (Bevel_Panel). Screens add their buttons and
// separators to ToolBar1 in order, or insert them before a button of the base.

#include "ToolBarButton.h"
#include "ToolBarSeparator.h"

#include <QWidget>

class QHBoxLayout;

namespace framework {

class ToolBarStrip : public QWidget {
    Q_OBJECT
public:
    explicit ToolBarStrip(QWidget* parent = nullptr);

    static constexpr int kHeight = 37;

    QWidget* toolBar() const { return m_toolBar; }

    // Appends to ToolBar1, after the buttons already there.
    ToolBarButton* addButton(const QString& objectName, Glyph glyph);
    ToolBarSeparator* addSeparator(const QString& objectName, int width, bool divider);
    void addWidget(QWidget* widget);
    // Puts a widget before another one of ToolBar1 (at the end when before is not there).
    void insertWidget(QWidget* before, QWidget* widget);

private:
    QWidget* m_toolBar;
    QHBoxLayout* m_row;
};

} // namespace framework
