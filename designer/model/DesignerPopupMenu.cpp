#include "designer/model/DesignerPopupMenu.h"

#include "platform/ui/Cursor.h"

#include <algorithm>

namespace {

DesignerMenuLoader& MenuLoader()
{
    static DesignerMenuLoader loader;
    return loader;
}

} // namespace

bool FillPopupMenu(std::span<const PanelryMenuItem> resource, plat::PopupMenu& menu)
{
    const auto popup = std::find_if(resource.begin(), resource.end(), [](const PanelryMenuItem& item) {
        return item.kind == PANELRY_MENU_POPUP && item.depth == 0;
    });
    if (popup == resource.end()) return false;
    menu.name = popup->text ? popup->text : "";
    menu.items.clear();
    for (auto item = popup + 1; item != resource.end() && item->depth > 0; ++item) {
        if (item->depth != 1) continue;
        if (item->kind == PANELRY_MENU_ITEM) menu.items.push_back({item->command, item->text ? item->text : ""});
        else if (item->kind == PANELRY_MENU_SEPARATOR) menu.items.push_back({});
    }
    return true;
}

void SetDesignerMenuLoader(DesignerMenuLoader loader) { MenuLoader() = std::move(loader); }

UINT RunPopupMenu(plat::PopupMenu& menu)
{
    if (menu.items.empty() && MenuLoader()) MenuLoader()(menu);
    plat::GetCursorPos(&menu.screenPoint);
    return plat::TrackPopupMenu(menu);
}
