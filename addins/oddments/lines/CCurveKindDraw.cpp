// Drawing a curve: its polyline and the fill of a closed curve, on screen and paper, its
// shadow, and its drag, track and rotate images.
#include "addins/oddments/lines/CCurveKind.h"

#include "addins/oddments/lines/ArrowLineDrawing.h"
#include "addins/oddments/lines/LineKindDrawing.h"
#include "addins/oddments/lines/OutlineExport.h"
#include "addins/oddments/lines/ShapePainting.h"
#include "addins/oddments/lines/VertexHandles.h"
#include "common/DeviceUnitsScope.h"
#include "common/PointGeometry.h"
#include "common/RoundingAndAngles.h"
#include "document/api/IFileComponent.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"

#include <algorithm>

// Callers hand in altered copies of the style. Only type and closing shape the polyline, so a copy
// that differs just in colour or width can still use the cached one; other copies are painted from
// the controls and leave the cache alone.
void CCurveKind::Paint(plat::DeviceContext* dc, const CurveStyle& style, const std::vector<plat::Point>& controls)
{
    if (style.curveType == m_style.curveType && style.closed == m_style.closed)
        PaintCurveOutline(dc, m_document.Get(), style, Drawn(controls));
    else PaintCurve(dc, m_document.Get(), style, controls);
}

bool CCurveKind::MeetsClip(const plat::Rect* clip, LONG dx, LONG dy)
{
    plat::Rect area;
    // The result is not tested: without points the area keeps its initial value, and the callers
    // check the points themselves.
    GetInvalidateRect(&area);
    return AreaMeetsClip(area, clip, dx, dy);
}

HRESULT CCurveKind::Draw(plat::DeviceContext* dc, const plat::Rect* clip, LONG dx, LONG dy)
{
    if (!dc) return E_FAIL;
    const DrawLook look = DrawLookOf(m_document.Get(), *dc);
    if (look == DrawLook::Refused) return E_FAIL;
    // A curve outside the clip reports E_FAIL just as a real failure does, so a caller can't tell
    // the two apart by the result.
    if (!MeetsClip(clip, dx, dy) || !HostComponent(m_host)) return E_FAIL;
    const auto points = Points();
    if (!points || m_style.lineStyle == 5) return E_FAIL;
    // This look paints nothing yet succeeds. It is tested after the clip and the line style, so
    // their failures are still reported.
    if (look == DrawLook::Unpainted) return S_OK;
    // The look of this device goes into a copy; written to m_style it would be stored with the
    // curve.
    CurveStyle style = m_style;
    ApplyFilledLook(style, look);
    // The shifted points are what the cache compares. A vertex at (10, 10) painted with dx = 5 is
    // kept as (15, 10), so a following hit test on the unshifted points computes the polyline
    // again.
    Paint(dc, style, OffsetPoints(points->vertices, dx, dy));
    return S_OK;
}

HRESULT CCurveKind::DrawAt(plat::DeviceContext* dc, const plat::Rect* clip, LONG dx, LONG dy)
{
    // A clipped or refused curve is no error for this caller, so the result of Draw is dropped.
    Draw(dc, clip, dx, dy);
    return S_OK;
}

HRESULT CCurveKind::DrawShadow(plat::DeviceContext* dc, const plat::Rect* clip, LONG dx, LONG dy)
{
    auto component = HostComponent(m_host);
    const auto points = Points();
    if (!dc || !component || !points) return E_FAIL;
    const plat::Point origin = ShadowOrigin(*component.Get(), dx, dy);
    // The clip is tested at the shadow's own offset, since the shadow may be visible where the
    // curve is not.
    if (!MeetsClip(clip, origin.x, origin.y)) return E_FAIL;
    CurveStyle style = m_style;
    ShadowFilled(style, ShadowLightened(m_document.Get(), *dc));
    Paint(dc, style, OffsetPoints(points->vertices, origin.x, origin.y));
    return S_OK;
}

CurveStyle CCurveKind::ImageStyle(plat::DeviceContext* dc) const
{
    return FilledImageStyle(m_style, *dc, QuickEditOn(m_document.Get()));
}

