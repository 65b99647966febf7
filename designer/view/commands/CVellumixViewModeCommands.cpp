// The view's mode commands: the fill-in test in the frame's filler control and the way back
// to design, cancel, form protection, closing the item active in place, and the messages
// of the add-in tool, the focus and the Control key; which commands the group holds and
// when each is enabled and checked.
#include "designer/view/CVellumixView.h"

#include "designer/model/DesignerCursors.h"
#include "designer/model/FrameMessages.h"
#include "designer/view/CFillerCtrlHost.h"
#include "designer/view/CSelection.h"
#include "designer/view/DesignTool.h"
#include "designer/view/ViewMessages.h"
#include "designer/view/commands/FormMemoryBlock.h"
#include "designer/view/commands/ModePageCommands.h"
#include "platform/ui/Capture.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/Messages.h"
#include "platform/ui/VirtualKeys.h"
#include "platform/ui/WindowApi.h"

bool CVellumixView::IsModePageCommand(unsigned command)
{
    switch (command) {
    case kCommandGridSettings:
    case kCommandPageSetup:
    case kCommandManageLayers:
    case kCommandManagePages:
    case kCommandDocumentPassword: return true;
    default: return IsFillInModeCommand(command);
    }
}

bool CVellumixView::IsFillInModeCommand(unsigned command)
{
    switch (command) {
    case kCommandFillInTest:
    case kCommandDesignMode:
    case kCommandCancelMode:
    case kCommandFormProtection:
    case kCommandCloseItem: return true;
    default: return false;
    }
}

bool CVellumixView::IsModePageCommandEnabled(unsigned command) const
{
    const bool itemActive = m_viewState == kViewItemActive;
    switch (command) {
    case kCommandFillInTest: {
        if (m_workingMode == 0) return !itemActive;
        CFillerCtrlHost* filler = FillerControl();
        BOOL empty = TRUE;
        if (filler && filler->GetSafeHwnd()) filler->IsEmpty(&empty);
        return !empty && !itemActive;
    }
    case kCommandDesignMode: return !itemActive;
    case kCommandFormProtection: return m_workingMode == 1 && m_viewState == kViewFilling;
    case kCommandCancelMode:
    case kCommandCloseItem: return true;
    default: return m_workingMode == 0 && m_viewState == kViewDesigning;
    }
}

bool CVellumixView::IsModePageCommandChecked(unsigned command) const
{
    if (command == kCommandDesignMode) return m_workingMode == 0;
    if (command != kCommandFillInTest || m_workingMode == 0) return false;
    CFillerCtrlHost* filler = FillerControl();
    if (!filler || !filler->GetSafeHwnd()) return false;
    BOOL preview = FALSE;
    int16_t mode = -1;
    filler->IsPreview(&preview);
    filler->GetWorkingMode(&mode);
    return !preview && mode == 0;
}

void CVellumixView::OnModePageCommand(unsigned command)
{
    switch (command) {
    case kCommandFillInTest: OnFillInTest(); break;
    case kCommandDesignMode: OnDesignMode(); break;
    case kCommandCancelMode: OnCancelMode(); break;
    case kCommandFormProtection:
        if (CFillerCtrlHost* filler = FillerControl(); filler && filler->GetSafeHwnd()) filler->SetupProtection();
        break;
    case kCommandCloseItem:
        // Embedded items have no in-place server here: closing one ends the item state.
        if (m_viewState == kViewItemActive) OnOleItemState(false);
        break;
    case kCommandGridSettings: OnGridSettings(); break;
    case kCommandPageSetup: OnPageSetup(); break;
    case kCommandManageLayers: OnManageLayers(); break;
    case kCommandManagePages: OnManagePages(); break;
    case kCommandDocumentPassword: OnDocumentPassword(); break;
    default: break;
    }
}

