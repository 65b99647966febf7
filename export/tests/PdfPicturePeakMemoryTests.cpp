// The PDF filter's picture reader holds no more than the picture budget for a bitmap just
// under it.
#include "export/pdf/PdfPicture.h"
#include "platform/gdi/PictureBudget.h"
#include "platform/tests/PictureMemory.h"

#include <gtest/gtest.h>

TEST(PdfPicturePeakMemory, ARunLengthBitmapJustUnderTheBudgetCostsNoMoreThanTheBudget)
{
    if (!pictest::PeakAllocation::Available()) GTEST_SKIP() << "no allocation hooks in this build";
    const pictest::ScopedPictureLimit limit(16);
    const std::vector<uint8_t> file = pictest::RunLengthBitmap(1800);
    ASSERT_LE(plat::DecodedPictureBytes(1800, 1800, 8), plat::PictureMemoryLimit());

    std::string error;
    std::optional<pdf::PdfImage> image;
    {
        const pictest::PeakAllocation peak;
        image = pdf::ReadPicture(file, &error);
        EXPECT_LE(peak.Bytes(), plat::PictureMemoryLimit());
    }
    ASSERT_TRUE(image) << error;
    ASSERT_EQ(image->width, 1800);
    ASSERT_EQ(image->height, 1800);
    // Every stored row starts with 255 pixels of grey 7; the rest is colour 0.
    const size_t lastRow = image->RowLength() * 1799;
    for (const size_t row : {size_t{0}, lastRow}) {
        EXPECT_EQ(image->rows[row], 7);
        EXPECT_EQ(image->rows[row + 3 * 254 + 2], 7);
        EXPECT_EQ(image->rows[row + 3 * 255], 0);
    }
}
