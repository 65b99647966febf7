/*
 * Checks how a line object paints, by drawing it on a small canvas and reading pixels back. The
 * fixture puts a solid red line on a test document; a test then changes the style, the shadow or
 * the document's modes and calls PrintContent and Draw, or Print for both in one call. In quick
 * view, on a fill-out print and outside the clip, E_FAIL is an expected answer. Ink stays on the
 * canvas between calls, so a test clears it before its next case.
 */
#include "objects/CVlxLineObjCo.h"
#include "objects/tests/ObjectTestSupport.h"
#include "objects/tests/ShapeTestCanvas.h"

#include <gtest/gtest.h>

namespace {

// A red line (10,30)-(90,30) five units wide, one unit to one pixel.
class LineDrawing : public ::testing::Test {
protected:
    void SetUp() override
    {
        document = plat::ComPtr<ShapeTestDocument>::Attach(new ShapeTestDocument());
        line = NewObject<CVlxLineObjCo>();
        line->SetDocument(static_cast<IFileComponent*>(document.Get()));
        SetStyle(5, kDashSolid);
    }
    void SetStyle(LONG width, LONG dash)
    {
        // Sets the whole LineShapeData, so the points go back to (10,30)-(90,30) together with the
        // new width and dash.
        const LineShapeData data{{10, 30, 90, 30}, {width, dash, kStoredRed, 3}};
        line->SetLineData(&data);
    }
    int InkOnRow(int y)
    {
        int ink = 0;
        for (int x = 0; x < canvas.image.width(); ++x) ink += canvas.Pixel(x, y) != kPixelWhite ? 1 : 0;
        return ink;
    }

    plat::ComPtr<ShapeTestDocument> document;
    plat::ComPtr<CVlxLineObjCo> line;
    ShapeCanvas canvas;
};

TEST_F(LineDrawing, SegmentAndShadowGolden)
{
    line->SetShadowStyle(kShadowLowerRight);
    // Width 5 covers rows 28 to 32. The offset moves the shadow to row 39 and to columns 19 to 99,
    // so x 95 is black there while x 12 stays white.
    line->SetShadowOffset(2); // 9 units
    ASSERT_EQ(line->PrintContent(canvas.dc.get(), nullptr, 0, 0), S_OK);
    ASSERT_EQ(line->Draw(canvas.dc.get(), nullptr, 0, 0), S_OK);
    ExpectPixels(canvas,
                 {{50, 30, kPixelRed},
                  {50, 28, kPixelRed},
                  {50, 32, kPixelRed},
                  {50, 35, kPixelWhite},
                  {50, 25, kPixelWhite},
                  {50, 39, kPixelBlack},
                  {95, 39, kPixelBlack},
                  {12, 39, kPixelWhite},
                  {50, 44, kPixelWhite}},
                 "line with lower-right shadow");

    // Moved by (dx, dy): shape and shadow together.
    canvas.Clear();
    line->PrintContent(canvas.dc.get(), nullptr, 0, 20);
    line->Draw(canvas.dc.get(), nullptr, 0, 20);
    ExpectPixels(canvas, {{50, 50, kPixelRed}, {50, 59, kPixelBlack}, {50, 30, kPixelWhite}, {50, 39, kPixelWhite}},
                 "moved down");

    // Upper-left shadow.
    canvas.Clear();
    // Now the offset is subtracted: 30 - 9 gives row 21, and the left end goes from 10 to 1, so x
    // 3 is black.
    line->SetShadowStyle(kShadowUpperLeft);
    line->Print(canvas.dc.get(), nullptr, 0, 0);
    ExpectPixels(canvas, {{50, 30, kPixelRed}, {50, 21, kPixelBlack}, {3, 21, kPixelBlack}, {50, 39, kPixelWhite}},
                 "upper-left shadow");
}

TEST_F(LineDrawing, DashedLinesAreOnePixelWideAndStyleFiveDrawsNothing)
{
    // At width 35 rows 29 and 31 would carry ink too, if the dash did not force a single pixel.
    SetStyle(35, 1);
    ASSERT_EQ(line->Draw(canvas.dc.get(), nullptr, 0, 0), S_OK);
    EXPECT_GT(InkOnRow(30), 0);
    EXPECT_EQ(InkOnRow(31), 0);
    EXPECT_EQ(InkOnRow(29), 0);

    canvas.Clear();
    SetStyle(35, kDashNone);
    line->SetShadowStyle(kShadowLowerRight);
    line->SetShadowOffset(2);
    line->Draw(canvas.dc.get(), nullptr, 0, 0);
    line->PrintContent(canvas.dc.get(), nullptr, 0, 0);
    EXPECT_TRUE(canvas.Blank());
}

TEST_F(LineDrawing, QuickViewInDesignDrawsThinSolidBlack)
{
    // Width 9 would reach row 32 and dash 2 would leave gaps; black at all four columns and an
    // empty row 32 show that quick view ignores both.
    SetStyle(9, 2);
    line->SetShadowStyle(kShadowLowerRight);
    document->quickView = TRUE;
    EXPECT_EQ(line->PrintContent(canvas.dc.get(), nullptr, 0, 0), E_FAIL);
    ASSERT_EQ(line->Draw(canvas.dc.get(), nullptr, 0, 0), S_OK);
    for (int x : {12, 33, 50, 77}) EXPECT_EQ(canvas.Pixel(x, 30), kPixelBlack) << x;
    EXPECT_EQ(InkOnRow(32), 0);
    EXPECT_EQ(InkOnRow(39), 0);
}

TEST_F(LineDrawing, FillOutModeLightensOnScreenAndPrintsNothing)
{
    document->workingMode = 1;
    document->fillOutMode = TRUE;
    line->SetShadowStyle(kShadowLowerRight);
    line->SetShadowOffset(2);
    ASSERT_EQ(line->PrintContent(canvas.dc.get(), nullptr, 0, 0), S_OK);
    ASSERT_EQ(line->Draw(canvas.dc.get(), nullptr, 0, 0), S_OK);
    // Lightening lifts a colour channel of 0 to C0 and leaves FF, so red becomes FFC0C0 and the
    // black shadow C0C0C0.
    ExpectPixels(canvas, {{50, 30, 0xFFC0C0}, {50, 39, 0xC0C0C0}}, "fill-out screen");

    canvas.Clear(true);
    EXPECT_EQ(line->Draw(canvas.dc.get(), nullptr, 0, 0), E_FAIL);
    EXPECT_EQ(line->PrintContent(canvas.dc.get(), nullptr, 0, 0), E_FAIL);
    EXPECT_TRUE(canvas.Blank());
}

TEST_F(LineDrawing, NothingOutsideTheClip)
{
    // The clip starts at row 80, below the line's lowest row 32.
    const plat::Rect clip{0, 80, 120, 120};
    EXPECT_EQ(line->Draw(canvas.dc.get(), &clip, 0, 0), E_FAIL);
    EXPECT_EQ(line->Print(canvas.dc.get(), &clip, 0, 0), E_FAIL);
    EXPECT_TRUE(canvas.Blank());
}

} // namespace
