#pragma once
// The listing a browse screen prints with its print button: a TF_Listagem5 over the grid the
// screen registered, previewed and released by the screen. The kind of grid (plain grid, table
// view, banded view) is the field of the screen that holds it.

#include "TF_Listagem5.h"

#include "framework/ListingReport.h"

#include <memory>

namespace printing {

class GridListing : public framework::ListingReport {
public:
    GridListing();
    ~GridListing() override;

    void CriaRelatorio(widgets::DBGrid& grid) override;
    void setTitle(const QString& title) override;
    void preview() override;

    TF_Listagem5& listing() { return *m_listing; }

    // The kind of listing for a grid: by the field of its browse screen that holds it (Grid,
    // cxGridTV, cxGridBandTV, the first that does); a grid outside a browse screen is a plain grid.
    static TF_Listagem5::GridKind kindOf(const widgets::DBGrid& grid);

private:
    std::unique_ptr<TF_Listagem5> m_listing;
};

} // namespace printing
