// Shapes land on the pixels the classic rules give, at zoom 1 and 2.

#include "platform/gdi/GdiContext.h"
#include "platform/gdi/tests/GdiTestSupport.h"

#include <gtest/gtest.h>

using namespace plat;
using namespace gditest;

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);

// Colours are compared for exact equality, so a probe has to sit where one solid colour is
// expected, not on a blended edge.
struct Probe {
    int x, y; // logical
    COLORREF expected;
};

// Scales each probe to device pixels and truncates: at zoom 2 the logical point (10, 10) is read
// at pixel (20, 20), the top left one of its 2 by 2 block. A mismatch does not stop the loop, so
// one run reports all wrong probes.
void ExpectPixels(const QImage& image, double zoom, std::initializer_list<Probe> probes, const char* what)
{
    for (const Probe& p : probes) {
        const int x = static_cast<int>(p.x * zoom);
        const int y = static_cast<int>(p.y * zoom);
        EXPECT_EQ(PixelAt(image, x, y), p.expected) << what << " at zoom " << zoom << " pixel " << x << "," << y;
    }
}

// Runs each test at the zoom given as its parameter. Drawing calls take logical units while the
// image is read in device pixels, so the tests multiply by the zoom themselves. The image is
// declared before the context that paints on it and so outlives it.
class ShapeGolden : public ::testing::TestWithParam<double> {
protected:
    void SetUp() override
    {
        image = WhiteImage(200, 200);
        dc = GdiContext::ForImage(&image);
        SetZoom(*dc, GetParam());
        dc->SelectPen(&pen);
        dc->SelectBrush(&brush);
    }
    QImage image;
    std::unique_ptr<GdiContext> dc;
    // Width 0 means one device pixel whatever the mapping, which is why the tests can look for an
    // outline of one pixel at zoom 2 as well.
    Pen pen{PS_SOLID, 0, kBlack};
    Brush brush{kRed};
};

} // namespace

TEST_P(ShapeGolden, Rectangle)
{
    const double z = GetParam();
    dc->Rectangle(10, 10, 40, 30);
    // Outline on the first and last pixel inside (l..r-1); nothing at r.
    const int r = static_cast<int>(40 * z);
    // At zoom 2 the right edge is 80: pixel 79 carries the outline and pixel 80 stays white.
    EXPECT_EQ(PixelAt(image, r - 1, static_cast<int>(20 * z)), kBlack);
    EXPECT_EQ(PixelAt(image, r, static_cast<int>(20 * z)), kWhite);
    ExpectPixels(image, z, {{10, 10, kBlack}, {20, 20, kRed}, {10, 20, kBlack}, {9, 9, kWhite}}, "rectangle");
}

TEST_P(ShapeGolden, RectangleWithoutPenFillsOnePixelLess)
{
    const double z = GetParam();
    // With no pen the brush alone paints, and it stops one device pixel earlier, not one logical
    // unit: the last red column is 38 at zoom 1 and 78 at zoom 2.
    dc->SelectStockObject(NULL_PEN);
    dc->Rectangle(10, 10, 40, 30);
    const int r = static_cast<int>(40 * z);
    EXPECT_EQ(PixelAt(image, r - 2, static_cast<int>(20 * z)), kRed);
    EXPECT_EQ(PixelAt(image, r - 1, static_cast<int>(20 * z)), kWhite);
}

TEST_P(ShapeGolden, RoundRectEllipsePolygon)
{
    const double z = GetParam();
    dc->RoundRect(10, 10, 60, 40, 20, 20);
    // The corner ellipse is 20 by 20, so the straight part of the top edge runs from about x 20 to
    // 50. (35, 10) lies on it, while the box corner (10, 10) is cut away.
    ExpectPixels(image, z, {{10, 10, kWhite}, {35, 10, kBlack}, {35, 25, kRed}}, "round rect");

    // The ink box below spans the whole image, so the round rectangle has to be wiped first.
    image.fill(Qt::white);
    dc->Ellipse(50, 50, 80, 70);
    ExpectPixels(image, z, {{50, 50, kWhite}, {65, 60, kRed}, {79, 69, kWhite}}, "ellipse");
    // The outline touches the box's left column, never the one before it.
    const QRect ink = InkBox(image);
    EXPECT_EQ(ink.left(), static_cast<int>(50 * z));
    EXPECT_EQ(ink.right(), static_cast<int>(80 * z) - 1);

    image.fill(Qt::white);
    const Point triangle[3] = {{10, 10}, {70, 10}, {10, 70}};
    dc->Polygon(triangle, 3);
    // The slanted side follows x + y = 80: (20, 20) adds up to 40 and is inside, (60, 60) to 120
    // and is outside.
    ExpectPixels(image, z, {{20, 20, kRed}, {60, 60, kWhite}, {10, 40, kBlack}}, "polygon");
}

