/*
 * Paints a polygon and a polyline onto a canvas and compares chosen pixels with the expected
 * colours. SetUp gives both shapes the same points, line and shadow; the tests then vary the fill,
 * the line or the document's modes before drawing. PrintContent supplies the shadow and Draw the
 * body, so the two calls together make the full picture and their order decides which one lies on
 * top.
 */
#include "objects/CVlxPolyGonObjCo.h"
#include "objects/CVlxPolyLineObjCo.h"
#include "objects/tests/ObjectTestSupport.h"
#include "objects/tests/ShapeTestCanvas.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The chain (20,20) (80,20) (80,70) (20,70), one unit to one pixel: a polygon filled red
// with a black outline 3 units wide, and an open polyline through the same points.
class PolygonDrawing : public ::testing::Test {
protected:
    void SetUp() override
    {
        document = plat::ComPtr<ShapeTestDocument>::Attach(new ShapeTestDocument());
        polygon = Prepared<CVlxPolyGonObjCo>();
        polyline = Prepared<CVlxPolyLineObjCo>();
        // The words are foreground, background and pattern. With the plain pattern the area shows
        // the background, so the red goes into the second word.
        const LONG fill[3] = {0, static_cast<LONG>(kStoredRed), kPlainPattern};
        polygon->SetFill(fill);
    }
    template <class Kind>
    plat::ComPtr<Kind> Prepared()
    {
        auto shape = NewObject<Kind>();
        shape->SetDocument(static_cast<IFileComponent*>(document.Get()));
        const PointListBlock block{4, PointsBlock({{20, 20}, {80, 20}, {80, 70}, {20, 70}}), FrameBlock{}};
        shape->SetPoints(&block);
        // The position equals the extent of the points, x 20 to 80 and y 20 to 70, so rectangle
        // and point list agree.
        shape->SetPosition(20, 20, 80, 70);
        const LONG line[4] = {3, kDashSolid, 0, 1};
        shape->SetLineStyle(line);
        shape->SetShadowStyle(kShadowLowerRight);
        shape->SetShadowOffset(2); // 9 units
        return shape;
    }
    void DrawWithShadow(IDrawObject* shape, LONG dx = 0, LONG dy = 0)
    {
        // The shadow must come first. Shifted by 9 units it spans (29,29) to (89,79), so painted
        // last it would cover body pixels such as (50,45).
        shape->PrintContent(canvas.dc.get(), nullptr, dx, dy);
        shape->Draw(canvas.dc.get(), nullptr, dx, dy);
    }

    plat::ComPtr<ShapeTestDocument> document;
    plat::ComPtr<CVlxPolyGonObjCo> polygon;
    plat::ComPtr<CVlxPolyLineObjCo> polyline;
    ShapeCanvas canvas;
};

TEST_F(PolygonDrawing, FilledPolygonWithShadowGolden)
{
    DrawWithShadow(polygon.Get());
    // (85,75) and (50,78) lie past the body's edges at x 80 and y 70 but inside the shadow.
    // (25,76) is left of the shadow's edge at x 29, and (95,75) is right of its edge at x 89.
    ExpectPixels(canvas,
                 {{50, 45, kPixelRed},
                  {20, 45, kPixelBlack},
                  {50, 70, kPixelBlack},
                  {85, 75, kPixelBlack},
                  {50, 78, kPixelBlack},
                  {10, 10, kPixelWhite},
                  {25, 76, kPixelWhite},
                  {95, 75, kPixelWhite}},
                 "filled polygon");

    // Moved by (dx, dy): shape and shadow together.
    canvas.Clear();
    DrawWithShadow(polygon.Get(), 10, 20);
    // The body now spans (30,40) to (90,90) and its shadow ends at (99,99). (50,30) was inside the
    // unmoved body, so white there shows that nothing was painted at the old place.
    ExpectPixels(canvas, {{60, 65, kPixelRed}, {95, 95, kPixelBlack}, {50, 30, kPixelWhite}}, "moved polygon");
}

