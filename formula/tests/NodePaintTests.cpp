/*
 * Checks what formula nodes draw, by painting them on a canvas that records texts and lines
 * instead of showing them. A test builds a tree, lays it out so that the nodes get their bounds,
 * paints the statements and compares the recorded entries with those bounds. Layout has to come
 * before painting wherever positions matter. The recorded order matters as well, since a later
 * text covers an earlier one.
 */
#include "formula/FormulaLayout.h"
#include "formula/tests/FormulaFixture.h"
#include "formula/tests/RecordingCanvas.h"

#include <gtest/gtest.h>

using namespace formula;
using namespace formula::testing;

namespace {

class NodePaintTest : public FormulaFixture {
protected:
    static void LayOut(CFormulaBase& root, RecordingCanvas& dc)
    {
        // Starting at 10, 10 leaves a strip above and to the left of the statements, which the
        // clipping test uses as a place where nothing is drawn.
        plat::Point cursor{10, 10};
        root.Layout(dc, &cursor);
    }
    // Large enough that clipping leaves out nothing in these small trees.
    static plat::Rect Everything() { return {0, 0, 4000, 4000}; }
};

} // namespace

TEST_F(NodePaintTest, NodesDrawThemselvesBeforeTheirChildrenInTheirColours)
{
    RecordingCanvas dc;
    auto root = Formula("F", Return(Op(0x20001, Num("1"), Text("ab"))));
    LayOut(*root, dc);
    CFormulaBase* ret = root->Child(0);
    // Paint returns 1 when the node was drawn and 0 when the clip rectangle misses it.
    EXPECT_EQ(ret->Paint(dc, Everything()), 1);
    // Four texts: RETURN, the sum and its two operands, parents first. The count is asserted
    // because the entries are read by index below.
    ASSERT_EQ(dc.m_texts.size(), 4u);
    // The operator writes the whole expression in red, then the operands draw over it.
    EXPECT_EQ(dc.m_texts[0].rect, ret->Bounds());
    EXPECT_EQ(dc.m_texts[0].color, kColorRed);
    const CFormulaBase* sum = ret->Child(0);
    EXPECT_EQ(dc.m_texts[2].text, "1");
    EXPECT_EQ(dc.m_texts[2].rect, sum->Child(0)->Bounds());
    EXPECT_EQ(dc.m_texts[3].text, "\"ab\"");
    // The colour value keeps blue in its highest byte, so 0xFF0000 is blue and not red.
    EXPECT_EQ(dc.m_texts[3].color, 0xFF0000u);

    // A placeholder reads three spaces.
    RecordingCanvas empty;
    CFormulaBase placeholder;
    placeholder.Paint(empty, Everything());
    ASSERT_EQ(empty.m_texts.size(), 1u);
    EXPECT_EQ(empty.m_texts[0].text, "   ");
}

TEST_F(NodePaintTest, OnlyNodesMeetingTheClipRectangleAreDrawn)
{
    RecordingCanvas dc;
    auto root = Formula("F", Return(Num("1")), Return(Num("2")));
    LayOut(*root, dc);
    // The clip is exactly the second statement, so only its RETURN and the operand 2 may be
    // recorded.
    const plat::Rect second = root->Child(1)->Bounds();
    for (size_t i = 0; i < root->ChildCount(); ++i) root->Child(i)->Paint(dc, second);
    ASSERT_EQ(dc.m_texts.size(), 2u);
    EXPECT_EQ(dc.m_texts[1].text, "2");
    // This clip ends at 5, before the layout's start at 10.
    EXPECT_EQ(root->Child(0)->Paint(dc, {0, 0, 5, 5}), 0);
}

TEST_F(NodePaintTest, BranchingStatementsDrawClosingLinesAndBrackets)
{
    RecordingCanvas dc;
    auto root = Formula("F", Op(kSubkindElse, Num("1"), Formula("", Return(Num("2"))), Formula("", Return(Num("3")))),
                        Op(kSubkindSwitch, Num("4")));
    LayOut(*root, dc);
    for (size_t i = 0; i < root->ChildCount(); ++i) root->Child(i)->Paint(dc, Everything());

    const plat::Rect branch = root->Child(0)->Bounds();
    const int32_t thenBottom = root->Child(0)->Child(1)->Bounds().bottom;
    const int32_t elseBottom = root->Child(0)->Child(2)->Bounds().bottom;
    // FindText gives null for a text that was not drawn, so this is asserted before the result is
    // dereferenced.
    ASSERT_NE(dc.FindText("ELSE"), nullptr);
    // ELSE and ENDIF have no nodes of their own. The IF draws each in the row of 20 right below
    // the block it closes, and the ENDIF row is the last one inside the IF's bounds.
    EXPECT_EQ(dc.FindText("ELSE")->rect, plat::Rect(branch.left, thenBottom, branch.right, thenBottom + 20));
    EXPECT_EQ(dc.FindText("ENDIF")->rect, plat::Rect(branch.left, elseBottom, branch.right, elseBottom + 20));
    EXPECT_EQ(elseBottom + 20, branch.bottom);
    const plat::Rect choice = root->Child(1)->Bounds();
    EXPECT_EQ(dc.FindText("ENDSWITCH")->rect, plat::Rect(choice.left, choice.bottom - 20, choice.right, choice.bottom));
    // The SWITCH was given only its value, yet a CASE with an open placeholder is drawn.
    EXPECT_NE(dc.FindText("CASE(   ):"), nullptr);

    // IF-ELSE: the bracket and its tick at the ELSE line; SWITCH: the bracket alone (CASE has none).
    ASSERT_EQ(dc.m_lines.size(), 3u);
    const int32_t x = branch.left;
    // The bracket runs in the margin, from 2 to 8 left of the statement. Its ends lie 10, half a
    // line, inside the top and bottom, level with the middle of the first and last rows.
    EXPECT_EQ(dc.m_lines[0], (std::vector<plat::Point>{{x - 2, branch.top + 10},
                                                       {x - 8, branch.top + 10},
                                                       {x - 8, branch.bottom - 10},
                                                       {x - 2, branch.bottom - 10}}));
    EXPECT_EQ(dc.m_lines[1], (std::vector<plat::Point>{{x - 8, thenBottom + 10}, {x - 2, thenBottom + 10}}));
    // The fourth point is the lower end of the bracket, at the middle of the ENDSWITCH row.
    EXPECT_EQ(dc.m_lines[2][3], (plat::Point{choice.left - 2, choice.bottom - 10}));
}
