#include "common/ObjectPainters.h"

#include "common/DeviceUnitsScope.h"
#include "common/QorClipRect.h"
#include "common/QorSelectObject.h"
#include "platform/gdi/DeviceContext.h"
#include "services/utility/api/IQorPatternPopup.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The sides a corner needs drawn to be rounded.
UINT SidesOfCorner(UINT corner)
{
    switch (corner) {
    case kCornerTopLeft: return kSideLeft | kSideTop;
    case kCornerTopRight: return kSideRight | kSideTop;
    case kCornerBottomLeft: return kSideLeft | kSideBottom;
    default: return kSideRight | kSideBottom;
    }
}

bool CornerRounded(UINT corner, UINT sides, UINT corners, bool rounded)
{
    return rounded && (corners & corner) && (sides & SidesOfCorner(corner)) == SidesOfCorner(corner);
}

// The ratio of printer units to preview pixels when a preview prints; 1 otherwise.
void PrintScale(plat::DeviceContext* dc, int* sx, int* sy)
{
    *sx = *sy = 1;
    if (!dc->IsPrinting() || !dc->m_hDC || dc->m_hDC == dc->m_hAttribDC) return;
    plat::Size window;
    plat::Size viewport;
    {
        const DeviceUnitsScope deviceUnits(dc);
        window = dc->m_hDC->GetWindowExt();
        viewport = dc->m_hDC->GetViewportExt();
    }
    if (viewport.cx != 0) *sx = window.cx / viewport.cx;
    if (viewport.cy != 0) *sy = window.cy / viewport.cy;
}

// Device units for a border drawn with one shape call on one screen context, whose pen and
// brush are put back by their own guards: only the mapping changes, so only the mapping is
// put back (saving and restoring the whole state cost more than the border).
class DeviceMappingScope {
public:
    explicit DeviceMappingScope(plat::GdiContext* dc) : m_dc(dc), m_saved(dc->GetMapping())
    {
        m_dc->SetMapMode(plat::MM_TEXT);
        m_dc->SetWindowOrg(0, 0);
        m_dc->SetViewportOrg(0, 0);
    }
    ~DeviceMappingScope() { m_dc->SetMapping(m_saved); }
    DeviceMappingScope(const DeviceMappingScope&) = delete;
    DeviceMappingScope& operator=(const DeviceMappingScope&) = delete;

private:
    plat::GdiContext* m_dc;
    plat::Mapping m_saved;
};

// Whether PaintFrame draws the whole border with one RoundRect: all four sides, and the
// corners all rounded or none.
bool OneShapeFrame(const RectBlock& shape)
{
    const UINT corners = shape.corners & 0x0F;
    return (shape.sides & 0x0F) == 15 && (!shape.rounding || corners == 0 || corners == 0x0F);
}

plat::Rect ToDevice(plat::DeviceContext* dc, const plat::Rect& logical)
{
    plat::Rect r = logical;
    dc->LPtoDP(&r);
    return r.Normalized();
}

// A solid side with neither neighbour, drawn in device units, covers a band from the box's
// one end to the other, both taken: the rows (columns) its stroke takes about the edge. Filled as that rectangle it
// needs no clip, which a page description writes out in full with everything after it, and
// it takes the pixels the mirrored frame takes inside its clip. Only where the stroke of the
// other edge and of the mirrored ends stays out of the band's half of the box (a wide pen on a
// short box reaches over the middle), so the two agree. penWidth is 0 for a one-pixel pen.
bool FillLoneSides(plat::DeviceContext* dc, const plat::Rect& rect, UINT sides, bool across, int penWidth,
                   COLORREF colour)
{
    const int offset = penWidth / 2;
    const int thickness = std::max(penWidth, 1);
    const int along = across ? rect.Width() : rect.Height(); // the length of the band
    const int depth = across ? rect.Height() : rect.Width(); // from one edge to the other
    const int near = across ? rect.top : rect.left;
    const int far = across ? rect.bottom : rect.right;
    const int middle = near + depth / 2;
    // The quarters' clips take the box's far row and column too, so they meet on the middle.
    if (near - offset + thickness > middle || far - offset <= middle || thickness - offset > along + 1 ||
        along <= offset)
        return false;
    const plat::Brush brush(colour);
    const UINT nearSide = across ? kSideTop : kSideLeft;
    const UINT farSide = across ? kSideBottom : kSideRight;
    for (const UINT side : {nearSide, farSide}) {
        if (!(sides & side)) continue;
        const int edge = (side == nearSide ? near : far) - offset;
        const plat::Rect band = across ? plat::Rect(rect.left, edge, rect.right + 1, edge + thickness)
                                       : plat::Rect(edge, rect.top, edge + thickness, rect.bottom + 1);
        dc->FillRect(band, &brush);
    }
    return true;
}

