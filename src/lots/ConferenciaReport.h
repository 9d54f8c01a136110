#pragma once
// The day's reconciliation ("Conferência de Cabeças e D.I.A.s"): every permit of the slaughter
// date, permits with differences first, each with its totals of heads, DIAs read and disqualified
// DIAs and whether it is closed, then its brackets (heads of the permit against DIAs read, and
// what is missing or over) and the DIAs that fall in no bracket. Brackets with neither heads nor
// DIAs are left out. The rows are those of conferencia::doDia, the figures of the D.I.A. page.

#include "printing/Report.h"

#include <QDate>
#include <QImage>

namespace db {
class Query;
} // namespace db

namespace lots {

class ConferenciaReport : public printing::Report {
    Q_DECLARE_TR_FUNCTIONS(lots::ConferenciaReport)

public:
    ConferenciaReport();

    // The rows of the query (conferencia::doDia, open) with the texts the report prints.
    void setConferencia(db::Query* query, const QDate& dataAbate);
    void setLogo(const QImage& logo);

    printing::ReportBand* const ppHeaderBand1;
    printing::ReportElement* const ppImageLogo;
    printing::ReportElement* const ppLabelTitulo;
    printing::ReportElement* const ppLabelDataAbate;
    printing::ReportGroup* const ppGroupGta;
    printing::ReportBand* const ppDetailBand1;
    printing::ReportBand* const ppFooterBand1;
    printing::ReportBand* const ppSummaryBand1;
};

} // namespace lots
