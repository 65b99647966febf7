/*
 * Paints patterns through the component's COM interface onto a small green image and reads single
 * pixels back. Each test starts with a fresh canvas, a device context drawing on it and a 16 x 16
 * region at the corner. Green never comes from a pattern colour here, so a green pixel means that
 * nothing was painted there.
 */
#include "services/utility/api/IQorPatternPopup.h"

#include "platform/com/ComPtr.h"
#include "platform/com/Runtime.h"
#include "platform/com/Server.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Region.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

namespace {

// A COLORREF has red in its lowest byte, the reverse of the usual RRGGBB notation.
constexpr COLORREF Red = 0x0000FF;
constexpr COLORREF Blue = 0xFF0000;
constexpr COLORREF NoFill = static_cast<COLORREF>(-2);

class PatternPaintingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VlxServerModule().RegisterInProcess();
        // The class must be registered before it can be created by name. A failed ASSERT in SetUp
        // also keeps the test body from running with a null pointer.
        ASSERT_EQ(
            plat::com::CreateInstanceByProgId("Karvatek.UtilityComponent", IID_IQorPatternPopup, patterns.PutVoid()),
            S_OK);
        // Has to precede the region fills, which use these brushes.
        ASSERT_EQ(patterns->LoadPatternBrushes(), S_OK);
        canvas.fill(QColor(0, 255, 0));
        dc = plat::DeviceContext::ForImage(&canvas);
        region.CreateRectRgn(0, 0, 16, 16);
    }
    QColor At(int x, int y)
    {
        // Brings pending drawing into the image before the pixel is read.
        dc->m_hDC->Flush();
        return canvas.pixelColor(x, y);
    }

    plat::ComPtr<IQorPatternPopup> patterns;
    QImage canvas{32, 32, QImage::Format_RGB32};
    std::unique_ptr<plat::DeviceContext> dc;
    plat::Region region;
};

const QColor Green(0, 255, 0);

TEST_F(PatternPaintingTest, HalfToneIsACheckerboardAtOriginZero)
{
    // Key 31 has foreground pixels where x + y is odd.
    ASSERT_EQ(patterns->FillRgnWithPattern(dc.get(), &region, 31, Red, Blue, 0, 0), S_OK);
    EXPECT_EQ(At(0, 0), QColor(0, 0, 255)); // background bit
    EXPECT_EQ(At(1, 0), QColor(255, 0, 0)); // foreground
    EXPECT_EQ(At(0, 1), QColor(255, 0, 0));
    EXPECT_EQ(At(1, 1), QColor(0, 0, 255));
    EXPECT_EQ(At(16, 0), Green); // outside the region
}

TEST_F(PatternPaintingTest, OriginsReduceModuloEight)
{
    // Key 44 (Dk Vertical, 0x99): columns 0, 3, 4, 7 background, the others foreground.
    patterns->FillRgnWithPattern(dc.get(), &region, 44, Red, Blue, 7, 0);
    dc->m_hDC->Flush();
    // A deep copy, so that refilling and repainting the canvas leaves the reference alone.
    const QImage reference = canvas.copy();
    canvas.fill(Green);
    // -1 and 15 both reduce to 7, and a vertical origin of 8 reduces to 0, so these fills must
    // match the first one pixel for pixel.
    patterns->FillRgnWithPattern(dc.get(), &region, 44, Red, Blue, -1, 0);
    dc->m_hDC->Flush();
    EXPECT_EQ(canvas, reference);
    canvas.fill(Green);
    patterns->FillRgnWithPattern(dc.get(), &region, 44, Red, Blue, 15, 8);
    dc->m_hDC->Flush();
    EXPECT_EQ(canvas, reference);
    // With origin 0 the background columns are 0, 3, 4 and 7; origin 1 shifts them right.
    canvas.fill(Green);
    // Pixel x shows pattern column (x - 1) modulo 8: pixel 0 shows column 7, pixel 1 column 0 and
    // pixel 2 column 1.
    patterns->FillRgnWithPattern(dc.get(), &region, 44, Red, Blue, 1, 0);
    EXPECT_EQ(At(1, 0), QColor(0, 0, 255));
    EXPECT_EQ(At(0, 0), QColor(0, 0, 255)); // column 7 of the pattern
    EXPECT_EQ(At(2, 0), QColor(255, 0, 0));
}