// The shared frame painter: device mode mirrors a lone side's rectangle over the missing
// side; logical mode draws the lone side as a straight line.
void PaintFrame(plat::DeviceContext* dc, plat::Rect rect, const RectBlock& shape, const LineStyleBlock& line, int rx,
                int ry, bool deviceMode)
{
    rect.Normalize();
    const UINT sides = shape.sides & 0x0F;
    const UINT corners = shape.corners & 0x0F;
    const bool rounding = shape.rounding != 0;
    rx = std::clamp(rx, 0, rect.Width() / 2);
    ry = std::clamp(ry, 0, rect.Height() / 2);

    int sx = 1;
    int sy = 1;
    PrintScale(dc, &sx, &sy);
    const bool previewScale = sx != 1 || sy != 1;
    int width = line.width;
    if (deviceMode) width = std::min(width, rect.Width() / 2);
    const bool thin = width < 2 || (previewScale && (sx >= width || sy >= width));
    plat::Pen pen(line.dashStyle, thin ? 0 : width, line.colour);
    const CQorSelectObject selectPen(dc, &pen);
    const CQorSelectObject selectBrush(dc, plat::HOLLOW_BRUSH);

    const int right = rect.right + sx;
    const int bottom = rect.bottom + sy;
    int roundedCount = 0;
    for (UINT c : {kCornerTopLeft, kCornerTopRight, kCornerBottomLeft, kCornerBottomRight})
        roundedCount += CornerRounded(c, sides, corners, rounding) ? 1 : 0;

    if (sides == 15 && (roundedCount == 4 || roundedCount == 0)) {
        const int e = roundedCount == 4 ? 1 : 0;
        dc->RoundRect(rect.left, rect.top, right, bottom, 2 * rx * e, 2 * ry * e);
    } else {
        const int cx = rect.left + rect.Width() / 2;
        const int cy = rect.top + rect.Height() / 2;
        // Far enough outward to hold the outer half of the pen.
        const int reach = std::max(width, 1) + std::max(sx, sy) + 1;
        struct Quarter {
            UINT corner;
            UINT horizontalSide; // the top or bottom side
            UINT verticalSide;   // the left or right side
        };
        const Quarter quarters[4] = {{kCornerTopLeft, kSideTop, kSideLeft},
                                     {kCornerTopRight, kSideTop, kSideRight},
                                     {kCornerBottomLeft, kSideBottom, kSideLeft},
                                     {kCornerBottomRight, kSideBottom, kSideRight}};
        // A side with neither neighbour, drawn solid, is one straight stroke: its two
        // quarters go out as one clip and one rectangle mirrored both ways (a dashed side
        // keeps its quarters, whose patterns start where each quarter's rectangle starts).
        const bool solid = line.dashStyle == plat::PS_SOLID;
        const bool wholeH = deviceMode && solid && !(sides & (kSideLeft | kSideRight));
        const bool wholeV = deviceMode && solid && !(sides & (kSideTop | kSideBottom));
        if ((wholeH || wholeV) && !previewScale && dc->GetROP2() == plat::R2_COPYPEN &&
            FillLoneSides(dc, rect, sides, wholeH, thin ? 0 : width, line.colour))
            return;
        for (const Quarter& q : quarters) {
            const bool hasH = sides & q.horizontalSide;
            const bool hasV = sides & q.verticalSide;
            if (!hasH && !hasV) continue;
            const bool isLeft = q.verticalSide == kSideLeft;
            const bool isTop = q.horizontalSide == kSideTop;
            const bool acrossH = hasH && wholeH;
            const bool acrossV = hasV && wholeV;
            // The quarter on the right (below) was drawn with its partner.
            if ((acrossH && !isLeft) || (acrossV && !isTop)) continue;
            const int clipLeft = isLeft ? (hasV ? rect.left - reach : rect.left) : cx;
            const int clipRight = acrossH ? rect.right : isLeft ? cx : (hasV ? rect.right + reach : rect.right);
            const int clipTop = isTop ? (hasH ? rect.top - reach : rect.top) : cy;
            const int clipBottom = acrossV ? rect.bottom : isTop ? cy : (hasH ? rect.bottom + reach : rect.bottom);
            CQorClipRect guard(dc, clipLeft, clipTop, clipRight, clipBottom);
            if (hasH && hasV) {
                const int e = CornerRounded(q.corner, sides, corners, rounding) ? 1 : 0;
                dc->RoundRect(rect.left, rect.top, right, bottom, 2 * rx * e, 2 * ry * e);
            } else if (deviceMode) {
                // The frame mirrored over the missing side, so the present side keeps its
                // full width across the quarter.
                plat::Rect m(rect.left, rect.top, right, bottom);
                if (!hasH && isTop) m.top = 2 * rect.top - rect.bottom - sy;
                if ((!hasH && !isTop) || acrossV) m.bottom = 2 * rect.bottom - rect.top + sy;
                if (!hasV && isLeft) m.left = 2 * rect.left - rect.right - sx;
                if ((!hasV && !isLeft) || acrossH) m.right = 2 * rect.right - rect.left + sx;
                dc->Rectangle(m.left, m.top, m.right, m.bottom);
            } else if (hasV) {
                const int x = isLeft ? rect.left : rect.right;
                dc->MoveTo(x, isTop ? rect.top : rect.bottom);
                dc->LineTo(x, isTop ? cy + reach : cy - reach);
            } else {
                const int y = isTop ? rect.top : rect.bottom;
                dc->MoveTo(isLeft ? rect.left : rect.right, y);
                dc->LineTo(isLeft ? cx + reach : cx - reach, y);
            }
        }
    }
}

} // namespace

