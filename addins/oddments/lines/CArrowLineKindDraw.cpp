// Drawing an arrow line: on screen and paper, its shadow, its drag, track and rotate
// images, and hitting it.
#include "addins/oddments/lines/CArrowLineKind.h"

#include "addins/oddments/lines/ArrowLineDrawing.h"
#include "addins/oddments/lines/ArrowLineShape.h"
#include "addins/oddments/lines/LineKindDrawing.h"
#include "common/PointGeometry.h"
#include "common/RoundingAndAngles.h"
#include "document/api/IFileComponent.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Region.h"

#include <algorithm>

namespace {

// The record is taken by value, so the caller's line keeps its place while the copy moves. Sums
// are made in 64 bits and then brought back to int, so a large offset cannot overflow on the way.
ArrowLineRecord Offsetted(ArrowLineRecord record, LONG dx, LONG dy)
{
    record.startX = SaturateToInt(int64_t{record.startX} + dx);
    record.startY = SaturateToInt(int64_t{record.startY} + dy);
    record.endX = SaturateToInt(int64_t{record.endX} + dx);
    record.endY = SaturateToInt(int64_t{record.endY} + dy);
    return record;
}

// The head counts as a filled triangle between its two side points and the tip. If the region
// cannot be created, the point is taken as a miss.
bool InHead(const ArrowHeadPoints& head, LONG x, LONG y)
{
    const plat::Point points[3] = {head.side1, head.tip, head.side2};
    plat::Region region;
    return region.CreatePolygonRgn(points, 3, plat::WINDING) && region.PtInRegion(x, y);
}

} // namespace

bool CArrowLineKind::MeetsClip(const plat::Rect* clip, LONG dx, LONG dy)
{
    plat::Rect area;
    GetInvalidateRect(&area);
    return AreaMeetsClip(area, clip, dx, dy);
}

HRESULT CArrowLineKind::Draw(plat::DeviceContext* dc, const plat::Rect* clip, LONG dx, LONG dy)
{
    if (!dc) return E_FAIL;
    const DrawLook look = DrawLookOf(m_document.Get(), *dc);
    if (look == DrawLook::Refused) return E_FAIL;
    if (!MeetsClip(clip, dx, dy) || !HostComponent(m_host)) return E_FAIL;
    // The host's line style is pulled before the test for an unpainted look, so the stored record
    // is brought up to date even when nothing is put on the context.
    PullLineStyle();
    if (look == DrawLook::Unpainted) return S_OK;
    ArrowLineRecord copy = Offsetted(m_record, dx, dy);
    // The look is applied to the moved copy, so colours changed for this one drawing never reach
    // m_record.
    ApplyLineLook(copy, look);
    DrawArrowLine(dc, copy);
    return S_OK;
}

// Draw's result is dropped on purpose of the interface: a line outside the clip makes Draw return
// E_FAIL, but here the caller still gets S_OK.
HRESULT CArrowLineKind::DrawAt(plat::DeviceContext* dc, const plat::Rect* clip, LONG dx, LONG dy)
{
    Draw(dc, clip, dx, dy);
    return S_OK;
}

HRESULT CArrowLineKind::DrawShadow(plat::DeviceContext* dc, const plat::Rect* clip, LONG dx, LONG dy)
{
    auto component = HostComponent(m_host);
    if (!dc || !component) return E_FAIL;
    const plat::Point origin = ShadowOrigin(*component.Get(), dx, dy);
    // The clip is tested at the shadow's offset, not at dx and dy, because a line outside the clip
    // can still throw its shadow into it.
    if (!MeetsClip(clip, origin.x, origin.y)) return E_FAIL;
    // The shadow keeps the stored record's line; only its colour turns black.
    ArrowLineRecord copy = Offsetted(m_record, origin.x, origin.y);
    copy.lineColour = 0;
    if (ShadowLightened(m_document.Get(), *dc)) copy.lineColour = LightenColour(copy.lineColour, kFillOutLightening);
    DrawArrowLine(dc, copy);
    return S_OK;
}

