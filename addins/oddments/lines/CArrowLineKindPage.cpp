// The arrow line and its page: filling the shared page from a selection and taking the
// page's values back into each selected line.
#include "addins/oddments/lines/CArrowLineKind.h"

#include "addins/oddments/CAddInApp.h"
#include "addins/oddments/lines/LineKindSupport.h"
#include "addins/oddments/lines/LinePageFills.h"
#include "addins/oddments/pages/CArrowLinePage.h"
#include "common/RoundingAndAngles.h"
#include "document/api/IFileComponent.h"
#include "platform/ui/PropertySheet.h"

namespace {

constexpr LONG kMinArrowLength = 10;
constexpr LONG kMaxArrowLength = 10000;
constexpr LONG kMinCoordinate = 0;
constexpr LONG kMaxCoordinate = 32000;
constexpr int16_t kPageDecimals = 3;

double ArrowDisplay(IFileComponent* document, LONG units)
{
    return DisplayValue(document, units, kPageDecimals);
}
constexpr auto ArrowLineOf = &SelectedKind<CArrowLineKind, IArrowLineAddIn, IID_IArrowLineAddIn>;

} // namespace

HRESULT FillArrowLinePage(plat::CPropertyPage& base, const VlxPtrList& selection)
{
    auto& page = static_cast<CArrowLinePage&>(base);
    CArrowLineKind* first = selection.empty() ? nullptr : ArrowLineOf(selection.front());
    IFileComponent* document = first ? first->Document() : nullptr;
    if (!document) return E_FAIL;
    ArrowLineRecord r;
    first->GetArrowLine(&r);
    page.m_lineStyle = r.lineStyle;
    page.m_weightIndex = r.weightIndex;
    page.m_colour = static_cast<int32_t>(r.lineColour);
    page.m_angle = r.arrowAngle;
    page.m_arrowEnds = r.arrowEnds;
    page.m_arrowType = r.arrowType;
    page.m_typeIndex = r.arrowType;
    page.m_length = ArrowDisplay(document, r.arrowLength);
    page.m_lengthPresent = TRUE;
    for (size_t i = 1; i < selection.size(); ++i) {
        CArrowLineKind* other = ArrowLineOf(selection[i]);
        if (!other) continue;
        ArrowLineRecord o;
        other->GetArrowLine(&o);
        if (o.lineStyle != r.lineStyle) page.m_lineStyle = -1;
        if (o.weightIndex != r.weightIndex) page.m_weightIndex = -1;
        if (o.lineColour != r.lineColour) page.m_colour = -1;
        if (o.arrowAngle != r.arrowAngle) page.m_angle = -1;
        if (o.arrowEnds != r.arrowEnds) page.m_arrowEnds = 0;
        if (o.arrowType != r.arrowType) page.m_arrowType = page.m_typeIndex = -1;
        // Lengths that differ only below the display precision count as common.
        if (ArrowDisplay(document, o.arrowLength) != page.m_length) page.m_lengthPresent = FALSE;
    }
    page.m_pointsEditable = selection.size() == 1 ? TRUE : FALSE;
    document->GetUnit(&page.m_unit);
    page.m_maxLength = ArrowDisplay(document, kMaxArrowLength);
    page.m_minLength = ArrowDisplay(document, kMinArrowLength);
    page.m_maxX = page.m_maxY = ArrowDisplay(document, kMaxCoordinate);
    page.m_minX = page.m_minY = ArrowDisplay(document, kMinCoordinate);
    page.m_startX = ArrowDisplay(document, r.startX);
    page.m_startY = ArrowDisplay(document, r.startY);
    page.m_endX = ArrowDisplay(document, r.endX);
    page.m_endY = ArrowDisplay(document, r.endY);
    return S_OK;
}

HRESULT CArrowLineKind::ApplyPropertyPages(CPropertySheet* sheet)
{
    auto* page = static_cast<CArrowLinePage*>(CAddInApp::Instance().Page(AddInKind::ArrowLine));
    if (!page || !sheet || sheet->GetPageIndex(page) < 0) return E_FAIL;
    IFileComponent* document = m_document.Get();
    if (page->m_lengthPresent && document) m_record.arrowLength = UnitsOfDisplay(document, page->m_length);
    if (page->m_angle > 0) m_record.arrowAngle = page->m_angle;
    if (page->m_colour != -1) m_record.lineColour = static_cast<uint32_t>(page->m_colour);
    if (page->m_lineStyle != -1) m_record.lineStyle = page->m_lineStyle;
    TakeLineWeight(m_record, page->m_weightIndex);
    if (page->m_pointsEditable && document) {
        m_record.startX = UnitsOfDisplay(document, page->m_startX);
        m_record.startY = UnitsOfDisplay(document, page->m_startY);
        m_record.endX = UnitsOfDisplay(document, page->m_endX);
        m_record.endY = UnitsOfDisplay(document, page->m_endY);
    }
    if (page->m_arrowEnds != 0) m_record.arrowEnds = page->m_arrowEnds;
    if (page->m_arrowType != -1) m_record.arrowType = page->m_arrowType;
    PushLineStyle();
    return S_OK;
}
