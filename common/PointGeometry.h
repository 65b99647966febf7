#pragma once
// Turning points, fitting a parallelogram around points and hit-testing a line, shared by
// the rotation and line tools of every library. Coordinates are document units.

#include "platform/com/ComBase.h"
#include "platform/gdi/Geometry.h"

// The point at the distance |p - c| from c in the direction of q as seen from c.
void RotatePointToDirection(plat::Point* out, int cx, int cy, int px, int py, int qx, int qy);
// p turned about c by angle (radians, towards the positive y axis).
void RotatePointAround(plat::Point* out, int cx, int cy, int px, int py, double angle);

// Makes corners (going round the figure) the smallest parallelogram with the corners'
// current side directions that holds the points; an upright figure, a single point or a
// direction pair that cannot form a parallelogram gives the points' bounding box.
// Nothing changes without points.
void FitParallelogram(plat::Point corners[4], const plat::Point* points, int count);

// TRUE when (x, y) lies in the band around the segment (x1, y1)-(x2, y2): the pen width,
// but at least 80 units, plus one unit on each side.
BOOL PtOnLine(int x, int y, int x1, int y1, int x2, int y2, int width);
