#pragma once
// The window whose keys the user is typing. Alt, Alt+letter and F10 give the keyboard to
// the menu bar for its own navigation and it gives the keyboard back when its menu closes:
// meanwhile a menu command such as Undo means the window the bar took the keyboard from.

#include "platform/ui/Handles.h"

namespace keyboard_owner {

// Starts following the focus; to be called before the first menu opens (more calls do
// nothing).
void Follow();
// The focus window, or while a menu bar holds the keyboard the one it took it from.
plat::HWND Window();

} // namespace keyboard_owner
