#include "ErrorArtwork.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace host {

namespace {
const QColor navy(0, 0, 128);
const QColor paleBlue(226, 234, 246);
const QColor amber(242, 169, 0);
} // namespace

QPixmap ErrorArtwork::background(const QSize& size)
{
    QPixmap pm(size);
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(0.5, 0.5, size.width() - 1.0, size.height() - 1.0);

    // a band at the top that fades into the white of the message area
    QLinearGradient band(0, 0, 0, 70);
    band.setColorAt(0, paleBlue);
    band.setColorAt(1, Qt::white);
    p.fillRect(QRectF(1, 1, size.width() - 2.0, 70), band);

    // a thin footer line above the button row
    p.setPen(QPen(paleBlue, 1));
    p.drawLine(QPointF(12, size.height() - 39.5), QPointF(size.width() - 12, size.height() - 39.5));

    // the frame: the dialog has no title bar, the border is all that separates it from what is below
    p.setPen(QPen(navy, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r);
    p.setPen(QPen(paleBlue, 3));
    p.drawRect(r.adjusted(2.5, 2.5, -2.5, -2.5));
    return pm;
}

QPixmap ErrorArtwork::icon(const QSize& size)
{
    QPixmap pm(size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = size.width();
    const qreal h = size.height();

    // a warning triangle with rounded corners, amber on a navy outline
    QPainterPath triangle;
    triangle.moveTo(w / 2, 3);
    triangle.lineTo(w - 3, h - 6);
    triangle.lineTo(3, h - 6);
    triangle.closeSubpath();
    p.setPen(QPen(navy, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(amber);
    p.drawPath(triangle);

    // the exclamation mark
    p.setPen(Qt::NoPen);
    p.setBrush(navy);
    const qreal barWidth = w * 0.12;
    p.drawRoundedRect(QRectF(w / 2 - barWidth / 2, h * 0.30, barWidth, h * 0.34), barWidth / 2, barWidth / 2);
    p.drawEllipse(QPointF(w / 2, h * 0.76), barWidth * 0.62, barWidth * 0.62);
    return pm;
}

} // namespace host
