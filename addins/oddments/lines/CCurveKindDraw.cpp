// Drawing a curve: its polyline and the fill of a closed curve, on screen and paper, its
// shadow, and its drag, track and rotate images.
#include "addins/oddments/lines/CCurveKind.h"

#include "addins/oddments/lines/ArrowLineDrawing.h"
#include "addins/oddments/lines/LineKindSupport.h"
#include "addins/oddments/lines/ShapePainting.h"
#include "addins/oddments/lines/VertexHandles.h"
#include "common/DeviceUnitsScope.h"
#include "common/PointGeometry.h"
#include "common/RoundingAndAngles.h"
#include "document/api/IFileComponent.h"
#include "platform/com/TaskMemory.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"

#include <algorithm>

namespace {

constexpr plat::Rect kCurveNoClip{-30000, -30000, 30000, 30000};

std::vector<plat::Point> OffsettedPoints(std::vector<plat::Point> points, LONG dx, LONG dy)
{
    for (plat::Point& p : points) {
        p.x = SaturateToInt(int64_t{p.x} + dx);
        p.y = SaturateToInt(int64_t{p.y} + dy);
    }
    return points;
}

void LightenCurve(CurveStyle& style, double k)
{
    style.lineColour = LightenColour(style.lineColour, k);
    style.fillForeground = LightenColour(style.fillForeground, k);
    if (style.fillBackground != -2)
        style.fillBackground = static_cast<int32_t>(LightenColour(static_cast<COLORREF>(style.fillBackground), k));
}

} // namespace

void CCurveKind::Paint(plat::DeviceContext* dc, const CurveStyle& style, const std::vector<plat::Point>& controls)
{
    if (style.curveType == m_style.curveType && style.closed == m_style.closed)
        PaintCurveOutline(dc, m_document.Get(), style, Drawn(controls));
    else
        PaintCurve(dc, m_document.Get(), style, controls);
}

bool CCurveKind::MeetsClip(const plat::Rect* clip, LONG dx, LONG dy)
{
    plat::Rect area;
    GetInvalidateRect(&area);
    return area.Offsetted(dx, dy).Intersects(clip ? *clip : kCurveNoClip);
}

HRESULT CCurveKind::Draw(plat::DeviceContext* dc, const plat::Rect* clip, LONG dx, LONG dy)
{
    if (!dc) return E_FAIL;
    const int16_t mode = WorkingModeOf(m_document.Get());
    const bool fillOut = m_document && m_document->GetFillOutMode();
    if (dc->IsPrinting() && fillOut && mode == 1) return E_FAIL;
    if (!MeetsClip(clip, dx, dy) || !HostComponent(m_host)) return E_FAIL;
    const auto points = Points();
    if (!points || m_style.lineStyle == 5) return E_FAIL;
    CurveStyle style = m_style;
    if (mode != 0) {
        if (fillOut) {
            if (dc->IsPrinting()) return S_OK;
            LightenCurve(style, kFillOutLightening);
        }
    } else if (m_document && m_document->GetQuickView()) {
        style.lineStyle = 0;
        style.lineWidth = 0;
        style.lineColour = 0;
    }
    Paint(dc, style, OffsettedPoints(points->vertices, dx, dy));
    return S_OK;
}

HRESULT CCurveKind::DrawAt(plat::DeviceContext* dc, const plat::Rect* clip, LONG dx, LONG dy)
{
    Draw(dc, clip, dx, dy);
    return S_OK;
}

HRESULT CCurveKind::DrawShadow(plat::DeviceContext* dc, const plat::Rect* clip, LONG dx, LONG dy)
{
    auto component = HostComponent(m_host);
    const auto points = Points();
    if (!dc || !component || !points) return E_FAIL;
    const int16_t widthIndex = component->GetShadowOffset();
    const LONG w = widthIndex < 0 ? 0 : LineWidthFromIndex(static_cast<unsigned>(widthIndex));
    const int16_t shadow = component->GetShadowStyle();
    const LONG sx = shadow == 1 || shadow == 3 ? -w : shadow == 2 || shadow == 4 ? w : 0;
    const LONG sy = shadow == 1 || shadow == 2 ? w : shadow == 3 || shadow == 4 ? -w : 0;
    const LONG offsetX = SaturateToInt(int64_t{dx} + sx);
    const LONG offsetY = SaturateToInt(int64_t{dy} + sy);
    if (!MeetsClip(clip, offsetX, offsetY)) return E_FAIL;
    CurveStyle style = m_style;
    style.lineColour = 0;
    style.fillForeground = 0;
    if (style.fillBackground != -2) style.fillBackground = 0;
    const bool fillOut = m_document && m_document->GetFillOutMode();
    if (!dc->IsPrinting() && fillOut && WorkingModeOf(m_document.Get()) == 1) LightenCurve(style, kFillOutLightening);
    Paint(dc, style, OffsettedPoints(points->vertices, offsetX, offsetY));
    return S_OK;
}

