/*
 * Works out which grid dots to draw along one axis. MakeGridAxis fixes the distance and number of
 * dots for a zoom, and GridDots then lists those inside a stretch to be painted.
 */
#include "designer/view/ViewGrid.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The dot indexes [first, last) whose rounded place may lie within lo..hi (bounds included):
// only the rows and columns that meet a rectangle are visited.
std::pair<LONG, LONG> GridRange(const GridAxis& axis, LONG lo, LONG hi)
{
    if (axis.count <= 0 || axis.step <= 0 || hi < 0) return {0, 0};
    // The half unit allows for rounding. With step 10, lo 25 and hi 40 the range is 2 to 6, so
    // places 20 to 50 are tried and GridDots keeps 30 and 40.
    const LONG first = std::max<LONG>(0, static_cast<LONG>(std::floor((lo - 0.5) / axis.step)));
    const LONG last = std::min<LONG>(axis.count, static_cast<LONG>(std::ceil((hi + 0.5) / axis.step)) + 1);
    return {first, std::max(first, last)};
}

} // namespace

GridAxis MakeGridAxis(double spacing, double unitsPerPixel, LONG pageLength)
{
    GridAxis axis;
    if (spacing <= 0 || unitsPerPixel <= 0) return axis;
    long multiplier = 1;
    if (std::lround(spacing / unitsPerPixel) <= 9) {
        const long whole = static_cast<long>(spacing);
        if (whole <= 0) return axis;
        // Rounds up to the steps that fill ten pixels: spacing 5 at 2 units per pixel gives 19 / 5
        // + 1 = 4, a dot every 20 units.
        multiplier = (std::lround(unitsPerPixel * 10) - 1) / whole + 1;
    }
    const long stride = std::lround(multiplier * spacing);
    if (stride <= 0) return axis;
    axis.step = spacing * multiplier;
    axis.count = pageLength / stride;
    return axis;
}

std::vector<int> GridDots(const GridAxis& axis, LONG lo, LONG hi)
{
    const auto [first, last] = GridRange(axis, lo, hi);
    std::vector<int> dots;
    dots.reserve(static_cast<size_t>(last - first));
    for (LONG i = first; i < last; ++i) {
        const LONG place = std::lround(i * axis.step);
        if (place >= lo && place <= hi) dots.push_back(place);
    }
    return dots;
}
