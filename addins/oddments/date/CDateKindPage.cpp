// The date and its page: filling the shared page from a selection and taking the picture
// back into each selected date.
#include "addins/oddments/date/CDateKind.h"

#include "addins/oddments/CAddInApp.h"
#include "addins/oddments/pages/CDatePage.h"
#include "platform/ui/PropertySheet.h"

namespace {

// element must have been stored as an IAddInObject*, since the cast from void* checks nothing. The
// pointer returned holds no reference, so it is good only while the selected object lives.
CDateKind* DateOf(void* element)
{
    auto* object = static_cast<IAddInObject*>(element);
    plat::ComPtr<IDateAddIn> kind;
    if (!object || FAILED(object->QueryInterface(IID_IDateAddIn, kind.PutVoid())) || !kind) return nullptr;
    return static_cast<CDateKind*>(kind.Get());
}

} // namespace

HRESULT FillDatePage(plat::CPropertyPage& base, const VlxPtrList& selection)
{
    auto& page = static_cast<CDatePage&>(base);
    CDateKind* first = selection.empty() ? nullptr : DateOf(selection.front());
    if (!first) return E_FAIL;
    page.m_picture = DatePictureOf(first->Record());
    page.m_pictureValid = 1;
    for (size_t i = 1; i < selection.size(); ++i) {
        // Later elements that are not dates are passed over. The pictures "dd.MM.yyyy" and "yyyy"
        // differ, so they leave the page with an empty picture marked as not valid.
        const CDateKind* other = DateOf(selection[i]);
        if (other && DatePictureOf(other->Record()) != page.m_picture) {
            page.m_picture.clear();
            page.m_pictureValid = 0;
            break;
        }
    }
    return S_OK;
}

HRESULT CDateKind::ApplyPropertyPages(CPropertySheet* sheet)
{
    auto* page = static_cast<CDatePage*>(CAddInApp::Instance().Page(AddInKind::Date));
    if (!page || !sheet || sheet->GetPageIndex(page) < 0) return E_FAIL;
    // While the flag is 0, as FillDatePage leaves it for differing pictures, each date keeps its
    // own.
    if (page->m_pictureValid) SetDatePicture(m_record, page->m_picture);
    return S_OK;
}
