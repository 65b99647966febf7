/*
 * Paints borders, fills, handles and lines into small in-memory images and checks the pixels, or
 * checks the region handed to a fake pattern painter. Straight borders are also compared with a
 * slower reference that draws them quarter by quarter, and a counting device checks that lone
 * sides need no clip. Sides are a bit mask throughout: 1 left, 2 right, 4 top, 8 bottom, so 15 is
 * a full frame.
 */
#include "common/ObjectPainters.h"
#include "common/QorClipRect.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Region.h"
#include "platform/tests/CountingPaintDevice.h"
#include "services/utility/api/IQorPatternPopup.h"

#include <QImage>
#include <QPainter>

#include <algorithm>

#include <gtest/gtest.h>

using namespace plat;

namespace {

// Records FillRgnWithPattern calls and fills the region with the background colour.
class FakePatternPainter : public IQorPatternPopup {
public:
    // Hands out the pointer without counting a reference; the tests keep this object on the stack,
    // so its lifetime never depends on a count.
    HRESULT QueryInterface(REFIID iid, void** out) override
    {
        if (iid == IID_IUnknown || iid == IID_IQorPatternPopup) {
            *out = static_cast<IQorPatternPopup*>(this);
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return 2; }
    ULONG Release() override { return 1; }
    HRESULT ShowPatternPopup(long, const char*, const Rect*, HWND, HWND) override { return E_FAIL; }
    // The rectangle fill fails on purpose: a fill that took this route would leave calls at 0 and
    // the recorded region empty.
    HRESULT FillRectWithPattern(long, DeviceContext*, const Rect*, COLORREF, COLORREF) override { return E_FAIL; }
    HRESULT GetPatternName(long, char*, long) override { return E_FAIL; }
    HRESULT LoadPatternBrushes() override { return S_OK; }
    HRESULT FillRgnWithPattern(DeviceContext* dc, Region* region, long key, COLORREF, COLORREF background, long x,
                               long y) override
    {
        ++calls;
        // Kept by value, so a test can still measure the region after the fill has returned.
        lastRegion = *region;
        lastKey = key;
        origin = Point(x, y);
        Brush brush(background);
        dc->m_hDC->FillRgn(region, &brush);
        return S_OK;
    }

    int calls = 0;
    Region lastRegion;
    long lastKey = 0;
    Point origin;
};

// A rectangle block with the given sides, corners, radii and rounding flag.
RectBlock BorderBlock(UINT sides, UINT corners = 0, int radius = 0, bool rounding = false)
{
    RectBlock block;
    block.sides = sides;
    block.corners = corners;
    block.radiusX = block.radiusY = radius;
    block.rounding = rounding ? 1 : 0;
    return block;
}

// Returns the smallest box around the pixels that are not white, ignoring the top byte of each
// pixel. A blank image gives a null QRect, which the tests use to mean that nothing was drawn.
// Gaps inside the box do not show, so the tests probe single pixels where a side must be missing.
QRect Ink(const QImage& image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) box |= QRect(x, y, 1, 1);
    return box;
}

} // namespace

TEST(Painters, RoundCornerRegionRoundsOnlyCornersWithBothSides)
{
    Region region;
    // Corner 1 (top-left) but the left side missing: a plain rectangle.
    CreateRoundCornerRgn(&region, 0, 0, 40, 30, 2 | 4 | 8, 1, TRUE, 10, 10, 1, 1);
    EXPECT_TRUE(region.PtInRegion(0, 0));
    Rect box;
    region.GetRgnBox(&box);
    // The box ends one past the last pixel, so edges at 40 and 30 that belong to the region give
    // 41 and 31.
    EXPECT_EQ(box, Rect(0, 0, 41, 31));
    // All sides: the top-left corner is cut, the top-right kept square.
    CreateRoundCornerRgn(&region, 0, 0, 40, 30, 15, 1, TRUE, 10, 10, 1, 1);
    EXPECT_FALSE(region.PtInRegion(0, 0));
    EXPECT_TRUE(region.PtInRegion(40, 0));
    EXPECT_TRUE(region.PtInRegion(20, 15));
    // Without the rounding flag every corner is square.
    CreateRoundCornerRgn(&region, 0, 0, 40, 30, 15, 15, FALSE, 10, 10, 0, 0);
    // With rounding off, the radii and the full corner mask must have no effect: the region stays
    // a single rectangle.
    EXPECT_EQ(region.RegionType(), SIMPLEREGION);
    EXPECT_FALSE(CreateRoundCornerRgn(nullptr, 0, 0, 1, 1, 15, 0, FALSE, 0, 0, 0, 0));
}

