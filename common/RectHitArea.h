#pragma once
// The area where a rectangle-shaped object answers hits: its rectangle (IRectStyle),
// normalised and grown by half its border width; at least 40 units in design mode, or in
// both modes when marginInBothModes.

#include "platform/gdi/Geometry.h"

struct IRectStyle;
struct IFileComponent;

plat::Rect RectHitArea(IRectStyle* style, IFileComponent* owner, bool marginInBothModes);
