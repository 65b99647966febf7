/*
 * Turns, fits and hit-tests figures given as integer points. The turning and fitting functions
 * work in double and bring each computed coordinate back through TruncToInt, while the line test
 * stays in 64-bit integers and needs no rounding. FitParallelogram reads its side directions from
 * the array it then overwrites, and falls back to the bounding box when those give no usable pair
 * of slopes. Nothing is kept between calls.
 */
#include "common/PointGeometry.h"

#include "common/RoundingAndAngles.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// A computed coordinate back to an int: truncated towards zero, held within the int range
// (a far-off result must not become undefined behaviour).
int32_t TruncToInt(double v)
{
    // clamp lets a NaN through, and converting one to an integer is undefined, so it is caught
    // first.
    if (std::isnan(v)) return 0;
    constexpr double lo = std::numeric_limits<int32_t>::min();
    constexpr double hi = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(std::clamp(std::trunc(v), lo, hi));
}

plat::Point PointAt(int cx, int cy, double radius, double angle)
{
    // The offset is truncated before the centre is added, so rounding goes towards the centre, not
    // towards zero: with cx 10 and an offset of -2.7 the result is 8, where truncating the sum 7.3
    // would give 7.
    return {TruncToInt(cx + std::trunc(radius * std::cos(angle))),
            TruncToInt(cy + std::trunc(radius * std::sin(angle)))};
}

double Distance(int cx, int cy, int px, int py)
{
    return std::hypot(static_cast<double>(px) - cx, static_cast<double>(py) - cy);
}

void FitBoundingBox(plat::Point corners[4], const plat::Point* points, int count)
{
    int32_t minX = points[0].x, maxX = points[0].x, minY = points[0].y, maxY = points[0].y;
    for (int i = 1; i < count; ++i) {
        minX = std::min(minX, points[i].x);
        maxX = std::max(maxX, points[i].x);
        minY = std::min(minY, points[i].y);
        maxY = std::max(maxY, points[i].y);
    }
    corners[0] = {minX, minY};
    corners[1] = {maxX, minY};
    corners[2] = {maxX, maxY};
    corners[3] = {minX, maxY};
}

struct Vertex {
    int64_t x;
    int64_t y;
};

// > 0 when p lies left of the directed edge a->b, < 0 right of it, 0 on its line.
int64_t SideOf(Vertex a, Vertex b, Vertex p) { return (b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y); }

// Non-zero winding rule: the polygon's edges wind around p at least once.
bool InsideWinding(const std::array<Vertex, 4>& polygon, Vertex p)
{
    int winding = 0;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Vertex a = polygon[i];
        const Vertex b = polygon[(i + 1) % polygon.size()];
        // An edge counts its lower y end but not its upper one, so a corner at exactly p's height
        // is not counted twice, and a horizontal edge never counts.
        if (a.y <= p.y) {
            if (b.y > p.y && SideOf(a, b, p) > 0) ++winding;
        } else if (b.y <= p.y && SideOf(a, b, p) < 0) {
            --winding;
        }
    }
    return winding != 0;
}

} // namespace

void RotatePointToDirection(plat::Point* out, int cx, int cy, int px, int py, int qx, int qy)
{
    if (!out) return;
    *out = PointAt(cx, cy, Distance(cx, cy, px, py), LineAngle(cx, cy, qx, qy));
}

void RotatePointAround(plat::Point* out, int cx, int cy, int px, int py, double angle)
{
    if (!out) return;
    *out = PointAt(cx, cy, Distance(cx, cy, px, py), AngleSum(LineAngle(cx, cy, px, py), angle));
}

void FitParallelogram(plat::Point corners[4], const plat::Point* points, int count)
{
    if (!corners || !points || count <= 0) return;
    const bool slanted = corners[0].x != corners[1].x && corners[0].y != corners[1].y;
    if (!slanted || count == 1) {
        FitBoundingBox(corners, points, count);
        return;
    }

    // Corners 0, 1 and 3 supply the two directions and must be read before the results are stored;
    // corner 2 is not read.
    const double t1 = std::tan(LineAngle(corners[0].x, corners[0].y, corners[1].x, corners[1].y));
    const double t2 = std::tan(LineAngle(corners[0].x, corners[0].y, corners[3].x, corners[3].y));
    const double l = t1 >= 0 ? t1 : t2;
    const double m = t1 >= 0 ? t2 : t1;
    // Parallel side directions (a collapsed corner 3) span no parallelogram.
    if (l == m || !std::isfinite(l - m)) {
        FitBoundingBox(corners, points, count);
        return;
    }

    // Through each point runs one line of slope l and one of slope m; g and h are where they cross
    // x = 0. The extreme values give the four lines that enclose all the points.
    double gMin = std::numeric_limits<double>::infinity(), gMax = -gMin;
    double hMin = gMin, hMax = -gMin;
    for (int i = 0; i < count; ++i) {
        const double g = points[i].y - l * points[i].x;
        const double h = points[i].y - m * points[i].x;
        gMin = std::min(gMin, g);
        gMax = std::max(gMax, g);
        hMin = std::min(hMin, h);
        hMax = std::max(hMax, h);
    }
    // Where y = l x + g meets y = m x + h.
    const auto meet = [l, m](double g, double h) {
        const double x = (h - g) / (l - m);
        return plat::Point{TruncToInt(x), TruncToInt(g + l * x)};
    };
    // Neighbouring corners share one enclosing line. With l = 1, m = -1 and the points (0,0),
    // (4,0), (2,2), g runs from -4 to 0 and h from 0 to 4, giving (0,0), (2,-2), (4,0), (2,2).
    corners[0] = meet(gMax, hMin);
    corners[1] = meet(gMin, hMin);
    corners[2] = meet(gMin, hMax);
    corners[3] = meet(gMax, hMax);
}

BOOL PtOnLine(int x, int y, int x1, int y1, int x2, int y2, int width)
{
    if (x2 < x1) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    // Half the width plus one: a pen of 20 counts as 80 and gives 41, a pen of 101 gives 51.
    const int64_t g = std::max(width, 80) / 2 + 1;
    Vertex a{x1, y1}, b{x2, y2};
    std::array<Vertex, 4> band;
    // With the ends ordered by x, comparing y1 and y2 tells which diagonal crosses the segment.
    // Shifting along the other one would flatten the band of a 45-degree line to nothing.
    if (y1 < y2) band = {{{a.x + g, a.y - g}, {b.x + g, b.y - g}, {b.x - g, b.y + g}, {a.x - g, a.y + g}}};
    else band = {{{a.x - g, a.y - g}, {b.x - g, b.y - g}, {b.x + g, b.y + g}, {a.x + g, a.y + g}}};
    return InsideWinding(band, {x, y}) ? 1 : 0;
}
