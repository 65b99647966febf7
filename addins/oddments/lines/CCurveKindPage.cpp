// The curve and its page: filling the shared page from a selection and taking the page's
// style back into each selected curve.
#include "addins/oddments/lines/CCurveKind.h"

#include "addins/oddments/CAddInApp.h"
#include "addins/oddments/lines/LineKindSupport.h"
#include "addins/oddments/lines/LinePageFills.h"
#include "addins/oddments/pages/CArchLinePropPage.h"
#include "common/RoundingAndAngles.h"
#include "platform/ui/PropertySheet.h"

namespace {

constexpr auto CurveOf = &SelectedKind<CCurveKind, IArchLineAddIn, IID_IArchLineAddIn>;

} // namespace

HRESULT FillCurvePage(plat::CPropertyPage& base, const VlxPtrList& selection)
{
    auto& page = static_cast<CArchLinePropPage&>(base);
    CCurveKind* first = selection.empty() ? nullptr : CurveOf(selection.front());
    // The first selected object must be a curve with a document, as its style is the base for all
    // comparisons; later objects that are not curves are skipped.
    if (!first || !first->Document()) return E_FAIL;
    CurveStyle s;
    first->GetCurveStyle(&s);
    page.m_lineStyle = s.lineStyle;
    page.m_weightIndex = s.weightIndex;
    page.m_curveType = s.curveType;
    page.m_closed = s.closed;
    page.m_lineColour = static_cast<int32_t>(s.lineColour);
    page.m_patternColour = static_cast<int32_t>(s.fillForeground);
    page.m_fillColour = s.fillBackground;
    page.m_pattern = s.pattern;
    for (size_t i = 1; i < selection.size(); ++i) {
        CCurveKind* other = CurveOf(selection[i]);
        if (!other) continue;
        CurveStyle o;
        other->GetCurveStyle(&o);
        // Each curve is compared with the first one and not with the page, so a mixed mark stays:
        // line styles 1, 2, 1 leave -1, and the third curve doesn't undo it.
        if (o.lineStyle != s.lineStyle) page.m_lineStyle = -1;
        if (o.weightIndex != s.weightIndex) page.m_weightIndex = -1;
        if (o.curveType != s.curveType) page.m_curveType = -1;
        // Closing marks a mixed selection with 2, unlike the -1 of the other fields, and
        // ApplyPropertyPages tests for the same value.
        if (o.closed != s.closed) page.m_closed = 2;
        if (o.lineColour != s.lineColour) page.m_lineColour = -1;
        if (o.fillForeground != s.fillForeground) page.m_patternColour = -1;
        if (o.fillBackground != s.fillBackground) page.m_fillColour = -1;
        if (o.pattern != s.pattern) page.m_pattern = -1;
    }
    return S_OK;
}

HRESULT CCurveKind::ApplyPropertyPages(CPropertySheet* sheet)
{
    auto* page = static_cast<CArchLinePropPage*>(CAddInApp::Instance().Page(AddInKind::Curve));
    if (!page || !sheet || sheet->GetPageIndex(page) < 0) return E_FAIL;
    // A field still marked as mixed is passed over, so each curve keeps its own value there while
    // the settled fields are taken into all of them.
    if (page->m_lineColour != -1) m_style.lineColour = static_cast<uint32_t>(page->m_lineColour);
    if (page->m_lineStyle != -1) m_style.lineStyle = page->m_lineStyle;
    TakeLineWeight(m_style, page->m_weightIndex);
    if (page->m_curveType >= 0) m_style.curveType = page->m_curveType;
    if (page->m_closed != 2) m_style.closed = page->m_closed;
    if (page->m_patternColour != -1) m_style.fillForeground = static_cast<uint32_t>(page->m_patternColour);
    if (page->m_fillColour != -1) m_style.fillBackground = page->m_fillColour;
    if (page->m_pattern >= 0) m_style.pattern = page->m_pattern;
    // The style has been changed by now, so an E_FAIL from a missing host core does not mean that
    // the page was ignored.
    return RefitHostFrame();
}
