#pragma once
// The page viewer of the preview: shows one page of a generated report at a time, on the window
// colour, with 30 pixels of surround in the button-shadow colour, zoomed to the page width, the
// whole page or a percentage (100 % is the page's real size on a 96-dpi screen). It goes to the
// first, previous, next, last or a numbered page, tells when the page or its status text changes,
// and scrolls the page with its scroll bars, whose positions the preview's keys drive.

#include "ReportDocument.h"

#include <QAbstractScrollArea>
#include <QImage>

#include <optional>

namespace printing {

class Report;

class ReportViewer : public QAbstractScrollArea {
    Q_OBJECT
public:
    enum class Zoom { PageWidth, WholePage, Percent };

    explicit ReportViewer(QWidget* parent = nullptr);
    ~ReportViewer() override;

    static constexpr int kDeadSpace = 30;

    // The report shown; its pages are made by generate().
    void setReport(Report* report);
    Report* report() const { return m_report; }
    // Lays the report's pages out into the viewer and shows the first one. Errors of the report
    // leave as they are; the viewer then keeps what it showed before.
    void generate();
    const ReportDocument* document() const { return m_document ? &*m_document : nullptr; }

    int pageCount() const { return m_document ? m_document->pageCount() : 0; }
    // The page shown, from 1; 0 before the report is generated.
    int currentPage() const { return m_page; }
    // Goes to a page; a number beyond the report's pages stops at the first or the last one.
    void gotoPage(int page);
    void firstPage() { gotoPage(1); }
    void priorPage() { gotoPage(m_page - 1); }
    void nextPage() { gotoPage(m_page + 1); }
    void lastPage() { gotoPage(pageCount()); }

    Zoom zoom() const { return m_zoom; }
    int zoomPercent() const { return m_percent; }
    void setZoom(Zoom zoom);
    void setZoomPercent(int percent);
    // Screen pixels per millimetre of the page at the zoom in force.
    qreal scale() const;

    QString statusText() const { return m_status; }

signals:
    void pageChanged(int page);
    void statusChanged(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    QSizeF pageSizeMm() const;
    QRect pageRect() const; // in viewport coordinates
    void updateScrollBars();
    void setStatus(const QString& text);
    void refresh();

    Report* m_report = nullptr;
    std::optional<ReportDocument> m_document;
    int m_page = 0;
    Zoom m_zoom = Zoom::PageWidth;
    int m_percent = 100;
    QString m_status;
    QImage m_picture; // the page at the current scale
    int m_picturePage = 0;
    qreal m_pictureScale = 0;
};

} // namespace printing
