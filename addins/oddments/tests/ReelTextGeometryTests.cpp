// The rotated-text box's arithmetic: sizes, turning, resizing, hit boxes, cursors, line
// steps and the angle dial's reading of the mouse.
#include "addins/oddments/pages/CAngleDial.h"
#include "addins/oddments/reeltext/ReelTextGeometry.h"
#include "addins/oddments/reeltext/ReelTextPainter.h"
#include "platform/ui/Cursor.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(ReelTextGeometry, LevelBoxHasTruncatedMidpointsAndItsSizes)
{
    // Points 0 to 3 are the corners, clockwise from the top left, and 4 to 7 the middles of the
    // top, right, bottom and left sides. The height 401 puts the side middles at 200, also
    // truncated.
    const ReelTextBox box = MakeLevelReelBox(-3, 0, 1500, 401);
    EXPECT_EQ(box[4], plat::Point(748, 0)); // (-3 + 1500) / 2, truncated
    EXPECT_EQ(box[5], plat::Point(1500, 200));
    EXPECT_EQ(box[7], plat::Point(-3, 200));
    EXPECT_EQ(ReelBoxWidth(box), 1503);
    EXPECT_EQ(ReelBoxHeight(box), 401);
    EXPECT_EQ(ReelBoxCentre(box), plat::Point(748, 200));
}

TEST(ReelTextGeometry, SetBoxSizeBuildsTheTurnedBoxFromCornerZero)
{
    ReelTextBox box = MakeLevelReelBox(1000, 1000, 1200, 1100);
    // Height comes before width. From corner 0 at (1000, 1000), a width of 1500 and a height of
    // 400 put corner 2 at (2500, 1400).
    SetReelBoxSize(box, 400, 1500, 0);
    EXPECT_EQ(box[2], plat::Point(2500, 1400));
    SetReelBoxSize(box, 400, 1500, 90);
    // Turned counter-clockwise on the page: the top side points up, the left side right.
    EXPECT_EQ(box[1], plat::Point(1000, -500));
    EXPECT_EQ(box[3], plat::Point(1400, 1000));
}

TEST(ReelTextGeometry, TurningBackToLevelWithTheRightHandleGives360)
{
    ReelTextBox box = MakeLevelReelBox(0, 0, 2000, 400);
    // The centre is (1000, 200), and y grows downwards, so 800 right and 800 less in y is a
    // 45-degree turn.
    const double turned = RotateReelBoxByHandle(box, 101, 1000 + 800, 200 - 800); // up and right: 45 degrees
    EXPECT_NEAR(turned, 45.0, 0.5);
    // The centre is taken again from the turned box, whose whole-number corners may have shifted
    // it slightly.
    const plat::Point c = ReelBoxCentre(box);
    const double level = RotateReelBoxByHandle(box, 101, c.x + 1000, c.y);
    EXPECT_EQ(level, 360.0);
    EXPECT_EQ(ReelWholeAngle(level), 360);
}

TEST(ReelTextGeometry, CornerDraggedBeyondTheOppositeCornerLeavesCornerZeroTopLeft)
{
    ReelTextBox box = MakeLevelReelBox(0, 0, 1000, 500);
    // The new box spans the old corner 2 at (1000, 500) and the pointer at (1400, 900). The points
    // are renumbered, so corner 0 is the top left again and the top middle is at x 1200.
    ResizeReelBox(box, 1400, 900, 0, 0); // corner 0 past corner 2
    EXPECT_EQ(box[0], plat::Point(1000, 500));
    EXPECT_EQ(box[2], plat::Point(1400, 900));
    EXPECT_EQ(box[4], plat::Point(1200, 500));
}

TEST(ReelTextGeometry, SideDraggedNearTheOppositeSideOfATurnedBoxKeepsTheMinimumSide)
{
    ReelTextBox box = MakeLevelReelBox(0, 0, 2000, 1000);
    SetReelBoxSize(box, 1000, 2000, 30);
    // A copy is kept because resizing changes the box in place.
    const ReelTextBox before = box;
    // The bottom side (handle 6) dragged to 30 units below the top side, along the box's own vertical.
    const double a = 30 * kReelDegreesToRadians;
    // At 30 degrees, 30 units down the box's own vertical are 15 in x and about 26 in y. The
    // result is a side of 80, not 30; the tolerances allow for corners cut to whole units.
    const plat::Point target{ReelTrunc(before[4].x + 30 * std::sin(a)), ReelTrunc(before[4].y + 30 * std::cos(a))};
    ResizeReelBox(box, target.x, target.y, 6, 30);
    const double height = std::hypot(double(box[3].x - box[0].x), double(box[3].y - box[0].y));
    EXPECT_NEAR(height, 80.0, 1.5);
    EXPECT_NEAR(ReelBoxWidth(box), 2000, 2);
}

