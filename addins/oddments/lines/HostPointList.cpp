/*
 * Carries vertices and a four-corner frame between global memory blocks or a host's point list and
 * plain HostPoints values. The readers copy the data out, so the copy can be changed with Offset
 * or RefitFrame without touching the source, and WriteHostPoints builds a fresh block from it. A
 * creation block carries no frame, which is why that path derives one from the vertices.
 */
#include "addins/oddments/lines/HostPointList.h"

#include "addins/oddments/lines/LineKindSupport.h"
#include "common/LentPoints.h"
#include "common/PointGeometry.h"

#include <algorithm>
#include <cstring>

void HostPoints::FrameAroundVertices()
{
    const plat::Rect box = VertexBounds(vertices);
    frame = {plat::Point{box.left, box.top}, plat::Point{box.right, box.top}, plat::Point{box.right, box.bottom},
             plat::Point{box.left, box.bottom}};
}

void HostPoints::RefitFrame() { FitParallelogram(frame.data(), vertices.data(), static_cast<int>(vertices.size())); }

void HostPoints::Offset(int32_t dx, int32_t dy)
{
    auto move = [&](plat::Point& p) {
        // Widened to 64 bits before adding, so 2147483647 + 1 stays at 2147483647 instead of
        // wrapping.
        p.x = SaturateToInt(int64_t{p.x} + dx);
        p.y = SaturateToInt(int64_t{p.y} + dy);
    };
    std::for_each(vertices.begin(), vertices.end(), move);
    std::for_each(frame.begin(), frame.end(), move);
}

std::optional<HostPoints> PointsInCreationBlock(plat::HGLOBAL block)
{
    const size_t size = block ? plat::GlobalSize(block) : 0;
    const auto* data = size >= sizeof(int32_t) ? static_cast<const int32_t*>(plat::GlobalLock(block)) : nullptr;
    if (!data) return std::nullopt;
    HostPoints points;
    // With 8-byte points, a 28-byte block has room for (28 - 4) / 8 = 3 pairs, so a stated count
    // of 5 reads 3 and a negative one reads none.
    const size_t room = (size - sizeof(int32_t)) / sizeof(ShapePoint);
    const size_t count = data[0] > 0 ? std::min<size_t>(static_cast<size_t>(data[0]), room) : 0;
    for (size_t i = 0; i < count; ++i) points.vertices.push_back({data[1 + 2 * i], data[2 + 2 * i]});
    plat::GlobalUnlock(block);
    points.FrameAroundVertices();
    return points;
}

HostPoints CopyOfLentPoints(const PointListBlock& block)
{
    HostPoints points;
    // The count is tested as positive before the cast, which would turn a negative one into a huge
    // size. The frame below is copied even when this test fails.
    if (block.points && block.count > 0 &&
        plat::GlobalSize(block.points) >= static_cast<size_t>(block.count) * sizeof(ShapePoint)) {
        const auto* vertices = static_cast<const ShapePoint*>(plat::GlobalLock(block.points));
        for (int32_t i = 0; vertices && i < block.count; ++i) points.vertices.push_back({vertices[i].x, vertices[i].y});
        plat::GlobalUnlock(block.points);
    }
    for (int i = 0; i < 4; ++i) points.frame[i] = {block.frame.corners[i].x, block.frame.corners[i].y};
    return points;
}

std::optional<HostPoints> ReadHostPoints(IPointList* list)
{
    if (!list) return std::nullopt;
    const LentPoints lent(list);
    HostPoints points;
    for (int i = 0; i < lent.Count(); ++i) points.vertices.push_back({lent[i].x, lent[i].y});
    for (int i = 0; i < 4; ++i) points.frame[i] = {lent.Block().frame.corners[i].x, lent.Block().frame.corners[i].y};
    return points;
}

bool WriteHostPoints(IPointList* list, const HostPoints& points)
{
    if (!list) return false;
    PointListBlock block;
    block.count = static_cast<int32_t>(points.vertices.size());
    if (block.count > 0) {
        block.points = plat::GlobalAlloc(plat::GHND, points.vertices.size() * sizeof(ShapePoint));
        if (!block.points) return false;
        auto* out = static_cast<ShapePoint*>(plat::GlobalLock(block.points));
        for (size_t i = 0; i < points.vertices.size(); ++i) out[i] = {points.vertices[i].x, points.vertices[i].y};
        plat::GlobalUnlock(block.points);
    }
    for (int i = 0; i < 4; ++i) block.frame.corners[i] = {points.frame[i].x, points.frame[i].y};
    // On success the host owns the block, so freeing it here would release memory still in use;
    // after a failure it is still ours to free.
    if (SUCCEEDED(list->SetPoints(&block))) return true;
    if (block.points) plat::GlobalFree(block.points);
    return false;
}

plat::Rect VertexBounds(const std::vector<plat::Point>& vertices)
{
    if (vertices.empty()) return {};
    // Starting from the first vertex rather than from zeros keeps the origin out of the box.
    plat::Rect box{vertices[0].x, vertices[0].y, vertices[0].x, vertices[0].y};
    for (const plat::Point& p : vertices) {
        box.left = std::min(box.left, p.x);
        box.top = std::min(box.top, p.y);
        box.right = std::max(box.right, p.x);
        box.bottom = std::max(box.bottom, p.y);
    }
    return box;
}

plat::Rect OccupiedBounds(const std::vector<plat::Point>& vertices)
{
    plat::Rect box = VertexBounds(vertices);
    // A horizontal line at y = 50 has top and bottom 50; bottom becomes 51, so the box has an
    // area.
    if (box.right == box.left) ++box.right;
    if (box.bottom == box.top) ++box.bottom;
    return box;
}
