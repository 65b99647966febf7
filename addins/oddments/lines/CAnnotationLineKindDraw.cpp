// Drawing an annotation line: on screen and paper, its shadow, and its drag, track and
// rotate images.
#include "addins/oddments/lines/CAnnotationLineKind.h"

#include "addins/oddments/lines/AnnotationLineDrawing.h"
#include "addins/oddments/lines/LineKindSupport.h"
#include "addins/oddments/lines/VertexHandles.h"
#include "common/PointGeometry.h"
#include "common/RoundingAndAngles.h"
#include "document/api/IFileComponent.h"
#include "platform/gdi/DeviceContext.h"

#include <algorithm>

namespace {

constexpr plat::Rect kAnnotationNoClip{-30000, -30000, 30000, 30000};

std::vector<plat::Point> Offsetted(std::vector<plat::Point> vertices, LONG dx, LONG dy)
{
    for (plat::Point& p : vertices) {
        p.x = SaturateToInt(int64_t{p.x} + dx);
        p.y = SaturateToInt(int64_t{p.y} + dy);
    }
    return vertices;
}

} // namespace

bool CAnnotationLineKind::MeetsClip(const plat::Rect* clip, LONG dx, LONG dy)
{
    plat::Rect area;
    GetInvalidateRect(&area);
    return area.Offsetted(dx, dy).Intersects(clip ? *clip : kAnnotationNoClip);
}

HRESULT CAnnotationLineKind::Draw(plat::DeviceContext* dc, const plat::Rect* clip, LONG dx, LONG dy)
{
    if (!dc) return E_FAIL;
    const int16_t mode = WorkingModeOf(m_document.Get());
    const bool fillOut = m_document && m_document->GetFillOutMode();
    if (dc->IsPrinting() && fillOut && mode == 1) return E_FAIL;
    if (!MeetsClip(clip, dx, dy) || !HostComponent(m_host)) return E_FAIL;
    const auto points = Points();
    if (!points) return E_FAIL;
    PullLineStyle();
    if (m_record.lineStyle == 5) return E_FAIL;
    AnnotationLineRecord copy = m_record;
    if (mode == 0) {
        if (m_document && m_document->GetQuickView()) {
            copy.lineStyle = 0;
            copy.lineWidth = 0;
            copy.lineColour = 0;
        }
    } else if (fillOut) {
        if (dc->IsPrinting()) return S_OK;
        copy.lineColour = LightenColour(copy.lineColour, kFillOutLightening);
    }
    DrawAnnotationLine(dc, copy, Offsetted(points->vertices, dx, dy));
    return S_OK;
}

HRESULT CAnnotationLineKind::DrawAt(plat::DeviceContext* dc, const plat::Rect* clip, LONG dx, LONG dy)
{
    Draw(dc, clip, dx, dy);
    return S_OK;
}

HRESULT CAnnotationLineKind::DrawShadow(plat::DeviceContext* dc, const plat::Rect* clip, LONG dx, LONG dy)
{
    auto component = HostComponent(m_host);
    const auto points = Points();
    if (!dc || !component || !points) return E_FAIL;
    const int16_t widthIndex = component->GetShadowOffset();
    const LONG w = widthIndex < 0 ? 0 : LineWidthFromIndex(static_cast<unsigned>(widthIndex));
    const int16_t style = component->GetShadowStyle();
    const LONG sx = style == 1 || style == 3 ? -w : style == 2 || style == 4 ? w : 0;
    const LONG sy = style == 1 || style == 2 ? w : style == 3 || style == 4 ? -w : 0;
    const LONG offsetX = SaturateToInt(int64_t{dx} + sx);
    const LONG offsetY = SaturateToInt(int64_t{dy} + sy);
    if (!MeetsClip(clip, offsetX, offsetY)) return E_FAIL;
    AnnotationLineRecord copy = m_record;
    copy.lineColour = 0;
    const bool fillOut = m_document && m_document->GetFillOutMode();
    if (!dc->IsPrinting() && fillOut && WorkingModeOf(m_document.Get()) == 1)
        copy.lineColour = LightenColour(copy.lineColour, kFillOutLightening);
    DrawAnnotationLine(dc, copy, Offsetted(points->vertices, offsetX, offsetY));
    return S_OK;
}

