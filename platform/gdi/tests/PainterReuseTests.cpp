// An image context keeps its painter from one drawing call to the next. The image must stay
// free to use meanwhile: copies keep what they saw, pixels read back are current, the image
// may be painted by others or replaced, and nothing one call set on the painter (a text
// clip, a transform) leaks into the next.

#include "platform/gdi/GdiContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/tests/GdiTestSupport.h"

#include <QPainter>

#include <gtest/gtest.h>

using namespace plat;
using namespace gditest;

namespace {

constexpr COLORREF kRedInk = RGB(255, 0, 0);
constexpr COLORREF kBlueInk = RGB(0, 0, 255);

// An ellipse (always drawn by the painter) filled with colour and no outline.
void Blob(GdiContext& dc, const Rect& box, COLORREF colour)
{
    Brush brush(colour);
    Pen none(PS_NULL, 0, 0);
    dc.SelectBrush(&brush);
    dc.SelectPen(&none);
    dc.Ellipse(box.left, box.top, box.right, box.bottom);
    dc.SelectStockObject(WHITE_BRUSH);
    dc.SelectStockObject(BLACK_PEN);
}

} // namespace

TEST(PainterReuse, ACopyTakenBetweenCallsKeepsWhatItSaw)
{
    QImage image = WhiteImage(32, 32);
    auto dc = GdiContext::ForImage(&image);
    Blob(*dc, {0, 0, 16, 16}, kRedInk);
    const QImage copy = image; // shares the pixels
    Blob(*dc, {16, 16, 32, 32}, kBlueInk);
    Brush green(RGB(0, 255, 0));
    dc->FillRect(Rect(0, 0, 2, 2), &green); // written into the rows, outside the circle

    EXPECT_EQ(PixelAt(copy, 8, 8), kRedInk);
    EXPECT_EQ(PixelAt(copy, 24, 24), kWhite);
    EXPECT_EQ(PixelAt(copy, 1, 1), kWhite);
    EXPECT_EQ(PixelAt(image, 8, 8), kRedInk);
    EXPECT_EQ(PixelAt(image, 24, 24), kBlueInk);
    EXPECT_EQ(PixelAt(image, 1, 1), RGB(0, 255, 0));
}

TEST(PainterReuse, PixelsReadBetweenCallsAreCurrent)
{
    QImage image = WhiteImage(32, 32);
    auto dc = GdiContext::ForImage(&image);
    auto other = GdiContext::ForImage(&image);
    Blob(*dc, {0, 0, 16, 16}, kRedInk);
    EXPECT_EQ(dc->GetPixel(8, 8), kRedInk);
    EXPECT_EQ(PixelAt(image, 8, 8), kRedInk);

    // A copy of the drawn part, through another context on the same image, then more drawing.
    QImage target = WhiteImage(32, 32);
    auto copier = GdiContext::ForImage(&target);
    EXPECT_TRUE(copier->BitBlt(0, 0, 16, 16, dc.get(), 0, 0, SRCCOPY));
    Blob(*other, {16, 0, 32, 16}, kBlueInk);
    Blob(*dc, {0, 16, 16, 32}, kBlueInk);
    EXPECT_TRUE(copier->BitBlt(16, 0, 16, 32, dc.get(), 16, 0, SRCCOPY));
    EXPECT_EQ(PixelAt(target, 8, 8), kRedInk);
    EXPECT_EQ(PixelAt(target, 24, 8), kBlueInk);
    EXPECT_EQ(PixelAt(image, 8, 24), kBlueInk);
    EXPECT_EQ(PixelAt(target, 8, 24), kWhite); // not copied after it was drawn
}

TEST(PainterReuse, TheImageStaysFreeForOthers)
{
    QImage image = WhiteImage(32, 32);
    auto dc = GdiContext::ForImage(&image);
    Blob(*dc, {0, 0, 16, 16}, kRedInk);
    {
        QPainter painter;
        ASSERT_TRUE(painter.begin(&image));
        painter.fillRect(16, 0, 16, 16, Qt::blue);
    }
    Blob(*dc, {0, 16, 16, 32}, kRedInk);
    EXPECT_EQ(PixelAt(image, 24, 8), kBlueInk);
    EXPECT_EQ(PixelAt(image, 8, 24), kRedInk);

    // Replaced by a larger image: drawing goes to the new pixels.
    image = WhiteImage(64, 64);
    Blob(*dc, {0, 0, 16, 16}, kBlueInk);
    EXPECT_EQ(PixelAt(image, 8, 8), kBlueInk);
    EXPECT_EQ(PixelAt(image, 24, 8), kWhite);
}

TEST(PainterReuse, MemoryContextsDrawIntoTheSelectedBitmap)
{
    auto dc = GdiContext::CreateCompatible(nullptr);
    auto screen = GdiContext::ForScreen();
    Bitmap first;
    Bitmap second;
    ASSERT_TRUE(first.CreateCompatibleBitmap(screen.get(), 16, 16));
    ASSERT_TRUE(second.CreateCompatibleBitmap(screen.get(), 16, 16));
    dc->SelectBitmap(&first);
    dc->PatBlt(0, 0, 16, 16, WHITENESS);
    Blob(*dc, {0, 0, 16, 16}, kRedInk);
    dc->SelectBitmap(&second);
    dc->PatBlt(0, 0, 16, 16, WHITENESS);
    Blob(*dc, {0, 0, 8, 8}, kBlueInk);
    EXPECT_EQ(PixelAt(*first.Image(), 8, 8), kRedInk);
    EXPECT_EQ(PixelAt(*second.Image(), 3, 3), kBlueInk);
    EXPECT_EQ(PixelAt(*second.Image(), 12, 12), kWhite);
}

TEST(PainterReuse, NothingLeaksFromOneCallToTheNext)
{
    // Clipped text, then an ellipse that must not be clipped by the text's rectangle nor
    // placed by the text's transform.
    QImage alone = WhiteImage(48, 48);
    {
        auto dc = GdiContext::ForImage(&alone);
        Blob(*dc, {4, 4, 44, 44}, kBlueInk);
    }
    QImage after = WhiteImage(48, 48);
    {
        auto dc = GdiContext::ForImage(&after);
        SetZoom(*dc, 2.0);
        const Rect clip(0, 0, 5, 5);
        dc->ExtTextOut(1, 1, ETO_CLIPPED | ETO_OPAQUE, &clip, "Wide", -1, nullptr);
        dc->SetMapMode(MM_TEXT);
        Brush white(RGB(255, 255, 255));
        dc->FillRect(Rect(0, 0, 48, 48), &white);
        Blob(*dc, {4, 4, 44, 44}, kBlueInk);
    }
    EXPECT_EQ(after, alone);
}
