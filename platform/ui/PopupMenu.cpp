#include "platform/ui/PopupMenu.h"

#include "platform/core/DialogHook.h"

#include <QAction>
#include <QMenu>
#include <QPoint>
#include <QString>

#include <algorithm>

namespace plat {

PopupMenuItem* PopupMenu::Find(UINT id)
{
    const auto it = std::find_if(items.begin(), items.end(), [id](const PopupMenuItem& item) { return item.id == id; });
    return it == items.end() ? nullptr : &*it;
}

const PopupMenuItem* PopupMenu::Find(UINT id) const
{
    return const_cast<PopupMenu*>(this)->Find(id);
}

namespace {

int ExecPopupMenu(PopupMenu& menu)
{
    QMenu popup;
    for (const PopupMenuItem& item : menu.items) {
        if (!item.id) {
            popup.addSeparator();
            continue;
        }
        // Resource texts carry the accelerator after a tab; QMenu shows it right-aligned.
        QAction* action = popup.addAction(QString::fromStdString(item.text));
        action->setEnabled(item.enabled);
        action->setData(item.id);
    }
    const QAction* chosen = popup.exec(QPoint(menu.screenPoint.x, menu.screenPoint.y));
    menu.chosen = chosen ? chosen->data().toUInt() : 0;
    return menu.chosen ? IDOK : IDCANCEL;
}

} // namespace

UINT TrackPopupMenu(PopupMenu& menu)
{
    menu.chosen = 0;
    RunModal("popup-menu", &menu, [&menu] { return ExecPopupMenu(menu); });
    const PopupMenuItem* item = menu.chosen ? menu.Find(menu.chosen) : nullptr;
    return item && item->enabled ? item->id : 0;
}

} // namespace plat
