/*
 * Lays out one band of a report with its actual texts, then paints it whole or in slices over
 * several pages. The constructor copies each enabled element, wraps its text and lets the band
 * grow to hold it; from then on positions are fixed, in report units measured from the band's top.
 * A caller asks cutBefore where a slice may end and passes the same bounds to paint, and both
 * judge line edges with the same slack, so each wrapped line lands in one slice. The cache lets
 * bands share element copies and wrapped text.
 */
#include "BandInstance.h"

#include "ReportUnits.h"

#include <QPainter>
#include <QTextOption>

#include <algorithm>

namespace printing {

namespace {

// Slack for comparisons of positions computed in floating point.
constexpr qreal kEps = 0.01;

bool isText(ReportElement::Kind kind)
{
    return kind == ReportElement::Kind::Label || kind == ReportElement::Kind::DataText
           || kind == ReportElement::Kind::Count || kind == ReportElement::Kind::SystemData;
}

QRectF toUnits(const QRectF& mm)
{
    return QRectF(units::mmToUnits(mm.left()), units::mmToUnits(mm.top()), units::mmToUnits(mm.width()),
                  units::mmToUnits(mm.height()));
}

std::shared_ptr<const QTextLayout> wrap(const QString& text, const ReportElement& e, qreal width)
{
    QString t = text;
    // Dropping the carriage return first makes "\r\n" one break, not two. QTextLayout does not
    // break at a plain newline, so that becomes a line separator.
    t.remove(QLatin1Char('\r'));
    t.replace(QLatin1Char('\n'), QChar::LineSeparator);
    auto layout = std::make_shared<QTextLayout>(t, BandInstance::layoutFont(e.font));
    QTextOption option(e.alignment & Qt::AlignHorizontal_Mask);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setUseDesignMetrics(true);
    layout->setTextOption(option);
    layout->beginLayout();
    qreal y = 0;
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        // The width must be set before the height is read, since it decides which text the line
        // takes. Positions count from the layout's own origin, so one layout can serve items at
        // different places.
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout->endLayout();
    return layout;
}

qreal textHeight(const QTextLayout& layout)
{
    const int n = layout.lineCount();
    if (n == 0)
        return 0;
    const QTextLine last = layout.lineAt(n - 1);
    return last.y() + last.height();
}

} // namespace

std::shared_ptr<const ReportElement> BandInstanceCache::element(const ReportElement& live)
{
    std::shared_ptr<const ReportElement>& kept = m_elements[&live];
    // Compares by value because a live element can be changed between two bands while its address
    // stays the same. An unchanged one hands out the copy already shared.
    if (kept && *kept == live)
        return kept;
    // a copy set aside stays alive: the layouts made for it are found by its address
    if (kept)
        m_retired.push_back(kept);
    kept = std::make_shared<const ReportElement>(live);
    return kept;
}

std::shared_ptr<const QTextLayout> BandInstanceCache::lines(const QString& text,
                                                            const std::shared_ptr<const ReportElement>& element,
                                                            qreal width)
{
    // keyed by the copy, not the live element: a copy made anew (the element changed) lays out anew
    std::shared_ptr<const QTextLayout>& kept = m_lines[LinesKey{text, element.get(), width}];
    if (!kept)
        kept = wrap(text, *element, width);
    return kept;
}

BandInstance::BandInstance(const ReportBand& band, qreal bandWidthMm, const QHash<int, QString>& texts,
                           BandInstanceCache* cache)
    : m_type(band.type())
    , m_width(units::mmToUnits(bandWidthMm))
    , m_height(units::mmToUnits(band.height))
    , m_keepTogether(band.keepTogether)
    , m_background(band.background)
    , m_frameTop(band.frameTop)
    , m_frameBottom(band.frameBottom)
{
    // Taken before any text stretches the band, because m_height grows inside the loop while room
    // below and fixed bottoms are measured against the design.
    const qreal designHeight = m_height;
    const auto& elements = band.elements();
    for (int i = 0; i < int(elements.size()); ++i) {
        const ReportElement& live = *elements[size_t(i)];
        if (!live.enabled)
            continue;
        std::shared_ptr<const ReportElement> copy =
            cache ? cache->element(live) : std::make_shared<const ReportElement>(live);
        const ReportElement& e = *copy;
        // Texts are keyed by the element's position in the band, and skipped disabled elements
        // still count in it. An element without an entry gets an empty text.
        Item item{copy, toUnits(e.geometry), texts.value(i), nullptr, false};
        if (e.alignToBand) {
            const Qt::Alignment h = e.alignment & Qt::AlignHorizontal_Mask;
            if (h & Qt::AlignRight)
                item.rect.moveLeft(m_width - item.rect.width());
            else if (h & Qt::AlignHCenter)
                item.rect.moveLeft((m_width - item.rect.width()) / 2);
            else
                item.rect.moveLeft(0);
        }
        // SystemData is left out because its text, such as the page number, is known only when a
        // page is painted.
        if (e.wordWrap && isText(e.kind) && e.kind != ReportElement::Kind::SystemData) {
            item.lines = cache ? cache->lines(item.text, copy, item.rect.width()) : wrap(item.text, e, item.rect.width());
            item.stretches = e.stretch;
        }
        if (item.stretches) {
            m_splittable = true;
            // the band keeps the room it had below the element
            const qreal below = std::max<qreal>(0, designHeight - item.rect.bottom());
            // Example: in a band 20 high, an element from 5 to 10 leaves 10 below; if its text
            // needs 30, the band becomes 5 + 30 + 10 = 45. With several such elements the largest
            // need wins.
            const qreal needed = item.rect.top() + std::max(item.rect.height(), textHeight(*item.lines)) + below;
            m_height = std::max(m_height, needed);
        } else {
            // Capped at the design height: an element hanging out of the band would otherwise put
            // this bottom beyond every possible cut, and cutBefore would refuse them all.
            m_fixedBottom = std::max(m_fixedBottom, std::min(item.rect.bottom(), designHeight));
        }
        m_items.push_back(std::move(item));
    }
}

// Finds the lowest position, at or above limit, where the band can be cut without splitting a
// line. Returning from means that nothing fits and the slice would be empty, so a caller must not
// simply loop on the result.
qreal BandInstance::cutBefore(qreal from, qreal limit) const
{
    if (limit >= m_height - kEps)
        return m_height;
    const bool first = from <= kEps;
    qreal cut = limit;
    // Fixed elements print whole in the slice where they begin, so the first slice must reach
    // below all of them.
    if (first && cut < m_fixedBottom - kEps)
        return from;
    // Moving the cut up for one text may put it inside a line of another, hence the repeat until
    // nothing moves. Example: limit 50, with lines of 10 and of 15 both starting at 0: the cut
    // goes to 45, 40, then 30, where both have an edge. It only moves up, so the loop ends.
    for (bool moved = true; moved;) {
        moved = false;
        for (const Item& item : m_items) {
            if (!item.stretches)
                continue;
            for (int i = 0; i < item.lines->lineCount(); ++i) {
                const QTextLine line = item.lines->lineAt(i);
                const qreal top = item.rect.top() + line.y();
                if (top < cut - kEps && cut < top + line.height() - kEps) {
                    cut = top;
                    moved = true;
                }
            }
        }
    }
    // Checked again because the loop may have lifted the cut into the fixed elements.
    if (first && cut < m_fixedBottom - kEps)
        return from;
    return cut > from + kEps ? cut : from;
}

// Coordinates are the band's own even for later slices: the painter's origin must stand where the
// band's top would be, not at the slice's top.
void BandInstance::paint(QPainter& painter, qreal from, qreal to, const PageInfo& page) const
{
    painter.save();
    painter.setClipRect(QRectF(0, from, m_width, to - from), Qt::IntersectClip);
    if (m_background.isValid() && m_background.alpha() > 0)
        painter.fillRect(QRectF(0, from, m_width, to - from), m_background);
    const QPen framePen(Qt::black, units::mmToUnits(0.25));
    // The top frame belongs to the slice that starts the band and the bottom frame to the one that
    // ends it. Both are inset by half the pen so the clip does not shave them.
    if (m_frameTop && from <= kEps) {
        painter.setPen(framePen);
        painter.drawLine(QPointF(0, framePen.widthF() / 2), QPointF(m_width, framePen.widthF() / 2));
    }
    if (m_frameBottom && to >= m_height - kEps) {
        painter.setPen(framePen);
        painter.drawLine(QPointF(0, m_height - framePen.widthF() / 2), QPointF(m_width, m_height - framePen.widthF() / 2));
    }
    for (const Item& item : m_items)
        paintItem(painter, item, from, to, page);
    painter.restore();
}

void BandInstance::paintItem(QPainter& painter, const Item& item, qreal from, qreal to, const PageInfo& page,
                             bool repeats) const
{
    if (item.stretches) {
        paintLines(painter, item, from, to, false);
        return;
    }
    const ReportElement& e = *item.element;
    // a fixed element prints whole, in the slice where it begins; one that repeats prints again at
    // the top of every later slice, within it
    if (repeats && e.repeatWhenSplit && item.rect.top() < from - kEps) {
        // Example: an element 40 high that began at 5 is drawn at 100 in a slice from 100 to 130,
        // with its height reduced to 30.
        Item again = item;
        again.rect = QRectF(item.rect.left(), from, item.rect.width(), std::min(item.rect.height(), to - from));
        paintItem(painter, again, from, to, page, false);
        return;
    }
    // The slice includes its start but not its end, so an element beginning exactly at a cut
    // prints in the next slice and not in both.
    if (item.rect.top() < from - kEps || item.rect.top() >= to - kEps)
        return;
    if (e.background.isValid() && e.background.alpha() > 0)
        painter.fillRect(item.rect, e.background);
    switch (e.kind) {
    case ReportElement::Kind::Label:
    case ReportElement::Kind::DataText:
    case ReportElement::Kind::Count:
    case ReportElement::Kind::SystemData: {
        if (item.lines) {
            // Wrapped text that may not stretch shows only the lines that fit whole: a box 25 high
            // with lines of 10 prints two and drops the third.
            paintLines(painter, item, item.rect.top(), item.rect.bottom(), true);
            break;
        }
        const QString text = e.kind == ReportElement::Kind::SystemData ? systemDataText(e, page) : item.text;
        painter.save();
        painter.setClipRect(item.rect, Qt::IntersectClip);
        painter.setFont(layoutFont(e.font));
        painter.setPen(e.color);
        Qt::Alignment a = e.alignment;
        if (!(a & Qt::AlignVertical_Mask))
            a |= Qt::AlignTop;
        painter.drawText(item.rect, int(a), text);
        painter.restore();
        break;
    }
    case ReportElement::Kind::Shape: {
        const QPen pen(e.color, units::mmToUnits(e.penWidth));
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        const QRectF& r = item.rect;
        switch (e.shape) {
        case ReportElement::Shape::HorizontalLine:
            painter.drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
            break;
        case ReportElement::Shape::VerticalLine:
            painter.drawLine(QPointF(r.center().x(), r.top()), QPointF(r.center().x(), r.bottom()));
            break;
        case ReportElement::Shape::Rectangle: {
            // The pen straddles the path it draws, so the inset keeps the outline inside the
            // element.
            const qreal half = pen.widthF() / 2;
            painter.drawRect(r.adjusted(half, half, -half, -half));
            break;
        }
        }
        break;
    }
    case ReportElement::Kind::Image: {
        if (e.image.isNull())
            break;
        QRectF target = item.rect;
        if (!e.stretchImage) {
            // Fits the image inside the element in its own proportions and centres it: 400 x 200
            // pixels in a 100 x 100 box become 100 x 50, with 25 free above and below.
            QSizeF size = QSizeF(e.image.size()).scaled(target.size(), Qt::KeepAspectRatio);
            target = QRectF(target.center() - QPointF(size.width() / 2, size.height() / 2), size);
        }
        painter.drawImage(target, e.image);
        break;
    }
    }
}

void BandInstance::paintLines(QPainter& painter, const Item& item, qreal from, qreal to, bool clipToRect)
{
    painter.save();
    if (clipToRect)
        painter.setClipRect(item.rect, Qt::IntersectClip);
    painter.setPen(item.element->color);
    for (int i = 0; i < item.lines->lineCount(); ++i) {
        const QTextLine line = item.lines->lineAt(i);
        // A line starting at the cut fails the second test in the slice above and passes the first
        // in the slice below.
        const qreal top = item.rect.top() + line.y();
        // only whole lines, so that a line never prints on two pages (or half on none)
        if (top >= from - kEps && top + line.height() <= to + kEps)
            line.draw(&painter, item.rect.topLeft());
    }
    painter.restore();
}

QString BandInstance::systemDataText(const ReportElement& e, const PageInfo& page)
{
    QString value;
    switch (e.systemData) {
    case ReportElement::SystemData::Date:
        value = page.printedAt.toString(QStringLiteral("dd/MM/yyyy"));
        break;
    case ReportElement::SystemData::Time:
        value = page.printedAt.toString(QStringLiteral("HH:mm:ss"));
        break;
    case ReportElement::SystemData::DateTime:
        value = page.printedAt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        break;
    case ReportElement::SystemData::PageNumber:
        value = QString::number(page.number);
        break;
    case ReportElement::SystemData::PageCount:
        value = QString::number(page.count);
        break;
    case ReportElement::SystemData::PageNumberOfCount:
        value = tr("%1 de %2").arg(page.number).arg(page.count);
        break;
    }
    // The element's own text serves as a prefix: "Pág. " on page 2 of 7 gives "Pág. 2 de 7" when
    // untranslated.
    return e.text + value;
}

// Used for both wrapping and direct drawing, so equal fonts come out equal in size. A size in
// pixels does not depend on the resolution of the device painted on.
QFont BandInstance::layoutFont(const QFont& font)
{
    QFont f(font);
    // Qt gives -1 here for a font set in pixels; that size is converted to points at the screen's
    // resolution, and 10 points stand in when neither size is set.
    qreal points = font.pointSizeF();
    if (points <= 0)
        points = font.pixelSize() > 0 ? font.pixelSize() * 72.0 / units::kScreenDpi : 10;
    f.setPixelSize(units::fontPixelSize(points));
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

} // namespace printing