TEST(ReelTextGeometry, HitBoxGrowsAndShrinksAboutTheCentre)
{
    const ReelTextBox box = MakeLevelReelBox(0, 0, 1000, 400);
    // The amount is shared by both sides: 200 moves each side out by 100, so -90 is inside and
    // -110 outside. Likewise -80 moves each in by 40, between the probes at 30 and 50.
    const ReelTextBox grown = ReelHitBox(box, 0, 200);
    EXPECT_TRUE(ReelBoxContains(grown, -90, 200));
    EXPECT_FALSE(ReelBoxContains(grown, -110, 200));
    const ReelTextBox inner = ReelHitBox(box, 0, -80);
    EXPECT_FALSE(ReelBoxContains(inner, 30, 200));
    EXPECT_TRUE(ReelBoxContains(inner, 50, 200));
}

TEST(ReelTextGeometry, ResizeCursorsFollowTheAngleClass)
{
    // Handles 100 to 107 match points 0 to 7. The angle counts by its nearest multiple of 45: 350
    // acts like 0, and 30 like 45. For 107 at 300 the nearest is 315, which turns the left side's
    // cursor to NWSE. Handle 108 has no cursor and gives 0.
    const struct {
        int handle;
        double angle;
        int cursor;
    } cases[] = {
        {100, 0, plat::IDC_SIZENWSE},   {100, 90, plat::IDC_SIZENESW},
        {100, 45, plat::IDC_SIZEWE},    {100, 135, plat::IDC_SIZENS},
        {101, 350, plat::IDC_SIZENESW}, {104, 180, plat::IDC_SIZENS},
        {106, 270, plat::IDC_SIZEWE},   {105, 30, plat::IDC_SIZENESW},
        {107, 300, plat::IDC_SIZENWSE}, {108, 0, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(ReelResizeCursor(c.handle, c.angle), c.cursor) << c.handle << " " << c.angle;
}

TEST(ReelTextGeometry, LineStepFollowsTheSpacingRule)
{
    const uint32_t atLeast360 = (3u << 24) | 360;
    // The top byte selects the rule and the low bits hold its value. Rules 1 and 2 give 1.5 and 2
    // times the line height t. Rule 3 takes 317 from the value 360 unless t is larger, as with
    // 350, while rule 4 gives 317 even for t 500. Rule 5 with 30 gives 450 for 300, and rule 0
    // ignores its 240.
    const struct {
        uint32_t word;
        int t;
        int step;
    } cases[] = {
        {atLeast360, 300, 317},       {atLeast360, 350, 350},      {(1u << 24), 300, 450}, {(2u << 24), 300, 600},
        {(4u << 24) | 360, 500, 317}, {(5u << 24) | 30, 300, 450}, {240, 300, 300},
    };
    for (const auto& c : cases) EXPECT_EQ(ReelLineStep(c.word, c.t), c.step) << std::hex << c.word;
}

TEST(ReelTextGeometry, ParagraphsSplitAtCarriageReturnLineFeedOnly)
{
    // A lone carriage return stays inside its paragraph, and a break at the very end yields an
    // empty last paragraph.
    const std::vector<std::string> expected{"one two", "three\rfour", ""};
    EXPECT_EQ(ReelParagraphs("one two\r\nthree\rfour\r\n"), expected);
}

TEST(ReelTextDial, AxesGiveExactAnglesAndShiftSnapsTo15)
{
    // 110 x 110 client: active area 5..105, centre (55, 55).
    EXPECT_EQ(CAngleDial::AngleAt(110, 110, 55, 55), 0);
    EXPECT_EQ(CAngleDial::AngleAt(110, 110, 100, 55), 0);
    EXPECT_EQ(CAngleDial::AngleAt(110, 110, 55, 10), 90);
    EXPECT_EQ(CAngleDial::AngleAt(110, 110, 10, 55), 180);
    EXPECT_EQ(CAngleDial::AngleAt(110, 110, 55, 100), 270);
    EXPECT_EQ(CAngleDial::AngleAt(110, 110, 2, 55), -1);
    // The point is 40 right of and 40 above the centre, hence 45. The centre itself reads as 0,
    // and column 2, left of the active area, as -1.
    EXPECT_EQ(CAngleDial::AngleAt(110, 110, 95, 15), 45);
    EXPECT_EQ(CAngleDial::SnapAngle(350), 345);
    // 358 is nearer to 360 than to 345, and the result stays 360 without wrapping to 0.
    EXPECT_EQ(CAngleDial::SnapAngle(358), 360);
    EXPECT_EQ(CAngleDial::PointOnDial(50, 50, 40, 90), plat::Point(50, 10));
}

} // namespace