TEST_P(ShapeGolden, LinesLeaveOutTheLastPixelAndMoveTheCurrentPosition)
{
    const double z = GetParam();
    dc->MoveTo(10, 10);
    dc->LineTo(50, 10);
    // The position becomes the end point although its pixel is not painted; a following line would
    // start there and paint it.
    EXPECT_EQ(dc->GetCurrentPosition(), Point(50, 10));
    EXPECT_EQ(PixelAt(image, static_cast<int>(10 * z), static_cast<int>(10 * z)), kBlack);
    EXPECT_EQ(PixelAt(image, static_cast<int>(50 * z) - 1, static_cast<int>(10 * z)), kBlack);
    EXPECT_EQ(PixelAt(image, static_cast<int>(50 * z), static_cast<int>(10 * z)), kWhite);
}

TEST_P(ShapeGolden, TextLandsBelowAndRightOfItsTopLeftCorner)
{
    const double z = GetParam();
    Font font;
    LogFont lf;
    lf.lfHeight = -20;
    std::strcpy(lf.lfFaceName, "Arial");
    font.CreateFontIndirect(lf);
    dc->SelectFont(&font);
    // Only the letters are painted, so the ink box measures the glyphs and not a background box.
    dc->SetBkMode(TRANSPARENT);
    dc->TextOut(20, 30, "HHH", 3);
    const QRect ink = InkBox(image);
    TextMetric tm;
    dc->GetTextMetrics(&tm);
    const Size extent = dc->GetTextExtent("HHH", 3);
    // Capital H starts near the left and sits between the top and the baseline.
    EXPECT_NEAR(ink.left(), 20 * z, 3 * z);
    EXPECT_LE(ink.right(), (20 + extent.cx) * z);
    EXPECT_GE(ink.top(), 30 * z);
    // H has no descender, so its lowest row rests on the baseline. QRect::bottom() is the last row
    // inside, hence the + 1 before comparing with the edge at 30 plus the ascent.
    EXPECT_NEAR(ink.bottom() + 1, (30 + tm.tmAscent) * z, 1.5 * z);
}

INSTANTIATE_TEST_SUITE_P(Zoom, ShapeGolden, ::testing::Values(1.0, 2.0));

TEST(Shapes, ArcRunsCounterClockwiseFromStartToEnd)
{
    QImage image = WhiteImage(100, 100);
    auto dc = GdiContext::ForImage(&image);
    // From the right (3 o'clock) counter-clockwise to the top (12 o'clock): the upper
    // right quarter only.
    dc->Arc(10, 10, 91, 91, 90, 50, 50, 0);
    EXPECT_NE(InkBox(image.copy(50, 0, 50, 50)), QRect());
    EXPECT_EQ(InkBox(image.copy(0, 50, 50, 50)), QRect());
    // Only 45 pixels wide, to leave room for the arc's end around x = 50.
    EXPECT_EQ(InkBox(image.copy(0, 0, 45, 45)), QRect());

    image.fill(Qt::white);
    dc->SetArcDirection(AD_CLOCKWISE);
    dc->Arc(10, 10, 91, 91, 90, 50, 50, 0);
    // Clockwise from 3 to 12 o'clock takes the long way round, through the lower left quarter that
    // was empty before.
    EXPECT_NE(InkBox(image.copy(0, 50, 50, 50)), QRect());
}

TEST(Shapes, PieAndChordAreFilledClosedFigures)
{
    QImage image = WhiteImage(100, 100);
    auto dc = GdiContext::ForImage(&image);
    Brush red(kRed);
    dc->SelectBrush(&red);
    // The same quarter as the arc, closed through the centre: (65, 35) is inside the wedge and
    // (35, 65) is opposite it.
    dc->Pie(10, 10, 91, 91, 90, 50, 50, 0);
    EXPECT_EQ(PixelAt(image, 65, 35), kRed);
    EXPECT_EQ(PixelAt(image, 35, 65), kWhite);
    image.fill(Qt::white);
    dc->Chord(10, 10, 91, 91, 90, 50, 10, 50); // the upper half
    EXPECT_EQ(PixelAt(image, 50, 30), kRed);
    EXPECT_EQ(PixelAt(image, 50, 70), kWhite);
}

TEST(Shapes, PathsStrokeFillAndBecomeRegions)
{
    QImage image = WhiteImage(60, 60);
    auto dc = GdiContext::ForImage(&image);
    Brush red(kRed);
    dc->SelectBrush(&red);
    dc->BeginPath();
    // The recorded outline runs through the last pixel inside, 30, and not through 31, which is
    // why the region's box ends at 30.
    dc->Rectangle(10, 10, 31, 31);
    dc->EndPath();
    EXPECT_EQ(InkBox(image), QRect()); // nothing drawn while recording
    std::unique_ptr<Region> region(dc->PathToRegion());
    ASSERT_TRUE(region);
    Rect box;
    region->GetRgnBox(&box);
    EXPECT_EQ(box, Rect(10, 10, 30, 30));
    EXPECT_EQ(dc->PathToRegion(), nullptr); // the path is used up

    dc->BeginPath();
    dc->MoveTo(10, 10);
    dc->LineTo(40, 10);
    dc->LineTo(10, 40);
    // Adds the third side back to (10, 10). The slanted side follows x + y = 50, so (15, 15) is
    // inside and (35, 35) outside.
    dc->CloseFigure();
    dc->EndPath();
    ASSERT_TRUE(dc->FillPath());
    EXPECT_EQ(PixelAt(image, 15, 15), kRed);
    EXPECT_EQ(PixelAt(image, 35, 35), kWhite);
}

