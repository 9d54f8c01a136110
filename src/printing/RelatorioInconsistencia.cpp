/*
 * Builds the whole report in the constructor: page set-up, bands, fixed labels, and data elements
 * bound by field name to the rows. The object holds no rows itself; they come through the base
 * class, and the texts of QRLEmpresa and QRLPeriodo stay empty until the caller fills them.
 * Captions in the page header and fields in the detail band take their left edge and width from
 * the same column constants, which keeps them aligned.
 */
#include "RelatorioInconsistencia.h"

#include "TF_Relatorio_Default5.h"

namespace printing {

namespace {

const QString kArial = QStringLiteral("Arial");

// Shared by the labels, data fields and system data. It adds vertical centring to the horizontal
// alignment passed in, so an element that needs another vertical position must have its alignment
// set again afterwards.
ReportElement* put(ReportBand* band, ReportElement::Kind kind, const QString& text, QRectF mm, qreal points,
                   Qt::Alignment alignment = Qt::AlignLeft)
{
    ReportElement* e = band->add(kind);
    e->text = text;
    e->geometry = mm;
    e->font = QFont(kArial);
    e->font.setPointSizeF(points);
    e->alignment = alignment | Qt::AlignVCenter;
    return e;
}

// The box is 1 mm high with y at its middle: y = 10.5 gives a box from 10 to 11 mm. The shape is
// left at its default, a horizontal line.
ReportElement* rule(ReportBand* band, qreal y, qreal width)
{
    ReportElement* e = band->add(ReportElement::Kind::Shape);
    e->geometry = QRectF(0, y - 0.5, width, 1);
    return e;
}

// The text stays empty because a data element gets it from fieldName for each row when the band is
// laid out.
ReportElement* field(ReportBand* band, const QString& name, QRectF mm, Qt::Alignment alignment = Qt::AlignLeft)
{
    ReportElement* e = put(band, ReportElement::Kind::DataText, QString(), mm, 8, alignment);
    e->fieldName = name;
    return e;
}

// Columns, in millimetres from the left margin: left edge and width.
struct ColumnPlace {
    qreal left;
    qreal width;
};
constexpr ColumnPlace kEmpresa{0, 14};
constexpr ColumnPlace kData{17, 20};
constexpr ColumnPlace kChave{38, 20};
constexpr ColumnPlace kEspecie{61, 22};
constexpr ColumnPlace kDocumento{85, 28};
// The last column ends at 115 + 82.3 = 197.3 mm, which is the band width of A4 portrait between
// two margins of 6.35 mm (210 - 12.7). Changing a margin or this column has to keep that sum.
constexpr ColumnPlace kDescricao{115, 82.3};

QRectF at(ColumnPlace c, qreal top, qreal height) { return QRectF(c.left, top, c.width, height); }

} // namespace

// The members are const pointers and are initialised in the order of their declaration, so each
// band has to be declared before the elements that are added to it.
RelatorioInconsistencia::RelatorioInconsistencia()
    : PageHeaderBand1(addBand(ReportBand::Type::PageHeader, QStringLiteral("PageHeaderBand1")))
    , QRLTitulo(put(PageHeaderBand1, ReportElement::Kind::Label, tr("Relação Inconsistências Contabilização"),
                    QRectF(0, 1, 140, 8), 14, Qt::AlignRight))
    , QRLEmpresa(put(PageHeaderBand1, ReportElement::Kind::Label, QString(), QRectF(20, 13, 170, 5), 9))
    , QRLPeriodo(put(PageHeaderBand1, ReportElement::Kind::Label, QString(), QRectF(20, 19, 170, 5), 9))
    , DetailBand1(addBand(ReportBand::Type::Detail, QStringLiteral("DetailBand1")))
    , QRDBDescricaoErro(field(DetailBand1, QStringLiteral("DESCRICAO_ERRO"), at(kDescricao, 0, 3.7)))
    , PageFooterBand1(addBand(ReportBand::Type::PageFooter, QStringLiteral("PageFooterBand1")))
    , QRSysDataEmissao(put(PageFooterBand1, ReportElement::Kind::SystemData, tr("Emissão: "), QRectF(95, 1, 45, 4), 9))
    , QRSysDataPagina(put(PageFooterBand1, ReportElement::Kind::SystemData, tr("Pag.: "), QRectF(0, 1, 30, 4), 9,
                          Qt::AlignRight))
{
    title = tr("Inconsistências Contábeis");
    pageSize = QPageSize(QPageSize::A4);
    orientation = QPageLayout::Portrait;
    margins = QMarginsF(6.35, 6.35, 6.35, 19.05);
    // Computed from the page size, orientation and margins, so it must come after they are set;
    // the rules would otherwise get the width of the default 10 mm margins.
    const qreal width = bandWidthMm();

    PageHeaderBand1->height = 38.1;
    QRLTitulo->name = QStringLiteral("QRLTitulo");
    QRLTitulo->font.setBold(true);
    // Right-aligned against the band, so the left edge of 0 in its geometry does not decide where
    // it prints.
    QRLTitulo->alignToBand = true;
    rule(PageHeaderBand1, 10.5, width);
    // Captions and values are made italic together; the two captions need no member because
    // nothing changes them later.
    for (ReportElement* e : {put(PageHeaderBand1, ReportElement::Kind::Label, tr("Empresa:"), QRectF(0, 13, 19, 5), 9),
                             put(PageHeaderBand1, ReportElement::Kind::Label, tr("Período:"), QRectF(0, 19, 19, 5), 9),
                             QRLEmpresa, QRLPeriodo})
        e->font.setItalic(true);
    QRLEmpresa->name = QStringLiteral("QRLEmpresa");
    QRLPeriodo->name = QStringLiteral("QRLPeriodo");
    rule(PageHeaderBand1, 27, width);
    put(PageHeaderBand1, ReportElement::Kind::Label, tr("Empresa"), at(kEmpresa, 29, 5), 8, Qt::AlignRight);
    put(PageHeaderBand1, ReportElement::Kind::Label, tr("Data"), at(kData, 29, 5), 8);
    put(PageHeaderBand1, ReportElement::Kind::Label, tr("Chave"), at(kChave, 29, 5), 8, Qt::AlignRight);
    put(PageHeaderBand1, ReportElement::Kind::Label, tr("Espécie"), at(kEspecie, 29, 5), 8);
    put(PageHeaderBand1, ReportElement::Kind::Label, tr("Documento"), at(kDocumento, 29, 5), 8);
    put(PageHeaderBand1, ReportElement::Kind::Label, tr("Descrição"), at(kDescricao, 29, 5), 8);
    rule(PageHeaderBand1, 35.5, width);

    // A record stays on one page when it fits on one; one whose error runs over several pages
    // repeats its company, date, key, kind and document on each of them.
    DetailBand1->height = 3.7;
    DetailBand1->keepTogether = true;
    for (ReportElement* key : {field(DetailBand1, QStringLiteral("CODIGO_EMPRESA"), at(kEmpresa, 0, 3.7), Qt::AlignRight),
                               field(DetailBand1, QStringLiteral("DATA"), at(kData, 0, 3.7)),
                               field(DetailBand1, QStringLiteral("CHAVE"), at(kChave, 0, 3.7), Qt::AlignRight),
                               field(DetailBand1, QStringLiteral("ESPECIE"), at(kEspecie, 0, 3.7)),
                               field(DetailBand1, QStringLiteral("DOCUMENTO"), at(kDocumento, 0, 3.7))})
        key->repeatWhenSplit = true;
    QRDBDescricaoErro->name = QStringLiteral("QRDBDescricaoErro");
    // Replaces the vertical centring from put(): the text may grow to many lines, and its first
    // line has to stay level with the other fields of the row.
    QRDBDescricaoErro->alignment = Qt::AlignLeft | Qt::AlignTop;
    QRDBDescricaoErro->wordWrap = true;
    QRDBDescricaoErro->stretch = true;

    PageFooterBand1->height = 5;
    PageFooterBand1->frameTop = true;
    put(PageFooterBand1, ReportElement::Kind::Label, TF_Relatorio_Default5::productCaption(), QRectF(0, 1, 60, 4), 9);
    QRSysDataEmissao->systemData = ReportElement::SystemData::Date;
    QRSysDataPagina->systemData = ReportElement::SystemData::PageNumber;
    QRSysDataPagina->alignToBand = true;
}

} // namespace printing
