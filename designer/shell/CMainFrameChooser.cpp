// The main frame's undo and redo buttons with their list parts, and the chooser of the undo
// and redo steps that opens under them.
#include "designer/model/FrameMessages.h"
#include "designer/shell/CChildFrame.h"
#include "designer/shell/CDropDownChooser.h"
#include "designer/shell/CGlobal.h"
#include "designer/shell/CMainFrame.h"
#include "designer/shell/CUndoRedoButton.h"
#include "designer/shell/CVellumixApp.h"
#include "designer/shell/DefaultBarLayout.h"
#include "designer/view/CVellumixView.h"
#include "platform/gdi/Geometry.h"
#include "platform/ui/Messages.h"
#include "platform/ui/WindowApi.h"
#include "resources/panelry/api/CommandIds.h"

#include <QAction>
#include <QMenu>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>

namespace {

// The two-part button: a square main part and a list part wide enough for its arrow.
constexpr int kUndoRedoButtonHeight = 22;
constexpr int kUndoRedoButtonWidth = kUndoRedoButtonHeight + 14;

} // namespace

bool CMainFrame::OpenStepChooser(unsigned command)
{
    CChildFrame* child = ActiveChildFrame();
    CVellumixView* view = child ? child->View() : nullptr;
    if (!view) return false;
    const bool undo = command == ID_EDIT_UNDO_LIST;
    // The button's own widget: the two-part button where it replaces the tool button.
    QToolBar* bar = ToolBar(kStandardBar);
    const CUndoRedoButton* twoPart = m_undoRedoButtons[undo ? 0 : 1].get();
    QWidget* button = twoPart ? twoPart->GetWidget()
                      : bar   ? bar->widgetForAction(Action(undo ? ID_EDIT_UNDO : ID_EDIT_REDO))
                              : nullptr;
    plat::Rect place;
    if (button && button->isVisible()) {
        const QPoint topLeft = button->mapToGlobal(QPoint(0, 0));
        place = plat::Rect(topLeft.x(), topLeft.y(), topLeft.x() + button->width(), topLeft.y() + button->height());
    } else {
        // A hidden bar: the chooser opens under the view's top-left corner.
        const QPoint topLeft = view->GetWidget()->mapToGlobal(QPoint(0, 0));
        place = plat::Rect(topLeft.x(), topLeft.y(), topLeft.x(), topLeft.y());
    }
    if (!m_chooser) m_chooser = std::make_unique<CDropDownChooser>();
    return m_chooser->Open(*view, undo, place, Handle());
}

void CMainFrame::CreateUndoRedoButtons()
{
    QToolBar* bar = ToolBar(kStandardBar);
    if (!bar) return;
    const CGlobal* global = GetGlobal();
    const bool flat = !global || global->FlatToolBars();
    for (const int kind : {0, 1}) {
        QAction* action = Action(kind == 0 ? ID_EDIT_UNDO : ID_EDIT_REDO);
        const unsigned listCommand = kind == 0 ? ID_EDIT_UNDO_LIST : ID_EDIT_REDO_LIST;
        if (flat) {
            auto* tool = qobject_cast<QToolButton*>(bar->widgetForAction(action));
            if (!tool) continue;
            // The arrow's menu gives way to the chooser, which is a popup of its own.
            auto* arrow = new QMenu(tool);
            connect(arrow, &QMenu::aboutToShow, arrow, [this, arrow, listCommand] {
                QTimer::singleShot(0, arrow, [arrow] { arrow->close(); });
                plat::PostMessage(Handle(), plat::WM_COMMAND, listCommand, 0);
            });
            tool->setMenu(arrow);
            tool->setPopupMode(QToolButton::MenuButtonPopup);
            continue;
        }
        auto button = std::make_unique<CUndoRedoButton>();
        button->SetKind(kind);
        const plat::Rect place(0, 0, kUndoRedoButtonWidth, kUndoRedoButtonHeight);
        if (!button->Create(std::string(), plat::WS_CHILD | plat::WS_VISIBLE, place, plat::HandleFromWidget(bar),
                            static_cast<int>(kind == 0 ? ID_EDIT_UNDO : ID_EDIT_REDO)))
            continue;
        button->SetCommandTarget(Handle());
        plat::EnableWindow(button->GetSafeHwnd(), FALSE);
        QWidget* widget = button->GetWidget();
        widget->setFixedSize(kUndoRedoButtonWidth, kUndoRedoButtonHeight);
        bar->insertWidget(action, widget);
        bar->removeAction(action);
        // The button follows the state of its command, which the frames compute.
        const plat::HWND hwnd = button->GetSafeHwnd();
        connect(action, &QAction::changed, widget, [action, hwnd, widget] {
            if (plat::IsWindowEnabled(hwnd) == (action->isEnabled() ? 1 : 0)) return;
            plat::EnableWindow(hwnd, action->isEnabled());
            widget->update();
        });
        m_undoRedoButtons[kind] = std::move(button);
    }
}
