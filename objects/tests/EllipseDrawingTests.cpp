/*
 * Draws one ellipse object onto an in-memory canvas and judges it by sampled pixels. The fixture
 * sets box, line, fill and shadow; a test then changes a style or a document flag and draws again.
 * PrintContent and Draw run as a pair where the shadow matters and are called apart where their
 * results differ. Canvas and object keep their state between draws, so a second picture in a test
 * needs a Clear first.
 */
#include "objects/CVlxEllipseObjCo.h"
#include "objects/tests/ObjectTestSupport.h"
#include "objects/tests/ShapeTestCanvas.h"
#include "platform/gdi/Region.h"

#include <gtest/gtest.h>

namespace {

// The ellipse in (20,20)-(100,80), filled red with a one-unit black border and a
// lower-right shadow of 9 units, one unit to one pixel.
class EllipseDrawing : public ::testing::Test {
protected:
    void SetUp() override
    {
        document = plat::ComPtr<ShapeTestDocument>::Attach(new ShapeTestDocument());
        ellipse = NewObject<CVlxEllipseObjCo>();
        ellipse->SetDocument(static_cast<IFileComponent*>(document.Get()));
        const plat::Rect area{20, 20, 100, 80};
        ellipse->SetRect(&area);
        ellipse->SetPosition(20, 20, 100, 80);
        const LONG line[4] = {1, kDashSolid, 0, 0};
        ellipse->SetLineStyle(line);
        // The red goes in the background slot, which is the colour a plain pattern shows.
        const LONG fill[3] = {0, static_cast<LONG>(kStoredRed), kPlainPattern};
        ellipse->SetFill(fill);
        ellipse->SetShadowStyle(kShadowLowerRight);
        ellipse->SetShadowOffset(2); // 9 units
    }
    // The order of the two calls matters: (60, 50) lies inside both the ellipse and its shadow, so
    // the call that paints last decides the pixel, and the golden test expects red there.
    void DrawWithShadow(LONG dx = 0, LONG dy = 0)
    {
        ellipse->PrintContent(canvas.dc.get(), nullptr, dx, dy);
        ellipse->Draw(canvas.dc.get(), nullptr, dx, dy);
    }
    // Counts non-white pixels with toY excluded, so a test can ask whether an outline crosses a
    // column without fixing its exact row.
    int InkInColumn(int x, int fromY, int toY)
    {
        int ink = 0;
        for (int y = fromY; y < toY; ++y) ink += canvas.Pixel(x, y) != kPixelWhite ? 1 : 0;
        return ink;
    }

