#pragma once
// What the drawing kinds share when they draw: the fill-out modes, the shadow step,
// device widths, pattern fills of device regions and outlines stroked with a geometric
// pen.

#include "objects/api/RectBlocks.h"
#include "platform/com/ComBase.h"
#include "platform/gdi/Geometry.h"

#include <cstdint>
#include <vector>

namespace plat {
class DeviceContext;
class Region;
} // namespace plat
struct IFileComponent;

// Shadows are black, lightened in fill-out screen mode.
inline constexpr COLORREF kShapeShadowColour = 0x000000;
// White paper, behind images and in quick view.
inline constexpr COLORREF kWhiteColour = 0xFFFFFF;
// Table and cell lines without a line style show in design mode in this grey.
inline constexpr COLORREF kDesignNoLineColour = 0xC0C0C0;
// Design mode keeps at least this margin around a shape's repaint area.
inline constexpr LONG kShapeDesignMargin = 40;

// How an object's working mode and its document decide the look of what it draws.
struct ShapeDrawMode {
    bool fillOutScreen = false; // fill-in mode with the fill-out option, on screen: lightened
    bool fillOutPrint = false;  // the same on a printer: nothing drawn
    bool quickView = false;

    static ShapeDrawMode Of(plat::DeviceContext* dc, IFileComponent* document, int16_t workingMode);
};

// A fill as the mode shows it: plain white in quick view, lightened in fill-out mode on
// screen, as stored otherwise.
FillBlock ShapeFillLook(FillBlock fill, const ShapeDrawMode& mode);
// A line as the mode shows it: thin, solid and black in quick view at design time,
// lightened in fill-out mode on screen, as stored otherwise.
LineStyleBlock ShapeLineLook(LineStyleBlock line, const ShapeDrawMode& mode, int16_t workingMode);

// The shadow offset of a shadow width index in logical units: on screen at least one
// device pixel along x, the same value for both axes.
LONG ShadowStepLogical(plat::DeviceContext* dc, int16_t widthIndex);
// The shadow offset in device units on each axis, each at least one pixel on screen.
plat::Size ShadowStepDevice(plat::DeviceContext* dc, int16_t widthIndex);
// The shadow offset in logical units on each axis: on screen at least one device pixel
// along each.
plat::Size ShadowStepPerAxis(plat::DeviceContext* dc, int16_t widthIndex);
// Moves by the step in the direction of the shadow style (1 lower left, 2 lower right,
// 3 upper left, 4 upper right).
plat::Point ShadowDirection(int16_t style, plat::Size step);

// A logical width in device units along x (0 stays 0).
int DeviceWidth(plat::DeviceContext* dc, int logicalWidth);

// Fills region (device units), cut to the clip (logical units), with the utility
// component's pattern, brush origin at origin (device units). Nothing when the region is
// empty or the painter does not answer the pattern interface.
void FillShapeRegion(plat::DeviceContext* dc, plat::Region& region, const plat::Rect& clip, IUnknown* patternPainter,
                     const FillBlock& fill, plat::Point origin);

// Strokes the chain of device points with a geometric pen of the dash style, device
// width and colour; closed joins the last point to the first. Dash style 5 strokes
// nothing.
void StrokeShapePath(plat::DeviceContext* dc, const std::vector<plat::Point>& devicePoints, bool closed, int dashStyle,
                     int deviceWidth, COLORREF colour);
