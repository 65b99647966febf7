// The annotation line and its page: filling the shared page from a selection and taking the
// page's values back into each selected line.
#include "addins/oddments/lines/CAnnotationLineKind.h"

#include "addins/oddments/CAddInApp.h"
#include "addins/oddments/lines/LineKindSupport.h"
#include "addins/oddments/lines/LinePageFills.h"
#include "addins/oddments/pages/CAnnotationLinePage.h"
#include "common/RoundingAndAngles.h"
#include "document/api/IFileComponent.h"
#include "platform/ui/PropertySheet.h"

namespace {

constexpr LONG kAnnotationMinLength = 10;
constexpr LONG kAnnotationMaxLength = 10000;
constexpr LONG kMinCornerSize = 0;
constexpr LONG kMaxCornerSize = 5000;
constexpr int16_t kAnnotationDecimals = 3;

constexpr auto AnnotationLineOf = &SelectedKind<CAnnotationLineKind, IAnnotationLineAddIn, IID_IAnnotationLineAddIn>;

} // namespace

HRESULT FillAnnotationLinePage(plat::CPropertyPage& base, const VlxPtrList& selection)
{
    auto& page = static_cast<CAnnotationLinePage&>(base);
    CAnnotationLineKind* first = selection.empty() ? nullptr : AnnotationLineOf(selection.front());
    IFileComponent* document = first ? first->Document() : nullptr;
    if (!document) return E_FAIL;
    auto display = [document](LONG units) { return DisplayValue(document, units, kAnnotationDecimals); };
    AnnotationLineRecord r;
    first->GetAnnotationLine(&r);
    page.m_lineStyle = r.lineStyle;
    page.m_weightIndex = r.weightIndex;
    page.m_colour = static_cast<int32_t>(r.lineColour);
    page.m_angle = r.arrowAngle;
    page.m_arrowType = page.m_typeIndex = r.arrowType;
    page.m_roundCorners = r.roundCorners;
    page.m_length = display(r.arrowLength);
    page.m_lengthPresent = TRUE;
    page.m_size = display(r.cornerSize);
    page.m_sizePresent = TRUE;
    for (size_t i = 1; i < selection.size(); ++i) {
        CAnnotationLineKind* other = AnnotationLineOf(selection[i]);
        if (!other) continue;
        AnnotationLineRecord o;
        other->GetAnnotationLine(&o);
        if (o.lineStyle != r.lineStyle) page.m_lineStyle = -1;
        if (o.weightIndex != r.weightIndex) page.m_weightIndex = -1;
        if (o.lineColour != r.lineColour) page.m_colour = -1;
        if (o.arrowAngle != r.arrowAngle) page.m_angle = -1;
        if (o.arrowType != r.arrowType) page.m_arrowType = page.m_typeIndex = -1;
        if (o.roundCorners != r.roundCorners) page.m_roundCorners = 2;
        if (display(o.arrowLength) != page.m_length) page.m_lengthPresent = FALSE;
        if (display(o.cornerSize) != page.m_size) page.m_sizePresent = FALSE;
    }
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
    if (!page || !sheet || sheet->GetPageIndex(page) < 0) return E_FAIL;
    IFileComponent* document = m_document.Get();
    if (page->m_lengthPresent && document) m_record.arrowLength = UnitsOfDisplay(document, page->m_length);
    if (page->m_angle > 0) m_record.arrowAngle = page->m_angle;
    if (page->m_colour != -1) m_record.lineColour = static_cast<uint32_t>(page->m_colour);
    if (page->m_lineStyle != -1) m_record.lineStyle = page->m_lineStyle;
    TakeLineWeight(m_record, page->m_weightIndex);
    if (page->m_arrowType != -1) m_record.arrowType = page->m_arrowType;
    if (page->m_sizePresent && document) m_record.cornerSize = UnitsOfDisplay(document, page->m_size);
    if (page->m_roundCorners != 2) m_record.roundCorners = page->m_roundCorners;
    if (FAILED(RefitHostFrame())) return E_FAIL;
    PushLineStyle();
    return S_OK;
}
