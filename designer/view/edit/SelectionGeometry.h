#pragma once
// Where the selection commands measure an object: its rectangle (IRectStyle's when the
// object has one, else its position) and its position.

#include "platform/com/ComBase.h"
#include "platform/gdi/Geometry.h"

class CVlxObjectBase;

// The code of CVlxObjBaseExV::SetBounds that sets a width and a height (0 keeps either).
inline constexpr LONG kSetSizeCode = -2000;

plat::Rect ObjectRectOf(CVlxObjectBase* object);
plat::Rect ObjectPositionOf(CVlxObjectBase* object);
// Whether the object has IRectStyle.
bool HasRectStyle(CVlxObjectBase* object);