void CVellumixView::OnFillInTest()
{
    CFillerCtrlHost* filler = FillerControl();
    if (m_workingMode != 1) {
        EndEditing();
        m_workingMode = 1;
        plat::SendMessage(FrameHandle(), FFM_SELECTMENU, 1, 0);
        m_quickViewHold.Take(m_component);
        m_viewState = kViewFilling;
        // The control opens its own copy; the block is freed once it has.
        if (plat::HGLOBAL block = filler ? StoreFormInGlobalMemory(m_document) : nullptr) {
            BOOL opened = FALSE;
            filler->OpenFromHandle(reinterpret_cast<intptr_t>(block), &opened);
            plat::GlobalFree(block);
        }
        plat::SendMessage(FrameHandle(), FFM_SETMODE, kViewFilling, 0);
    }
    if (filler) filler->SetWorkingMode(0);
}

void CVellumixView::OnDesignMode()
{
    if (m_workingMode == 0) return;
    EndEditing();
    m_workingMode = 0;
    plat::SendMessage(FrameHandle(), FFM_SELECTMENU, 0, 0);
    m_quickViewHold.Release();
    m_viewState = kViewDesigning;
    plat::SendMessage(FrameHandle(), FFM_SETMODE, kViewDesigning, 0);
}

void CVellumixView::OnCancelMode()
{
    // Escape abandons a shape being drawn before anything else.
    if (CDesignTool* tool = ActiveTool(); tool && m_component && m_workingMode == 0 && tool->IsDragging()) {
        tool->CancelDrag(this, m_component);
        return;
    }
    if (m_viewState == kViewItemActive) {
        OnOleItemState(false);
        return;
    }
    EndEditing();
    SetFocus();
    if (m_workingMode != 1) return;
    if (CFillerCtrlHost* filler = FillerControl()) filler->StopEdit();
    OnDesignMode();
}

bool CVellumixView::OnModePageMessage(UINT message, plat::WPARAM wParam, plat::LPARAM, plat::LRESULT* result)
{
    switch (message) {
    case FVM_CANCELEXTERNALTOOL:
        if (CurrentToolId() == kToolAddIn) {
            plat::PostMessage(plat::GetMainWindow(), MFM_TOOLFINISHED, 0, 0);
            SetCurrentTool(kToolSelect);
        }
        *result = 0;
        return true;
    case FVM_QUIETMESSAGE: *result = 0; return true;
    case plat::WM_HELPHITTEST: *result = kViewHelpContext; return true;
    case FVM_MANAGEPAGES:
        if (m_workingMode == 0) OnManagePages();
        *result = 0;
        return true;
    case FVM_GOTOPAGE:
        OnGotoPage(static_cast<LONG>(wParam));
        *result = 0;
        return true;
    case plat::WM_SETFOCUS:
        if (const plat::HWND editor = GetEditingWindow()) plat::SetFocus(editor);
        return false;
    case plat::WM_KEYDOWN:
    case plat::WM_KEYUP:
        if (wParam == plat::VK_CONTROL) OnControlKey(message == plat::WM_KEYDOWN);
        if (message == plat::WM_KEYDOWN) OnViewKey(static_cast<UINT>(wParam));
        return false;
    default: return false;
    }
}

void CVellumixView::OnViewKey(UINT key)
{
    if (m_workingMode != 0 || !m_component) return;
    // Escape abandons a shape being drawn, when no accelerator took it before.
    if (key == plat::VK_ESCAPE) {
        if (CDesignTool* tool = ActiveTool(); tool && tool->IsDragging()) tool->CancelDrag(this, m_component);
        return;
    }
    // Return edits the text of the one selected label, as a click inside it does.
    if (key == plat::VK_RETURN && !GetEditingWindow() && m_selection->GetCount() == 1 && !m_selection->IsTracking())
        EditLabelInPlace(m_selection->Head());
}

void CVellumixView::OnControlKey(bool down)
{
    // Only a drag of the selection as a whole (not of a handle) turns into a copy.
    if (plat::GetCapture() != GetSafeHwnd() || !m_selection->IsTracking() || m_selection->HitCode() > 0) return;
    plat::SetCursor(LoadDesignerCursor(down ? kDragCopyCursor : kMoveCursor));
}
