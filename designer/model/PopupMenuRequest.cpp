#include "designer/model/PopupMenuRequest.h"

#include "platform/core/DialogHook.h"

UINT RunPopupMenu(PopupMenuRequest& request)
{
    // Without the shell's popup menu there is nothing to show: no command is chosen.
    plat::RunModal("popup-menu", &request, [] { return 0; });
    return request.chosen;
}