TEST(Painters, FillAreaSkipsWhatHasNothingToFill)
{
    QImage image(200, 200, QImage::Format_RGB32);
    auto dc = DeviceContext::ForImage(&image);
    FakePatternPainter painter;
    const Rect clip(-32767, -32767, 32767, 32767);
    const RectBlock block = BorderBlock(15);
    const FillBlock noFill{0x808080, -2, 16};
    // Three reasons not to fill: a block with -2 in its second field, a border of 100 that leaves
    // no room inside a 90 wide object, and no painter at all. The last can only show that the call
    // returns, as there is no painter to count it.
    FillRoundRectArea(dc.get(), Rect(0, 0, 90, 90), block, noFill, clip, &painter, 0);
    const FillBlock fill{0, RGB(0, 0, 255), 16};
    FillRoundRectArea(dc.get(), Rect(0, 0, 90, 90), block, fill, clip, &painter, 100); // border wider
    FillRoundRectArea(dc.get(), Rect(0, 0, 90, 90), block, fill, clip, nullptr, 0);
    EXPECT_EQ(painter.calls, 0);
}

TEST(Painters, FillAreaInsetsReachesBorderlessEdgesAndKeepsToTheClip)
{
    QImage image(200, 200, QImage::Format_RGB32);
    auto dc = DeviceContext::ForImage(&image);
    FakePatternPainter painter;
    const FillBlock fill{0, RGB(0, 0, 255), 31};

    const RectBlock all = BorderBlock(15);
    FillRoundRectArea(dc.get(), Rect(10, 10, 110, 70), all, fill, Rect(-1000, -1000, 1000, 1000), &painter, 10);
    ASSERT_EQ(painter.calls, 1);
    EXPECT_EQ(painter.lastKey, 31);
    // The fill is inset by half the border: 10 / 2 = 5, so it starts at 10 + 5 = 15. The pattern
    // origin moves with it.
    EXPECT_EQ(painter.origin, Point(15, 15));
    Rect box;
    painter.lastRegion.GetRgnBox(&box);
    // The right edge is 110 - 5 = 105 and the bottom 70 - 5 = 65; both are included, so the box
    // ends at 106 and 66.
    EXPECT_EQ(box, Rect(15, 15, 106, 66));

    // No left side: the fill reaches the object's left edge.
    const RectBlock noLeft = BorderBlock(2 | 4 | 8);
    FillRoundRectArea(dc.get(), Rect(10, 10, 110, 70), noLeft, fill, Rect(-1000, -1000, 1000, 1000), &painter, 10);
    painter.lastRegion.GetRgnBox(&box);
    // Only the edge without a side loses its inset; the top still has one and stays at 15.
    EXPECT_EQ(box.left, 10);
    EXPECT_EQ(box.top, 15);

    // On the screen the area keeps to the clip rectangle.
    FillRoundRectArea(dc.get(), Rect(10, 10, 110, 70), all, fill, Rect(0, 0, 50, 40), &painter, 0);
    painter.lastRegion.GetRgnBox(&box);
    // With border 0 nothing is inset, so left and top stay at 10, while right and bottom are cut
    // to the clip's 50 and 40.
    EXPECT_EQ(box, Rect(10, 10, 50, 40));
}

TEST(Painters, BorderDrawsOnlyTheSidesThatAreSet)
{
    QImage image(120, 100, QImage::Format_RGB32);
    auto dc = DeviceContext::ForImage(&image);
    const LineStyleBlock style{1, PS_SOLID, 0, 0};

    image.fill(Qt::white);
    DrawObjectBorder(dc.get(), Rect(10, 10, 90, 70), BorderBlock(15), style);
    // Both corner points are inclusive: the border covers the pixels at 90 and 70 themselves.
    EXPECT_EQ(Ink(image), QRect(QPoint(10, 10), QPoint(90, 70)));

    image.fill(Qt::white);
    DrawObjectBorder(dc.get(), Rect(10, 10, 90, 70), BorderBlock(1), style); // left only
    EXPECT_EQ(Ink(image), QRect(QPoint(10, 10), QPoint(10, 70)));

    image.fill(Qt::white);
    DrawObjectBorder(dc.get(), Rect(10, 10, 90, 70), BorderBlock(4 | 2), style); // top and right
    const QRect ink = Ink(image);
    // Top and right together span the same box as a full frame, so this check alone cannot tell
    // them apart; the pixel probes below do.
    EXPECT_EQ(ink, QRect(QPoint(10, 10), QPoint(90, 70)));
    EXPECT_EQ(image.pixel(10, 40) & 0xFFFFFF, 0xFFFFFFu); // no left side
    EXPECT_EQ(image.pixel(50, 70) & 0xFFFFFF, 0xFFFFFFu); // no bottom side
    EXPECT_EQ(image.pixel(90, 40) & 0xFFFFFF, 0u);

    image.fill(Qt::white);
    // Pen style 5 must leave the image blank even though all four sides are set.
    const LineStyleBlock none{1, 5, 0, 0};
    DrawObjectBorder(dc.get(), Rect(10, 10, 90, 70), BorderBlock(15), none);
    EXPECT_EQ(Ink(image), QRect());
}

