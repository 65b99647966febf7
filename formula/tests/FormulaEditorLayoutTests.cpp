/*
 * Checks the arithmetic that places the formula pane, the four palettes above it and the editor
 * window, using rectangles and registry strings but no real windows. Most tests start with
 * Rearrange on one fixed area and then hide panes, show them or drag splitters, so each expected
 * number follows from that first arrangement. The palettes stand in the order field, operator,
 * function, variable, with gaps of 2 pixels between them and above the formula pane. Saving and
 * loading go through a settings key in the current user's registry.
 */
#include "formula/FormulaEditorLayout.h"
#include "platform/registry/Registry.h"

#include <array>

#include <gtest/gtest.h>

using formula::FormulaEditorLayout;

namespace {

class FormulaEditorLayoutTest : public ::testing::Test {
protected:
    // The key belongs to the user running the tests and survives the process, so it is deleted
    // before and after each test.
    void SetUp() override { plat::RegistryKey::DeleteTree(plat::Hive::CurrentUser, FormulaEditorLayout::kSettingsKey); }
    void TearDown() override { SetUp(); }
    // Creates the key when it is absent, so a test can also write a value by hand before loading.
    static std::unique_ptr<plat::RegistryKey> Settings()
    {
        return plat::RegistryKey::Create(plat::Hive::CurrentUser, FormulaEditorLayout::kSettingsKey);
    }
    // A 640-pixel-wide client below a tool bar.
    const plat::Rect m_area{0, 31, 640, 450};
};

} // namespace

TEST_F(FormulaEditorLayoutTest, StoredRectanglesKeepTheirFixedWidth)
{
    // Four characters per coordinate, in the order left, right, top, bottom: 0080, 0720, 0060,
    // 0540. A minus sign takes one of the four, so -4 becomes -004 and the lowest value that fits
    // is -999.
    EXPECT_EQ(FormulaEditorLayout::FormatRect({80, 60, 720, 540}), "0080072000600540");
    EXPECT_EQ(FormulaEditorLayout::FormatRect({-4, 0, 12, 7}), "-004001200000007");
    // Out-of-range coordinates are clamped, so the string never shifts.
    EXPECT_EQ(FormulaEditorLayout::FormatRect({-5000, 0, 123456, 7}), "-999999900000007");

    EXPECT_EQ(FormulaEditorLayout::ParseRect("0080072000600540"), plat::Rect(80, 60, 720, 540));
    // Left 720 and right 80 arrive swapped, as do top and bottom; parsing puts them in order.
    EXPECT_EQ(FormulaEditorLayout::ParseRect("0720008005400060"), plat::Rect(80, 60, 720, 540));
    EXPECT_EQ(FormulaEditorLayout::ParseRect("-004001200000007"), plat::Rect(-4, 0, 12, 7));
    // Refused are a wrong length (0, 15 or 17 characters), a letter, a minus sign followed by
    // blanks, and a minus sign inside a field instead of at its start.
    for (const char* bad :
         {"", "008007200060054", "00800720006005400", "00a0072000600540", "-   072000600540", "00-1072000600540"})
        EXPECT_FALSE(FormulaEditorLayout::ParseRect(bad).has_value()) << bad;
}

