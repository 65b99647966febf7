// The external rectangle object's drawing: body and border around the add-in's drawing,
// clipped to the rectangle; its shadow, bounds and region.
#include "objects/CVlxExternalRectObjCo.h"
#include "objects/CInnerInterfaceCo.h"

#include "addins/api/IAddInObject.h"
#include "common/ObjectPainters.h"
#include "common/QorClipRect.h"
#include "common/RoundingAndAngles.h"
#include "document/api/IFileComponent.h"
#include "common/ColorLightening.h"
#include "objects/DrawingPlane.h"
#include "objects/ShapeDrawing.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Region.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr COLORREF kPlaceholderFrame = 0xC0C0C0;
// Least margin that GetBoundingRect adds around an object outside a table when the working mode is
// not 1.
constexpr LONG kDesignRepaintMargin = 80;

} // namespace

// Stored edges may come in either order, so they are put in order before the move: left 300 and
// right 100 with dx 50 give 150 to 350. The inner object must exist; it is not tested here.
plat::Rect CVlxExternalRectObjCo::ShapeRect(LONG dx, LONG dy) const
{
    const RectBlock& r = Inner()->Data().rect;
    return plat::Rect{r.left, r.top, r.right, r.bottom}.Normalized().Offsetted(dx, dy);
}

// False without a document or in a working mode other than 1, so callers need not test either
// first.
bool CVlxExternalRectObjCo::InFillOutMode() const
{
    return WorkingMode() == 1 && Document() && Document()->GetFillOutMode();
}

// The colour goes into a copy of the line style, so a lightened or shadow colour does not reach
// the stored data. The area is passed apart from the rectangle block because it may be moved,
// while the block still supplies sides, corners and radii.
void CVlxExternalRectObjCo::DrawBorder(plat::DeviceContext* dc, const plat::Rect& area, COLORREF colour)
{
    LineStyleBlock line = Inner()->Data().line;
    line.colour = colour;
    DrawObjectBorder(dc, area, Inner()->Data().rect, line);
}

// Paints from the bottom up: body, add-in, border. Lightening for fill-out mode applies to the
// screen only; when that mode prints, body and border are left out and just the add-in's drawing
// reaches the paper.
HRESULT CVlxExternalRectObjCo::Draw(plat::DeviceContext* dc, const plat::Rect* clip, LONG dx, LONG dy)
{
    if (!dc || FAILED(CVlxObjComponent::Draw(dc, clip, dx, dy))) return E_FAIL;
    const plat::Rect clipArea = clip ? *clip : kWholePlane;
    if (!MeetsClip(clipArea, dx, dy)) return E_FAIL;
    // Quick view ends in E_FAIL although the outline has been drawn, so that result does not mean
    // the device is untouched.
    if (Document() && Document()->GetQuickView()) {
        DrawDesignOutline(dc, clipArea, dx, dy);
        return E_FAIL;
    }
    const RectData& data = Inner()->Data();
    const plat::Rect area = ShapeRect(dx, dy);
    const bool fillOut = InFillOutMode();
    const bool printing = dc->IsPrinting();
    FillBlock fill = data.fill;
    COLORREF lineColour = data.line.colour;
    if (fillOut && !printing) {
        lineColour = LightenColor(lineColour);
        fill.foreground = LightenColor(fill.foreground);
        fill.background = static_cast<int32_t>(LightenColor(static_cast<COLORREF>(fill.background)));
    }
    IUnknown* painter = Document() ? Document()->GetImageComponent() : nullptr;
    if (!(fillOut && printing)) FillRoundRectArea(dc, area, data.rect, fill, clipArea, painter, 0);
    if (AddIn()) {
        const RectBlock& r = data.rect;
        // The clip object lives to the end of this block. Keep the border outside it, so that the
        // border is drawn after the clip's lifetime has ended.
        const CQorClipRect inside(dc, area.left, area.top, area.right, area.bottom, r.sides, r.corners, r.rounding,
                                  r.radiusX, r.radiusY);
        AddIn()->Draw(dc, &clipArea, dx, dy);
    }
    if (fillOut && printing) return S_OK;
    if (!AddIn() && !printing && data.rect.sides == 0) {
        // The placeholder shows where the object is even when it has no border.
        RectBlock shape = data.rect;
        // Shape and line are changed as copies: the object still has no sides in its data, and its
        // record and export are not affected by the placeholder frame.
        shape.sides = kAllSides;
        LineStyleBlock line = data.line;
        line.width = 0;
        line.colour = kPlaceholderFrame;
        DrawObjectBorder(dc, area, shape, line);
        return S_OK;
    }
    DrawBorder(dc, area, lineColour);
    return S_OK;
}

// Prints with the stored colours and has no fill-out case, unlike Draw. The add-in is called
// through DrawAt here, between body and border.
HRESULT CVlxExternalRectObjCo::Print(plat::DeviceContext* dc, const plat::Rect* clip, LONG dx, LONG dy)
{
    if (!dc) return E_FAIL;
    // This call draws the shadow, which has to lie under the body. Its result is ignored because
    // it returns E_FAIL for an object that simply has no shadow.
    static_cast<IDrawObject*>(this)->PrintContent(dc, clip, dx, dy);
    const plat::Rect clipArea = clip ? *clip : kWholePlane;
    if (!MeetsClip(clipArea, dx, dy)) return E_FAIL;
    const RectData& data = Inner()->Data();
    const plat::Rect area = ShapeRect(dx, dy);
    IUnknown* painter = Document() ? Document()->GetImageComponent() : nullptr;
    FillRoundRectArea(dc, area, data.rect, data.fill, clipArea, painter, 0);
    if (AddIn()) {
        const RectBlock& r = data.rect;
        const CQorClipRect inside(dc, area.left, area.top, area.right, area.bottom, r.sides, r.corners, r.rounding,
                                  r.radiusX, r.radiusY);
        AddIn()->DrawAt(dc, &clipArea, dx, dy);
    }
    DrawBorder(dc, area, data.line.colour);
    return S_OK;
}

