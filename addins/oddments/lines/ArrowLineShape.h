#pragma once
// The outline of an arrow line in document units: where its line runs and the triangle of
// each head. Drawing and hit testing share it, so what is hit is what is drawn.

#include "addins/oddments/api/LineKindRecords.h"
#include "platform/gdi/Geometry.h"

#include <optional>

struct ArrowHeadPoints {
    plat::Point side1;
    plat::Point tip;
    plat::Point side2;
};

struct ArrowLineShape {
    plat::Point lineStart;
    plat::Point lineEnd;
    std::optional<ArrowHeadPoints> startHead;
    std::optional<ArrowHeadPoints> endHead;
};

// Heads are as long as the record says, but both together never longer than the line;
// solid and hollow heads end the line at their base.
ArrowLineShape ArrowLineShapeOf(const ArrowLineRecord& record);

// The triangle of a head with its tip at tip, its axis coming from the direction (ux, uy)
// (a unit vector pointing from the tip into the line), the given length along the axis
// and half width; coordinates truncated towards zero. Also used by the annotation line.
ArrowHeadPoints ArrowHeadAt(plat::Point tip, double ux, double uy, double length, double halfWidth);
// The half width of a head of that length and full opening angle in degrees.
double ArrowHalfWidth(double length, int32_t angleDegrees);
