/*
 * Works out the geometry of an arrow line without drawing anything. The line's length and unit
 * direction come first, then the head is shortened to fit, and each requested head is built from
 * its tip along an axis pointing into the line. Results are saturated to integers.
 */
#include "addins/oddments/lines/ArrowLineShape.h"

#include "addins/oddments/lines/LineKindSupport.h"
#include "common/RoundingAndAngles.h"

#include <cmath>

// With the tip at (0, 0), axis (1, 0), length 10 and half width 5, the sides are (10, -5) and (10,
// 5).
ArrowHeadPoints ArrowHeadAt(plat::Point tip, double ux, double uy, double length, double halfWidth)
{
    const double bx = tip.x + ux * length;
    const double by = tip.y + uy * length;
    return {{SaturateToInt(bx + uy * halfWidth), SaturateToInt(by - ux * halfWidth)},
            tip,
            {SaturateToInt(bx - uy * halfWidth), SaturateToInt(by + ux * halfWidth)}};
}

double ArrowHalfWidth(double length, int32_t angleDegrees)
{
    // Dividing by 360 rather than 180 halves the full opening angle: 60 degrees and length 30 give
    // about 17.3.
    return length * std::tan(angleDegrees * kAnglePi / 360.0);
}

ArrowLineShape ArrowLineShapeOf(const ArrowLineRecord& r)
{
    ArrowLineShape shape{{r.startX, r.startY}, {r.endX, r.endY}, std::nullopt, std::nullopt};
    // Widened to 64 bits because the difference of two far-apart coordinates can overflow 32.
    const double dx = static_cast<double>(int64_t{r.endX} - r.startX);
    const double dy = static_cast<double>(int64_t{r.endY} - r.startY);
    double length = std::sqrt(dx * dx + dy * dy);
    if (length == 0) length = 0.1;
    double head = r.arrowLength;
    const bool both = (r.arrowEnds & 3) == 3;
    // Two heads of 30 on a line of 40 shrink to 20 each and meet in the middle; a single one stays
    // at 30.
    if (both && 2 * head > length) head = length / 2;
    else if (head > length) head = length;
    const double ux = dx / length;
    const double uy = dy / length;
    const double halfWidth = ArrowHalfWidth(head, r.arrowAngle);
    const bool endsAtBase = r.arrowType == 0 || r.arrowType == 1;
    if (r.arrowEnds & kArrowHeadAtStart) {
        // The side points of the start head lie to the left of the line's direction first.
        shape.startHead = ArrowHeadAt({r.startX, r.startY}, ux, uy, head, halfWidth);
        if (endsAtBase) shape.lineStart = {SaturateToInt(r.startX + ux * head), SaturateToInt(r.startY + uy * head)};
    }
    if (r.arrowEnds & kArrowHeadAtEnd) {
        // At the end the axis points back into the line; the sides keep the start head's order.
        ArrowHeadPoints end = ArrowHeadAt({r.endX, r.endY}, -ux, -uy, head, -halfWidth);
        shape.endHead = end;
        if (endsAtBase) shape.lineEnd = {SaturateToInt(r.endX - ux * head), SaturateToInt(r.endY - uy * head)};
    }
    return shape;
}
