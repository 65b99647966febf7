#include "common/RoundingAndAngles.h"

#include <cmath>

namespace {

// Points of the line-width indices 1 to 27; index 0 is the hairline.
constexpr double kLineWidthPoints[] = {0.25, 0.5, 0.75, 1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11,
                                       12,   13,  14,   15, 16, 17, 18, 19, 20, 21, 22, 23, 24};
// Document units per point: the double just below 1270 / 72, as the widths were always computed.
constexpr double kUnitsPerPoint = 17.638888888888886;

// Angles far outside one turn are first reduced, so that the turn-by-turn loops stay short
// (and end for infinities, which reduce to NaN).
constexpr double kReduceBeyond = kAngleTwoPi * 1024;

} // namespace

int Sign(double x) { return x >= 0 ? 1 : -1; }

double RoundTo(double value, unsigned decimals)
{
    // The product is formed in extended precision, so the half is judged on the value the
    // double really holds: 2.675 is stored as 2.67499999999999982..., and its product with
    // 100 lies below 267.5 although the product rounded to a double would be 267.5.
    // Whole numbers (pixel positions) are the common case: with no factor the value itself
    // is judged, and rounding its size half away from zero is what std::round does.
    if (decimals == 0) return std::round(std::fabs(value)) * Sign(value);
    const long double factor = std::pow(10.0L, static_cast<long double>(decimals));
    long double whole = 0;
    const long double fraction = std::modf(std::fabs(static_cast<long double>(value)) * factor, &whole);
    if (fraction >= 0.5L) whole += 1;
    return static_cast<double>(whole / factor) * Sign(value);
}

int LineWidthFromIndex(unsigned index)
{
    if (index == 0) return 1;
    if (index > std::size(kLineWidthPoints)) return 0;
    return static_cast<int>(RoundTo(kLineWidthPoints[index - 1] * kUnitsPerPoint, 0));
}

double LineAngle(int x1, int y1, int x2, int y2)
{
    if (x1 == x2) {
        if (y1 == y2) return 0;
        return y1 < y2 ? kAngleHalfPi : kAngleThreeHalvesPi;
    }
    if (y1 == y2) return x2 < x1 ? kAnglePi : 0;

    // Differences in double: the coordinates may lie further apart than an int can hold.
    const double dx = static_cast<double>(x2) - x1;
    const double dy = static_cast<double>(y2) - y1;
    const double t = std::asin(std::fabs(dy) / std::sqrt(dx * dx + dy * dy));
    if (dx > 0) return dy > 0 ? t : kAngleTwoPi - t;
    return dy > 0 ? kAnglePi - t : t + kAnglePi;
}

double AngleDiff(double a, double b)
{
    double d = b - a;
    if (d < -kReduceBeyond) d = std::fmod(d, kAngleTwoPi);
    while (d < 0) d += kAngleTwoPi;
    return d;
}

double AngleSum(double a, double b)
{
    double s = a + b;
    if (s > kReduceBeyond) s = std::fmod(s, kAngleTwoPi);
    while (s >= kAngleTwoPi) s -= kAngleTwoPi;
    return s;
}
