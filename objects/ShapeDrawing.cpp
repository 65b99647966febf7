/*
 * Works out how shapes look in each mode and does the drawing they share. ShapeDrawMode::Of
 * condenses the document's options, the working mode and the device into flags, which the look
 * functions apply to copies of the stored fill and line. The shadow functions turn a width index
 * into an offset in logical or device units, and ShadowDirection gives it its signs.
 * FillShapeRegion and StrokeShapePath then paint in device units.
 */
#include "objects/ShapeDrawing.h"

#include "common/QorSelectObject.h"
#include "common/RoundingAndAngles.h"
#include "document/api/IFileComponent.h"
#include "common/ColorLightening.h"
#include "objects/api/ObjectBlocks.h"
#include "platform/com/ComPtr.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Region.h"
#include "services/utility/api/IQorPatternPopup.h"

#include <algorithm>
#include <cstdlib>

ShapeDrawMode ShapeDrawMode::Of(plat::DeviceContext* dc, IFileComponent* document, int16_t workingMode)
{
    ShapeDrawMode mode;
    if (!document) return mode;
    const bool fillOut = document->GetFillOutMode() && workingMode == 1;
    const bool printing = dc && dc->IsPrinting();
    // Without a device context neither fill-out flag is set, since screen and printer cannot be
    // told apart; quick view is still reported.
    mode.fillOutScreen = fillOut && dc && !printing;
    mode.fillOutPrint = fillOut && printing;
    mode.quickView = document->GetQuickView() != FALSE;
    return mode;
}

FillBlock ShapeFillLook(FillBlock fill, const ShapeDrawMode& mode)
{
    // Quick view is tested first, so it wins over lightening, and it drops the pattern along with
    // both colours.
    if (mode.quickView) return {kWhiteColour, static_cast<int32_t>(kWhiteColour), 0};
    if (mode.fillOutScreen) {
        fill.foreground = LightenColor(fill.foreground);
        fill.background = static_cast<int32_t>(LightenColor(static_cast<COLORREF>(fill.background)));
    }
    return fill;
}

LineStyleBlock ShapeLineLook(LineStyleBlock line, const ShapeDrawMode& mode, int16_t workingMode)
{
    // Unlike the fill, the line changes for quick view only in working mode 0. In other modes a
    // quick view line can still be lightened by the branch below.
    if (workingMode == 0 && mode.quickView) {
        line.width = 0;
        line.dashStyle = kDashSolid;
        line.colour = 0;
    } else if (mode.fillOutScreen) {
        line.colour = LightenColor(line.colour);
    }
    return line;
}

LONG ShadowStepLogical(plat::DeviceContext* dc, int16_t widthIndex)
{
    const LONG w = LineWidthFromIndex(static_cast<unsigned>(widthIndex));
    if (!dc || dc->IsPrinting()) return w;
    plat::Size step(w, 0);
    dc->LPtoDP(&step);
    // A width that rounds to 0 pixels is raised to 1, and converting back gives the logical size
    // of one pixel, so a thin shadow stays visible. The absolute values are needed because a
    // mapping may flip an axis.
    step = {std::max(1, std::abs(step.cx)), 0};
    dc->DPtoLP(&step);
    return std::abs(step.cx);
}

plat::Size ShadowStepDevice(plat::DeviceContext* dc, int16_t widthIndex)
{
    const LONG w = LineWidthFromIndex(static_cast<unsigned>(widthIndex));
    plat::Size step(w, w);
    if (!dc) return step;
    dc->LPtoDP(&step);
    step = {std::abs(step.cx), std::abs(step.cy)};
    // A printer keeps a step of 0 where the width rounds to nothing; only the screen gets the
    // one-pixel minimum.
    if (!dc->IsPrinting()) step = {std::max(1, step.cx), std::max(1, step.cy)};
    return step;
}

plat::Size ShadowStepPerAxis(plat::DeviceContext* dc, int16_t widthIndex)
{
    const LONG w = LineWidthFromIndex(static_cast<unsigned>(widthIndex));
    plat::Size step(w, w);
    // Here each axis makes the round trip on its own, so the two results can differ when the
    // horizontal and vertical scales do.
    if (!dc || dc->IsPrinting()) return step;
    dc->LPtoDP(&step);
    step = {std::max(1, std::abs(step.cx)), std::max(1, std::abs(step.cy))};
    dc->DPtoLP(&step);
    return {std::abs(step.cx), std::abs(step.cy)};
}

plat::Point ShadowDirection(int16_t style, plat::Size step)
{
    switch (style) {
    case kShadowLowerLeft: return {-step.cx, step.cy};
    case kShadowLowerRight: return {step.cx, step.cy};
    case kShadowUpperLeft: return {-step.cx, -step.cy};
    // Covers the upper right style and also every value outside the known ones.
    default: return {step.cx, -step.cy};
    }
}

int DeviceWidth(plat::DeviceContext* dc, int logicalWidth)
{
    if (!dc || logicalWidth == 0) return 0;
    plat::Size width(logicalWidth, 0);
    dc->LPtoDP(&width);
    return std::abs(width.cx);
}

void FillShapeRegion(plat::DeviceContext* dc, plat::Region& region, const plat::Rect& clip, IUnknown* patternPainter,
                     const FillBlock& fill, plat::Point origin)
{
    if (!dc || !patternPainter) return;
    plat::Rect deviceClip = clip.Normalized();
    dc->LPtoDP(&deviceClip);
    plat::Region visible;
    // Normalised a second time because the conversion to device units can swap top and bottom when
    // the mapping's y axis points up.
    visible.CreateRectRgnIndirect(deviceClip.Normalized());
    // The intersection is written back into the caller's region, which stays cut to the clip after
    // the call.
    region.CombineRgn(&region, &visible, plat::RGN_AND);
    if (region.IsEmpty()) return;
    plat::ComPtr<IQorPatternPopup> painter;
    if (FAILED(patternPainter->QueryInterface(IID_IQorPatternPopup, painter.PutVoid())) || !painter) return;
    painter->FillRgnWithPattern(dc, &region, fill.pattern, fill.foreground, static_cast<COLORREF>(fill.background),
                                origin.x, origin.y);
}

void StrokeShapePath(plat::DeviceContext* dc, const std::vector<plat::Point>& devicePoints, bool closed, int dashStyle,
                     int deviceWidth, COLORREF colour)
{
    if (!dc || devicePoints.empty() || dashStyle == kDashNone) return;
    const plat::LogBrush brush{plat::BS_SOLID, colour, 0};
    plat::Pen pen(plat::PS_GEOMETRIC | static_cast<UINT>(dashStyle), deviceWidth, brush);
    // Declared after the pen and therefore destroyed before it, so the selection ends while the
    // pen still exists.
    const CQorSelectObject selectPen(dc, &pen);
    dc->BeginPath();
    dc->MoveTo(devicePoints.front());
    if (devicePoints.size() > 1) dc->PolylineTo(devicePoints.data() + 1, static_cast<int>(devicePoints.size() - 1));
    // Closing the figure inside the path gives the last corner a proper line join; drawing back to
    // the first point would leave two end caps there.
    if (closed) dc->CloseFigure();
    dc->EndPath();
    dc->StrokePath();
}