CurveStyle CCurveKind::ImageStyle(plat::DeviceContext* dc) const
{
    CurveStyle style = m_style;
    style.lineColour = DragImageColour(dc, style.lineColour);
    if (dc->GetDeviceCaps(plat::BITSPIXEL) > 8) {
        style.fillForeground = LightenColour(style.fillForeground, kDragImageLightening) ^ 0xFFFFFF;
        if (style.fillBackground != -2)
            style.fillBackground = static_cast<int32_t>(
                LightenColour(static_cast<COLORREF>(style.fillBackground), kDragImageLightening) ^ 0xFFFFFF);
    } else {
        style.fillForeground = kDragImageGrey;
        style.fillBackground = 0;
    }
    if (m_document && m_document->GetQuickEdit()) {
        style.lineStyle = 0;
        style.lineWidth = 0;
        style.lineColour = kDragImageGrey;
        style.pattern = -1;
    }
    return style;
}

void CCurveKind::UniteImageArea(const CurveStyle& style, const std::vector<plat::Point>& controls,
                                plat::Rect* updateRect)
{
    if (!updateRect || (m_document && m_document->GetQuickEdit())) return;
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
    const std::vector<plat::Point> moved = OffsettedPoints(points->vertices, dx, dy);
    const int oldRop = xorMode ? dc->SetROP2(plat::R2_XORPEN) : 0;
    const COLORREF oldBackground = dc->SetBkColor(0);
    Paint(dc, style, moved);
    dc->SetBkColor(oldBackground);
    if (xorMode) dc->SetROP2(oldRop);
    UniteImageArea(style, moved, updateRect);
    if (!marks || !markCount) return S_OK;
    if (!m_style.closed) {
        HandOutRulerMarks(moved.front(), marks, markCount);
        return S_OK;
    }
    const plat::Rect box = VertexBounds(DrawnPoints(m_style, moved));
    if (auto* out = static_cast<RulerMark*>(plat::TaskMemAlloc(4 * sizeof(RulerMark)))) {
        out[0] = {1, box.left, box.bottom};
        out[1] = {0, box.right, box.top};
        out[2] = {1, box.right, box.bottom};
        out[3] = {0, box.right, box.bottom};
        *marks = out;
        *markCount = 4;
    }
    return S_OK;
}

HRESULT CCurveKind::DrawTrackImage(plat::DeviceContext* dc, LONG handle, LONG x, LONG y, plat::Rect* updateRect,
                                   RulerMark** marks, LONG* markCount)
{
    auto points = Points();
    if (!dc || !points || handle < 1 || handle > static_cast<LONG>(points->vertices.size())) return E_FAIL;
    const CurveStyle style = ImageStyle(dc);
    points->vertices[static_cast<size_t>(handle - 1)] = {x, y};
    const COLORREF oldBackground = dc->SetBkColor(0);
    Paint(dc, style, points->vertices);
    dc->SetBkColor(oldBackground);
    UniteImageArea(style, points->vertices, updateRect);
    HandOutRulerMarks({x, y}, marks, markCount);
    return S_OK;
}

HRESULT CCurveKind::DrawRotateImage(plat::DeviceContext* dc, LONG handle, LONG x, LONG y, plat::Rect* updateRect)
{
    auto points = Points();
    const auto angle = dc && points ? FrameRotationAngle(*points, handle, x, y) : std::nullopt;
    if (!angle) return E_FAIL;
    LONG cx = 0, cy = 0;
    GetRotateCenter(&cx, &cy);
    for (plat::Point& p : points->vertices) RotatePointAround(&p, cx, cy, p.x, p.y, *angle);
    const CurveStyle style = ImageStyle(dc);
    const COLORREF oldBackground = dc->SetBkColor(0);
    Paint(dc, style, points->vertices);
    dc->SetBkColor(oldBackground);
    UniteImageArea(style, points->vertices, updateRect);
    return S_OK;
}