TEST(Painters, WideLoneSideKeepsItsFullWidthInsideItsQuarter)
{
    QImage image(140, 120, QImage::Format_RGB32);
    image.fill(Qt::white);
    auto dc = DeviceContext::ForImage(&image);
    const LineStyleBlock style{9, PS_SOLID, 0, 0};
    DrawObjectBorder(dc.get(), Rect(20, 20, 100, 80), BorderBlock(1), style); // left only
    const QRect ink = Ink(image);
    // The pen is centred on x = 20, so about half of its 9 pixels lie outside the rectangle and
    // must not be cut off. One pixel of slack allows for rounding.
    EXPECT_NEAR(ink.width(), 9, 1);
    // A rounded line end would spill about 4 pixels past 20 and 80; the side has to stop flat
    // there.
    EXPECT_EQ(ink.top(), 20);    // flush with the missing top side
    EXPECT_EQ(ink.bottom(), 80); // and the missing bottom one
}

namespace {

// Straight sides drawn quarter by quarter, each in its own clip with the frame mirrored over
// the quarter's missing side: how a frame without corners is defined to look.
void DrawSidesByQuarters(DeviceContext* dc, const Rect& rect, UINT sides, int width)
{
    Pen pen(PS_SOLID, width < 2 ? 0 : width, 0);
    dc->SelectObject(&pen);
    dc->SelectStockObject(HOLLOW_BRUSH);
    const int cx = rect.left + rect.Width() / 2;
    const int cy = rect.top + rect.Height() / 2;
    // How far a clip extends beyond a side that is present. Half the pen lies outside the edge, so
    // the full width plus 2 leaves room: 11 for a width of 9.
    const int reach = std::max(width, 1) + 2;
    for (const bool isTop : {true, false}) {
        for (const bool isLeft : {true, false}) {
            const bool hasH = sides & (isTop ? 4 : 8);
            const bool hasV = sides & (isLeft ? 1 : 2);
            if (!hasH && !hasV) continue;
            // Each quarter stops at the centre lines. On its outer edges it goes past a side that
            // is set, but ends at the rectangle where the side is missing, which gives the flat
            // end there.
            Rect clip(isLeft ? (hasV ? rect.left - reach : rect.left) : cx,
                      isTop ? (hasH ? rect.top - reach : rect.top) : cy,
                      isLeft ? cx : (hasV ? rect.right + reach : rect.right),
                      isTop ? cy : (hasH ? rect.bottom + reach : rect.bottom));
            // Rectangle leaves out its right and bottom edge, so one is added to draw on
            // rect.right and rect.bottom.
            Rect m(rect.left, rect.top, rect.right + 1, rect.bottom + 1);
            // Mirrors the frame over the missing side, so the unwanted edge falls outside the clip
            // and the other side runs straight through. With top 20 and bottom 80, a missing top
            // moves to 40 - 80 - 1 = -41, which is 61 above 20, just as m.bottom = 81 is 61 below
            // it.
            if (!hasH)
                (isTop ? m.top : m.bottom) = isTop ? 2 * rect.top - rect.bottom - 1 : 2 * rect.bottom - rect.top + 1;
            if (!hasV)
                (isLeft ? m.left : m.right) = isLeft ? 2 * rect.left - rect.right - 1 : 2 * rect.right - rect.left + 1;
            // Scoped to one pass of the loop, so a quarter's clip does not narrow the next one.
            const CQorClipRect guard(dc, clip.left, clip.top, clip.right, clip.bottom);
            dc->Rectangle(m.left, m.top, m.right, m.bottom);
        }
    }
}

} // namespace

