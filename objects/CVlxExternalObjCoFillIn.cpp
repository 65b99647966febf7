// The external object host while a document is filled in, and its database column: the
// add-in decides, the host ends open editing first and gives it the control id.
#include "objects/CVlxExternalObjCo.h"

#include "addins/api/IAddInLibrary.h"
#include "addins/api/IAddInObject.h"
#include "database/api/IDBStructure.h"
#include "document/api/IFileComponent.h"
#include "platform/com/ComPtr.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowApi.h"

// An object in a table cell uses the table's id, so the cells of one table share a control id.
// ToggleFillIn relies on this when it compares the id of the open edit window.
UINT CVlxExternalObjCo::FillInControlId()
{
    const LONG table = GetParentTableId();
    return static_cast<UINT>(table != 0 ? table : GetId());
}

void CVlxExternalObjCo::EndOpenEditing()
{
    plat::Window* view = nullptr;
    if (Document()) Document()->GetViewWindow(&view);
    // SendMessage returns after the view has handled the message, so the open edit is dealt with
    // before the add-in receives the click. Without a document or view the call does nothing.
    if (view) view->SendMessage(FVM_ENDEDIT, 0, 0);
}

BOOL CVlxExternalObjCo::OnFillInLButtonDown(LONG x, LONG y)
{
    EndOpenEditing();
    return m_addIn ? m_addIn->OnFillInLButtonDown(x, y, FillInControlId()) : TRUE;
}

// The add-in's own answer is dropped and the result is 0 whether or not an add-in is there.
LONG CVlxExternalObjCo::OnFillInRButtonDown(LONG x, LONG y)
{
    EndOpenEditing();
    if (m_addIn) m_addIn->OnFillInRButtonDown(x, y, FillInControlId());
    return 0;
}

// Decides from the open edit window whether to open a field, close it or pass the step on to the
// add-in. Several paths return a BOOL as the HRESULT, so 1 means opened and 0 not opened, and
// SUCCEEDED accepts both.
HRESULT CVlxExternalObjCo::ToggleFillIn(BOOL forward)
{
    plat::Window* view = nullptr;
    plat::HWND editWindow = nullptr;
    if (Document()) {
        Document()->GetViewWindow(&view);
        Document()->GetEditWindow(&editWindow);
    }
    bool ownWindowOpen = false;
    // The document may still hold the handle of a window that has been destroyed, so it is checked
    // before its id is read.
    if (editWindow && plat::IsWindow(editWindow)) {
        const LONG openId = plat::GetDlgCtrlID(editWindow);
        const LONG table = GetParentTableId();
        if (table != 0) {
            // In a table the window is opened if another control is being edited. If the table's
            // own window is open, the edit is ended instead, and the add-in's activation is not
            // called.
            if (openId != table) return OpenFillWindow();
            if (view) view->SendMessage(FVM_ENDEDIT, 0, 0);
            return S_OK;
        }
        ownWindowOpen = openId == GetId();
    }
    // The add-in is activated in two cases: its window is already open, or no window could be
    // opened, as with a field that has none.
    if (!ownWindowOpen) {
        if (const BOOL opened = OpenFillWindow()) return opened;
    }
    return m_addIn ? m_addIn->OnFillInActivate(forward) : 0;
}

LONG CVlxExternalObjCo::GetFillWindow()
{
    if (!m_addIn) return 0;
    plat::ComPtr<IAddInLibrary> library;
    // The library is queried just to see that the add-in has one; without it the object reports no
    // fill window.
    if (FAILED(m_addIn->QueryInterface(IID_IAddInLibrary, library.PutVoid())) || !library) return 0;
    return m_addIn->IsFillInField();
}

BOOL CVlxExternalObjCo::OpenFillWindow() { return m_addIn ? m_addIn->CreateFillInWindow(FillInControlId()) : FALSE; }

BOOL CVlxExternalObjCo::IsDataField() { return m_addIn ? m_addIn->SupportsFillIn() : FALSE; }

// Returns 0 or 1 instead of a failure code, so callers must look at the value. A missing add-in
// gives 1 without adding a column.
HRESULT CVlxExternalObjCo::RegisterField()
{
    if (WorkingMode() == 1) return 0;
    if (!m_addIn) return 1;
    AddInObjectDefaults defaults;
    if (!FetchDefaults(defaults)) return 0;
    if (defaults.isDataField > 0 && Document()) {
        IDBStructure* database = nullptr;
        Document()->GetDBComponent(&database);
        LONG key[2] = {};
        GetFieldKey(key);
        if (database) database->AddColumn(0, key[0], key[1], GetTitle());
    }
    return 1;
}

// Removes the column under the same GetFieldKey pair that RegisterField used, so the key must not
// change in between. It refuses outside design mode, for a detached object and without a document.
HRESULT CVlxExternalObjCo::UnregisterField()
{
    if (GetDetached() || !Document() || WorkingMode() != 0) return E_FAIL;
    if (!m_addIn) return 1;
    AddInObjectDefaults defaults;
    if (!FetchDefaults(defaults)) return E_FAIL;
    if (defaults.isDataField > 0) {
        IDBStructure* database = nullptr;
        Document()->GetDBComponent(&database);
        LONG key[2] = {};
        GetFieldKey(key);
        if (database) database->DeleteColumn(key[0], key[1]);
    }
    return 1;
}
