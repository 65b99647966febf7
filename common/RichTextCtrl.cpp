/*
 * Creates a rich-edit control whose window style follows a line mode, and filters its messages.
 * Create stores the mode that WindowProc later consults for the Enter key; messages not answered
 * here go on to the base class.
 */
#include "common/RichTextCtrl.h"

#include "common/TextEditorMessages.h"

#include "platform/ui/WindowApi.h"

namespace {

constexpr plat::WPARAM kEnterKey = 13;

DWORD StyleForLineMode(int lineMode)
{
    switch (lineMode) {
    // Modes 0 and 1 are both multi-line; 0 scrolls sideways where 1 scrolls vertically.
    case 0: return plat::ES_MULTILINE | plat::ES_AUTOHSCROLL;
    case 1: return plat::ES_MULTILINE | plat::ES_AUTOVSCROLL;
    default: return plat::ES_AUTOHSCROLL;
    }
}

} // namespace

bool CRichTextCtrl::IsMultiLineMode(int lineMode) { return StyleForLineMode(lineMode) & plat::ES_MULTILINE; }

bool CRichTextCtrl::Create(bool visible, bool transparent, int lineMode, const plat::Rect& rect, plat::HWND parent,
                           UINT id, bool holdLayout)
{
    // Stored before the window is created, so a message arriving during creation already finds the
    // right mode.
    m_lineMode = lineMode;
    const DWORD style = plat::WS_CHILD | (visible ? DWORD{plat::WS_VISIBLE} : 0) | StyleForLineMode(lineMode);
    if (!RichEditCtrl::Create(style, rect, parent, id, transparent ? DWORD{plat::WS_EX_TRANSPARENT} : 0, holdLayout))
        return false;
    SetTextMode(plat::TM_RICHTEXT | plat::TM_MULTILEVELUNDO | plat::TM_MULTICODEPAGE);
    return true;
}

plat::LRESULT CRichTextCtrl::WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam)
{
    switch (message) {
    case plat::WM_KEYDOWN:
        // One visual line of a multi-line control: Enter must not break the line.
        if (m_lineMode == 0 && wParam == kEnterKey) return 0;
        break;
    case TEM_EDITCOMMAND: {
        const plat::HWND parent = plat::GetParent(GetSafeHwnd());
        // Only the command in wParam is passed on; lParam is sent as 0.
        return parent ? plat::SendMessage(parent, TEM_EDITCOMMAND, wParam, 0) : 0;
    }
    case TEM_CANUNDO: return CanUndo() ? 1 : 0;
    default: break;
    }
    return RichEditCtrl::WindowProc(message, wParam, lParam);
}
