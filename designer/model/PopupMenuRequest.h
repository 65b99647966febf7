#pragma once
// A context menu of the designer resources to show at the cursor, run on the modal hook
// under "popup-menu": the menu and its popup, the commands to grey, and the command the
// user chose (0 for none). The shell's popup menu shows it; a test answers it.

#include "platform/com/ComBase.h"
#include "platform/ui/Handles.h"

#include <algorithm>
#include <vector>

struct PopupMenuRequest {
    UINT menuId = 0;
    int popupIndex = 0;
    plat::HWND owner = nullptr;
    std::vector<UINT> disabled;
    UINT chosen = 0;

    bool IsEnabled(UINT command) const { return std::find(disabled.begin(), disabled.end(), command) == disabled.end(); }
};

// Shows the menu; the chosen command, or 0.
UINT RunPopupMenu(PopupMenuRequest& request);