TEST_F(PatternPaintingTest, ClearKeyAndTransparentBackground)
{
    // Key 16 depends on the background alone: with NoFill the canvas stays green, with blue every
    // pixel sampled turns blue and the foreground is unused.
    patterns->FillRgnWithPattern(dc.get(), &region, 16, Red, NoFill, 0, 0);
    EXPECT_EQ(At(3, 3), Green);
    patterns->FillRgnWithPattern(dc.get(), &region, 16, Red, Blue, 0, 0);
    EXPECT_EQ(At(3, 3), QColor(0, 0, 255));
    EXPECT_EQ(At(1, 0), QColor(0, 0, 255));

    canvas.fill(Green);
    patterns->FillRgnWithPattern(dc.get(), &region, 31, Red, NoFill, 0, 0);
    EXPECT_EQ(At(0, 0), Green); // background bits keep what was there
    EXPECT_EQ(At(1, 0), QColor(255, 0, 0));

    canvas.fill(Green);
    patterns->FillRgnWithPattern(dc.get(), &region, 0, Red, Blue, 0, 0);
    EXPECT_EQ(At(0, 0), QColor(255, 0, 0));
    EXPECT_EQ(At(5, 6), QColor(255, 0, 0));

    canvas.fill(Green);
    // An unknown key still succeeds here, unlike in FillRectWithPattern, and leaves the canvas
    // untouched.
    EXPECT_EQ(patterns->FillRgnWithPattern(dc.get(), &region, 99, Red, Blue, 0, 0), S_OK);
    EXPECT_EQ(At(0, 0), Green);
}

TEST_F(PatternPaintingTest, FillLeavesTheContextAsItWas)
{
    // This mapping halves logical units. Were the region scaled by it, the fill would end at pixel
    // 8 and (14, 15) would stay green.
    dc->SetMapMode(plat::MM_ANISOTROPIC);
    dc->SetWindowExt(2, 2);
    dc->SetViewportExt(1, 1);
    dc->SetTextColor(0x123456);
    dc->SetBkColor(0x654321);
    patterns->FillRgnWithPattern(dc.get(), &region, 31, Red, NoFill, 0, 0);
    EXPECT_EQ(dc->GetMapMode(), plat::MM_ANISOTROPIC);
    EXPECT_EQ(dc->GetTextColor(), 0x123456u);
    EXPECT_EQ(dc->GetBkColor(), 0x654321u);
    EXPECT_EQ(dc->GetROP2(), plat::R2_COPYPEN);
    // The region is in device pixels whatever the mapping.
    EXPECT_EQ(At(14, 15), QColor(255, 0, 0));
}

TEST_F(PatternPaintingTest, XorMarkPaintedTwiceErasesItself)
{
    dc->SetROP2(plat::R2_XORPEN);
    // Foreground pixels combine 0x80 with green's (0, 0xFF, 0) into (0x80, 0x7F, 0x80). Background
    // pixels combine with 0 and so do not change; the second pass restores the first.
    patterns->FillRgnWithPattern(dc.get(), &region, 31, 0x808080, 0, 0, 0);
    EXPECT_EQ(At(1, 0), QColor(0x80, 0x7F, 0x80));
    EXPECT_EQ(At(0, 0), Green);
    patterns->FillRgnWithPattern(dc.get(), &region, 31, 0x808080, 0, 0, 0);
    EXPECT_EQ(At(1, 0), Green);
}

TEST_F(PatternPaintingTest, RectFillsFollowTheRectangle)
{
    // Right is exclusive, so the fill covers columns 1 to 8 and leaves 0 and 9 green.
    const plat::Rect rect{1, 0, 9, 8};
    EXPECT_EQ(patterns->FillRectWithPattern(16, dc.get(), &rect, Red, Blue), S_OK);
    EXPECT_EQ(At(2, 2), Green);
    EXPECT_EQ(patterns->FillRectWithPattern(77, dc.get(), &rect, Red, Blue), E_FAIL);
    ASSERT_EQ(patterns->FillRectWithPattern(31, dc.get(), &rect, Red, Blue), S_OK);
    // The brush origin is the rectangle's corner: its first pixel is a background bit.
    EXPECT_EQ(At(1, 0), QColor(0, 0, 255));
    EXPECT_EQ(At(2, 0), QColor(255, 0, 0));
    EXPECT_EQ(At(0, 0), Green);
    EXPECT_EQ(At(9, 0), Green);
}

TEST_F(PatternPaintingTest, PatternNamesCutToTheBuffer)
{
    char buffer[64];
    EXPECT_EQ(patterns->GetPatternName(40, buffer, sizeof buffer), S_OK);
    EXPECT_STREQ(buffer, "87.5%");
    EXPECT_EQ(patterns->GetPatternName(16, buffer, sizeof buffer), S_OK);
    EXPECT_STREQ(buffer, "Clear");
    // Four bytes hold three characters and the terminator. The x filling makes a missing
    // terminator show up.
    char small[4] = {'x', 'x', 'x', 'x'};
    EXPECT_EQ(patterns->GetPatternName(43, small, sizeof small), S_OK);
    EXPECT_STREQ(small, "Dk ");
    // The buffer still holds "Clear" from above, so an empty result proves that the failing call
    // clears it.
    EXPECT_EQ(patterns->GetPatternName(99, buffer, sizeof buffer), E_FAIL);
    EXPECT_STREQ(buffer, "");
}

} // namespace
