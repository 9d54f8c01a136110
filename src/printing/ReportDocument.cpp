/*
 * Paints finished pages from their slices; the page number and total are supplied only here, once
 * all pages exist.
 */
#include "ReportDocument.h"

#include "ReportUnits.h"

#include <QPainter>

namespace printing {

ReportDocument::ReportDocument(const QPageLayout& layout, const QDateTime& printedAt)
    : m_layout(layout)
    , m_printedAt(printedAt)
{
}

QSizeF ReportDocument::pageSizeMm() const { return m_layout.fullRect(QPageLayout::Millimeter).size(); }

void ReportDocument::paintPage(QPainter& painter, int index) const
{
    const BandInstance::PageInfo info{index + 1, pageCount(), m_printedAt};
    const qreal left = units::mmToUnits(m_layout.margins(QPageLayout::Millimeter).left());
    for (const Slice& s : page(index).slices) {
        painter.save();
        // Brings the slice's start to pageY: with pageY 100 and from 300 the origin moves to -200,
        // so band position 300 lands at 100.
        painter.translate(left, s.pageY - s.from);
        s.band->paint(painter, s.from, s.to, info);
        painter.restore();
    }
}

} // namespace printing
