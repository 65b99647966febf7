// The main frame's commands of its two side bars: showing and hiding the scrapbook bar and
// the add-in object bar, the scrapbook bar's menu button, the add-in object types and the
// undo and redo buttons while no form is open.
#include "designer/model/FrameMessages.h"
#include "designer/shell/CChildFrame.h"
#include "designer/shell/CImportObjectBar.h"
#include "designer/shell/CMainFrame.h"
#include "designer/shell/CScrapbookBar.h"
#include "designer/shell/CUndoRedoButton.h"
#include "designer/shell/CVellumixApp.h"
#include "designer/view/CVellumixView.h"
#include "objects/api/IDrawObject.h"
#include "platform/ui/Messages.h"
#include "platform/ui/WindowApi.h"
#include "addins/annexlib/api/IAnnexlib.h"
#include "resources/panelry/api/CommandIds.h"

#include <QAction>
#include <QDockWidget>
#include <QToolBar>

namespace {

enum : unsigned {
    kCmdToggleScrapbookBar = ID_VIEW_SCRAPBOOK,
    kCmdToggleImportBar = ID_VIEW_ADDIN_BAR,
    kCmdHideScrapbookBar = ID_SCRAPBOOK_HIDE,
};

bool IsAddInTypeCommand(unsigned command)
{
    return command >= CExternalObjWnd::kFirstTypeCommand && command <= CExternalObjWnd::kLastTypeCommand;
}

QDockWidget* DockOf(const CScrapbookBar* bar)
{
    return bar ? qobject_cast<QDockWidget*>(bar->GetWidget()->parentWidget()) : nullptr;
}

} // namespace

bool CMainFrame::IsBarCommand(unsigned command)
{
    switch (command) {
    case kCmdToggleScrapbookBar:
    case kCmdToggleImportBar:
    case kCmdHideScrapbookBar:
    case CScrapbookBar::kMenuCommand:
    case CExternalObjWnd::kMoreCommand: return true;
    default: return IsAddInTypeCommand(command);
    }
}

bool CMainFrame::AddInToolsEnabled() const
{
    CVellumixApp* app = GetApp();
    IAnnexlib* annex = app ? app->AddInLibrary() : nullptr;
    if (!annex || annex->GetLibraryCount() <= 0) return false;
    CChildFrame* child = ActiveChildFrame();
    CVellumixView* view = child ? child->View() : nullptr;
    return view && view->WorkingMode() == 0 && !child->IsPreview();
}

bool CMainFrame::IsBarCommandEnabled(unsigned command) const
{
    switch (command) {
    case kCmdToggleScrapbookBar: return m_scrapBar && m_nWorkMode == kModeDesign;
    case kCmdToggleImportBar: return m_nWorkMode == kModeDesign;
    case kCmdHideScrapbookBar: return true;
    case CScrapbookBar::kMenuCommand: return GetApp() && GetApp()->ScrapbookDriver();
    default: return AddInToolsEnabled();
    }
}

std::optional<bool> CMainFrame::IsBarCommandChecked(unsigned command) const
{
    switch (command) {
    case kCmdToggleScrapbookBar: {
        const QDockWidget* dock = DockOf(m_scrapBar.get());
        return dock && dock->isVisibleTo(this);
    }
    case kCmdToggleImportBar: {
        const QToolBar* bar = ToolBar(CImportObjectBar::kBarId);
        return bar && bar->isVisibleTo(this);
    }
    default: break;
    }
    if (!IsAddInTypeCommand(command)) return std::nullopt;
    return m_importBar && AddInToolsEnabled() &&
           m_importBar->TypeWindow().CurrentType() == static_cast<int>(command - CExternalObjWnd::kFirstTypeCommand);
}

void CMainFrame::OnBarCommand(unsigned command)
{
    QDockWidget* dock = DockOf(m_scrapBar.get());
    switch (command) {
    case kCmdToggleScrapbookBar:
        if (dock) dock->setVisible(!dock->isVisibleTo(this));
        return;
    case kCmdHideScrapbookBar:
        if (dock) dock->hide();
        return;
    case CScrapbookBar::kMenuCommand:
        if (dock && dock->isVisibleTo(this)) m_scrapBar->ShowContextMenu();
        return;
    case kCmdToggleImportBar: {
        // An open text editor would otherwise keep its text while the user picks a type.
        if (CChildFrame* child = ActiveChildFrame(); child && child->View())
            child->View()->SendMessage(FVM_ENDEDIT, 0, 0);
        if (QToolBar* bar = ToolBar(CImportObjectBar::kBarId); bar && m_importBar)
            bar->setVisible(!bar->isVisibleTo(this));
        return;
    }
    case CExternalObjWnd::kMoreCommand:
        // The more menu belongs to the type window, which runs it below its more button.
        if (m_importBar) m_importBar->TypeWindow().SendMessage(plat::WM_COMMAND, command, 0);
        return;
    default:
        if (m_importBar && IsAddInTypeCommand(command))
            m_importBar->TypeWindow().SetCurrentType(static_cast<int>(command - CExternalObjWnd::kFirstTypeCommand));
        return;
    }
}

void CMainFrame::UpdateBarButtons()
{
    // The type window's own buttons follow the same rules as the commands they carry.
    if (m_importBar) {
        CExternalObjWnd& types = m_importBar->TypeWindow();
        const bool enabled = AddInToolsEnabled();
        for (size_t index = 0; index < types.TypeActions().size(); ++index) {
            QAction* action = types.TypeActions()[index];
            action->setEnabled(enabled);
            action->setCheckable(true);
            action->setChecked(enabled && types.CurrentType() == static_cast<int>(index));
        }
        if (QToolBar* more = types.MoreBar())
            for (QAction* action : more->actions()) action->setEnabled(enabled);
    }
    // Without a form nobody keeps the undo and redo buttons: they go disabled, both parts up.
    if (ActiveChildFrame()) return;
    for (const auto& button : m_undoRedoButtons) {
        if (!button || !button->GetSafeHwnd() || !plat::IsWindowEnabled(button->GetSafeHwnd())) continue;
        plat::EnableWindow(button->GetSafeHwnd(), FALSE);
        button->Invalidate();
    }
}
