/*
 * Checks two pieces of picture handling: the arithmetic that places a picture in a box, and
 * Picture, which loads, converts and saves the image itself. The placement tests pass numbers in
 * and compare rectangles. The picture tests build a small image, take it through memory, a file or
 * a conversion, and compare size, resolution and colours. A failed load drops the picture held
 * before and a conversion changes it in place, so the order of calls within a test matters.
 */
#include "services/image/ImagePlacement.h"
#include "services/image/Picture.h"

#include "platform/gdi/PictureBudget.h"
#include "platform/tests/OversizedBitmap.h"
#include "platform/tests/TestSupport.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

QImage MakeImage(int width, int height, int dpi)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(200, 40, 90));
    // One white corner pixel gives the image a second colour. Tests that read a colour back pick a
    // pixel away from it.
    image.setPixelColor(0, 0, Qt::white);
    // The whole number of dots per metre is not always exact: 200 dpi becomes 7874, or 199.9996
    // dpi, so DpiX has to round rather than cut off to give 200 again.
    image.setDotsPerMeterX(static_cast<int>(dpi / 0.0254 + 0.5));
    image.setDotsPerMeterY(static_cast<int>(dpi / 0.0254 + 0.5));
    return image;
}

TEST(ImagePlacement, NaturalSizeUsesResolutionAndCutsToTheBox)
{
    // 300 x 150 pixels at 150 dpi are 2 x 1 inch.
    ImagePlacement big = PlaceImage({0, 0, 5000, 5000}, 300, 150, 150, 150, 0);
    EXPECT_EQ(big.placed, (plat::Rect{0, 0, 2540, 1270}));
    EXPECT_EQ(big.visible, (plat::Rect{0, 0, 2540, 1270}));

    ImagePlacement small = PlaceImage({10, 20, 1010, 1020}, 300, 150, 150, 150, 0);
    // Placed keeps the full natural size, 10 + 2540 and 20 + 1270, even beyond the box. Only
    // visible is cut, to the box's right edge 1010 and bottom edge 1020.
    EXPECT_EQ(small.placed, (plat::Rect{10, 20, 2550, 1290}));
    EXPECT_EQ(small.visible, (plat::Rect{10, 20, 1010, 1020}));
}

TEST(ImagePlacement, MissingResolutionCountsAs96Dpi)
{
    const struct {
        int dpiX, dpiY;
        plat::Rect placed;
    } cases[] = {
        {0, 0, {0, 0, 1270, 2540}},
        {0, 300, {0, 0, 1270, 2540}}, // no horizontal resolution: 96 both ways
        {192, 0, {0, 0, 635, 2540}},  // never divides by a vertical resolution below 1
        {-5, -5, {0, 0, 1270, 2540}},
    };
    // At 96 dpi the 96 x 192 pixels are 1 x 2 inches, or 1270 x 2540 units. With 0 across and 300
    // down the vertical value is dropped too; using it would give a height of 813. With 192 across
    // the width halves to 635.
    for (const auto& c : cases) {
        EXPECT_EQ(PlaceImage({0, 0, 9000, 9000}, 96, 192, c.dpiX, c.dpiY, 0).placed, c.placed)
            << c.dpiX << "," << c.dpiY;
    }
}

TEST(ImagePlacement, FitKeepsAspectRatioCentred)
{
    ImagePlacement wide = PlaceImage({0, 0, 1000, 1000}, 300, 150, 150, 150, 2);
    EXPECT_EQ(wide.placed, (plat::Rect{0, 250, 1000, 750}));
    // Visible is the whole box in this mode, including the empty bands above and below the
    // picture.
    EXPECT_EQ(wide.visible, (plat::Rect{0, 0, 1000, 1000}));

    // Height limits the scale: 300 grows to 1000 and 150 to 500. Half of the spare 500 goes to the
    // left, so the picture starts at 100 + 250.
    ImagePlacement tall = PlaceImage({100, 0, 1100, 1000}, 150, 300, 150, 150, 2);
    EXPECT_EQ(tall.placed, (plat::Rect{350, 0, 850, 1000}));

    // A box the picture's size in pixels is used as it stands (as stretched).
    EXPECT_EQ(PlaceImage({5, 5, 305, 155}, 300, 150, 72, 72, 2).placed, (plat::Rect{5, 5, 305, 155}));
}

