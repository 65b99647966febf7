// The drop-down parts of the text and zoom tool bars: the character scale menu, the zoom
// menu and the colour button's arrow, which opens the picker.
#include "designer/shell/CMainFrameText.h"

#include "designer/shell/CGlobal.h"
#include "designer/shell/CMainFrame.h"
#include "designer/shell/CVellumixApp.h"
#include "designer/shell/MenuBuilder.h"
#include "designer/model/PanelryLibrary.h"
#include "designer/view/print/DesignerResources.h"
#include "objects/api/ITextObject.h"
#include "platform/ui/Messages.h"
#include "platform/ui/WindowApi.h"
#include "resources/panelry/api/CommandIds.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace {

// Builds the character scale and zoom menus and ties them to their tool bar buttons. With flat
// tool bars AddDropDowns attaches the menus once, and they stay on the buttons. ShowCharScaleMenu
// and ShowZoomMenu instead build a menu for a single use, which TrackMenuUnder shows and deletes.
// The colour button's arrow has an empty menu whose opening merely posts the request for the
// picker.
constexpr unsigned kCharScaleButton = ID_CHAR_SCALE_BUTTON;
constexpr unsigned kColourButton = ID_TEXT_COLOR;
constexpr unsigned kZoomButton = ID_ZOOM_BOX;
constexpr unsigned kCharScaleMenu = kMenuCharScale;
constexpr unsigned kZoomMenu = kMenuZoom;

} // namespace

// Null when the bar does not exist, when the action has no widget on it, or when that widget is
// not a tool button. Callers handle all three alike.
QToolButton* CMainFrameText::BarButton(int bar, unsigned command) const
{
    QToolBar* toolBar = m_frame.ToolBar(bar);
    return toolBar ? qobject_cast<QToolButton*>(toolBar->widgetForAction(m_frame.Action(command))) : nullptr;
}

// Builds a new menu on each call, with its commands looked up among the frame's actions. The
// caller decides its fate: TrackMenuUnder deletes it, AddDropDowns leaves it on a button.
QMenu* CMainFrameText::LoadMenu(unsigned id) const
{
    return BuildPopupMenu(
        DesignerResources().Menu(id), [this](unsigned command) { return m_frame.Action(command); }, &m_frame);
}

// Takes ownership of the menu, so it must not be given one that is attached to a button. Without a
// button the menu opens at the mouse pointer.
void CMainFrameText::TrackMenuUnder(QMenu* menu, QToolButton* button) const
{
    if (!menu) return;
    const QPoint at = button ? button->mapToGlobal(QPoint(0, button->height())) : QCursor::pos();
    // exec returns only once the menu has closed, which is why the delete can follow directly.
    menu->exec(at);
    delete menu;
}

void CMainFrameText::ShowCharScaleMenu()
{
    const auto targets = FindTargets();
    // The targets serve only as a test that the scale can be applied; OnCommand finds them again
    // when an item is chosen.
    if (!targets) return;
    TrackMenuUnder(LoadMenu(kCharScaleMenu), BarButton(kTextBar, kCharScaleButton));
}

void CMainFrameText::ShowZoomMenu() { TrackMenuUnder(LoadMenu(kZoomMenu), BarButton(kZoomBar, kZoomButton)); }

void CMainFrameText::AddDropDowns()
{
    const CGlobal* global = GetGlobal();
    // Without flat bars the buttons get no arrows, and OnCharScaleButton opens its menu from the
    // button itself.
    if (global && !global->FlatToolBars()) return;
    // The buttons' arrows: the two menus, kept for the frame's life, and the colour picker.
    const std::pair<unsigned, std::pair<int, unsigned>> menus[] = {{kCharScaleButton, {kTextBar, kCharScaleMenu}},
                                                                   {kZoomButton, {kZoomBar, kZoomMenu}}};
    for (const auto& [command, place] : menus) {
        QToolButton* button = BarButton(place.first, command);
        QMenu* menu = LoadMenu(place.second);
        // A menu that cannot be attached is deleted at once and would otherwise linger. Deleting a
        // null menu has no effect.
        if (!button || !menu) {
            delete menu;
            continue;
        }
        button->setMenu(menu);
        // In this mode only the arrow opens the menu, and a click on the rest of the button still
        // triggers its own command.
        button->setPopupMode(QToolButton::MenuButtonPopup);
    }
    if (QToolButton* colour = BarButton(kTextBar, kColourButton)) {
        // The button is the parent, so the menu is destroyed with it, and the connection below
        // ends at the same time.
        auto* arrow = new QMenu(colour);
        QObject::connect(arrow, &QMenu::aboutToShow, arrow, [this, arrow] {
            // The picker is a popup of its own: the arrow's menu gives way to it.
            QTimer::singleShot(0, arrow, [arrow] { arrow->close(); });
            // Posted and not called directly, so the picker does not open in the middle of the
            // menu's own opening.
            plat::PostMessage(m_frame.Handle(), MFM_SHOWCOLORPICKER, 0, 0);
        });
        colour->setMenu(arrow);
        colour->setPopupMode(QToolButton::MenuButtonPopup);
    }
}
