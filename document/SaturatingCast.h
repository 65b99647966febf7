#pragma once
// Conversion of computed coordinates to the 32-bit values the interfaces carry. Values
// from files, callers or a zoom of extreme size can lie outside the range; they stop at
// its ends instead of wrapping (and a NaN becomes 0), so no conversion is undefined.

#include <cmath>
#include <cstdint>
#include <limits>

inline int32_t SaturatingInt32(double value)
{
    if (std::isnan(value)) return 0;
    if (value <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    if (value >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(value);
}
