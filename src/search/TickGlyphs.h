#pragma once
// The pictures of the buttons that tick every row, clear every tick and invert the ticks, drawn
// here so that the module carries no image files.

#include <QIcon>

#include "TickColumn.h"

namespace search {

QIcon tickGlyph(TickChange change);

} // namespace search
