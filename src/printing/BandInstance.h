#pragma once
// A band as it prints for one row: a copy of its elements with their texts resolved and the lines
// of wrapped texts laid out, so that the band's height is known before it is placed and the page
// paints what the band held when it printed. A stretched band taller than the room left on a page
// is printed in slices; a slice boundary never cuts a line of text or a fixed element.
//
// Coordinates are layout units (hundredths of a millimetre) from the band's top-left corner.

#include "ReportBand.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QHash>
#include <QTextLayout>

#include <memory>
#include <vector>

class QPainter;

namespace printing {

class BandInstance {
    Q_DECLARE_TR_FUNCTIONS(printing::BandInstance)

public:
    // What system data shows on the page being painted.
    struct PageInfo {
        int number = 1;
        int count = 1;
        QDateTime printedAt;
    };

    // texts: the text of each label, data text and count, by the element's position in the band.
    BandInstance(const ReportBand& band, qreal bandWidthMm, const QHash<int, QString>& texts);

    ReportBand::Type type() const { return m_type; }
    qreal height() const { return m_height; }
    qreal width() const { return m_width; }
    // Holds text that stretches the band, and may therefore be printed in slices.
    bool isSplittable() const { return m_splittable; }
    // Rather starts a new page than be printed in slices, when it fits on one.
    bool keepsTogether() const { return m_keepTogether; }

    // The lowest point at or above limit where the band may be cut after a slice that began at
    // from: no line of stretched text is cut, and the first slice holds every fixed element. Returns
    // from when nothing fits.
    qreal cutBefore(qreal from, qreal limit) const;

    // Paints the slice [from, to) of the band; the painter's origin is the band's top-left corner.
    void paint(QPainter& painter, qreal from, qreal to, const PageInfo& page) const;

    // The text an element shows (labels, data texts, counts; system data on the page given).
    static QString systemDataText(const ReportElement& element, const PageInfo& page);

    // The element's font at its size in layout units.
    static QFont layoutFont(const QFont& font);

private:
    struct Item {
        ReportElement element;
        QRectF rect; // layout units, with the band-aligned position applied
        QString text;
        std::shared_ptr<QTextLayout> lines; // wrapped text
        bool stretches = false;
    };

    void paintItem(QPainter& painter, const Item& item, qreal from, qreal to, const PageInfo& page) const;
    static void paintLines(QPainter& painter, const Item& item, qreal from, qreal to, bool clipToRect);

    ReportBand::Type m_type;
    qreal m_width;
    qreal m_height;
    qreal m_fixedBottom = 0; // bottom of the lowest element that does not stretch
    bool m_splittable = false;
    bool m_keepTogether = false;
    QColor m_background;
    bool m_frameTop;
    bool m_frameBottom;
    std::vector<Item> m_items;
};

} // namespace printing
