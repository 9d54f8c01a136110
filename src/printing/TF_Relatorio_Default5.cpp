/*
 * Builds the page header and footer that the module's reports share, and opens a report in the
 * preview window. The constructor creates the bands and their elements at pixel positions, then
 * sets the page, the texts and the fonts. Two print hooks lead to the same one-time logo load,
 * which asks logoSource for the picture, so a replacement source must be set before the first
 * print.
 */
#include "TF_Relatorio_Default5.h"

#include "ReportUnits.h"
#include "TF_Preview.h"

#include "host/DbRoutines.h"

namespace printing {

namespace {

// The four numbers are pixels, whereas the element's stored geometry is in millimetres, as the
// shift in moveFooterTextsRight shows.
ReportElement* element(ReportBand* band, ReportElement::Kind kind, const char* name, qreal left, qreal top,
                       qreal width, qreal height)
{
    ReportElement* e = band->add(kind, QLatin1String(name));
    e->setGeometryPx(left, top, width, height);
    return e;
}

} // namespace

// Members are initialized in the order the class declares them, so each band must stay declared
// ahead of the elements added to it. The two lines are 190 mm wide: the 210 mm of A4 less two
// margins of 10 mm.
TF_Relatorio_Default5::TF_Relatorio_Default5()
    : PageHeaderBand1(addBand(ReportBand::Type::PageHeader, QStringLiteral("PageHeaderBand1")))
    , QRImage1(element(PageHeaderBand1, ReportElement::Kind::Image, "QRImage1", 0, 0, 145, 47))
    , QRLabel1(element(PageHeaderBand1, ReportElement::Kind::Label, "QRLabel1", 150, 12, 400, 26))
    , QRShape2(element(PageHeaderBand1, ReportElement::Kind::Shape, "QRShape2", 0, 49, units::mmToPx(190), 6))
    , PageFooterBand1(addBand(ReportBand::Type::PageFooter, QStringLiteral("PageFooterBand1")))
    , ShapeRodape(element(PageFooterBand1, ReportElement::Kind::Shape, "ShapeRodape", 0, 0, units::mmToPx(190), 4))
    , QRLabel4(element(PageFooterBand1, ReportElement::Kind::Label, "QRLabel4", 0, 6, 250, 17))
    , QRLabel5(element(PageFooterBand1, ReportElement::Kind::Label, "QRLabel5", 385, 6, 62, 17))
    , QRSysData1(element(PageFooterBand1, ReportElement::Kind::SystemData, "QRSysData1", 449, 6, 165, 17))
    , QRLabel6(element(PageFooterBand1, ReportElement::Kind::Label, "QRLabel6", 616, 6, 58, 17))
    , QRSysData2(element(PageFooterBand1, ReportElement::Kind::SystemData, "QRSysData2", 0, 6, 42, 17))
    , logoSource([] { return host::LogotipoEmpresa(); })
{
    title = tr("Visualização");
    pageSize = QPageSize(QPageSize::A4);
    orientation = QPageLayout::Portrait;
    margins = QMarginsF(10, 10, 10, 10);

    // The height has to hold the line under the title, which ends at 49 + 6 = 55 px.
    PageHeaderBand1->setHeightPx(56);
    PageHeaderBand1->printOnFirstPage = true;
    QRImage1->stretchImage = true;
    QRLabel1->text = tr("Título do Relatório");
    QRLabel1->font = QFont(QStringLiteral("Arial"), 14);
    QRLabel1->alignment = Qt::AlignRight | Qt::AlignVCenter;
    QRLabel1->alignToBand = true;

    PageFooterBand1->setHeightPx(24);
    PageFooterBand1->printOnLastPage = true;
    const QFont footerFont(QStringLiteral("Arial"), 10);
    QRLabel4->text = productCaption();
    QRLabel5->text = tr("Emissão:");
    QRSysData1->systemData = ReportElement::SystemData::DateTime;
    QRLabel6->text = tr("Página:");
    QRSysData2->systemData = ReportElement::SystemData::PageNumber;
    QRSysData2->alignment = Qt::AlignRight;
    QRSysData2->alignToBand = true;
    for (ReportElement* e : {QRLabel4, QRLabel5, QRSysData1, QRLabel6, QRSysData2})
        e->font = footerFont;

    // Both hooks load the logo, so a report whose beforePrint is replaced still gets it when the
    // page header band prints.
    beforePrint = [this] { QRImage1BeforePrint(); };
    beforeBandPrint = [this](ReportBand& band) {
        if (&band == PageHeaderBand1)
            QRImage1BeforePrint();
    };
}

QString TF_Relatorio_Default5::productCaption() { return QStringLiteral("QUENTARO Software"); }

void TF_Relatorio_Default5::QRImage1BeforePrint()
{
    if (!QRImage1->enabled || m_logoLoaded)
        return;
    // Set before the read, so a source that fails is not asked again on the next page. A disabled
    // logo returns above without setting it, and can still load if it is enabled later.
    m_logoLoaded = true;
    try {
        QRImage1->image = logoSource ? logoSource() : QImage();
    } catch (...) {
        // a logo that cannot be read prints as an empty picture
        QRImage1->image = QImage();
    }
}

void TF_Relatorio_Default5::moveFooterTextsRight(qreal px)
{
    for (ReportElement* e : {QRLabel5, QRSysData1, QRLabel6, QRSysData2})
        e->geometry.translate(units::pxToMm(px), 0);
}

void TF_Relatorio_Default5::preview(QWidget* parent)
{
    // The window can live on the stack because Execute returns only once it is closed. The zoom is
    // set first, as it takes effect when the window shows.
    TF_Preview window(parent);
    window.setStartZoom(1); // "Página Inteira"
    window.Execute(*this);
}

} // namespace printing