// The shaft is tested first, then each head that exists. The heads are wider than the shaft, so a
// click beside the line near its tip can still hit. A line without heads is decided by the shaft
// alone.
BOOL CArrowLineKind::HitTest(LONG x, LONG y)
{
    const ArrowLineRecord& r = m_record;
    if (PtOnLine(x, y, r.startX, r.startY, r.endX, r.endY, r.lineWidth)) return TRUE;
    const ArrowLineShape shape = ArrowLineShapeOf(r);
    if (shape.startHead && InHead(*shape.startHead, x, y)) return TRUE;
    return shape.endHead && InHead(*shape.endHead, x, y) ? TRUE : FALSE;
}

// Gives the drag, track and rotate images a restyled copy of the record. It is empty when the host
// has no component, and the callers turn that into E_FAIL.
std::optional<ArrowLineRecord> CArrowLineKind::ImageRecord(plat::DeviceContext* dc)
{
    if (!HostComponent(m_host)) return std::nullopt;
    PullLineStyle();
    return LineImageLook(m_record, dc, QuickEditOn(m_document.Get()));
}

void CArrowLineKind::UniteImageArea(const ArrowLineRecord& image, plat::Rect* updateRect)
{
    if (!updateRect || QuickEditOn(m_document.Get())) return;
    // The largest of the three wins, since a head reaches out from the end of the line. With a
    // margin of 50, a line from (100, 500) to (300, 200) gives the area 50 to 350 by 150 to 550.
    const int32_t margin = std::max({image.arrowLength, image.lineWidth, kLineDesignMargin});
    // Normalizing has to come before inflating: a line drawn right to left gives a rectangle with
    // left beyond right, and a margin would shrink it instead of growing it.
    plat::Rect area = plat::Rect{image.startX, image.startY, image.endX, image.endY}.Normalized();
    area.Inflate(margin, margin);
    UniteViewArea(m_document.Get(), area, updateRect);
}

HRESULT CArrowLineKind::DrawMoveImage(plat::DeviceContext* dc, LONG dx, LONG dy, BOOL xorMode, plat::Rect* updateRect,
                                      RulerMark** marks, LONG* markCount)
{
    if (!dc) return E_FAIL;
    auto image = ImageRecord(dc);
    if (!image) return E_FAIL;
    // The same moved copy is used for the drawing, the update area and the ruler mark, so the
    // three agree. m_record stays where it is during the drag.
    const ArrowLineRecord moved = Offsetted(*image, dx, dy);
    PaintDragImage(*dc, xorMode, [&] { DrawArrowLine(dc, moved); });
    UniteImageArea(moved, updateRect);
    HandOutRulerMarks({moved.startX, moved.startY}, marks, markCount);
    return S_OK;
}

HRESULT CArrowLineKind::DrawTrackImage(plat::DeviceContext* dc, LONG handle, LONG x, LONG y, plat::Rect* updateRect,
                                       RulerMark** marks, LONG* markCount)
{
    if (!dc) return E_FAIL;
    auto image = ImageRecord(dc);
    if (!image) return E_FAIL;
    // Handle 1 is the start and handle 2 the end. Another handle leaves both ends alone, and the
    // line is then drawn where it stands.
    if (handle == 1) {
        image->startX = x;
        image->startY = y;
    } else if (handle == 2) {
        image->endX = x;
        image->endY = y;
    }
    DrawArrowLine(dc, *image);
    UniteImageArea(*image, updateRect);
    HandOutRulerMarks({x, y}, marks, markCount);
    return S_OK;
}

HRESULT CArrowLineKind::DrawRotateImage(plat::DeviceContext* dc, LONG handle, LONG x, LONG y, plat::Rect* updateRect)
{
    if (!dc) return E_FAIL;
    auto image = ImageRecord(dc);
    if (!image) return E_FAIL;
    // When RotatedEnds gives no result the image keeps the stored ends, and the call still draws
    // it and succeeds.
    if (const auto ends = RotatedEnds(handle, x, y)) {
        image->startX = ends->first.x;
        image->startY = ends->first.y;
        image->endX = ends->second.x;
        image->endY = ends->second.y;
    }
    DrawArrowLine(dc, *image);
    UniteImageArea(*image, updateRect);
    return S_OK;
}
