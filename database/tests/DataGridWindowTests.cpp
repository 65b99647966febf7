/*
 * Drives the data grid inside its dialog with window messages and key events, then reads back its
 * state and the pixels it paints. A fixture fills a database first and opens the dialog on it, so
 * the grid starts with its rows in place. Record sets are counted from 0 in the grid and from 1 in
 * the navigator's number field, and the tests check that both move together. Positions are worked
 * out from the grid's own header and row sizes where possible.
 */
#include "database/CDataGridWnd.h"
#include "database/CRecordNavigator.h"
#include "database/CShowDataDlg.h"
#include "database/tests/TestDatabase.h"
#include "platform/tests/TestSupport.h"
#include "platform/ui/Messages.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/SystemInfo.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPixmap>
#include <QScrollBar>

#include <gtest/gtest.h>
#include <memory>

using namespace ledgerly;
using dbtest::Database;

namespace {

// Two columns and three record sets of 2, 0 and 4 rows: grid rows 0-1, 2 and 3-6.
void MakeGridForm(Database& db, std::initializer_list<LONG> rowCounts = {2, 0, 4})
{
    dbtest::AddColumns(db, {{0, 1, 0, "Name"}, {0, 2, 0, "City"}});
    IDBRecordSet* rs = db.records.Get();
    for (const LONG rows : rowCounts) {
        ASSERT_EQ(rs->InsertRecordSet(-1), S_OK);
        if (rows > 0) {
            ASSERT_EQ(rs->InsertRows(-1, rows), S_OK);
        }
    }
}

// Renders the widget anew on each call, so the pixel shows the state after the last message even
// when no event loop has run.
QRgb Pixel(CDataGridWnd& grid, int x, int y) { return grid.GetWidget()->grab().toImage().pixel(x, y); }

// COLORREF and QRgb order their bytes differently, so the parts are taken out one by one; qRgb
// also sets the alpha to 0xFF, which lets the result compare equal to a grabbed pixel.
QRgb SysRgb(int index)
{
    const COLORREF c = plat::GetSysColor(index);
    return qRgb(plat::GetRValue(c), plat::GetGValue(c), plat::GetBValue(c));
}

plat::LPARAM At(int x, int y) { return plat::MAKELPARAM(uint16_t(x), uint16_t(y)); }

// A press, a move and a release of the left button.
void Drag(CDataGridWnd& grid, int x0, int y0, int x1, int y1)
{
    grid.SendMessage(plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, At(x0, y0));
    grid.SendMessage(plat::WM_MOUSEMOVE, plat::MK_LBUTTON, At(x1, y1));
    grid.SendMessage(plat::WM_LBUTTONUP, 0, At(x1, y1));
}

// Each character goes out as a key press that carries only its text, with key code 0; the closing
// key follows, with "\r" as its text for Return. sendEvent delivers directly, so the edit has
// handled everything when this returns.
void TypeInto(QLineEdit* edit, const QString& text, Qt::Key last)
{
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(edit, &press);
    }
    QKeyEvent enter(QEvent::KeyPress, last, Qt::NoModifier, last == Qt::Key_Return ? QStringLiteral("\r") : QString());
    QApplication::sendEvent(edit, &enter);
}

// The database is declared before the dialog and so is destroyed after it, because the dialog
// works on the database's object. `grid` is borrowed from the dialog. A height of 0 keeps the
// dialog's own size; a small one limits the visible rows so that scrolling can be tested.
struct GridFixture {
    Database db;
    std::unique_ptr<CShowDataDlg> dialog;
    CDataGridWnd* grid = nullptr;

    explicit GridFixture(std::initializer_list<LONG> rowCounts = {2, 0, 4}, int height = 0)
    {
        MakeGridForm(db, rowCounts);
        dialog = std::make_unique<CShowDataDlg>(*db.object);
        if (height) dialog->resize(480, height);
        dialog->show();
        grid = dialog->Grid();
    }
};

} // namespace