BOOL CreateRoundCornerRgn(plat::Region* out, int left, int top, int right, int bottom, UINT sides, UINT corners,
                          BOOL rounded, int radiusX, int radiusY, int extraX, int extraY)
{
    if (!out) return FALSE;
    const int r = right + extraX;
    const int b = bottom + extraY;
    if (!rounded || (corners & 0x0F) == 0) {
        out->CreateRectRgn(left, top, r, b);
        return TRUE;
    }
    plat::Region round;
    round.CreateRoundRectRgn(left, top, r, b, extraX + 2 * radiusX, extraY + 2 * radiusY);
    const int cx = left + (right - left) / 2;
    const int cy = top + (bottom - top) / 2;
    struct Quarter {
        UINT corner;
        plat::Rect box;
    };
    const Quarter quarters[4] = {{kCornerTopLeft, {left, top, cx, cy}},
                                 {kCornerTopRight, {cx, top, r, cy}},
                                 {kCornerBottomLeft, {left, cy, cx, b}},
                                 {kCornerBottomRight, {cx, cy, r, b}}};
    out->CreateRectRgn(0, 0, 0, 0);
    for (const Quarter& q : quarters) {
        plat::Region part;
        part.CreateRectRgnIndirect(q.box);
        if (CornerRounded(q.corner, sides, corners, rounded != FALSE)) part.CombineRgn(&part, &round, plat::RGN_AND);
        out->CombineRgn(out, &part, plat::RGN_OR);
    }
    return TRUE;
}

