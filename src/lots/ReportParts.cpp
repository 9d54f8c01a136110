/*
 * Builds the pieces that reports share: text elements, rules, a page header and a page footer, all
 * placed in millimetres on a band. texto() sets up the common look, and campo() and rodape() build
 * on it; the functions that return an element let the caller adjust it further.
 */
#include "ReportParts.h"

#include "host/DbRoutines.h"
#include "printing/TF_Relatorio_Default5.h"

#include <exception>

namespace lots::relatorio {

using printing::ReportBand;
using printing::ReportElement;

ReportElement* texto(ReportBand* band, ReportElement::Kind kind, const QString& name, const QString& label,
                     const QRectF& mm, qreal points, Qt::Alignment alignment, bool bold)
{
    ReportElement* e = band->add(kind, name);
    e->text = label;
    e->geometry = mm;
    e->font = QFont(QStringLiteral("Arial"));
    e->font.setPointSizeF(points);
    e->font.setBold(bold);
    // Callers give only the horizontal part; the vertical centring is added here, so a text that
    // should sit at the top needs its alignment set afterwards.
    e->alignment = alignment | Qt::AlignVCenter;
    return e;
}

ReportElement* campo(ReportBand* band, const QString& fieldName, const QRectF& mm, qreal points,
                     Qt::Alignment alignment, bool bold)
{
    ReportElement* e = texto(band, ReportElement::Kind::DataText, QStringLiteral("ppDB") + fieldName, QString(), mm,
                             points, alignment, bold);
    e->fieldName = fieldName;
    return e;
}

ReportElement* linha(ReportBand* band, const QString& name, qreal y, qreal width)
{
    ReportElement* e = band->add(ReportElement::Kind::Shape, name);
    // The box is 1 mm high and centred on y: for y 18.2 it runs from 17.7 to 18.7, inside the
    // header's 19.05.
    e->geometry = QRectF(0, y - 0.5, width, 1);
    return e;
}

void cabecalho(ReportBand* band, ReportElement* logo, ReportElement* titulo, qreal width)
{
    band->height = 19.05;
    logo->geometry = QRectF(0, 0.5, 42.9, 16.4);
    logo->stretchImage = true;
    // Only the size changes; the title keeps the family and weight it came with.
    titulo->font.setPointSizeF(14);
    titulo->alignToBand = true;
    titulo->alignment = Qt::AlignRight | Qt::AlignTop;
    linha(band, QStringLiteral("ppLineCabecalho"), 18.2, width);
}

void rodape(ReportBand* band, qreal width, qreal points, const QString& emissao, const QString& pagina)
{
    band->height = 5.3;
    band->frameTop = true;
    texto(band, ReportElement::Kind::Label, QStringLiteral("ppLabelProduto"),
          printing::TF_Relatorio_Default5::productCaption(), QRectF(0, 1, 45, 4), points);
    ReportElement* e = texto(band, ReportElement::Kind::SystemData, QStringLiteral("ppSystemEmissao"), emissao,
                             QRectF(92, 1, 60, 4), points);
    e->systemData = ReportElement::SystemData::DateTime;
    // The box ends at the right edge: a width of 200 puts it from 160 to 200.
    ReportElement* p = texto(band, ReportElement::Kind::SystemData, QStringLiteral("ppSystemPagina"), pagina,
                             QRectF(width - 40, 1, 40, 4), points, Qt::AlignRight);
    p->systemData = ReportElement::SystemData::PageNumberOfCount;
    p->alignToBand = true;
}

QImage logotipo()
{
    try {
        return host::LogotipoEmpresa();
    } catch (const std::exception&) {
        // A logo that fails to load must not stop the report, so a standard exception becomes a
        // null image.
        return QImage();
    }
}

} // namespace lots::relatorio