TEST(DataGridWindow, RowsOfEveryRecordSetPaintOnAlternatingColours)
{
    GridFixture f;
    ASSERT_NE(f.grid, nullptr);
    EXPECT_EQ(f.grid->TotalRows(), 7);
    EXPECT_EQ(f.grid->ColumnCount(), 2);
    EXPECT_STREQ(f.grid->Column(1).title, "City");
    EXPECT_EQ(f.grid->SelectedRow(), 0);
    EXPECT_EQ(f.grid->Navigator()->NumberEdit().Edit()->text(), "1");
    // Inside the first column, away from its text: grid rows 0 and 3 belong to record sets
    // 0 and 2, grid row 2 to record set 1.
    const int x = f.grid->RowHeaderWidth() + 95;
    // Four pixels below the top edge of the row, clear of the line between rows.
    auto rowY = [&](int row) { return f.grid->HeaderHeight() + row * f.grid->RowHeight() + 4; };
    EXPECT_EQ(Pixel(*f.grid, x, rowY(0)), SysRgb(plat::COLOR_WINDOW));
    EXPECT_EQ(Pixel(*f.grid, x, rowY(2)), SysRgb(plat::COLOR_INFOBK));
    EXPECT_EQ(Pixel(*f.grid, x, rowY(3)), SysRgb(plat::COLOR_WINDOW));
    EXPECT_NE(SysRgb(plat::COLOR_INFOBK), SysRgb(plat::COLOR_WINDOW));
}

TEST(DataGridWindow, EnterInTheNumberFieldJumpsToThatRecordSet)
{
    GridFixture f;
    QLineEdit* edit = f.grid->Navigator()->NumberEdit().Edit();
    // Typing adds to the text already there, so the field is emptied before each number.
    edit->clear();
    TypeInto(edit, "x3", Qt::Key_Return); // the letter is dropped
    EXPECT_EQ(f.grid->CurrentRecordSet(), 2);
    EXPECT_EQ(f.grid->SelectedRow(), 3);
    EXPECT_EQ(edit->text(), "3");
    // The field accepts 1 to 3 here: 0 and 4 lie just outside, and the last number does not fit 32
    // bits. Each must leave the current record set alone.
    for (const char* outside : {"0", "4", "99999999999"}) {
        edit->clear();
        TypeInto(edit, outside, Qt::Key_Return);
        EXPECT_EQ(f.grid->CurrentRecordSet(), 2) << outside;
    }
}

TEST(DataGridWindow, NavigationMessagesStepThroughRecordSets)
{
    GridFixture f({2, 0, 4}, 88); // three rows visible
    CDataGridWnd& grid = *f.grid;
    ASSERT_EQ(grid.VisibleRows(), 3);
    // The sets start at grid rows 0, 2 and 3, and three rows fit. The first step selects row 2,
    // still in view; the second selects row 3 and scrolls by one; the third is already at the last
    // set and changes nothing. The end message scrolls to 7 - 3 = 4 to show the last row, although
    // the selected row 3 is then above the view.
    const struct {
        UINT message;
        int32_t recordSet, selected, first;
    } steps[] = {
        {CDataGridWnd::DGM_NEXTRECORD, 1, 2, 0},  {CDataGridWnd::DGM_NEXTRECORD, 2, 3, 1},
        {CDataGridWnd::DGM_NEXTRECORD, 2, 3, 1},  {CDataGridWnd::DGM_PREVRECORD, 1, 2, 1},
        {CDataGridWnd::DGM_PREVRECORD, 0, 0, 0},  {CDataGridWnd::DGM_ENDRECORD, 2, 3, 4},
        {CDataGridWnd::DGM_FIRSTRECORD, 0, 0, 0},
    };
    for (const auto& s : steps) {
        EXPECT_EQ(grid.SendMessage(s.message), 1);
        EXPECT_EQ(grid.CurrentRecordSet(), s.recordSet) << std::hex << s.message;
        EXPECT_EQ(grid.SelectedRow(), s.selected) << std::hex << s.message;
        EXPECT_EQ(grid.FirstRow(), s.first) << std::hex << s.message;
    }
    // The argument counts from 0, so 3 is past the last set and is refused with 0. Going to set 2
    // puts its first row, 3, at the top, where stepping there scrolled only far enough to show it.
    EXPECT_EQ(grid.SendMessage(CDataGridWnd::DGM_GOTORECORD, 3), 0);
    EXPECT_EQ(grid.SendMessage(CDataGridWnd::DGM_GOTORECORD, 2), 1);
    EXPECT_EQ(grid.FirstRow(), 3);
    // The navigator's next button sends its message to the grid.
    grid.SendMessage(CDataGridWnd::DGM_FIRSTRECORD);
    f.grid->Navigator()->SendMessage(plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, At(120, 8));
    EXPECT_EQ(f.grid->Navigator()->Pressed(), CRecordNavigator::kNext);
    f.grid->Navigator()->SendMessage(plat::WM_LBUTTONUP, 0, At(120, 8));
    EXPECT_EQ(grid.CurrentRecordSet(), 1);
    EXPECT_EQ(f.grid->Navigator()->NumberEdit().Edit()->text(), "2");
}

