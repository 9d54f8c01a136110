/*
 * Takes up a fixed width in the toolbar row and, if it is a divider, paints a grey line with a
 * white one beside it.
 */
#include "ToolBarSeparator.h"

#include <QPainter>

namespace framework {

ToolBarSeparator::ToolBarSeparator(const QString& objectName, int width, bool divider, QWidget* parent)
    : QWidget(parent), m_divider(divider)
{
    setObjectName(objectName);
    setFixedWidth(width);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
}

void ToolBarSeparator::paintEvent(QPaintEvent*)
{
    if (!m_divider)
        return;
    QPainter p(this);
    // A width of 8 gives x = 3: grey in column 3, white in column 4. Both lines stop 3 pixels
    // short of the top and bottom.
    const int x = width() / 2 - 1;
    p.setPen(QColor(160, 160, 160));
    p.drawLine(x, 3, x, height() - 4);
    p.setPen(Qt::white);
    p.drawLine(x + 1, 3, x + 1, height() - 4);
}

} // namespace framework
