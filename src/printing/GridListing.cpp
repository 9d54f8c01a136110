/*
 * Passes a browse screen's grid to the listing it owns, after working out which kind of grid it is
 * from the screen around it.
 */
#include "GridListing.h"

#include "framework/TF_EntryGrid5.h"

#include <QApplication>

namespace printing {

GridListing::GridListing()
    : m_listing(std::make_unique<TF_Listagem5>())
{
}

GridListing::~GridListing() = default;

TF_Listagem5::GridKind GridListing::kindOf(const widgets::DBGrid& grid)
{
    // Climbs the parents to the nearest browse screen and compares addresses with its three grid
    // fields. The search stops at that screen even when none matches, so outer screens are not
    // asked and the grid counts as plain.
    for (QWidget* w = grid.parentWidget(); w; w = w->parentWidget()) {
        const auto* screen = qobject_cast<const framework::TF_EntryGrid5*>(w);
        if (!screen)
            continue;
        if (screen->Grid == &grid)
            return TF_Listagem5::GridKind::DataGrid;
        if (screen->cxGridTV == &grid)
            return TF_Listagem5::GridKind::TableView;
        if (screen->cxGridBandTV == &grid)
            return TF_Listagem5::GridKind::BandedTableView;
        break;
    }
    return TF_Listagem5::GridKind::DataGrid;
}

void GridListing::CriaRelatorio(widgets::DBGrid& grid) { m_listing->CriaRelatorio(grid, kindOf(grid)); }

void GridListing::setTitle(const QString& title) { m_listing->QRLabel1->text = title; }

void GridListing::preview() { m_listing->preview(QApplication::activeWindow()); }

} // namespace printing
