/*
 * Extends a horizontal header with a strip of band captions on top and small filter buttons inside
 * the titles. bandHeight() is the offset that ties it together: titles and buttons are placed
 * below it, bands are painted above it, and mouse events over it are kept from the base class.
 * Without bands it is 0 and the strip vanishes, while the filter buttons go on working. The
 * setters only store state and ask for a repaint, and positions are worked out from the current
 * sections each time they are needed.
 */
#include "BandedHeaderView.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionHeader>

namespace widgets {

namespace {

const int kFilterButtonWidth = 14;

} // namespace

BandedHeaderView::BandedHeaderView(QWidget* parent) : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsClickable(true);
    setHighlightSections(false);
    setDefaultAlignment(Qt::AlignCenter);
}

void BandedHeaderView::setBands(const QList<GridBand>& bands)
{
    m_bands = bands;
    // a column moved out of its band would split it in two
    setSectionsMovable(bands.isEmpty());
    // The size hint depends on whether there are bands, so the layout has to ask for it again.
    updateGeometry();
    viewport()->update();
}

void BandedHeaderView::setSectionBands(const QList<int>& bandOfSection)
{
    m_sectionBand = bandOfSection;
    viewport()->update();
}

void BandedHeaderView::setFilterButtons(const QList<bool>& filterable)
{
    m_filterable = filterable;
    viewport()->update();
}

// Keyed by logical index, so the mark stays with its column when the user moves it.
void BandedHeaderView::setFilterActive(int logicalIndex, bool active)
{
    if (active)
        m_filterActive.insert(logicalIndex);
    else
        m_filterActive.remove(logicalIndex);
    viewport()->update();
}

// Asks the base class for its hint on purpose: this class's sizeHint() calls bandHeight(), and
// using it here would recurse without end. With a base hint of 24 the strip is 24 and the whole
// header 48.
int BandedHeaderView::bandHeight() const
{
    if (m_bands.isEmpty())
        return 0;
    return QHeaderView::sizeHint().height();
}

QSize BandedHeaderView::sizeHint() const
{
    QSize s = QHeaderView::sizeHint();
    s.rheight() += bandHeight();
    return s;
}

// Spans from the leftmost to the rightmost visible section of the band. Sections at 0 and 50, 50
// and 80 wide, give a width of 130; scrolled by 30, the same band starts at -30. The extreme
// starting values stay crossed when no section counts, which gives the empty rectangle.
QRect BandedHeaderView::bandRect(int band) const
{
    int left = INT_MAX;
    int right = INT_MIN;
    for (int i = 0; i < m_sectionBand.size() && i < count(); ++i) {
        if (m_sectionBand.at(i) != band || isSectionHidden(i) || sectionSize(i) == 0)
            continue;
        const int x = sectionViewportPosition(i);
        left = std::min(left, x);
        right = std::max(right, x + sectionSize(i));
    }
    if (left >= right)
        return {};
    return QRect(left, 0, right - left, bandHeight());
}

// Gives the button's place in the viewport, or an empty rectangle for a column that is hidden, not
// filterable or under 28 pixels wide. A column at 100 that is 80 wide has its button at 164,
// leaving two pixels free at the right edge.
QRect BandedHeaderView::filterButtonRect(int logicalIndex) const
{
    if (!m_filterable.value(logicalIndex, false) || isSectionHidden(logicalIndex))
        return {};
    const int x = sectionViewportPosition(logicalIndex);
    const int w = sectionSize(logicalIndex);
    if (w < 2 * kFilterButtonWidth)
        return {};
    const int top = bandHeight();
    return QRect(x + w - kFilterButtonWidth - 2, top + 2, kFilterButtonWidth, height() - top - 4);
}

void BandedHeaderView::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    // the column's title takes the part under the band strip
    const QRect title = rect.adjusted(0, bandHeight(), 0, 0);
    // the style leaves the painter clipped to nothing after a title: the button draws on a fresh state
    painter->save();
    QHeaderView::paintSection(painter, title, logicalIndex);
    painter->restore();
    if (!m_filterable.value(logicalIndex, false))
        return;
    const QRect button = filterButtonRect(logicalIndex);
    if (button.isEmpty())
        return;
    const bool active = m_filterActive.contains(logicalIndex);
    // over a title that reaches it the button would hide letters: it shows only while it filters
    const QString caption = model() ? model()->headerData(logicalIndex, orientation()).toString() : QString();
    const int textWidth = fontMetrics().horizontalAdvance(caption) + 6;
    const QVariant align = model() ? model()->headerData(logicalIndex, orientation(), Qt::TextAlignmentRole) : QVariant();
    const int h = (align.isValid() ? align.toInt() : int(defaultAlignment())) & Qt::AlignHorizontal_Mask;
    // Estimates where the caption ends. A caption of 50 pixels counts as 56, so centred on 100 it
    // ends at 128: a button starting at 130 is drawn, one at 120 only while its filter is active.
    // A right-aligned title always reaches the button. This decides the painting alone;
    // filterButtonAt does not consult it.
    const int textRight = h & Qt::AlignLeft    ? title.left() + textWidth
                          : h & Qt::AlignRight ? title.right()
                                               : title.center().x() + textWidth / 2;
    if (!active && textRight >= button.left())
        return;
    painter->save();
    const QColor colour = active ? palette().color(QPalette::Highlight) : palette().color(QPalette::Mid);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(colour);
    const QPointF c = QRectF(button).center();
    const QPolygonF arrow{QPointF(c.x() - 4, c.y() - 2), QPointF(c.x() + 4, c.y() - 2), QPointF(c.x(), c.y() + 3)};
    painter->drawPolygon(arrow);
    painter->restore();
}