TEST_F(FormulaEditorLayoutTest, AnEmptyOrDamagedProfileGivesTheDefaultsAndAsksForARearrangement)
{
    FormulaEditorLayout layout;
    // False tells the caller that nothing usable was stored; the members then hold the defaults
    // checked below.
    EXPECT_FALSE(layout.Load());
    EXPECT_EQ(layout.m_window, plat::Rect(0, 0, 640, 480));
    EXPECT_EQ(layout.m_panes[FormulaEditorLayout::kFunctionPane], plat::Rect(218, 48, 325, 328));
    EXPECT_EQ(layout.m_panes[FormulaEditorLayout::kFormulaPane], plat::Rect(0, 330, 434, 632));

    // A stored layout reads back; the window grows to the minimum size.
    layout.m_window = {80, 60, 500, 300};
    layout.m_visible[FormulaEditorLayout::kOperatorPane] = false;
    layout.m_panes[FormulaEditorLayout::kFieldPane] = {0, 48, 150, 200};
    layout.Save();
    EXPECT_EQ(Settings()->GetString("Border"), "0080050000600300");
    // A pane is stored as a visibility digit and its rectangle, 17 characters in all: 0 for
    // hidden, then 0109, 0216, 0048 and 0328.
    EXPECT_EQ(Settings()->GetString("Operator"),
              "0010902160048032"
              "8");
    FormulaEditorLayout loaded;
    ASSERT_TRUE(loaded.Load());
    // Saving kept the small size; loading widens it to 640 by 480 from the same corner, so 80 +
    // 640 = 720 and 60 + 480 = 540.
    EXPECT_EQ(loaded.m_window, plat::Rect(80, 60, 720, 540));
    EXPECT_FALSE(loaded.m_visible[FormulaEditorLayout::kOperatorPane]);
    EXPECT_EQ(loaded.m_panes[FormulaEditorLayout::kFieldPane], plat::Rect(0, 48, 150, 200));

    // One value of another length or with other characters: the defaults, not misread panes.
    for (const char* damaged :
         {"1001090216004803", "1001090216004803288", "2001090216004803288", "x0010902160048032"}) {
        // Only this value is damaged, by a length of 16 or 19 instead of 17, or by an x in front.
        Settings()->SetString("Function", damaged);
        FormulaEditorLayout again;
        EXPECT_FALSE(again.Load()) << damaged;
        // One bad value rejects the whole profile: the stored window is not used, and the operator
        // palette, stored as hidden, is visible again.
        EXPECT_EQ(again.m_window, plat::Rect(0, 0, 640, 480)) << damaged;
        EXPECT_TRUE(again.m_visible[FormulaEditorLayout::kOperatorPane]) << damaged;
    }
}

TEST_F(FormulaEditorLayoutTest, RearrangeSharesTheWidthAndTheFormulaPaneTakesTheRest)
{
    FormulaEditorLayout layout;
    layout.Rearrange(m_area);
    // With a height of 419 this is 31 + 421 / 2 = 31 + 210 = 241. The palettes end 2 pixels above
    // it, at 239.
    const int formulaTop = m_area.top + (2 + m_area.Height()) / 2;
    EXPECT_EQ(layout.m_panes[FormulaEditorLayout::kFormulaPane], plat::Rect(0, formulaTop, 640, 450));
    // Three gaps of 2 leave 634 of the 640 pixels. A quarter, rounded down, is 158, and the last
    // palette also takes the remaining 2, so it is 160 wide.
    const int lefts[] = {0, 160, 320, 480};
    const int rights[] = {158, 318, 478, 640};
    for (int i = 0; i < 4; ++i) {
        const plat::Rect& pane = layout.m_panes[size_t(FormulaEditorLayout::kFieldPane + i)];
        EXPECT_EQ(pane.left, lefts[i]);
        EXPECT_EQ(pane.right, rights[i]);
        EXPECT_EQ(pane.bottom, formulaTop - 2);
        EXPECT_EQ(pane.top, 48);
    }

    for (int i = FormulaEditorLayout::kFieldPane; i < FormulaEditorLayout::kPaneCount; ++i) layout.HidePane(i, m_area);
    // With no palette left the formula pane fills the whole area.
    EXPECT_EQ(layout.m_panes[FormulaEditorLayout::kFormulaPane], m_area);
}

