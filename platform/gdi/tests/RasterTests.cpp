// Brushes (hatches, 8 x 8 patterns) and raster operations: XOR feedback drawn twice
// leaves the image as it was, and the two-pass transparent pattern fill.

#include "platform/gdi/GdiContext.h"
#include "platform/gdi/tests/GdiTestSupport.h"

#include <QPainter>
#include <QPicture>

#include <gtest/gtest.h>

using namespace plat;
using namespace gditest;

namespace {

constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGreen = RGB(0, 255, 0);

// An 8 x 8 one-bit bitmap from rows (bit 7 leftmost), each row padded to 16 bits.
Brush MonoPatternBrush(const uint8_t (&rows)[8])
{
    // Two bytes a row: the pattern goes into the first, and the second stays zero as padding.
    uint8_t bits[16] = {};
    for (int i = 0; i < 8; ++i) bits[i * 2] = rows[i];
    Bitmap bitmap;
    bitmap.CreateBitmap(8, 8, 1, 1, bits);
    // The bitmap is destroyed on return, so the brush has to work without it afterwards.
    return Brush(bitmap);
}

// A scene with some colour in it.
QImage RasterScene()
{
    QImage image(64, 48, QImage::Format_RGB32);
    // Red reaches 252 and green 235, so neither leaves its byte; only the product for blue needs
    // the mask.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgb(x * 4, y * 5, (x * y) & 0xFF));
    return image;
}

} // namespace

TEST(Brushes, HatchLinesInTheBrushColourOverTheBackground)
{
    QImage image = WhiteImage(16, 16);
    auto dc = GdiContext::ForImage(&image);
    Brush cross(HS_CROSS, kBlue);
    dc->SetBkColor(kGreen);
    dc->FillRect(Rect(0, 0, 16, 16), &cross);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // The cross repeats every 8 pixels, with its lines on column 3 and row 3 of each cell.
            const bool line = x % 8 == 3 || y % 8 == 3;
            ASSERT_EQ(PixelAt(image, x, y), line ? kBlue : kGreen) << x << "," << y;
        }
    image.fill(Qt::white);
    // In transparent mode the gaps between the lines keep what the image held: (0, 0) stays white,
    // while (3, 0) lies on a line.
    dc->SetBkMode(TRANSPARENT);
    dc->FillRect(Rect(0, 0, 16, 16), &cross);
    EXPECT_EQ(PixelAt(image, 0, 0), kWhite);
    EXPECT_EQ(PixelAt(image, 3, 0), kBlue);
}

TEST(Brushes, MonochromePatternTakesTextAndBackgroundColoursAndTheBrushOrigin)
{
    const uint8_t rows[8] = {0x80, 0, 0, 0, 0, 0, 0, 0}; // one white pixel at (0, 0)
    Brush brush = MonoPatternBrush(rows);
    QImage image = WhiteImage(16, 16);
    auto dc = GdiContext::ForImage(&image);
    dc->SetTextColor(kBlue); // 0 bits
    dc->SetBkColor(kGreen);  // 1 bits
    dc->FillRect(Rect(0, 0, 16, 16), &brush);
    EXPECT_EQ(PixelAt(image, 0, 0), kGreen);
    EXPECT_EQ(PixelAt(image, 8, 8), kGreen);
    EXPECT_EQ(PixelAt(image, 1, 0), kBlue);
    // Moves the pattern's corner to (3, 2). Pixel (0, 0) then falls on column 5, row 6 of a cell,
    // a 0 bit, and takes the text colour.
    dc->SetBrushOrg(3, 2);
    dc->FillRect(Rect(0, 0, 16, 16), &brush);
    EXPECT_EQ(PixelAt(image, 3, 2), kGreen);
    EXPECT_EQ(PixelAt(image, 0, 0), kBlue);
}

