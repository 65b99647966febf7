/*
 * Checks pixel transfers by drawing into small images and reading single pixels or whole images
 * back. The source is either a bitmap selected into a memory context or raw DIB bits, and the
 * target is a context over a QImage. The last test runs the same operations on two image formats
 * and compares the results, so neither drawing path can drift from the other.
 */
#include "platform/gdi/GdiContext.h"
#include "platform/gdi/tests/GdiTestSupport.h"

#include <gtest/gtest.h>

using namespace plat;
using namespace gditest;

TEST(Blits, MemoryContextDrawsIntoItsBitmapAndCopiesOut)
{
    QImage screen = WhiteImage(40, 40);
    auto dc = GdiContext::ForImage(&screen);
    auto memory = GdiContext::CreateCompatible(dc.get());
    Bitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(dc.get(), 10, 10));
    // Selecting hands back the bitmap that was there, here the default one of a fresh memory
    // context. It is kept so that it can be put back at the end.
    Bitmap* old = memory->SelectBitmap(&bitmap);
    EXPECT_EQ(old, GetDefaultBitmap());
    Brush red(RGB(255, 0, 0));
    memory->FillRect(Rect(0, 0, 5, 10), &red);
    EXPECT_EQ(PixelAt(*bitmap.Image(), 4, 4), RGB(255, 0, 0));
    EXPECT_EQ(PixelAt(*bitmap.Image(), 5, 4), RGB(0, 0, 0)); // new bitmaps are black

    ASSERT_TRUE(dc->BitBlt(20, 20, 10, 10, memory.get(), 0, 0, SRCCOPY));
    EXPECT_EQ(PixelAt(screen, 20, 20), RGB(255, 0, 0));
    // Screen pixel (29, 29) comes from (9, 9) in the bitmap, in its unpainted black half, and is
    // the last one copied. (30, 30) is the first pixel past the 10 x 10 target and stays white.
    EXPECT_EQ(PixelAt(screen, 29, 29), RGB(0, 0, 0));
    EXPECT_EQ(PixelAt(screen, 30, 30), RGB(255, 255, 255));

    // SRCAND keeps white under white and black under black; SRCINVERT twice undoes itself.
    const QImage before = screen.copy();
    dc->BitBlt(0, 0, 10, 10, memory.get(), 0, 0, SRCINVERT);
    dc->BitBlt(0, 0, 10, 10, memory.get(), 0, 0, SRCINVERT);
    EXPECT_EQ(screen, before);
    dc->BitBlt(0, 0, 10, 10, memory.get(), 0, 0, SRCAND);
    // The target was white again here, and white AND red is red.
    EXPECT_EQ(PixelAt(screen, 2, 2), RGB(255, 0, 0));
    EXPECT_EQ(PixelAt(screen, 7, 2), RGB(0, 0, 0));
    // The bitmap is declared after the memory context and so is destroyed before it; putting the
    // old one back keeps the context from holding a bitmap that is gone.
    memory->SelectBitmap(old);
}

TEST(Blits, StretchAndMonochromeSourcesAndPatterns)
{
    QImage screen = WhiteImage(40, 40);
    auto dc = GdiContext::ForImage(&screen);
    auto memory = GdiContext::CreateCompatible(dc.get());
    // Rows are padded to 16 bits, so each takes two bytes, and the highest bit is the leftmost
    // pixel: 0x80 sets column 0, 0x40 column 1.
    const uint8_t bits[4] = {0x80, 0, 0x40, 0}; // 2 x 2: white at (0, 0) and (1, 1)
    Bitmap mono;
    ASSERT_TRUE(mono.CreateBitmap(2, 2, 1, 1, bits));
    memory->SelectBitmap(&mono);
    dc->SetTextColor(RGB(0, 0, 255));
    dc->SetBkColor(RGB(0, 255, 0));
    // Each source pixel becomes a 10 x 10 block, so the points checked below lie in the middle of
    // the blocks for (0, 0), (1, 0) and (1, 1).
    ASSERT_TRUE(dc->StretchBlt(0, 0, 20, 20, memory.get(), 0, 0, 2, 2, SRCCOPY));
    EXPECT_EQ(PixelAt(screen, 5, 5), RGB(0, 255, 0));  // white bits: background colour
    EXPECT_EQ(PixelAt(screen, 15, 5), RGB(0, 0, 255)); // black bits: text colour
    EXPECT_EQ(PixelAt(screen, 15, 15), RGB(0, 255, 0));

    Brush grey(RGB(0x80, 0x80, 0x80));
    dc->SelectBrush(&grey);
    ASSERT_TRUE(dc->PatBlt(30, 30, 5, 5, PATCOPY));
    EXPECT_EQ(PixelAt(screen, 32, 32), RGB(0x80, 0x80, 0x80));
    EXPECT_FALSE(dc->PatBlt(0, 0, 5, 5, SRCCOPY)); // a source is needed
}

