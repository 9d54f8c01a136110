#pragma once
// A plain listing of a browse screen's grid, built at run time: one column per grid column with
// the grid's caption as heading, one line per row of the grid's query. Columns go from left to
// right as the grid lists them, 10 pixels apart; the first one that passes the right edge turns the
// page to landscape, and a column that does not fit even then is left out.

#include "TF_Relatorio_Default5.h"

namespace widgets {
class DBGrid;
}

namespace printing {

class TF_Listagem5 : public TF_Relatorio_Default5 {
    Q_DECLARE_TR_FUNCTIONS(printing::TF_Listagem5)

public:
    // The kinds of grid a screen registers for its listing. A plain data grid prints every column
    // of its list and right-aligns numbers; a table view prints every column too, a banded table
    // view only its visible ones, and both right-align numbers, texts and dates.
    enum class GridKind { DataGrid, TableView, BandedTableView };

    TF_Listagem5();

    ReportBand* const ColumnHeaderBand1;
    ReportBand* const DetailBand1;

    // Fills the report from the grid; a grid without a query leaves it with header and footer only.
    void CriaRelatorio(widgets::DBGrid& grid, GridKind kind = GridKind::DataGrid);

    // How a column of a field type is aligned in a listing of that kind of grid.
    static Qt::Alignment alignmentFor(GridKind kind, int fieldType);
};

} // namespace printing
