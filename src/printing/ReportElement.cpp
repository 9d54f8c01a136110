/*
 * Converts an element's box between screen pixels and the millimetres held in geometry, and turns
 * a field value into the text shown for it.
 */
#include "ReportElement.h"

#include "ReportUnits.h"

namespace printing {

ReportElement::ReportElement(Kind k, const QString& n)
    : kind(k)
    , name(n)
{
}

void ReportElement::setGeometryPx(qreal left, qreal top, qreal width, qreal height)
{
    geometry = QRectF(units::pxToMm(left), units::pxToMm(top), units::pxToMm(width), units::pxToMm(height));
}

qreal ReportElement::leftPx() const { return units::mmToPx(geometry.left()); }

qreal ReportElement::widthPx() const { return units::mmToPx(geometry.width()); }

} // namespace printing

namespace printing {

// Tries the pairs of shownAs in order: the first expression that covers the whole value wins, and
// a value none covers comes back unchanged.
QString ReportElement::shownText(const QString& value) const
{
    for (const auto& [expression, shown] : shownAs) {
        const QRegularExpressionMatch m = expression.match(value);
        if (m.hasMatch() && m.capturedStart() == 0 && m.capturedLength() == value.size()) {
            QString text = shown;
            // From the highest capture down, so that %12 is filled before %1 could take its first
            // two characters.
            for (int i = m.lastCapturedIndex(); i >= 1; --i)
                text.replace(QLatin1Char('%') + QString::number(i), m.captured(i));
            return text;
        }
    }
    return value;
}

} // namespace printing