// Draws the shadow: the same shape as the body, shifted and in the shadow colour, followed by the
// add-in's own shadow. Fill-out mode lightens it on screen and drops it when printing, as Draw
// does with the body.
HRESULT CVlxExternalRectObjCo::PrintContent(plat::DeviceContext* dc, const plat::Rect* clip, LONG dx, LONG dy)
{
    const int16_t style = GetShadowStyle();
    if (!dc || GetFrameFlag() == 0 || style == 0) return E_FAIL;
    const bool fillOut = InFillOutMode();
    if (fillOut && dc->IsPrinting()) return E_FAIL;

    const RectData& data = Inner()->Data();
    // The shadow offset is in document units on screen and printer alike.
    const LONG w = LineWidthFromIndex(static_cast<unsigned>(GetShadowOffset()));
    // One width serves both axes, and the style decides the direction. A move of (20, 20) with dx
    // 100 puts a left edge stored at 50 at 170.
    const plat::Point move = ShadowDirection(style, plat::Size(w, w));
    const plat::Rect area = ShapeRect(dx + move.x, dy + move.y);

    COLORREF shade = kShapeShadowColour;
    // A body without background keeps that marker here, so its shadow stays see-through between
    // the pattern lines too.
    int32_t background =
        data.fill.background == kNoBackground ? kNoBackground : static_cast<int32_t>(kShapeShadowColour);
    if (fillOut) {
        shade = LightenColor(shade);
        // The marker is not a colour; lightening it could turn it into one and fill the gaps.
        if (background != kNoBackground) background = static_cast<int32_t>(LightenColor(kShapeShadowColour));
    }
    const plat::Rect clipArea = clip ? *clip : kWholePlane;
    const FillBlock fill{shade, background, data.fill.pattern};
    // A fill that paints nothing is skipped, yet the border below still casts its shadow.
    if (!fill.FillsNothing()) {
        IUnknown* painter = Document() ? Document()->GetImageComponent() : nullptr;
        FillRoundRectArea(dc, area, data.rect, fill, clipArea, painter, 0);
    }
    DrawBorder(dc, area, shade);
    // The add-in gets the unshifted dx and dy, not the shadow's position. Without an add-in the
    // result is E_FAIL even though the shadow is painted.
    return AddIn() ? AddIn()->DrawShadow(dc, &clipArea, dx, dy) : E_FAIL;
}

// Gives the area to repaint, wider than the bare rectangle. With a line width of 10 the half is 5:
// working mode 1 adds 5 on each side, other modes add 80 outside a table and nothing inside one. A
// width of 200 gives 100 in both cases where a margin is added.
HRESULT CVlxExternalRectObjCo::GetBoundingRect(plat::Rect* out)
{
    if (!out) return E_FAIL;
    plat::Rect bounds = ShapeRect(0, 0);
    const LONG half = Inner()->Data().line.width / 2;
    if (WorkingMode() == 1) {
        bounds.Inflate(half, half);
    } else if (GetParentTableId() == 0) {
        const LONG margin = std::max(half, kDesignRepaintMargin);
        bounds.Inflate(margin, margin);
    }
    if (!AddIn()) {
        InflateRectForShadow(bounds);
        *out = bounds;
        return S_OK;
    }
    plat::Rect addInBounds = bounds;
    const HRESULT result = AddIn()->GetInvalidateRect(&addInBounds);
    // The union keeps the rectangle's own area even when the add-in reports a smaller one. The
    // shadow is added afterwards so that it extends the joined bounds.
    bounds = plat::Rect::Union(bounds, addInBounds);
    InflateRectForShadow(bounds);
    *out = bounds;
    // The bounds are written even when the add-in fails; its result is passed on unchanged.
    return result;
}

// Adds the rounded shape, in client pixels, to the caller's region. A patterned fill without
// background adds nothing and returns E_FAIL.
HRESULT CVlxExternalRectObjCo::AddToRegion(plat::Region* region)
{
    const RectData& data = Inner()->Data();
    if (data.fill.background == kNoBackground && data.fill.pattern != 0) return E_FAIL;
    if (!region || !Document()) return E_FAIL;
    LONG corners[4] = {data.rect.left, data.rect.top, data.rect.right, data.rect.bottom};
    Document()->DocToClient(&corners[0], &corners[1]);
    Document()->DocToClient(&corners[2], &corners[3]);
    plat::Rect pixels{corners[0], corners[1], corners[2], corners[3]};
    // Put in order only after conversion, because the stored corners may be swapped.
    pixels.Normalize();

    // Radii at the current zoom: the client distance of a radius-long step.
    LONG origin[2] = {0, 0};
    LONG radius[2] = {data.rect.radiusX, data.rect.radiusY};
    // Subtracting the converted origin cancels any scroll offset. If (0, 0) maps to (-30, 12) and
    // radii (200, 100) map to (70, 62), the pixel radii are 100 and 50.
    Document()->DocToClient(&origin[0], &origin[1]);
    Document()->DocToClient(&radius[0], &radius[1]);
    plat::Region area;
    if (!CreateRoundCornerRgn(&area, pixels.left, pixels.top, pixels.right, pixels.bottom, data.rect.sides,
                              data.rect.corners, data.rect.rounding, std::abs(radius[0] - origin[0]),
                              std::abs(radius[1] - origin[1]), 0, 0))
        return E_FAIL;
    region->CombineRgn(region, &area, plat::RGN_OR);
    return S_OK;
}
