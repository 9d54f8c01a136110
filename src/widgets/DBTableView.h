#pragma once
// The table view of the grid library: a data grid that behaves as DBGrid does, of a kind of its
// own. Screens use it where their design has a grid-library view; the read-only mode of the
// detail screens freezes the plain data grids only and leaves this kind alone.

#include "DBGrid.h"

namespace widgets {

class DBTableView : public DBGrid {
    Q_OBJECT
public:
    explicit DBTableView(QWidget* parent = nullptr) : DBGrid(parent) { setFamily(Family::GridLibrary); }
};

} // namespace widgets