TEST(ImagePlacement, OtherFitModesStretch)
{
    // Values that name no mode, such as 3 and -1, are not refused but fill the box, whatever the
    // picture's own proportions.
    for (long fit : {1L, 3L, -1L}) {
        ImagePlacement p = PlaceImage({1, 2, 30, 40}, 300, 150, 150, 150, fit);
        EXPECT_EQ(p.placed, (plat::Rect{1, 2, 30, 40}));
        EXPECT_EQ(p.visible, p.placed);
    }
}

TEST(Picture, LoadsFromMemoryAndReportsSizeAndResolution)
{
    const QByteArray png = vlxtest::EncodePicture(MakeImage(30, 20, 150), "PNG");
    Picture picture;
    ASSERT_TRUE(picture.LoadMemory(png.constData(), png.size()));
    EXPECT_EQ(picture.Width(), 30);
    EXPECT_EQ(picture.Height(), 20);
    // 150 dpi is stored as 5906 dots per metre, which is 150.01 dpi and must be reported as 150.
    EXPECT_EQ(picture.DpiX(), 150);
    EXPECT_EQ(picture.DpiY(), 150);
}

TEST(Picture, BadOrEmptyBytesLeaveNoPicture)
{
    const QByteArray png = vlxtest::EncodePicture(MakeImage(30, 20, 96), "PNG");
    Picture picture;
    // A good picture is loaded before the bad bytes, so the checks show that a failed load drops
    // it instead of keeping it.
    ASSERT_TRUE(picture.LoadMemory(png.constData(), png.size()));

    const char garbage[] = "not a picture at all";
    EXPECT_FALSE(picture.LoadMemory(garbage, sizeof garbage));
    EXPECT_FALSE(picture.IsLoaded());

    // A picture cut short does not decode into something half-read.
    ASSERT_TRUE(picture.LoadMemory(png.constData(), png.size()));
    // A PNG starts with an 8 byte signature and a 25 byte header chunk, so 20 bytes end in the
    // middle of that header.
    EXPECT_FALSE(picture.LoadMemory(png.constData(), 20));
    EXPECT_FALSE(picture.IsLoaded());

    ASSERT_TRUE(picture.LoadMemory(png.constData(), png.size()));
    // Null with length 0 means no picture: the call succeeds and still lets go of the one held.
    EXPECT_TRUE(picture.LoadMemory(nullptr, 0));
    EXPECT_FALSE(picture.IsLoaded());
    // A negative length has to be refused, not turned into a huge unsigned one.
    EXPECT_FALSE(picture.LoadMemory(png.constData(), -4));
    EXPECT_FALSE(picture.IsLoaded());
}

TEST(Picture, HeadersClaimingHugePicturesAreRefused)
{
    // A Windows bitmap header for 100000 x 100000 pixels at 32 bits and no pixel data.
    unsigned char bmp[54] = {'B', 'M'};
    // Bitmap headers store the low byte first: 100000 is 0x186A0 and is written as A0 86 01 00.
    const auto put32 = [&bmp](int at, uint32_t v) {
        for (int i = 0; i < 4; ++i) bmp[at + i] = static_cast<unsigned char>(v >> (8 * i));
    };
    put32(2, sizeof bmp);
    // The pixels would start right after the 14 byte file header and the 40 byte info header,
    // where this file ends.
    put32(10, 54);
    put32(14, 40);
    put32(18, 100000);
    // At 4 bytes a pixel the header asks for 40 GB, so the load has to fail without trying to set
    // that memory aside.
    put32(22, 100000);
    bmp[26] = 1;
    bmp[28] = 32;
    Picture picture;
    EXPECT_FALSE(picture.LoadMemory(bmp, sizeof bmp));
    EXPECT_FALSE(picture.IsLoaded());
}

