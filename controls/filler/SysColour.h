#pragma once
// A system colour (COLOR_BTNFACE...) as the painter takes it.

#include <QColor>

namespace filler {

QColor SysColour(int index);

} // namespace filler