TEST_F(PolygonDrawing, SeeThroughPolygonAndItsShadowAreOutlinesOnly)
{
    const LONG clear[3] = {0, kNoBackground, kPlainPattern};
    polygon->SetFill(clear);
    DrawWithShadow(polygon.Get());
    // (85,75) was black under the filled polygon. Now only the shadow's edges remain, at x 80 + 9
    // = 89 and y 70 + 9 = 79.
    ExpectPixels(canvas,
                 {{50, 45, kPixelWhite},
                  {20, 45, kPixelBlack},
                  {85, 75, kPixelWhite},
                  {89, 50, kPixelBlack},
                  {50, 79, kPixelBlack}},
                 "see-through polygon");
}

TEST_F(PolygonDrawing, PolylineIsOpenAndStyleFiveLeavesOnlyItsShadow)
{
    DrawWithShadow(polyline.Get());
    // White at (20,45) is the missing closing side from (20,70) back to (20,20). The shadow
    // follows the same open chain, with its top at y 29 and its right side at x 89.
    ExpectPixels(canvas,
                 {{50, 20, kPixelBlack},
                  {80, 45, kPixelBlack},
                  {50, 70, kPixelBlack},
                  {20, 45, kPixelWhite},
                  {50, 29, kPixelBlack},
                  {89, 50, kPixelBlack},
                  {50, 45, kPixelWhite}},
                 "polyline");

    canvas.Clear();
    const LONG none[4] = {3, kDashNone, 0, 1};
    polyline->SetLineStyle(none);
    DrawWithShadow(polyline.Get());
    ExpectPixels(canvas, {{50, 20, kPixelWhite}, {50, 29, kPixelBlack}, {89, 50, kPixelBlack}}, "polyline of style 5");
}

TEST_F(PolygonDrawing, QuickViewInDesignIsWhiteWithAThinBlackOutline)
{
    document->quickView = TRUE;
    const LONG thick[4] = {7, 2, kStoredRed, 3};
    polygon->SetLineStyle(thick);
    // The blue ground tells a white fill from pixels that were never painted.
    canvas.Clear(false, qRgb(0, 0, 255));
    EXPECT_EQ(polygon->PrintContent(canvas.dc.get(), nullptr, 0, 0), E_FAIL);
    ASSERT_EQ(polygon->Draw(canvas.dc.get(), nullptr, 0, 0), S_OK);
    // A 7-unit border centred on x 20 would reach x 23, so white at (22,45) proves the object's
    // own width is ignored. Blue at (85,75) proves there is no shadow.
    ExpectPixels(canvas, {{50, 45, kPixelWhite}, {20, 45, kPixelBlack}, {22, 45, kPixelWhite}, {85, 75, 0x0000FF}},
                 "quick view");
}

TEST_F(PolygonDrawing, FillOutModeLightensOnScreenAndPrintsNothing)
{
    document->workingMode = 1;
    document->fillOutMode = TRUE;
    DrawWithShadow(polygon.Get());
    // Colour channels at 0 rise to 0xC0 and those at 0xFF stay, so red becomes 0xFFC0C0 and black
    // 0xC0C0C0, in the shadow as well.
    ExpectPixels(canvas, {{50, 45, 0xFFC0C0}, {20, 45, 0xC0C0C0}, {85, 75, 0xC0C0C0}}, "fill-out screen");

    canvas.Clear(true);
    EXPECT_EQ(polygon->Draw(canvas.dc.get(), nullptr, 0, 0), E_FAIL);
    EXPECT_EQ(polygon->PrintContent(canvas.dc.get(), nullptr, 0, 0), E_FAIL);
    EXPECT_EQ(polyline->Draw(canvas.dc.get(), nullptr, 0, 0), E_FAIL);
    EXPECT_TRUE(canvas.Blank());
}

TEST_F(PolygonDrawing, PrintDrawsOwnColoursWhateverTheModes)
{
    document->quickView = TRUE;
    canvas.Clear(true);
    // Print ignores the quick view that is still switched on; Draw would give a white body here.
    ASSERT_EQ(polygon->Print(canvas.dc.get(), nullptr, 0, 0), S_OK);
    ExpectPixels(canvas, {{50, 45, kPixelRed}, {20, 45, kPixelBlack}}, "printed");
    const plat::Rect away{200, 200, 300, 300};
    EXPECT_EQ(polygon->Print(canvas.dc.get(), &away, 0, 0), E_FAIL);
}

} // namespace
