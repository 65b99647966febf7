// The combo box at fill-in time: the window over the field with its drop-down list, opened
// with the stored value; its closing text becomes the field's value.
#include "objects/text/CVlxComboObjCo.h"

#include "document/api/IFileComponent.h"
#include "objects/text/FieldValue.h"
#include "platform/ui/Window.h"

namespace {

IObjComponent* CoreOf(uintptr_t first)
{
    return reinterpret_cast<IObjComponent*>(first);
}

void OnFillWindowOpened(uintptr_t object, uintptr_t)
{
    CoreOf(object)->ShowPrompt(FALSE);
}

// The window calls this when it is destroyed, changed or not; the field's value is written
// only when the text differs from it. The callback is this class's own, so the object is
// reached without taking a reference: it may run while a released field closes its window.
void OnFillWindowClosed(uintptr_t object, uintptr_t)
{
    IObjComponent* core = CoreOf(object);
    std::string value;
    if (SUCCEEDED(static_cast<CVlxComboObjCo*>(core)->GetText(&value))) core->SetFieldValue(value.c_str());
    core->ShowPrompt(TRUE);
}

} // namespace

BOOL CVlxComboObjCo::OpenFillWindow()
{
    IFileComponent* document = Document();
    if (!document || WorkingMode() == 0) return FALSE;
    plat::Window* view = nullptr;
    document->GetViewWindow(&view);
    if (view) view->SendMessage(FVM_ENDEDIT, 0, 0);

    auto* core = static_cast<IObjComponent*>(this);
    m_value = ReadFieldValue(document, core, GetRecordIndex());

    auto* self = static_cast<IComboObject*>(this);
    self->SetComboValue1(&OnFillWindowOpened);
    self->SetComboValue2(&OnFillWindowClosed);
    self->SetComboValuePair(reinterpret_cast<uintptr_t>(core), reinterpret_cast<uintptr_t>(document));

    plat::Rect text = GetTextRectangle();
    const LONG tableId = GetParentTableId();
    LONG controlId = GetId();
    if (tableId != 0) {
        text.Offset(0, GetRowOffset());
        controlId = tableId;
    }
    SetText(m_value.c_str());
    return FALSE;
}
