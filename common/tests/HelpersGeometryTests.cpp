/*
 * Checks the integer point geometry helpers: turning a point about a centre, fitting a
 * parallelogram around points, and testing whether a point lies on a line of some width. Inputs
 * are chosen so that the results can be worked out by hand. Results that pass through rounding are
 * compared within one unit and the others exactly, and inputs at the limits of int guard against
 * overflow.
 */
#include "common/PointGeometry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>

using plat::Point;

namespace {

// Allows one unit on each axis separately, for results that rounding may move.
bool Near(Point a, Point b) { return std::abs(a.x - b.x) <= 1 && std::abs(a.y - b.y) <= 1; }

} // namespace

TEST(HelpersRotatePoint, ToDirectionKeepsTheDistance)
{
    Point out;
    // The offset (30, 40) gives the radius 50. The last point sets only the direction, so its own
    // distance of 400 does not count.
    RotatePointToDirection(&out, 100, 100, 130, 140, 100, 500); // radius 50, straight down
    EXPECT_EQ(out, Point(100, 150));
    RotatePointToDirection(&out, 0, 0, 10, 0, -5, 0);
    EXPECT_EQ(out, Point(-10, 0));
    RotatePointToDirection(nullptr, 0, 0, 1, 1, 2, 2); // tolerated
}

TEST(HelpersRotatePoint, AroundTurnsByTheAngle)
{
    Point out;
    // A positive angle turns from the x axis towards positive y, which is clockwise where y grows
    // downwards.
    RotatePointAround(&out, 0, 0, 100, 0, 1.570796325);
    EXPECT_EQ(out, Point(0, 100));
    RotatePointAround(&out, 50, 50, 150, 50, 3.14159265);
    EXPECT_TRUE(Near(out, Point(-50, 50))) << out.x << "," << out.y;
    // The point starts a quarter turn round and three quarters are added, so the sum reaches a
    // full turn and ends on the x axis.
    RotatePointAround(&out, 0, 0, 0, 100, 6.2831853 - 1.570796325); // wraps past a full turn
    EXPECT_TRUE(Near(out, Point(100, 0))) << out.x << "," << out.y;
}

TEST(HelpersRotatePoint, FarOffResultsStayInRange)
{
    const int hi = std::numeric_limits<int>::max(), lo = std::numeric_limits<int>::min();
    Point out;
    RotatePointAround(&out, hi, 0, lo, 0, 3.14159265); // lands 2^32 units right of the centre
    // x is held at the largest int instead of wrapping. y must be exactly 0, although at this
    // radius an angle off by 3.6e-9 would move it by about 15 units.
    EXPECT_EQ(out, Point(hi, 0));
}

