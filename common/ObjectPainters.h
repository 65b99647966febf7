#pragma once
// The painters of an object's fill and border, with per-side and per-corner rules, and
// the selection handle and styled line drawn around objects.
//
// They take the object's stored blocks: from the rectangle block its side and corner
// masks, radii and rounding flag (its own rectangle is not used; callers pass the area to
// paint); the line style's width, dash style (5: no line) and colour; the fill's colours
// and pattern. A corner is rounded only when its bit is set, the rounding flag is on and
// both sides that meet there are drawn.

#include "objects/api/RectBlocks.h"
#include "platform/com/ComBase.h"
#include "platform/gdi/Geometry.h"

#include <cstdint>

namespace plat {
class DeviceContext;
class Region;
} // namespace plat

// The region (device units) of (left, top)-(right + extraX, bottom + extraY) with its
// rounded corners. FALSE for a null out.
BOOL CreateRoundCornerRgn(plat::Region* out, int left, int top, int right, int bottom, UINT sides, UINT corners,
                          BOOL rounded, int radiusX, int radiusY, int extraX, int extraY);

// Fills an object's fill area (rect in logical units, inset by half the border) with its
// pattern through the pattern painter's IQorPatternPopup::FillRgnWithPattern.
void FillRoundRectArea(plat::DeviceContext* dc, const plat::Rect& rect, const RectBlock& shape, const FillBlock& fill,
                       const plat::Rect& clip, IUnknown* patternPainter, int borderWidth);

// An object's border in logical units; radii already chosen by the caller.
void DrawBorderFrame(plat::DeviceContext* dc, const plat::Rect& rect, const RectBlock& shape,
                     const LineStyleBlock& line, int radiusX, int radiusY);
// The border of an object: converted to device units and drawn with DrawBorderDevice.
void DrawObjectBorder(plat::DeviceContext* dc, const plat::Rect& rect, const RectBlock& shape,
                      const LineStyleBlock& line);
// The border painter in device units (the context must be in MM_TEXT with origins 0);
// the line's width is in device units too.
void DrawBorderDevice(plat::DeviceContext* dc, const plat::Rect& deviceRect, const RectBlock& shape,
                      const LineStyleBlock& deviceLine, int radiusX, int radiusY);

// One straight line with the line style (nothing for style 5); dashed styles are one
// pixel wide.
void DrawStyledLine(plat::DeviceContext* dc, plat::Point from, plat::Point to, const LineStyleBlock& line);

// An inverted selection handle of 80 x 80 logical units centred on (x, y); FALSE and
// nothing drawn when the handle does not meet clip.
BOOL DrawSelectionHandle(plat::DeviceContext* dc, int x, int y, const plat::Rect& clip, BOOL hollow);
