#include "resources/CursorTable.h"

#include <gtest/gtest.h>

TEST(CursorTable, TheColumnResizeCursorIsOutlinedAroundItsHotSpot)
{
    const vlxres::Cursor* cursor = vlxres::FindCursor(503);
    ASSERT_NE(cursor, nullptr);
    ASSERT_EQ(cursor->width, 32);
    ASSERT_EQ(cursor->height, 32);
    ASSERT_EQ(cursor->pixels.size(), 32u * 32u);
    auto at = [&](int x, int y) { return cursor->pixels[static_cast<size_t>(y * 32 + x)]; };
    // The hot spot sits between the two bars; the bars are black, framed in white, and the
    // corners stay transparent.
    EXPECT_EQ(cursor->hotX, 16);
    EXPECT_EQ(cursor->hotY, 16);
    EXPECT_EQ(at(14, 10), 0xFF000000u);
    EXPECT_EQ(at(17, 10), 0xFF000000u);
    EXPECT_EQ(at(13, 10), 0xFFFFFFFFu);
    EXPECT_EQ(at(0, 0) >> 24, 0u);
    EXPECT_EQ(at(31, 31) >> 24, 0u);
    // Arrow tips at both ends of the middle row.
    EXPECT_EQ(at(6, 16), 0xFF000000u);
    EXPECT_EQ(at(25, 16), 0xFF000000u);
    EXPECT_EQ(vlxres::FindCursor(502), nullptr);
}
