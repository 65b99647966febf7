/*
 * Checks how points on a form page are pulled to grid points, guides and page edges, and how a
 * drag is held to fixed angles. Tests write spacings, guide lists or paper size straight into a
 * FormDocumentState, and the GridGuides built on it uses them at the next call. Coordinates go in
 * by pointer and are rewritten in place; when snapping, a null pointer leaves that axis out.
 * SnapPoint joins the steps: guides, then grid, then page limits. ConstrainAngle is static and
 * needs no document.
 */
#include "document/FormDocumentState.h"
#include "document/GridGuides.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>

namespace {

// A Letter page (10795 x 13970 units), grid 63.5 on both axes.
struct LetterGrid : ::testing::Test {
    // The snap distance is static, so it outlives the fixture. It is reset before and after each
    // test, as a leftover 600 would switch off guide snapping in the next one.
    LetterGrid() { GridGuides::SetSnapDistance(GridGuides::kDefaultSnapDistance); }
    ~LetterGrid() override { GridGuides::SetSnapDistance(GridGuides::kDefaultSnapDistance); }

    // Must stay declared before grid, which is constructed from it; members are built in this
    // order and destroyed in reverse.
    FormDocumentState state{1033};
    GridGuides grid{state};
};

using SnapToGridTest = LetterGrid;
using GuidesTest = LetterGrid;
using SnapPointTest = LetterGrid;

TEST_F(SnapToGridTest, RoundsToTheNearestGridPointHalvesAwayFromZero)
{
    ASSERT_DOUBLE_EQ(state.gridSpacingX, 63.5);
    // The nearest grid point is picked first, then its position is rounded to a whole unit: 95 /
    // 63.5 = 1.496 picks point 1 at 63.5, giving 64, while 100 / 63.5 = 1.57 picks point 2 at 127.
    struct Case {
        int32_t in;
        int32_t out;
    } cases[] = {{100, 127}, {95, 64}, {0, 0}, {31, 0}, {32, 64}, {-95, -64}, {-100, -127}, {1270, 1270}};
    for (const Case& c : cases) {
        int32_t x = c.in;
        int32_t y = c.in;
        grid.SnapToGrid(&x, &y);
        EXPECT_EQ(x, c.out) << c.in;
        EXPECT_EQ(y, c.out) << c.in;
    }
}

TEST_F(SnapToGridTest, OnlyAxesThatSnapAndAreGivenMove)
{
    state.snapY = FALSE;
    int32_t x = 100;
    int32_t y = 100;
    grid.SnapToGrid(&x, &y);
    EXPECT_EQ(x, 127);
    EXPECT_EQ(y, 100);
    grid.SnapToGrid(nullptr, &y);
    EXPECT_EQ(y, 100);
}

TEST_F(SnapToGridTest, SpacingsAreStoredInUnitsWithThreeDecimals)
{
    // 0.05 inch at 0.7874 display units per 1000 units.
    grid.SetGridSettings(0.05, 0.123, TRUE, FALSE, 0x123456, TRUE, 0.7874);
    // 0.05 / 0.7874 * 1000 = 63.50013 is kept as 63.5, and 0.123 / 0.7874 * 1000 = 156.2103 as
    // 156.21.
    EXPECT_DOUBLE_EQ(state.gridSpacingX, 63.5);
    EXPECT_DOUBLE_EQ(state.gridSpacingY, 156.21);
    EXPECT_EQ(state.snapY, FALSE);
    EXPECT_EQ(state.gridColour, 0x123456u);
    EXPECT_EQ(state.gridVisible, TRUE);
}

TEST_F(SnapToGridTest, SpacingOfZeroOrLessDoesNotSnap)
{
    // Snapping is on for both axes, so only the spacings can be what holds the point still.
    grid.SetGridSettings(0.0, -1.0, TRUE, TRUE, 0, FALSE, 2.0);
    int32_t x = 1234;
    int32_t y = -77;
    grid.SnapToGrid(&x, &y);
    EXPECT_EQ(x, 1234);
    EXPECT_EQ(y, -77);
}

TEST_F(GuidesTest, SnapsToTheNearestGuideStrictlyWithinTheDistance)
{
    state.verticalGuides = {1000, 1080};
    struct Case {
        int32_t in;
        // No value means no snap: the call returns false and the coordinate keeps its input value.
        std::optional<int32_t> out;
    } cases[] = {
        {1000, 1000},         {1040, 1000}, // equal distance: the smaller guide wins
        {1041, 1080},         {951, 1000},          {1129, 1080},
        {950, std::nullopt},  {1130, std::nullopt}, // exactly the snap distance away
        {5000, std::nullopt},
    };
    for (const Case& c : cases) {
        int32_t x = c.in;
        EXPECT_EQ(grid.SnapToGuideX(&x), c.out.has_value()) << c.in;
        EXPECT_EQ(x, c.out.value_or(c.in)) << c.in;
    }
    // 1000 is a vertical guide's position, so a snap here would mean the two lists were mixed up.
    int32_t y = 1000;
    EXPECT_FALSE(grid.SnapToGuideY(&y)) << "no horizontal guides";
    EXPECT_FALSE(grid.SnapToGuideX(nullptr));
}

TEST_F(GuidesTest, SnapDistanceOutsideItsRangeDisablesGuideSnapping)
{
    state.verticalGuides = {1000};
    // The setter stores what it is given, and the range of 10 to 500 takes effect only when
    // snapping. With x one unit from the guide, nothing but the range can refuse.
    for (const int32_t distance : {5, 9, 501, 600, -50}) {
        GridGuides::SetSnapDistance(distance);
        EXPECT_EQ(GridGuides::SnapDistance(), distance);
        int32_t x = 1001;
        EXPECT_FALSE(grid.SnapToGuideX(&x)) << distance;
        EXPECT_EQ(x, 1001);
    }
    for (const int32_t distance : {10, 500}) {
        GridGuides::SetSnapDistance(distance);
        int32_t x = 1001;
        EXPECT_TRUE(grid.SnapToGuideX(&x)) << distance;
        EXPECT_EQ(x, 1000);
    }
}

TEST_F(GuidesTest, AddKeepsTheListSortedWithoutDuplicatesWithinThePage)
{
    EXPECT_TRUE(grid.AddGuide(500, true));
    EXPECT_TRUE(grid.AddGuide(0, true));
    EXPECT_TRUE(grid.AddGuide(10795, true));
    EXPECT_TRUE(grid.AddGuide(200, true));
    // 500 is refused as a duplicate, 10796 and -1 as just off the page; the edges 0 and 10795
    // themselves are allowed.
    EXPECT_FALSE(grid.AddGuide(500, true));
    EXPECT_FALSE(grid.AddGuide(10796, true));
    EXPECT_FALSE(grid.AddGuide(-1, true));
    EXPECT_EQ(state.verticalGuides, (std::vector<int32_t>{0, 200, 500, 10795}));
    // Horizontal guides are bounded by the page height.
    EXPECT_TRUE(grid.AddGuide(13970, false));
    EXPECT_EQ(grid.FindGuide(13970, false), 0);
    EXPECT_EQ(grid.FindGuide(500, true), 2);
    EXPECT_EQ(grid.FindGuide(501, true), -1);
    // A landscape page lies the other way.
    std::swap(state.paperWidth, state.paperHeight);
    EXPECT_TRUE(grid.AddGuide(13970, true));
}

TEST_F(GuidesTest, DeleteRemovesByIndexAndEmptiesTheList)
{
    state.horizontalGuides = {100, 200};
    EXPECT_FALSE(grid.DeleteGuide(2, false));
    EXPECT_FALSE(grid.DeleteGuide(-1, false));
    EXPECT_TRUE(grid.DeleteGuide(0, false));
    EXPECT_EQ(state.horizontalGuides, std::vector<int32_t>{200});
    // Deleting 100 moved the guide at 200 down to index 0.
    EXPECT_TRUE(grid.DeleteGuide(0, false));
    EXPECT_TRUE(state.horizontalGuides.empty());
    EXPECT_FALSE(grid.DeleteGuide(0, false));
}

TEST_F(SnapPointTest, GuidesFirstThenGridThenThePage)
{
    state.verticalGuides = {1010};
    int32_t x = 1000;
    int32_t y = 100;
    grid.SnapPoint(&x, &y);
    EXPECT_EQ(x, 1010); // the guide, not the grid point 1016
    EXPECT_EQ(y, 127);

    // Points off the page are brought back to its edges. The last case gets there by the grid
    // alone: 170 * 63.5 = 10795 and 220 * 63.5 = 13970.
    struct Case {
        int32_t x, y, outX, outY;
    } cases[] = {{-300, -5, 0, 0}, {20000, 20000, 10795, 13970}, {10790, 13960, 10795, 13970}};
    for (const Case& c : cases) {
        int32_t px = c.x;
        int32_t py = c.y;
        grid.SnapPoint(&px, &py);
        EXPECT_EQ(px, c.outX) << c.x;
        EXPECT_EQ(py, c.outY) << c.y;
    }
    int32_t only = 95;
    grid.SnapPoint(nullptr, &only);
    EXPECT_EQ(only, 64);
}

TEST(ConstrainAngleTest, HoldsTheDragToSteps)
{
    // The drag keeps its length and turns to the nearest multiple of step. (100, -60) is 116.6
    // long at 31 degrees, so it turns to 45 and each leg becomes 116.6 * 0.7071, cut to 82. (100,
    // -40) lies at 21.8 degrees and falls flat, its length 107.7 cut to 107.
    struct Case {
        int32_t x, y;
        unsigned step;
        int32_t outX, outY;
    } cases[] = {
        {100, -60, 45, 82, -82}, {100, -40, 45, 107, 0}, {-100, -60, 45, -82, -82},
        {-100, 60, 45, -82, 82}, {100, 60, 45, 82, 82},  {0, -50, 90, 0, -50},
        {30, 100, 90, 0, 104},   {100, 30, 90, 104, 0},  {100, 0, 15, 100, 0},
    };
    for (const Case& c : cases) {
        int32_t x = c.x;
        int32_t y = c.y;
        ASSERT_TRUE(GridGuides::ConstrainAngle(&x, &y, c.step, 0, 0)) << c.x << "," << c.y;
        EXPECT_EQ(x, c.outX) << c.x << "," << c.y;
        EXPECT_EQ(y, c.outY) << c.x << "," << c.y;
    }
}

TEST(ConstrainAngleTest, TwentyTwoDegreesStayFlatAndTwentyThreeTurn)
{
    const auto drag = [](double degrees) {
        const double radians = degrees / 57.29577951471995;
        // A long drag from (1000, 1000), so the whole degrees are exact.
        int32_t x = 1000 + static_cast<int32_t>(10000 * std::cos(radians));
        // Y grows downwards, so an upward angle is subtracted.
        int32_t y = 1000 - static_cast<int32_t>(10000 * std::sin(radians));
        EXPECT_TRUE(GridGuides::ConstrainAngle(&x, &y, 45, 1000, 1000));
        return std::pair(x, y);
    };
    EXPECT_EQ(drag(22.5).second, 1000);
    const auto [x, y] = drag(23.5);
    EXPECT_EQ(x - 1000, 1000 - y);
}

TEST(ConstrainAngleTest, RefusesBadStepsNullPointersAndNoDistance)
{
    int32_t x = 100;
    int32_t y = -60;
    // Steps of 15 and 90 work in the table above, so 14 and 91 are the first values outside the
    // limits.
    for (const unsigned step : {0u, 14u, 91u, 360u}) EXPECT_FALSE(GridGuides::ConstrainAngle(&x, &y, step, 0, 0));
    EXPECT_FALSE(GridGuides::ConstrainAngle(nullptr, &y, 45, 0, 0));
    EXPECT_FALSE(GridGuides::ConstrainAngle(&x, nullptr, 45, 0, 0));
    // The point lies on its own origin, so there is no direction to turn.
    EXPECT_FALSE(GridGuides::ConstrainAngle(&x, &y, 45, 100, -60));
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, -60);
    // The far corners of the coordinate range neither overflow nor crash.
    x = INT32_MAX;
    y = INT32_MIN;
    // The corners are 2^32 - 1 apart on each axis, more than an int32_t holds, so the differences
    // need a wider type. Only success is checked, not where the point lands.
    EXPECT_TRUE(GridGuides::ConstrainAngle(&x, &y, 45, INT32_MIN, INT32_MAX));
}

} // namespace
