#pragma once
// One printable thing on a band of a report: a fixed label, the text of a field of the report's
// data, a line or frame, a picture, system data (print date and time, page number and count) or
// the count of the rows of a group. Positions and sizes are millimetres from the band's top-left
// corner; fonts are given in points.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRectF>
#include <QString>

namespace printing {

struct ReportGroup;

struct ReportElement {
    enum class Kind { Label, DataText, Shape, Image, SystemData, Count };
    enum class Shape { HorizontalLine, VerticalLine, Rectangle };
    enum class SystemData { Date, Time, DateTime, PageNumber, PageCount, PageNumberOfCount };

    ReportElement(Kind kind, const QString& name);

    Kind kind;
    QString name;
    QRectF geometry; // millimetres, relative to the band
    bool enabled = true;

    // Label: its text. System data and counts: written before the value.
    QString text;
    // Data text: the field shown. Count: the field whose non-null values are counted (empty: rows).
    QString fieldName;

    QFont font = QFont(QStringLiteral("Arial"), 10);
    QColor color = Qt::black;
    QColor background; // invalid: transparent
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    // Placed against the band's left or right edge (or its centre) as the alignment says, whatever
    // the geometry's left: the element follows the band when the page turns.
    bool alignToBand = false;

    // Breaks the text into lines at word boundaries within the width.
    bool wordWrap = false;
    // With wordWrap: the element grows downwards to hold every line, and its band with it; a band
    // grown this way may continue on the next page.
    bool stretch = false;
    // An element that does not stretch, printed again at the top of every page on which its band
    // continues (the keys of a record whose text runs over).
    bool repeatWhenSplit = false;

    Shape shape = Shape::HorizontalLine;
    qreal penWidth = 0.25; // millimetres

    QImage image;
    bool stretchImage = true; // fill the rectangle; otherwise keep the proportions, centred

    SystemData systemData = SystemData::DateTime;

    // Count: the group whose rows are counted; none counts every row of the report.
    const ReportGroup* group = nullptr;
    // Count: display mask of the number (see db/NumberFormat.h); empty writes the plain number.
    // DataText: the display format of the value (see db::Field::displayText); empty: the field's own.
    QString displayFormat;

    // Every property alike (a copy of the element as it printed is shared while it is unchanged).
    bool operator==(const ReportElement&) const = default;

    // Sets the geometry from 96-dpi screen pixels.
    void setGeometryPx(qreal left, qreal top, qreal width, qreal height);
    qreal leftPx() const;
    qreal widthPx() const;
    qreal rightPx() const { return leftPx() + widthPx(); }
};

} // namespace printing