TEST(Blits, StretchDIBitsDrawsBottomUpIndexedBits)
{
    QImage screen = WhiteImage(8, 8);
    auto dc = GdiContext::ForImage(&screen);
    // The colour table must follow the header directly in memory, since the struct is passed as a
    // BitmapInfo.
    struct {
        BitmapInfoHeader header;
        RgbQuad colours[2];
    } info;
    info.header.biWidth = 2;
    info.header.biHeight = 2;
    info.header.biBitCount = 8;
    info.header.biClrUsed = 2;
    // RgbQuad holds blue, green, red in that order, the reverse of RGB().
    info.colours[0] = {0, 0, 255, 0}; // red
    info.colours[1] = {255, 0, 0, 0}; // blue
    // Rows of 8-bit pixels are padded to four bytes. A positive height means the bottom row comes
    // first, so 0, 1 ends up as red and blue in row 1, and 1, 1 as two blue pixels in row 0.
    const uint8_t bits[8] = {0, 1, 0, 0, /* top row */ 1, 1, 0, 0};
    // The result is the number of rows drawn, 0 on failure.
    ASSERT_EQ(dc->StretchDIBits(0, 0, 2, 2, 0, 0, 2, 2, bits, reinterpret_cast<const BitmapInfo*>(&info),
                                DIB_RGB_COLORS, SRCCOPY),
              2);
    EXPECT_EQ(PixelAt(screen, 0, 0), RGB(0, 0, 255));
    EXPECT_EQ(PixelAt(screen, 0, 1), RGB(255, 0, 0));
    EXPECT_EQ(PixelAt(screen, 1, 1), RGB(0, 0, 255));
    // 7 is not a depth a DIB can have, so the call must refuse it.
    info.header.biBitCount = 7;
    EXPECT_EQ(dc->StretchDIBits(0, 0, 2, 2, 0, 0, 2, 2, bits, reinterpret_cast<const BitmapInfo*>(&info),
                                DIB_RGB_COLORS, SRCCOPY),
              0);
}

TEST(Blits, ImageFastPathsGiveTheGeneralPathsPixels)
{
    // An RGB32 target takes the in-place paths, a premultiplied one the general path: with
    // opaque pixels every operation must leave both alike, clip and source offset included.
    const auto paint = [](QImage& image) {
        // The pixels vary with x and y, so a copy that is shifted or a clip that is off by one
        // shows up in the comparison.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgb(x * 7, y * 5, (x * y) & 0xFF));
    };
    QImage source(30, 30, QImage::Format_RGB32);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) source.setPixel(x, y, qRgb((x * 31) & 0xFF, (y * 17) & 0xFF, 0x5A));
    for (const DWORD rop : {SRCINVERT, SRCCOPY, SRCAND, SRCPAINT, NOTSRCCOPY, BLACKNESS, WHITENESS, DSTINVERT, PATCOPY,
                            PATINVERT, MERGECOPY}) {
        QImage fast(40, 40, QImage::Format_RGB32);
        QImage general(40, 40, QImage::Format_ARGB32_Premultiplied);
        paint(fast);
        paint(general);
        for (QImage* target : {&fast, &general}) {
            auto dc = GdiContext::ForImage(target);
            auto memory = GdiContext::CreateCompatible(dc.get());
            Bitmap bitmap;
            ASSERT_TRUE(bitmap.CreateCompatibleBitmap(dc.get(), 30, 30));
            *bitmap.Image() = source;
            Bitmap* old = memory->SelectBitmap(&bitmap);
            // The hole lies inside the target columns 5 to 29, so from row 12 on a row has to be
            // drawn as two pieces, 5 to 11 and 18 to 29.
            dc->ExcludeClipRect(12, 12, 18, 30);
            Brush brush(RGB(30, 140, 220)); // a solid pattern
            dc->SelectBrush(&brush);
            // These operations use no source and go through PatBlt. MERGECOPY combines source and
            // brush, so it takes the BitBlt branch with the others.
            if (rop == BLACKNESS || rop == WHITENESS || rop == DSTINVERT || rop == PATCOPY || rop == PATINVERT)
                ASSERT_TRUE(dc->PatBlt(5, 3, 25, 30, rop));
            else ASSERT_TRUE(dc->BitBlt(5, 3, 25, 25, memory.get(), 4, 2, rop));
            memory->SelectBitmap(old);
        }
        // QImage comparison also looks at the format, so the general result is converted first.
        const QImage generalAsFast = general.convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(fast, generalAsFast) << "raster operation " << std::hex << rop;
    }
}
