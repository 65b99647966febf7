// Drawing an annotation line: on screen and paper, its shadow, and its drag, track and
// rotate images.
#include "addins/oddments/lines/CAnnotationLineKind.h"

#include "addins/oddments/lines/AnnotationLineDrawing.h"
#include "addins/oddments/lines/LineKindDrawing.h"
#include "addins/oddments/lines/VertexHandles.h"
#include "common/PointGeometry.h"
#include "common/RoundingAndAngles.h"
#include "document/api/IFileComponent.h"
#include "platform/gdi/DeviceContext.h"

#include <algorithm>

// Tests the same area that GetInvalidateRect reports, so the margin for head and line width counts
// as part of the line.
bool CAnnotationLineKind::MeetsClip(const plat::Rect* clip, LONG dx, LONG dy)
{
    plat::Rect area;
    GetInvalidateRect(&area);
    return AreaMeetsClip(area, clip, dx, dy);
}

// Fails for a line outside the clip as well as for a missing device or host, so E_FAIL does not by
// itself mean that drawing went wrong.
HRESULT CAnnotationLineKind::Draw(plat::DeviceContext* dc, const plat::Rect* clip, LONG dx, LONG dy)
{
    if (!dc) return E_FAIL;
    const DrawLook look = DrawLookOf(m_document.Get(), *dc);
    if (look == DrawLook::Refused) return E_FAIL;
    if (!MeetsClip(clip, dx, dy) || !HostComponent(m_host)) return E_FAIL;
    const auto points = Points();
    if (!points) return E_FAIL;
    // The pull has to come before the style test and the copy, as both must see the host's current
    // line style.
    PullLineStyle();
    if (m_record.lineStyle == 5) return E_FAIL;
    // Tested after the refusals, so S_OK here still means that the line would have been drawn.
    if (look == DrawLook::Unpainted) return S_OK;
    // The look is applied to a copy; changing m_record would let a display colour reach storage or
    // the host.
    AnnotationLineRecord copy = m_record;
    ApplyLineLook(copy, look);
    DrawAnnotationLine(dc, copy, OffsetPoints(points->vertices, dx, dy));
    return S_OK;
}

HRESULT CAnnotationLineKind::DrawAt(plat::DeviceContext* dc, const plat::Rect* clip, LONG dx, LONG dy)
{
    // The result is dropped on purpose of the interface call: a clipped or refused line still
    // reports S_OK.
    Draw(dc, clip, dx, dy);
    return S_OK;
}

HRESULT CAnnotationLineKind::DrawShadow(plat::DeviceContext* dc, const plat::Rect* clip, LONG dx, LONG dy)
{
    auto component = HostComponent(m_host);
    const auto points = Points();
    if (!dc || !component || !points) return E_FAIL;
    // The shadow's origin takes the place of (dx, dy) in both the clip test and the drawing, so a
    // shadow can be visible while its line is clipped.
    const plat::Point origin = ShadowOrigin(*component.Get(), dx, dy);
    if (!MeetsClip(clip, origin.x, origin.y)) return E_FAIL;
    AnnotationLineRecord copy = m_record;
    // The line's own colour is given up first, so lightening starts from 0 and shadows of
    // differently coloured lines look alike.
    copy.lineColour = 0;
    if (ShadowLightened(m_document.Get(), *dc)) copy.lineColour = LightenColour(copy.lineColour, kFillOutLightening);
    DrawAnnotationLine(dc, copy, OffsetPoints(points->vertices, origin.x, origin.y));
    return S_OK;
}

// Pulls the style first, so that a drag image shows the host's current line; the result is a
// separate record and its changed look stays out of m_record.
std::optional<AnnotationLineRecord> CAnnotationLineKind::ImageRecord(plat::DeviceContext* dc)
{
    if (!HostComponent(m_host)) return std::nullopt;
    PullLineStyle();
    return LineImageLook(m_record, dc, QuickEditOn(m_document.Get()));
}

void CAnnotationLineKind::UniteImageArea(const AnnotationLineRecord& image, const std::vector<plat::Point>& vertices,
                                         plat::Rect* updateRect)
{
    // Under quick edit nothing is added, and the caller's rectangle keeps its value.
    if (!updateRect || QuickEditOn(m_document.Get())) return;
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
    // The test for empty vertices also protects moved.front() below, which gives the ruler marks
    // their position.
    if (!image || points->vertices.empty()) return E_FAIL;
    const std::vector<plat::Point> moved = OffsetPoints(points->vertices, dx, dy);
    PaintDragImage(*dc, xorMode, [&] { DrawAnnotationLine(dc, *image, moved); });
    UniteImageArea(*image, moved, updateRect);
    HandOutRulerMarks(moved.front(), marks, markCount);
    return S_OK;
}

HRESULT CAnnotationLineKind::DrawTrackImage(plat::DeviceContext* dc, LONG handle, LONG x, LONG y,
                                            plat::Rect* updateRect, RulerMark** marks, LONG* markCount)
{
    auto points = Points();
    // Unlike BeginTrack, handle 0 is refused here, since the vertex index is the handle less one.
    if (!dc || !points || handle < 1 || handle > static_cast<LONG>(points->vertices.size())) return E_FAIL;
    auto image = ImageRecord(dc);
    if (!image) return E_FAIL;
    // Only the points read for this image are changed. No StorePoints follows, so the host keeps
    // its vertices while the drag goes on.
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
    // Turns the points read above in place; a handle it cannot turn by ends the call before
    // anything is drawn.
    if (!dc || !points || !TurnByFrameCorner(*points, handle, x, y, false)) return E_FAIL;
    auto image = ImageRecord(dc);
    if (!image) return E_FAIL;
    DrawAnnotationLine(dc, *image, points->vertices);
    UniteImageArea(*image, points->vertices, updateRect);
    return S_OK;
}
