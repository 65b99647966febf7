#include "common/RichTextWnd.h"
#include "objects/text/RowRenderers.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Draws rows first..end-1 once, as one paint of a table does; the renderers used.
std::vector<CRichTextWnd*> Paint(RowRenderers& rows, LONG first, LONG end)
{
    std::vector<CRichTextWnd*> used;
    for (LONG r = first; r < end; ++r) used.push_back(rows.ForRow(r, true));
    return used;
}

TEST(RowRenderers, EachRowKeepsItsRendererFromPaintToPaint)
{
    RowRenderers rows;
    const std::vector<CRichTextWnd*> first = Paint(rows, 0, 3);
    EXPECT_NE(first[0], first[1]);
    EXPECT_NE(first[1], first[2]);
    EXPECT_EQ(Paint(rows, 0, 3), first);
    EXPECT_EQ(rows.Count(), 3u);
    // A table of one row draws row 0 in every paint.
    RowRenderers single;
    CRichTextWnd* only = single.ForRow(0, false);
    EXPECT_FALSE(only->IsPlainTextMode());
    EXPECT_EQ(single.ForRow(0, false), only);
    EXPECT_EQ(single.Count(), 1u);
}

TEST(RowRenderers, RowsALaterPaintSkipsAreFreedWhenTheNextPaintStarts)
{
    RowRenderers rows;
    Paint(rows, 0, 10);
    // Scrolled: rows 0-4 are no longer drawn.
    const std::vector<CRichTextWnd*> kept = Paint(rows, 5, 10);
    EXPECT_EQ(rows.Count(), 10u);
    rows.ForRow(5, true); // the next paint starts
    EXPECT_EQ(rows.Count(), 5u);
    EXPECT_EQ(Paint(rows, 6, 10), std::vector<CRichTextWnd*>(kept.begin() + 1, kept.end()));
    rows.Clear();
    EXPECT_EQ(rows.Count(), 0u);
}

TEST(RowRenderers, RowsBeyondTheBoundGetNoRendererOfTheirOwn)
{
    RowRenderers rows;
    const LONG bound = static_cast<LONG>(RowRenderers::kMaxRows);
    const std::vector<CRichTextWnd*> used = Paint(rows, 0, bound + 2);
    EXPECT_NE(used[bound - 1], nullptr);
    EXPECT_EQ(used[bound], nullptr);
    EXPECT_EQ(used[bound + 1], nullptr);
    EXPECT_EQ(rows.Count(), RowRenderers::kMaxRows);
    EXPECT_EQ(rows.ForRow(0, true), used[0]);
}

} // namespace
