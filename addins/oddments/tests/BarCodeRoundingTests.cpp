// Corners must round exactly as std::lround does, at halves, just below them and far out.
#include "addins/oddments/barcode/BarCodeRounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(BarCodeRounding, RoundsAsLround)
{
    // The largest double below 0.5. Adding 0.5 to it rounds up to 1.0, so a plain floor(v + 0.5)
    // would give 1 where lround gives 0.
    const double below = std::nextafter(0.5, 0.0);
    // 4503599627370497 is 2^52 + 1, where doubles are whole numbers: adding 0.5 there ties and
    // rounds to the even neighbour, which is one too many.
    const double values[] = {0.0,
                             -0.0,
                             0.5,
                             -0.5,
                             below,
                             -below,
                             1.5,
                             -1.5,
                             2.5,
                             -2.5,
                             2.4999999999999996,
                             -2.5000000000000004,
                             1e-300,
                             123456.49999999999,
                             123456.5,
                             -123456.5,
                             3e9 + 0.5,
                             -3e9 - 0.5,
                             4503599627370495.5,
                             4503599627370497.0,
                             -4503599627370497.0,
                             1e18};
    for (const double v : values) EXPECT_EQ(RoundHalfAway(v), static_cast<int>(std::lround(v))) << v;
    // 0.125 is exact in binary, so the steps do not drift and the loop meets the halves from -39.5
    // to 39.5 exactly.
    for (double v = -40.0; v <= 40.0; v += 0.125) EXPECT_EQ(RoundHalfAway(v), static_cast<int>(std::lround(v))) << v;
}
