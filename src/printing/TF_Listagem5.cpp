/*
 * Turns a grid into a tabular report. The constructor adjusts the inherited header and footer and
 * adds a column header band and a detail band; CriaRelatorio then attaches the grid's query and
 * gives each column it prints a label in the first band and a data text in the second. The two are
 * handled as a pair, sharing left edge, width and alignment. CriaRelatorio does not clear the
 * bands, so calling it again would add to the columns already there.
 */
#include "TF_Listagem5.h"

#include "ReportUnits.h"

#include "db/Query.h"
#include "widgets/DBGrid.h"

#include <QHeaderView>

namespace printing {

TF_Listagem5::TF_Listagem5()
    : ColumnHeaderBand1(addBand(ReportBand::Type::ColumnHeader, QStringLiteral("ColumnHeaderBand1")))
    , DetailBand1(addBand(ReportBand::Type::Detail, QStringLiteral("DetailBand1")))
{
    PageHeaderBand1->setHeightPx(66);
    QRLabel1->setGeometryPx(QRLabel1->leftPx(), 40, QRLabel1->widthPx(), 24);
    QRImage1->setGeometryPx(0, 0, 145, 61);
    QRShape2->enabled = false;

    // the footer's line is the band's own top edge
    ShapeRodape->enabled = false;
    PageFooterBand1->frameTop = true;
    // Only the top moves to 4 pixels. The stored height is in millimetres, so it is converted back
    // before being passed as pixels.
    for (ReportElement* e : {QRLabel4, QRLabel5, QRSysData1, QRLabel6, QRSysData2})
        e->setGeometryPx(e->leftPx(), 4, e->widthPx(), units::mmToPx(e->geometry.height()));

    ColumnHeaderBand1->setHeightPx(20);
    ColumnHeaderBand1->background = QColor(0xC0, 0xC0, 0xC0);
    DetailBand1->setHeightPx(17);
    DetailBand1->background = Qt::white;
}

Qt::Alignment TF_Listagem5::alignmentFor(GridKind kind, int fieldType)
{
    switch (db::FieldType(fieldType)) {
    case db::FieldType::Integer:
    case db::FieldType::Float:
        return Qt::AlignRight;
    case db::FieldType::Text:
    case db::FieldType::DateTime:
        return kind == GridKind::DataGrid ? Qt::AlignLeft : Qt::AlignRight;
    // A blob, like a value outside the enumeration, ends up left-aligned.
    case db::FieldType::Blob:
        break;
    }
    return Qt::AlignLeft;
}

void TF_Listagem5::CriaRelatorio(widgets::DBGrid& grid, GridKind kind)
{
    db::Query* query = grid.query();
    if (!query)
        return;
    setDataSet(query);

    for (int i = 0; i < grid.columnCount(); ++i) {
        const widgets::GridColumn column = grid.column(i);
        if (kind == GridKind::BandedTableView && !column.visible)
            continue;
        // The query may not have the column's field. The column is then aligned as text, and an
        // empty caption falls back to the field name.
        const db::Field* field = query->findField(column.fieldName);
        const Qt::Alignment alignment =
            alignmentFor(kind, int(field ? field->type() : db::FieldType::Text)) | Qt::AlignVCenter;
        // the width the user sees; a column the grid hides keeps its designed width
        const int shown = grid.horizontalHeader()->isSectionHidden(i) ? 0 : grid.columnWidth(i);
        const qreal width = shown > 0 ? shown : column.width;
        QString caption = column.caption;
        if (caption.isEmpty())
            caption = field ? field->displayLabel() : column.fieldName;

        ReportElement* label =
            ColumnHeaderBand1->addPrintable(ReportElement::Kind::Label, QStringLiteral("QRLabel_%1").arg(i), 2, width, 16);
        label->text = caption;
        label->font.setBold(true);
        label->alignment = alignment;
        label->background = QColor();

        ReportElement* text = DetailBand1->add(ReportElement::Kind::DataText, QStringLiteral("QRDBText_%1").arg(i));
        text->fieldName = column.fieldName;
        text->setGeometryPx(label->leftPx(), 1, width, 15);
        text->alignment = alignment;
        // each value as the grid's column shows it, in the user's locale
        text->displayFormat = column.displayFormat;

        // The width is taken before the page turns, because the footer texts move by the
        // difference: from 190 to 277 mm that is 87 mm, about 329 pixels. The test for portrait
        // lets the turn happen just once.
        const qreal bandWidth = units::mmToPx(bandWidthMm());
        if (text->rightPx() > bandWidth && orientation == QPageLayout::Portrait) {
            orientation = QPageLayout::Landscape;
            moveFooterTextsRight(units::mmToPx(bandWidthMm()) - bandWidth);
        }
        // Measured again, as the band may have just become wider. Label and text go together, so
        // no heading stands without its values, and the loop carries on with the next column.
        if (text->rightPx() > units::mmToPx(bandWidthMm())) {
            ColumnHeaderBand1->remove(label);
            DetailBand1->remove(text);
        }
    }
}

} // namespace printing
