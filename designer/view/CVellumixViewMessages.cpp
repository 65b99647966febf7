// The view's window procedure: mouse messages to the tool of the working mode, and the
// private messages of the objects, bars and component.
#include "designer/view/CVellumixView.h"

#include "common/TextEditorMessages.h"
#include "designer/model/FrameMessages.h"
#include "designer/model/ModelMessages.h"
#include "designer/view/CSelection.h"
#include "designer/view/DesignTool.h"
#include "designer/view/edit/InPlaceEditor.h"
#include "document/api/IFileComponent.h"
#include "objects/api/IDrawObject.h"
#include "platform/ui/Messages.h"
#include "platform/ui/WindowApi.h"
#include "resources/panelry/api/CommandIds.h"

// Messages are offered in a fixed order: the mouse hook, scrolling, the cases below, the private
// messages, then the default procedure. The first taker ends the chain, so a new case here hides
// the same message from OnPrivateMessage.
plat::LRESULT CVellumixView::WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam)
{
    const bool mouse = message >= plat::WM_MOUSEMOVE && message <= plat::WM_MBUTTONDBLCLK;
    // While a hook is set, the tools get no mouse message in this range. Loss of capture goes to
    // it too, so that it learns when its tracking is broken off. The wheel lies outside the range
    // and still reaches the scroll handler.
    if (m_mouseHook && (mouse || message == plat::WM_CAPTURECHANGED)) {
        // A copy: the hook may end the tracking and clear itself.
        const auto hook = m_mouseHook;
        hook(message, lParam);
        return 0;
    }
    if (OnScrollMessage(message, wParam, lParam)) return 0;
    switch (message) {
    case plat::WM_SIZE: {
        const plat::LRESULT result = DefWindowProc(message, wParam, lParam);
        if (!m_component) return result;
        EndEditing();
        RecalcLayout();
        // A minimized window reports a size of 0 by 0; the view is reset only when there is an
        // area to fit it to.
        if (plat::GET_X_LPARAM(lParam) > 0 && plat::GET_Y_LPARAM(lParam) > 0) {
            ResetView(true, true);
            UpdateFrameExtent(0);
            Invalidate(true);
        }
        return result;
    }
    // Skipping the default erase avoids a flash of background before each paint.
    case plat::WM_ERASEBKGND: return 0;
    case plat::WM_SETCURSOR:
        if (OnSetCursor(plat::LOWORD(static_cast<uintptr_t>(lParam)), plat::HIWORD(static_cast<uintptr_t>(lParam))))
            return FALSE;
        return DefWindowProc(message, wParam, lParam);
    case plat::WM_LBUTTONDOWN:
    case plat::WM_LBUTTONDBLCLK:
    case plat::WM_LBUTTONUP:
    case plat::WM_MOUSEMOVE:
    case plat::WM_RBUTTONDOWN:
    case plat::WM_RBUTTONUP:
    case plat::WM_RBUTTONDBLCLK:
        // True from OnMouseMessage means the default procedure still has to see the message; false
        // means it was swallowed.
        if (!OnMouseMessage(message, wParam, lParam)) return 0;
        return DefWindowProc(message, wParam, lParam);
    default: break;
    }
    plat::LRESULT result = 0;
    if (OnPrivateMessage(message, wParam, lParam, &result)) return result;
    return DefWindowProc(message, wParam, lParam);
}

// Mode 0 uses the chosen design tool and mode 1 the fill-in tool. Other modes have none, so
// callers must test for null.
CDesignTool* CVellumixView::ActiveTool() const
{
    if (m_workingMode == 0) return CurrentDesignTool();
    if (m_workingMode == 1) return FillInTool();
    return nullptr;
}

