// The view's options group: which commands it holds, when each is enabled and checked, and
// the small ones: fill-area highlighting, adding to the scrapbook, unlocking the form in the
// filler and the XML exchange.
#include "designer/view/CVellumixView.h"

#include "database/api/IDBRecordSet.h"
#include "designer/model/DatabaseCopy.h"
#include "designer/model/DesignerHost.h"
#include "designer/view/CFillerCtrlHost.h"
#include "designer/view/CSelection.h"
#include "designer/view/ViewDocument.h"
#include "designer/view/options/ViewOptionCommands.h"
#include "document/api/IFileComponent.h"
#include "platform/com/Dispatch.h"
#include "platform/ui/Messages.h"
#include "platform/ui/WindowApi.h"

namespace {

// The members of the outside XML component the data exchange uses: the database to work on
// and the run with an owner window.
constexpr DISPID kXmlDatabaseProperty = 4;
constexpr DISPID kXmlRunMethod = 9;

// What the view asks the frame's filler control before it offers a fill-in command.
struct FillerState {
    explicit FillerState(CFillerCtrlHost* filler)
    {
        if (!filler || !filler->GetSafeHwnd()) return;
        window = true;
        BOOL flag = TRUE;
        if (filler->IsEmpty(&flag) == S_OK) empty = flag != FALSE;
        flag = FALSE;
        if (filler->IsPreview(&flag) == S_OK) preview = flag != FALSE;
        flag = FALSE;
        if (filler->HasDBField(&flag) == S_OK) dataFields = flag != FALSE;
        flag = FALSE;
        if (filler->IsLocked(&flag) == S_OK) locked = flag != FALSE;
    }
    bool window = false;
    bool empty = true;
    bool preview = false;
    bool dataFields = false;
    bool locked = false;
};

} // namespace

bool CVellumixView::IsViewOptionCommand(unsigned command)
{
    switch (command) {
    case kCommandDesignerOptions:
    case kCommandPageBackground:
    case kCommandFormulaList:
    case kCommandAddToScrapbook:
    case kCommandDataExchange: return true;
    default: return IsViewOptionFillInCommand(command);
    }
}

bool CVellumixView::IsViewOptionFillInCommand(unsigned command)
{
    return command == kCommandHighlightFillAreas || command == kCommandUnlockForm;
}

bool CVellumixView::IsViewOptionCommandEnabled(unsigned command) const
{
    switch (command) {
    case kCommandDesignerOptions: return m_viewState != kViewItemActive;
    case kCommandPageBackground:
    case kCommandFormulaList: return true;
    case kCommandHighlightFillAreas: {
        if (m_workingMode == 0) return m_component && m_viewState != kViewItemActive;
        const FillerState filler(FillerControl());
        return filler.window && !filler.empty && !filler.preview && filler.dataFields && m_viewState != kViewItemActive;
    }
    case kCommandAddToScrapbook: return !m_selection->IsEmpty();
    // The application binds its XML component at start; without one there is no exchange.
    case kCommandDataExchange: return GetDesignerHost() && GetDesignerHost()->HasDataExchange();
    case kCommandUnlockForm: {
        const FillerState filler(FillerControl());
        return filler.window && filler.locked;
    }
    default: return false;
    }
}

bool CVellumixView::IsViewOptionCommandChecked(unsigned command) const
{
    if (command != kCommandHighlightFillAreas) return false;
    if (m_workingMode == 0) return m_component && m_component->GetHighlightFillAreas();
    CFillerCtrlHost* filler = FillerControl();
    BOOL on = FALSE;
    return filler && filler->GetSafeHwnd() && filler->GetHilightFillAreas(&on) == S_OK && on;
}

void CVellumixView::OnViewOptionCommand(unsigned command)
{
    switch (command) {
    case kCommandDesignerOptions: OnViewOptions(); break;
    case kCommandPageBackground: OnBackground(); break;
    case kCommandFormulaList: OnFormulas(); break;
    case kCommandHighlightFillAreas: OnHighlightFillAreas(); break;
    case kCommandAddToScrapbook:
        // The scrapbook bar of the main frame does the adding; editing goes on.
        if (!m_selection->IsEmpty())
            plat::PostMessage(plat::GetMainWindow(), plat::WM_COMMAND, kCommandScrapbookAddSelection, 0);
        break;
    case kCommandDataExchange: OnDataExchange(); break;
    case kCommandUnlockForm:
        if (CFillerCtrlHost* filler = FillerControl(); filler && filler->GetSafeHwnd()) filler->Unlock();
        break;
    default: break;
    }
}

void CVellumixView::OnHighlightFillAreas()
{
    if (m_workingMode == 0) {
        if (!m_component) return;
        m_component->SetHighlightFillAreas(!m_component->GetHighlightFillAreas());
        EndEditing();
    } else {
        CFillerCtrlHost* filler = FillerControl();
        if (!filler || !filler->GetSafeHwnd()) return;
        BOOL on = FALSE;
        filler->GetHilightFillAreas(&on);
        filler->SetHilightFillAreas(!on);
    }
    RedrawAllViews();
}

void CVellumixView::OnDataExchange()
{
    if (!IsViewOptionCommandEnabled(kCommandDataExchange)) return;
    EndEditing();
    IDispatch* xml = m_component ? m_component->GetNotepadDispatch() : nullptr;
    IDBRecordSet* records = nullptr;
    if (!xml || FAILED(m_component->GetDBRecordSet(&records)) || !records) return;
    // The XML component gets a copy holding the values being edited, never the form's own.
    const plat::ComPtr<IDBRecordSet> copy = CopyDatabase(records);
    if (!copy) return;
    if (IDBRecordSet* working = m_document.WorkingDatabase()) copy->MergeFrom(working);
    plat::DispatchDriver exchange(xml);
    exchange.SetProperty(kXmlDatabaseProperty, plat::Variant::Unknown(copy.Get()));
    const plat::HWND frame = m_document.FrameWindow();
    const plat::HWND owner = frame ? frame : GetSafeHwnd();
    plat::Variant ignored;
    exchange.Call(kXmlRunMethod, {plat::Variant::IntPtr(reinterpret_cast<intptr_t>(owner))}, &ignored);
    SetModified(TRUE);
}

void CVellumixView::RedrawAllViews()
{
    DesignerHost* host = GetDesignerHost();
    if (!host || !host->RedrawAllFrames()) Invalidate(true);
}
