// The combo box at fill-in time: the window over the field with its drop-down list, opened
// with the stored value; its closing text becomes the field's value.
#include "objects/text/CVlxComboObjCo.h"

#include "document/api/IFileComponent.h"
#include "objects/text/FieldValue.h"
#include "platform/ui/Window.h"

BOOL CVlxComboObjCo::OpenFillWindow()
{
    IFileComponent* document = Document();
    if (!document || WorkingMode() == 0) return FALSE;
    plat::Window* view = nullptr;
    document->GetViewWindow(&view);
    if (view) view->SendMessage(FVM_ENDEDIT, 0, 0);
    // A window the host left open is closed first; its close callback keeps its value.
    if (m_fillWindow.GetSafeHwnd()) m_fillWindow.DestroyWindow();

    auto* core = static_cast<IObjComponent*>(this);
    m_value = ReadFieldValue(document, core, GetRecordIndex());

    auto* self = static_cast<IComboObject*>(this);
    self->SetComboValue1(&OnFieldEditorOpened);
    self->SetComboValue2(&OnFieldEditorClosed);
    self->SetComboValuePair(reinterpret_cast<uintptr_t>(core), reinterpret_cast<uintptr_t>(document));

    plat::Rect text = GetTextRectangle();
    const LONG tableId = GetParentTableId();
    LONG controlId = GetId();
    if (tableId != 0) {
        text.Offset(0, GetRowOffset());
        controlId = tableId;
    }
    SetText(m_value.c_str());

    m_fillWindow.SetOwner(self);
    if (!m_fillWindow.ComboWndCreate(text.left, text.top, text.right, text.bottom, view, controlId) ||
        !m_fillWindow.GetSafeHwnd()) {
        // Callbacks not taken by a window must not reach the next one.
        self->SetComboValue1(nullptr);
        self->SetComboValue2(nullptr);
        self->SetComboValuePair(0, 0);
        if (m_fillWindow.GetSafeHwnd()) m_fillWindow.DestroyWindow();
        return FALSE;
    }
    document->SetEditWindow(m_fillWindow.GetSafeHwnd());
    document->SetFocusField(controlId, tableId != 0 ? GetId() : 0);
    return TRUE;
}
