// The circle and its page: filling the shared page from a selection and taking the two
// diameters back into each selected circle.
#include "addins/oddments/lines/CCircleKind.h"

#include "addins/oddments/CAddInApp.h"
#include "addins/oddments/lines/LineKindSupport.h"
#include "addins/oddments/lines/LinePageFills.h"
#include "addins/oddments/pages/CCircleLinePropPage.h"
#include "document/api/IFileComponent.h"
#include "platform/ui/PropertySheet.h"

#include <cstdlib>

namespace {

constexpr int16_t kDiameterDecimals = 2;
constexpr double kMixedDiameter = -2.0;
constexpr auto CircleOf = &SelectedKind<CCircleKind, ICircleLineAddIn, IID_ICircleLineAddIn>;

} // namespace

HRESULT FillCirclePage(plat::CPropertyPage& base, const VlxPtrList& selection)
{
    auto& page = static_cast<CCircleLinePropPage&>(base);
    CCircleKind* first = selection.empty() ? nullptr : CircleOf(selection.front());
    IFileComponent* document = first ? first->Document() : nullptr;
    if (!document) return E_FAIL;
    CircleStyle style;
    first->GetCircleAttributes(&style, nullptr, nullptr);
    document->GetUnit(&page.m_unit);
    page.m_diameter1 = 2 * DisplayValue(document, style.radius1, kDiameterDecimals);
    page.m_diameter2 = 2 * DisplayValue(document, style.radius2, kDiameterDecimals);
    for (size_t i = 1; i < selection.size(); ++i) {
        CCircleKind* other = CircleOf(selection[i]);
        if (!other) continue;
        CircleStyle o;
        other->GetCircleAttributes(&o, nullptr, nullptr);
        if (std::abs(int64_t{o.radius1} - style.radius1) > 1) page.m_diameter1 = kMixedDiameter;
        if (std::abs(int64_t{o.radius2} - style.radius2) > 1) page.m_diameter2 = kMixedDiameter;
    }
    return S_OK;
}

HRESULT CCircleKind::ApplyPropertyPages(CPropertySheet* sheet)
{
    auto* page = static_cast<CCircleLinePropPage*>(CAddInApp::Instance().Page(AddInKind::Circle));
    if (!page || !sheet || sheet->GetPageIndex(page) < 0) return E_FAIL;
    IFileComponent* document = m_document.Get();
    const LONG l1 = UnitsOfDisplay(document, page->m_diameter1);
    const LONG l2 = UnitsOfDisplay(document, page->m_diameter2);
    if (l1 > 0) m_radius1 = l1 / 2;
    if (l2 > 0) m_radius2 = l2 / 2;
    if (m_radius1 == m_drawnRadius1 && m_radius2 == m_drawnRadius2) return S_OK;
    const plat::Point c = CircleCentre(m_geometry);
    const plat::Point a = CirclePoint(m_geometry, 4);
    const plat::Point b = CirclePoint(m_geometry, 5);
    SetCircleGeometryFromPoints(m_geometry, c, a, b, m_radius1, m_radius2);
    return S_OK;
}
