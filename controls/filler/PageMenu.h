#pragma once
// The repeated-page menu (menu 102, "Page"): "&Append a Page" (kAppendPageCommand) and
// "&Delete Last Page" (kDeleteLastPageCommand), popped up with its bottom at the button's top-left corner. Run through
// the dialog hook under the kind "CFillerPageMenu" (the dialog is the UINT that receives the chosen command); the
// chosen command, or 0.

#include "platform/com/ComBase.h"
#include "platform/ui/Handles.h"

namespace filler {

UINT TrackPageMenu(plat::HWND button);

} // namespace filler
