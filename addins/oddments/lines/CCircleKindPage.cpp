// The circle and its page: filling the shared page from a selection and taking the two
// diameters back into each selected circle.
#include "addins/oddments/lines/CCircleKind.h"

#include "addins/oddments/CAddInApp.h"
#include "addins/oddments/lines/LineKindSupport.h"
#include "addins/oddments/lines/LinePageFills.h"
#include "addins/oddments/pages/CCircleLinePropPage.h"
#include "document/api/IFileComponent.h"
#include "platform/ui/PropertySheet.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace {

constexpr int16_t kDiameterDecimals = 2;
constexpr double kMixedDiameter = -2.0;
constexpr auto CircleOf = &SelectedKind<CCircleKind, ICircleLineAddIn, IID_ICircleLineAddIn>;

// The diameter of a radius in whole units, kept within what a length can hold.
LONG DiameterOf(int32_t radius)
{
    return static_cast<LONG>(std::clamp<int64_t>(2 * int64_t{radius}, 0, std::numeric_limits<int32_t>::max()));
}

// A diameter the page holds, taken into radius only when it is one the user gave: a mixed
// value or an empty field (0 or less) keeps each circle's own, and so does the circle's own
// diameter as the page shows it, which stands for finer units than its two decimals.
void TakeDiameter(IFileComponent* document, double shown, int32_t& radius)
{
    if (shown <= 0 || !ShownLengthChanged(document, shown, kDiameterDecimals, DiameterOf(radius))) return;
    if (const LONG diameter = UnitsOfDisplay(document, shown); diameter > 0) radius = diameter / 2;
}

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
    page.m_diameter1 = DisplayValue(document, DiameterOf(style.radius1), kDiameterDecimals);
    page.m_diameter2 = DisplayValue(document, DiameterOf(style.radius2), kDiameterDecimals);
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
    TakeDiameter(document, page->m_diameter1, m_radius1);
    TakeDiameter(document, page->m_diameter2, m_radius2);
    if (m_radius1 == m_drawnRadius1 && m_radius2 == m_drawnRadius2) return S_OK;
    m_radii = Radii::Kept;
    const plat::Point c = CircleCentre(m_geometry);
    const plat::Point a = CirclePoint(m_geometry, 4);
    const plat::Point b = CirclePoint(m_geometry, 5);
    SetCircleGeometryFromPoints(m_geometry, c, a, b, m_radius1, m_radius2);
    return S_OK;
}
