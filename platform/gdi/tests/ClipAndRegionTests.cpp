/*
 * Checks regions as pixel sets, then how a context's clip is combined, reported, saved and applied
 * to drawing. Most clip tests set a clip through one call and read it back through another, such
 * as GetClipBox or the pixels a large FillRect leaves. Selected pens and recordings, which have no
 * pixel bounds, are covered at the end.
 */
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiContext.h"
#include "platform/gdi/Region.h"
#include "platform/gdi/tests/GdiTestSupport.h"

#include <QPainter>
#include <QPicture>

#include <optional>
#include <gtest/gtest.h>

using namespace plat;
using namespace gditest;

TEST(Regions, CombineModes)
{
    // With a covering columns 0 to 9 and b columns 5 to 14, AND leaves 5 to 9, OR 0 to 14 and DIFF
    // 0 to 4, one rectangle each. XOR leaves 0 to 4 and 10 to 14, which is two and therefore
    // complex.
    Region a, b, r;
    a.CreateRectRgn(0, 0, 10, 10);
    b.CreateRectRgn(5, 0, 15, 10);
    struct Case {
        int mode;
        int type;
        Point inside;
        Point outside;
    };
    // Several outside points sit right on an exclusive edge: x = 15 for OR, x = 10 for COPY and x
    // = 5 for DIFF.
    for (const Case& c : {Case{RGN_AND, SIMPLEREGION, {7, 5}, {2, 5}}, Case{RGN_OR, SIMPLEREGION, {12, 5}, {15, 5}},
                          Case{RGN_XOR, COMPLEXREGION, {2, 5}, {7, 5}}, Case{RGN_DIFF, SIMPLEREGION, {4, 5}, {5, 5}},
                          Case{RGN_COPY, SIMPLEREGION, {9, 9}, {10, 9}}}) {
        EXPECT_EQ(r.CombineRgn(&a, &b, c.mode), c.type) << c.mode;
        EXPECT_TRUE(r.PtInRegion(c.inside)) << c.mode;
        EXPECT_FALSE(r.PtInRegion(c.outside)) << c.mode;
    }
    EXPECT_EQ(r.CombineRgn(&a, nullptr, RGN_AND), RGN_ERROR);
    EXPECT_EQ(r.CombineRgn(&a, &b, 42), RGN_ERROR);
    // Both operands are the same region here, and a set minus itself is empty.
    r.CombineRgn(&a, &a, RGN_DIFF);
    EXPECT_EQ(r.RegionType(), NULLREGION);
    a.OffsetRgn(3, 4);
    Rect box;
    a.GetRgnBox(&box);
    EXPECT_EQ(box, Rect(3, 4, 13, 14));
}

TEST(Regions, EllipseRoundRectAndPolygonShapes)
{
    Region r;
    r.CreateEllipticRgn(0, 0, 20, 10);
    EXPECT_TRUE(r.PtInRegion(10, 5));
    // The corner of the bounding box lies outside the inscribed ellipse.
    EXPECT_FALSE(r.PtInRegion(0, 0));
    r.CreateRoundRectRgn(0, 0, 40, 40, 20, 20);
    EXPECT_FALSE(r.PtInRegion(0, 0));
    // Rounding takes only the 10 x 10 corner squares, so the middle of the top edge and the last
    // column, 39, stay in.
    EXPECT_TRUE(r.PtInRegion(20, 0));
    EXPECT_TRUE(r.PtInRegion(39, 20));
    const Point triangle[3] = {{0, 0}, {20, 0}, {0, 20}};
    r.CreatePolygonRgn(triangle, 3, ALTERNATE);
    EXPECT_TRUE(r.PtInRegion(2, 2));
    // This point is inside the triangle's bounding box but beyond its slanted side, where x + y =
    // 20.
    EXPECT_FALSE(r.PtInRegion(18, 18));
}