TEST(Shapes, WidePensScaleWithTheMapping)
{
    QImage image = WhiteImage(100, 100);
    auto dc = GdiContext::ForImage(&image);
    SetZoom(*dc, 2.0);
    Pen wide(PS_SOLID, 5, kBlack); // 10 pixels at zoom 2
    dc->SelectPen(&wide);
    dc->MoveTo(5, 25);
    dc->LineTo(45, 25);
    const QRect ink = InkBox(image);
    EXPECT_NEAR(ink.height(), 10, 1);
}

TEST(Shapes, MitreJoinsReachAsFarAsTheMitreLimitAllows)
{
    // A narrow V (about 9 degrees) stroked 8 pixels wide: its mitre is about 13 line widths
    // long, so the default limit of 10 cuts it and a limit of 100 keeps the point.
    const auto tipBelow = [](float limit, float* old) {
        QImage image = WhiteImage(200, 400);
        auto dc = GdiContext::ForImage(&image);
        const LogBrush black{BS_SOLID, kBlack, 0};
        Pen pen(PS_GEOMETRIC | PS_JOIN_MITER | PS_SOLID, 8, black);
        dc->SelectPen(&pen);
        // A limit of 0 leaves the context's default in place.
        if (limit > 0) {
            EXPECT_TRUE(dc->SetMiterLimit(limit, old));
        }
        // The limit of 1 set after the save must vanish with the restore; if it stayed, both
        // strokes would be cut alike and the comparison below would fail.
        const int save = dc->SaveDC();
        dc->SetMiterLimit(1.0f);
        dc->RestoreDC(save);
        dc->BeginPath();
        dc->MoveTo(85, 20);
        dc->LineTo(100, 220);
        dc->LineTo(115, 20);
        dc->EndPath();
        dc->StrokePath();
        return InkBox(image).bottom();
    };
    float old = 0;
    const int cut = tipBelow(0, nullptr);
    const int kept = tipBelow(100.0f, &old);
    EXPECT_EQ(old, 10.0f);
    EXPECT_GT(kept, cut) << "cut at " << cut;
    // The point reaches half the mitre length past y = 220: 8 * 13.4 / 2 is about 53, so it ends
    // near row 273.
    EXPECT_GT(kept, 260);

    QImage image = WhiteImage(10, 10);
    auto dc = GdiContext::ForImage(&image);
    // A limit below 1 is refused and the default stays.
    EXPECT_FALSE(dc->SetMiterLimit(0.5f));
    EXPECT_EQ(dc->GetMiterLimit(), 10.0f);
}

TEST(Shapes, OutlinesDrawnOneAfterAnotherEachKeepTheirOwnPointsAndPen)
{
    // Outlines of a thin pen share the context's point buffers and painter: each must show
    // what it would show drawn alone, whatever came before it.
    const Point big[] = {{10, 10}, {60, 12}, {70, 40}, {50, 70}, {20, 65}, {5, 40}, {8, 20}, {12, 12}};
    const Point small[] = {{110, 10}, {150, 20}, {120, 50}};
    const Point open[] = {{110, 90}, {150, 70}, {105, 60}};
    Pen black(PS_SOLID, 0, kBlack);
    Pen red(PS_SOLID, 0, RGB(255, 0, 0));
    Pen blue(PS_SOLID, 0, RGB(0, 0, 255));
    // Each bit of which selects one outline, so 7 draws all three and 1, 2 or 4 draws one alone.
    // The eight-point figure comes first, so points left over from it would show in the shorter
    // ones.
    const auto draw = [&](GdiContext& dc, int which) {
        dc.SelectStockObject(NULL_BRUSH);
        if (which & 1) {
            dc.SelectPen(&black);
            dc.Polygon(big, 8);
        }
        if (which & 2) {
            dc.SelectPen(&red);
            dc.Polygon(small, 3);
        }
        if (which & 4) {
            dc.SelectPen(&blue);
            dc.Polyline(open, 3);
        }
    };
    QImage together = WhiteImage(160, 100);
    // The temporary context is destroyed at the end of this statement, before the image is read.
    draw(*GdiContext::ForImage(&together), 7);
    for (const int which : {1, 2, 4}) {
        QImage alone = WhiteImage(160, 100);
        draw(*GdiContext::ForImage(&alone), which);
        const QRect ink = InkBox(alone);
        // An empty box would let the loops below pass without comparing a pixel. The three figures
        // have separate bounding boxes, so no other outline can fall inside the one compared.
        ASSERT_FALSE(ink.isEmpty()) << which;
        for (int y = ink.top(); y <= ink.bottom(); ++y)
            for (int x = ink.left(); x <= ink.right(); ++x)
                ASSERT_EQ(PixelAt(together, x, y), PixelAt(alone, x, y)) << which << " at " << x << "," << y;
    }
}
