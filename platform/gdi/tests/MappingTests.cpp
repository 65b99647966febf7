/*
 * Checks the conversion between logical and device coordinates, for points, sizes, rectangles and
 * arrays of points. The tests build their own Mapping, and extents count only once a scalable mode
 * is selected, so the mode is set before them. Most expected values are worked out by hand. The
 * last test instead recomputes them in double precision from the scales and origins, over a table
 * of awkward ratios and values.
 */
#include "platform/gdi/Mapping.h"

#include <cmath>
#include <cstdint>
#include <iterator>
#include <vector>

#include <gtest/gtest.h>

using namespace plat;

TEST(Mapping, AnisotropicConvertsBothWaysWithOrigins)
{
    Mapping m;
    m.SetMode(MM_ANISOTROPIC);
    ASSERT_TRUE(m.SetWindowExt({32767, 32767}));
    ASSERT_TRUE(m.SetViewportExt({2475, 2475})); // about 96 dpi over 1270 units per inch
    m.SetViewportOrg({30, 40});
    // 1270 * 2475 / 32767 is 95.93, which rounds to 96. Going back, 96 * 32767 / 2475 is 1270.96,
    // so the round trip ends at 1271 and not at the starting 1270.
    const Point d = m.LPtoDP(Point(1270, 2540));
    EXPECT_EQ(d, Point(30 + 96, 40 + 192));
    EXPECT_EQ(m.DPtoLP(d), Point(1271, 2542)); // each way rounds to the nearest unit
    // A size takes the scale but not the origins, while a rectangle's corners move like points:
    // its right edge is 30 + 96 = 126.
    EXPECT_EQ(m.LPtoDP(Size(1270, -1270)), Size(96, -96));
    EXPECT_EQ(m.LPtoDP(Rect(0, 0, 1270, 1270)), Rect(30, 40, 126, 136));
}

TEST(Mapping, ExtentsOnlyChangeInScalableModesAndNeverToZero)
{
    Mapping m;
    EXPECT_TRUE(m.SetWindowExt({10, 10})); // accepted but ignored in MM_TEXT
    EXPECT_EQ(m.WindowExt(), Size(1, 1));
    m.SetMode(MM_ANISOTROPIC);
    EXPECT_FALSE(m.SetWindowExt({0, 10}));
    // The second argument divides the x extent, so a zero there is refused.
    EXPECT_FALSE(m.ScaleViewportExt(1, 0, 1, 1));
    ASSERT_TRUE(m.SetViewportExt({7, 7}));
    ASSERT_TRUE(m.ScaleViewportExt(3, 2, 1, 2)); // truncating: 7*3/2 = 10, 7/2 = 3
    EXPECT_EQ(m.ViewportExt(), Size(10, 3));
    // An unknown mode returns 0 and leaves the current mode in place.
    EXPECT_EQ(m.SetMode(99), 0);
    EXPECT_EQ(m.Mode(), MM_ANISOTROPIC);
}

TEST(Mapping, IsotropicShrinksTheLargerScaleKeepingSigns)
{
    Mapping m;
    m.SetMode(MM_ISOTROPIC);
    m.SetWindowExt({1000, 1000});
    m.SetViewportExt({500, -200});
    // The scales asked for are 0.5 across and 0.2 down. The larger drops to 0.2, so 500 becomes
    // 200, and y keeps its minus sign.
    EXPECT_EQ(m.ViewportExt(), Size(200, -200));
    EXPECT_DOUBLE_EQ(m.ScaleX(), -m.ScaleY());
}

TEST(Mapping, FixedModesPointYUpAndFollowTheDevice)
{
    Mapping m(DeviceMetrics{960, 960, 96, 96});
    m.SetMode(MM_LOMETRIC);
    // 960 pixels at 96 dpi are 10 inches, 2540 tenths of a millimetre.
    EXPECT_EQ(m.WindowExt(), Size(2540, 2540));
    EXPECT_EQ(m.ViewportExt(), Size(960, -960));
    // 254 tenths of a millimetre are one inch: 254 * 960 / 2540 = 96. The negative viewport height
    // turns -254 into +96.
    EXPECT_EQ(m.LPtoDP(Point(254, -254)), Point(96, 96));
    m.SetMode(MM_TWIPS);
    EXPECT_EQ(m.LPtoDP(Point(1440, 0)), Point(96, 0));
    m.SetMode(MM_TEXT);
    EXPECT_EQ(m.LPtoDP(Point(5, 6)), Point(5, 6));
}