// Palettes whose labels want more than an equal share get it while the width allows; the
// others share what is left, and a width too narrow for every wish cuts each in proportion.
TEST_F(FormulaEditorLayoutTest, RearrangeGivesEachPaletteTheWidthItsLabelsWant)
{
    using Widths = std::array<int, FormulaEditorLayout::kPaneCount>;
    // In the second case 250 and 200 exceed the equal share of 158 and are kept, leaving 634 - 450
    // = 184 for two. Half of that, 92, is less than the wished 100, so this is kept too and the
    // last gets 84. In the third, 1000 pixels are wanted: 200 * 634 / 1000 gives 126, 400 gives
    // 253, and the last palette absorbs the rounding.
    const struct {
        Widths wanted;
        int rights[4];
    } cases[] = {
        {{0, 100, 100, 100, 100}, {158, 318, 478, 640}}, // every wish within an equal share
        {{0, 100, 250, 200, 50}, {100, 352, 554, 640}},  // three wishes kept, one takes the rest
        {{0, 200, 400, 200, 200}, {126, 381, 509, 640}}, // too narrow: cut in proportion
    };
    for (const auto& c : cases) {
        FormulaEditorLayout layout;
        layout.Rearrange(m_area, c.wanted);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(layout.m_panes[size_t(FormulaEditorLayout::kFieldPane + i)].right, c.rights[i])
                << c.wanted[1] << " " << i;
    }
    // The window a first opening takes for them, never below the minimum.
    EXPECT_EQ(FormulaEditorLayout::WidthFor({0, 200, 300, 250, 100}), 856);
    // The wishes above add up to 850, and three gaps make 856. Without wishes the minimum width
    // applies.
    EXPECT_EQ(FormulaEditorLayout::WidthFor({}), FormulaEditorLayout::kMinWidth);
}

TEST_F(FormulaEditorLayoutTest, HidingAPaletteGivesItsRoomToItsNeighbourAndShowingTakesItBack)
{
    FormulaEditorLayout layout;
    layout.Rearrange(m_area);
    // A copy by value, so the later changes do not reach it.
    const FormulaEditorLayout before = layout;
    layout.HidePane(FormulaEditorLayout::kOperatorPane, m_area);
    // The operator palette's room from 160 to 318 goes to the palette on its right, gap included.
    EXPECT_EQ(layout.m_panes[FormulaEditorLayout::kFunctionPane].left, 160);
    EXPECT_EQ(layout.m_panes[FormulaEditorLayout::kFunctionPane].right, 478);
    // The last palette gives its room to the nearest one on its left.
    layout.HidePane(FormulaEditorLayout::kVariablePane, m_area);
    EXPECT_EQ(layout.m_panes[FormulaEditorLayout::kFunctionPane].right, 640);

    // Shown in the reverse order of hiding, each palette takes back the room it gave up, and the
    // first arrangement returns exactly.
    layout.ShowPane(FormulaEditorLayout::kVariablePane, m_area);
    layout.ShowPane(FormulaEditorLayout::kOperatorPane, m_area);
    for (int i = FormulaEditorLayout::kFieldPane; i < FormulaEditorLayout::kPaneCount; ++i)
        EXPECT_EQ(layout.m_panes[size_t(i)], before.m_panes[size_t(i)]) << i;
}

