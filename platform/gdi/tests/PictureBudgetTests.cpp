/*
 * Checks that pictures whose decoded size exceeds a memory budget are refused with a readable
 * reason. One test feeds a small file that declares a huge bitmap, the other moves the budget
 * through the registry setting and decodes the same picture on both sides of it. The setting is
 * shared state in the current user's registry, so a scoped holder removes it again when its test
 * block ends.
 */
#include "platform/gdi/DibImage.h"
#include "platform/gdi/PictureBudget.h"
#include "platform/tests/OversizedBitmap.h"
#include "platform/registry/Registry.h"

#include <QImage>
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>

using namespace plat;

namespace {

constexpr const char* kOptionsKey = "SOFTWARE\\Karvatek Inc\\Vellumix\\Options";

// Table and bits point into the file's bytes, so the vector must outlive this.
struct DibParts {
    BitmapInfoHeader header;
    const RgbQuad* table;
    const uint8_t* bits;
    size_t bitsSize;
};

// The file header takes 14 bytes and the info header 40, which puts the colour table at 54. Bytes
// 10 to 13 hold the offset of the pixels, which must lie within the file or bitsSize would wrap.
DibParts PartsOf(const std::vector<uint8_t>& file)
{
    DibParts parts{};
    std::memcpy(&parts.header, &file[14], sizeof parts.header);
    parts.table = reinterpret_cast<const RgbQuad*>(&file[54]);
    uint32_t bitsAt = 0;
    std::memcpy(&bitsAt, &file[10], 4);
    parts.bits = file.data() + bitsAt;
    parts.bitsSize = file.size() - bitsAt;
    return parts;
}

// The budget setting for the holder's lifetime.
class ScopedPictureLimit {
public:
    explicit ScopedPictureLimit(uint32_t megabytes)
    {
        RegistryKey::Create(Hive::CurrentUser, kOptionsKey)->SetDword("PictureMemoryLimit", megabytes);
    }
    // Deletes the value instead of restoring an earlier one, so holders must not be nested.
    ~ScopedPictureLimit() { RegistryKey::Create(Hive::CurrentUser, kOptionsKey)->DeleteValue("PictureMemoryLimit"); }
    ScopedPictureLimit(const ScopedPictureLimit&) = delete;
    ScopedPictureLimit& operator=(const ScopedPictureLimit&) = delete;
};

} // namespace

TEST(PictureBudget, ALargeBitmapOfFewBytesIsRefusedBeforeDecoding)
{
    const std::vector<uint8_t> file = gditest::OversizedRunLengthBitmap();
    const DibParts dib = PartsOf(file);
    const auto start = std::chrono::steady_clock::now();
    std::string why;
    const QImage image = DecodeDib(dib.header, dib.table, 256, dib.bits, dib.bitsSize, &why);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
    EXPECT_TRUE(image.isNull());
    // One byte a pixel for the rows is 64 MB and four for the 32-bit image 256 MB, together 320
    // MB.
    EXPECT_EQ(why, PictureOverBudget(8192, 8192, 8));
    EXPECT_EQ(why, "picture too large: 8192 x 8192 pixels need 320 MB, more than the 256 MB a picture may take");
    // The run-length decoder must also refuse when called directly.
    EXPECT_FALSE(DecodeRle(dib.bits, dib.bitsSize, 8192, 8192, 8));
}

TEST(PictureBudget, TheSettingMovesTheLimitForEveryDecoder)
{
    // 600 x 600 at 8 bits: 360,000 bytes of rows and 1,440,000 of 32-bit image.
    std::vector<uint8_t> bits(600 * 600, 7);
    BitmapInfoHeader header{};
    header.biSize = 40;
    header.biWidth = 600;
    header.biHeight = 600;
    header.biPlanes = 1;
    header.biBitCount = 8;
    std::vector<RgbQuad> table(256);
    EXPECT_EQ(DecodedPictureBytes(600, 600, 8), 1800000u);
    {
        const ScopedPictureLimit limit(1);
        std::string why;
        EXPECT_TRUE(DecodeDib(header, table.data(), 256, bits.data(), bits.size(), &why).isNull());
        // 1,800,000 bytes are about 1.72 MB, shown as 2 MB; that is over a limit of 1 MB but fits
        // in 2.
        EXPECT_EQ(why, "picture too large: 600 x 600 pixels need 2 MB, more than the 1 MB a picture may take");
    }
    {
        const ScopedPictureLimit limit(2);
        EXPECT_EQ(PictureMemoryLimit(), 2u << 20);
        EXPECT_FALSE(DecodeDib(header, table.data(), 256, bits.data(), bits.size()).isNull());
    }
    // With both holders gone the default applies again, so the limit must follow the setting as it
    // changes.
    EXPECT_EQ(PictureMemoryLimit(), kDefaultPictureMemoryLimitMB << 20);
}
