// Objects glued to a guide: when a ruler moves a guide, the objects with an edge on its old
// position follow it as one resize step.
#include "designer/view/CVellumixView.h"

#include "common/VlxLayerBase.h"
#include "common/VlxObjBaseExV.h"
#include "common/VlxObjectBase.h"
#include "common/VlxPageBase.h"
#include "designer/model/ModelMessages.h"
#include "document/api/IFileComponent.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/IRectStyle.h"
#include "platform/com/ComPtr.h"
#include "platform/ui/WindowApi.h"

namespace {

// The handle codes that move one edge alone.
constexpr LONG kTopEdgeHandle = 5;
constexpr LONG kBottomEdgeHandle = 6;
constexpr LONG kLeftEdgeHandle = 7;
constexpr LONG kRightEdgeHandle = 8;

// Fetches the rectangle through the object's IRectStyle. An object without that interface gives
// false and so is neither glued nor moved; rect counts only when the result is true.
bool GluedRect(CVlxObjectBase* object, plat::Rect* rect)
{
    plat::ComPtr<IRectStyle> style;
    if (FAILED(object->Core()->QueryInterface(IID_IRectStyle, style.PutVoid())) || !style) return false;
    return SUCCEEDED(style->GetRect(rect));
}

} // namespace

// Works in two passes: it first collects every visible, unlocked object with an edge exactly at
// from, then moves them. The collected list lets one undo record, made before the first change,
// cover the whole step. alongX chooses left and right edges; otherwise top and bottom are
// compared.
void CVellumixView::MoveObjectsWithGuide(LONG from, LONG to, bool alongX)
{
    if (from == to || !m_component) return;
    CVlxPageBase* page = m_component->GetCurrentPageObject();
    if (!page) return;

    const auto nearEdge = [alongX](const plat::Rect& r) { return alongX ? r.left : r.top; };
    const auto farEdge = [alongX](const plat::Rect& r) { return alongX ? r.right : r.bottom; };
    UndoObjectList glued;
    for (CVlxLayerBase* layer : *page->GetLayerList()) {
        if (!layer->GetRecord()->visible) continue;
        for (CVlxObjectBase* object : *layer->GetObjectList()) {
            plat::Rect r;
            if (object->Core()->GetLocked() || !GluedRect(object, &r)) continue;
            if (nearEdge(r) == from || farEdge(r) == from) glued.push_back(object);
        }
    }
    if (glued.empty()) return;
    AddUndoRecord(kUndoResize, &glued, FALSE);

    const BOOL vertical = alongX ? TRUE : FALSE;
    const LONG offset = to - from;
    // The area is taken by value, so the conversion to client coordinates leaves the caller's
    // rectangle alone. Normalize puts the corners back in order should the mapping swap them.
    const auto invalidate = [this](plat::Rect area) {
        m_component->DocToClient(&area.left, &area.top);
        m_component->DocToClient(&area.right, &area.bottom);
        area.Normalize();
        plat::InvalidateRect(GetSafeHwnd(), &area, TRUE);
    };
    for (CVlxObjectBase* object : glued) {
        CVlxObjBaseExV* extension = object->GetExtension();
        plat::Rect r;
        if (!extension || !GluedRect(object, &r)) continue;
        plat::Rect before;
        // The area is taken before the move as well as after it, so that the old place is
        // repainted too.
        object->GetInvalidateRect(&before);
        // An object held by guides on both sides is stretched while its edges keep their order.
        LONG handle = 0;
        // With edges 100 and 300, a guide going from 100 to 150 and another guide at 300, only the
        // near edge moves, giving 150 to 300. Without the guide at 300 the whole object shifts by
        // 50, to 150 and 350. A target of 350 would pass the far edge, so the object shifts there
        // too.
        if (nearEdge(r) == from) {
            if (m_component->FindGuide(farEdge(r), vertical) >= 0 && farEdge(r) >= to)
                handle = alongX ? kLeftEdgeHandle : kTopEdgeHandle;
        } else if (m_component->FindGuide(nearEdge(r), vertical) >= 0 && to >= nearEdge(r)) {
            handle = alongX ? kRightEdgeHandle : kBottomEdgeHandle;
        }
        // SetBounds takes the edge's new position, OffsetBy the distance; the other axis gets 0 in
        // both.
        if (handle != 0) extension->SetBounds(handle, alongX ? to : 0, alongX ? 0 : to);
        else extension->OffsetBy(alongX ? offset : 0, alongX ? 0 : offset);
        plat::Rect after;
        object->GetInvalidateRect(&after);
        invalidate(before);
        invalidate(after);
    }
    SetModified(TRUE);
}
