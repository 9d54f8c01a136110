/*
 * Paints a round light from a single flag: setLit() stores the flag and schedules a repaint, and
 * paintEvent() picks the colours from it.
 */
#include "widgets/SerialIndicator.h"

#include <QPainter>
#include <QRadialGradient>

namespace widgets {

SerialIndicator::SerialIndicator(QWidget* parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void SerialIndicator::setLit(bool lit)
{
    if (m_lit == lit)
        return;
    m_lit = lit;
    update();
}

QSize SerialIndicator::sizeHint() const
{
    return {18, 18};
}

QSize SerialIndicator::minimumSizeHint() const
{
    return {10, 10};
}

void SerialIndicator::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Leaves a pixel on each side for the outline: at 18 by 18, side is 16 and the box starts at
    // (1, 1).
    const int side = qMin(width(), height()) - 2;
    const QRectF box((width() - side) / 2.0, (height() - side) / 2.0, side, side);

    const QColor base = m_lit ? QColor(0, 200, 0) : QColor(128, 128, 128);
    // Centred up and left of the middle, so the disc looks lit from there.
    QRadialGradient light(box.center() - QPointF(side / 6.0, side / 6.0), side / 1.6);
    light.setColorAt(0, base.lighter(170));
    light.setColorAt(1, base.darker(115));
    painter.setPen(QPen(base.darker(200), 1));
    painter.setBrush(light);
    painter.drawEllipse(box);
}

} // namespace widgets
