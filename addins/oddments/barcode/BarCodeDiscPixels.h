#pragma once
// The pixels of a MaxiCode's bull's-eye discs, without filling each one through the
// painter. A disc's box lands on whole device pixels, so the pixels the painter fills for it
// depend only on the box's size: each size is filled once through the device context's own
// ellipse on a scratch image and its pixels kept, shared by every symbol drawn after.

#include "platform/gdi/Geometry.h"
#include "platform/gdi/Region.h"

#include <optional>

// The pixels Ellipse fills, without a pen, for the box with the given device corners;
// nothing when the box is too large to keep.
std::optional<plat::Region> DiscPixels(const plat::Rect& deviceBox);
