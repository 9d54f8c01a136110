/*
 * Lays out the printed comparison of heads and DIAs, one block per permit, and feeds it from an
 * open query. Dados stands between the two: it picks the rows worth printing, maps each printed
 * line to its row in the query and works out the fields that are texts and not columns. The layout
 * is built once in the constructor and names its fields as strings, which Dados answers either
 * itself or from the query. setConferencia swaps the rows in and out, so one report object can
 * serve many dates.
 */
#include "ConferenciaReport.h"

#include "ConferenciaDia.h"
#include "ReportParts.h"

#include "db/Field.h"
#include "db/Query.h"
#include "printing/QueryReportData.h"

#include <QHash>
#include <QSet>

#include <vector>

namespace lots {

using printing::ReportBand;
using printing::ReportElement;

namespace {

constexpr qreal kPoints = 8;

// The rows of the statement that the report prints, with the texts it prints them with. A bracket
// with neither heads nor DIAs says nothing and is left out, which keeps a day of many permits short.
class Dados : public printing::ReportData {
public:
    // Goes through all rows once, by row number, to choose the lines and count the permits for the
    // summary. The query must be open already, and its rows must stay as they are while this
    // object is used, since only row numbers are kept.
    Dados(db::Query* query) : m_rows(query)
    {
        const db::Field* faixa = query->fieldByName(QStringLiteral("FAIXA"));
        const db::Field* cabecas = query->fieldByName(QStringLiteral("CABECAS"));
        const db::Field* dias = query->fieldByName(QStringLiteral("DIAS"));
        const db::Field* gta = query->fieldByName(QStringLiteral("ID_GTA"));
        const db::Field* difere = query->fieldByName(QStringLiteral("DIFERE"));
        // Sets, because a permit comes in many rows and must count once.
        QSet<qint64> gtas, diferentes;
        for (int row = 0; row < query->recordCount(); ++row) {
            const qint64 id = query->value(row, gta->index()).toLongLong();
            gtas.insert(id);
            // The statement repeats DIFERE on every row of the permit, so any one of them would
            // do.
            if (query->value(row, difere->index()).toInt() == 1)
                diferentes.insert(id);
            // Left out only after the permit was counted above: one with no heads and no DIAs at
            // all has no block in the report but is still part of the "GTAs" figure. Rows with a
            // null FAIXA are always kept, as each is a DIA to be looked at.
            if (!query->value(row, faixa->index()).isNull() && query->value(row, cabecas->index()).toLongLong() == 0 &&
                query->value(row, dias->index()).toLongLong() == 0)
                continue;
            m_linhas.push_back(row);
        }
        m_gtas = int(gtas.size());
        m_diferentes = int(diferentes.size());
    }

