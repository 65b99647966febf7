#pragma once
// Where the selection commands measure an object: its rectangle (IRectStyle's when the
// object has one, else its position) and its position.

#include "platform/gdi/Geometry.h"

class CVlxObjectBase;

plat::Rect ObjectRectOf(CVlxObjectBase* object);
plat::Rect ObjectPositionOf(CVlxObjectBase* object);
// Whether the object has IRectStyle.
bool HasRectStyle(CVlxObjectBase* object);
