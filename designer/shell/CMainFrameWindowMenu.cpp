// The Window menu: below its own commands, the open forms, numbered, the active one
// checked; choosing one brings its frame forward.
#include "designer/shell/CChildFrame.h"
#include "designer/shell/CMainFrame.h"
#include "designer/shell/CVellumixDoc.h"
#include "resources/panelry/api/CommandIds.h"

#include <QAction>
#include <QActionGroup>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>

namespace {

// The menu of the menu bar that holds the cascade command.
QMenu* WindowMenuOf(QMenuBar* bar)
{
    // Menu bar entries without a submenu are skipped; the command id is read from each item's
    // data.
    for (QAction* top : bar->actions()) {
        QMenu* menu = top->menu();
        if (!menu) continue;
        for (const QAction* item : menu->actions())
            if (item->data().toUInt() == ID_WINDOW_CASCADE) return menu;
    }
    return nullptr;
}

} // namespace

// Hooks the menu so that the list is rebuilt each time it opens. Call it once, after the menu bar
// is filled: a second call would add a second list.
void CMainFrame::ListWindowsInWindowMenu()
{
    QMenu* menu = WindowMenuOf(menuBar());
    if (!menu) return;
    auto* list = new QActionGroup(menu);
    connect(menu, &QMenu::aboutToShow, list, [this, menu, list] {
        // Deleting an action also takes it out of the menu and the group. The loop runs over a
        // copy of the list, so this is allowed.
        for (QAction* old : list->actions()) delete old;
        const QList<QMdiSubWindow*> windows = m_mdiArea->subWindowList();
        if (windows.isEmpty()) return;
        // The separator joins the group so that the next rebuild removes it too.
        list->addAction(menu->addSeparator());
        int number = 0;
        for (QMdiSubWindow* sub : windows) {
            auto* child = dynamic_cast<CChildFrame*>(sub);
            if (!child || !child->Document()) continue;
            ++number;
            // A doubled ampersand shows as a plain one instead of marking a shortcut letter.
            const QString title = QString::fromStdString(child->Document()->Title()).replace('&', QStringLiteral("&&"));
            // Only the first nine forms get a digit shortcut.
            QAction* item = menu->addAction(number < 10 ? QStringLiteral("&%1 %2").arg(number).arg(title) : title);
            list->addAction(item);
            item->setCheckable(true);
            item->setChecked(sub == m_mdiArea->activeSubWindow());
            connect(item, &QAction::triggered, this, [this, sub] { m_mdiArea->setActiveSubWindow(sub); });
        }
    });
}
