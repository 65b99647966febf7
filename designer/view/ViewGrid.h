#pragma once
// The grid of the form view along one axis: drawn dots stay about ten pixels apart, so at
// small zooms only every m-th grid step gets one.

#include "platform/com/ComBase.h"

#include <vector>

struct GridAxis {
    double step = 0; // document units between drawn dots (m times the spacing)
    LONG count = 0;  // dots along the page
};

GridAxis MakeGridAxis(double spacing, double unitsPerPixel, LONG pageLength);
// The rounded places of the dots that lie within lo..hi (bounds included), in order.
std::vector<int> GridDots(const GridAxis& axis, LONG lo, LONG hi);
