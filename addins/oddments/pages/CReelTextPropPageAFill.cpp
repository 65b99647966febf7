// Filling the rotated-text page from the selected objects.
#include "addins/oddments/pages/CReelTextPropPageA.h"

#include "addins/oddments/api/AddInKindInterfaces.h"
#include "document/api/IFileComponent.h"
#include "platform/com/ComPtr.h"

namespace {

// One object's values, with lengths already in display units, so that they can be compared and
// copied to the page directly.
struct ReelTextPageValues {
    LONG angle = 0;
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    BOOL fitText = FALSE;
};

// Returns false for a null item or one without the rotated-text interface, before anything is
// written to out. The caller supplies the document, so every object is converted by the same one.
bool ReadReelTextValues(void* item, IFileComponent* document, ReelTextPageValues* out)
{
    auto* unknown = static_cast<IUnknown*>(item);
    plat::ComPtr<IReelTextAddIn> reel;
    if (!unknown || FAILED(unknown->QueryInterface(IID_IReelTextAddIn, reel.PutVoid())) || !reel) return false;
    plat::Point origin;
    reel->GetOrigin(&origin);
    out->angle = reel->GetAngle();
    document->ToDisplayUnits(origin.x, &out->left, 2);
    document->ToDisplayUnits(origin.y, &out->top, 2);
    document->ToDisplayUnits(reel->GetBoxWidth(), &out->width, 2);
    document->ToDisplayUnits(reel->GetBoxHeight(), &out->height, 2);
    out->fitText = reel->GetFitText();
    return true;
}

} // namespace

// The page must really be a CReelTextPropPageA, as the cast is unchecked. All failures return
// before the first assignment, leaving the page's members untouched.
HRESULT FillReelTextPage(plat::CPropertyPage& basePage, const VlxPtrList& selection)
{
    auto& page = static_cast<CReelTextPropPageA&>(basePage);
    if (selection.empty() || !selection.front()) return E_FAIL;
    plat::ComPtr<IReelTextAddIn> first;
    auto* unknown = static_cast<IUnknown*>(selection.front());
    if (FAILED(unknown->QueryInterface(IID_IReelTextAddIn, first.PutVoid())) || !first) return E_FAIL;
    plat::ComPtr<IFileComponent> document;
    // The pointer from GetDocument is used without being released here; only the queried interface
    // is held.
    if (IUnknown* held = first->GetDocument()) held->QueryInterface(IID_IFileComponent, document.PutVoid());
    if (!document) return E_FAIL;
    ReelTextPageValues values;
    if (!ReadReelTextValues(selection.front(), document.Get(), &values)) return E_FAIL;
    int16_t unit = 0;
    document->GetUnit(&unit);
    page.m_unit = unit;
    page.m_angle = values.angle;
    page.m_angleKnown = TRUE;
    page.m_left = values.left;
    page.m_top = values.top;
    page.m_width = values.width;
    page.m_height = values.height;
    page.m_fitText = values.fitText ? 1 : 0;
    // Later objects are compared with the first, and a mark once set stays. Angles 30, 30 and 45
    // end with m_angleKnown FALSE and m_angle 0. An object that can't be read is skipped rather
    // than failing the fill.
    for (size_t i = 1; i < selection.size(); ++i) {
        ReelTextPageValues other;
        if (!ReadReelTextValues(selection[i], document.Get(), &other)) continue;
        if (other.angle != values.angle) {
            page.m_angleKnown = FALSE;
            page.m_angle = 0;
        }
        if (other.left != values.left) page.m_left = CReelTextPropPageA::kDifferentPosition;
        if (other.top != values.top) page.m_top = CReelTextPropPageA::kDifferentPosition;
        if (other.width != values.width) page.m_width = CReelTextPropPageA::kDifferentSize;
        if (other.height != values.height) page.m_height = CReelTextPropPageA::kDifferentSize;
        if (other.fitText != values.fitText) page.m_fitText = 2;
    }
    return S_OK;
}
