#pragma once
// The zoom dialog (dialog 193, 10 to 800 percent) of the resource library: true when the
// user confirmed a percent, which *percent then holds. Nothing happens without the library.

#include "platform/ui/Handles.h"

namespace filler {

bool RunZoomDialog(plat::HWND owner, unsigned* percent);

} // namespace filler
