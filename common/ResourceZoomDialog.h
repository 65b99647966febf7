#pragma once
// The zoom dialog of the resource library (dialog 193, 10 to 800 percent), loaded by name
// for the call and freed after it.

#include "platform/ui/Handles.h"

// True when the user confirmed a percent, which *percent then holds; false when cancelled
// or when the library or its entry cannot be found.
bool RunResourceZoomDialog(plat::HWND owner, unsigned* percent);
