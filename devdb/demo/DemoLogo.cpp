/*
 * Paints a company logo in memory and returns it encoded as PNG: a horned shield with initials on
 * the left, the name, a rule and a tagline on the right. Positions are fixed pixels, ten to the
 * millimetre, so the image size and the coordinates have to change together.
 */
#include "DemoLogo.h"

#include <QBuffer>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace devdb {

QByteArray demoLogo(const QString& name, const QColor& colour)
{
    // The proportions of the logo box on the printed reports (42.9 x 16.4 mm).
    QImage image(429, 164, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels until it is filled.
    image.fill(Qt::white);
    {
        // The painter has its own block so that it is finished before the image is encoded.
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);

        // A shield with a pair of horns above it.
        QPainterPath shield;
        shield.moveTo(30, 40);
        shield.lineTo(130, 40);
        shield.lineTo(130, 100);
        shield.quadTo(80, 150, 30, 100);
        shield.closeSubpath();
        p.fillPath(shield, colour);
        QPen horn(colour.darker(140), 9, Qt::SolidLine, Qt::RoundCap);
        p.setPen(horn);
        // Angles are sixteenths of a degree, counterclockwise from three o'clock: this horn spans
        // 90 to 200 degrees and the next mirrors it from -20 to 90.
        p.drawArc(QRectF(2, 8, 60, 50), 90 * 16, 110 * 16);
        p.drawArc(QRectF(98, 8, 60, 50), -20 * 16, 110 * 16);

        QString initials;
        // Words of one or two letters are passed over, so "Vale do Araguaia" gives VA.
        for (const QString& w : name.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            if (w.size() > 2)
                initials += w.at(0).toUpper();
        p.setPen(Qt::white);
        QFont f(QStringLiteral("DejaVu Sans"), 26, QFont::Bold);
        p.setFont(f);
        p.drawText(QRectF(30, 40, 100, 65), Qt::AlignCenter, initials.left(2));

        p.setPen(colour);
        f.setPointSize(22);
        p.setFont(f);
        p.drawText(QRectF(150, 30, 270, 70), Qt::AlignLeft | Qt::AlignVCenter, name);
        f.setPointSize(11);
        f.setBold(false);
        p.setFont(f);
        p.setPen(Qt::darkGray);
        p.drawText(QRectF(150, 100, 270, 30), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("Frigorífico - Carnes Rastreadas"));
        p.fillRect(QRectF(150, 95, 260, 3), colour);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace devdb
