// Filling in a date: a click in fill-in mode opens the date fill-in window over the text.
#include "addins/oddments/date/CDateKind.h"

#include "addins/oddments/pages/CDateFillWnd.h"
#include "objects/api/IDrawObject.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/ITextObject.h"
#include "platform/com/TaskMemory.h"
#include "platform/ui/Window.h"

// Returns FALSE only when the fill-in window was opened. The same click is then passed on to it,
// so that one press can both open the window and drop it down.
BOOL CDateKind::OnFillInLButtonDown(LONG x, LONG y, UINT ctrlId)
{
    if (WorkingMode() == 0 || !HostComponent()) return TRUE;
    if (!CreateFillInWindow(ctrlId)) return TRUE;
    m_fillWindow->DropDownIfOnButton(x, y);
    return FALSE;
}

BOOL CDateKind::CreateFillInWindow(UINT ctrlId)
{
    plat::Window* view = nullptr;
    if (!m_document || WorkingMode() == 0 || FAILED(m_document->GetViewWindow(&view)) || !view || !view->GetSafeHwnd())
        return FALSE;
    // SendMessage returns after the view has handled the message, so whatever ending the open edit
    // changes is in place before the field text is read below.
    view->SendMessage(FVM_ENDEDIT, 0, 0);
    auto component = HostComponent();
    auto text = HostText();
    if (!component || !text) return FALSE;
    plat::Rect rect;
    text->GetTextRect(&rect);
    const LONG table = component->GetParentTableId();
    // For a field in a table the text rectangle is shifted to its row: top 500 with a row offset
    // of 300 gives 800.
    if (table != 0) rect.Offset(0, component->GetRowOffset());
    char* value = nullptr;
    std::string fieldText;
    if (SUCCEEDED(m_document->GetFieldText(m_host, component->GetRecordIndex(), &value)) && value) fieldText = value;
    plat::TaskMemFree(value);
    // One CDateFillWnd object serves every opening, so its old window is destroyed before Prepare
    // and Create use it again.
    if (m_fillWindow->GetSafeHwnd()) m_fillWindow->DestroyWindow();
    m_fillWindow->Prepare(m_host, m_document.Get(), std::move(fieldText));
    if (!m_fillWindow->Create(rect.left, rect.top, rect.right, rect.bottom, view, ctrlId)) return FALSE;
    m_document->SetFocusField(static_cast<LONG>(ctrlId), table != 0 ? component->GetId() : 0);
    m_document->SetEditWindow(m_fillWindow->GetSafeHwnd());
    return TRUE;
}
