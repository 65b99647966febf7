/*
 * Supplies the default selection behaviour of designer objects: handles, hit testing, cursors,
 * snapping and the ruler extent. Handle codes tie it together, since GetHandlePoints assigns them,
 * HitTestHandles returns them and SetTrackCursor picks a cursor by them. GetHandlePoints and
 * PtInObject are called virtually, so a derived kind that replaces them also changes drawing and
 * hit testing. Rectangle geometry comes from the object's style, while the containment tests use
 * the core's position box.
 */
#include "designer/model/VlxObjBaseEx.h"

#include "common/ObjectPainters.h"
#include "designer/model/DesignerCursors.h"
#include "designer/model/ModelMessages.h"
#include "designer/model/ObjectInterface.h"
#include "designer/model/ViewMessaging.h"
#include "document/api/IFileComponent.h"
#include "objects/api/IRectStyle.h"
#include "platform/gdi/DeviceContext.h"

VLX_IMPLEMENT_SERIAL(CVlxObjBaseEx, &CVlxObjBaseExV::ClassRecord(), 1)

CVlxObjBaseEx::CVlxObjBaseEx() = default;
CVlxObjBaseEx::~CVlxObjBaseEx() = default;

BOOL CVlxObjBaseEx::GetObjectRect(plat::Rect* rect) const
{
    // FALSE for an object without a rectangle style, which then gets no default handles or resize
    // cursors.
    const auto style = QueryObjectInterface<IRectStyle>(m_object, IID_IRectStyle);
    return style && SUCCEEDED(style->GetRect(rect)) ? TRUE : FALSE;
}

bool CVlxObjBaseEx::IsLocked() const { return Core() && Core()->GetLocked(); }

bool CVlxObjBaseEx::OutlineMode() const { return Document() && Document()->GetQuickEdit(); }

plat::Point CVlxObjBaseEx::DocToDevice(plat::DeviceContext* dc, plat::Point point) const
{
    if (dc) dc->LPtoDP(&point);
    return point;
}

plat::Point CVlxObjBaseEx::DeviceToDoc(plat::DeviceContext* dc, plat::Point point) const
{
    if (dc) dc->DPtoLP(&point);
    return point;
}

void CVlxObjBaseEx::ShowExtent(uint16_t flags)
{
    // The record lives on the stack, so its address holds only during this call. The flags travel
    // in the high word and 1 in the low word: flags 3 send 0x30001, while HideExtent sends 0.
    RulerExtentRecord record{flags, m_currentPoint.x, m_currentPoint.y, m_extent.cx, m_extent.cy};
    SendToView(Document(), RBM_SHOWEXTENT, (static_cast<plat::WPARAM>(flags) << 16) + 1,
               reinterpret_cast<plat::LPARAM>(&record));
}

void CVlxObjBaseEx::HideExtent() { SendToView(Document(), RBM_SHOWEXTENT, 0, 0); }

void CVlxObjBaseEx::GetHandlePoints(VlxHandleList* handles)
{
    if (!handles) return;
    handles->items.clear();
    plat::Rect r;
    if (!GetObjectRect(&r)) return;
    const LONG cx = (r.left + r.right) / 2;
    const LONG cy = (r.top + r.bottom) / 2;
    // Codes 1 to 4 are the corners and 5 to 8 the middles of the sides; the cursor choice in
    // SetTrackCursor depends on this numbering.
    handles->items = {{1, r.left, r.top, 0},     {2, r.right, r.top, 0}, {3, r.left, r.bottom, 0},
                      {4, r.right, r.bottom, 0}, {5, cx, r.top, 0},      {6, cx, r.bottom, 0},
                      {7, r.left, cy, 0},        {8, r.right, cy, 0}};
}

void CVlxObjBaseEx::Refresh() {}

void CVlxObjBaseEx::DrawHandles(plat::DeviceContext* dc, plat::Rect clip)
{
    if (!m_object || m_object->IsTableCellField()) return;
    VlxHandleList handles;
    GetHandlePoints(&handles);
    const BOOL locked = IsLocked() ? TRUE : FALSE;
    // Handles with a nonzero flag are listed but not drawn here.
    for (const VlxHandle& handle : handles.items)
        if (handle.flag == 0) DrawSelectionHandle(dc, handle.x, handle.y, clip, locked);
    DrawExtraHandles(dc);
}

BOOL CVlxObjBaseEx::SetTrackCursor(LONG hit)
{
    if (hit == 0) {
        plat::SetCursor(LoadDesignerCursor(kMoveCursor));
        return TRUE;
    }
    // Only the existence of a rectangle matters here, not its values.
    plat::Rect unused;
    if (!GetObjectRect(&unused)) return FALSE;
    int cursor = 0;
    switch (hit) {
    case 1:
    case 4: cursor = plat::IDC_SIZENWSE; break;
    case 2:
    case 3: cursor = plat::IDC_SIZENESW; break;
    case 5:
    case 6: cursor = plat::IDC_SIZENS; break;
    case 7:
    case 8: cursor = plat::IDC_SIZEWE; break;
    default: return FALSE;
    }
    plat::SetCursor(plat::LoadStandardCursor(cursor));
    return TRUE;
}

void CVlxObjBaseEx::DrawExtraHandles(plat::DeviceContext*) {}

void CVlxObjBaseEx::UpdatePosition() {}

void CVlxObjBaseEx::SnapPoint(LONG, plat::Point* point)
{
    if (point && Document()) Document()->SnapPoint(&point->x, &point->y);
}

BOOL CVlxObjBaseEx::IsInsideRect(plat::Rect rect)
{
    if (!Core()) return FALSE;
    plat::Rect p;
    Core()->GetPosition(&p.left, &p.top, &p.right, &p.bottom);
    p.Normalize();
    // Touching edges count as inside.
    return p.left >= rect.left && p.top >= rect.top && p.right <= rect.right && p.bottom <= rect.bottom;
}

LONG CVlxObjBaseEx::HitTestHandles(LONG x, LONG y)
{
    VlxHandleList handles;
    GetHandlePoints(&handles);
    // Handles are tested before the body, so they win where both overlap. A handle at (500,500)
    // catches 460 to 539 in each direction, as the right and bottom edges are excluded.
    for (const VlxHandle& h : handles.items)
        if (plat::Rect(h.x - 40, h.y - 40, h.x + 40, h.y + 40).PtInRect({x, y})) return h.code;
    if (m_object && m_object->HitTest(x, y)) return 0;
    // In quick view a point in the position box is enough, even if the object itself reports no
    // hit. The result 0 means the body and -1 a miss.
    if (Document() && Document()->GetQuickView() && PtInObject(x, y)) return 0;
    return -1;
}

BOOL CVlxObjBaseEx::PtInObject(LONG x, LONG y)
{
    if (!Core()) return FALSE;
    plat::Rect p;
    Core()->GetPosition(&p.left, &p.top, &p.right, &p.bottom);
    return p.PtInRect({x, y}) ? TRUE : FALSE;
}
