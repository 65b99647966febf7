// Drawing a circle: its outline and pattern fill, on screen and paper, its shadow, and its
// drag, track and rotate images.
#include "addins/oddments/lines/CCircleKind.h"

#include "addins/oddments/lines/ArrowLineDrawing.h"
#include "addins/oddments/lines/HostPointList.h"
#include "addins/oddments/lines/LineKindDrawing.h"
#include "addins/oddments/lines/OutlineExport.h"
#include "addins/oddments/lines/ShapePainting.h"
#include "common/RoundingAndAngles.h"
#include "document/api/IFileComponent.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Region.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int64_t kArcMarkRadius = 40; // units: an 80 x 80 disc on each arc end

// Works on a copy, so painting at an offset never moves the stored circle. The sums are made in 64
// bits before they are brought back to int.
CircleGeometry OffsettedGeometry(CircleGeometry g, LONG dx, LONG dy)
{
    for (auto& p : g.p) {
        p.x = SaturateToInt(int64_t{p.x} + dx);
        p.y = SaturateToInt(int64_t{p.y} + dy);
    }
    return g;
}

std::vector<plat::Point> FrameCorners(const CircleGeometry& g)
{
    return {CirclePoint(g, 0), CirclePoint(g, 1), CirclePoint(g, 2), CirclePoint(g, 3)};
}

} // namespace

// A geometry that differs from the kept one, such as a drag image or an offset copy, is outlined
// for this paint alone. It does not replace m_cache, so hit tests on the stored circle need no
// rebuilding after it.
void CCircleKind::Paint(plat::DeviceContext* dc, const CircleStyle& style, CircleGeometry geometry)
{
    // The outline kept for hit tests serves every paint of the same geometry.
    if (m_cache.valid && m_cache.subType == m_subType &&
        std::memcmp(&m_cache.geometry, &geometry, sizeof geometry) == 0)
        PaintCircleOutline(dc, m_document.Get(), style, m_cache.outline.points, m_subType);
    else PaintCircle(dc, m_document.Get(), style, geometry, m_subType);
}

bool CCircleKind::MeetsClip(const plat::Rect* clip, LONG dx, LONG dy)
{
    plat::Rect area;
    // Without a host component there is no area to compare, and the circle counts as outside the
    // clip.
    if (FAILED(GetInvalidateRect(&area))) return false;
    return AreaMeetsClip(area, clip, dx, dy);
}

HRESULT CCircleKind::Draw(plat::DeviceContext* dc, const plat::Rect* clip, LONG dx, LONG dy)
{
    if (!dc) return E_FAIL;
    const DrawLook look = DrawLookOf(m_document.Get(), *dc);
    if (look == DrawLook::Refused) return E_FAIL;
    if (!MeetsClip(clip, dx, dy)) return E_FAIL;
    // Drawing generates the outline: the drawn radii and flagged arc ends follow it.
    Outline();
    if (look == DrawLook::Unpainted) return S_OK;
    // The style is read after Outline, which may just have replaced the radii that Style copies.
    CircleStyle style = Style();
    ApplyFilledLook(style, look);
    // The geometry is also taken only now, so arc ends moved by Outline are the ones painted.
    Paint(dc, style, OffsettedGeometry(m_geometry, dx, dy));
    return S_OK;
}

BOOL CCircleKind::DrawHandles(plat::DeviceContext* dc, LONG)
{
    // A full circle has no arc ends to mark. The result is FALSE on every path, also after marks
    // have been drawn, so it does not tell the caller whether there were any.
    if (!dc || m_subType == kCircleFull || m_subType < 0 || m_subType > 3) return FALSE;
    // The host passes no clip: the context's own clip box decides which marks to draw.
    plat::Rect clip;
    const bool clipped = dc->GetClipBox(&clip) != plat::RGN_ERROR;
    std::vector<plat::Rect> marks;
    for (int index : {8, 9}) {
        const plat::Point p = CirclePoint(m_geometry, index);
        plat::Rect mark{SaturateToInt(int64_t{p.x} - kArcMarkRadius), SaturateToInt(int64_t{p.y} - kArcMarkRadius),
                        SaturateToInt(int64_t{p.x} + kArcMarkRadius), SaturateToInt(int64_t{p.y} + kArcMarkRadius)};
        // The mark is compared with the clip box while both are in logical units; conversion to
        // device units follows. An arc end at (1000, 500) gives a mark from 960 to 1040 by 460 to
        // 540.
        if (clipped && !mark.Intersects(clip)) continue;
        dc->LPtoDP(&mark);
        // A mapping whose axis runs upwards swaps top and bottom in the conversion, so the
        // rectangle is put in order again.
        marks.push_back(mark.Normalized());
    }
    if (marks.empty()) return FALSE;
    plat::Pen pen(plat::PS_SOLID, 1, 0xFFFFFF);
    plat::Brush brush;
    brush.CreateSolidBrush(0xFF0000);
    LineStrokeScope deviceUnits(dc);
    // XOR lets a second call with the same marks take them off the screen, without repainting what
    // lies below.
    dc->SetROP2(plat::R2_XORPEN);
    dc->SelectObject(&pen);
    dc->SelectObject(&brush);
    for (const plat::Rect& mark : marks) dc->Ellipse(mark);
    return FALSE;
}

