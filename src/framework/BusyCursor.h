#pragma once
// The busy cursor lives with the widgets (the export of a grid shows it too); the screens of this
// layer and above know it by this name as well.

#include "widgets/BusyCursor.h"

namespace framework {

using widgets::BusyCursor;

} // namespace framework
