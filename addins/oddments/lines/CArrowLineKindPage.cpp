// The arrow line and its page: filling the shared page from a selection and taking the
// page's values back into each selected line.
#include "addins/oddments/lines/CArrowLineKind.h"

#include "addins/oddments/CAddInApp.h"
#include "addins/oddments/lines/HeadedLinePageFill.h"
#include "addins/oddments/pages/CArrowLinePage.h"
#include "common/RoundingAndAngles.h"
#include "document/api/IFileComponent.h"
#include "platform/ui/PropertySheet.h"

namespace {

// These limits are in document units; the page receives them through display, in the unit the
// document shows.
constexpr LONG kMinArrowLength = 10;
constexpr LONG kMaxArrowLength = 10000;
constexpr LONG kMinCoordinate = 0;
constexpr LONG kMaxCoordinate = 32000;
// Filling and applying must use the same number of decimals, because applying compares the page's
// value with the stored one as rounded here.
constexpr int16_t kPageDecimals = 3;

constexpr auto ArrowLineOf = &SelectedKind<CArrowLineKind, IArrowLineAddIn, IID_IArrowLineAddIn>;

} // namespace

// The first selected object is the reference for the page. An empty selection, a first object that
// is not an arrow line, or one without a document gives E_FAIL before the page is touched.
HRESULT FillArrowLinePage(plat::CPropertyPage& base, const VlxPtrList& selection)
{
    auto& page = static_cast<CArrowLinePage&>(base);
    CArrowLineKind* first = selection.empty() ? nullptr : ArrowLineOf(selection.front());
    IFileComponent* document = first ? first->Document() : nullptr;
    if (!document) return E_FAIL;
    ArrowLineRecord r;
    first->GetArrowLine(&r);
    auto display = [document](LONG units) { return DisplayValue(document, units, kPageDecimals); };
    FillHeadedPage(page, r, display);
    page.m_arrowEnds = r.arrowEnds;
    for (size_t i = 1; i < selection.size(); ++i) {
        CArrowLineKind* other = ArrowLineOf(selection[i]);
        // Objects of another kind are passed over, so they neither count as a difference nor stop
        // the fill.
        if (!other) continue;
        ArrowLineRecord o;
        other->GetArrowLine(&o);
        MarkHeadedDifferences(page, r, o, display);
        // Zero stands for lines that disagree. With ends 1 and 2 selected the page gets 0, and
        // ApplyPropertyPages then leaves each line's own value in place.
        if (o.arrowEnds != r.arrowEnds) page.m_arrowEnds = 0;
    }
    // Points can be edited for a single object only; applying them to several would lay all the
    // lines on top of each other.
    page.m_pointsEditable = selection.size() == 1 ? TRUE : FALSE;
    document->GetUnit(&page.m_unit);
    page.m_maxLength = display(kMaxArrowLength);
    page.m_minLength = display(kMinArrowLength);
    page.m_maxX = page.m_maxY = display(kMaxCoordinate);
    page.m_minX = page.m_minY = display(kMinCoordinate);
    page.m_startX = display(r.startX);
    page.m_startY = display(r.startY);
    page.m_endX = display(r.endX);
    page.m_endY = display(r.endY);
    return S_OK;
}

HRESULT CArrowLineKind::ApplyPropertyPages(CPropertySheet* sheet)
{
    auto* page = static_cast<CArrowLinePage*>(CAddInApp::Instance().Page(AddInKind::ArrowLine));
    // A page that is not in this sheet may hold values from another selection, so it is not
    // applied.
    if (!page || !sheet || sheet->GetPageIndex(page) < 0) return E_FAIL;
    IFileComponent* document = m_document.Get();
    TakeHeadedPage(m_record, *page, document);
    if (page->m_pointsEditable && document) {
        // A point the page shows as the line's own, rounded to three decimals, stays as it is.
        const auto take = [document](double shown, int32_t& units) {
            if (ShownLengthChanged(document, shown, kPageDecimals, units)) units = UnitsOfDisplay(document, shown);
        };
        take(page->m_startX, m_record.startX);
        take(page->m_startY, m_record.startY);
        take(page->m_endX, m_record.endX);
        take(page->m_endY, m_record.endY);
    }
    if (page->m_arrowEnds != 0) m_record.arrowEnds = page->m_arrowEnds;
    // The style is pushed to the host last, after the page's values have been taken into m_record.
    PushLineStyle();
    return S_OK;
}