TEST(Painters, StraightSidesWithoutNeighboursMatchTheirQuarters)
{
    // Lone sides and opposite pairs, thin and wide, on even and odd rectangles.
    for (const UINT sides : {8u, 4u, 1u, 2u, 12u, 3u}) {
        for (const int width : {1, 6, 9}) {
            for (const Rect& rect : {Rect(20, 20, 100, 80), Rect(23, 17, 110, 64)}) {
                SCOPED_TRACE(testing::Message()
                             << "sides " << sides << " width " << width << " rect " << rect.left << "," << rect.top);
                QImage expected(140, 110, QImage::Format_RGB32);
                expected.fill(Qt::white);
                DrawSidesByQuarters(DeviceContext::ForImage(&expected).get(), rect, sides, width);
                QImage image(140, 110, QImage::Format_RGB32);
                image.fill(Qt::white);
                auto dc = DeviceContext::ForImage(&image);
                DrawObjectBorder(dc.get(), rect, BorderBlock(sides), LineStyleBlock{width, PS_SOLID, 0, 0});
                // No clip may be left on the context, and the image must not be blank, or two
                // empty images would count as a match.
                EXPECT_FALSE(dc->m_hDC->HasClipRegion());
                EXPECT_NE(Ink(image), QRect());
                EXPECT_EQ(image, expected);
            }
        }
    }
}

// A field's underline on a page: the side is drawn as the band it covers, without a clip
// (every clip goes out in full on a page description).
TEST(Painters, LoneSidesDrawWithoutAClip)
{
    for (const UINT sides : {8u, 4u, 1u, 2u, 12u}) {
        SCOPED_TRACE(sides);
        vlxtest::CountingPaintDevice device(2000, 254);
        {
            // The inner scope ends the painting before the counters are read. The context is
            // declared last and so goes before the painter it draws through.
            QPainter painter(&device);
            auto dc = DeviceContext::ForPainter(&painter);
            DrawObjectBorder(dc.get(), Rect(100, 100, 900, 160), BorderBlock(sides), LineStyleBlock{6, PS_SOLID, 0, 0});
        }
        EXPECT_EQ(device.Engine().clipChanges, 0);
        // Without this, a border that drew nothing would pass the clip check.
        EXPECT_GT(device.Engine().drawings, 0);
    }
}