TEST(DataGridWindow, WithoutRecordSetsTheLastButtonOnlyRefreshes)
{
    Database db;
    dbtest::AddColumns(db, {{0, 1, 0, "Name"}});
    CShowDataDlg dialog(*db.object);
    CDataGridWnd& grid = *dialog.Grid();
    EXPECT_EQ(grid.TotalRows(), 0);
    // The message is still answered with 1 when there is nothing to go to, while a jump to set 0
    // is refused because no such set exists.
    EXPECT_EQ(grid.SendMessage(CDataGridWnd::DGM_ENDRECORD), 1);
    EXPECT_EQ(grid.CurrentRecordSet(), 0);
    EXPECT_EQ(grid.FirstRow(), 0);
    EXPECT_EQ(grid.SendMessage(CDataGridWnd::DGM_GOTORECORD, 0), 0);
}

TEST(DataGridWindow, VerticalThumbTrackingCountsStartedRows)
{
    GridFixture f({2, 0, 4}, 88);
    auto* bar = static_cast<QScrollBar*>(f.grid->Bar(true)->GetWidget());
    // While the slider is held down, setSliderPosition emits sliderMoved, as a thumb dragged by
    // the mouse does.
    bar->setSliderDown(true);
    // The position is in pixels: with rows of 18 it is 63, halfway through row 3, and the view
    // goes on to row 4, which is also the last possible first row (7 - 3). Moving back to 17 gives
    // row 0.
    bar->setSliderPosition(int(3.5 * f.grid->RowHeight()));
    EXPECT_EQ(f.grid->FirstRow(), 4);
    bar->setSliderPosition(f.grid->RowHeight() - 1);
    EXPECT_EQ(f.grid->FirstRow(), 0);
    bar->setSliderDown(false);
}

TEST(DataGridWindow, BordersDragToNoLessThanFivePixels)
{
    GridFixture f;
    CDataGridWnd& grid = *f.grid;
    // The width is set directly, so the grid is refreshed and repainted before the drag aims at
    // the border's new place.
    grid.Column(0).width = 30;
    grid.Refresh(true);
    grid.Repaint();
    const int edge = grid.RowHeaderWidth() + 30;
    // Moving 40 pixels left would make the width 30 - 40 = -10; it stops at 5.
    Drag(grid, edge, 5, edge - 40, 5);
    EXPECT_EQ(grid.Column(0).width, 5);

    const int rowEdge = grid.HeaderHeight() + grid.RowHeight();
    // The first drag takes the row height from 18 to 8. The second starts at the border's new
    // place and would take it to 0, but stops at 5.
    Drag(grid, 5, rowEdge, 5, rowEdge - 10);
    EXPECT_EQ(grid.RowHeight(), 8);
    Drag(grid, 5, grid.HeaderHeight() + 8, 5, grid.HeaderHeight());
    EXPECT_EQ(grid.RowHeight(), 5);
}

