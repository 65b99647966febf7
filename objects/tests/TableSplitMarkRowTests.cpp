// The split marks of many rows drawn in one call (the designer's moving table) come out
// pixel for pixel as drawing the cell tree once per row.
#include "objects/tests/TableTestDocument.h"

#include <gtest/gtest.h>

namespace {

// One way of drawing the marks. The name becomes the last part of the test's own name, so it has
// to be unique and made of letters and digits. Row height decides whether marks of neighbouring
// rows overlap, and rop decides what an overlap looks like.
struct MarkRowsCase {
    const char* name;
    int rop;
    bool nested;    // the first column split across into two cells
    LONG rowHeight; // 6: the nested mark's pen reaches into the rows above and below
    int32_t dashStyle;
    bool scaled; // 2 pixels for every 3 units
    plat::Rect clip;
};

class TableSplitMarkRows : public ::testing::TestWithParam<MarkRowsCase> {
protected:
    void SetUp() override
    {
        document = plat::ComPtr<TableTestDocument>::Attach(new TableTestDocument());
        table = NewTable(document.Get(), 500, 300);
        const MarkRowsCase& c = GetParam();
        CVlxTableCell* root = table->GetFieldRoot();
        // NewTable laid the field row out 250 units high. It is laid out again from the same top
        // at the case's height, so that rows drawn rowHeight apart touch without a gap.
        const plat::Rect row{0, 250, 300, 250 + c.rowHeight};
        table->SetCellRect(root, &row);
        table->VisitCells(root, &row);
        ASSERT_TRUE(table->SplitCell(root, 4, TRUE, TRUE));
        if (c.nested) {
            ASSERT_TRUE(table->SplitCell(table->GetChildCell(root, 0), 2, TRUE, FALSE));
        }
        // Every boundary its own colour, so that the order of overlapping marks shows.
        uint32_t colour = 0x102030;
        int coloured = 0;
        // The walk has to reach inner cells as well as leaves: the root and four columns make 5,
        // and the two halves of the nested split make 7.
        for (CVlxTableCell* cell = root; cell; cell = table->GetNextFieldCell(cell, FALSE)) {
            ++coloured;
            TableCellBlock block;
            table->GetCellBlock(cell, &block);
            block.line.dashStyle = c.dashStyle;
            block.line.width = 13;
            block.line.colour = colour;
            // The mask keeps the value within 24 bits. The first step turns 0x102030 into
            // 0xB03B71, far enough from it to tell two marks apart.
            colour = (colour * 7 + 0x3F5A21) & 0xFFFFFF;
            table->SetCellBlock(cell, &block);
        }
        ASSERT_EQ(coloured, c.nested ? 7 : 5);
    }

    static constexpr LONG kRows = 6;

    // Draws the rows on a fresh canvas, in one call or row by row, with the same operation,
    // mapping and clip. The offset of -240 brings the row's top from 250 to 10; with rows 50 high,
    // the last of the six starts at 260.
    QImage Render(bool oneCall)
    {
        const MarkRowsCase& c = GetParam();
        ShapeCanvas canvas(320, 420);
        plat::DeviceContext* dc = canvas.dc.get();
        dc->SetROP2(c.rop);
        // At this scale a row of 50 units is 33 1/3 pixels high, so row tops round differently
        // from one row to the next.
        if (c.scaled) {
            dc->SetMapMode(plat::MM_ANISOTROPIC);
            dc->SetWindowExt(3, 3);
            dc->SetViewportExt(2, 2);
        }
        CVlxTableCell* root = table->GetFieldRoot();
        if (oneCall) {
            EXPECT_EQ(table->DrawCellRows(root, dc, &c.clip, FALSE, 7, -240, kRows, c.rowHeight), S_OK);
        } else {
            for (LONG row = 0; row < kRows; ++row)
                EXPECT_EQ(table->DrawCell(root, dc, &c.clip, FALSE, 7, -240 + row * c.rowHeight), S_OK);
        }
        // The context is released before the image is handed back, so drawing has ended by then.
        canvas.dc.reset();
        return canvas.image;
    }

    plat::ComPtr<TableTestDocument> document;
    plat::ComPtr<ITableObject> table;
};

// Two blank pictures would be equal too, so the row by row one is first compared with an all white
// image.
TEST_P(TableSplitMarkRows, OneCallDrawsWhatEachRowDraws)
{
    const QImage perRow = Render(false);
    const QImage stacked = Render(true);
    QImage white(perRow.size(), perRow.format());
    white.fill(Qt::white);
    EXPECT_NE(perRow, white) << "the marks draw something";
    EXPECT_EQ(stacked, perRow);
}

// Reaches past the 320 by 420 canvas on all sides, so it cuts nothing off.
const plat::Rect kEverything{-1000, -1000, 1000, 1000};

// With the copying pen the last mark drawn wins, which exposes a wrong order. With the XOR pen a
// pixel drawn twice goes back to what it was, which exposes a mark drawn too often or left out.
INSTANTIATE_TEST_SUITE_P(
    Cases, TableSplitMarkRows,
    ::testing::Values(
        MarkRowsCase{"ColumnsCopied", plat::R2_COPYPEN, false, 50, kDashSolid, false, kEverything},
        MarkRowsCase{"NestedMarksInsideTheRow", plat::R2_COPYPEN, true, 50, kDashSolid, false, kEverything},
        MarkRowsCase{"NestedMarksReachingOtherRows", plat::R2_COPYPEN, true, 6, kDashSolid, false, kEverything},
        MarkRowsCase{"NestedMarksReachingOtherRowsXor", plat::R2_XORPEN, true, 6, kDashSolid, false, kEverything},
        MarkRowsCase{"Dashed", plat::R2_COPYPEN, false, 50, 1, false, kEverything},
        MarkRowsCase{"ScaledAndClipped", plat::R2_COPYPEN, true, 50, kDashSolid, true, plat::Rect{60, 40, 250, 200}},
        MarkRowsCase{"ColumnsXor", plat::R2_XORPEN, false, 50, kDashSolid, false, kEverything},
        MarkRowsCase{"ScaledCopied", plat::R2_COPYPEN, false, 50, kDashSolid, true, kEverything}),
    [](const ::testing::TestParamInfo<MarkRowsCase>& info) { return std::string(info.param.name); });

} // namespace
