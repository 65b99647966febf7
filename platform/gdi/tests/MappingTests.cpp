#include "platform/gdi/Mapping.h"

#include <gtest/gtest.h>

using namespace plat;

TEST(Mapping, AnisotropicConvertsBothWaysWithOrigins)
{
    Mapping m;
    m.SetMode(MM_ANISOTROPIC);
    ASSERT_TRUE(m.SetWindowExt({32767, 32767}));
    ASSERT_TRUE(m.SetViewportExt({2475, 2475})); // about 96 dpi over 1270 units per inch
    m.SetViewportOrg({30, 40});
    const Point d = m.LPtoDP(Point(1270, 2540));
    EXPECT_EQ(d, Point(30 + 96, 40 + 192));
    EXPECT_EQ(m.DPtoLP(d), Point(1271, 2542)); // each way rounds to the nearest unit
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
    EXPECT_FALSE(m.ScaleViewportExt(1, 0, 1, 1));
    ASSERT_TRUE(m.SetViewportExt({7, 7}));
    ASSERT_TRUE(m.ScaleViewportExt(3, 2, 1, 2)); // truncating: 7*3/2 = 10, 7/2 = 3
    EXPECT_EQ(m.ViewportExt(), Size(10, 3));
    EXPECT_EQ(m.SetMode(99), 0);
    EXPECT_EQ(m.Mode(), MM_ANISOTROPIC);
}

TEST(Mapping, IsotropicShrinksTheLargerScaleKeepingSigns)
{
    Mapping m;
    m.SetMode(MM_ISOTROPIC);
    m.SetWindowExt({1000, 1000});
    m.SetViewportExt({500, -200});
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
    EXPECT_EQ(MulDiv(1 << 30, 8, 4), -1); // overflow
    EXPECT_EQ(MulDiv(3, 4, 0), -1);
}
