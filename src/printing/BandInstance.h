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

// What the instances of one report's bands share: a copy of each element as it printed, kept while
// the element stays as it was (a hook may change it from one row to the next), and the laid-out
// lines of each distinct wrapped text. A report of tens of thousands of rows then holds one copy
// of each element and of each repeated text instead of one per row.
class BandInstanceCache {
public:
    // The element as it is now, shared with the instances made while it had these properties.
    std::shared_ptr<const ReportElement> element(const ReportElement& live);
    // The lines of text wrapped at width with the element's font and alignment.
    std::shared_ptr<const QTextLayout> lines(const QString& text, const std::shared_ptr<const ReportElement>& element,
                                             qreal width);

private:
    struct LinesKey {
        QString text;
        const ReportElement* element;
        qreal width;
        bool operator==(const LinesKey&) const = default;
    };
    friend size_t qHash(const LinesKey& key, size_t seed)
    {
        return qHashMulti(seed, key.text, key.element, key.width);
    }

    QHash<const ReportElement*, std::shared_ptr<const ReportElement>> m_elements;
    QHash<LinesKey, std::shared_ptr<const QTextLayout>> m_lines;
    std::vector<std::shared_ptr<const ReportElement>> m_retired;
};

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
    // Instances made with one cache share what they can through it (see BandInstanceCache).
    BandInstance(const ReportBand& band, qreal bandWidthMm, const QHash<int, QString>& texts,
                 BandInstanceCache* cache = nullptr);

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
        std::shared_ptr<const ReportElement> element;
        QRectF rect; // layout units, with the band-aligned position applied
        QString text;
        std::shared_ptr<const QTextLayout> lines; // wrapped text
        bool stretches = false;
    };

    // repeats: an element that repeats when split prints again at the top of a later slice.
    void paintItem(QPainter& painter, const Item& item, qreal from, qreal to, const PageInfo& page,
                   bool repeats = true) const;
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