void FillRoundRectArea(plat::DeviceContext* dc, const plat::Rect& rect, const RectBlock& shape, const FillBlock& fill,
                       const plat::Rect& clip, IUnknown* patternPainter, int borderWidth)
{
    if (!dc || !patternPainter || fill.FillsNothing()) return;
    const UINT sides = shape.sides & 0x0F;
    if ((sides & (kSideLeft | kSideRight)) == (kSideLeft | kSideRight) && borderWidth >= rect.Width()) return;
    if ((sides & (kSideTop | kSideBottom)) == (kSideTop | kSideBottom) && borderWidth >= rect.Height()) return;

    const int half = borderWidth / 2;
    plat::Rect inner = rect;
    inner.Deflate(half, half);
    bool rounded = shape.rounding != 0;
    int radius = shape.radiusX - half;
    if (borderWidth >= shape.radiusX) {
        rounded = false;
        radius = 0;
    }
    const plat::Rect device = ToDevice(dc, inner);
    if (device.Width() <= 0 || device.Height() <= 0) return;
    plat::Size deviceRadius(radius, radius);
    dc->LPtoDP(&deviceRadius);

    int sx = 1;
    int sy = 1;
    PrintScale(dc, &sx, &sy);
    plat::Region area;
    CreateRoundCornerRgn(&area, device.left, device.top, device.right, device.bottom, sides, shape.corners, rounded,
                         std::abs(deviceRadius.cx), std::abs(deviceRadius.cy), sx, sy);

    // Without a border on a side, the fill reaches out to the object's own edge there.
    if (borderWidth > 0 && sides != 15) {
        const int topEdge = (sides & kSideTop) ? inner.top : rect.top;
        const int bottomEdge = (sides & kSideBottom) ? inner.bottom : rect.bottom;
        const int leftEdge = (sides & kSideLeft) ? inner.left : rect.left;
        const int rightEdge = (sides & kSideRight) ? inner.right : rect.right;
        const plat::Rect strips[4] = {{rect.left, topEdge, inner.left, bottomEdge},
                                      {inner.right, topEdge, rect.right, bottomEdge},
                                      {leftEdge, rect.top, rightEdge, inner.top},
                                      {leftEdge, inner.bottom, rightEdge, rect.bottom}};
        const UINT sideOf[4] = {kSideLeft, kSideRight, kSideTop, kSideBottom};
        for (int i = 0; i < 4; ++i) {
            if (sides & sideOf[i]) continue;
            plat::Rect d = ToDevice(dc, strips[i]);
            d.right += sx;
            d.bottom += sy;
            plat::Region strip;
            strip.CreateRectRgnIndirect(d);
            area.CombineRgn(&area, &strip, plat::RGN_OR);
        }
    }
    if (!dc->IsPrinting()) {
        plat::Region visible;
        visible.CreateRectRgnIndirect(ToDevice(dc, clip));
        area.CombineRgn(&area, &visible, plat::RGN_AND);
    }
    IQorPatternPopup* painter = nullptr;
    if (FAILED(patternPainter->QueryInterface(IID_IQorPatternPopup, reinterpret_cast<void**>(&painter))) || !painter)
        return;
    painter->FillRgnWithPattern(dc, &area, fill.pattern, fill.foreground, static_cast<COLORREF>(fill.background),
                                device.left, device.top);
    painter->Release();
}

void DrawBorderFrame(plat::DeviceContext* dc, const plat::Rect& rect, const RectBlock& shape,
                     const LineStyleBlock& line, int radiusX, int radiusY)
{
    if (!dc || line.dashStyle == kDashNone) return;
    PaintFrame(dc, rect, shape, line, radiusX, radiusY, false);
}

void DrawBorderDevice(plat::DeviceContext* dc, const plat::Rect& deviceRect, const RectBlock& shape,
                      const LineStyleBlock& deviceLine, int radiusX, int radiusY)
{
    if (!dc || deviceLine.dashStyle == kDashNone) return;
    PaintFrame(dc, deviceRect, shape, deviceLine, radiusX, radiusY, true);
}

