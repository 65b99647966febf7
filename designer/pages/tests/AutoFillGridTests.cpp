// The auto-fill wizard's data-entry grid driven by its window messages: selection, cell
// editing with Tab, resizing and moving columns, deleting and moving rows, scrolling.
#include "common/AutoFillTable.h"
#include "designer/pages/CManualFillGrid.h"
#include "platform/ui/Messages.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/WindowApi.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ManualGrid = CManualFillGrid;

// A grid over a table of 20 rows and the columns A, B, C; cell (r, c) reads "r<r>c<c>".
class ManualFillGridFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* name : {"A", "B", "C"}) {
            table.AddColumn();
            table.SetColumnName(table.GetColumnCount() - 1, name);
        }
        for (int row = 0; row < 20; ++row) {
            table.AddRow();
            for (int column = 0; column < 3; ++column)
                table.SetCell(row, column, "r" + std::to_string(row) + "c" + std::to_string(column));
        }
        ASSERT_TRUE(host.Create("host", plat::WS_VISIBLE, plat::Rect(0, 0, 420, 260), nullptr));
        ASSERT_TRUE(grid.Create("", plat::WS_CHILD | plat::WS_VISIBLE | plat::WS_BORDER, plat::Rect(0, 0, 400, 200),
                                host.GetSafeHwnd(), 1202));
        ASSERT_EQ(grid.SetTable(&table), 1);
    }
    void TearDown() override { host.DestroyWindow(); }

    void Send(UINT message, int x, int y)
    {
        plat::SendMessage(grid.GetSafeHwnd(), message, plat::MK_LBUTTON,
                          plat::MAKELPARAM(static_cast<uint16_t>(x), static_cast<uint16_t>(y)));
    }
    void Click(int x, int y)
    {
        Send(plat::WM_LBUTTONDOWN, x, y);
        Send(plat::WM_LBUTTONUP, x, y);
    }
    // A point inside the cell at (row, display position) while the grid is not scrolled.
    void ClickCell(int row, int position) { Click(30 + 80 * position + 5, 18 + 18 * row + 5); }
    void ClickRowMarker(int row) { Click(10, 18 + 18 * row + 5); }
    std::string Cell(int row, int column) const
    {
        const char* text = table.GetCell(row, column);
        return text ? text : "<none>";
    }

    CAutoFillTable table;
    plat::Window host;
    ManualGrid grid;
};

TEST_F(ManualFillGridFixture, DraggingAColumnEdgeResizesItNeverBelowTenPixels)
{
    struct Case {
        std::vector<int> moves; // the mouse positions after grabbing the edge at x 110
        int width;
    };
    const Case cases[] = {
        {{80}, 50},     // 30 pixels left of the 80-pixel column's edge
        {{41}, 11},     // just beyond 10 pixels from its left edge
        {{80, 35}, 50}, // closer than 10 pixels: the line stops following
        {{}, 80},       // no movement changes nothing
        {{150}, 120},
    };
    for (const Case& c : cases) {
        grid.SetTable(&table);
        Send(plat::WM_LBUTTONDOWN, 110, 5);
        ASSERT_EQ(grid.GetMode(), ManualGrid::kModeColumnResize);
        EXPECT_TRUE(grid.IsDragging());
        for (const int x : c.moves) Send(plat::WM_MOUSEMOVE, x, 5);
        Send(plat::WM_LBUTTONUP, c.moves.empty() ? 110 : c.moves.back(), 5);
        EXPECT_EQ(grid.ColumnWidths()[0], c.width) << c.moves.size();
        EXPECT_EQ(grid.GetMode(), ManualGrid::kModeNone);
        EXPECT_FALSE(grid.IsDragging());
    }
    // A row edge works the same way on the one row height.
    Send(plat::WM_LBUTTONDOWN, 10, 36);
    ASSERT_EQ(grid.GetMode(), ManualGrid::kModeRowResize);
    Send(plat::WM_MOUSEMOVE, 10, 50);
    Send(plat::WM_LBUTTONUP, 10, 50);
    EXPECT_EQ(grid.RowHeight(), 32);
}

TEST_F(ManualFillGridFixture, HitTestFindsCellsTitlesMarkersAndEdges)
{
    struct Case {
        int x, y, kind, row, column;
    };
    const Case cases[] = {
        {35, 20, ManualGrid::kModeCell, 0, 0},   {200, 60, ManualGrid::kModeCell, 2, 2},
        {50, 5, ManualGrid::kModeColumn, -1, 0}, {112, 5, ManualGrid::kModeColumnResize, -1, 0},
        {10, 45, ManualGrid::kModeRow, 1, -1},   {10, 37, ManualGrid::kModeRowResize, 0, -1},
        {10, 5, ManualGrid::kModeNone, -1, -1},  {380, 60, ManualGrid::kModeNone, -1, -1}, // right of the last column
    };
    for (const Case& c : cases) {
        grid.SetTable(&table);
        EXPECT_EQ(grid.HitTest(plat::Point{c.x, c.y}, true), c.kind) << c.x << "," << c.y;
        EXPECT_EQ(grid.CurrentRow(), c.row) << c.x << "," << c.y;
        EXPECT_EQ(grid.CurrentColumn(), c.column) << c.x << "," << c.y;
    }
}