TEST(DataGridWindow, FeedbackDrawnTwiceLeavesTheGridAsItWas)
{
    GridFixture f;
    CDataGridWnd& grid = *f.grid;
    const QImage before = grid.GetWidget()->grab().toImage();
    // The first column is 100 wide, so this is its right border. The press draws a line there, and
    // the release must remove it without changing the width.
    const int edge = grid.RowHeaderWidth() + 100;
    grid.SendMessage(plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, At(edge, 5));
    EXPECT_NE(grid.GetWidget()->grab().toImage(), before);
    grid.SendMessage(plat::WM_LBUTTONUP, 0, At(edge, 5)); // not moved: the line goes again
    EXPECT_EQ(grid.GetWidget()->grab().toImage(), before);
    EXPECT_EQ(grid.Column(0).width, 100);

    // A header dropped on its own place.
    grid.SendMessage(plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, At(60, 5));
    // The drag goes over the second column and back to the first, so the marks drawn for both
    // places must be gone after the drop.
    grid.SendMessage(plat::WM_MOUSEMOVE, plat::MK_LBUTTON, At(170, 5));
    grid.SendMessage(plat::WM_MOUSEMOVE, plat::MK_LBUTTON, At(70, 5));
    grid.SendMessage(plat::WM_LBUTTONUP, 0, At(70, 5));
    EXPECT_EQ(grid.GetWidget()->grab().toImage(), before);
}

TEST(DataGridWindow, HeadersDropIntoOtherPlacesOnly)
{
    GridFixture f;
    CDataGridWnd& grid = *f.grid;
    // Pressed before the grid was ever painted, the header's strip still shows inverted.
    grid.SendMessage(plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, At(60, 5));
    // The XOR inverts red, green and blue and the alpha stays 0xFF. The pixel lies four below the
    // header, so the strip is seen to reach down into the rows.
    EXPECT_EQ(Pixel(grid, 60, grid.HeaderHeight() + 4), (SysRgb(plat::COLOR_WINDOW) ^ 0xFFFFFFu) | 0xFF000000u);
    grid.SendMessage(plat::WM_LBUTTONUP, 0, At(60, 5));
    EXPECT_EQ(Pixel(grid, 60, grid.HeaderHeight() + 4), SysRgb(plat::COLOR_WINDOW));
    Drag(grid, 60, 5, 400, 5); // right of the last column
    EXPECT_EQ(grid.ColumnOrder(), (std::vector<int32_t>{0, 1}));
    // Dropping the first column's header on the second swaps them, while the drop beyond the last
    // column above kept the order.
    Drag(grid, 60, 5, 170, 5);
    EXPECT_EQ(grid.ColumnOrder(), (std::vector<int32_t>{1, 0}));
}

TEST(DataGridWindow, HitsAndClicks)
{
    GridFixture f;
    CDataGridWnd& grid = *f.grid;
    const int header = grid.HeaderHeight();
    // Columns are 100 wide and rows 18 high: y = header + 17 is the last pixel of row 0 and counts
    // as its border, x = 300 is right of both columns, and 7 * 18 + 4 is below the last row, 6.
    const struct {
        int x, y, hit;
    } cases[] = {
        {5, 5, CDataGridWnd::kHitNone},
        {60, 5, CDataGridWnd::kHitColumnHeader},
        {121, 5, CDataGridWnd::kHitColumnBorder},
        {300, 5, CDataGridWnd::kHitNone},
        {5, header + 4, CDataGridWnd::kHitRowHeader},
        {5, header + 17, CDataGridWnd::kHitRowBorder},
        {60, header + 4, CDataGridWnd::kHitCell},
        {300, header + 4, CDataGridWnd::kHitNone},
        {60, header + 7 * 18 + 4, CDataGridWnd::kHitNone},
    };
    for (const auto& c : cases) EXPECT_EQ(grid.HitTest({c.x, c.y}, false), c.hit) << c.x << "," << c.y;

    // A cell in record set 2's third row selects it and makes record set 2 current.
    Drag(grid, 60, header + 5 * 18 + 4, 60, header + 5 * 18 + 4);
    EXPECT_EQ(grid.SelectedRow(), 5);
    EXPECT_EQ(grid.CurrentRecordSet(), 2);
    EXPECT_EQ(grid.Navigator()->NumberEdit().Edit()->text(), "3");
}
