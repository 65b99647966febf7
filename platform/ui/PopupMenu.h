#pragma once
// A context menu a component builds from its own menu resource and tracks at a screen
// point: its items with their texts and states, and the command the user chose (0 for
// none). It runs on the modal hook under "popup-menu", so a test can inspect the items and
// answer with a command; without a hook a QMenu shows it.

#include "platform/com/ComBase.h"
#include "platform/gdi/Geometry.h"
#include "platform/ui/Handles.h"

#include <string>
#include <vector>

namespace plat {

struct PopupMenuItem {
    UINT id = 0; // 0: a separator
    std::string text;
    bool enabled = true;
};

struct PopupMenu {
    // The popup's own name in its menu resource ("&Formula Wnd").
    std::string name;
    std::vector<PopupMenuItem> items;
    Point screenPoint;
    HWND owner = nullptr;
    UINT chosen = 0;

    PopupMenuItem* Find(UINT id);
    const PopupMenuItem* Find(UINT id) const;
};

// Shows the menu at its point and returns the chosen command (0 when none or when the
// chosen item is greyed). The caller sends the command where it belongs.
UINT TrackPopupMenu(PopupMenu& menu);

} // namespace plat
