// Tables: rows from the cells' bottom edges, vertically merged cells, borders and shading.
#include "export/rtf/RtfDocumentTables.h"
#include "export/rtf/RtfDocumentWriter.h"
#include "export/rtf/RtfTableWriter.h"
#include "export/tests/RtfTestData.h"

#include <gtest/gtest.h>

using namespace richlet;

namespace {

// %s is only a marker that Cell replaces by string search; the text never goes through a printf
// function.
const char* const kCellRtf = "{\\rtf1{\\fonttbl{\\f0\\fswiss Arial;}}%s\\par}";

FakeExportData Cell(int32_t left, int32_t top, int32_t width, int32_t height, const std::string& text = {})
{
    FakeExportData data = FakeExportData()
                              .SetRect(left, top, width, height)
                              .Set(kRectForegroundPattern, 16)
                              .Set(kRectBorderWidth, 50)
                              .Set(kTextHAlign, 1)
                              .Set(kTextVAlign, 1);
    // Without text the string is left unset, so the writer meets a cell that has no RTF at all.
    if (!text.empty()) {
        std::string rtf = kCellRtf;
        rtf.replace(rtf.find("%s"), 2, text);
        data.SetString(kTextRtfString, rtf);
    }
    return data;
}

// Splits at the row end, which is nine characters long with its line break. A spacer paragraph in
// front of the table therefore belongs to the first row, and whatever follows the last row end is
// dropped.
std::vector<std::string> Rows(const std::string& text)
{
    std::vector<std::string> rows;
    for (size_t at = 0, next; (next = text.find("{\\row }\r\n", at)) != std::string::npos; at = next + 9)
        rows.push_back(text.substr(at, next - at));
    return rows;
}

// Tables and writer live as long as the test, so with several calls of Write the colour numbers
// and the position of the flow carry over from one table to the next.
struct TableFixture : ::testing::Test {
    std::string Write(std::vector<FakeExportData> cells,
                      FakeExportData table = FakeExportData().SetRect(1000, 2000, 2000, 1000))
    {
        // Start opens a table, AddCell collects its cells, and End writes the rows and empties the
        // collection, which leaves the writer ready for the next Start.
        writer.Start(AsRtfData(table));
        for (FakeExportData& cell : cells) writer.AddCell(AsRtfData(cell), tables);
        std::string body;
        writer.End(body, tables);
        return body;
    }
    RtfDocumentTables tables;
    RtfTableWriter writer;
};

TEST_F(TableFixture, RightCellSpanningTwoRowsContinuesAsMergedCell)
{
    const std::string text =
        Write({Cell(1000, 2000, 1000, 500, "a"), Cell(1000, 2500, 1000, 500, "b"), Cell(2000, 2000, 1000, 1000, "c")});
    const auto rows = Rows(text);
    // The bottom edges lie at 2500, 3000 and 3000, so there are two distinct ones and two rows,
    // each 500 units or 567 twips high. The negative \trrh makes that height exact.
    ASSERT_EQ(rows.size(), 2u);
    // No page set: the flow starts at the page's corner, so the rows are spaced down and
    // indented to the table's corner, and the right edges move with the indent.
    EXPECT_EQ(
        rows[0].rfind("\\pard\\plain \\sb2248\\sl-20\\slmult0 \\fs2\\par\r\n"
                      "\\trowd \\trgaph108\\trleft1134\\trrh-567\\clvmgf\\clvertalt\\clbrdrl\\brdrs\\brdrw2\\brdrcf2",
                      0),
        0u)
        << rows[0];
    EXPECT_NE(rows[0].find("\\cltxlrtb \\cellx2268\\clvmgf"), std::string::npos);
    EXPECT_NE(rows[0].find("\\cltxlrtb \\cellx3402\\pard\\plain \\ql\\nowidctlpar\\intbl\\aspalpha\\aspnum\\faauto"
                           "\\adjustright \\fs21 {\\f0 a\\cell}"),
              std::string::npos)
        << rows[0];
    EXPECT_NE(rows[0].find("\\fs21 {\\f0 c\\cell}\\nowidctlpar"), std::string::npos);
    // A cell that starts in a row gets \clvmgf whether or not it spans further. Only the
    // continuation of "c" gets \clvmrg, and it still needs an empty \cell, because a row must hold
    // as many \cell marks as \cellx edges.
    EXPECT_EQ(rows[1].rfind("\\trowd \\trgaph108\\trleft1134\\trrh-567\\clvmgf", 0), 0u) << rows[1];
    EXPECT_NE(rows[1].find("\\cellx2268\\clvmrg\\clvertalt"), std::string::npos) << rows[1];
    EXPECT_NE(
        rows[1].find("{\\f0 b\\cell}\\pard\\plain \\ql\\nowidctlpar\\intbl\\aspalpha\\aspnum\\faauto\\adjustright "
                     "\\fs21 {\\cell}\\nowidctlpar"),
        std::string::npos)
        << rows[1];
    EXPECT_EQ(text.substr(text.size() - 4), "\r\n\r\n");
    EXPECT_TRUE(writer.Cells().empty());
}

TEST_F(TableFixture, CellsOfARowAreWrittenLeftToRight)
{
    // The right column arrives first; a full-height left cell gives the first row's top.
    const std::string text = Write(
        {Cell(2000, 2000, 1000, 300, "r1"), Cell(2000, 2300, 1000, 700, "r2"), Cell(1000, 2000, 1000, 1000, "l")});
    const auto rows = Rows(text);
    ASSERT_EQ(rows.size(), 2u);
    // The bottoms at 2300 and 3000 divide the tall left cell. The first row is 300 units or 340
    // twips high, and in the second the left cell is an empty continuation that has to come before
    // "r2".
    EXPECT_NE(rows[0].find("\\trrh-340"), std::string::npos) << rows[0];
    EXPECT_LT(rows[0].find("{\\f0 l\\cell}"), rows[0].find("{\\f0 r1\\cell}"));
    EXPECT_LT(rows[1].find("{\\cell}"), rows[1].find("{\\f0 r2\\cell}"));
}

TEST_F(TableFixture, BordersAndShading)
{
    struct Case {
        int32_t width, style, pattern;
        const char* expected;
    };
    // Border widths are in whole points with the fraction cut: 50 units are 2.83 points and give
    // 2, 17 are 0.96 and give 0. The border colour has index 2 because the cell's shading enters
    // its colour first.
    const Case cases[] = {
        {50, 0, 16, "\\clbrdrb\\brdrs\\brdrw2\\brdrcf2\\cltxlrtb \\cellx"},
        {17, 1, 16, "\\clbrdrb\\brdrdash\\brdrw0\\brdrcf2\\cltxlrtb \\cellx"},
        {50, 4, 20, "\\clbrdrb\\brdrdashdd\\brdrw2\\brdrcf2\\clcfpat1\\clshdng500\\cltxlrtb \\cellx"},
        {50, 2, 43, "\\clbrdrl\\brdrdashsm\\brdrw2"},
        {50, 2, 43, "\\clcfpat1\\clbgdkhor\\cltxlrtb"},
        {50, 3, 54, "\\clcfpat1\\clbgdcross\\cltxlrtb"},
    };
    for (const Case& c : cases) {
        // New tables restart the colour numbers; otherwise the indexes expected here would depend
        // on the cases before.
        RtfDocumentTables fresh;
        tables = fresh;
        FakeExportData cell = Cell(1000, 2000, 1000, 1000)
                                  .Set(kRectBorderWidth, c.width)
                                  .Set(kRectBorderStyle, c.style)
                                  .Set(kRectForegroundPattern, c.pattern)
                                  .Set(kRectBorderColor, 0xff);
        const std::string text = Write({cell});
        EXPECT_NE(text.find(c.expected), std::string::npos) << c.expected << "\n" << text;
    }
    // Solid cells still enter white first.
    EXPECT_EQ(tables.ColourTableText(), "{\\colortbl;\\red0\\green0\\blue0;\\red255\\green0\\blue0;}");
    RtfDocumentTables solid;
    tables = solid;
    Write({Cell(0, 0, 10, 10)});
    EXPECT_EQ(tables.ColourTableText(), "{\\colortbl;\\red255\\green255\\blue255;\\red0\\green0\\blue0;}");
}

// Tables flow with the text: each is spaced down from where the flow stands on its page, a
// row group that continues the table above follows it directly, and a new page starts the
// flow again at its top margin.
TEST_F(TableFixture, TablesArePlacedFromWhereTheFlowStands)
{
    RtfPageSetup page;
    page.marginLeft = 500; // 567 twips
    page.marginTop = 1000; // 1134 twips
    const FakeExportData table = FakeExportData().SetRect(1000, 2000, 2000, 600);
    const FakeExportData lower = FakeExportData().SetRect(1000, 4000, 2000, 300);
    struct Group {
        bool newPage;
        FakeExportData table;
        int32_t cellTop;
        const char* start;
    };
    // At the first table the flow stands at the margin: 2268 - 1134 - 20 gives \sb1114. The second
    // begins at 2300, where the first ended, and needs no spacer. It ends at 2600 or 2948 twips,
    // so the third, at 4536, gets 4536 - 2948 - 20 = 1568. The new page brings back 1114.
    const Group groups[] = {
        {true, table, 2000,
         "\\pard\\plain \\sb1114\\sl-20\\slmult0 \\fs2\\par\r\n\\trowd \\trgaph108\\trleft567\\trrh-340"},
        {false, table, 2300, "\\trowd \\trgaph108\\trleft567\\trrh-340"},
        {false, lower, 4000, "\\pard\\plain \\sb1568\\sl-20"},
        {true, table, 2000, "\\pard\\plain \\sb1114\\sl-20"},
    };
    for (const Group& group : groups) {
        // The page must start before Write, since the table is placed from the flow position that
        // StartPage resets.
        if (group.newPage) writer.StartPage(page);
        const std::string text = Write({Cell(1000, group.cellTop, 1000, 300, "x")}, group.table);
        EXPECT_EQ(text.rfind(group.start, 0), 0u) << text;
        // Right edges count from the margin, like the indent: 2268 - 567 gives 1701.
        EXPECT_NE(text.find("\\cellx1701\\pard"), std::string::npos) << text;
    }
}

TEST_F(TableFixture, EmptyCellTextKeepsTheRowWhole)
{
    const std::string text = Write({Cell(1000, 2000, 1000, 1000), Cell(2000, 2000, 1000, 1000, "x")});
    EXPECT_NE(text.find("\\fs21 {\\cell}\\pard"), std::string::npos) << text;
    // With no cells there is neither a spacer nor a row, just the closing line break.
    EXPECT_EQ(Write({}), "\r\n");
}

} // namespace
