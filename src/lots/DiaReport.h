#pragma once
// The list of DIAs of the marked GTAs ("Relação de DIA's"): one group per GTA, each on a page of
// its own, headed by the GTA, its purchase order, the rancher and the farm, one line per DIA with
// its sex, age and reasons of disqualification, and the count of DIAs at the end of the group.
// The rows come from the lot list's Q_Relatorio, which reads the GTAs of selection list key 0.

#include "printing/Report.h"

#include <QImage>

namespace lots {

class DiaReport : public printing::Report {
    Q_DECLARE_TR_FUNCTIONS(lots::DiaReport)

public:
    DiaReport();

    // The statement the report's rows come from (the lot list's Q_Relatorio).
    static const QString kSql;

    // The company logo at the top left of every page.
    void setLogo(const QImage& logo);

    printing::ReportBand* const ppHeaderBand1;
    printing::ReportElement* const ppImageLogo;
    printing::ReportElement* const ppLabelTitulo;
    printing::ReportGroup* const ppGroupGta;
    printing::ReportBand* const ppDetailBand1;
    printing::ReportElement* const ppDBMemoMotivo;
    printing::ReportElement* const ppDBCalcTotal;
    printing::ReportBand* const ppFooterBand1;
};

} // namespace lots
