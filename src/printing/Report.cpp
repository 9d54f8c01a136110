#include "Report.h"

#include "QueryReportData.h"
#include "ReportLayout.h"
#include "ReportOutput.h"

#include "widgets/SafeFileDialog.h"

#include <QAbstractButton>
#include <QCompleter>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>

namespace printing {

namespace {

// The print dialog, with its "print to file" part kept off the open database's files. That part
// lists folders too: a completer over a file system model for the name, and a button that opens
// Qt's file dialog; both would read the files of the listed folders to learn their types (see
// widgets/SafeFileDialog.h). The completer's model gets the icon provider that reads names only
// and offers folders and PDF files only, and the button opens the module's own file dialog, both
// set before the dialog runs its event loop. A name typed by hand is checked before the dialog
// takes it: the dialog itself opens the chosen file to see that it can write there.
class PrintDialog final : public QPrintDialog {
public:
    PrintDialog(QPrinter* printer, QWidget* parent)
        : QPrintDialog(printer, parent)
    {
        m_name = findChild<QLineEdit*>(QStringLiteral("filename"));
        if (m_name && m_name->completer()) {
            if (auto* files = qobject_cast<QFileSystemModel*>(m_name->completer()->model())) {
                widgets::SafeFileDialog::secureModel(*files);
                files->setNameFilters({QStringLiteral("*.pdf")});
                files->setNameFilterDisables(false);
            }
        }
        auto* browse = findChild<QAbstractButton*>(QStringLiteral("fileBrowser"));
        if (!m_name || !browse)
            return;
        QObject::disconnect(browse, &QAbstractButton::clicked, nullptr, nullptr);
        QObject::connect(browse, &QAbstractButton::clicked, this, [this] { browseForFile(); });
    }

    void accept() override
    {
        if (m_name && m_name->isEnabled() && widgets::SafeFileDialog::refuseDatabaseFile(this, m_name->text()))
            return;
        QPrintDialog::accept();
    }

private:
    void browseForFile()
    {
        widgets::SafeFileDialog files(this, QCoreApplication::translate("printing::Report", "Imprimir em arquivo"),
                                      QStringLiteral("print-file"));
        files.setObjectName(QStringLiteral("PrintFileDialog"));
        files.setAcceptMode(QFileDialog::AcceptSave);
        files.setNameFilters({QCoreApplication::translate("printing::Report", "Arquivo PDF (*.pdf)")});
        files.setDefaultSuffix(QStringLiteral("pdf"));
        // the print dialog asks before it writes over a file
        files.setOption(QFileDialog::DontConfirmOverwrite);
        const QString current = QFileInfo(m_name->text()).fileName();
        if (!current.isEmpty())
            files.selectFile(current);
        if (files.exec() == QDialog::Accepted && !files.selectedFiles().isEmpty())
            m_name->setText(files.selectedFiles().constFirst());
    }

    QLineEdit* m_name = nullptr;
};

} // namespace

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
    PrintDialog dialog(&p, parent);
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
