#pragma once
// The curve's polyline from its control points: one cubic Bézier span per pair of
// neighbouring points, sampled at 20 steps. Type 0 passes through every control point
// (tangents from the neighbours), type 1 approaches the inner ones (a uniform B-spline
// pulled to the ends). A closed curve is computed with its first two control points
// appended and blends its seam.

#include "platform/gdi/Geometry.h"

#include <cstdint>
#include <vector>

inline constexpr int kCurveSpanSteps = 20;

// Empty for fewer than 3 control points (the caller draws them directly); otherwise
// 20 (n - 1) + 1 points, less the seam of a closed curve. Types other than 0 and 1 count as 0.
std::vector<plat::Point> CurvePoints(const std::vector<plat::Point>& controls, int32_t type, bool closed);
