#pragma once
// What the module's own reports build their bands from: labels and field texts in Arial of one
// size, rules across the band, and the company's logo read once for the page header.

#include "printing/ReportBand.h"
#include "printing/ReportElement.h"

#include <QImage>

namespace lots::relatorio {

// A column of a report's lines, in millimetres from the left margin.
struct Place {
    qreal left;
    qreal width;
};
// The column's cell from top, height millimetres high.
inline QRectF at(Place p, qreal top, qreal height) { return QRectF(p.left, top, p.width, height); }

printing::ReportElement* texto(printing::ReportBand* band, printing::ReportElement::Kind kind, const QString& name,
                               const QString& label, const QRectF& mm, qreal points,
                               Qt::Alignment alignment = Qt::AlignLeft, bool bold = false);
// A text of the report's data, named "ppDB" and the field.
printing::ReportElement* campo(printing::ReportBand* band, const QString& fieldName, const QRectF& mm, qreal points,
                               Qt::Alignment alignment = Qt::AlignLeft, bool bold = false);
// A horizontal line at y, from the band's left edge over width millimetres.
printing::ReportElement* linha(printing::ReportBand* band, const QString& name, qreal y, qreal width);
// The page header of A4 width: the logo at the left, the title against the right edge in 14 points,
// a line under both.
void cabecalho(printing::ReportBand* band, printing::ReportElement* logo, printing::ReportElement* titulo,
               qreal width);
// The page footer under a line: the product, the issue date and time and page of pages (the
// captions given in the report's own language); what else the report prints there it adds itself.
void rodape(printing::ReportBand* band, qreal width, qreal points, const QString& emissao, const QString& pagina);
// The company's logo; empty, without a message, when it cannot be read.
QImage logotipo();

} // namespace lots::relatorio
