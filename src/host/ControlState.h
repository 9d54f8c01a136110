#pragma once
// Locking and unlocking the input controls of a container (a closed permit's panels and pages):
// edits stay enabled, so that their text can still be selected and copied, but turn read-only;
// the other input controls are disabled; containers, labels and pages keep their state.

class QWidget;

namespace host {

// Walks the children of container in child order; a child that holds controls of its own is
// walked first (at any depth), then the child itself is set by the first kind it belongs to:
//
//   single-line edit (QLineEdit)                       read-only := not enable
//   data-bound edit (widgets::DBEdit)                  read-only := not enable
//   other text edits: memo (QPlainTextEdit, QTextEdit,
//     widgets::DBMemo), numeric edit (widgets::NumEdit) enabled := enable
//   push button (QPushButton)                          enabled := enable
//   speed button (QToolButton)                         enabled := enable
//   radio group (widgets::DBRadioGroup, bound or not)  enabled := enable
//   check box (QCheckBox, widgets::DBCheckBox)         enabled := enable
//   date edit (widgets::DateEdit, widgets::DBDateEdit) enabled := enable
//   lookup combo box (widgets::DBLookupComboBox)       enabled := enable
//   grid (widgets::DBGrid)                             enabled := enable
//   anything else                                      unchanged
//
// The kinds' own inner parts (a date edit's calendar button, a grid's scroll bars, a spin box's
// text) follow their control and are not walked; neither are a page control's tab buttons, so
// that the pages of a locked screen can still be turned.
void HabilitaControles(QWidget* container, bool enable);

} // namespace host
