/*
 * Checks the three bitmaps of the table for size, key colour and drawn content, and that the id
 * after the last one gives null.
 */
#include "resources/BitmapTable.h"

#include <gtest/gtest.h>

#include <algorithm>

TEST(BitmapTable, ThreeBitmapsOfTheirSizesOnTheirKeyColours)
{
    const struct {
        unsigned id;
        int width;
        int height;
        uint32_t key;
    } cases[] = {{400, 14, 14, 0x00FF00}, {401, 75, 15, 0xC0C0C0}, {402, 21, 9, 0xC0C0C0}};
    for (const auto& c : cases) {
        const vlxres::Bitmap* bitmap = vlxres::FindBitmap(c.id);
        ASSERT_NE(bitmap, nullptr) << c.id;
        EXPECT_EQ(bitmap->width, c.width);
        EXPECT_EQ(bitmap->height, c.height);
        // Guards the index below. Rows run from the top, so in a bitmap 14 wide the top-right
        // pixel is number 13.
        ASSERT_EQ(bitmap->pixels.size(), static_cast<size_t>(c.width * c.height));
        // The top-right corner shows the key colour, and something is drawn on it.
        EXPECT_EQ(bitmap->pixels[static_cast<size_t>(c.width - 1)], c.key) << c.id;
        // Black, stored as 0, counts as the drawing.
        EXPECT_TRUE(std::any_of(bitmap->pixels.begin(), bitmap->pixels.end(), [&](uint32_t p) { return p == 0; }));
    }
    EXPECT_EQ(vlxres::FindBitmap(403), nullptr);
}
