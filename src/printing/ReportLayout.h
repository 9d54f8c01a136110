#pragma once
// Pagination of a report: walks its rows, prints the group headers and footers where the grouping
// field changes, the detail of each row, the page header and column header at the top of every
// page and the page footer at its foot, and breaks pages where the next band does not fit, cutting
// a stretched band between lines of its text when it cannot fit whole on the page.

#include "BandInstance.h"
#include "ReportDocument.h"

#include <QCoreApplication>

#include <memory>
#include <vector>

namespace printing {

class Report;
class ReportData;

class ReportLayout {
    Q_DECLARE_TR_FUNCTIONS(printing::ReportLayout)

public:
    explicit ReportLayout(Report& report);

    // Runs the report's hooks as it goes and returns the pages.
    ReportDocument run();

private:
    bool prints(const ReportBand* band) const;
    int pageBandRow() const;
    void findGroups();
    QString countText(const ReportElement& element, int row) const;
    std::shared_ptr<BandInstance> make(ReportBand& band, int row);
    void startPage();
    void newPage();
    void finishPage(bool last);
    void place(ReportBand* band, int row, bool body);
    void placeInstance(const std::shared_ptr<BandInstance>& band, bool body);
    void addSlice(const std::shared_ptr<BandInstance>& band, qreal from, qreal to);

    Report& m_report;
    ReportData* m_data = nullptr;
    int m_rows = 0;
    int m_row = -1;
    ReportDocument m_doc;
    BandInstanceCache m_instances;
    qreal m_pageHeight = 0;
    qreal m_top = 0;
    qreal m_pageBottom = 0; // bottom margin's edge
    qreal m_bodyBottom = 0; // where the page footer begins
    qreal m_y = 0;
    qreal m_bodyTop = 0; // where the body began on the page being filled, below its headers
    bool m_bodyEmpty = true;
    // Group levels whose header has printed and whose footer has not.
    int m_openLevels = 0;
    // Per group level and row: the first row of the row's group and the row after its last.
    std::vector<std::vector<int>> m_groupStart;
    std::vector<std::vector<int>> m_groupEnd;
};

} // namespace printing
