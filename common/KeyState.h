#pragma once
// Keyboard helpers shared by the libraries: whether a key is down, and opening or closing
// the input method of a window where the system works with one (Japanese locale).

#include "platform/com/ComBase.h"
#include "platform/ui/Handles.h"

// TRUE when the key is down as of the input being handled.
BOOL IsKeyDown(int virtualKey);
// Opens or closes the input method of the window; only under the system default locale
// 1041, otherwise nothing.
void SetImeOpen(plat::HWND window, BOOL open);
