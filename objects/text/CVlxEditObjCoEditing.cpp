// The edit field's in-place editor at fill-in time: a plain-text editor over the field that
// opens with the stored value and hands its text to the field's column when it closes
// modified.
#include "objects/text/CVlxEditObjCo.h"

#include "document/api/IFileComponent.h"
#include "objects/text/FieldValue.h"
#include "platform/ui/Window.h"

HRESULT CVlxEditObjCo::OpenEditWindow()
{
    IFileComponent* document = Document();
    if (!document || WorkingMode() == 0) return E_FAIL;
    if (m_edit.fillInEditing == 0) return S_OK;
    plat::Window* view = nullptr;
    document->GetViewWindow(&view);
    if (view) view->SendMessage(FVM_ENDEDIT, 0, 0);

    auto* core = static_cast<IObjComponent*>(this);
    m_value = ReadFieldValue(document, core, GetRecordIndex());

    SetEditCallback(&OnFieldEditorOpened);
    SetEditCallbackData(&OnFieldEditorClosed);
    SetEditCallbackCodes(reinterpret_cast<uintptr_t>(core), reinterpret_cast<uintptr_t>(document));

    plat::Rect text = GetTextRectangle();
    const LONG tableId = GetParentTableId();
    LONG controlId = GetId();
    if (tableId != 0) {
        text.Offset(0, GetRowOffset());
        controlId = tableId;
    }
    // The editor opens with the value as stored, in the field's default format; a number as
    // the user types it, since that is how the editor's text is read back.
    const NumberFormat& number = Format().number;
    SetText(FieldEditText(m_value, number, !number.numericFlag && FormulasReadAsNumber(document, core)).c_str());

    LONG corners[4] = {text.left, text.top, text.right, text.bottom};
    document->DocToClient(&corners[0], &corners[1]);
    document->DocToClient(&corners[2], &corners[3]);
    const plat::Rect pixels{corners[0], corners[1], corners[2], corners[3]};
    plat::Window* editor = nullptr;
    if (FAILED(CreateEditor(controlId, &pixels, view, &editor)) || !editor || !editor->GetSafeHwnd()) {
        // Callbacks not taken by a window must not reach the next editor.
        SetEditCallback(nullptr);
        SetEditCallbackData(nullptr);
        SetEditCallbackCodes(0, 0);
        return E_FAIL;
    }
    document->SetEditWindow(editor->GetSafeHwnd());
    document->SetFocusField(controlId, tableId != 0 ? GetId() : 0);
    return S_OK;
}