// The program's one picture budget holds here too, with the message every decoder gives.
TEST(Picture, APictureOverTheBudgetIsRefusedBeforeDecoding)
{
    const std::vector<uint8_t> bmp = gditest::OversizedRunLengthBitmap();
    Picture picture;
    std::string why;
    EXPECT_FALSE(picture.LoadMemory(bmp.data(), static_cast<std::ptrdiff_t>(bmp.size()), &why));
    EXPECT_FALSE(picture.IsLoaded());
    // The expected text comes from the budget function itself, so this test holds when the wording
    // changes.
    EXPECT_EQ(why, plat::PictureOverBudget(8192, 8192, 8));
}

TEST(Picture, BmpAndJpegRoundTripThroughFiles)
{
    const std::string dir = vlxtest::MakeTempDir();
    Picture picture;
    picture.SetImage(MakeImage(40, 30, 200));

    const std::string bmp = dir + "/out.bmp";
    ASSERT_TRUE(picture.Save(bmp, Picture::FormatBmp, 0, 42));
    Picture readBmp;
    ASSERT_TRUE(readBmp.LoadFile(bmp));
    EXPECT_EQ(readBmp.Width(), 40);
    EXPECT_EQ(readBmp.Height(), 30);
    EXPECT_EQ(readBmp.DpiX(), 200);
    // A bitmap keeps its pixels exactly, so the colour is compared without a tolerance.
    EXPECT_EQ(readBmp.Image().pixelColor(5, 5), QColor(200, 40, 90));

    const std::string jpg = dir + "/out.jpg";
    ASSERT_TRUE(picture.Save(jpg, Picture::FormatJpeg, 24, 2));
    Picture readJpg;
    ASSERT_TRUE(readJpg.LoadFile(jpg));
    EXPECT_EQ(readJpg.Width(), 40);
    // JPEG changes colours slightly, so a tolerance of 8 is allowed, and the pixel lies far from
    // the white corner that could tint its neighbours.
    const QColor c = readJpg.Image().pixelColor(20, 20);
    EXPECT_NEAR(c.red(), 200, 8);
    EXPECT_NEAR(c.green(), 40, 8);
    EXPECT_NEAR(c.blue(), 90, 8);
    // The extension does not decide the format.
    std::ifstream in(jpg, std::ios::binary);
    unsigned char magic[2] = {};
    in.read(reinterpret_cast<char*>(magic), 2);
    // FF D8 is how a JPEG file begins.
    EXPECT_EQ(magic[0], 0xFF);
    EXPECT_EQ(magic[1], 0xD8);
}

TEST(Picture, SaveFailuresAreReportedAndKeepTheOldFile)
{
    const std::string dir = vlxtest::MakeTempDir();
    Picture empty;
    EXPECT_FALSE(empty.Save(dir + "/a.bmp", Picture::FormatBmp, 0, 0));

    Picture picture;
    picture.SetImage(MakeImage(4, 4, 96));
    EXPECT_FALSE(picture.Save(dir + "/none/a.bmp", Picture::FormatBmp, 0, 0));
    // 7 is not a known format. The save must fail before it creates the file, and the name's
    // extension does not help it.
    EXPECT_FALSE(picture.Save(dir + "/a.png", 7, 0, 0));
    EXPECT_FALSE(std::filesystem::exists(dir + "/a.png"));

    const std::string keep = dir + "/keep.bmp";
    {
        // The temporary stream closes at the end of the statement, so the old text is on disk
        // before the save is tried.
        std::ofstream(keep) << "old";
    }
    EXPECT_FALSE(picture.Save(keep, Picture::FormatBmp, 5, 0)); // no such depth
    std::ifstream in(keep);
    std::string text;
    in >> text;
    // A save that opened the target before checking the depth would have left it empty.
    EXPECT_EQ(text, "old");
}

