#include "DiaReport.h"

#include "ReportParts.h"


namespace lots {

using printing::ReportBand;
using printing::ReportElement;

// The DIAs of the GTAs in selection list key 0; DIAs without ear tag are not listed. Within a GTA
// the DIAs follow their numbers, so that the same marks always print the same pages.
const QString DiaReport::kSql = QStringLiteral(R"(SELECT /*PRG# 7386 */ TRIM(USER) USUARIO,
       D.NUMERO_DIA,
       CASE D.SEXO WHEN 'M' THEN 'Macho' WHEN 'F' THEN 'Fêmea' END SEXO,
       CASE WHEN NVL(D.ID_IDADE, 0) = 0
            THEN NVL(D.IDADE_MESES, TRUNC(MONTHS_BETWEEN(SYSDATE, D.DATA_NASCIMENTO))) || ' ' || 'Meses'
            ELSE I.DESCRICAO
       END IDADE,
       G.NUMERO_GTA,
       G.ID_GTA,
       OC.ID_ORDEM_COMPRA_GADO,
       E.NOME PECUARISTA,
       PR.DESCRICAO PROPRIEDADE,
       TAVRO_PEC.PKG_GTA.CONCATENA_MOTIVOS_DESCLAS(D.ID_DIA) MOTIVO_DESCLASSIFICACAO
  FROM TAVRO_PEC.DIA D
  JOIN TAVRO_PEC.GTA G ON G.ID_GTA = D.ID_GTA
  JOIN TAVRO_PEC.RECEBIMENTO_GADO R ON R.ID_RECEBIMENTO_GADO = G.ID_RECEBIMENTO_GADO
  JOIN TAVRO_PEC.ORDEM_COMPRA_GADO OC ON OC.ID_ORDEM_COMPRA_GADO = R.ID_ORDEM_COMPRA_GADO
  JOIN TAVRO_VEN.ENTIDADE E ON E.ID_ENTIDADE = R.ID_ENTIDADE_PROPRIETARIO
  JOIN TAVRO_PEC.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = R.ID_PROPRIEDADE_RURAL
  LEFT JOIN TAVRO_PEC.IDADE I ON I.ID_IDADE = D.ID_IDADE
 WHERE G.ID_GTA IN ( SELECT numero FROM tavro.clausula_in WHERE chave = 0 )
   AND D.id_sem_brinco IS NULL
 ORDER BY G.ID_GTA, D.NUMERO_DIA)");

namespace {

constexpr qreal kPoints = 8;

// Columns of the DIA lines, in millimetres from the left margin.
using relatorio::Place;
// Right-aligned, so the numbers end at 30 mm, the same edge as the group labels and the total.
constexpr Place kNumero{0, 30};
constexpr Place kSexo{34, 18};
constexpr Place kIdade{54, 34};
// 90 + 105.65 = 195.65 mm, the width A4's 210 mm leaves after side margins of 8 and 6.35; a change
// of paper or margins means changing this width too.
constexpr Place kMotivo{90, 105.65};
// The labels of the group header end here; their values start a little after.
constexpr qreal kLabelRight = 30;
constexpr qreal kValueLeft = 32;
// "Total de DIAs:" in bold, then the count, ending under the DIA numbers.
constexpr qreal kTotalLabelWidth = 23;

ReportElement* text(ReportBand* band, ReportElement::Kind kind, const QString& name, const QString& label,
                    const QRectF& mm, Qt::Alignment alignment = Qt::AlignLeft, bool bold = false)
{
    return relatorio::texto(band, kind, name, label, mm, kPoints, alignment, bold);
}

ReportElement* field(ReportBand* band, const QString& fieldName, const QRectF& mm,
                     Qt::Alignment alignment = Qt::AlignLeft)
{
    return relatorio::campo(band, fieldName, mm, kPoints, alignment);
}

using relatorio::linha;

using relatorio::at;

} // namespace

DiaReport::DiaReport()
    : ppHeaderBand1(addBand(ReportBand::Type::PageHeader, QStringLiteral("ppHeaderBand1")))
    , ppImageLogo(ppHeaderBand1->add(ReportElement::Kind::Image, QStringLiteral("ppImageLogo")))
    , ppLabelTitulo(text(ppHeaderBand1, ReportElement::Kind::Label, QStringLiteral("ppLabelTitulo"),
                         tr("Relação de DIA's"), QRectF(60, 1, 135.65, 9), Qt::AlignRight, true))
    , ppGroupGta(addGroup(QStringLiteral("ppGroupGta"), QStringLiteral("ID_GTA")))
    , ppDetailBand1(addBand(ReportBand::Type::Detail, QStringLiteral("ppDetailBand1")))
    , ppDBMemoMotivo(field(ppDetailBand1, QStringLiteral("MOTIVO_DESCLASSIFICACAO"), at(kMotivo, 0, 4.2)))
    , ppDBCalcTotal(text(ppGroupGta->footer, ReportElement::Kind::Count, QStringLiteral("ppDBCalcTotal"), QString(),
                         QRectF(kTotalLabelWidth, 2, kLabelRight - kTotalLabelWidth, 4), Qt::AlignRight))
    , ppFooterBand1(addBand(ReportBand::Type::PageFooter, QStringLiteral("ppFooterBand1")))
{
    title = tr("Relação de DIA's");
    pageSize = QPageSize(QPageSize::A4);
    orientation = QPageLayout::Portrait;
    margins = QMarginsF(8, 6.35, 6.35, 6.35);
    const qreal width = bandWidthMm();

    // Page header: the logo, the title against the right edge, a line under both.
    relatorio::cabecalho(ppHeaderBand1, ppImageLogo, ppLabelTitulo, width);

    // One group per GTA, each on a page of its own.
    ppGroupGta->newPage = true;
    ReportBand* header = ppGroupGta->header;
    header->height = 22.2;
    const struct {
        const char* label;
        const char* field;
    } heading[] = {{QT_TR_NOOP("Número GTA:"), "NUMERO_GTA"},
                   {QT_TR_NOOP("Ordem Compra:"), "ID_ORDEM_COMPRA_GADO"},
                   {QT_TR_NOOP("Pecuarista:"), "PECUARISTA"},
                   {QT_TR_NOOP("Propriedade Rural:"), "PROPRIEDADE"}};
    qreal y = 0.5;
    for (const auto& h : heading) {
        text(header, ReportElement::Kind::Label, QStringLiteral("ppLabel") + QLatin1String(h.field), tr(h.label),
             QRectF(0, y, kLabelRight, 3.6), Qt::AlignRight, true);
        field(header, QString::fromLatin1(h.field), QRectF(kValueLeft, y, width - kValueLeft, 3.6));
        y += 3.6;
    }
    linha(header, QStringLiteral("ppLineGrupo1"), 15.6, width);
    text(header, ReportElement::Kind::Label, QStringLiteral("ppLabelNumeroDia"), tr("Número DIA"),
         at(kNumero, 16.4, 4), Qt::AlignRight);
    text(header, ReportElement::Kind::Label, QStringLiteral("ppLabelSexo"), tr("Sexo"), at(kSexo, 16.4, 4));
    text(header, ReportElement::Kind::Label, QStringLiteral("ppLabelIdade"), tr("Idade"), at(kIdade, 16.4, 4));
    text(header, ReportElement::Kind::Label, QStringLiteral("ppLabelMotivo"), tr("Motivo de Desclassificação"),
         at(kMotivo, 16.4, 4));
    linha(header, QStringLiteral("ppLineGrupo2"), 21.4, width);

    // One line per DIA; the reasons wrap and lengthen the line.
    ppDetailBand1->height = 4.2;
    field(ppDetailBand1, QStringLiteral("NUMERO_DIA"), at(kNumero, 0, 4.2), Qt::AlignRight);
    // the statement's words, in the reader's language
    field(ppDetailBand1, QStringLiteral("SEXO"), at(kSexo, 0, 4.2))->shownAs = {
        {QRegularExpression(QStringLiteral("Macho")), tr("Macho")},
        {QRegularExpression(QStringLiteral("Fêmea")), tr("Fêmea")},
    };
    field(ppDetailBand1, QStringLiteral("IDADE"), at(kIdade, 0, 4.2))->shownAs = {
        {QRegularExpression(QStringLiteral("(-?\\d+) Meses")), tr("%1 Meses")},
    };
    ppDBMemoMotivo->alignment = Qt::AlignLeft | Qt::AlignTop;
    ppDBMemoMotivo->wordWrap = true;
    ppDBMemoMotivo->stretch = true;

    // Group footer: the count of the group's DIAs under their numbers.
    ReportBand* footer = ppGroupGta->footer;
    footer->height = 7.4;
    linha(footer, QStringLiteral("ppLineTotal"), 0.6, width);
    text(footer, ReportElement::Kind::Label, QStringLiteral("ppLabelTotal"), tr("Total de DIAs:"),
         QRectF(0, 2, kTotalLabelWidth, 4), Qt::AlignLeft, true);
    ppDBCalcTotal->fieldName = QStringLiteral("NUMERO_DIA");
    ppDBCalcTotal->group = ppGroupGta;

    // Page footer: product, database user, issue date and time, page of pages.
    relatorio::rodape(ppFooterBand1, width, kPoints, tr("Emissão: "), tr("Página: "));
    field(ppFooterBand1, QStringLiteral("USUARIO"), QRectF(48, 1, 40, 4));
}

void DiaReport::setLogo(const QImage& logo) { ppImageLogo->image = logo; }

} // namespace lots
