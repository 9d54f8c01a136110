/*
 * Keeps one rectangle in millimetres and converts on the way in and out, so pixel-based callers
 * and the layout read the same geometry.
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
