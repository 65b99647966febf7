// The annotation line and its page: filling the shared page from a selection and taking the
// page's values back into each selected line.
#include "addins/oddments/lines/CAnnotationLineKind.h"

#include "addins/oddments/CAddInApp.h"
#include "addins/oddments/lines/HeadedLinePageFill.h"
#include "addins/oddments/pages/CAnnotationLinePage.h"
#include "common/RoundingAndAngles.h"
#include "document/api/IFileComponent.h"
#include "platform/ui/PropertySheet.h"

namespace {

// The limits are in document units and are converted to display values when the page is filled.
constexpr LONG kAnnotationMinLength = 10;
constexpr LONG kAnnotationMaxLength = 10000;
constexpr LONG kMinCornerSize = 0;
constexpr LONG kMaxCornerSize = 5000;
constexpr int16_t kAnnotationDecimals = 3;

// Gives the annotation line behind a selected object, or null for an object that is none.
constexpr auto AnnotationLineOf = &SelectedKind<CAnnotationLineKind, IAnnotationLineAddIn, IID_IAnnotationLineAddIn>;

} // namespace

// The first selected line supplies the values and the others can only mark them as differing. An
// empty selection, or a first object of another kind, fails.
HRESULT FillAnnotationLinePage(plat::CPropertyPage& base, const VlxPtrList& selection)
{
    auto& page = static_cast<CAnnotationLinePage&>(base);
    CAnnotationLineKind* first = selection.empty() ? nullptr : AnnotationLineOf(selection.front());
    IFileComponent* document = first ? first->Document() : nullptr;
    if (!document) return E_FAIL;
    auto display = [document](LONG units) { return DisplayValue(document, units, kAnnotationDecimals); };
    AnnotationLineRecord r;
    first->GetAnnotationLine(&r);
    FillHeadedPage(page, r, display);
    page.m_roundCorners = r.roundCorners;
    page.m_size = display(r.cornerSize);
    page.m_sizePresent = TRUE;
    for (size_t i = 1; i < selection.size(); ++i) {
        CAnnotationLineKind* other = AnnotationLineOf(selection[i]);
        if (!other) continue;
        AnnotationLineRecord o;
        other->GetAnnotationLine(&o);
        MarkHeadedDifferences(page, r, o, display);
        // The value 2 stands for a mixed selection; ApplyPropertyPages then leaves each line's own
        // setting alone.
        if (o.roundCorners != r.roundCorners) page.m_roundCorners = 2;
        // Sizes are compared as displayed, so two that differ by less than the page shows count as
        // equal.
        if (display(o.cornerSize) != page.m_size) page.m_sizePresent = FALSE;
    }
    // Counts every selected object, including those skipped above as another kind.
    page.m_singleSelection = selection.size() == 1 ? TRUE : FALSE;
    document->GetUnit(&page.m_unit);
    page.m_maxLength = display(kAnnotationMaxLength);
    page.m_minLength = display(kAnnotationMinLength);
    page.m_maxSize = display(kMaxCornerSize);
    page.m_minSize = display(kMinCornerSize);
    return S_OK;
}

HRESULT CAnnotationLineKind::ApplyPropertyPages(CPropertySheet* sheet)
{
    auto* page = static_cast<CAnnotationLinePage*>(CAddInApp::Instance().Page(AddInKind::AnnotationLine));
    // A page that is not on this sheet may hold values from another selection, so nothing is taken
    // from it.
    if (!page || !sheet || sheet->GetPageIndex(page) < 0) return E_FAIL;
    IFileComponent* document = m_document.Get();
    TakeHeadedPage(m_record, *page, document);
    // With lines of corner size 200 and 400 the size is marked absent, and each keeps its own
    // unless the page now holds one.
    if (page->m_sizePresent && document) m_record.cornerSize = UnitsOfDisplay(document, page->m_size);
    if (page->m_roundCorners != 2) m_record.roundCorners = page->m_roundCorners;
    if (FAILED(RefitHostFrame())) return E_FAIL;
    // The host's line style is written only once the frame has been refitted; a failed refit
    // returns before it.
    PushLineStyle();
    return S_OK;
}
