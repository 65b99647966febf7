#pragma once
// The circle's geometry: its frame built from a centre and two axis points, the outline
// points of an ellipse, arc, pie or chord, and the frame's corner and side drags.

#include "addins/oddments/api/LineKindRecords.h"
#include "platform/gdi/Geometry.h"

#include <vector>

// A side of the frame never comes nearer than this to the opposite one.
inline constexpr int32_t kCircleMinimumSide = 70;

plat::Point CirclePoint(const CircleGeometry& g, int index);
void SetCirclePoint(CircleGeometry& g, int index, plat::Point p);
// The centre: half of P0 + P3.
plat::Point CircleCentre(const CircleGeometry& g);
// P4-P7 as the halves of their corner pairs.
void SetCircleMidpoints(CircleGeometry& g);
// The frame (P0-P7) of the ellipse with centre c, first axis towards a and second axis as
// long as |b - c|, perpendicular; with lengths, the first semi-axis is l1 and the second l2.
// Nothing changes when a or b lies at c. P8 and P9 stay.
void SetCircleGeometryFromPoints(CircleGeometry& g, plat::Point c, plat::Point a, plat::Point b, double l1 = 0,
                                 double l2 = 0);
// The frame of a rectangle, P0 at (x2, y2), P3 at (x1, y1).
void SetCircleGeometryFromRect(CircleGeometry& g, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// 64, 128, 256 or 512 segments by the larger semi-axis.
int CircleSegmentCount(const CircleGeometry& g);

struct CircleOutline {
    std::vector<plat::Point> points; // empty for a degenerate shape
    int32_t radius1 = 0;
    int32_t radius2 = 0;
};
// The outline of the sub-type (outside 0-3 counts as 0); a pie ends with the centre.
CircleOutline CircleOutlineOf(const CircleGeometry& g, int32_t subType);

// Ends a drag of corner d (0-3) at m: the frame scales about the opposite corner.
void DragCircleCorner(CircleGeometry& g, plat::Point m, int d);
// Ends a drag of side midpoint d (4-7) at m: that side moves parallel to itself.
void DragCircleSide(CircleGeometry& g, plat::Point m, int d);
// Renames the corners by the frame's direction, so P0 stays where the frame starts.
void NormalizeCircleCorners(CircleGeometry& g);
