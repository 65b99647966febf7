/*
 * Checks CDib, which reads, writes, maps, compresses and draws bitmaps, on files built in memory
 * by the helpers below. Most tests make a file's bytes, change a few of them, read them through a
 * stream and compare the sizes, pixels or messages that result. Shown messages collect in a shared
 * list that TakeShownMessages returns and empties, so tests that count them clear it first. A
 * refused Read must leave the object without a header. The last tests cover run-length files whose
 * declared size is out of proportion to their data or over the picture budget.
 */
#include "common/Dib.h"
#include "platform/archive/ByteStream.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/DibImage.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/PictureBudget.h"
#include "platform/tests/OversizedBitmap.h"
#include "platform/tests/TestSupport.h"

#include <QFile>
#include <QImage>

#include <cstring>
#include <vector>

#include <gtest/gtest.h>

using namespace plat;

namespace {

// A bitmap file: 14-byte file header, 40-byte info header, colour table, bits.
std::vector<uint8_t> BitmapFile(int width, int height, int bitCount, int colours, uint32_t imageSize = 0)
{
    BitmapInfoHeader h;
    h.biWidth = width;
    h.biHeight = height;
    h.biBitCount = static_cast<uint16_t>(bitCount);
    // With the default of 0 the header does not state the size of the bits, and a reader has to
    // work it out from width, height and depth.
    h.biSizeImage = imageSize;
    // Rows are padded to whole 32-bit words: 5 pixels of 8 bits give (40 + 31) / 32 = 2 words, or
    // 8 bytes.
    const size_t row = ((width * bitCount + 31) / 32) * 4;
    const size_t bits = imageSize ? imageSize : row * static_cast<size_t>(height);
    std::vector<uint8_t> file(54 + 4 * static_cast<size_t>(colours) + bits);
    const uint32_t size = static_cast<uint32_t>(file.size());
    const uint32_t offset = 54 + 4 * static_cast<uint32_t>(colours);
    file[0] = 'B';
    file[1] = 'M';
    std::memcpy(&file[2], &size, 4);
    std::memcpy(&file[10], &offset, 4);
    std::memcpy(&file[14], &h, 40);
    // A table entry is stored as blue, green, red and a spare byte, so offset 2 is red. A pixel's
    // red value then tells which index it was drawn from.
    for (int i = 0; i < colours; ++i) file[54 + 4 * i + 2] = static_cast<uint8_t>(i); // red ramp
    // The pattern also fills the padding bytes, so a comparison of whole files covers them as
    // well.
    for (size_t i = 0; i < bits; ++i) file[offset + i] = static_cast<uint8_t>(i * 7);
    return file;
}

MemoryStream StreamOf(const std::vector<uint8_t>& bytes)
{
    MemoryStream stream;
    stream.Write(bytes.data(), bytes.size());
    // Writing leaves the position at the end; without this a reader would find no data.
    stream.Seek(0);
    return stream;
}

// A run-length bitmap file of width x height holding the given compressed bits.
std::vector<uint8_t> RunLengthFile(int width, int height, int bitCount, const std::vector<uint8_t>& bits)
{
    const int colours = 1 << bitCount;
    // Passing the size of the compressed bits makes the file just large enough for them, whatever
    // the dimensions claim. The pattern written there is replaced below, after the header has been
    // marked as run-length data.
    auto file = BitmapFile(width, height, bitCount, colours, static_cast<uint32_t>(bits.size()));
    BitmapInfoHeader h;
    std::memcpy(&h, &file[14], 40);
    h.biCompression = bitCount == 8 ? BI_RLE8 : BI_RLE4;
    std::memcpy(&file[14], &h, 40);
    std::copy(bits.begin(), bits.end(), file.begin() + 54 + 4 * colours);
    return file;
}

std::vector<uint8_t> Contents(MemoryStream& stream)
{
    std::vector<uint8_t> out(stream.Length());
    // The stream has just been written and stands at its end, so it is rewound before its bytes
    // are copied out.
    stream.Seek(0);
    stream.Read(out.data(), out.size());
    return out;
}

} // namespace

TEST(Dib, ImplicitSizesOfAnEightBitBitmap)
{
    auto file = BitmapFile(437, 429, 8, 256);
    MemoryStream stream = StreamOf(file);
    CDib dib;
    ASSERT_TRUE(dib.Read(&stream));
    EXPECT_EQ(dib.GetColorTableEntries(), 256);
    // 437 pixels of one byte are padded to 440 per row; the header itself gives no size.
    EXPECT_EQ(dib.GetImageSize(), 440u * 429u);
    EXPECT_EQ(dib.GetDimensions(), Size(437, 429));
    EXPECT_NE(dib.GetPalette(), nullptr);
}