TEST_F(FormulaEditorLayoutTest, SplittersAreHitInTheGapsBetweenVisiblePanes)
{
    FormulaEditorLayout layout;
    layout.Rearrange(m_area);
    ASSERT_EQ(layout.m_panes[FormulaEditorLayout::kFormulaPane].top, 241);
    // Splitter 0 lies above the formula pane, and 1 to 3 lie between the palettes. Around the gap
    // from 158 to 160, x 157 to 161 hits splitter 1. The vertical ones stop at the palettes'
    // bottom, so y 300 misses, and y 20 is above the area.
    const struct {
        plat::Point point;
        int splitter;
    } cases[] = {{{100, 237}, 0}, {{100, 242}, 0}, {{100, 236}, -1}, {{100, 243}, -1},
                 {{157, 100}, 1}, {{161, 100}, 1}, {{156, 100}, -1}, {{162, 100}, -1},
                 {{317, 100}, 2}, {{479, 100}, 3}, {{158, 300}, -1}, {{158, 20}, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(layout.HitTestSplitter(c.point, m_area), c.splitter) << c.point.x << "," << c.point.y;

    // A hidden palette leaves one splitter between its neighbours.
    layout.HidePane(FormulaEditorLayout::kOperatorPane, m_area);
    EXPECT_EQ(layout.HitTestSplitter({157, 100}, m_area), 1);
    EXPECT_EQ(layout.SplitterRect(1), plat::Rect(157, 28, 162, 239));
    // The function palette now covers 160 to 478, so there is no gap left at 317.
    EXPECT_EQ(layout.HitTestSplitter({317, 100}, m_area), -1);
    for (int pane = FormulaEditorLayout::kFieldPane; pane < FormulaEditorLayout::kPaneCount; ++pane)
        layout.HidePane(pane, m_area);
    // Without palettes nothing is left to divide, so the horizontal splitter goes as well.
    EXPECT_EQ(layout.HitTestSplitter({100, 30 + 2}, m_area), -1);
}

TEST_F(FormulaEditorLayoutTest, SplitterDragsStayInTheirRoomAndMoveThePanesOnRelease)
{
    FormulaEditorLayout layout;
    layout.Rearrange(m_area);
    const plat::Rect vertical = layout.SplitterRect(1);
    EXPECT_EQ(vertical, plat::Rect(157, 28, 162, 239));
    // The field palette keeps 5 pixels, and the operator palette too.
    EXPECT_EQ(layout.TrackSplitter(1, vertical, {-40, 0}, m_area).CenterPoint().x, 5);
    // The third argument is a position, not a distance. The operator palette ends at 318, so the
    // centre stops at 313, 5 pixels before it.
    EXPECT_EQ(layout.TrackSplitter(1, vertical, {900, 0}, m_area).CenterPoint().x, 313);
    const plat::Rect horizontal = layout.SplitterRect(0);
    EXPECT_EQ(horizontal, plat::Rect(0, 238, 640, 243));
    // The centre stays at least 26 pixels below the top of the area and 36 above its bottom.
    EXPECT_EQ(layout.TrackSplitter(0, horizontal, {0, 0}, m_area).CenterPoint().y, 31 + 26);
    EXPECT_EQ(layout.TrackSplitter(0, horizontal, {0, 900}, m_area).CenterPoint().y, 450 - 36);

    // Tracking only computes a rectangle; the panes change here, from the old and the new one.
    // With its centre at 200 the field palette ends at 199 and the operator palette starts at 201.
    layout.MoveSplitter(1, vertical, layout.TrackSplitter(1, vertical, {200, 0}, m_area), m_area);
    EXPECT_EQ(layout.m_panes[FormulaEditorLayout::kFieldPane].right, 199);
    EXPECT_EQ(layout.m_panes[FormulaEditorLayout::kOperatorPane], plat::Rect(201, 48, 318, 239));

    // The rectangle taken before the first move still fits, because moving a vertical splitter
    // changes no height.
    layout.MoveSplitter(0, horizontal, layout.TrackSplitter(0, horizontal, {0, 300}, m_area), m_area);
    EXPECT_EQ(layout.m_panes[FormulaEditorLayout::kFormulaPane].top, 301);
    for (int pane = FormulaEditorLayout::kFieldPane; pane < FormulaEditorLayout::kPaneCount; ++pane)
        EXPECT_EQ(layout.m_panes[size_t(pane)].bottom, 299);
}

TEST_F(FormulaEditorLayoutTest, TheWindowIsFittedToTheWorkAreaAndCentredOverItsOwner)
{
    const plat::Rect work{0, 0, 800, 600};
    // Only the size of the stored rectangle counts; its position is given up. An owner centred at
    // 200, 200 puts a 640 by 480 window at 200 - 320 = -120 and 200 - 240 = -40, even though that
    // lies outside the work area.
    const struct {
        plat::Rect stored;
        plat::Rect owner;
        plat::Rect placed;
        bool maximised;
    } cases[] = {
        {{0, 0, 640, 480}, work, {80, 60, 720, 540}, false},
        {{300, 10, 940, 490}, {100, 100, 300, 300}, {-120, -40, 520, 440}, false},
        // As wide as the work area: it spans it; as tall too: it covers it.
        {{-10, 100, 810, 580}, work, {0, 60, 800, 540}, false},
        {{-10, 0, 810, 700}, work, {0, 0, 800, 600}, true},
    };
    for (const auto& c : cases) {
        // Starts with the opposite of the expected value, so the check fails if PlaceWindow does
        // not write it.
        bool maximised = !c.maximised;
        EXPECT_EQ(FormulaEditorLayout::PlaceWindow(c.stored, work, c.owner, &maximised), c.placed) << c.placed.left;
        EXPECT_EQ(maximised, c.maximised) << c.placed.left;
    }
    EXPECT_EQ(FormulaEditorLayout::FormatRect({80, 60, 720, 540}), "0080072000600540");
}