HRESULT CCircleKind::DrawAt(plat::DeviceContext* dc, const plat::Rect* clip, LONG dx, LONG dy)
{
    // The result is ignored so that a circle outside the clip, for which Draw returns E_FAIL, does
    // not count as a failure for this caller.
    Draw(dc, clip, dx, dy);
    return S_OK;
}

HRESULT CCircleKind::DrawShadow(plat::DeviceContext* dc, const plat::Rect* clip, LONG dx, LONG dy)
{
    auto component = HostComponent(m_host);
    if (!dc || !component) return E_FAIL;
    const plat::Point origin = ShadowOrigin(*component.Get(), dx, dy);
    // The shadow's own offset decides whether it meets the clip; it may be visible while the
    // circle is not.
    if (!MeetsClip(clip, origin.x, origin.y)) return E_FAIL;
    CircleStyle style = Style();
    // The shadow's colours go into the local style only, so the host's line and fill stay as they
    // are.
    ShadowFilled(style, ShadowLightened(m_document.Get(), *dc));
    Paint(dc, style, OffsettedGeometry(m_geometry, origin.x, origin.y));
    return S_OK;
}

// The context is dereferenced, so callers must rule out a null one first. The three image methods
// do so before they ask for a style.
std::optional<CircleStyle> CCircleKind::ImageStyle(plat::DeviceContext* dc)
{
    return FilledImageStyle(Style(), *dc, QuickEditOn(m_document.Get()));
}

void CCircleKind::UniteImageArea(const CircleStyle& style, const CircleGeometry& image, plat::Rect* updateRect)
{
    // Quick edit reports no area here, so the caller's rectangle is left as it came in.
    if (!updateRect || QuickEditOn(m_document.Get())) return;
    const int32_t margin = std::max(style.lineWidth, kLineDesignMargin);
    // The corners of the frame enclose the whole ellipse, so the area also covers the parts that
    // an arc or pie leaves out.
    plat::Rect area = VertexBounds(FrameCorners(image));
    area.Inflate(margin, margin);
    UniteViewArea(m_document.Get(), area, updateRect);
}

HRESULT CCircleKind::DrawMoveImage(plat::DeviceContext* dc, LONG dx, LONG dy, BOOL xorMode, plat::Rect* updateRect,
                                   RulerMark** marks, LONG* markCount)
{
    if (!dc) return E_FAIL;
    const CircleStyle style = *ImageStyle(dc);
    const CircleGeometry moved = OffsettedGeometry(m_geometry, dx, dy);
    PaintDragImage(*dc, xorMode, [&] { Paint(dc, style, moved); });
    UniteImageArea(style, moved, updateRect);
    // The box of the stored outline is shifted rather than outlining the moved copy again, since a
    // move does not change its shape. It is worked out only when the caller wants the marks and
    // their count.
    if (marks && markCount) HandOutBoxRulerMarks(VertexBounds(Outline().points).Offsetted(dx, dy), marks, markCount);
    return S_OK;
}

HRESULT CCircleKind::DrawTrackImage(plat::DeviceContext* dc, LONG handle, LONG x, LONG y, plat::Rect* updateRect,
                                    RulerMark** marks, LONG* markCount)
{
    // Dragged relies on this range check and does not make one itself.
    if (!dc || handle < 100 || handle > 109) return E_FAIL;
    const CircleStyle style = *ImageStyle(dc);
    CircleGeometry copy = Dragged(handle, x, y);
    const plat::Point before = CircleCentre(m_geometry);
    const plat::Point after = CircleCentre(copy);
    // The arc ends follow the centre as they do in SetHandlePoint, so they do not jump when the
    // drag is finished. Corners are not reordered here, and m_geometry stays unchanged.
    for (int i : {8, 9}) {
        const plat::Point p = CirclePoint(copy, i);
        SetCirclePoint(
            copy, i,
            {SaturateToInt(int64_t{p.x} + after.x - before.x), SaturateToInt(int64_t{p.y} + after.y - before.y)});
    }
    PaintDragImage(*dc, false, [&] { Paint(dc, style, copy); });
    UniteImageArea(style, copy, updateRect);
    HandOutRulerMarks({x, y}, marks, markCount);
    return S_OK;
}

HRESULT CCircleKind::DrawRotateImage(plat::DeviceContext* dc, LONG handle, LONG x, LONG y, plat::Rect* updateRect)
{
    // The context is tested before the rotation is computed, and Rotated itself refuses handles
    // other than the four corners. Both cases leave the result empty and end in E_FAIL.
    const auto turned = dc ? Rotated(handle, x, y) : std::nullopt;
    if (!turned) return E_FAIL;
    const CircleStyle style = *ImageStyle(dc);
    PaintDragImage(*dc, false, [&] { Paint(dc, style, *turned); });
    UniteImageArea(style, *turned, updateRect);
    return S_OK;
}

HRESULT CCircleKind::FillExportData(IDispatch* exportData, LONG dx, LONG dy, LONG)
{
    const CircleStyle style = Style();
    // An arc is exported as an open line, while a full circle, pie or chord is closed from its
    // last point to its first.
    const bool closed = m_subType != kCircleArc;
    // A negative pattern index exports -2 in the place of the background colour; from 0 upwards
    // the colour itself is passed on.
    OutlineExportStyle look{style.lineStyle, style.lineWidth, style.lineColour,
                            style.pattern >= 0 ? style.fillBackground : -2};
    return FillOutlineExportData(exportData, m_kind.exportId, Outline().points, closed, look, dx, dy);
}
