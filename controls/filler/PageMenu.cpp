/*
 * Shows a two-entry menu above a button and returns the picked command through a variable that the
 * dialog hook also receives.
 */
#include "controls/filler/PageMenu.h"

#include "controls/filler/FillerCommandIds.h"

#include "platform/core/DialogHook.h"
#include "platform/ui/WindowApi.h"

#include <QMenu>
#include <QWidget>

namespace filler {

UINT TrackPageMenu(plat::HWND button)
{
    UINT chosen = 0;
    plat::RunHooked("CFillerPageMenu", &chosen, [&chosen, button] {
        QWidget* widget = plat::WidgetFromHandle(button);
        QMenu menu(widget);
        menu.addAction(QObject::tr("&Append a Page"))->setData(kAppendPageCommand);
        menu.addAction(QObject::tr("&Delete Last Page"))->setData(kDeleteLastPageCommand);
        const QPoint corner = widget ? widget->mapToGlobal(QPoint(0, 0)) : QPoint();
        // exec blocks until the menu closes and returns null when it is dismissed, which leaves
        // chosen at 0. A button corner at y 500 and a menu 60 pixels high put the menu's top at y
        // 440.
        if (const QAction* action = menu.exec(corner - QPoint(0, menu.sizeHint().height())))
            chosen = action->data().toUInt();
        return static_cast<int>(plat::IDOK);
    });
    return chosen;
}

} // namespace filler
