#pragma once
// The text caret: one per process, owned by one window, drawn blinking over that window's
// client area. It starts hidden; ShowCaret and HideCaret nest.

#include "platform/gdi/Geometry.h"
#include "platform/ui/Handles.h"
#include "platform/com/ComBase.h"

namespace plat {

// Replaces any existing caret. A width of 0 takes the system border width; gray draws it
// in grey instead of black.
BOOL CreateCaret(HWND hwnd, int width, int height, bool gray = false);
BOOL DestroyCaret();
// hwnd must be the owner or null.
BOOL ShowCaret(HWND hwnd);
BOOL HideCaret(HWND hwnd);
BOOL SetCaretPos(int x, int y);
BOOL GetCaretPos(Point* point);
// The caret's owner, or null.
HWND GetCaretOwner();
// TRUE while the caret is shown (not hidden), whatever its blink phase.
BOOL IsCaretShown();

} // namespace plat
