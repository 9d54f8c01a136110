#pragma once
// A gap between groups of toolbar buttons: a plain space (the 5-pixel separator at the start of a
// strip) or a divider that draws an engraved vertical line in its middle.

#include <QWidget>

namespace framework {

class ToolBarSeparator : public QWidget {
    Q_OBJECT
public:
    ToolBarSeparator(const QString& objectName, int width, bool divider, QWidget* parent = nullptr);

    bool isDivider() const { return m_divider; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_divider;
};

} // namespace framework
