/*
 * Shows one page of a report in a scroll area. setReport() attaches the report, generate() makes
 * its pages, and gotoPage() chooses among them. Changes of page, zoom or size go through
 * refresh(), which recomputes the scroll ranges, drops the cached picture and asks for a repaint.
 * The scale and the page's rectangle are not stored but worked out when needed from the zoom, the
 * viewport and the scroll bars.
 */
#include "ReportViewer.h"

#include "Report.h"
#include "ReportOutput.h"

#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace printing {

ReportViewer::ReportViewer(QWidget* parent)
    : QAbstractScrollArea(parent)
{
    setFocusPolicy(Qt::NoFocus);
    // the page's width does not depend on whether the vertical bar is shown
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    verticalScrollBar()->setSingleStep(20);
    horizontalScrollBar()->setSingleStep(20);
    // paintEvent() fills the whole viewport itself.
    viewport()->setAutoFillBackground(false);
}

ReportViewer::~ReportViewer() = default;

// The report is borrowed, and null detaches it. The old pages go too, so the page number returns
// to 0.
void ReportViewer::setReport(Report* report)
{
    m_report = report;
    m_document.reset();
    m_page = 0;
    m_picture = QImage();
    refresh();
}

void ReportViewer::generate()
{
    if (!m_report)
        return;
    setStatus(tr("Gerando o relatório..."));
    try {
        // The assignment happens only after the report has returned its pages, so an error leaves
        // the earlier document and page in place; the handler just restores their status text.
        m_document = m_report->generate();
    } catch (...) {
        setStatus(m_document ? tr("Página %1 de %2").arg(m_page).arg(pageCount()) : QString());
        throw;
    }
    // Page 0 makes gotoPage(1) see a change even if page 1 was showing, so the view returns to the
    // top and pageChanged is emitted.
    m_page = 0;
    m_picture = QImage();
    gotoPage(1);
}

void ReportViewer::gotoPage(int page)
{
    // Leaving here also keeps std::clamp from getting an upper bound below 1.
    if (pageCount() == 0)
        return;
    page = std::clamp(page, 1, pageCount());
    const bool changed = page != m_page;
    m_page = page;
    refresh();
    // another page is read from its top, its header first
    if (changed)
        verticalScrollBar()->setValue(verticalScrollBar()->minimum());
    setStatus(tr("Página %1 de %2").arg(m_page).arg(pageCount()));
    if (changed)
        emit pageChanged(m_page);
}

void ReportViewer::setZoom(Zoom zoom)
{
    m_zoom = zoom;
    refresh();
}

void ReportViewer::setZoomPercent(int percent)
{
    // At least 1 percent keeps the scale above zero.
    m_percent = std::max(1, percent);
    m_zoom = Zoom::Percent;
    refresh();
}

QSizeF ReportViewer::pageSizeMm() const
{
    if (m_document)
        return m_document->pageSizeMm();
    return m_report ? m_report->pageSizeMm() : QSizeF(210, 297);
}

qreal ReportViewer::scale() const
{
    const QSizeF mm = pageSizeMm();
    const QSize area = viewport()->size() - QSize(2 * kDeadSpace, 2 * kDeadSpace);
    switch (m_zoom) {
    case Zoom::PageWidth:
        // A viewport 860 pixels wide leaves 800 after the surround, about 3.81 pixels per
        // millimetre on a 210 mm page. The floor of 10 pixels keeps the scale positive in a tiny
        // window.
        return std::max<qreal>(area.width(), 10) / mm.width();
    case Zoom::WholePage:
        // The smaller ratio lets both width and height fit.
        return std::max<qreal>(std::min(area.width() / mm.width(), area.height() / mm.height()), 10 / mm.width());
    case Zoom::Percent:
        break;
    }
    return m_percent / 100.0 * logicalDpiX() / 25.4;
}

QRect ReportViewer::pageRect() const
{
    const QSizeF mm = pageSizeMm();
    const qreal s = scale();
    const QSize size(qRound(mm.width() * s), qRound(mm.height() * s));
    const int contentWidth = size.width() + 2 * kDeadSpace;
    // a page narrower than the window stands in its middle
    const int x = contentWidth < viewport()->width() ? (viewport()->width() - size.width()) / 2
                                                     : kDeadSpace - horizontalScrollBar()->value();
    const int contentHeight = size.height() + 2 * kDeadSpace;
    const int y = contentHeight < viewport()->height() ? (viewport()->height() - size.height()) / 2
                                                       : kDeadSpace - verticalScrollBar()->value();
    return QRect(QPoint(x, y), size);
}

void ReportViewer::updateScrollBars()
{
    // The content size must match the one in pageRect(). The range covers what does not fit: 1200
    // pixels of content in a viewport of 700 scroll from 0 to 500.
    const QSizeF mm = pageSizeMm();
    const qreal s = scale();
    const int contentWidth = qRound(mm.width() * s) + 2 * kDeadSpace;
    const int contentHeight = qRound(mm.height() * s) + 2 * kDeadSpace;
    horizontalScrollBar()->setRange(0, std::max(0, contentWidth - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    verticalScrollBar()->setRange(0, std::max(0, contentHeight - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
}

void ReportViewer::refresh()
{
    updateScrollBars();
    m_picture = QImage();
    viewport()->update();
}

void ReportViewer::setStatus(const QString& text)
{
    if (text == m_status)
        return;
    m_status = text;
    emit statusChanged(m_status);
}

void ReportViewer::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), palette().color(QPalette::Dark));
    const QRect page = pageRect();
    if (!m_document || m_page < 1) {
        painter.fillRect(page, palette().color(QPalette::Base));
        return;
    }
    const qreal s = scale();
    // Rendering is repeated only for a new page or scale or after refresh(); scrolling just draws
    // the kept picture elsewhere.
    if (m_picture.isNull() || m_picturePage != m_page || !qFuzzyCompare(m_pictureScale, s)) {
        m_picture = ReportOutput::toImage(*m_document, m_page - 1, s);
        m_picturePage = m_page;
        m_pictureScale = s;
    }
    painter.drawImage(page.topLeft(), m_picture);
}

void ReportViewer::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // The fitted zooms depend on the viewport's size, so the scale may have changed.
    refresh();
}

// pageRect() reads the scroll bars' values, so a repaint is enough to move the page.
void ReportViewer::scrollContentsBy(int, int) { viewport()->update(); }

} // namespace printing