TEST_F(ManualFillGridFixture, TabWalksTheCellsAndWrapsFromTheLastToTheFirst)
{
    EXPECT_EQ(grid.NextCell(), 0);
    EXPECT_EQ(grid.GetMode(), ManualGrid::kModeCell);
    EXPECT_TRUE(grid.IsEditing());
    EXPECT_EQ(grid.CellEditor()->text().toStdString(), "r0c0");
    grid.CellEditor()->setText("typed");
    EXPECT_EQ(grid.NextCell(), 0);
    EXPECT_EQ(Cell(0, 0), "typed");
    EXPECT_EQ(grid.CurrentColumn(), 1);
    EXPECT_EQ(grid.CellEditor()->text().toStdString(), "r0c1");

    int wraps = 0;
    for (int step = 0; step < 20 * 3 - 1; ++step) wraps += grid.NextCell();
    EXPECT_EQ(wraps, 1);
    EXPECT_EQ(grid.CurrentRow(), 0);
    EXPECT_EQ(grid.CurrentColumn(), 0);
    EXPECT_EQ(grid.TopRow(), 0); // scrolled back to show the first row

    // Walking down scrolled the last row into view on the way.
    for (int step = 0; step < 19 * 3; ++step) grid.NextCell();
    EXPECT_EQ(grid.CurrentRow(), 19);
    EXPECT_EQ(grid.TopRow() + grid.VisibleRows() - 1, 19);
}

TEST_F(ManualFillGridFixture, TextTypedIntoAnEmptyTableAddsTheRow)
{
    CAutoFillTable empty;
    empty.AddColumn();
    empty.AddColumn();
    grid.SetTable(&empty);
    grid.NextCell();
    EXPECT_EQ(grid.CurrentRow(), 0);
    grid.CellEditor()->setText("first");
    grid.NextCell();
    ASSERT_EQ(empty.GetRowCount(), 1);
    EXPECT_STREQ(empty.GetCell(0, 0), "first");
    // Leaving a new cell empty adds nothing.
    CAutoFillTable other;
    other.AddColumn();
    grid.SetTable(&other);
    grid.NextCell();
    grid.CommitCellText("");
    EXPECT_EQ(other.GetRowCount(), 0);
}

TEST_F(ManualFillGridFixture, SpinMovesARowOrOneCellText)
{
    ClickCell(3, 1);
    ASSERT_EQ(grid.GetMode(), ManualGrid::kModeCell);
    grid.MoveSelectionUp();
    EXPECT_EQ(Cell(2, 1), "r3c1");
    EXPECT_EQ(Cell(3, 1), "r2c1");
    EXPECT_EQ(Cell(2, 0), "r2c0"); // the other columns stay
    EXPECT_EQ(Cell(3, 2), "r3c2");
    EXPECT_EQ(grid.CurrentRow(), 2);
    grid.MoveSelectionDown();
    EXPECT_EQ(Cell(3, 1), "r3c1");

    grid.SetTable(&table);
    ClickCell(0, 0);
    grid.MoveSelectionUp(); // nothing above the first row
    EXPECT_EQ(Cell(0, 0), "r0c0");

    ClickRowMarker(3);
    ASSERT_EQ(grid.GetMode(), ManualGrid::kModeRow);
    grid.MoveSelectionUp();
    EXPECT_EQ(Cell(2, 0), "r3c0");
    EXPECT_EQ(Cell(2, 2), "r3c2");
    EXPECT_EQ(grid.CurrentRow(), 2);
}

TEST_F(ManualFillGridFixture, DeleteRemovesTheRowOrEmptiesTheCell)
{
    ClickCell(1, 2);
    grid.DeleteSelection();
    EXPECT_EQ(Cell(1, 2), "");
    EXPECT_EQ(table.GetRowCount(), 20);
    ClickCell(5, 0); // the cell's editor, open before the delete, gives no text back
    EXPECT_EQ(Cell(1, 2), "");

    grid.SetTable(&table);
    grid.SendMessage(plat::WM_VSCROLL, plat::SB_BOTTOM);
    const int top = grid.TopRow();
    ClickRowMarker(19 - top);
    ASSERT_EQ(grid.CurrentRow(), 19);
    grid.DeleteSelection();
    EXPECT_EQ(table.GetRowCount(), 19);
    // The marker moves to the new last row, so the next delete removes that one.
    EXPECT_EQ(grid.CurrentRow(), 18);
    grid.SendMessage(plat::WM_KEYDOWN, 0x2E); // the Delete key
    EXPECT_EQ(table.GetRowCount(), 18);
    EXPECT_EQ(Cell(17, 0), "r17c0");
}

