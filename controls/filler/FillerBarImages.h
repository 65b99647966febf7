#pragma once
// The 16 x 15 images of the tool-bar buttons, drawn here rather than loaded.

#include <QIcon>

namespace filler {

QIcon BarImage(unsigned command);

} // namespace filler