TEST(Picture, BrightnessAndContrastFollowTheThousandScale)
{
    const struct {
        long contrast, brightness;
        uint32_t in, out;
    } cases[] = {
        {0, 1000, 0x102030, 0xFFFFFF}, {0, -1000, 0x102030, 0x000000}, {-1000, 0, 0x00FF10, 0x808080},
        {1000, 0, 0x7F80FF, 0x00FFFF}, {0, 0, 0x123456, 0x123456},
    };
    // Full contrast splits each channel between 0x7F and 0x80, one going to 00 and the other to
    // FF. Contrast -1000 pulls every channel to the middle, 0x80, and 0 with 0 changes nothing.
    for (const auto& c : cases) {
        EXPECT_EQ(Picture::AdjustColor(c.in, c.contrast, c.brightness), c.out)
            << std::hex << c.in << " " << std::dec << c.contrast << " " << c.brightness;
    }
    // Washing out lightens and flattens.
    const uint32_t washed = Picture::AdjustColor(0x000000, -700, 700);
    // Black has three equal channels, so looking at the lowest one is enough; it has to rise from
    // 0 to above 192.
    EXPECT_GT(washed & 0xFF, 0xC0u);

    Picture picture;
    picture.SetImage(MakeImage(2, 2, 96));
    ASSERT_TRUE(picture.ChangeBrightness(1000));
    EXPECT_EQ(picture.Image().pixelColor(1, 1), QColor(255, 255, 255));
    // The adjustment must carry the resolution over, or the picture would change its natural size.
    EXPECT_EQ(picture.DpiX(), 96);
    Picture none;
    EXPECT_FALSE(none.ChangeContrast(10));
}

TEST(Picture, GreyAndOneBitConversions)
{
    Picture picture;
    QImage image(8, 1, QImage::Format_RGB32);
    // Eight greys in steps of 36, from 0 to 252, so the two ends fall clearly on either side of a
    // black and white split.
    for (int x = 0; x < 8; ++x) image.setPixelColor(x, 0, QColor(x * 36, x * 36, x * 36));
    picture.SetImage(image);
    ASSERT_TRUE(picture.ConvertToGrayscale());
    EXPECT_TRUE(picture.Image().isGrayscale());

    ASSERT_TRUE(picture.ChangeColorDepth(1));
    EXPECT_EQ(picture.Image().depth(), 1);
    EXPECT_EQ(picture.Image().pixelColor(0, 0), QColor(Qt::black));
    EXPECT_EQ(picture.Image().pixelColor(7, 0), QColor(Qt::white));

    Picture dithered;
    QImage grey(16, 16, QImage::Format_RGB32);
    grey.fill(QColor(128, 128, 128));
    dithered.SetImage(grey);
    ASSERT_TRUE(dithered.ConvertToDitheredMonochrome());
    int white = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) white += dithered.Image().pixelColor(x, y) == QColor(Qt::white);
    // Mid grey dithers to about half white, not to one flat colour.
    EXPECT_GT(white, 64);
    EXPECT_LT(white, 192);

    Picture colours;
    colours.SetImage(MakeImage(8, 8, 96));
    ASSERT_TRUE(colours.ChangeColorDepth(4));
    // Four bits can number at most 16 colours; fewer are fine.
    EXPECT_LE(colours.Image().colorCount(), 16);
    ASSERT_TRUE(colours.ChangeColorDepth(24));
    EXPECT_EQ(colours.Image().depth(), 24);

    // A depth that is not offered is refused, although a picture is loaded.
    EXPECT_FALSE(picture.ChangeColorDepth(7));
    EXPECT_FALSE(Picture().ConvertToGrayscale());
}

} // namespace
