#pragma once
// The Enter key of the base screens with key preview: in a data grid it moves to the grid's next
// column (from the last back to the first) and the grid still gets the key; in a multi-line box it
// makes a new line where the screen keeps that; anywhere else it is swallowed and the focus moves
// on as Tab moves it.

#include <functional>

class QKeyEvent;
class QWidget;

namespace widgets {
class DBGrid;
}

namespace framework {

enum class MultiLineEnter { NewLine, NextField };

bool isEnterKey(const QKeyEvent& event);

// Handles an Enter typed in focused; true when the key was swallowed. focusNext moves the focus to
// the next control in tab order (the form's own focusNextChild()).
bool handleEnterKey(QWidget* focused, MultiLineEnter multiLine, const std::function<void()>& focusNext);

// The next shown column of the grid's current row, in the order the user sees them; after the
// last, the first.
void selectNextGridColumn(widgets::DBGrid* grid);

} // namespace framework
