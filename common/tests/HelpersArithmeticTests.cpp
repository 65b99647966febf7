/*
 * Pins the results of the rounding, sign, line width and angle helpers with tables of inputs and
 * expected values, plus separate checks for extreme input. The functions are called directly and
 * no test depends on another. The angle tests expect the shortened constants 3.14159265 and
 * 6.2831853, so putting full-precision pi into the helpers would break exact comparisons here.
 */
#include "common/RoundingAndAngles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(HelpersRoundTo, HalvesGoAwayFromZeroOnTheDoubleProduct)
{
    // The half is judged on value times ten to the power of decimals, as a double holds it. 1.25
    // with one decimal gives exactly 12.5, which goes to 13 and back to 1.3.
    const struct {
        double value;
        unsigned decimals;
        double expected;
    } cases[] = {
        {2.675, 2, 2.67},                                    // 267.49999999999997: stays below the half
        {-1.5, 0, -2},    {0.5, 0, 1},      {1.005, 2, 1.0}, // 100.49999999999999
        {1.25, 1, 1.3},   {-1.25, 1, -1.3}, {-0.4, 0, 0},    {123.456, 0, 123}, {0, 3, 0},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(RoundTo(c.value, c.decimals), c.expected) << c.value;
}

// Whole numbers take their own path; it must judge the half on the stored value exactly as
// the general one, where adding 0.5 and flooring goes wrong just below halves and past 2^52.
TEST(HelpersRoundTo, WholeNumbersRoundHalvesAwayFromZeroExactly)
{
    // The largest double below 0.5. Adding 0.5 to it already rounds to 1.0, so a floor afterwards
    // would give 1 instead of 0.
    const double belowHalf = std::nextafter(0.5, 0.0);
    // Adding 0.5 here lies midway between two doubles and goes to the even one, 2^52 + 2, so the
    // whole number would change.
    const double beyondExact = 4503599627370497.0; // 2^52 + 1: every double here is whole
    const struct {
        double value;
        double expected;
    } cases[] = {
        {2.5, 3},
        {-2.5, -3},
        {3.5, 4},
        {-3.5, -4},
        {belowHalf, 0},
        {-belowHalf, 0},
        {std::nextafter(2.5, 0.0), 2},
        {std::nextafter(-2.5, 0.0), -2},
        {beyondExact, beyondExact},
        {-beyondExact, -beyondExact},
        {1e300, 1e300},
        {-7.49, -7},
        {-1e-300, 0},
        {2147483647.5, 2147483648.0},
    };
    // EXPECT_EQ treats -0.0 and 0.0 as equal, so the signs of zero results need the signbit checks
    // below.
    for (const auto& c : cases) EXPECT_EQ(RoundTo(c.value, 0), c.expected) << c.value;
    // A negative value that rounds to nothing keeps its sign, a zero is positive.
    EXPECT_TRUE(std::signbit(RoundTo(-0.4, 0)));
    EXPECT_FALSE(std::signbit(RoundTo(-0.0, 0)));
    EXPECT_TRUE(std::isinf(RoundTo(std::numeric_limits<double>::infinity(), 0)));
    EXPECT_TRUE(std::isnan(RoundTo(std::numeric_limits<double>::quiet_NaN(), 0)));
}

TEST(HelpersRoundTo, ExtremeInputNeitherOverflowsNorTraps)
{
    // In a plain double 1e308 times 1e10 is infinity, and dividing that again would not bring the
    // value back.
    EXPECT_DOUBLE_EQ(RoundTo(1e308, 10), 1e308); // the product is formed beyond double range
    EXPECT_TRUE(std::isinf(RoundTo(-std::numeric_limits<double>::infinity(), 2)));
    EXPECT_TRUE(std::isnan(RoundTo(std::numeric_limits<double>::quiet_NaN(), 2)));
}

TEST(HelpersSign, ZeroCountsAsPositive)
{
    EXPECT_EQ(Sign(0.0), 1);
    EXPECT_EQ(Sign(3.5), 1);
    EXPECT_EQ(Sign(-0.001), -1);
}

// The loop covers the whole table. Index 28 is the first one past it and 0xFFFFFFFF is what -1
// becomes as unsigned; both give 0.
TEST(HelpersLineWidthFromIndex, MatchesTheWidthTable)
{
    const int expected[28] = {1,   4,   9,   13,  18,  35,  53,  71,  88,  106, 123, 141, 159, 176,
                              194, 212, 229, 247, 265, 282, 300, 317, 335, 353, 370, 388, 406, 423};
    for (unsigned index = 0; index < 28; ++index) EXPECT_EQ(LineWidthFromIndex(index), expected[index]) << index;
    EXPECT_EQ(LineWidthFromIndex(28), 0);
    EXPECT_EQ(LineWidthFromIndex(0xFFFFFFFFu), 0);
}

TEST(HelpersLineAngle, UsesTheProgramConstantsForTheAxes)
{
    // Angles grow from the positive x axis towards positive y. The asin of the height over the
    // length is then placed by quadrant: the offset (3, 4) has length 5 and gives asin(0.8). Equal
    // end points give 0.
    const struct {
        int x1, y1, x2, y2;
        double expected;
    } cases[] = {
        {0, 0, 0, 0, 0},
        {0, 0, 0, 10, 1.570796325},
        {0, 0, 0, -10, 4.712388975},
        {0, 0, -10, 0, 3.14159265},
        {0, 0, 10, 0, 0},
        {0, 0, 10, 10, std::asin(1 / std::sqrt(2.0))},
        {0, 0, -10, 10, 3.14159265 - std::asin(1 / std::sqrt(2.0))},
        {0, 0, -10, -10, std::asin(1 / std::sqrt(2.0)) + 3.14159265},
        {0, 0, 10, -10, 6.2831853 - std::asin(1 / std::sqrt(2.0))},
        {5, 5, 5 + 3, 5 + 4, std::asin(0.8)},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(LineAngle(c.x1, c.y1, c.x2, c.y2), c.expected) << c.x2 << "," << c.y2;
    EXPECT_NEAR(LineAngle(0, 0, 10, 10), 0.785398, 1e-6);
}

TEST(HelpersLineAngle, FarApartEndPointsDoNotOverflow)
{
    // hi - lo is 2^32 - 1, which no int holds, so the differences must be formed in a wider type.
    const int lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    EXPECT_NEAR(LineAngle(lo, lo, hi, hi), std::asin(1 / std::sqrt(2.0)), 1e-9);
    EXPECT_NEAR(LineAngle(hi, 0, lo, 1), 3.14159265, 1e-6);
}

TEST(HelpersAngles, SumAndDifferenceWrapByTheProgramsTwoPi)
{
    EXPECT_NEAR(AngleSum(6.0, 0.5), 0.2168147, 1e-12);
    // The difference is the second angle minus the first: 0.5 - 1.0 is -0.5, raised by one turn to
    // 5.7831853.
    EXPECT_NEAR(AngleDiff(1.0, 0.5), 5.7831853, 1e-12);
    EXPECT_DOUBLE_EQ(AngleDiff(0.5, 1.0), 0.5);
    EXPECT_DOUBLE_EQ(AngleSum(1.0, 2.0), 3.0);
    EXPECT_DOUBLE_EQ(AngleSum(-1.0, 0.5), -0.5); // the sum is only lowered, never raised
    EXPECT_NEAR(AngleSum(6.2831853, 6.2831853), 0.0, 1e-12);
    // Starts at minus three turns and 0.25, so four turns must be added to reach the range.
    EXPECT_NEAR(AngleDiff(0, -3 * 6.2831853 - 0.25), 6.2831853 - 0.25, 1e-9);
}

TEST(HelpersAngles, HugeAndInfiniteAnglesEnd)
{
    const double inf = std::numeric_limits<double>::infinity();
    // Neighbouring doubles near 1e300 lie far more than a turn apart, so taking off one turn at a
    // time would never change the value or end. Only the range of the result is checked.
    const double sum = AngleSum(1e300, 1.0);
    EXPECT_GE(sum, 0.0);
    EXPECT_LT(sum, 6.2831853);
    const double diff = AngleDiff(1e300, 0.0);
    EXPECT_GE(diff, 0.0);
    EXPECT_LT(diff, 6.2831853);
    EXPECT_TRUE(std::isnan(AngleSum(inf, 0)));
    EXPECT_TRUE(std::isnan(AngleDiff(inf, 0)));
}
