#pragma once
// Mouse capture: while a window holds it, every mouse message goes to that window. The
// window that loses it receives WM_CAPTURECHANGED with the new holder in lParam.

#include "platform/com/ComBase.h"
#include "platform/ui/Handles.h"

namespace plat {

// Returns the previous holder.
HWND SetCapture(HWND hwnd);
BOOL ReleaseCapture();
HWND GetCapture();

} // namespace plat