TEST(Mapping, MulDivRoundsHalvesAwayFromZero)
{
    EXPECT_EQ(MulDiv(5, 1, 2), 3);
    EXPECT_EQ(MulDiv(-5, 1, 2), -3);
    // 2^30 * 8 / 4 is 2^31, one more than int32_t holds.
    EXPECT_EQ(MulDiv(1 << 30, 8, 4), -1); // overflow
    EXPECT_EQ(MulDiv(3, 4, 0), -1);
}

TEST(Mapping, ConversionsRoundAsTheLibraryDoesOverTheWholeRange)
{
    struct Scale {
        Size window, viewport;
        Point windowOrg, viewportOrg;
    };
    // Halves, tenths, an inexact ratio, one flipped, and scales that carry results past
    // the range of int32_t and near and beyond 2^62.
    const Scale scales[] = {
        {{2, 2}, {1, -1}, {0, 0}, {0, 0}},
        {{10, 10}, {1, 3}, {-7, 5}, {3, -4}},
        {{32767, 32767}, {2475, 2475}, {13, 0}, {0, 9}},
        {{3, -7}, {-11, 5}, {1, 1}, {-2, 2}},
        {{1, 1}, {2'000'000'000, 3}, {0, 0}, {0, 0}},
        {{1, 1}, {2'147'483'647, -2'147'483'647}, {2'147'483'647, -2'147'483'647}, {7, 7}},
    };
    const int32_t values[] = {
        0,   1,    -1,    2,     -2,      3,          -3,        5,          -5,         99,
        -99, 1270, -1270, 65535, 1 << 24, -(1 << 24), 987654321, -987654321, 2147483647, -2147483647 - 1};
    for (const Scale& s : scales) {
        Mapping m;
        m.SetMode(MM_ANISOTROPIC);
        ASSERT_TRUE(m.SetWindowExt(s.window));
        ASSERT_TRUE(m.SetViewportExt(s.viewport));
        m.SetWindowOrg(s.windowOrg);
        m.SetViewportOrg(s.viewportOrg);
        // lround takes halves away from zero, so 3 at scale 1/2 gives 2 and -3 gives -2. Results
        // beyond 32 bits are narrowed by the cast, and the conversions have to agree with that
        // too.
        const auto round = [](double v) { return static_cast<int32_t>(std::lround(v)); };
        // A shape's points converted together come out as each converted alone.
        const size_t count = std::size(values);
        // Pairs each value with its mirror from the end of the table, so x and y differ: point 0
        // is (0, -2147483648).
        const auto shapePoint = [&](size_t i) { return Point(values[i], values[count - 1 - i]); };
        std::vector<Point> shape;
        for (size_t i = 0; i < count; ++i) shape.push_back(shapePoint(i));
        m.LPtoDP(shape.data(), static_cast<int>(count));
        for (size_t i = 0; i < count; ++i) EXPECT_EQ(shape[i], m.LPtoDP(shapePoint(i))) << "point " << i;
        for (const int32_t v : values) {
            SCOPED_TRACE(testing::Message() << s.viewport.cx << "/" << s.window.cx << " at " << v);
            EXPECT_EQ(m.LPtoDP(Point(v, v)), Point(round(m.ToDeviceX(v)), round(m.ToDeviceY(v))));
            // The inverse undoes the steps in reverse order. The cast to double comes before the
            // subtraction because -2147483648 - 7 would overflow int32_t.
            EXPECT_EQ(m.DPtoLP(Point(v, v)),
                      Point(round((static_cast<double>(v) - s.viewportOrg.x) / m.ScaleX() + s.windowOrg.x),
                            round((static_cast<double>(v) - s.viewportOrg.y) / m.ScaleY() + s.windowOrg.y)));
            EXPECT_EQ(m.LPtoDP(Size(v, v)), Size(round(v * m.ScaleX()), round(v * m.ScaleY())));
            EXPECT_EQ(m.DPtoLP(Size(v, v)), Size(round(v / m.ScaleX()), round(v / m.ScaleY())));
        }
    }
}
