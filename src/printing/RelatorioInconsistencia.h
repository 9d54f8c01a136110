#pragma once
// The printed list of accounting inconsistencies ("Relação Inconsistências Contabilização"): the
// company and the period in the page header over the column captions, one line per inconsistency
// with its whole error text wrapped under "Descrição", and the product, issue date and page number
// in the footer.

#include "Report.h"

namespace printing {

class RelatorioInconsistencia : public Report {
    Q_DECLARE_TR_FUNCTIONS(printing::RelatorioInconsistencia)

public:
    RelatorioInconsistencia();

    ReportBand* const PageHeaderBand1;
    ReportElement* const QRLTitulo;
    ReportElement* const QRLEmpresa; // the company's name, set before the report prints
    ReportElement* const QRLPeriodo; // the period, set before the report prints
    ReportBand* const DetailBand1;
    ReportElement* const QRDBDescricaoErro;
    ReportBand* const PageFooterBand1;
    ReportElement* const QRSysDataEmissao;
    ReportElement* const QRSysDataPagina;
};

} // namespace printing
