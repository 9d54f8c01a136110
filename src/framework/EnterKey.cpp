/*
 * Decides what Enter does from the kind of widget that has the focus. A screen's key preview asks
 * isEnterKey() first and then handleEnterKey(), whose result says whether the key is swallowed.
 * Grids, their cell editors and, if the screen wants it, multi-line boxes still receive the key;
 * elsewhere the caller's focusNext runs instead.
 */
#include "EnterKey.h"

#include "widgets/DBGrid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace framework {

bool isEnterKey(const QKeyEvent& event)
{
    if (event.key() != Qt::Key_Return && event.key() != Qt::Key_Enter)
        return false;
    // Shift+Enter types the same character; Ctrl and Alt make other keys (Alt+Enter alters)
    return !(event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

void selectNextGridColumn(widgets::DBGrid* grid)
{
    QAbstractItemModel* model = grid->model();
    if (!model || model->rowCount() == 0)
        return;
    const QHeaderView* header = grid->horizontalHeader();
    const int count = header->count();
    const QModelIndex current = grid->currentIndex();
    int row = current.row();
    if (!current.isValid()) {
        // With no current cell, the row comes from the query's current record, or is the first row
        // if that has no place in the grid.
        row = grid->query() ? grid->gridRow(grid->query()->currentRow()) : -1;
        if (row < 0)
            row = 0;
    }
    const int fromVisual = current.isValid() ? header->visualIndex(current.column()) : -1;
    for (int step = 1; step <= count; ++step) {
        // Steps through visual positions, so columns the user has moved are followed as shown.
        // With 4 columns, position 3 gives (3 + 1 + 4) % 4 = 0; with no current cell, -1 also
        // gives 0. The last step comes back to the starting column, which stays current if no
        // other is shown.
        const int logical = header->logicalIndex((fromVisual + step + count) % count);
        if (logical >= 0 && !header->isSectionHidden(logical)) {
            grid->setCurrentIndex(model->index(row, logical));
            return;
        }
    }
}

bool handleEnterKey(QWidget* focused, MultiLineEnter multiLine, const std::function<void()>& focusNext)
{
    if (!focused)
        return false;
    if (auto* grid = qobject_cast<widgets::DBGrid*>(focused)) {
        selectNextGridColumn(grid);
        return false;
    }
    // A cell editor is a descendant of its grid, not the grid itself, so the parents are searched.
    for (QWidget* w = focused->parentWidget(); w; w = w->parentWidget())
        if (qobject_cast<widgets::DBGrid*>(w))
            return false; // a cell being edited takes its Enter itself
    if (multiLine == MultiLineEnter::NewLine
        && (qobject_cast<QPlainTextEdit*>(focused) || qobject_cast<QTextEdit*>(focused)))
        return false;
    focusNext();
    return true;
}

} // namespace framework
