// The combo box at fill-in time: the window over the field with its drop-down list, opened
// with the stored value; its closing text becomes the field's value, unless the field takes
// only the values its list offers and the text is none of them.
#include "objects/text/CVlxComboObjCo.h"

#include "common/VlxObjectBase.h"
#include "document/api/IFileComponent.h"
#include "objects/FieldWindowBounds.h"
#include "objects/api/IDrawObject.h"
#include "objects/text/FieldValue.h"
#include "platform/com/ComPtr.h"
#include "platform/core/DialogHook.h"
#include "platform/ui/Window.h"

#include <QCoreApplication>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

// The field is open again where the user left it, with the value it kept. It opens only
// while the form it belongs to is still filled in in the same view, and not in a table,
// whose cell windows open through their table.
void ReopenField(IFileComponent* document, plat::HWND view, LONG id)
{
    plat::Window* current = nullptr;
    int16_t mode = 0;
    if (!view || plat::Window::FromHandle(view) == nullptr || FAILED(document->GetViewWindow(&current)) || !current ||
        current->GetSafeHwnd() != view || FAILED(document->GetWorkingMode(&mode)) || mode != 1)
        return;
    CVlxObjectBase* object = document->FindObject(id, 0);
    if (object && object->Core() && object->Core()->GetKind() == kKindCombo && object->DrawObject())
        object->DrawObject()->OpenFillWindow();
}

} // namespace

bool CVlxComboObjCo::MayStore(const std::string& text)
{
    if (m_combo.word0 == 0 || text.empty()) return true;
    // The value the field holds already is not stored anew: it was listed when it was
    // chosen, or came before the list changed.
    if (text == ReadFieldValue(Document(), static_cast<IObjComponent*>(this), GetRecordIndex())) return true;
    const std::vector<std::string> listed = m_fillWindow.ListedValues();
    // A list that offers nothing (no items yet, a source that cannot be read) would leave
    // the field no value at all.
    return listed.empty() || std::find(listed.begin(), listed.end(), text) != listed.end();
}

void CVlxComboObjCo::RefuseUnlisted(const std::string& typed)
{
    IFileComponent* document = Document();
    if (!document) return;
    plat::Window* view = nullptr;
    document->GetViewWindow(&view);
    const plat::HWND viewHandle = view ? view->GetSafeHwnd() : nullptr;
    const LONG reopen = GetParentTableId() == 0 ? GetId() : 0;
    const std::string message =
        "\"" + typed + "\" is not one of the items listed for this field. The field keeps its value.";
    const std::string caption = GetTitle() ? GetTitle() : "";
    // The box and the field's reopening wait until the move that closed the field is over;
    // the document is held until then, the field is looked up again by its identifier.
    QMetaObject::invokeMethod(
        qApp,
        [held = plat::ComPtr<IFileComponent>(document), viewHandle, reopen, message, caption] {
            plat::MessageBox(nullptr, message, caption, plat::MB_OK | plat::MB_ICONWARNING);
            if (reopen != 0) ReopenField(held.Get(), viewHandle, reopen);
        },
        Qt::QueuedConnection);
}

void CVlxComboObjCo::OnFillWindowClosed(uintptr_t field, uintptr_t document)
{
    auto* combo = static_cast<CVlxComboObjCo*>(reinterpret_cast<IObjComponent*>(field));
    std::string text;
    // A field released with its window open is not asked about its list: asking would take
    // a reference to an object on its way out.
    if (!combo->m_releasing && SUCCEEDED(combo->GetText(&text)) && !combo->MayStore(text)) {
        combo->RefuseUnlisted(text);
        combo->ShowPrompt(TRUE);
        return;
    }
    OnFieldEditorClosed(field, document);
}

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

    // Over the field in the view, the window keeps inside the lines along the field's
    // edges: a cell's borders or the field's frame stay in sight while it is open.
    const std::optional<plat::Rect> bounds =
        view ? FieldWindowBounds(document, *this, TextArea(), ToViewPixels(document, text)) : std::nullopt;
    m_fillWindow.SetOwner(self);
    if (!m_fillWindow.ComboWndCreate(text.left, text.top, text.right, text.bottom, view, controlId, bounds) ||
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