void CCurveKind::UniteImageArea(const CurveStyle& style, const std::vector<plat::Point>& controls,
                                plat::Rect* updateRect)
{
    // In quick edit the caller's update area is left as it was.
    if (!updateRect || QuickEditOn(m_document.Get())) return;
    // For type 1 the box of the controls is enough. Other types are measured along the drawn line,
    // because it may swing outside the controls.
    plat::Rect area = VertexBounds(style.curveType == 1 ? controls : DrawnPoints(style, controls));
    const int32_t margin = std::max(style.lineWidth, kLineDesignMargin);
    area.Inflate(margin, margin);
    UniteViewArea(m_document.Get(), area, updateRect);
}

HRESULT CCurveKind::DrawMoveImage(plat::DeviceContext* dc, LONG dx, LONG dy, BOOL xorMode, plat::Rect* updateRect,
                                  RulerMark** marks, LONG* markCount)
{
    const auto points = Points();
    if (!dc || !points || points->vertices.empty()) return E_FAIL;
    const CurveStyle style = ImageStyle(dc);
    const std::vector<plat::Point> moved = OffsetPoints(points->vertices, dx, dy);
    PaintDragImage(*dc, xorMode, [&] { Paint(dc, style, moved); });
    UniteImageArea(style, moved, updateRect);
    // The marks are optional: the image and its update area are complete before they are
    // considered.
    if (!marks || !markCount) return S_OK;
    // The marks follow the point that BeginTrack gives for handle 0: the first vertex of an open
    // curve, the drawn box of a closed one. The check for empty vertices above is what makes
    // front() valid.
    if (!m_style.closed) {
        HandOutRulerMarks(moved.front(), marks, markCount);
        return S_OK;
    }
    HandOutBoxRulerMarks(VertexBounds(DrawnPoints(m_style, moved)), marks, markCount);
    return S_OK;
}

HRESULT CCurveKind::DrawTrackImage(plat::DeviceContext* dc, LONG handle, LONG x, LONG y, plat::Rect* updateRect,
                                   RulerMark** marks, LONG* markCount)
{
    auto points = Points();
    // Handle 0 is refused because moving the whole curve is drawn by DrawMoveImage.
    if (!dc || !points || handle < 1 || handle > static_cast<LONG>(points->vertices.size())) return E_FAIL;
    const CurveStyle style = ImageStyle(dc);
    // Only the local copy of the points changes, handle 3 replacing vertices[2]. The host's list
    // keeps the old vertex until SetHandlePoint stores the new one.
    points->vertices[static_cast<size_t>(handle - 1)] = {x, y};
    PaintDragImage(*dc, false, [&] { Paint(dc, style, points->vertices); });
    UniteImageArea(style, points->vertices, updateRect);
    HandOutRulerMarks({x, y}, marks, markCount);
    return S_OK;
}

HRESULT CCurveKind::DrawRotateImage(plat::DeviceContext* dc, LONG handle, LONG x, LONG y, plat::Rect* updateRect)
{
    auto points = Points();
    // The turn is applied to a local copy and never stored; Rotate reads the host's points afresh
    // and turns those, so repeated images don't add up.
    if (!dc || !points || !TurnByFrameCorner(*points, handle, x, y, false)) return E_FAIL;
    const CurveStyle style = ImageStyle(dc);
    PaintDragImage(*dc, false, [&] { Paint(dc, style, points->vertices); });
    UniteImageArea(style, points->vertices, updateRect);
    return S_OK;
}

HRESULT CCurveKind::FillExportData(IDispatch* exportData, LONG dx, LONG dy, LONG)
{
    const auto points = Points();
    // As on screen: a curve without a line draws nothing, not even its fill.
    if (!points || m_style.lineStyle == 5) return E_FAIL;
    // A negative pattern means no fill and is exported as -2 in place of the background colour;
    // pattern 0 and above pass the colour on.
    OutlineExportStyle look{m_style.lineStyle, m_style.lineWidth, m_style.lineColour,
                            m_style.pattern >= 0 ? m_style.fillBackground : -2};
    // The polyline goes out unshifted with dx and dy beside it, so the cached one for the host's
    // points can be used as it is.
    return FillOutlineExportData(exportData, m_kind.exportId, Drawn(points->vertices), m_style.closed != 0, look, dx,
                                 dy);
}
