#pragma once
// Where generated pages go: a PDF file, a printer, or a picture of one page for the screen.

#include "ReportDocument.h"

#include <QCoreApplication>
#include <QImage>

class QPrinter;

namespace printing {

class ReportOutput {
    Q_DECLARE_TR_FUNCTIONS(printing::ReportOutput)

public:
    // Throws std::runtime_error when the file cannot be written.
    static void toPdf(const ReportDocument& document, const QString& fileName, const QString& title);
    // Prints the pages of the printer's page range (all when none is chosen), as many copies as the
    // printer asks for when it does not make them itself.
    static void toPrinter(const ReportDocument& document, QPrinter& printer);
    // One page (0-based) at a scale in image pixels per millimetre, on white.
    static QImage toImage(const ReportDocument& document, int page, qreal pixelsPerMm);
    // The printer's page set to the document's, without margins: the report places its margins itself.
    static void preparePrinter(const ReportDocument& document, QPrinter& printer);
};

} // namespace printing
