#include "designer/view/ViewGrid.h"

#include <algorithm>
#include <cmath>

GridAxis MakeGridAxis(double spacing, double unitsPerPixel, LONG pageLength)
{
    GridAxis axis;
    if (spacing <= 0 || unitsPerPixel <= 0) return axis;
    long multiplier = 1;
    if (std::lround(spacing / unitsPerPixel) <= 9) {
        const long whole = static_cast<long>(spacing);
        if (whole <= 0) return axis;
        multiplier = (std::lround(unitsPerPixel * 10) - 1) / whole + 1;
    }
    const long stride = std::lround(multiplier * spacing);
    if (stride <= 0) return axis;
    axis.step = spacing * multiplier;
    axis.count = pageLength / stride;
    return axis;
}

std::pair<LONG, LONG> GridRange(const GridAxis& axis, LONG lo, LONG hi)
{
    if (axis.count <= 0 || axis.step <= 0 || hi < 0) return {0, 0};
    const LONG first = std::max<LONG>(0, static_cast<LONG>(std::floor((lo - 0.5) / axis.step)));
    const LONG last = std::min<LONG>(axis.count, static_cast<LONG>(std::ceil((hi + 0.5) / axis.step)) + 1);
    return {first, std::max(first, last)};
}
