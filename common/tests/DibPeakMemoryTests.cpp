// A bitmap just under the picture budget costs no more than the budget to decode and to
// decompress, while its decoded picture is held.
#include "common/Dib.h"
#include "platform/archive/ByteStream.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/PictureBudget.h"
#include "platform/tests/PictureMemory.h"

#include <gtest/gtest.h>

#include <memory>

TEST(DibPeakMemory, APictureJustUnderTheBudgetCostsNoMoreThanTheBudget)
{
    if (!pictest::PeakAllocation::Available()) GTEST_SKIP() << "no allocation hooks in this build";
    const pictest::ScopedPictureLimit limit(16);
    const std::vector<uint8_t> file = pictest::RunLengthBitmap(1800);
    ASSERT_LE(plat::DecodedPictureBytes(1800, 1800, 8), plat::PictureMemoryLimit());
    plat::MemoryStream stream(file);
    CDib dib;
    ASSERT_TRUE(dib.Read(&stream));

    const pictest::PeakAllocation peak;
    const std::unique_ptr<plat::Bitmap> picture(dib.CreateBitmap(nullptr));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->GetSize(), (plat::Size{1800, 1800}));
    // Decompressed and compressed again beside the decoded picture.
    ASSERT_TRUE(dib.Compress(nullptr, FALSE));
    EXPECT_EQ(dib.GetImageSize(), 1800u * 1800u);
    EXPECT_EQ(dib.GetImage()[0], 7);
    EXPECT_EQ(dib.GetImage()[255], 0);
    ASSERT_TRUE(dib.Compress(nullptr, TRUE));
    EXPECT_LE(peak.Bytes(), plat::PictureMemoryLimit());
}