std::optional<AnnotationLineRecord> CAnnotationLineKind::ImageRecord(plat::DeviceContext* dc)
{
    if (!HostComponent(m_host)) return std::nullopt;
    PullLineStyle();
    AnnotationLineRecord copy = m_record;
    copy.lineColour = DragImageColour(dc, copy.lineColour);
    if (m_document && m_document->GetQuickEdit()) {
        copy.lineWidth = 0;
        copy.lineStyle = 0;
        copy.lineColour = kDragImageGrey;
    }
    return copy;
}

void CAnnotationLineKind::UniteImageArea(const AnnotationLineRecord& image, const std::vector<plat::Point>& vertices,
                                         plat::Rect* updateRect)
{
    if (!updateRect || (m_document && m_document->GetQuickEdit())) return;
    const int32_t margin = std::max(image.lineWidth, kLineDesignMargin);
    plat::Rect area = VertexBounds(vertices);
    area.Inflate(margin, margin);
    UniteViewArea(m_document.Get(), area, updateRect);
}

HRESULT CAnnotationLineKind::DrawMoveImage(plat::DeviceContext* dc, LONG dx, LONG dy, BOOL xorMode,
                                           plat::Rect* updateRect, RulerMark** marks, LONG* markCount)
{
    const auto points = Points();
    auto image = dc && points ? ImageRecord(dc) : std::nullopt;
    if (!image || points->vertices.empty()) return E_FAIL;
    const std::vector<plat::Point> moved = Offsetted(points->vertices, dx, dy);
    const int oldRop = xorMode ? dc->SetROP2(plat::R2_XORPEN) : 0;
    const COLORREF oldBackground = dc->SetBkColor(0);
    DrawAnnotationLine(dc, *image, moved);
    dc->SetBkColor(oldBackground);
    if (xorMode) dc->SetROP2(oldRop);
    UniteImageArea(*image, moved, updateRect);
    HandOutRulerMarks(moved.front(), marks, markCount);
    return S_OK;
}

HRESULT CAnnotationLineKind::DrawTrackImage(plat::DeviceContext* dc, LONG handle, LONG x, LONG y,
                                            plat::Rect* updateRect, RulerMark** marks, LONG* markCount)
{
    auto points = Points();
    if (!dc || !points || handle < 1 || handle > static_cast<LONG>(points->vertices.size())) return E_FAIL;
    auto image = ImageRecord(dc);
    if (!image) return E_FAIL;
    points->vertices[static_cast<size_t>(handle - 1)] = {x, y};
    DrawAnnotationLine(dc, *image, points->vertices);
    UniteImageArea(*image, points->vertices, updateRect);
    HandOutRulerMarks({x, y}, marks, markCount);
    return S_OK;
}

HRESULT CAnnotationLineKind::DrawRotateImage(plat::DeviceContext* dc, LONG handle, LONG x, LONG y,
                                             plat::Rect* updateRect)
{
    auto points = Points();
    if (!dc || !points) return E_FAIL;
    const auto angle = FrameRotationAngle(*points, handle, x, y);
    auto image = angle ? ImageRecord(dc) : std::nullopt;
    if (!image) return E_FAIL;
    LONG cx = 0, cy = 0;
    GetRotateCenter(&cx, &cy);
    for (plat::Point& p : points->vertices) RotatePointAround(&p, cx, cy, p.x, p.y, *angle);
    DrawAnnotationLine(dc, *image, points->vertices);
    UniteImageArea(*image, points->vertices, updateRect);
    return S_OK;
}