TEST_F(ManualFillGridFixture, ASecondClickOnATitleMovesTheColumnInTheDisplayOnly)
{
    Click(50, 5);
    ASSERT_EQ(grid.GetMode(), ManualGrid::kModeColumn);
    Send(plat::WM_LBUTTONDOWN, 50, 5);
    EXPECT_TRUE(grid.IsDragging());
    Send(plat::WM_MOUSEMOVE, 150, 5);
    Send(plat::WM_LBUTTONUP, 150, 5);
    EXPECT_EQ(grid.ColumnOrder(), (std::vector<int>{1, 0, 2}));
    EXPECT_EQ(grid.GetMode(), ManualGrid::kModeNone);
    EXPECT_STREQ(table.GetColumnName(0), "A");

    // Dropped on its own title the column stays selected and nothing moves.
    Click(150, 5);
    Send(plat::WM_LBUTTONDOWN, 150, 5);
    Send(plat::WM_LBUTTONUP, 150, 5);
    EXPECT_EQ(grid.GetMode(), ManualGrid::kModeColumn);
    EXPECT_EQ(grid.ColumnOrder(), (std::vector<int>{1, 0, 2}));

    // Cells follow the display order: position 0 now shows table column 1.
    ClickCell(4, 0);
    grid.DeleteSelection();
    EXPECT_EQ(Cell(4, 1), "");
    EXPECT_EQ(Cell(4, 0), "r4c0");
}

TEST_F(ManualFillGridFixture, AnOpenEditorKeepsItsTextForItsOwnCell)
{
    // Scrolling stores the edited text before the view moves.
    grid.NextCell();
    grid.CellEditor()->setText("scrolled");
    grid.SendMessage(plat::WM_VSCROLL, plat::SB_LINEDOWN);
    EXPECT_EQ(Cell(0, 0), "scrolled");
    EXPECT_FALSE(grid.CellEditor()->isVisible());
    EXPECT_EQ(grid.TopRow(), 1);
    grid.SendMessage(plat::WM_VSCROLL, plat::SB_TOP);
    EXPECT_EQ(Cell(0, 0), "scrolled");

    // One click elsewhere closes the editor into the cell it was opened on and opens it on
    // the clicked cell, so what is typed next goes there and leaves the edited cell alone.
    ClickCell(1, 1);
    ASSERT_TRUE(grid.CellEditor()->isVisible());
    grid.CellEditor()->setText("edited");
    ClickCell(3, 2);
    EXPECT_EQ(Cell(1, 1), "edited");
    EXPECT_EQ(Cell(3, 2), "r3c2");
    EXPECT_TRUE(grid.CellEditor()->isVisible());
    EXPECT_EQ(grid.CellEditor()->text().toStdString(), "r3c2");
    EXPECT_EQ(grid.CurrentRow(), 3);
    EXPECT_EQ(grid.CurrentColumn(), 2);

    // Typing on the selected cell, its editor closed, starts editing it with what was typed.
    grid.CommitCellText("r3c2");
    grid.SendMessage(plat::WM_CHAR, 'k');
    ASSERT_TRUE(grid.CellEditor()->isVisible());
    EXPECT_EQ(grid.CellEditor()->text().toStdString(), "k");
    grid.CommitCellText(grid.CellEditor()->text().toStdString());
    EXPECT_EQ(Cell(3, 2), "k");
    EXPECT_EQ(Cell(1, 1), "edited");
}

TEST_F(ManualFillGridFixture, ReturnClosesTheCellEditorIntoItsCell)
{
    ClickCell(2, 1);
    grid.SendMessage(plat::WM_CHAR, 'x');
    ASSERT_TRUE(grid.CellEditor()->isVisible());
    for (const auto key : {Qt::Key_Return, Qt::Key_Enter}) {
        grid.CellEditor()->setText(key == Qt::Key_Return ? "returned" : "entered");
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(grid.CellEditor(), &press);
        EXPECT_FALSE(grid.CellEditor()->isVisible());
        EXPECT_EQ(Cell(2, 1), key == Qt::Key_Return ? "returned" : "entered");
        EXPECT_EQ(grid.CurrentRow(), 2);
        EXPECT_EQ(grid.CurrentColumn(), 1);
        grid.SendMessage(plat::WM_CHAR, 'y'); // the cell stays selected: typing edits it again
        ASSERT_TRUE(grid.CellEditor()->isVisible());
    }
}

} // namespace
