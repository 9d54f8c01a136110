#pragma once
// The measures of the report engine. Reports are designed in millimetres (positions that come from
// a screen in 96-dpi pixels are converted on the way in); pages are laid out and painted in
// hundredths of a millimetre, so that fonts can be given an exact pixel size in that unit and look
// the same on the screen, on paper and in PDF.

#include <QtGlobal>

namespace printing::units {

// Layout units per millimetre.
inline constexpr qreal kPerMm = 100.0;
inline constexpr qreal kMmPerInch = 25.4;
inline constexpr qreal kScreenDpi = 96.0;

inline constexpr qreal pxToMm(qreal px) { return px * kMmPerInch / kScreenDpi; }
inline constexpr qreal mmToPx(qreal mm) { return mm * kScreenDpi / kMmPerInch; }
inline constexpr qreal mmToUnits(qreal mm) { return mm * kPerMm; }
inline constexpr qreal unitsToMm(qreal u) { return u / kPerMm; }
// Font height in layout units for a size in points.
inline int fontPixelSize(qreal points) { return qRound(points * kMmPerInch / 72.0 * kPerMm); }
// Device pixels per layout unit at a resolution in dots per inch.
inline constexpr qreal devicePerUnit(qreal dpi) { return dpi / (kMmPerInch * kPerMm); }

} // namespace printing::units
