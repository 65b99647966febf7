/*
 * Runs a popup menu through the modal hook and checks the answer. The PopupMenu carries the items
 * in and the chosen command out, so a command set by a hook and one picked in the QMenu pass the
 * same checks afterwards.
 */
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

const PopupMenuItem* PopupMenu::Find(UINT id) const { return const_cast<PopupMenu*>(this)->Find(id); }

bool PopupMenu::IsEnabled(UINT id) const
{
    if (std::find(disabled.begin(), disabled.end(), id) != disabled.end()) return false;
    const PopupMenuItem* item = Find(id);
    // An id without an item counts as enabled here; TrackPopupMenu tests for its presence
    // separately.
    return !item || item->enabled;
}

namespace {

int ExecPopupMenu(PopupMenu& menu)
{
    // Nothing to choose from: no menu shows.
    if (menu.items.empty()) return IDCANCEL;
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
    // A dismissed menu gives 0, which no command can have because id 0 marks a separator.
    menu.chosen = chosen ? chosen->data().toUInt() : 0;
    return menu.chosen ? IDOK : IDCANCEL;
}

} // namespace

UINT TrackPopupMenu(PopupMenu& menu)
{
    for (UINT id : menu.disabled)
        if (PopupMenuItem* item = menu.Find(id)) item->enabled = false;
    // Clears the answer of an earlier run, which would otherwise be returned when this one sets
    // none.
    menu.chosen = 0;
    RunHooked("popup-menu", &menu, [&menu] { return ExecPopupMenu(menu); });
    const UINT chosen = menu.chosen;
    if (!chosen || !menu.IsEnabled(chosen)) return 0;
    // With items 5 and 6 an answer of 7 becomes 0; with no items 7 is returned.
    return menu.items.empty() || menu.Find(chosen) ? chosen : 0;
}

} // namespace plat
