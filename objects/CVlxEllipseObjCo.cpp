/*
 * Paints the ellipse inscribed in the object's rectangle, for drawing, for its shadow and for
 * print, and adds its area to a region. The three painting methods settle on a fill and an outline
 * and pass them to one helper, which does the work in device units. Draw adapts the stored look to
 * the current mode and leaves the shadow out, while Print paints the shadow first and then the
 * ellipse with its stored look.
 */
#include "objects/CVlxEllipseObjCo.h"

#include "common/DeviceUnitsScope.h"
#include "document/api/IFileComponent.h"
#include "common/ColorLightening.h"
#include "objects/DrawingPlane.h"
#include "objects/ShapeDrawing.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Region.h"

namespace {

constexpr COLORREF kQuickViewOutline = 0x808080;

} // namespace

void CVlxEllipseObjCo::PaintEllipse(plat::DeviceContext* dc, const plat::Rect& area, const plat::Rect& clip,
                                    const FillBlock* fill, const LineStyleBlock& outline)
{
    // The fill region and the outline share this one device rectangle, so they cannot round apart.
    // It is normalized because the mapping can turn an axis over.
    plat::Rect device = area;
    dc->LPtoDP(&device);
    device.Normalize();
    if (fill && !fill->FillsNothing()) {
        plat::Region shape;
        shape.CreateEllipticRgnIndirect(device);
        IUnknown* painter = Document() ? Document()->GetImageComponent() : nullptr;
        FillShapeRegion(dc, shape, clip, painter, *fill, {device.left, device.top});
    }
    if (outline.dashStyle == kDashNone) return;
    // The pen width is worked out before the switch to device units, while the context still has
    // the mapping that the logical width belongs to.
    plat::Pen pen(outline.dashStyle, DeviceWidth(dc, outline.width), outline.colour);
    DeviceUnitsScope deviceUnits(dc);
    dc->SelectObject(&pen);
    dc->SelectStockObject(plat::HOLLOW_BRUSH);
    dc->Ellipse(device);
}

HRESULT CVlxEllipseObjCo::Draw(plat::DeviceContext* dc, const plat::Rect* clip, LONG dx, LONG dy)
{
    if (!dc || !PassesDrawingGate(dc)) return E_FAIL;
    const plat::Rect area = clip ? *clip : kWholePlane;
    const ShapeDrawMode mode = ShapeDrawMode::Of(dc, Document(), WorkingMode());
    if (!MeetsClip(area, dx, dy) || mode.fillOutPrint) return E_FAIL;

    const FillBlock fill = ShapeFillLook(Data().fill, mode);
    LineStyleBlock outline = Data().line;
    // Quick view replaces the whole outline, so an ellipse whose border is kDashNone still shows a
    // grey line here.
    if (WorkingMode() == 0 && mode.quickView) {
        outline = {0, kDashSolid, kQuickViewOutline, outline.widthIndex};
    } else if (WorkingMode() == 1 && mode.fillOutScreen) {
        outline.colour = LightenColor(outline.colour);
    }
    // Nothing filled stays nothing filled, whatever the mode does to the colours.
    PaintEllipse(dc, ShapeRect(dx, dy), area, Data().fill.FillsNothing() ? nullptr : &fill, outline);
    return S_OK;
}

// Paints the shadow alone: the same ellipse moved by one shadow step, in a single shade. E_FAIL
// also means there is simply no shadow to paint. An unfilled ellipse casts just an outline.
HRESULT CVlxEllipseObjCo::PrintContent(plat::DeviceContext* dc, const plat::Rect* clip, LONG dx, LONG dy)
{
    const int16_t shadow = GetShadowStyle();
    if (!dc || shadow <= kShadowNone || shadow > kShadowUpperRight) return E_FAIL;
    const ShapeDrawMode mode = ShapeDrawMode::Of(dc, Document(), WorkingMode());
    if (mode.quickView || mode.fillOutPrint) return E_FAIL;

    const LONG w = ShadowStepLogical(dc, GetShadowOffset());
    const plat::Point move = ShadowDirection(shadow, {w, w});
    const COLORREF shade = mode.fillOutScreen ? LightenColor(kShapeShadowColour) : kShapeShadowColour;
    const FillBlock& own = Data().fill;
    const FillBlock fill{shade, own.background == kNoBackground ? kNoBackground : static_cast<int32_t>(shade),
                         own.pattern};
    // The shadow's outline is solid whatever the border's dash style.
    const LineStyleBlock outline{Data().line.width, kDashSolid, shade, Data().line.widthIndex};
    PaintEllipse(dc, ShapeRect(dx + move.x, dy + move.y), clip ? *clip : kWholePlane,
                 own.FillsNothing() ? nullptr : &fill, outline);
    return S_OK;
}

HRESULT CVlxEllipseObjCo::Print(plat::DeviceContext* dc, const plat::Rect* clip, LONG dx, LONG dy)
{
    if (!dc) return E_FAIL;
    // The shadow goes first so that the ellipse covers it. Its result is ignored, since an ellipse
    // without a shadow must still print.
    static_cast<IDrawObject*>(this)->PrintContent(dc, clip, dx, dy);
    const plat::Rect area = clip ? *clip : kWholePlane;
    if (!MeetsClip(area, dx, dy)) return E_FAIL;
    PaintEllipse(dc, ShapeRect(dx, dy), area, &Data().fill, Data().line);
    return S_OK;
}

HRESULT CVlxEllipseObjCo::AddToRegion(plat::Region* region)
{
    const FillBlock& fill = Data().fill;
    // A fill without a background counts as covering only when its pattern is 0; otherwise the
    // caller's region stays as it was.
    if (fill.background == kNoBackground && fill.pattern != 0) return E_FAIL;
    if (!region || !Document()) return E_FAIL;
    const RectBlock& block = Data().rect;
    LONG corners[4] = {block.left, block.top, block.right, block.bottom};
    Document()->DocToClient(&corners[0], &corners[1]);
    Document()->DocToClient(&corners[2], &corners[3]);
    plat::Region shape;
    shape.CreateEllipticRgnIndirect(plat::Rect{corners[0], corners[1], corners[2], corners[3]}.Normalized());
    region->CombineRgn(region, &shape, plat::RGN_OR);
    return S_OK;
}