TEST(RasterOps, XorFeedbackDrawnTwiceRestoresEveryPixel)
{
    QImage image = RasterScene();
    // A deep copy, so later drawing cannot reach it.
    const QImage before = image.copy();
    auto dc = GdiContext::ForImage(&image);
    Pen pen(PS_DOT, 0, RGB(0x40, 0x40, 0x40));
    dc->SelectPen(&pen);
    dc->SelectStockObject(NULL_BRUSH);
    dc->SetBkMode(TRANSPARENT);
    struct Mode {
        int rop2;
        bool filled;
    };
    // Each mix undoes itself: v ^ p ^ p is v, inverting the XOR result both times also cancels
    // out, and R2_NOT flips the pixel whatever the pen colour. The crossing of line and rectangle
    // is restored as well, since the order of these flips does not matter.
    for (const Mode mode : {Mode{R2_XORPEN, false}, Mode{R2_NOTXORPEN, false}, Mode{R2_NOT, true}}) {
        dc->SetROP2(mode.rop2);
        Brush brush(RGB(0x12, 0x34, 0x56));
        if (mode.filled) dc->SelectBrush(&brush);
        for (int pass = 0; pass < 2; ++pass) {
            dc->Rectangle(5, 5, 50, 40);
            dc->MoveTo(0, 0);
            dc->LineTo(60, 45);
        }
        EXPECT_EQ(image, before) << "mix mode " << mode.rop2;
        // The brush ends with this round of the loop, so the context must let go of it first.
        dc->SelectStockObject(NULL_BRUSH);
    }
    for (DWORD rop : {DSTINVERT, PATINVERT}) {
        Brush brush(RGB(0x80, 0x80, 0x80));
        dc->SelectBrush(&brush);
        dc->PatBlt(3, 4, 30, 20, rop);
        // Without this, a blit that did nothing would pass the comparison after the second one.
        EXPECT_NE(image, before);
        dc->PatBlt(3, 4, 30, 20, rop);
        EXPECT_EQ(image, before) << "blit " << std::hex << rop;
    }
    // The focus rectangle is also drawn by XOR, so a second call at the same place erases it.
    dc->DrawFocusRect(Rect(2, 2, 40, 30));
    dc->DrawFocusRect(Rect(2, 2, 40, 30));
    EXPECT_EQ(image, before);
}

TEST(RasterOps, MaskThenMergePassesPaintOnlyThePatternForeground)
{
    // 50% checkerboard: 0 bits (foreground) on even squares.
    const uint8_t rows[8] = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
    Brush brush = MonoPatternBrush(rows);
    auto paint = [&](GdiContext& dc) {
        Region area;
        area.CreateRectRgn(0, 0, 16, 16);
        dc.SelectBrush(&brush);
        dc.SetTextColor(kBlack);
        dc.SetBkColor(kWhite);
        // The first pass ANDs: black foreground squares clear the target to 0, and white
        // background squares leave it alone.
        dc.SetROP2(R2_MASKPEN);
        dc.FillRgn(&area, &brush);
        dc.SetTextColor(PALETTERGB(0, 0, 255)); // the palette-relative flag means plain RGB
        dc.SetBkColor(kBlack);
        // The second pass ORs: blue lands on the cleared squares, and black changes nothing
        // elsewhere. A green pixel 00FF00 goes to 000000 and then 0000FF under the foreground, and
        // stays 00FF00 under the background. Swapping the passes would wipe the blue out again.
        dc.SetROP2(R2_MERGEPEN);
        dc.FillRgn(&area, &brush);
    };
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(QColor(0, 255, 0));
    {
        auto dc = GdiContext::ForImage(&image);
        paint(*dc);
    }
    // A target without raster operations gets the same picture.
    QPicture picture;
    {
        // The inner block ends the painter, which completes the recording before it is replayed
        // below. Being declared first, the painter also outlives the context using it.
        QPainter painter(&picture);
        auto dc = GdiContext::ForPainter(&painter);
        paint(*dc);
    }
    QImage replay(16, 16, QImage::Format_RGB32);
    // Starts from the same green as the direct image, because the recorded drawing must leave the
    // background squares showing it.
    replay.fill(QColor(0, 255, 0));
    {
        QPainter painter(&replay);
        painter.drawPicture(0, 0, picture);
    }
    for (const QImage* result : {&image, &replay})
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const bool foreground = (x + y) % 2 == 1; // bit clear where 0xAA has a 0
                ASSERT_EQ(PixelAt(*result, x, y), foreground ? kBlue : kGreen)
                    << (result == &image ? "image" : "picture") << " " << x << "," << y;
            }
}
