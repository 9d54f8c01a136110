#pragma once
// The data-bound edits of the widgets library (DBEdit, DBMemo, DBSpinEdit, DBDateEdit) write what
// the user typed into their field when they are left and then run their exit handlers, the slots
// of their exited() signal. The detail screen does both steps itself when it saves or closes while
// the user is still in such an edit, so that the exit checks run exactly once.

class QWidget;

namespace framework {

bool isDataBoundEdit(const QWidget* widget);

// Writes the typed value into the field now; false when the field refused it (the control has
// reported why). True for anything that is not a data-bound edit.
bool writeTypedValue(QWidget* widget);

// Runs the control's exit handlers; false when one failed (reported through the ErrorReporter).
bool runExitHandlers(QWidget* widget);

} // namespace framework