    plat::ComPtr<ShapeTestDocument> document;
    plat::ComPtr<CVlxEllipseObjCo> ellipse;
    ShapeCanvas canvas;
};

TEST_F(EllipseDrawing, FilledEllipseWithShadowGolden)
{
    DrawWithShadow();
    // The shadow fills (29,29)-(109,89). So (97, 77) is outside the ellipse but inside the shadow,
    // while (23, 23) and (106, 86) are corners that the two curves leave free.
    ExpectPixels(canvas,
                 {{60, 50, kPixelRed},
                  {20, 50, kPixelBlack},
                  {23, 23, kPixelWhite},
                  {97, 77, kPixelBlack},
                  {69, 86, kPixelBlack},
                  {106, 86, kPixelWhite},
                  {10, 10, kPixelWhite}},
                 "filled ellipse");

    // Moved down by dy, like its bounding rectangle.
    canvas.Clear();
    DrawWithShadow(0, 30);
    ExpectPixels(canvas, {{60, 80, kPixelRed}, {60, 40, kPixelWhite}, {69, 116, kPixelBlack}}, "moved ellipse");
}

TEST_F(EllipseDrawing, SeeThroughEllipseAndItsShadowAreOutlinesOnly)
{
    const LONG clear[3] = {0, kNoBackground, kPlainPattern};
    ellipse->SetFill(clear);
    DrawWithShadow();
    // A solid shadow would blacken (69, 84); its outline reaches its lowest point near y = 89.
    ExpectPixels(canvas, {{60, 50, kPixelWhite}, {20, 50, kPixelBlack}, {69, 84, kPixelWhite}}, "see-through ellipse");
    EXPECT_GT(InkInColumn(69, 85, 95), 0); // the shadow's outline
}

TEST_F(EllipseDrawing, StyleFiveDrawsNoBorderButTheShadowOutline)
{
    const LONG none[4] = {1, kDashNone, 0, 0};
    ellipse->SetLineStyle(none);
    const LONG clear[3] = {0, kNoBackground, kPlainPattern};
    ellipse->SetFill(clear);
    DrawWithShadow();
    // The gap from 28 to 30 skips the shadow's own top edge, which crosses column 60 near y =
    // 29.8. A border would add ink near y = 20 and y = 80.
    EXPECT_EQ(InkInColumn(60, 0, 28) + InkInColumn(60, 31, 84), 0); // no border above or below
    EXPECT_GT(InkInColumn(69, 85, 95), 0);
}

TEST_F(EllipseDrawing, QuickViewInDesignIsAWhiteEllipseWithAGreyOutline)
{
    document->quickView = TRUE;
    const LONG thick[4] = {5, 1, kStoredRed, 2};
    ellipse->SetLineStyle(thick);
    // On blue, a white centre proves that the ellipse was filled.
    canvas.Clear(false, qRgb(0, 0, 255));
    EXPECT_EQ(ellipse->PrintContent(canvas.dc.get(), nullptr, 0, 0), E_FAIL);
    ASSERT_EQ(ellipse->Draw(canvas.dc.get(), nullptr, 0, 0), S_OK);
    // (22, 50) would be red if the border of width 5 were used.
    ExpectPixels(canvas, {{60, 50, kPixelWhite}, {20, 50, 0x808080}, {22, 50, kPixelWhite}, {21, 21, 0x0000FF}},
                 "quick view");
}

TEST_F(EllipseDrawing, FillOutModeLightensOnScreenAndPrintsNothing)
{
    document->workingMode = 1;
    document->fillOutMode = TRUE;
    DrawWithShadow();
    // A channel of 0 rises to 0xC0 and one of 0xFF stays, for fill, border and shadow alike.
    ExpectPixels(canvas, {{60, 50, 0xFFC0C0}, {20, 50, 0xC0C0C0}, {97, 77, 0xC0C0C0}}, "fill-out screen");

    canvas.Clear(true);
    EXPECT_EQ(ellipse->Draw(canvas.dc.get(), nullptr, 0, 0), E_FAIL);
    EXPECT_EQ(ellipse->PrintContent(canvas.dc.get(), nullptr, 0, 0), E_FAIL);
    EXPECT_TRUE(canvas.Blank());
}

TEST_F(EllipseDrawing, RectangleSidesAndCornersDoNotShapeIt)
{
    DrawWithShadow();
    const QImage plain = canvas.image.copy();
    RectBlock block;
    ellipse->GetRectBlock(&block);
    block.sides = kSideLeft;
    block.corners = kCornerTopLeft | kCornerBottomRight;
    block.rounding = 1;
    ellipse->SetRectBlock(&block);
    canvas.Clear();
    DrawWithShadow();
    canvas.Pixel(0, 0); // flush
    EXPECT_EQ(canvas.image, plain);
}

TEST_F(EllipseDrawing, RegionIsTheEllipseUnlessSeeThrough)
{
    plat::Region region;
    region.CreateRectRgn(0, 0, 0, 0);
    ASSERT_EQ(ellipse->AddToRegion(&region), S_OK);
    EXPECT_TRUE(region.PtInRegion(60, 50));
    EXPECT_FALSE(region.PtInRegion(22, 22));

    plat::Region untouched;
    untouched.CreateRectRgn(0, 0, 0, 0);
    // Pattern 3 without a background still counts as see-through.
    const LONG hatched[3] = {0, kNoBackground, 3};
    ellipse->SetFill(hatched);
    EXPECT_EQ(ellipse->AddToRegion(&untouched), E_FAIL);
    EXPECT_TRUE(untouched.IsEmpty());
}

} // namespace