// Bands wider than an int of device pixels (a line across a far zoomed page) still clip
// to the part of them on the target.
TEST(Clipping, BandsWiderThanAnIntClipToWhatShows)
{
    QImage image = WhiteImage(40, 40);
    auto dc = GdiContext::ForImage(&image);
    // The band is 3,000,000,000 pixels wide, more than the 2,147,483,647 an int holds, though each
    // edge fits. Computing the width in an int would overflow.
    EXPECT_EQ(dc->IntersectClipRect(-1'500'000'000, 10, 1'500'000'000, 20), SIMPLEREGION);
    // Taking out rows 14 and 15 leaves rows 10 to 13 and 16 to 19, two rectangles.
    EXPECT_EQ(dc->ExcludeClipRect(-2'000'000'000, 14, 2'000'000'000, 16), COMPLEXREGION);
    Rect box;
    // The box spans both bands and is cut to the 40 columns of the image.
    dc->GetClipBox(&box);
    EXPECT_EQ(box, Rect(0, 10, 40, 20));
    EXPECT_TRUE(dc->RectVisible(Rect(-2'000'000'000, 18, 2'000'000'000, 19)));
    // Rows 14 and 15 are exactly the excluded ones, so nothing of this band shows although it lies
    // inside the clip box.
    EXPECT_FALSE(dc->RectVisible(Rect(-2'000'000'000, 14, 2'000'000'000, 16)));
    Brush black(RGB(0, 0, 0));
    dc->FillRect(Rect(0, 0, 40, 40), &black);
    EXPECT_EQ(InkBox(image), QRect(0, 10, 40, 10));
    // Row 15 is the last excluded row and row 16 the first drawn one below it. The mask drops the
    // alpha byte.
    EXPECT_EQ(image.pixel(20, 15) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(image.pixel(20, 16) & 0xFFFFFF, 0u);
}

TEST(Clipping, ClipChangesGiveTheCombinedRegionAndWhatShowsOfIt)
{
    const QRect device(0, 0, 40, 30);
    // No clip, inside the device, two rectangles, partly off the device, empty.
    const std::optional<QRegion> starts[] = {std::nullopt, QRegion(5, 5, 20, 10),
                                             QRegion(5, 5, 20, 10) | QRegion(15, 12, 30, 25), QRegion(-10, -10, 15, 15),
                                             QRegion()};
    // Inside, across the device's edge, off it, empty, the whole device (logical units).
    const Rect rects[] = {{8, 6, 18, 11}, {-5, 20, 55, 50}, {50, 50, 55, 55}, {10, 10, 10, 18}, {0, 0, 40, 30}};
    // -1 stands for IntersectClipRect.
    const int modes[] = {-1, RGN_AND, RGN_OR, RGN_XOR, RGN_DIFF, RGN_COPY};
    // Two zooms, five starting clips, five rectangles and six modes make 300 combinations, each on
    // a fresh context so that no clip carries over.
    for (const bool zoom : {false, true})
        for (const auto& start : starts)
            for (const Rect& rect : rects)
                for (const int mode : modes) {
                    // -99 marks the start without a clip, which has no bounds to print.
                    SCOPED_TRACE(testing::Message() << zoom << " " << (start ? start->boundingRect().x() : -99) << " "
                                                    << rect.left << "," << rect.top << " " << mode);
                    QImage image = WhiteImage(device.width(), device.height());
                    auto dc = GdiContext::ForImage(&image);
                    if (zoom) SetZoom(*dc, 1.5);
                    if (start) {
                        const Region region(*start);
                        dc->SelectClipRgn(&region);
                    }
                    // IntersectClipRect takes logical units and a region holds device pixels, so
                    // the rectangle is mapped here for the region calls and for the expected
                    // result.
                    Rect d = rect;
                    dc->LPtoDP(&d);
                    d.Normalize();
                    const QRegion pixels(d.left, d.top, d.Width(), d.Height());
                    const int type =
                        mode < 0 ? dc->IntersectClipRect(rect.left, rect.top, rect.right, rect.bottom) : [&] {
                            const Region region(pixels);
                            return dc->ExtSelectClipRgn(&region, mode);
                        }();
                    // Without a clip, combining starts from the whole device, not from an empty
                    // set.
                    const QRegion current = start ? *start : QRegion(device);
                    QRegion expected;
                    switch (mode) {
                    case RGN_OR: expected = current | pixels; break;
                    case RGN_XOR: expected = current ^ pixels; break;
                    case RGN_DIFF: expected = current - pixels; break;
                    case RGN_COPY: expected = pixels; break;
                    // Covers both RGN_AND and the IntersectClipRect case, which have to agree.
                    default: expected = current & pixels; break;
                    }
                    Region clip;
                    // An empty clip still counts as a clip, so 1 is expected even when no pixel is
                    // left.
                    ASSERT_EQ(dc->GetClipRgn(&clip), 1);
                    // No pixel may differ. The stored clip is compared uncut, including the parts
                    // that lie off the device.
                    EXPECT_TRUE((clip.Pixels() ^ expected).isEmpty());
                    // The returned type describes only what shows. Copying {50, 50, 55, 55}
                    // without zoom keeps that 5 x 5 clip, but on a 40 x 30 device the answer is
                    // NULLREGION.
                    const QRegion shown = expected & device;
                    EXPECT_EQ(type, shown.isEmpty()          ? NULLREGION
                                    : shown.rectCount() == 1 ? SIMPLEREGION
                                                             : COMPLEXREGION);
                }
}

TEST(Clipping, ClipRegionLimitsDrawingAndIsReportedOrAbsent)
{
    QImage image = WhiteImage(40, 40);
    auto dc = GdiContext::ForImage(&image);
    Region probe;
    // 0 means that no clip is set, which differs from a clip covering the whole device.
    EXPECT_EQ(dc->GetClipRgn(&probe), 0);
    EXPECT_EQ(dc->IntersectClipRect(10, 10, 20, 20), SIMPLEREGION);
    ASSERT_EQ(dc->GetClipRgn(&probe), 1);
    Rect box;
    dc->GetClipBox(&box);
    EXPECT_EQ(box, Rect(10, 10, 20, 20));
    Brush black(RGB(0, 0, 0));
    dc->FillRect(Rect(0, 0, 40, 40), &black);
    EXPECT_EQ(InkBox(image), QRect(10, 10, 10, 10));
    EXPECT_TRUE(dc->PtVisible(15, 15));
    EXPECT_FALSE(dc->PtVisible(25, 15));

    // Removing the left half, columns 10 to 14, leaves one rectangle that starts at 15.
    dc->ExcludeClipRect(10, 10, 15, 20);
    dc->GetClipBox(&box);
    EXPECT_EQ(box, Rect(15, 10, 20, 20));
    // Null removes the clip; the type is then that of the whole device, one rectangle.
    EXPECT_EQ(dc->SelectClipRgn(nullptr), SIMPLEREGION);
    EXPECT_EQ(dc->GetClipRgn(&probe), 0);
    dc->GetClipBox(&box);
    EXPECT_EQ(box, Rect(0, 0, 40, 40));
}

TEST(Clipping, SaveAndRestoreBringBackTheWholeState)
{
    QImage image = WhiteImage(40, 40);
    auto dc = GdiContext::ForImage(&image);
    Pen red(PS_SOLID, 0, RGB(255, 0, 0));
    const int first = dc->SaveDC();
    dc->SelectPen(&red);
    dc->SetMapMode(MM_LOMETRIC);
    // In MM_LOMETRIC y grows upwards, so the area below the origin has negative y.
    dc->IntersectClipRect(0, 0, 100, -100);
    const int second = dc->SaveDC();
    dc->SetROP2(R2_XORPEN);
    EXPECT_EQ(second, first + 1);
    // -1 goes back to the latest save, which was made after the map mode changed: the drawing mode
    // is undone, MM_LOMETRIC stays.
    ASSERT_TRUE(dc->RestoreDC(-1));
    EXPECT_EQ(dc->GetROP2(), R2_COPYPEN);
    EXPECT_EQ(dc->GetMapMode(), MM_LOMETRIC);
    // A positive number names a saved level. The first was taken before the pen, map mode and clip
    // were set, so all three revert.
    ASSERT_TRUE(dc->RestoreDC(first));
    EXPECT_EQ(dc->GetMapMode(), MM_TEXT);
    EXPECT_NE(dc->GetCurrentPen(), &red);
    Region probe;
    EXPECT_EQ(dc->GetClipRgn(&probe), 0);
    // Both saves are used up by now, so neither a relative nor an absolute level can be restored.
    EXPECT_FALSE(dc->RestoreDC(-1));
    EXPECT_FALSE(dc->RestoreDC(5));
}

TEST(Clipping, SelectObjectReturnsWhatWasSelected)
{
    QImage image = WhiteImage(4, 4);
    auto dc = GdiContext::ForImage(&image);
    Pen pen(PS_DASH, 0, 0);
    Pen* original = dc->SelectPen(&pen);
    EXPECT_EQ(original, GetStockObject(BLACK_PEN));
    // The general call also returns the previous object of the same kind, the pen, and puts the
    // original one back.
    EXPECT_EQ(dc->SelectObject(original), &pen);
    EXPECT_EQ(dc->SelectStockObject(NULL_BRUSH), GetStockObject(WHITE_BRUSH));
    // Stock objects are shared, so deleting one is refused.
    EXPECT_FALSE(DeleteObject(GetStockObject(NULL_BRUSH)));
}

TEST(Clipping, RecordingsHaveNoEdgesToClipAgainst)
{
    // A QPicture stores drawing commands instead of pixels, so the clip box must come back as
    // given and not cut to some device size.
    QPicture picture;
    auto recorder = plat::DeviceContext::ForPaintDevice(&picture);
    ASSERT_TRUE(recorder);
    recorder->IntersectClipRect(10, 20, 300, 400);
    plat::Rect box;
    recorder->GetClipBox(&box);
    EXPECT_EQ(box, plat::Rect(10, 20, 300, 400));

    QPainter painter(&picture);
    auto overPainter = plat::DeviceContext::ForPainter(&painter);
    ASSERT_TRUE(overPainter);
    overPainter->IntersectClipRect(5, 5, 50, 60);
    overPainter->GetClipBox(&box);
    EXPECT_EQ(box, plat::Rect(5, 5, 50, 60));
}
