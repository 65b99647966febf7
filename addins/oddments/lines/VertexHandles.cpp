/*
 * Answers handle queries and drags for a list of vertices and four frame corners. Handle ids count
 * from 1 and array indexes from 0, so the getters add one and the drag functions allow for it.
 * TurnByFrameCorner builds on FrameRotationAngle, which measures around GetFrameCentre.
 */
#include "addins/oddments/lines/VertexHandles.h"

#include "common/KeyState.h"
#include "common/PointGeometry.h"
#include "common/RoundingAndAngles.h"
#include "document/api/IFileComponent.h"

namespace {

constexpr int kVertexSnapKey = 0x10; // Shift
constexpr UINT kVertexSnapStep = 15;

HRESULT PutHandle(const plat::Point& at, LONG index, LONG* id, LONG* x, LONG* y, LONG* reserved)
{
    // A null output pointer is skipped, so a caller may ask for just some of the values.
    if (id) *id = index + 1;
    if (x) *x = at.x;
    if (y) *y = at.y;
    if (reserved) *reserved = 0;
    return S_OK;
}

} // namespace

HRESULT GetVertexHandle(const std::optional<HostPoints>& points, LONG index, LONG* id, LONG* x, LONG* y, LONG* reserved)
{
    if (!points || index < 0 || index >= static_cast<LONG>(points->vertices.size())) return E_FAIL;
    return PutHandle(points->vertices[static_cast<size_t>(index)], index, id, x, y, reserved);
}

BOOL SnapVertexTrackPoint(IFileComponent* document, const std::optional<HostPoints>& points, LONG handle,
                          plat::Point* pt)
{
    if (!pt || !document || !points || points->vertices.size() < 2 || handle < 1 ||
        handle > static_cast<LONG>(points->vertices.size()) || !IsKeyDown(kVertexSnapKey))
        return FALSE;
    // Handle 3 is index 2 and pivots on index 1; handle 1 has no vertex before it and pivots on
    // index 1 as well. The two-vertex minimum above keeps that index valid.
    const plat::Point about = points->vertices[handle == 1 ? 1 : static_cast<size_t>(handle - 2)];
    document->ConstrainAngle(&pt->x, &pt->y, kVertexSnapStep, about.x, about.y);
    return TRUE;
}

HRESULT GetFrameCornerHandle(const std::optional<HostPoints>& points, LONG index, LONG* id, LONG* x, LONG* y,
                             LONG* reserved)
{
    if (!points || index < 0 || index > 3) return E_FAIL;
    return PutHandle(points->frame[static_cast<size_t>(index)], index, id, x, y, reserved);
}

HRESULT GetFrameCentre(const std::optional<HostPoints>& points, LONG* x, LONG* y)
{
    if (!points) return E_FAIL;
    // Corners 0 and 2 are taken as the ends of a diagonal, so their midpoint is also the centre of
    // a turned frame. The 64-bit sum cannot overflow, and halves are cut toward zero: 3 and 8 give
    // 5.
    if (x) *x = static_cast<LONG>((int64_t{points->frame[0].x} + points->frame[2].x) / 2);
    if (y) *y = static_cast<LONG>((int64_t{points->frame[0].y} + points->frame[2].y) / 2);
    return S_OK;
}

std::optional<double> FrameRotationAngle(const HostPoints& points, LONG handle, LONG x, LONG y)
{
    if (handle < 1 || handle > 4) return std::nullopt;
    LONG cx = 0;
    LONG cy = 0;
    GetFrameCentre(points, &cx, &cy);
    const plat::Point corner = points.frame[static_cast<size_t>(handle - 1)];
    // The turn is the difference between two directions from the centre, so the distance of (x, y)
    // from it plays no part.
    return AngleDiff(LineAngle(cx, cy, corner.x, corner.y), LineAngle(cx, cy, x, y));
}

bool TurnByFrameCorner(HostPoints& points, LONG handle, LONG x, LONG y, bool withFrame)
{
    const auto angle = FrameRotationAngle(points, handle, x, y);
    if (!angle) return false;
    LONG cx = 0;
    LONG cy = 0;
    // Angle and centre are both taken before the corners move, since both are derived from those
    // corners.
    GetFrameCentre(points, &cx, &cy);
    for (plat::Point& p : points.vertices) RotatePointAround(&p, cx, cy, p.x, p.y, *angle);
    if (withFrame)
        for (plat::Point& p : points.frame) RotatePointAround(&p, cx, cy, p.x, p.y, *angle);
    return true;
}
