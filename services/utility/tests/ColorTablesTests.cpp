/*
 * Checks the order of the two colour tables, the lookup of a colour in them, and that the swatch
 * pictures decode to the table's colours at the right cells.
 */
#include "services/utility/ColorTables.h"
#include "services/utility/SwatchPictures.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

namespace {

TEST(ColorTables, FillTableIsGreysThenTheColours)
{
    // Entries 0 to 23 are the greys, so colour i sits at 24 + i and the 40 colours end at entry
    // 63.
    EXPECT_EQ(FillTable()[0].value, 0xFFFFFFu);
    EXPECT_EQ(FillTable()[12].value, 0x808080u);
    EXPECT_EQ(FillTable()[23].value, 0x0D0D0Du);
    for (size_t i = 0; i < ColorTable().size(); ++i) {
        EXPECT_EQ(FillTable()[24 + i].value, ColorTable()[i].value);
        EXPECT_EQ(FillTable()[24 + i].nameId, ColorTable()[i].nameId);
    }
    // The first match wins: a grey that is also a colour selects the grey.
    EXPECT_EQ(IndexOfColor(FillTable(), 0x808080), 12);
    EXPECT_EQ(IndexOfColor(FillTable(), 0x000000), 24);
    EXPECT_EQ(IndexOfColor(ColorTable(), 0x123456), -1);
}

TEST(ColorTables, SwatchPicturesShowEachColourAtItsCell)
{
    const struct {
        QByteArray bytes;
        const NamedColor* table;
        int count;
        int height;
    } pictures[] = {
        {ColorSwatchPicture(), ColorTable().data(), 40, 60},
        {FillSwatchPicture(), FillTable().data(), 64, 96},
    };
    for (const auto& p : pictures) {
        const QImage image = QImage::fromData(p.bytes, "BMP");
        ASSERT_EQ(image.size(), QSize(96, p.height));
        for (int i = 0; i < p.count; ++i) {
            // Samples near the middle of each 12-pixel swatch: entry 13 is in column 5, row 1, so
            // the pixel is (66, 18).
            const uint32_t c = p.table[i].value;
            const QColor expected(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
            EXPECT_EQ(image.pixelColor((i % 8) * 12 + 6, (i / 8) * 12 + 6), expected) << i;
        }
    }
}

} // namespace