void DrawObjectBorder(plat::DeviceContext* dc, const plat::Rect& rect, const RectBlock& shape,
                      const LineStyleBlock& line)
{
    // Without a side there is nothing to draw (a new label has none).
    if (!dc || line.dashStyle == kDashNone || (shape.sides & 0x0F) == 0) return;
    const plat::Rect device = ToDevice(dc, rect);
    plat::Size width(line.width, 0);
    dc->LPtoDP(&width);
    // The radii matter only where corners are rounded.
    const bool rounded = shape.rounding && (shape.corners & 0x0F) != 0;
    plat::Size radii;
    if (rounded) {
        radii = {shape.radiusX, shape.radiusY};
        dc->LPtoDP(&radii);
    }
    LineStyleBlock deviceLine = line;
    deviceLine.width = std::abs(width.cx);
    if (OneShapeFrame(shape) && !dc->IsPrinting() && dc->m_hDC && dc->m_hDC == dc->m_hAttribDC) {
        // A thin solid frame with square corners (most borders on the screen) goes straight
        // to the pixels the painter below would give it.
        const bool square = !rounded || radii.cx == 0 || radii.cy == 0;
        if (square && line.dashStyle == plat::PS_SOLID && std::min(deviceLine.width, device.Width() / 2) < 2 &&
            dc->m_hDC->ThinFrameInPlace({device.left, device.top, device.right + 1, device.bottom + 1}, line.colour))
            return;
        const DeviceMappingScope deviceUnits(dc->m_hDC);
        DrawBorderDevice(dc, device, shape, deviceLine, std::abs(radii.cx), std::abs(radii.cy));
        return;
    }
    const DeviceUnitsScope deviceUnits(dc);
    DrawBorderDevice(dc, device, shape, deviceLine, std::abs(radii.cx), std::abs(radii.cy));
}

void DrawStyledLine(plat::DeviceContext* dc, plat::Point from, plat::Point to, const LineStyleBlock& line)
{
    if (!dc || line.dashStyle == kDashNone) return;
    plat::Point points[2] = {from, to};
    dc->LPtoDP(points, 2);
    plat::Size width(line.width, 0);
    dc->LPtoDP(&width);
    const int style = line.dashStyle;
    plat::Pen pen(style, style == plat::PS_SOLID ? std::abs(width.cx) : 1, line.colour);
    // The pen is put back with the rest of the state when the scope ends.
    const DeviceUnitsScope deviceUnits(dc);
    dc->SelectObject(&pen);
    dc->MoveTo(points[0]);
    dc->LineTo(points[1]);
}

BOOL DrawSelectionHandle(plat::DeviceContext* dc, int x, int y, const plat::Rect& clip, BOOL hollow)
{
    if (!dc) return FALSE;
    constexpr int kHandle = 80;
    const plat::Rect square(x - kHandle / 2, y - kHandle / 2, x + kHandle / 2, y + kHandle / 2);
    if (!square.Intersects(clip.Normalized())) return FALSE;
    plat::Size size(kHandle, kHandle);
    dc->LPtoDP(&size);
    int w = std::abs(size.cx);
    int h = std::abs(size.cy);
    if (w % 2 == 0) ++w;
    if (h % 2 == 0) ++h;
    plat::Point centre(x, y);
    dc->LPtoDP(&centre);
    plat::Pen pen(plat::PS_SOLID, 1, plat::RGB(255, 255, 255));
    plat::Brush brush(hollow ? COLORREF{0} : COLORREF{0x00FFFF});
    // Pen, brush and raster operation are put back with the rest of the state.
    const DeviceUnitsScope deviceUnits(dc);
    dc->SelectObject(&pen);
    dc->SelectObject(&brush);
    dc->SetROP2(plat::R2_XORPEN);
    const int left = centre.x - w / 2;
    const int top = centre.y - h / 2;
    dc->Rectangle(left, top, left + w, top + h);
    return TRUE;
}