TEST(Dib, TrueColourHasNoTableAndNoPalette)
{
    auto file = BitmapFile(3, 2, 24, 0);
    MemoryStream stream = StreamOf(file);
    CDib dib;
    ASSERT_TRUE(dib.Read(&stream));
    EXPECT_EQ(dib.GetColorTableEntries(), 0);
    EXPECT_EQ(dib.GetPalette(), nullptr);
    EXPECT_FALSE(dib.MakePalette());
}

TEST(Dib, WritingWhatWasReadGivesTheSameFile)
{
    // None of the three widths fills its rows: 5 bytes are padded to 8, 7 half-bytes to 4 bytes,
    // and 27 bytes to 28. What stands in the padding must come back too.
    for (const auto& file : {BitmapFile(5, 3, 8, 256), BitmapFile(7, 4, 4, 16), BitmapFile(9, 2, 24, 0)}) {
        MemoryStream in = StreamOf(file);
        CDib dib;
        ASSERT_TRUE(dib.Read(&in));
        MemoryStream out;
        ASSERT_TRUE(dib.Write(&out));
        EXPECT_EQ(Contents(out), file);
    }
}

TEST(Dib, BadFilesAreRefusedWithTheirMessage)
{
    vlxtest::TakeShownMessages();
    const auto good = BitmapFile(4, 4, 8, 256);
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* message;
    };
    std::vector<Case> cases;
    // Ten bytes are fewer than the 14 of the file header, so reading stops at the first step. Its
    // message has a small "r", unlike the later read errors.
    cases.push_back({"short header", std::vector<uint8_t>(good.begin(), good.begin() + 10), "read error 1"});
    auto notBm = good;
    notBm[0] = 'X';
    cases.push_back({"not BM", notBm, "Invalid bitmap file"});
    auto lowOffset = good;
    // The two headers take 54 bytes, so bits that begin at 50 would overlap them.
    const uint32_t fifty = 50;
    std::memcpy(&lowOffset[10], &fifty, 4);
    cases.push_back({"bits offset below 54", lowOffset, "Invalid bitmap file"});
    cases.push_back({"truncated bits", std::vector<uint8_t>(good.begin(), good.end() - 3), "Read error 1"});
    // Of the 1024 bytes of the colour table only 300 - 54 = 246 are there.
    cases.push_back({"truncated table", std::vector<uint8_t>(good.begin(), good.begin() + 300), "Read error 1"});
    auto hugeOffset = good;
    const uint32_t huge = 0xFFFFFFF0u;
    std::memcpy(&hugeOffset[10], &huge, 4);
    cases.push_back({"offset past the end", hugeOffset, "Read error 1"});
    // The bits begin at 54 + 16 * 4 = 118, while a full table for 8 bits would reach to 1078.
    auto smallTable = BitmapFile(4, 4, 8, 16); // 256 entries implied, 16 present
    cases.push_back({"table larger than its room", smallTable, "Invalid bitmap file"});
    for (const Case& c : cases) {
        MemoryStream stream = StreamOf(c.bytes);
        CDib dib;
        EXPECT_FALSE(dib.Read(&stream)) << c.what;
        // A failed read must not leave a half-filled bitmap behind, and the user must see one
        // message, not several.
        EXPECT_EQ(dib.GetHeader(), nullptr) << c.what;
        const auto shown = vlxtest::TakeShownMessages();
        ASSERT_EQ(shown.size(), 1u) << c.what;
        EXPECT_EQ(shown[0].text, c.message) << c.what;
    }
}

