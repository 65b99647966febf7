#pragma once
// A context menu a component builds from its own menu resource and tracks at a screen
// point: its items with their texts and states, the commands greyed by the caller, and the
// command the user chose (0 for none). It runs on the modal hook under "popup-menu", so a
// test can inspect the items and answer with a command; without a hook a QMenu shows it.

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
    // The menu resource the popup comes from (0 when built in code) and the popup's own
    // name in it ("&Formula Wnd").
    UINT menuId = 0;
    std::string name;
    std::vector<PopupMenuItem> items;
    // Commands greyed whatever their items say (the items may be loaded after the caller
    // decided); tracking greys their items.
    std::vector<UINT> disabled;
    Point screenPoint;
    HWND owner = nullptr;
    UINT chosen = 0;

    PopupMenuItem* Find(UINT id);
    const PopupMenuItem* Find(UINT id) const;
    // False for a command in disabled or with a greyed item.
    bool IsEnabled(UINT id) const;
};

// Shows the menu at its point and returns the chosen command (0 when none, when the
// command is greyed, or when the menu has items and none of them is the command). The
// caller sends the command where it belongs.
UINT TrackPopupMenu(PopupMenu& menu);

} // namespace plat
