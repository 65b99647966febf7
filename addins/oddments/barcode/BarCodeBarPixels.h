#pragma once
// A symbol's bars as one region of device pixels. Filling each bar through the device
// context converts its corners and its colour and walks the call chain once per bar (a
// stacked symbol has hundreds); on a 32-bit image the bars' corners are converted in one
// call and their pixels filled in one region, which paints exactly the pixels the bars'
// own fills would.

#include "platform/gdi/Geometry.h"
#include "platform/gdi/Region.h"

#include <vector>

namespace plat {
class DeviceContext;
} // namespace plat

// Whether region fills on dc write the image's pixels as the painter and the rectangle
// fills would: a 32-bit image target that is not printing, copying at pixel ratio 1.
bool FillsImageInPlace(const plat::DeviceContext& dc);

// The device pixels FillRect fills on dc for each of the logical rectangles.
plat::Region BarPixels(const plat::DeviceContext& dc, const std::vector<plat::Rect>& bars);