// The view does its own work first (dropping input, ending an edit, reporting the position) and
// then hands the event to the tool. Returns false only for input that is dropped altogether.
bool CVellumixView::OnMouseMessage(UINT message, plat::WPARAM wParam, plat::LPARAM lParam)
{
    const plat::Point point(plat::GET_X_LPARAM(lParam), plat::GET_Y_LPARAM(lParam));
    const auto flags = static_cast<UINT>(wParam);
    // Dropped before EndEditing and SetFocus, so a left press while the chooser is open changes
    // neither the edit nor the focus.
    if (message == plat::WM_LBUTTONDOWN && m_chooserOpen) return false;
    if (m_viewState == kViewItemActive) {
        // A press closes the item active in place; everything else is dropped.
        if (message == plat::WM_LBUTTONDOWN) OnOleItemState(false);
        return false;
    }
    const bool press = message == plat::WM_LBUTTONDOWN || message == plat::WM_LBUTTONDBLCLK ||
                       message == plat::WM_RBUTTONDOWN || message == plat::WM_RBUTTONDBLCLK;
    if (press && !GetClientRect().PtInRect(point)) {
        // A tool that drags holds the mouse: a press on a tool bar or another window comes
        // here too, and is no point of the shape. It abandons the drag.
        if (CDesignTool* tool = ActiveTool(); tool && m_component && tool->IsDragging()) {
            tool->CancelDrag(this, m_component);
            return true;
        }
    }
    switch (message) {
    case plat::WM_LBUTTONDOWN:
    case plat::WM_RBUTTONDOWN:
        // The edit is closed before the tool sees the press, so the tool does not start work with
        // an editor still open.
        EndEditing();
        SetFocus();
        break;
    case plat::WM_LBUTTONDBLCLK:
    case plat::WM_RBUTTONDBLCLK: EndEditing(); break;
    case plat::WM_MOUSEMOVE: {
        // The message carries an address, so it must be sent and not posted: the local point is
        // gone once this function returns.
        plat::Point copy = point;
        plat::SendMessage(FrameHandle(), FFM_MOUSEPOS, reinterpret_cast<plat::WPARAM>(&copy), 0);
        break;
    }
    default: break;
    }
    // Looked up after the steps above, because ending an edit or the frame's handler may run code
    // that changes the tool or mode. Without a tool or component the message still goes to the
    // default procedure.
    CDesignTool* tool = ActiveTool();
    if (!tool || !m_component) return true;
    switch (message) {
    case plat::WM_LBUTTONDOWN: tool->OnLButtonDown(this, m_component, flags, point); break;
    case plat::WM_LBUTTONDBLCLK: tool->OnLButtonDblClk(this, m_component, flags, point); break;
    case plat::WM_LBUTTONUP: tool->OnLButtonUp(this, m_component, flags, point); break;
    case plat::WM_MOUSEMOVE: tool->OnMouseMove(this, m_component, flags, point); break;
    case plat::WM_RBUTTONDOWN: tool->OnRButtonDown(this, m_component, flags, point); break;
    case plat::WM_RBUTTONUP: tool->OnRButtonUp(this, m_component, flags, point); break;
    case plat::WM_RBUTTONDBLCLK: tool->OnRButtonDblClk(this, m_component, flags, point); break;
    default: break;
    }
    return true;
}

// False leaves the cursor to the default procedure: over borders and scroll bars, while an item is
// active in place, or when the tool sets none.
bool CVellumixView::OnSetCursor(UINT hitTest, UINT mouseMessage)
{
    if (m_viewState == kViewItemActive || hitTest != plat::HTCLIENT) return false;
    CDesignTool* tool = ActiveTool();
    return tool && m_component && tool->OnSetCursor(this, m_component, hitTest, mouseMessage);
}

