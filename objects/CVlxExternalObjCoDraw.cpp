// The external object host's drawing, bounds, hit-testing and handles: the add-in's when
// it is there, else the grey placeholder along the object's position.
#include "objects/CVlxExternalObjCo.h"

#include "addins/api/IAddInObject.h"
#include "common/DeviceUnitsScope.h"
#include "common/QorSelectObject.h"
#include "document/api/IFileComponent.h"
#include "objects/DrawingPlane.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"

#include <cstdlib>

namespace {

constexpr COLORREF kScreenPlaceholder = 0xC0C0C0;
constexpr COLORREF kPrintPlaceholder = 0x808080;
constexpr COLORREF kPlaceholderHandles = 0x808080;
constexpr LONG kDesignMargin = 80; // bounds of a placeholder in design mode
constexpr LONG kHitMargin = 40;    // hits around a placeholder in design mode
constexpr LONG kHandleSize = 80;

// The corners come back as the object holds them, so right may lie left of left and bottom above
// top. HitTest and DrawPlaceholder put them in order before using them as an area.
plat::Rect Position(IObjComponent* object)
{
    plat::Rect r;
    object->GetPosition(&r.left, &r.top, &r.right, &r.bottom);
    return r;
}

} // namespace

// The add-in reports its own area. A placeholder uses the object's position, grown by
// kDesignMargin on each side in design mode (WorkingMode 0): 100..500 becomes 20..580. That leaves
// room for the corner handles, which reach about half of kHandleSize, 40, past the position.
HRESULT CVlxExternalObjCo::GetBoundingRect(plat::Rect* out)
{
    if (!out) return E_FAIL;
    if (m_addIn) {
        m_addIn->GetInvalidateRect(out);
    } else {
        *out = Position(this);
        if (WorkingMode() == 0) out->Inflate(kDesignMargin, kDesignMargin);
    }
    // The shadow is added in both cases, after the add-in has filled in its rectangle, so an
    // add-in's own answer is widened too.
    InflateRectForShadow(*out);
    return S_OK;
}

void CVlxExternalObjCo::DrawPlaceholder(plat::DeviceContext* dc, LONG dx, LONG dy, COLORREF colour)
{
    plat::Rect area = Position(this).Offsetted(dx, dy);
    // The area has to be converted while the logical mapping is still in force. DeviceUnitsScope
    // then switches the context to device units, where the pen width of 1 means one pixel at any
    // zoom.
    dc->LPtoDP(&area);
    // The stored corners may be reversed and the mapping may flip an axis, so the order is
    // restored after the conversion.
    area.Normalize();
    const DeviceUnitsScope deviceUnits(dc);
    plat::Pen pen(plat::PS_SOLID, 1, colour);
    const CQorSelectObject selectPen(dc, &pen);
    // With the null brush just the frame is drawn, and whatever lies beneath the placeholder stays
    // visible.
    const CQorSelectObject<plat::GdiObject> selectBrush(dc, plat::NULL_BRUSH);
    dc->Rectangle(area);
}

// E_FAIL here also means that the object has nothing more to draw, as when it lies outside the
// clip. A null clip stands for the whole plane.
HRESULT CVlxExternalObjCo::Draw(plat::DeviceContext* dc, const plat::Rect* clip, LONG dx, LONG dy)
{
    if (!dc || FAILED(CVlxObjComponent::Draw(dc, clip, dx, dy))) return E_FAIL;
    const plat::Rect clipArea = clip ? *clip : kWholePlane;
    if (!MeetsClip(clipArea, dx, dy)) return E_FAIL;
    // Quick view is tested before the add-in, so an outline replaces the content even when the
    // add-in is loaded. The result is E_FAIL although the outline was drawn.
    if (Document() && Document()->GetQuickView()) {
        DrawDesignOutline(dc, clipArea, dx, dy);
        return E_FAIL;
    }
    if (m_addIn) return m_addIn->Draw(dc, &clipArea, dx, dy);
    // A missing add-in shows its placeholder on screen while the document is designed or viewed,
    // but not to someone filling it in, nor on a printing context. Print draws a placeholder of
    // its own.
    const bool fillOut = WorkingMode() == 1 && Document() && Document()->GetFillOutMode();
    if (dc->IsPrinting() || fillOut) return E_FAIL;
    DrawPlaceholder(dc, dx, dy, kScreenPlaceholder);
    return S_OK;
}

// Draws just the add-in's shadow; Print calls it ahead of the body. A missing add-in or shadow
// style 0 gives E_FAIL, which Print ignores.
HRESULT CVlxExternalObjCo::PrintContent(plat::DeviceContext* dc, const plat::Rect* clip, LONG dx, LONG dy)
{
    if (!dc || !m_addIn || GetShadowStyle() == 0) return E_FAIL;
    if (dc->IsPrinting() && WorkingMode() == 1 && Document() && Document()->GetFillOutMode()) return E_FAIL;
    const plat::Rect clipArea = clip ? *clip : kWholePlane;
    return m_addIn->DrawShadow(dc, &clipArea, dx, dy);
}

