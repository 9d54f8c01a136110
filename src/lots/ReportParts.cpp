#include "ReportParts.h"

#include "host/DbRoutines.h"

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
    e->geometry = QRectF(0, y - 0.5, width, 1);
    return e;
}

QImage logotipo()
{
    try {
        return host::LogotipoEmpresa();
    } catch (const std::exception&) {
        return QImage();
    }
}

} // namespace lots::relatorio
