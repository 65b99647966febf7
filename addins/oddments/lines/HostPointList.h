#pragma once
// A copy of the vertices and frame a point-list host holds, and handing a new set back:
// the vertex array crosses as a movable global block that the host takes over.

#include "objects/api/IPointList.h"
#include "platform/gdi/Geometry.h"

#include <array>
#include <optional>
#include <vector>

struct HostPoints {
    std::vector<plat::Point> vertices;
    std::array<plat::Point, 4> frame{};

    // The frame as the bounding box of the vertices: top-left, top-right, bottom-right,
    // bottom-left.
    void FrameAroundVertices();
    // The smallest parallelogram of the frame's directions around the vertices.
    void RefitFrame();
    // Every vertex and corner moved by (dx, dy), held within the 32-bit range.
    void Offset(int32_t dx, int32_t dy);
};

// The vertices of a creation block (a count, then that many x, y pairs), framed by their
// bounding box; the count is trusted only as far as the block holds pairs. None without a
// readable block.
std::optional<HostPoints> PointsInCreationBlock(plat::HGLOBAL block);
// A copy of the vertices and frame another object lent (the array stays its owner's); no
// vertices when the array is missing or shorter than its count says.
HostPoints CopyOfLentPoints(const PointListBlock& block);
// The host's points; none when it lends no list or its block is unreadable.
std::optional<HostPoints> ReadHostPoints(IPointList* list);
// Sets a new vertex array and the frame into the host; false when the array cannot be had.
bool WriteHostPoints(IPointList* list, const HostPoints& points);
// The rectangle from the smallest to the largest vertex coordinates (empty without vertices).
plat::Rect VertexBounds(const std::vector<plat::Point>& vertices);
// VertexBounds at least one unit wide and high.
plat::Rect OccupiedBounds(const std::vector<plat::Point>& vertices);
