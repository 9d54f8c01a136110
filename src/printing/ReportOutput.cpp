/*
 * Paints the pages of a finished document on a PDF writer, a printer or an image. All three routes
 * end in the same step, which scales the painter from layout units to device pixels and lets the
 * document paint one page. PDF and printer derive that scale from their resolution, the image from
 * pixels per millimetre. toPrinter leaves the page size alone, so a caller that needs it to match
 * the document runs preparePrinter first.
 */
#include "ReportOutput.h"

#include "ReportUnits.h"

#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QtMath>

#include <algorithm>
#include <stdexcept>

namespace printing {

namespace {

QPageLayout bareLayout(const ReportDocument& document)
{
    const QPageLayout& l = document.pageLayout();
    return QPageLayout(l.pageSize(), l.orientation(), QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

// The saved state keeps one page's scale from multiplying into the next, since one painter serves
// the whole job. At 1200 dpi the factor is 1200 / 2540, about 0.47 pixels per unit.
void paintScaled(const ReportDocument& document, QPainter& painter, int page, qreal devicePerUnit)
{
    painter.save();
    painter.scale(devicePerUnit, devicePerUnit);
    document.paintPage(painter, page);
    painter.restore();
}

} // namespace

void ReportOutput::toPdf(const ReportDocument& document, const QString& fileName, const QString& title)
{
    QPdfWriter writer(fileName);
    writer.setPageLayout(bareLayout(document));
    writer.setResolution(1200);
    writer.setTitle(title);
    QPainter painter;
    if (!painter.begin(&writer))
        throw std::runtime_error(tr("Não foi possível gravar o arquivo %1.").arg(fileName).toStdString());
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    const qreal scale = units::devicePerUnit(writer.resolution());
    for (int i = 0; i < document.pageCount(); ++i) {
        if (i > 0)
            writer.newPage();
        paintScaled(document, painter, i, scale);
    }
    painter.end();
}

void ReportOutput::preparePrinter(const ReportDocument& document, QPrinter& printer)
{
    printer.setFullPage(true);
    printer.setPageLayout(bareLayout(document));
}

void ReportOutput::toPrinter(const ReportDocument& document, QPrinter& printer)
{
    printer.setFullPage(true);
    int first = 1;
    int last = document.pageCount();
    // The range counts from 1. From 3 to 0 prints page 3 alone; from 5 in a three-page document
    // gives first 5 and last 3, and returns before a print job begins.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = std::max(1, printer.fromPage());
        last = std::min(last, std::max(printer.fromPage(), printer.toPage()));
    }
    if (first > last)
        return;
    QPainter painter;
    if (!painter.begin(&printer))
        throw std::runtime_error(tr("Não foi possível iniciar a impressão.").toStdString());
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    const qreal scale = units::devicePerUnit(printer.resolution());
    // A printer that makes its own copies gets one pass; otherwise the whole range is repeated,
    // giving 1, 2, 1, 2 for two copies.
    const int copies = printer.supportsMultipleCopies() ? 1 : std::max(1, printer.copyCount());
    bool firstSheet = true;
    for (int c = 0; c < copies; ++c) {
        for (int p = first; p <= last; ++p) {
            // The break comes before a sheet, not after it, so no blank sheet ends the job, and it
            // also separates one copy from the next.
            if (!firstSheet)
                printer.newPage();
            firstSheet = false;
            paintScaled(document, painter, p - 1, scale);
        }
    }
    painter.end();
}

QImage ReportOutput::toImage(const ReportDocument& document, int page, qreal pixelsPerMm)
{
    const QSizeF mm = document.pageSizeMm();
    // Sizes round up so that a fraction of a pixel at the right or bottom edge is not cut off.
    QImage image(qCeil(mm.width() * pixelsPerMm), qCeil(mm.height() * pixelsPerMm), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    paintScaled(document, painter, page, pixelsPerMm / units::kPerMm);
    painter.end();
    return image;
}

} // namespace printing
