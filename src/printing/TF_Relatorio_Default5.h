#pragma once
// The base of the module's code-built reports ("Visualização"): A4 portrait with 10 mm margins, a
// page header with the current company's logo, the title and a line, and a page footer with the
// product's name, the issue date and time and the page number. The page header prints on the first
// page and the footer on the last one too, and the report prints even without rows. The logo is
// read from the database once per report object, before the report or its first page header
// prints; a logo that cannot be read leaves the picture empty without a message.

#include "Report.h"

#include <QImage>

#include <functional>

class QWidget;

namespace printing {

class TF_Relatorio_Default5 : public Report {
    Q_DECLARE_TR_FUNCTIONS(printing::TF_Relatorio_Default5)

public:
    TF_Relatorio_Default5();

    ReportBand* const PageHeaderBand1;
    ReportElement* const QRImage1; // the logo
    ReportElement* const QRLabel1; // the title
    ReportElement* const QRShape2;
    ReportBand* const PageFooterBand1;
    ReportElement* const ShapeRodape;
    ReportElement* const QRLabel4;   // the product
    ReportElement* const QRLabel5;   // "Emissão:"
    ReportElement* const QRSysData1; // print date and time
    ReportElement* const QRLabel6;   // "Página:"
    ReportElement* const QRSysData2; // page number

    // Where the logo comes from: the current company's logo (LogotipoEmpresa) unless replaced.
    std::function<QImage()> logoSource;
    bool logoLoaded() const { return m_logoLoaded; }

    // Shows the report in the standard preview, maximized and zoomed to the whole page; returns
    // when the user closes it.
    virtual void preview(QWidget* parent = nullptr);

    // The name of the host product in the footers of the reports.
    static QString productCaption();

protected:
    // Loads the logo the first time it is asked for, when the logo element is enabled.
    void QRImage1BeforePrint();
    // Page-footer elements the landscape turn moves to the right.
    void moveFooterTextsRight(qreal px);

private:
    bool m_logoLoaded = false;
};

} // namespace printing