TEST(Painters, RoundedFrameLeavesItsCornerOpen)
{
    QImage image(120, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    auto dc = DeviceContext::ForImage(&image);
    const LineStyleBlock style{1, PS_SOLID, 0, 0};
    DrawObjectBorder(dc.get(), Rect(10, 10, 90, 70), BorderBlock(15, 1, 20, true), style);
    EXPECT_EQ(image.pixel(10, 10) & 0xFFFFFF, 0xFFFFFFu); // rounded top-left
    EXPECT_EQ(image.pixel(90, 10) & 0xFFFFFF, 0u);        // square top-right
    // Well below the arc, which with radius 20 ends by y = 30, the left side must be drawn again.
    EXPECT_EQ(image.pixel(10, 50) & 0xFFFFFF, 0u);
}

TEST(Painters, SelectionHandlesAreInvertedOddSquares)
{
    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(QColor(10, 20, 30));
    const QImage before = image.copy();
    auto dc = DeviceContext::ForImage(&image);
    dc->SetMapMode(MM_ANISOTROPIC);
    dc->SetWindowExt(10, 10);
    dc->SetViewportExt(1, 1); // 80 units are 8 pixels: drawn 9 wide
    // The clip is in logical units, 10 to a pixel, so it covers the whole 100 pixel image.
    const Rect clip(0, 0, 1000, 1000);
    ASSERT_TRUE(DrawSelectionHandle(dc.get(), 500, 500, clip, FALSE));
    QRect changed;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            if (image.pixel(x, y) != before.pixel(x, y)) changed |= QRect(x, y, 1, 1);
    // Logical 500 is pixel 50. Eight pixels are widened to 9 so the square has a middle pixel: 46
    // to 54, four on each side of 50.
    EXPECT_EQ(changed, QRect(46, 46, 9, 9));
    EXPECT_EQ(dc->GetROP2(), R2_COPYPEN); // state restored
    // Drawing the same handle again inverts the pixels back, which is how a handle is erased.
    ASSERT_TRUE(DrawSelectionHandle(dc.get(), 500, 500, clip, FALSE));
    EXPECT_EQ(image, before);
    // A point outside the clip returns FALSE and leaves the image alone.
    EXPECT_FALSE(DrawSelectionHandle(dc.get(), 2000, 2000, clip, FALSE));
    EXPECT_EQ(image, before);
}

TEST(Painters, StyledLinesAreThinWhenDashed)
{
    QImage image(100, 40, QImage::Format_RGB32);
    auto dc = DeviceContext::ForImage(&image);
    dc->SetMapMode(MM_ANISOTROPIC);
    dc->SetWindowExt(1, 1);
    dc->SetViewportExt(2, 2);
    image.fill(Qt::white);
    const LineStyleBlock solid{3, PS_SOLID, 0, 0};
    DrawStyledLine(dc.get(), Point(5, 10), Point(45, 10), solid);
    // One unit is two pixels here, so a solid line of width 3 is about 6 pixels high.
    EXPECT_NEAR(Ink(image).height(), 6, 1);
    image.fill(Qt::white);
    const LineStyleBlock dashed{3, PS_DASH, 0, 0};
    DrawStyledLine(dc.get(), Point(5, 10), Point(45, 10), dashed);
    // A dashed line ignores both the width of 3 and the scale and stays one pixel high.
    EXPECT_EQ(Ink(image).height(), 1);
    image.fill(Qt::white);
    const LineStyleBlock none{3, 5, 0, 0};
    DrawStyledLine(dc.get(), Point(5, 10), Point(45, 10), none);
    EXPECT_EQ(Ink(image), QRect());
}

// A border changes the context only while it draws: mapping, pen, brush, clip and current
// position are as they were, whichever way the border was drawn.
TEST(Painters, BorderLeavesTheContextAsItFoundIt)
{
    // Covers a square frame, a fully rounded one, one with a single rounded corner, and one with
    // only top and right, since these may be drawn in different ways.
    const RectBlock blocks[] = {BorderBlock(15), BorderBlock(15, 15, 8, true), BorderBlock(15, 1, 8, true),
                                BorderBlock(4 | 2)};
    for (const RectBlock& block : blocks) {
        SCOPED_TRACE(block.sides * 100 + block.corners);
        QImage image(200, 160, QImage::Format_RGB32);
        image.fill(Qt::white);
        auto dc = DeviceContext::ForImage(&image);
        // The mapping, pen, brush, clip and position are all set to unusual values, so code that
        // resets them to defaults instead of restoring them is caught.
        dc->SetMapMode(MM_ANISOTROPIC);
        dc->SetWindowExt(300, 300);
        dc->SetViewportExt(200, 200);
        dc->SetWindowOrg(-10, 5);
        dc->SetViewportOrg(7, 3);
        Pen pen(PS_DASH, 1, RGB(0, 0, 255));
        Brush brush(RGB(0, 255, 0));
        dc->SelectObject(&pen);
        dc->SelectObject(&brush);
        dc->IntersectClipRect(0, 0, 250, 200);
        dc->MoveTo(40, 50);
        Region clipBefore;
        dc->m_hDC->GetClipRgn(&clipBefore);

        DrawObjectBorder(dc.get(), Rect(20, 20, 200, 150), block, LineStyleBlock{3, PS_SOLID, 0, 0});

        EXPECT_EQ(dc->GetMapMode(), MM_ANISOTROPIC);
        EXPECT_EQ(dc->GetWindowExt(), Size(300, 300));
        EXPECT_EQ(dc->GetViewportExt(), Size(200, 200));
        EXPECT_EQ(dc->GetWindowOrg(), Point(-10, 5));
        EXPECT_EQ(dc->GetViewportOrg(), Point(7, 3));
        Point mapped(100, 100);
        dc->LPtoDP(&mapped, 1);
        // x: (100 + 10) * 200 / 300 = 73.3, so 73 plus the origin 7. y: (100 - 5) * 200 / 300 =
        // 63.3, so 63 plus 3.
        EXPECT_EQ(mapped, Point(7 + 73, 3 + 63));
        // Compared by address: the very same pen and brush objects must be selected again, not
        // equal copies.
        EXPECT_EQ(dc->m_hDC->GetCurrentPen(), &pen);
        EXPECT_EQ(dc->m_hDC->GetCurrentBrush(), &brush);
        EXPECT_EQ(dc->m_hDC->GetCurrentPosition(), Point(40, 50));
        Region clipAfter;
        dc->m_hDC->GetClipRgn(&clipAfter);
        EXPECT_TRUE(clipAfter.EqualRgn(&clipBefore));
        // An untouched context proves nothing unless the border was really drawn.
        EXPECT_NE(Ink(image), QRect());
    }
}
