/*
 * Carries out one step of a selection operation on one object: drawing, gathering bounds, moving
 * or comparing kinds. Results build up in rectangles or a flag that the caller owns and passes
 * again for the next object, so the caller sets their starting values. Drawing and moving go
 * through the object's extension, and an object without one is passed over.
 */
#include "designer/model/ObjectCallbacks.h"

#include "common/VlxObjectBase.h"
#include "designer/model/ObjectInterface.h"
#include "designer/model/VlxObjBaseEx.h"
#include "objects/api/IExternalObject.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/ShapewellClasses.h"

#include <algorithm>
#include <cstring>

namespace {

CVlxObjBaseExV* ExtensionOf(CVlxObjectBase* object) { return object ? object->GetExtension() : nullptr; }

plat::Rect PositionOf(CVlxObjectBase* object)
{
    plat::Rect r;
    if (object && object->Core()) object->Core()->GetPosition(&r.left, &r.top, &r.right, &r.bottom);
    return r;
}

// Edge by edge: the smaller left and top, the larger right and bottom.
void UniteEdges(plat::Rect* into, const plat::Rect& r)
{
    // The rectangle can only grow, so its starting value stays in the result: edges 0 to 0 united
    // with an object from 100 to 200 give 0 to 200, not 100 to 200. A null target is allowed,
    // which lets a caller gather just one of two bounds.
    if (!into) return;
    into->left = std::min(into->left, r.left);
    into->top = std::min(into->top, r.top);
    into->right = std::max(into->right, r.right);
    into->bottom = std::max(into->bottom, r.bottom);
}

} // namespace

void ObjectsCallbackDrawHandles(CVlxObjectBase* object, plat::DeviceContext* dc, plat::Rect* clip)
{
    if (CVlxObjBaseExV* extension = ExtensionOf(object)) extension->DrawHandles(dc, clip ? *clip : plat::Rect());
}

void ObjectsCallbackUnion(CVlxObjectBase* object, plat::Rect* a, plat::Rect* b)
{
    if (!object) return;
    UniteEdges(a, PositionOf(object));
    plat::Rect area;
    object->GetInvalidateRect(&area);
    UniteEdges(b, area);
}

void ObjectsCallbackUnionLocked(CVlxObjectBase* object, plat::Rect* locked, plat::Rect* unlocked)
{
    if (!object || !object->Core()) return;
    UniteEdges(object->Core()->GetLocked() ? locked : unlocked, PositionOf(object));
}

void ObjectsCallbackNone(CVlxObjectBase*, void*, void*) {}

void ObjectsCallbackMoveOutline(CVlxObjectBase* object, plat::DeviceContext* dc, const plat::Point* offset, BOOL xorPen,
                                plat::Rect* bounds)
{
    CVlxObjBaseExV* extension = ExtensionOf(object);
    if (!extension || !offset || *offset == plat::Point() || object->Core()->GetLocked()) return;
    extension->DrawMoveOutline(dc, offset->x, offset->y, bounds, xorPen, nullptr);
}

void ObjectsCallbackOffset(CVlxObjectBase* object, const plat::Point* offset, BOOL moveLocked)
{
    CVlxObjBaseExV* extension = ExtensionOf(object);
    if (!extension || !offset) return;
    // An object without a core counts as unlocked here and is still moved.
    if (!moveLocked && object->Core() && object->Core()->GetLocked()) return;
    extension->OffsetBy(offset->x, offset->y);
}

void ObjectsCallbackSameKind(CVlxObjectBase* object, CVlxObjectBase* other, BOOL* same)
{
    // One differing object settles the answer: once the flag is FALSE, later calls skip the
    // comparison and leave it so.
    if (same && *same && !IsSameObjectKind(object, other)) *same = FALSE;
}

BOOL IsEqualGuid16(const void* a, const void* b) { return std::memcmp(a, b, 16) == 0 ? TRUE : FALSE; }

bool IsSameObjectKind(CVlxObjectBase* a, CVlxObjectBase* b)
{
    if (!a || !b || !a->Core() || !b->Core()) return false;
    if (a->Core()->GetKind() != b->Core()->GetKind()) return false;
    if (!a->IsExternalType()) return true;
    const auto ea = QueryObjectInterface<IExternalObject>(a, IID_IExternalObject);
    const auto eb = QueryObjectInterface<IExternalObject>(b, IID_IExternalObject);
    // An external object that does not offer the interface matches nothing, not even itself.
    if (!ea || !eb) return false;
    uint8_t ia[40] = {}, ib[40] = {};
    ea->GetAddInIdentity(ia);
    eb->GetAddInIdentity(ib);
    // The identity is compared as two 16-byte identifiers, at offsets 0 and 16; the last 8 of the
    // 40 bytes play no part.
    return IsEqualGuid16(ia, ib) && IsEqualGuid16(ia + 16, ib + 16);
}