// The mode page handler comes first and can take any message before the cases here; what they do
// not know goes to OnEditingMessage. The result starts at 0 for the cases that set none.
bool CVellumixView::OnPrivateMessage(UINT message, plat::WPARAM wParam, plat::LPARAM lParam, plat::LRESULT* result)
{
    *result = 0;
    if (OnModePageMessage(message, wParam, lParam, result)) return true;
    switch (message) {
    case FVM_ENDEDIT: OnEndEdit(); return true;
    case FVM_REALIZEPALETTE: *result = OnRealizePalette(static_cast<BOOL>(wParam)); return true;
    case FVM_SETMODIFIED: SetModified(static_cast<BOOL>(wParam)); return true;
    case FVM_ADDUNDO: *result = OnAddUndo(wParam, lParam); return true;
    case FVM_OLEITEMSTATE: OnOleItemState(wParam != 0); return true;
    case FVM_COMMITUNDO: CommitUndoRecord(); return true;
    case FVM_UPDATESELECTIONBOUNDS: m_selection->GetBounds(); return true;
    // Deletes through the frame's own command, and only in design mode with something selected.
    // While an edit window is open the request is ignored, so that objects are not removed during
    // typing. It counts as handled either way.
    case FVM_DELETESELECTION:
        if (!GetEditingWindow() && m_workingMode == 0 && !m_selection->IsEmpty())
            plat::SendMessage(FrameHandle(), plat::WM_COMMAND, ID_EDIT_DELETE, 0);
        return true;
    case TEN_SELECTION: m_textSelected = wParam != 0; return true;
    case RBM_SHOWEXTENT:
    case OBM_SELECTITEM:
    case OBM_ADDITEM:
    case OBM_REMOVEITEM: *result = plat::SendMessage(FrameHandle(), message, wParam, lParam); return true;
    // Unlike the group above, these are passed on with both parameters zeroed; the sender's values
    // do not reach the frame.
    case OBM_RESORT:
    case OBM_SYNCSELECTION: *result = plat::SendMessage(FrameHandle(), message, 0, 0); return true;
    case FVM_SETEXTERNALTYPE: OnSetExternalType(reinterpret_cast<const void*>(wParam)); return true;
    default: return OnEditingMessage(message, wParam, lParam, result);
    }
}

// In mode 1 the component supplies the editor window, and closing it and clearing the component's
// handle is all that is done. Otherwise the view's own editor is closed and the place it covered
// repainted. Without an open editor the second path does nothing.
void CVellumixView::OnEndEdit()
{
    if (!m_component) return;
    if (m_workingMode == 1) {
        plat::HWND editor = nullptr;
        m_component->GetEditWindow(&editor);
        if (editor) plat::SendMessage(editor, plat::WM_CLOSE, 0, 0);
        m_component->SetEditWindow(nullptr);
        return;
    }
    const plat::HWND editor = GetEditingWindow();
    if (!editor) return;
    plat::Rect area;
    // Measured before WM_CLOSE, since the window can no longer be asked for its place once it is
    // destroyed. The screen corners are turned into client ones for InvalidateRect below.
    plat::GetWindowRect(editor, &area);
    plat::Point corners[2] = {{area.left, area.top}, {area.right, area.bottom}};
    plat::ScreenToClient(GetSafeHwnd(), &corners[0]);
    plat::ScreenToClient(GetSafeHwnd(), &corners[1]);
    plat::SendMessage(editor, plat::WM_CLOSE, 0, 0);
    m_component->SetEditWindow(nullptr);
    m_editedObject = nullptr;
    inplace::ShowStatusPrompt(this, {});
    m_textSelected = false;
    const plat::Rect old(corners[0].x, corners[0].y, corners[1].x, corners[1].y);
    plat::InvalidateRect(GetSafeHwnd(), &old, TRUE);
    // Paints the uncovered area now instead of waiting for the next paint message.
    UpdateWindow();
}

// Entering clears the selection and returns to the select tool before the state changes; from then
// on OnMouseMessage keeps mouse input from the tools. Leaving acts only if an item is active, so a
// repeated call posts no second mode change.
void CVellumixView::OnOleItemState(bool active)
{
    if (active) {
        ClearSelection();
        plat::SendMessage(FrameHandle(), OBM_SYNCSELECTION, 0, 0);
        SetCurrentTool(kToolSelect);
        m_viewState = kViewItemActive;
        // Posted, so the frame switches mode only after the current message has been handled.
        plat::PostMessage(FrameHandle(), FFM_SETMODE, 3, 0);
    } else if (m_viewState == kViewItemActive) {
        m_viewState = kViewDesigning;
        plat::PostMessage(FrameHandle(), FFM_SETMODE, 1, 0);
        Invalidate(true);
    }
}
