// The File menu's recent files: in place of its "Recent File" item, the forms last saved or
// opened, numbered; choosing one opens it. Without any, the item stays, disabled.
#include "designer/shell/CMainFrame.h"
#include "designer/shell/CVellumixApp.h"
#include "resources/panelry/api/CommandIds.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>

// Once the menus exist, finds the item that carries the first recent-file command and hooks its
// menu, so that the entries are rebuilt from the application's list whenever that menu is about to
// show.
void CMainFrame::ListRecentFilesInFileMenu()
{
    for (QAction* top : menuBar()->actions()) {
        QMenu* menu = top->menu();
        if (!menu) continue;
        QAction* placeholder = nullptr;
        for (QAction* item : menu->actions())
            if (item->data().toUInt() == ID_FILE_MRU_FILE1) placeholder = item;
        if (!placeholder) continue;
        // The group remembers which actions were added, so the next showing can remove them; as
        // the connection's context it also ends the connection when it dies with the menu.
        auto* list = new QActionGroup(menu);
        list->setExclusionPolicy(QActionGroup::ExclusionPolicy::None);
        connect(menu, &QMenu::aboutToShow, list, [this, menu, placeholder, list] {
            // Deleting an action also takes it out of menu and group; the loop runs over a copy.
            for (QAction* old : list->actions()) delete old;
            const RecentFileList& recent = GetApp()->RecentFiles();
            placeholder->setVisible(recent.Paths().empty());
            for (size_t index = 0; index < recent.Paths().size(); ++index) {
                auto* entry = new QAction(QString::fromStdString(recent.MenuText(index)), menu);
                entry->setData(static_cast<unsigned>(ID_FILE_MRU_FILE1 + index));
                entry->setStatusTip(QString::fromStdString(recent.Paths()[index]));
                // Inserting before the placeholder, which keeps its place even when hidden, leaves
                // index 0 topmost.
                menu->insertAction(placeholder, entry);
                list->addAction(entry);
                const auto command = static_cast<unsigned>(ID_FILE_MRU_FILE1 + index);
                connect(entry, &QAction::triggered, this, [this, command] { RouteCommand(command); });
            }
        });
    }
}
