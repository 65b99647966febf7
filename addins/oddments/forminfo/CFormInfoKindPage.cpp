// The form info and its page: filling the shared page from a selection and taking the
// choice and offset back into each selected object.
#include "addins/oddments/forminfo/CFormInfoKind.h"

#include "addins/oddments/CAddInApp.h"
#include "addins/oddments/pages/CFormInfoPage.h"
#include "platform/ui/PropertySheet.h"

namespace {

// Moves the choice and offset between the selected objects and one shared page. Filling takes the
// first object as the reference and marks a field on which another differs: -1 for the choice, a
// cleared flag for the offset. Applying reads the same marks and leaves a marked member as it is,
// so mixed objects keep their own values.
plat::ComPtr<IFormInfoAddIn> FormInfoOf(void* element)
{
    auto* object = static_cast<IAddInObject*>(element);
    plat::ComPtr<IFormInfoAddIn> kind;
    if (object) object->QueryInterface(IID_IFormInfoAddIn, kind.PutVoid());
    return kind;
}

} // namespace

HRESULT FillFormInfoPage(plat::CPropertyPage& base, const VlxPtrList& selection)
{
    auto& page = static_cast<CFormInfoPage&>(base);
    auto first = selection.empty() ? nullptr : FormInfoOf(selection.front());
    if (!first) return E_FAIL;
    FormInfoKind kind;
    first->GetFormInfoKind(&kind);
    page.m_choice = kind.which;
    page.m_offset = kind.offset;
    page.m_offsetValid = TRUE;
    for (size_t i = 1; i < selection.size(); ++i) {
        auto other = FormInfoOf(selection[i]);
        // An object without the interface is passed over here, while one in first place fails the
        // fill.
        if (!other) continue;
        FormInfoKind o;
        other->GetFormInfoKind(&o);
        if (o.which != kind.which) page.m_choice = -1;
        if (o.offset != kind.offset) {
            page.m_offsetValid = FALSE;
            page.m_offset = 0;
        }
    }
    return S_OK;
}

HRESULT CFormInfoKind::ApplyPropertyPages(CPropertySheet* sheet)
{
    auto* page = static_cast<CFormInfoPage*>(CAddInApp::Instance().Page(AddInKind::FormInfo));
    if (!page || !sheet || sheet->GetPageIndex(page) < 0) return E_FAIL;
    if (page->m_choice != -1) m_choice.which = page->m_choice;
    // The offset counts only with the current record set chosen; a mixed choice of -1 leaves it
    // alone too.
    if (page->m_choice == kFormInfoCurrentRecordSet && page->m_offsetValid) m_choice.offset = page->m_offset;
    return S_OK;
}
