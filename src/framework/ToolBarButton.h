#pragma once
// The flat button of the screens' toolbar strips: 65 by 26 pixels, a small picture above a bold
// navy caption whose '&' letter is the Alt shortcut, a hint, and a raised frame only under the
// mouse. Screens find the buttons by object name (B_Novo, B_Sair, ...).

#include "ToolBarGlyphs.h"

#include <QToolButton>

namespace framework {

class ToolBarButton : public QToolButton {
    Q_OBJECT
public:
    explicit ToolBarButton(QWidget* parent = nullptr);
    ToolBarButton(const QString& objectName, Glyph glyph, QWidget* parent = nullptr);

    static constexpr int kWidth = 65;
    static constexpr int kHeight = 26;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace framework