TEST(HelpersFitParallelogram, UprightCornersGiveTheBoundingBox)
{
    Point corners[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const Point points[] = {{5, 7}, {-3, 20}, {12, 1}};
    // The old corners give only the directions of the sides. The points span x from -3 to 12 and y
    // from 1 to 20, so the old corner (0, 0) ends up outside the result.
    FitParallelogram(corners, points, 3);
    EXPECT_EQ(corners[0], Point(-3, 1));
    EXPECT_EQ(corners[1], Point(12, 1));
    EXPECT_EQ(corners[2], Point(12, 20));
    EXPECT_EQ(corners[3], Point(-3, 20));
}

TEST(HelpersFitParallelogram, SinglePointGivesAPointBox)
{
    Point corners[4] = {{0, 0}, {100, 100}, {0, 200}, {-100, 100}};
    const Point point{7, 9};
    FitParallelogram(corners, &point, 1);
    // The directions stay slanted, but both sides shrink to length zero.
    for (const Point& c : corners) EXPECT_EQ(c, point);
}

TEST(HelpersFitParallelogram, SlantedCornersKeepTheirDirections)
{
    // A diamond: sides with slopes +1 and -1.
    Point corners[4] = {{0, 0}, {100, 100}, {0, 200}, {-100, 100}};
    const Point points[] = {{0, 0}, {100, 100}, {0, 200}, {-100, 100}, {0, 100}, {160, 100}};
    // Along the two diagonals, x + y of the points runs from 0 to 260 and x - y from -200 to 60.
    // Sum 0 with difference -200 gives the corner (-100, 100), and sum 260 with difference 60
    // gives (160, 100). The result starts at a different corner than the input did.
    FitParallelogram(corners, points, 6);
    // (160, 100) pushes the two sides of slope -1 and +1 through it outwards.
    const Point expected[4] = {{-100, 100}, {30, -30}, {160, 100}, {30, 230}};
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(Near(corners[i], expected[i])) << i << ": " << corners[i].x << "," << corners[i].y;
}

TEST(HelpersFitParallelogram, NothingToFitLeavesCornersAlone)
{
    Point corners[4] = {{1, 2}, {3, 4}, {5, 6}, {7, 8}};
    const Point copy[4] = {corners[0], corners[1], corners[2], corners[3]};
    // A null array with a count above zero, then a valid point with a count of zero: either one
    // alone must stop the fit.
    FitParallelogram(corners, nullptr, 3);
    const Point point{0, 0};
    FitParallelogram(corners, &point, 0);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(corners[i], copy[i]);
}

TEST(HelpersFitParallelogram, ParallelSideDirectionsFallBackToTheBox)
{
    // Corner 3 on the line through corners 0 and 1: both side directions have slope 1.
    Point corners[4] = {{0, 0}, {10, 10}, {30, 30}, {20, 20}};
    const Point points[] = {{0, 5}, {8, -2}};
    // Parallel sides never cross, so no corners could be computed from them. The upright box of
    // the points is used: x from 0 to 8, y from -2 to 5.
    FitParallelogram(corners, points, 2);
    EXPECT_EQ(corners[0], Point(0, -2));
    EXPECT_EQ(corners[2], Point(8, 5));
}

TEST(HelpersPtOnLine, BandIsAtLeastEightyUnitsWide)
{
    // Half the band lies on each side of the line: 40 units at the minimum, so 40 is on and 45 is
    // off. Width 200 reaches 100 units, which takes in 90.
    const struct {
        int x, y, width;
        bool on;
    } cases[] = {
        {500, 0, 10, true},   {500, 40, 10, true}, // width 10 still gets the 80-unit band
        {500, -40, 10, true}, {500, 45, 10, false}, {500, -45, 10, false},
        {500, 90, 200, true}, {500, 90, 10, false}, {-100, 0, 10, false}, // before the start
        {1100, 0, 10, false},                                             // past the end
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PtOnLine(c.x, c.y, 0, 0, 1000, 0, c.width) != 0, c.on) << c.x << "," << c.y << " w" << c.width;
        // The order of the end points must not matter, so each case runs both ways.
        EXPECT_EQ(PtOnLine(c.x, c.y, 1000, 0, 0, 0, c.width) != 0, c.on) << "reversed " << c.x << "," << c.y;
    }
}

TEST(HelpersPtOnLine, SlantedAndDegenerateSegments)
{
    EXPECT_TRUE(PtOnLine(500, 500, 0, 0, 1000, 1000, 1));
    // Distance is measured square to the line: 40 units down from a 45 degree line is about 28,
    // within the 40. The 200 units in the next check are about 141.
    EXPECT_TRUE(PtOnLine(500, 540, 0, 0, 1000, 1000, 1));
    EXPECT_FALSE(PtOnLine(500, 700, 0, 0, 1000, 1000, 1));
    EXPECT_TRUE(PtOnLine(500, 520, 1000, 0, 0, 1000, 1)); // rising to the left
    EXPECT_TRUE(PtOnLine(30, 500, 0, 0, 0, 1000, 1));     // vertical
    EXPECT_FALSE(PtOnLine(0, 0, 0, 0, 0, 0, 100));        // no band without length
    const int hi = std::numeric_limits<int>::max();
    // Adding half the band to these coordinates in int would pass the largest value.
    EXPECT_TRUE(PtOnLine(hi - 10, hi, hi - 100, hi, hi, hi, 10)); // no overflow at the edge
}