    int rowCount() const override { return int(m_linhas.size()); }
    bool hasField(const QString& name) const override { return calculado(name) || m_rows.hasField(name); }
    // A calculated field has no raw value, so its text serves as the value.
    QVariant value(int row, const QString& field) const override
    {
        if (calculado(field))
            return text(row, field);
        return m_rows.value(linha(row), field);
    }
    // row counts printed lines, not rows of the query. Fields worked out here are tested by name;
    // the rest get the text the query data gives for them.
    QString text(int row, const QString& field) const override
    {
        const int r = linha(row);
        const auto valor = [&](const char* nome) { return m_rows.value(r, QString::fromLatin1(nome)); };
        if (field == QLatin1String("DESCRICAO_FAIXA")) {
            if (valor("FAIXA").isNull())
                return ConferenciaReport::tr("Fora das faixas");
            return conferencia::descricaoFaixa(valor("MODELO").toString(), valor("FAIXA").toInt());
        }
        if (field == QLatin1String("DESCRICAO_SEXO")) {
            const QString s = valor("SEXO").toString();
            return s == QLatin1String("M") ? ConferenciaReport::tr("Macho")
                   : s == QLatin1String("F") ? ConferenciaReport::tr("Fêmea")
                                             : QString();
        }
        if (field == QLatin1String("DESCRICAO_MODELO"))
            return valor("MODELO").toString() == QLatin1String("011995") ? QStringLiteral("JAN/1995")
                                                                          : QStringLiteral("JUL/2006");
        if (field == QLatin1String("DESCRICAO_FECHADO"))
            return valor("FECHADO").toInt() == 1 ? ConferenciaReport::tr("Fechada") : ConferenciaReport::tr("Aberta");
        // Judged on the permit's totals, so it is the same whichever of its rows it is asked for.
        if (field == QLatin1String("DESCRICAO_SITUACAO"))
            return situacao(valor("TOTAL_DIAS").toLongLong(), valor("TOTAL_CABECAS").toLongLong(),
                            valor("DIFERE").toInt() == 1);
        if (field == QLatin1String("OBSERVACAO")) {
            // Has to be tested first: such a row holds 0 heads and 1 DIA, and would otherwise read
            // "Sobram 1" without naming the DIA.
            if (valor("FAIXA").isNull())
                return ConferenciaReport::tr("D.I.A. %1: %2")
                    .arg(valor("NUMERO_DIA").toString(), conferencia::motivoSemFaixa(valor("SEM_FAIXA").toString()));
            // 12 heads and 10 DIAs give 2, "Faltam 2"; 10 heads and 13 DIAs give -3, printed as
            // "Sobram 3".
            const qint64 falta = valor("CABECAS").toLongLong() - valor("DIAS").toLongLong();
            if (falta > 0)
                return ConferenciaReport::tr("Faltam %1").arg(falta);
            if (falta < 0)
                return ConferenciaReport::tr("Sobram %1").arg(-falta);
            return ConferenciaReport::tr("Confere");
        }
        // Taken from the counts made in the constructor, so it does not depend on the row.
        if (field == QLatin1String("RESUMO"))
            return ConferenciaReport::tr("GTAs: %1    com diferença: %2").arg(m_gtas).arg(m_diferentes);
        return m_rows.text(r, field);
    }

private:
    // A new calculated field needs its name here and a branch in text; with only one of the two it
    // would be looked up in the query.
    static bool calculado(const QString& name)
    {
        static const QSet<QString> nomes{QStringLiteral("DESCRICAO_FAIXA"),   QStringLiteral("DESCRICAO_SEXO"),
                                         QStringLiteral("DESCRICAO_MODELO"),  QStringLiteral("DESCRICAO_FECHADO"),
                                         QStringLiteral("DESCRICAO_SITUACAO"), QStringLiteral("OBSERVACAO"),
                                         QStringLiteral("RESUMO")};
        return nomes.contains(name);
    }
    // difere can be true while the totals agree: 3 heads and 2 DIAs in one bracket, 2 and 3 in
    // another, make 5 against 5. That case falls through both comparisons to the last text.
    static QString situacao(qint64 dias, qint64 cabecas, bool difere)
    {
        if (!difere)
            return ConferenciaReport::tr("Confere");
        if (dias < cabecas)
            return ConferenciaReport::tr("Faltam D.I.A.s");
        if (dias > cabecas)
            return ConferenciaReport::tr("D.I.A.s a mais");
        return ConferenciaReport::tr("Faixas não conferem");
    }
    // Gives -1 for a line outside the report, which is passed on as the row number.
    int linha(int row) const { return row >= 0 && row < int(m_linhas.size()) ? m_linhas[size_t(row)] : -1; }

