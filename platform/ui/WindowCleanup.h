#pragma once
// What ends with a window handle besides its timers: the mouse capture and the caret it
// holds. Called by the handle table when a handle ends.

#include "platform/ui/Handles.h"

namespace plat::detail {

void ReleaseCaptureOf(HWND hwnd);
void DestroyCaretOf(HWND hwnd);

} // namespace plat::detail
