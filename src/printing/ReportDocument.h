#pragma once
// The pages of a generated report: for each page, the slices of bands placed on it. It no longer
// needs the report that made it, so the preview, the printer and a PDF file paint the same pages.

#include "BandInstance.h"

#include <QDateTime>
#include <QPageLayout>
#include <QSizeF>

#include <memory>
#include <vector>

class QPainter;

namespace printing {

class ReportDocument {
public:
    struct Slice {
        std::shared_ptr<const BandInstance> band;
        qreal pageY = 0; // layout units from the page's top edge
        qreal from = 0;  // part of the band printed here, in its own units
        qreal to = 0;
    };
    struct Page {
        std::vector<Slice> slices;
    };

    ReportDocument() = default;
    ReportDocument(const QPageLayout& layout, const QDateTime& printedAt);

    // Page size and orientation; margins in millimetres.
    const QPageLayout& pageLayout() const { return m_layout; }
    // Oriented page size in millimetres.
    QSizeF pageSizeMm() const;
    const QDateTime& printedAt() const { return m_printedAt; }

    int pageCount() const { return int(m_pages.size()); }
    const Page& page(int index) const { return m_pages.at(size_t(index)); }

    void addPage() { m_pages.emplace_back(); }
    void addSlice(Slice slice) { m_pages.back().slices.push_back(std::move(slice)); }

    // Paints a page (0-based); the painter works in layout units with its origin at the page's
    // top-left corner.
    void paintPage(QPainter& painter, int index) const;

private:
    QPageLayout m_layout;
    QDateTime m_printedAt;
    std::vector<Page> m_pages;
};

} // namespace printing
