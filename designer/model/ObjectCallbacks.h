#pragma once
// The functions the view's selection calls for every selected object (its for-each
// operations pass their remaining arguments on unchanged), and the same-kind test they
// share with attribute copying.

#include "platform/com/ComBase.h"
#include "platform/gdi/Geometry.h"

class CVlxObjectBase;
namespace plat {
class DeviceContext;
}

// The extension's handles.
void ObjectsCallbackDrawHandles(CVlxObjectBase* object, plat::DeviceContext* dc, plat::Rect* clip);
// a takes in the object's position, b its repaint area.
void ObjectsCallbackUnion(CVlxObjectBase* object, plat::Rect* a, plat::Rect* b);
// The position goes into locked or unlocked, as the object is.
void ObjectsCallbackUnionLocked(CVlxObjectBase* object, plat::Rect* locked, plat::Rect* unlocked);
void ObjectsCallbackNone(CVlxObjectBase* object, void* first, void* second);
// An unlocked object's outline moved by offset (nothing for a zero offset).
void ObjectsCallbackMoveOutline(CVlxObjectBase* object, plat::DeviceContext* dc, const plat::Point* offset, BOOL xorPen,
                                plat::Rect* bounds);
// Moves the object unless it is locked and moveLocked is 0.
void ObjectsCallbackOffset(CVlxObjectBase* object, const plat::Point* offset, BOOL moveLocked);
// *same stays TRUE only while every object is of other's kind (and add-in kind).
void ObjectsCallbackSameKind(CVlxObjectBase* object, CVlxObjectBase* other, BOOL* same);

BOOL IsEqualGuid16(const void* a, const void* b);
// The same kind code and, for external kinds, the same add-in class and kind identifiers.
bool IsSameObjectKind(CVlxObjectBase* a, CVlxObjectBase* b);
