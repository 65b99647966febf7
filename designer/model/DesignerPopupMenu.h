#pragma once
// Context menus of the designer resources, shown at the cursor: the caller names the menu
// (menuId) and the commands to grey; the items come from the resource library through a
// loader the shell sets once the library is open (without it the menu carries no items and
// only a hook can answer it).

#include "platform/ui/PopupMenu.h"
#include "resources/panelry/api/PanelryResources.h"

#include <functional>
#include <span>

// Fills menu's items from its menuId; false when the menu is unknown.
using DesignerMenuLoader = std::function<bool(plat::PopupMenu& menu)>;
void SetDesignerMenuLoader(DesignerMenuLoader loader);

// Fills menu's items from a menu resource: the items of its first popup (a context menu
// has no nested popups; any would be left out). False when the resource has no popup.
bool FillPopupMenu(std::span<const PanelryMenuItem> resource, plat::PopupMenu& menu);

// Loads the items, places the menu at the cursor and tracks it; the chosen command, or 0.
UINT RunPopupMenu(plat::PopupMenu& menu);
