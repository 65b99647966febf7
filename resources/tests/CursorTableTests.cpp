#include "resources/CursorTable.h"

#include <gtest/gtest.h>

#include <vector>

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
    EXPECT_EQ(vlxres::FindCursor(504), nullptr);
}

TEST(CursorTable, TheZoomAndHandCursorsShowWhatTheirToolsDo)
{
    struct Case {
        unsigned id;
        int hotX, hotY;
    };
    const Case cases[] = {{500, 11, 11}, {501, 11, 11}, {502, 17, 18}};
    std::vector<const std::vector<uint32_t>*> pictures;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const vlxres::Cursor* cursor = vlxres::FindCursor(c.id);
        ASSERT_NE(cursor, nullptr);
        ASSERT_EQ(cursor->width, 32);
        ASSERT_EQ(cursor->height, 32);
        ASSERT_EQ(cursor->pixels.size(), 32u * 32u);
        EXPECT_EQ(cursor->hotX, c.hotX);
        EXPECT_EQ(cursor->hotY, c.hotY);
        // The hot spot is on the ink, so the user sees where the tool acts.
        EXPECT_EQ(cursor->pixels[static_cast<size_t>(c.hotY * 32 + c.hotX)], 0xFF000000u);
        EXPECT_EQ(cursor->pixels[0] >> 24, 0u);
        pictures.push_back(&cursor->pixels);
    }
    EXPECT_NE(*pictures[0], *pictures[1]);
    EXPECT_NE(*pictures[0], *pictures[2]);
    EXPECT_NE(*pictures[1], *pictures[2]);
    // Zooming in has the upright stroke of a plus inside the lens; zooming out only the bar.
    auto at = [](unsigned id, int x, int y) { return vlxres::FindCursor(id)->pixels[static_cast<size_t>(y * 32 + x)]; };
    EXPECT_EQ(at(500, 11, 8), 0xFF000000u);
    EXPECT_EQ(at(501, 11, 8) >> 24, 0u);
    EXPECT_EQ(at(501, 8, 11), 0xFF000000u);
    // The lens ring is closed around the centre on all four sides.
    for (unsigned id : {500u, 501u}) {
        EXPECT_EQ(at(id, 11, 3), 0xFF000000u);
        EXPECT_EQ(at(id, 11, 19), 0xFF000000u);
        EXPECT_EQ(at(id, 3, 11), 0xFF000000u);
        EXPECT_EQ(at(id, 19, 11), 0xFF000000u);
    }
}
