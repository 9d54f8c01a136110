#pragma once
// The rows of a report as a table, for "Exporta" of the preview: one row per row of the report's
// data, and one column per data text of its group headers (outermost group first, in the order
// they print) and of its detail band (left to right). A group header's column is titled by the
// label printed before it on its line ("Número GTA:"), a detail column by the heading printed over
// it in the column header or the innermost group header. The kind of each column follows its
// values: whole and real numbers, dates, texts; identifiers stay text.

#include "widgets/ExportTable.h"

namespace printing {

class Report;

class ReportTable {
public:
    static widgets::ExportTable of(const Report& report);
};

} // namespace printing