TEST(Dib, MapFilesAttachCopyAndRefuse)
{
    vlxtest::TakeShownMessages();
    const std::string dir = vlxtest::MakeTempDir();
    const std::string path = dir + "/picture.bmp";
    const auto bytes = BitmapFile(6, 5, 8, 256);
    {
        QFile f(QString::fromStdString(path));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    }
    CDib dib;
    ASSERT_TRUE(dib.AttachMapFile(path.c_str(), TRUE));
    EXPECT_EQ(dib.GetDimensions(), Size(6, 5));
    const std::string copy = dir + "/copy.bmp";
    ASSERT_TRUE(dib.CopyToMapFile(copy.c_str()));
    EXPECT_EQ(QFile(QString::fromStdString(copy)).size(), static_cast<qint64>(bytes.size()));
    // The pixels are read after the copy, at which point the bitmap must still show the same bits:
    // the colour table ends at 54 + 1024.
    EXPECT_EQ(dib.GetImage()[1], bytes[54 + 1024 + 1]);

    EXPECT_FALSE(dib.AttachMapFile((dir + "/missing.bmp").c_str(), TRUE));
    // The headers and the table are whole, but ten bytes of the bits are missing, so the file is
    // shorter than its header implies.
    auto truncated = std::vector<uint8_t>(bytes.begin(), bytes.end() - 10);
    truncated[0] = 'B';
    {
        QFile f(QString::fromStdString(dir + "/short.bmp"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(reinterpret_cast<const char*>(truncated.data()), static_cast<qint64>(truncated.size()));
    }
    EXPECT_FALSE(dib.AttachMapFile((dir + "/short.bmp").c_str(), TRUE));
    const auto shown = vlxtest::TakeShownMessages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, "Empty bitmap file");
    EXPECT_EQ(shown[1].text, "Invalid bitmap file");

    // The switch is static and holds for all bitmaps, so it has to be turned on again for the
    // tests that follow.
    CDib::SetMapFileMessages(false);
    EXPECT_FALSE(dib.AttachMapFile((dir + "/missing.bmp").c_str(), TRUE));
    EXPECT_TRUE(vlxtest::TakeShownMessages().empty());
    CDib::SetMapFileMessages(true);
}

TEST(Dib, CompressionRoundTripsAndDrawingUsesTheColourTable)
{
    auto file = BitmapFile(10, 4, 8, 256);
    // Runs worth compressing; the two padding bytes of each 12-byte row stay 0.
    for (int row = 0; row < 4; ++row)
        for (int x = 0; x < 12; ++x)
            file[54 + 1024 + row * 12 + x] = x < 10 ? static_cast<uint8_t>((row * 10 + x) / 6) : 0;
    MemoryStream stream = StreamOf(file);
    CDib dib;
    ASSERT_TRUE(dib.Read(&stream));
    // Holds all 48 bytes, padding included. Run-length data describes pixels only, so padding
    // other than zero could not be expected back after decompression.
    const std::vector<uint8_t> plain(dib.GetImage(), dib.GetImage() + dib.GetImageSize());
    ASSERT_TRUE(dib.Compress(nullptr, TRUE));
    EXPECT_EQ(dib.GetHeader()->biCompression, BI_RLE8);
    EXPECT_LT(dib.GetImageSize(), plain.size());

    QImage image(10, 4, QImage::Format_RGB32);
    auto dc = DeviceContext::ForImage(&image);
    // The bitmap is still compressed here, so drawing has to decode it first.
    ASSERT_TRUE(dib.Draw(dc.get(), 0, 0, 10, 4));
    // The file's first row is the bottom one: index 0, red 0; the top row ends in
    // index (3 * 10 + 9) / 6 = 6, red 6.
    EXPECT_EQ(qRed(image.pixel(0, 3)), 0);
    EXPECT_EQ(qRed(image.pixel(9, 0)), 6);

    ASSERT_TRUE(dib.Compress(nullptr, FALSE));
    EXPECT_EQ(dib.GetHeader()->biCompression, BI_RGB);
    EXPECT_EQ(std::vector<uint8_t>(dib.GetImage(), dib.GetImage() + dib.GetImageSize()), plain);

    CDib trueColour;
    auto rgb = BitmapFile(2, 2, 24, 0);
    MemoryStream rgbStream = StreamOf(rgb);
    ASSERT_TRUE(trueColour.Read(&rgbStream));
    // Run-length coding exists for 4-bit and 8-bit bitmaps only, so true colour is refused.
    EXPECT_FALSE(trueColour.Compress(nullptr, TRUE));
}

TEST(Dib, NewBitmapHasHeaderAndTableButNoPixelsUntilASection)
{
    CDib dib(Size(16, 8), 4);
    // 4 bits per pixel give 2^4 = 16 entries, made without any file.
    EXPECT_EQ(dib.GetColorTableEntries(), 16);
    EXPECT_EQ(dib.GetHeader()->biClrUsed, 16u);
    EXPECT_EQ(dib.GetImage(), nullptr);
    // Without pixels there is nothing to make a bitmap from, so the result is null.
    EXPECT_EQ(dib.CreateBitmap(nullptr), nullptr);
}

// The section's bits and its bitmap are one picture: a write through either shows in the other.
TEST(Dib, WritesThroughTheSectionsBitsReachItsBitmapAndBack)
{
    CDib dib(Size(3, 2), 32);
    EXPECT_EQ(dib.GetImage(), nullptr);
    Bitmap* section = dib.CreateSection(nullptr);
    ASSERT_NE(section, nullptr);
    ASSERT_NE(dib.GetImage(), nullptr);
    EXPECT_EQ(dib.GetImageSize(), 3u * 2u * 4u);
    EXPECT_EQ(dib.CreateSection(nullptr), nullptr); // only once
    // The rows run top first, as the header says.
    ASSERT_LT(dib.GetHeader()->biHeight, 0);

    uint8_t* bits = dib.GetBits();
    const uint8_t blue[4] = {0xFF, 0, 0, 0};
    // Three pixels of the first row and two of the second come before it, so the write goes to
    // byte 20. Pixel bytes run blue, green, red and spare.
    std::memcpy(bits + 4 * (3 + 2), blue, 4); // second row, third pixel
    const QImage* shown = section->Image();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->pixel(2, 1) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(shown->pixel(0, 0) & 0xFFFFFF, 0u);

    section->Image()->setPixel(1, 0, 0xFF00FF00); // drawn on the bitmap
    // Green is the second byte of pixel 1, at offset 5, and red the third, at 6. The drawn colour
    // must appear in the bits with no copy step between.
    EXPECT_EQ(dib.GetImage()[4 * 1 + 1], 0xFF);
    EXPECT_EQ(dib.GetImage()[4 * 1 + 2], 0);
}

// Device bitmaps hold 32-bit pixels: a section of another depth could not share them.
TEST(Dib, SectionsOfOtherDepthsAreRefused)
{
    for (int bits : {1, 4, 8, 16, 24}) {
        CDib dib(Size(16, 8), bits);
        EXPECT_EQ(dib.CreateSection(nullptr), nullptr) << bits;
        EXPECT_EQ(dib.GetImage(), nullptr) << bits;
    }
}

// A few bytes of run-length data may not claim a bitmap far larger than they could describe:
// decoding one would cost seconds and gigabytes.
TEST(Dib, RunLengthDataOutOfProportionToItsBitmapIsRefused)
{
    vlxtest::TakeShownMessages();
    // The escape 0, 1 ends a run-length bitmap, so these two bytes describe no pixel.
    const std::vector<uint8_t> endAtOnce = {0, 1};
    const std::vector<uint8_t> blankRows =
        EncodeRle(std::vector<uint8_t>(2000 * 1000).data(), 2000 * 1000, 2000, 1000, 8);
    struct Case {
        const char* what;
        std::vector<uint8_t> file;
        bool accepted;
    };
    // The first and third pages both decode to 1,000,000 bytes from the same two bytes of data,
    // yet only the first is accepted, so decoded bytes alone do not decide. The last page is as
    // large as the second but brings runs for all its rows, which shows that size alone is no
    // reason to refuse.
    const Case cases[] = {
        {"blank page ended at once", RunLengthFile(1000, 1000, 8, endAtOnce), true},
        {"larger page ended at once", RunLengthFile(2000, 1000, 8, endAtOnce), false},
        {"larger 4-bit page ended at once", RunLengthFile(2000, 1000, 4, endAtOnce), false},
        {"larger page of honest runs", RunLengthFile(2000, 1000, 8, blankRows), true},
    };
    for (const Case& c : cases) {
        MemoryStream stream = StreamOf(c.file);
        CDib dib;
        EXPECT_EQ(dib.Read(&stream) != FALSE, c.accepted) << c.what;
        const auto shown = vlxtest::TakeShownMessages();
        if (c.accepted) {
            EXPECT_TRUE(shown.empty()) << c.what;
            // The caller owns the bitmap. Making it proves that an accepted file can be decoded as
            // well as read.
            std::unique_ptr<Bitmap> bitmap(dib.CreateBitmap(nullptr));
            EXPECT_NE(bitmap, nullptr) << c.what;
        } else {
            ASSERT_EQ(shown.size(), 1u) << c.what;
            EXPECT_EQ(shown[0].text, "Invalid bitmap file") << c.what;
        }
    }

    // A fuzzer's find: 10 bytes of runs for a bitmap of 4 x 117,440,512 pixels.
    QFile found(QString::fromStdString(vlxtest::TestDataPath("dib-rle-out-of-proportion.bmp")));
    ASSERT_TRUE(found.open(QIODevice::ReadOnly));
    const QByteArray bytes = found.readAll();
    MemoryStream stream(bytes.constData(), static_cast<size_t>(bytes.size()));
    CDib dib;
    EXPECT_FALSE(dib.Read(&stream));
    EXPECT_EQ(dib.GetHeader(), nullptr);
    const auto shown = vlxtest::TakeShownMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "Invalid bitmap file");
}

// Few bytes that declare a picture over the budget: refused before any pixel is made, with
// the message every picture decoder gives.
TEST(Dib, APictureOverTheBudgetIsRefusedWithTheBudgetsMessage)
{
    vlxtest::TakeShownMessages();
    MemoryStream stream = StreamOf(gditest::OversizedRunLengthBitmap());
    CDib dib;
    EXPECT_FALSE(dib.Read(&stream));
    EXPECT_EQ(dib.GetHeader(), nullptr);
    const auto shown = vlxtest::TakeShownMessages();
    ASSERT_EQ(shown.size(), 1u);
    // The text must be the budget's own, built from the declared 8192 by 8192 pixels at 8 bits,
    // and not the general one for invalid files.
    EXPECT_EQ(shown[0].text, PictureOverBudget(8192, 8192, 8));
}