HRESULT CVlxExternalObjCo::Print(plat::DeviceContext* dc, const plat::Rect* clip, LONG dx, LONG dy)
{
    if (!dc) return E_FAIL;
    // The shadow goes first so that the body covers it. Its result is dropped because an object
    // without a shadow must still print.
    static_cast<IDrawObject*>(this)->PrintContent(dc, clip, dx, dy);
    const plat::Rect clipArea = clip ? *clip : kWholePlane;
    if (!MeetsClip(clipArea, dx, dy)) return E_FAIL;
    if (m_addIn) return m_addIn->DrawAt(dc, &clipArea, dx, dy);
    DrawPlaceholder(dc, dx, dy, kPrintPlaceholder);
    return S_OK;
}

HRESULT CVlxExternalObjCo::AddToRegion(plat::Region*) { return E_FAIL; }

BOOL CVlxExternalObjCo::HitTest(const plat::Point* pt)
{
    if (!pt) return FALSE;
    if (m_addIn) return m_addIn->HitTest(pt->x, pt->y);
    // The rectangle is put in order before it grows, because inflating reversed corners would
    // shrink it. In design mode corners at 500 and 100 become 100..500 and then 60..540.
    plat::Rect area = Position(this).Normalized();
    if (WorkingMode() == 0) area.Inflate(kHitMargin, kHitMargin);
    return area.PtInRect(*pt) ? TRUE : FALSE;
}

HRESULT CVlxExternalObjCo::BeginTrack(LONG handle, uint8_t* flags, LONG* cx, LONG* cy, LONG* x1, LONG* y1, LONG* x2,
                                      LONG* y2)
{
    if (m_addIn) return m_addIn->BeginTrack(handle, flags, cx, cy, x1, y1, x2, y2);
    // The placeholder answers for handle 0 alone. Any other handle also returns S_OK, but the
    // caller's values stay as they were.
    if (handle != 0) return S_OK;
    const plat::Rect area = Position(this);
    // Both points receive the top left corner, while the extent goes out through cx and cy. Each
    // output may be null and is then skipped.
    if (x1) *x1 = area.left;
    if (x2) *x2 = area.left;
    if (y1) *y1 = area.top;
    if (y2) *y2 = area.top;
    if (cx) *cx = area.Width();
    if (cy) *cy = area.Height();
    // The four low bits are added to the flags and bits already set by the caller are kept.
    if (flags) *flags |= 0x0F;
    return S_OK;
}

BOOL CVlxExternalObjCo::TrackTo(LONG handle, LONG x0, LONG y0, LONG x, LONG y, uint8_t* flags, LONG* cx, LONG* cy)
{
    if (m_addIn) return m_addIn->TrackTo(handle, x0, y0, x, y, flags, cx, cy);
    // FALSE means that there is nothing to track: the handle is not 0 or the pointer is still at
    // its starting point. Otherwise the size is reported unchanged, since a placeholder can be
    // moved but not resized.
    if (handle != 0 || (x == x0 && y == y0)) return FALSE;
    const plat::Rect area = Position(this);
    if (cx) *cx = area.Width();
    if (cy) *cy = area.Height();
    if (flags) *flags |= 0x0F;
    return TRUE;
}

HRESULT CVlxExternalObjCo::DrawHandles(plat::DeviceContext* dc, LONG state)
{
    if (m_addIn) return m_addIn->DrawHandles(dc, state);
    if (!dc) return E_FAIL;
    plat::Size size(kHandleSize, kHandleSize);
    dc->LPtoDP(&size);
    // A mapping with a flipped axis gives a negative extent, but the squares below need a positive
    // size.
    size.cx = std::abs(size.cx);
    size.cy = std::abs(size.cy);
    // An odd size gives the square a middle pixel to put on the corner. A size of 8 becomes 9, so
    // a corner at 100 yields 96 to 105.
    if (size.cx % 2 == 0) ++size.cx;
    if (size.cy % 2 == 0) ++size.cy;
    const plat::Rect area = Position(this);
    plat::Point corners[4] = {
        {area.left, area.top}, {area.right, area.top}, {area.left, area.bottom}, {area.right, area.bottom}};
    dc->LPtoDP(corners, 4);

    plat::Pen pen(plat::PS_SOLID, 0, kPlaceholderHandles);
    plat::Brush brush(kPlaceholderHandles);
    const DeviceUnitsScope deviceUnits(dc);
    const CQorSelectObject selectPen(dc, &pen);
    const CQorSelectObject selectBrush(dc, &brush);
    // Drawing in XOR mode lets a second call with the same position and mapping erase the handles.
    // The previous mode is put back afterwards because the context belongs to the caller.
    const int oldRop = dc->SetROP2(plat::R2_XORPEN);
    for (const plat::Point& corner : corners) {
        const LONG left = corner.x - size.cx / 2;
        const LONG top = corner.y - size.cy / 2;
        dc->Rectangle(left, top, left + size.cx, top + size.cy);
    }
    dc->SetROP2(oldRop);
    return S_OK;
}
