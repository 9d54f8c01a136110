#pragma once
// An icon whose pictures are drawn the first time something asks for them (a paint, a pixmap, a
// size), not when the icon is made. A screen sets icons on dozens of buttons that stay hidden
// until it is used (its search dialogs, its detail screen); their drawing waits until then.

#include <QIcon>

class QPainter;

#include <functional>

namespace widgets {

// `make` runs once, on the user-interface thread, when the icon (or any copy of it) is first drawn
// or measured; the icon then answers as the icon that `make` returned. Until then it is not null.
QIcon deferredIcon(std::function<QIcon()> make);

// A deferred icon of 16 by 16 pixels that `draw` paints, once at the screen's scale and once at
// twice it, on transparent pixmaps whose painter works in the 16 by 16 frame.
QIcon deferredDrawing(std::function<void(QPainter&)> draw);

} // namespace widgets