void BandedHeaderView::paintBand(QPainter* painter, int band) const
{
    const QRect r = bandRect(band);
    if (r.isEmpty())
        return;
    QStyleOptionHeader opt;
    // Fills in the header's general state first; the fields set below then replace what is
    // particular to a band.
    initStyleOption(&opt);
    opt.rect = r;
    opt.section = 0;
    opt.position = QStyleOptionHeader::Middle;
    opt.text = m_bands.at(band).caption;
    opt.textAlignment = Qt::AlignCenter;
    opt.state |= QStyle::State_Raised;
    if (isEnabled())
        opt.state |= QStyle::State_Enabled;
    QFont f = font();
    f.setBold(m_bands.at(band).bold);
    painter->save();
    painter->setFont(f);
    // The style measures the caption with the option's metrics, so they must match the font set on
    // the painter, which may be bold.
    opt.fontMetrics = QFontMetrics(f);
    style()->drawControl(QStyle::CE_Header, &opt, painter, this);
    painter->restore();
}

// The order matters, as later painting covers earlier: the base draws the sections, then the blank
// strip goes over their top part, then the bands over the strip.
void BandedHeaderView::paintEvent(QPaintEvent* event)
{
    QHeaderView::paintEvent(event);
    if (m_bands.isEmpty())
        return;
    // Created only after the base call, whose own painter on the viewport has ended by then; a
    // widget takes one active painter at a time.
    QPainter painter(viewport());
    // the strip behind the bands, for columns without a band and the space after the last column
    QStyleOptionHeader blank;
    initStyleOption(&blank);
    blank.rect = QRect(0, 0, viewport()->width(), bandHeight());
    blank.text.clear();
    style()->drawControl(QStyle::CE_HeaderSection, &blank, &painter, this);
    for (int b = 0; b < m_bands.size(); ++b)
        paintBand(&painter, b);
}

bool BandedHeaderView::inBandStrip(const QPoint& pos) const { return pos.y() < bandHeight(); }

// Gives -1 both beside a button and past the last column.
int BandedHeaderView::filterButtonAt(const QPoint& pos) const
{
    const int section = logicalIndexAt(pos);
    if (section < 0)
        return -1;
    return filterButtonRect(section).contains(pos) ? section : -1;
}

// A press on the strip or on a filter button never reaches the base class, so no sorting, moving
// or resizing starts from it. The flag makes its release stay here too.
void BandedHeaderView::mousePressEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    if (inBandStrip(pos)) {
        m_swallowRelease = true;
        event->accept();
        return;
    }
    const int section = filterButtonAt(pos);
    if (section >= 0 && event->button() == Qt::LeftButton) {
        // Set before the signal goes out, because a connected slot may run an event loop of its
        // own and the release can arrive during it.
        m_swallowRelease = true;
        event->accept();
        emit filterButtonClicked(section);
        return;
    }
    // Clears a flag left by an earlier press whose release never came, which would otherwise
    // swallow the release of this one.
    m_swallowRelease = false;
    QHeaderView::mousePressEvent(event);
}

void BandedHeaderView::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_swallowRelease) {
        m_swallowRelease = false;
        event->accept();
        return;
    }
    QHeaderView::mouseReleaseEvent(event);
}

// Keeps the base class from taking a double click here for one on a section or on a column border.
void BandedHeaderView::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    if (inBandStrip(pos) || filterButtonAt(pos) >= 0) {
        event->accept();
        return;
    }
    QHeaderView::mouseDoubleClickEvent(event);
}

void BandedHeaderView::mouseMoveEvent(QMouseEvent* event)
{
    // Only moves without a button are stopped: a column resize begun in the titles must go on when
    // the pointer strays into the strip.
    if (event->buttons() == Qt::NoButton && inBandStrip(event->position().toPoint())) {
        unsetCursor(); // no column border to drag up there
        event->accept();
        return;
    }
    QHeaderView::mouseMoveEvent(event);
}

} // namespace widgets
