#pragma once
// The painters of an object's fill and border, with per-side and per-corner rules, and
// the selection handle and styled line drawn around objects.
//
// They read the object's rectangle data as the words of its blocks:
//   rectangle block (14 words): 0-3 the rectangle, 4 the side mask (1 left, 2 right,
//     4 top, 8 bottom), 5 the frame flag, 6 the corner mask (1 top-left, 2 top-right,
//     4 bottom-left, 8 bottom-right), 7 the vertical and 8 the horizontal corner radius,
//     13 the rounding flag;
//   line style (4 words): 0 width, 1 pen style (0-4; 5 no line), 2 colour;
//   fill (3 words): 0 foreground, 1 background (-2 transparent), 2 pattern key (16 with
//     background -2: no fill).
// A corner is rounded only when its bit is set, the rounding flag is on and both sides
// that meet there are drawn.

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
void FillRoundRectArea(plat::DeviceContext* dc, const plat::Rect& rect, const int32_t* rectBlock, const int32_t* fill,
                       const plat::Rect& clip, IUnknown* patternPainter, int borderWidth);

// An object's border in logical units; radii already chosen by the caller.
void DrawBorderFrame(plat::DeviceContext* dc, const plat::Rect& rect, const int32_t* rectBlock,
                     const int32_t* lineStyle, int radiusX, int radiusY);
// The border of an object: converted to device units and drawn with DrawBorderDevice.
void DrawObjectBorder(plat::DeviceContext* dc, const plat::Rect& rect, const int32_t* rectBlock,
                      const int32_t* lineStyle);
// The border painter in device units (the context must be in MM_TEXT with origins 0).
void DrawBorderDevice(plat::DeviceContext* dc, const plat::Rect& deviceRect, const int32_t* rectBlock,
                      const int32_t* deviceLineStyle, int radiusX, int radiusY);

// One straight line with the line style (nothing for style 5); dashed styles are one
// pixel wide.
void DrawStyledLine(plat::DeviceContext* dc, plat::Point from, plat::Point to, const int32_t* lineStyle);

// An inverted selection handle of 80 x 80 logical units centred on (x, y); FALSE and
// nothing drawn when the handle does not meet clip.
BOOL DrawSelectionHandle(plat::DeviceContext* dc, int x, int y, const plat::Rect& clip, BOOL hollow);
