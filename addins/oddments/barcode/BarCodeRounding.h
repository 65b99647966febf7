#pragma once
// Rounding of coordinates, as std::lround, without the library call: every corner of a
// symbol is rounded, some ten thousand for a MaxiCode.

#include <cmath>

// std::lround(value) cast to int: halves away from zero. A double less than 2^52 in size
// minus its whole part is exact, so the fraction decides exactly.
inline int RoundHalfAway(double value)
{
    constexpr double kExact = 4503599627370496.0; // 2^52
    if (!(std::fabs(value) < kExact)) return static_cast<int>(std::lround(value));
    const auto whole = static_cast<long long>(value);
    const double fraction = value - static_cast<double>(whole);
    return static_cast<int>(whole + (fraction >= 0.5) - (fraction <= -0.5));
}