    printing::QueryReportData m_rows;
    // The index is the printed line and the value its row in the query. The values rise, so the
    // statement's order is kept and the rows of a permit stay together, as the grouping by ID_GTA
    // needs.
    std::vector<int> m_linhas;
    int m_gtas = 0;
    int m_diferentes = 0;
};

ReportElement* text(ReportBand* band, ReportElement::Kind kind, const QString& name, const QString& label,
                    const QRectF& mm, Qt::Alignment alignment = Qt::AlignLeft, bool bold = false)
{
    return relatorio::texto(band, kind, name, label, mm, kPoints, alignment, bold);
}

ReportElement* field(ReportBand* band, const QString& fieldName, const QRectF& mm,
                     Qt::Alignment alignment = Qt::AlignLeft, bool bold = false)
{
    return relatorio::campo(band, fieldName, mm, kPoints, alignment, bold);
}

using relatorio::linha;

// Columns of the bracket lines, in millimetres from the left margin.
using relatorio::Place;
// Each pair is the left edge and the width: this column runs from 4 to 38, and the next starts at
// 40. Captions, bracket lines and totals share these constants, so a column moves as a whole.
constexpr Place kFaixa{4, 34};
constexpr Place kSexo{40, 18};
constexpr Place kCabecas{60, 22};
constexpr Place kDias{84, 22};
constexpr Place kDesclas{108, 26};
constexpr Place kObs{138, 57.65};

using relatorio::at;

} // namespace

// Members are initialised in the order the class declares them, so ppHeaderBand1 must be declared
// before the elements that are added to it here.
ConferenciaReport::ConferenciaReport()
    : ppHeaderBand1(addBand(ReportBand::Type::PageHeader, QStringLiteral("ppHeaderBand1")))
    , ppImageLogo(ppHeaderBand1->add(ReportElement::Kind::Image, QStringLiteral("ppImageLogo")))
    , ppLabelTitulo(text(ppHeaderBand1, ReportElement::Kind::Label, QStringLiteral("ppLabelTitulo"),
                         tr("Conferência de Cabeças e D.I.A.s"), QRectF(60, 1, 135.65, 9), Qt::AlignRight, true))
    , ppLabelDataAbate(text(ppHeaderBand1, ReportElement::Kind::Label, QStringLiteral("ppLabelDataAbate"), QString(),
                            QRectF(60, 10, 135.65, 5), Qt::AlignRight))
    , ppGroupGta(addGroup(QStringLiteral("ppGroupGta"), QStringLiteral("ID_GTA")))
    , ppDetailBand1(addBand(ReportBand::Type::Detail, QStringLiteral("ppDetailBand1")))
    , ppFooterBand1(addBand(ReportBand::Type::PageFooter, QStringLiteral("ppFooterBand1")))
    , ppSummaryBand1(addBand(ReportBand::Type::Summary, QStringLiteral("ppSummaryBand1")))
{
    title = tr("Conferência de Cabeças e D.I.A.s");
    pageSize = QPageSize(QPageSize::A4);
    orientation = QPageLayout::Portrait;
    // A4 is 210 mm wide; less 8 on the left and 6.35 on the right, 195.65 remain. The title (60 +
    // 135.65) and the last column (138 + 57.65) end exactly there, so other margins mean changing
    // those numbers too.
    margins = QMarginsF(8, 6.35, 6.35, 6.35);
    const qreal width = bandWidthMm();

    relatorio::cabecalho(ppHeaderBand1, ppImageLogo, ppLabelTitulo, width);
    ppLabelDataAbate->font.setPointSizeF(10);
    ppLabelDataAbate->alignToBand = true;

    // One block per permit: its number, model, state and totals, then the column captions.
    ReportBand* header = ppGroupGta->header;
    header->height = 14;
    text(header, ReportElement::Kind::Label, QStringLiteral("ppLabelGta"), tr("Número GTA:"), QRectF(0, 1.5, 22, 4),
         Qt::AlignLeft, true);
    field(header, QStringLiteral("NUMERO_GTA"), QRectF(22, 1.5, 26, 4), Qt::AlignLeft, true);
    field(header, QStringLiteral("DESCRICAO_MODELO"), QRectF(50, 1.5, 20, 4));
    field(header, QStringLiteral("DESCRICAO_FECHADO"), QRectF(72, 1.5, 20, 4));
    // Starts at 138, the left edge of kObs, so the permit's verdict stands above those of its
    // brackets.
    field(header, QStringLiteral("DESCRICAO_SITUACAO"), QRectF(138, 1.5, width - 138, 4), Qt::AlignLeft, true);
    linha(header, QStringLiteral("ppLineGrupo1"), 6.4, width);
    text(header, ReportElement::Kind::Label, QStringLiteral("ppLabelFaixa"), tr("Faixa etária"), at(kFaixa, 7.2, 4),
         Qt::AlignLeft, true);
    text(header, ReportElement::Kind::Label, QStringLiteral("ppLabelSexo"), tr("Sexo"), at(kSexo, 7.2, 4),
         Qt::AlignLeft, true);
    text(header, ReportElement::Kind::Label, QStringLiteral("ppLabelCabecas"), tr("Cabeças GTA"), at(kCabecas, 7.2, 4),
         Qt::AlignRight, true);
    text(header, ReportElement::Kind::Label, QStringLiteral("ppLabelDias"), tr("D.I.A.s lidos"), at(kDias, 7.2, 4),
         Qt::AlignRight, true);
    text(header, ReportElement::Kind::Label, QStringLiteral("ppLabelDesclas"), tr("Desclassificados"),
         at(kDesclas, 7.2, 4), Qt::AlignRight, true);
    text(header, ReportElement::Kind::Label, QStringLiteral("ppLabelObs"), tr("Conferência"), at(kObs, 7.2, 4),
         Qt::AlignLeft, true);
    linha(header, QStringLiteral("ppLineGrupo2"), 12, width);

    ppDetailBand1->height = 4.2;
    field(ppDetailBand1, QStringLiteral("DESCRICAO_FAIXA"), at(kFaixa, 0, 4.2));
    field(ppDetailBand1, QStringLiteral("DESCRICAO_SEXO"), at(kSexo, 0, 4.2));
    field(ppDetailBand1, QStringLiteral("CABECAS"), at(kCabecas, 0, 4.2), Qt::AlignRight);
    field(ppDetailBand1, QStringLiteral("DIAS"), at(kDias, 0, 4.2), Qt::AlignRight);
    field(ppDetailBand1, QStringLiteral("DESCLASSIFICADOS"), at(kDesclas, 0, 4.2), Qt::AlignRight);
    ReportElement* obs = field(ppDetailBand1, QStringLiteral("OBSERVACAO"), at(kObs, 0, 4.2));
    // This text can outgrow its column, as it may hold a DIA's number and the reason together.
    obs->wordWrap = true;
    obs->stretch = true;
    // a line that wraps grows downwards: every column of the line reads from its top
    for (const auto& e : ppDetailBand1->elements())
        e->alignment = (e->alignment & Qt::AlignHorizontal_Mask) | Qt::AlignTop;

    // The permit's totals under its brackets.
    ReportBand* footer = ppGroupGta->footer;
    footer->height = 7;
    linha(footer, QStringLiteral("ppLineTotal"), 0.6, width);
    text(footer, ReportElement::Kind::Label, QStringLiteral("ppLabelTotal"), tr("Total da GTA"), at(kFaixa, 1.4, 4),
         Qt::AlignLeft, true);
    // The totals are columns of the statement, repeated on each row, so nothing is added up here.
    // They include the DIAs in no bracket, and the lines left out by Dados would add only zeros.
    field(footer, QStringLiteral("TOTAL_CABECAS"), at(kCabecas, 1.4, 4), Qt::AlignRight, true);
    field(footer, QStringLiteral("TOTAL_DIAS"), at(kDias, 1.4, 4), Qt::AlignRight, true);
    field(footer, QStringLiteral("TOTAL_DESCLASSIFICADOS"), at(kDesclas, 1.4, 4), Qt::AlignRight, true);

    ppSummaryBand1->height = 8;
    linha(ppSummaryBand1, QStringLiteral("ppLineResumo"), 1, width);
    field(ppSummaryBand1, QStringLiteral("RESUMO"), QRectF(0, 2.5, width, 4.5), Qt::AlignLeft, true);

    relatorio::rodape(ppFooterBand1, width, kPoints, tr("Emissão: "), tr("Página: "));
}

// query must be open and stay open until this is called again with null, which drops the rows but
// keeps the layout and the logo. The date is only printed; it does not filter the rows.
void ConferenciaReport::setConferencia(db::Query* query, const QDate& dataAbate)
{
    ppLabelDataAbate->text = tr("Data de abate: %1").arg(dataAbate.toString(QStringLiteral("dd/MM/yyyy")));
    if (query)
        setData(std::make_unique<Dados>(query));
    else
        setData(nullptr);
}

void ConferenciaReport::setLogo(const QImage& logo) { ppImageLogo->image = logo; }

} // namespace lots
