/*
 * Draws the button pictures with a painter and keeps one icon for each kind of tick change.
 * tickGlyph looks in its table first and, on a miss, stores an icon whose drawing is left to a
 * callback; the callback calls picture for each size, and picture places two boxes through
 * drawBox.
 */
#include "TickGlyphs.h"

#include "widgets/DeferredIcon.h"

#include <QHash>
#include <QPainter>
#include <QPixmap>

namespace search {

namespace {

// The tick's three points are fractions of the box, so it scales with it: in a 9 by 9 box at (1,
// 1) the stroke starts at (2.8, 5.95).
void drawBox(QPainter& p, const QRectF& r, bool ticked)
{
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(Qt::white);
    p.drawRect(r);
    if (!ticked)
        return;
    p.setPen(QPen(QColor(0, 100, 0), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const QPointF a(r.left() + r.width() * 0.2, r.top() + r.height() * 0.55);
    const QPointF b(r.left() + r.width() * 0.42, r.top() + r.height() * 0.78);
    const QPointF c(r.left() + r.width() * 0.82, r.top() + r.height() * 0.22);
    p.drawPolyline(QList<QPointF>{a, b, c});
}

QPixmap picture(TickChange change, int size)
{
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The coordinates are laid out on a 16 by 16 grid: at size 32, s is 2 and the first box starts
    // at (2, 2) and is 18 wide.
    const qreal s = size / 16.0;
    switch (change) {
    case TickChange::SelectAll:
        drawBox(p, QRectF(1 * s, 1 * s, 9 * s, 9 * s), true);
        // Drawn second, its white fill covers the corner of the first box where the two overlap.
        drawBox(p, QRectF(6 * s, 6 * s, 9 * s, 9 * s), true);
        break;
    case TickChange::ClearAll:
        drawBox(p, QRectF(1 * s, 1 * s, 9 * s, 9 * s), false);
        drawBox(p, QRectF(6 * s, 6 * s, 9 * s, 9 * s), false);
        break;
    case TickChange::Invert:
        drawBox(p, QRectF(1 * s, 1 * s, 9 * s, 9 * s), true);
        drawBox(p, QRectF(6 * s, 6 * s, 9 * s, 9 * s), false);
        break;
    }
    return pm;
}

} // namespace

// Drawn once, when a button that shows it is first painted; shared by every button after that. The
// glyphs go with the library's other statics.
QIcon tickGlyph(TickChange change)
{
    static QHash<int, QIcon> drawn;
    auto it = drawn.constFind(int(change));
    // The callback captures the change by value, since it can run after this call has returned.
    if (it == drawn.constEnd())
        it = drawn.insert(int(change), widgets::deferredIcon([change] {
                              QIcon icon;
                              for (int size : {16, 32})
                                  icon.addPixmap(picture(change, size));
                              return icon;
                          }));
    return *it;
}

} // namespace search
