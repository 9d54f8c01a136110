#pragma once
// A banded report built in code: page set-up in millimetres, bands with their elements, groups
// over a field of the report's rows, and the hooks a report runs before it prints and before each
// band prints. generate() lays the pages out; the same pages go to the preview, to the printer
// (through the print dialog) and to PDF, the file type the report saves to.

#include "ReportBand.h"
#include "ReportData.h"
#include "ReportDocument.h"
#include "ReportGroup.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>

#include <functional>
#include <memory>
#include <vector>

class QPrinter;
class QWidget;

namespace db {
class Query;
}

namespace printing {

class Report {
    Q_DECLARE_TR_FUNCTIONS(printing::Report)

public:
    Report();
    virtual ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    // The document's name: the PDF title and the print job.
    QString title;

    // Page set-up.
    QPageSize pageSize = QPageSize(QPageSize::A4);
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins = QMarginsF(10, 10, 10, 10); // millimetres: left, top, right, bottom
    QPageLayout pageLayout() const;
    // Oriented page size, millimetres.
    QSizeF pageSizeMm() const;
    // Room between the left and right margins, where the bands print.
    qreal bandWidthMm() const;

    // Bands, in the order they were added; each type but the group bands at most once.
    ReportBand* addBand(ReportBand::Type type, const QString& name);
    // The first band of a type; nullptr when there is none.
    ReportBand* band(ReportBand::Type type) const;
    const std::vector<std::unique_ptr<ReportBand>>& bands() const { return m_bands; }

    // Groups, outermost first; each gets a header and a footer band (empty, 0 mm high until the
    // report gives them a height and elements).
    ReportGroup* addGroup(const QString& name, const QString& fieldName);
    const std::vector<std::unique_ptr<ReportGroup>>& groups() const { return m_groups; }

    // The rows. A report without data prints its page bands, title and summary once.
    void setDataSet(db::Query* query);
    void setData(std::unique_ptr<ReportData> data);
    ReportData* data() const { return m_data.get(); }
    db::Query* dataSet() const { return m_query; }

    // Run at the start of each generation, before anything is laid out.
    std::function<void()> beforePrint;
    // Run before each band prints (each page's header and footer, each row's detail, ...).
    std::function<void(ReportBand&)> beforeBandPrint;

    // The date and time printed as the issue date; invalid (the default) takes the clock's time
    // when the report is generated.
    QDateTime printDateTime;

    // Lays the pages out. Exceptions of the hooks and of the data leave as they are.
    ReportDocument generate();

    // The printer that printing uses, set up for the report's page on first use; keeps the user's
    // choices from one print to the next.
    QPrinter& printer();
    // Shows the print dialog and prints the pages given (generating them when none are given);
    // false when the user cancels.
    bool print(QWidget* parent, const ReportDocument* pages = nullptr);
    // Writes the report to a PDF file; throws std::runtime_error when the file cannot be written.
    void exportPdf(const QString& fileName, const ReportDocument* pages = nullptr);

private:
    std::vector<std::unique_ptr<ReportBand>> m_bands;
    std::vector<std::unique_ptr<ReportGroup>> m_groups;
    std::unique_ptr<ReportData> m_data;
    db::Query* m_query = nullptr;
    std::unique_ptr<QPrinter> m_printer;
};

} // namespace printing
