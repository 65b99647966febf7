#pragma once
// Menus, accelerators and tool bars of the designer resource library as Qt widgets, their
// items bound to one action per command.

#include "resources/panelry/api/PanelryResources.h"

#include <QKeySequence>
#include <functional>
#include <span>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;
class QToolBar;
class PanelryLibrary;

// The action of a command, made on first use.
using ActionLookup = std::function<QAction*(unsigned command)>;

// Each item is the menu's own action carrying its command id as data and following the
// command's action.
void FillMenuBar(QMenuBar* bar, std::span<const PanelryMenuItem> items, const ActionLookup& action);
// Gives each command's action its shortcuts (every accelerator of the command, in order).
void ApplyAccelerators(std::span<const PanelryAccelerator> table, const ActionLookup& action);
QKeySequence KeyOfAccelerator(const PanelryAccelerator& accelerator);
// Adds the tool bar's buttons with their images and tool tips.
void FillToolBar(QToolBar* bar, const PanelryToolBar& resource, const PanelryLibrary& panelry,
                 const ActionLookup& action);
// The first popup of a menu resource as a context menu owned by parent; null without one.
QMenu* BuildPopupMenu(std::span<const PanelryMenuItem> items, const ActionLookup& action, QWidget* parent);
