// The picture budget counts a picture's size whatever the direction of its rows.
#include "services/image/Picture.h"

#include "platform/gdi/PictureBudget.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// A 32-bit Windows bitmap of width x height (negative: rows from the top) with 100 bytes of pixels.
std::vector<uint8_t> BitmapDeclaring(int32_t width, int32_t height)
{
    std::vector<uint8_t> file(54 + 100, 0);
    const auto put32 = [&file](size_t at, uint32_t v) { std::memcpy(&file[at], &v, 4); };
    file[0] = 'B';
    file[1] = 'M';
    put32(2, uint32_t(file.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, uint32_t(width));
    put32(22, uint32_t(height));
    file[26] = 1;
    file[28] = 32;
    return file;
}

} // namespace

TEST(PictureBudgetDirection, TopDownAndBottomUpBitmapsMeetTheSameBudget)
{
    for (const int32_t height : {8000, -8000}) {
        const std::vector<uint8_t> bmp = BitmapDeclaring(8000, height);
        Picture picture;
        std::string why;
        EXPECT_FALSE(picture.LoadMemory(bmp.data(), std::ptrdiff_t(bmp.size()), &why)) << height;
        EXPECT_EQ(why, plat::PictureOverBudget(8000, 8000, 32)) << height;
    }
    // A small top-down bitmap still loads (its missing pixels read as black).
    const std::vector<uint8_t> small = BitmapDeclaring(5, -5);
    Picture picture;
    EXPECT_TRUE(picture.LoadMemory(small.data(), std::ptrdiff_t(small.size())));
    EXPECT_EQ(plat::DecodedPictureBytes(5, -5, 32), plat::DecodedPictureBytes(5, 5, 32));
}
