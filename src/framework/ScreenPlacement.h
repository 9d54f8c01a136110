#pragma once
// Where the base screens stand when they are shown: centred on the screen that holds them (or the
// primary screen), whatever the owner's position.

class QWidget;

namespace framework {

void centreOnScreen(QWidget* window);

} // namespace framework
