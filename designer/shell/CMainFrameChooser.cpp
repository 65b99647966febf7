// The main frame opens the undo and redo steps chooser under the standard tool bar's undo
// or redo button.
#include "designer/shell/CChildFrame.h"
#include "designer/shell/CDropDownChooser.h"
#include "designer/shell/CMainFrame.h"
#include "designer/shell/ShellCommands.h"
#include "designer/view/CVellumixView.h"
#include "platform/gdi/Geometry.h"

#include <QAction>
#include <QToolBar>
#include <QWidget>

namespace {

constexpr int kStepChooserBar = 30001;

} // namespace

bool CMainFrame::OpenStepChooser(unsigned command)
{
    CChildFrame* child = ActiveChildFrame();
    CVellumixView* view = child ? child->View() : nullptr;
    if (!view) return false;
    const bool undo = command == ID_EDIT_UNDO_LIST;
    // The button's own widget: the two-part button where it replaces the tool button.
    QToolBar* bar = ToolBar(kStepChooserBar);
    QWidget* button = bar ? bar->widgetForAction(Action(undo ? ID_EDIT_UNDO : ID_EDIT_REDO)) : nullptr;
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
