#include "Report.h"

#include "QueryReportData.h"
#include "ReportLayout.h"
#include "ReportOutput.h"

#include <QPrintDialog>
#include <QPrinter>

namespace printing {

Report::Report() = default;

Report::~Report() = default;

QPageLayout Report::pageLayout() const { return QPageLayout(pageSize, orientation, margins, QPageLayout::Millimeter); }

QSizeF Report::pageSizeMm() const
{
    const QSizeF s = pageSize.size(QPageSize::Millimeter);
    return orientation == QPageLayout::Landscape ? s.transposed() : s;
}

qreal Report::bandWidthMm() const { return pageSizeMm().width() - margins.left() - margins.right(); }

ReportBand* Report::addBand(ReportBand::Type type, const QString& name)
{
    m_bands.push_back(std::make_unique<ReportBand>(type, name));
    return m_bands.back().get();
}

ReportBand* Report::band(ReportBand::Type type) const
{
    for (const auto& b : m_bands)
        if (b->type() == type)
            return b.get();
    return nullptr;
}

ReportGroup* Report::addGroup(const QString& name, const QString& fieldName)
{
    auto group = std::make_unique<ReportGroup>();
    group->name = name;
    group->fieldName = fieldName;
    group->header = addBand(ReportBand::Type::GroupHeader, name + QStringLiteral("Header"));
    group->footer = addBand(ReportBand::Type::GroupFooter, name + QStringLiteral("Footer"));
    group->header->group = group.get();
    group->footer->group = group.get();
    m_groups.push_back(std::move(group));
    return m_groups.back().get();
}

void Report::setDataSet(db::Query* query)
{
    m_query = query;
    m_data = query ? std::make_unique<QueryReportData>(query) : nullptr;
}

void Report::setData(std::unique_ptr<ReportData> data)
{
    m_query = nullptr;
    m_data = std::move(data);
}

ReportDocument Report::generate() { return ReportLayout(*this).run(); }

QPrinter& Report::printer()
{
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_printer;
}

bool Report::print(QWidget* parent, const ReportDocument* pages)
{
    ReportDocument generated;
    if (!pages) {
        generated = generate();
        pages = &generated;
    }
    QPrinter& p = printer();
    ReportOutput::preparePrinter(*pages, p);
    p.setDocName(title);
    QPrintDialog dialog(&p, parent);
    dialog.setObjectName(QStringLiteral("PrintDialog"));
    dialog.setMinMax(1, pages->pageCount());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    ReportOutput::toPrinter(*pages, p);
    return true;
}

void Report::exportPdf(const QString& fileName, const ReportDocument* pages)
{
    if (pages) {
        ReportOutput::toPdf(*pages, fileName, title);
        return;
    }
    ReportOutput::toPdf(generate(), fileName, title);
}

} // namespace printing
