#include "designer/shell/MenuBuilder.h"

#include "designer/model/PanelryLibrary.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include <algorithm>
#include <map>
#include <vector>

namespace {

QString MenuText(const char* text) { return QString::fromUtf8(text ? text : "").section(QLatin1Char('\t'), 0, 0); }

int QtKeyOfVirtualKey(uint16_t key)
{
    if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z')) return key;
    if (key >= 0x70 && key <= 0x87) return Qt::Key_F1 + (key - 0x70);
    switch (key) {
    case 0x08: return Qt::Key_Backspace;
    case 0x09: return Qt::Key_Tab;
    case 0x0D: return Qt::Key_Return;
    case 0x1B: return Qt::Key_Escape;
    case 0x20: return Qt::Key_Space;
    case 0x21: return Qt::Key_PageUp;
    case 0x22: return Qt::Key_PageDown;
    case 0x23: return Qt::Key_End;
    case 0x24: return Qt::Key_Home;
    case 0x25: return Qt::Key_Left;
    case 0x26: return Qt::Key_Up;
    case 0x27: return Qt::Key_Right;
    case 0x28: return Qt::Key_Down;
    case 0x2D: return Qt::Key_Insert;
    case 0x2E: return Qt::Key_Delete;
    case 0x6B: return Qt::Key_Plus;
    case 0x6D: return Qt::Key_Minus;
    default: return 0;
    }
}

void AddMenuItems(QMenuBar* bar, std::span<const PanelryMenuItem> items, const ActionLookup& action);

// A menu's own item for a command: several menus name one command each in their own words
// (with a mnemonic that is unique in that menu), so the item carries its menu's text and
// follows the command's action in all else. The item only shows the command's key: the
// command's one action answers it, so no key has two owners.
QAction* MenuItemOf(QAction* command, unsigned id, const QString& text, QObject* menu)
{
    auto* item = new QAction(text, menu);
    item->setData(id);
    const auto follow = [item, command, text] {
        item->setEnabled(command->isEnabled());
        // Only a checked item shows its mark: an unchecked one draws no empty box.
        item->setCheckable(command->isCheckable() && command->isChecked());
        item->setChecked(command->isChecked());
        item->setIcon(command->icon());
        const QKeySequence key = command->shortcut();
        item->setText(key.isEmpty() ? text : text + QLatin1Char('\t') + key.toString(QKeySequence::NativeText));
        item->setStatusTip(command->statusTip());
        item->setToolTip(command->toolTip());
    };
    follow();
    QObject::connect(command, &QAction::changed, item, follow);
    QObject::connect(item, &QAction::triggered, command, [command, follow] {
        command->trigger();
        follow();
    });
    return item;
}

} // namespace

QKeySequence KeyOfAccelerator(const PanelryAccelerator& accelerator)
{
    const int key = QtKeyOfVirtualKey(accelerator.key);
    if (!key) return {};
    int modifiers = 0;
    if (accelerator.modifiers & PANELRY_SHIFT) modifiers |= Qt::SHIFT;
    if (accelerator.modifiers & PANELRY_CONTROL) modifiers |= Qt::CTRL;
    if (accelerator.modifiers & PANELRY_ALT) modifiers |= Qt::ALT;
    return QKeySequence(key | modifiers);
}

void FillMenuBar(QMenuBar* bar, std::span<const PanelryMenuItem> items, const ActionLookup& action)
{
    // The menus of the last fill go with their items; later, as one of them may be running
    // the command that changed the menus.
    for (QAction* top : bar->actions())
        if (QMenu* menu = top->menu(); menu && menu->parent() == bar) menu->deleteLater();
    bar->clear();
    AddMenuItems(bar, items, action);
}

QMenu* BuildPopupMenu(std::span<const PanelryMenuItem> items, const ActionLookup& action, QWidget* parent)
{
    QMenuBar holder;
    AddMenuItems(&holder, items, action);
    const QList<QAction*> top = holder.actions();
    QMenu* first = top.isEmpty() ? nullptr : top.front()->menu();
    if (first) first->setParent(parent, Qt::Popup);
    return first;
}

namespace {

void AddMenuItems(QMenuBar* bar, std::span<const PanelryMenuItem> items, const ActionLookup& action)
{
    // The open popup of each depth.
    std::vector<QMenu*> popups;
    for (const PanelryMenuItem& item : items) {
        popups.resize(std::min<size_t>(popups.size(), item.depth));
        QMenu* parent = item.depth == 0 ? nullptr : (popups.empty() ? nullptr : popups.back());
        switch (item.kind) {
        case PANELRY_MENU_POPUP: {
            QMenu* menu = parent ? parent->addMenu(MenuText(item.text)) : bar->addMenu(MenuText(item.text));
            popups.push_back(menu);
            break;
        }
        case PANELRY_MENU_SEPARATOR:
            if (parent) parent->addSeparator();
            break;
        default:
            if (QAction* command = action(item.command)) {
                if (command->text().isEmpty()) command->setText(MenuText(item.text));
                if (parent) parent->addAction(MenuItemOf(command, item.command, MenuText(item.text), parent));
                else bar->addAction(MenuItemOf(command, item.command, MenuText(item.text), bar));
            }
            break;
        }
    }
}

} // namespace

void ApplyAccelerators(std::span<const PanelryAccelerator> table, const ActionLookup& action)
{
    // Every key of a command answers; the first is the one its menu items show.
    std::map<QAction*, QList<QKeySequence>> keys;
    for (const PanelryAccelerator& accelerator : table) {
        QAction* command = action(accelerator.command);
        const QKeySequence key = KeyOfAccelerator(accelerator);
        if (command && !key.isEmpty()) keys[command].append(key);
    }
    for (const auto& [command, list] : keys) command->setShortcuts(list);
}

void FillToolBar(QToolBar* bar, const PanelryToolBar& resource, const PanelryLibrary& panelry,
                 const ActionLookup& action)
{
    const QPixmap strip = panelry.Picture(PANELRY_BITMAP, resource.bitmap);
    bar->setIconSize(QSize(resource.imageWidth, resource.imageHeight));
    int image = 0;
    for (uint32_t i = 0; i < resource.count; ++i) {
        const uint32_t command = resource.commands[i];
        if (command == 0) {
            bar->addSeparator();
            continue;
        }
        QAction* button = action(command);
        if (!strip.isNull() && button->icon().isNull())
            button->setIcon(
                QIcon(strip.copy(image * resource.imageWidth, 0, resource.imageWidth, resource.imageHeight)));
        ++image;
        bar->addAction(button);
    }
}
