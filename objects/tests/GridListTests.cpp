// The grid list window: hits on rows and column boundaries, clamped scrolling, resizing
// a column by dragging its boundary, and a click that fills the combo box's chosen row.
#include "common/AutoFillTable.h"
#include "objects/GridListLayout.h"
#include "objects/GridListWnd.h"
#include "objects/GridToggleWnd.h"
#include "platform/ui/WindowApi.h"
#include "objects/api/IComboObject.h"
#include "platform/ui/Messages.h"
#include "platform/ui/ScrollBar.h"

#include <QCoreApplication>
#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Column numbers in hits are table indexes, not positions on screen: the order 2, 0, 1 puts
// boundaries at x = 30 (after column 2) and 30 + 40 = 70 (after column 0), and the last column
// ends at 120. A boundary is hit from 2 pixels to either side, so 28 and 32 count and 33 is
// already a row.
TEST(GridListLayout, BoundariesOfAllButTheLastColumnAndRowHits)
{
    // Columns shown in the order 2, 0, 1 with widths 30, 40, 50: boundaries at 50 and 80.
    GridListLayout layout(12, {40, 50, 30}, {2, 0, 1}, 10, true);
    layout.SetClientHeight(45);
    using Kind = GridListLayout::Hit::Kind;
    // A boundary hit carries row -1 and a row hit carries column -1, so both numbers are compared
    // in every case.
    struct Case {
        int x, y;
        Kind kind;
        int column, row;
    } cases[] = {
        {30, 5, Kind::Boundary, 2, -1},  {28, 5, Kind::Boundary, 2, -1},
        {32, 25, Kind::Boundary, 2, -1}, {70, 5, Kind::Boundary, 0, -1},
        {33, 25, Kind::Row, -1, 2},      {120, 5, Kind::Row, -1, 0}, // no boundary after the last
        {10, 200, Kind::None, -1, -1},
    };
    // With 10-pixel rows, y = 25 lands in row 2, while y = 200 lies below the 12 rows, which end
    // at 120.
    for (const Case& c : cases) {
        const auto hit = layout.HitTest(c.x, c.y, 200);
        EXPECT_EQ(hit.kind, c.kind) << c.x << "," << c.y;
        EXPECT_EQ(hit.column, c.column) << c.x;
        EXPECT_EQ(hit.row, c.row) << c.y;
    }
    // With the last argument false the columns can't be resized, so the same point that was a
    // boundary above now counts as a row.
    GridListLayout fixed(12, {40, 50, 30}, {2, 0, 1}, 10, false);
    EXPECT_EQ(fixed.HitTest(30, 5, 200).kind, Kind::Row);
}

// Each step starts from the top row the step before it left, so the order of the table matters.
TEST(GridListLayout, ScrollingStepsAndStaysClamped)
{
    GridListLayout layout(20, {40, 50, 30}, {0, 1, 2}, 10, true);
    layout.SetClientHeight(45); // 4 whole rows
    // The highest top row is 20 - 4 = 16, which keeps the last four rows in view. Paging moves by
    // 5 rows, from 0 to 5 and from 16 back to 11, and a thumb position of -7 is clamped to 0.
    struct Step {
        int code;
        int thumb;
        int top;
    } vertical[] = {
        {plat::SB_PAGEDOWN, 0, 5},    {plat::SB_LINEDOWN, 0, 6}, {plat::SB_BOTTOM, 0, 16},
        {plat::SB_LINEDOWN, 0, 16},   {plat::SB_PAGEUP, 0, 11},  {plat::SB_THUMBPOSITION, 3, 3},
        {plat::SB_THUMBTRACK, -7, 0}, {plat::SB_TOP, 0, 0},
    };
    for (const Step& s : vertical) {
        layout.ScrollVertical(s.code, s.thumb);
        EXPECT_EQ(layout.TopRow(), s.top) << s.code;
    }
    // Horizontal scrolling goes by columns, not pixels: a page to the right ends at the last
    // column, 2, and a further step stays there.
    layout.ScrollHorizontal(plat::SB_PAGERIGHT, 0);
    EXPECT_EQ(layout.LeftColumn(), 2);
    layout.ScrollHorizontal(plat::SB_LINERIGHT, 0);
    EXPECT_EQ(layout.LeftColumn(), 2);
    layout.ScrollHorizontal(plat::SB_LEFT, 0);
    EXPECT_EQ(layout.LeftColumn(), 0);
}

// A combo box object that only keeps its chosen row.
struct ChosenRowCombo : IComboObject {
    // The reference counts are fixed because the object lives on the test's stack and must not
    // delete itself.
    HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    ULONG AddRef() override { return 1; }
    ULONG Release() override { return 1; }
    HRESULT GetComboData(void*) override { return E_FAIL; }
    HRESULT SetComboData(const void*) override { return E_FAIL; }
    HRESULT GetItemList(ComboItemList**) override { return E_FAIL; }
    // Hands out a pointer to the member itself, so what the grid writes through it shows up in
    // chosen.
    HRESULT GetAutoFillTable(ComboChosenRow** out) override
    {
        *out = &chosen;
        return S_OK;
    }
    HRESULT SetComboValue1(TextEditCallback) override { return S_OK; }
    HRESULT SetComboValue2(TextEditCallback) override { return S_OK; }
    HRESULT SetComboValuePair(uintptr_t, uintptr_t) override { return S_OK; }
    // Starts with a value that no table row has, so an untouched row can be told from a filled
    // one.
    ComboChosenRow chosen{"stale"};
};

TEST(GridListWindow, DraggingABoundaryResizesAndAClickFillsTheChosenRow)
{
    CAutoFillTable table;
    table.SetColumnCount(2);
    for (const char* name : {"ann", "bob"}) {
        table.AddRow();
        table.SetCell(table.GetRowCount() - 1, 0, name);
        table.SetCell(table.GetRowCount() - 1, 1, std::string(name) + "@mail");
    }
    // The setup points at the combo and the table without owning them, so both are declared before
    // the grid and outlive it.
    ChosenRowCombo combo;
    plat::Window owner;
    ASSERT_TRUE(owner.Create("", plat::WS_POPUP, plat::Rect(0, 0, 50, 20), nullptr));
    GridListSetup setup;
    setup.owner = owner.GetSafeHwnd();
    setup.combo = &combo;
    setup.table = &table;
    setup.rowHeight = 12;
    // Widths are indexed by table column: the mail column, 1, is 60 wide and is shown first, which
    // puts the only boundary at x = 60.
    setup.widths = {40, 60};
    setup.order = {1, 0}; // the mail column first
    CGridListWnd grid(setup);
    ASSERT_TRUE(grid.Create("", plat::WS_POPUP, plat::Rect(0, 0, 150, 60), nullptr));

    EXPECT_NE(grid.ResizeCursor(), nullptr); // the resource library's cursor 503

    // While a boundary is dragged, the tracking line is a 2-pixel dotted focus rectangle
    // over the rows; it is gone after the drop.
    grid.SendMessage(plat::WM_LBUTTONDOWN, 0, plat::MAKELPARAM(60, 5));
    grid.SendMessage(plat::WM_MOUSEMOVE, 0, plat::MAKELPARAM(50, 5));
    const QImage tracking = grid.GetWidget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Two rows of 12 pixels end at y = 24, so nothing but the tracking line can colour y = 40. In
    // a dotted line, one of two neighbouring pixels is black and the other is not.
    const QRgb below = tracking.pixel(49, 40); // under the rows: white ground
    const QRgb next = tracking.pixel(49, 41);
    EXPECT_NE(below, next);
    EXPECT_TRUE(below == qRgb(0, 0, 0) || next == qRgb(0, 0, 0));
    EXPECT_EQ(tracking.pixel(48, 40), qRgb(255, 255, 255));
    EXPECT_EQ(tracking.pixel(51, 40), qRgb(255, 255, 255));

    // Drag the boundary of the 60-pixel first column 70 pixels left: 10 pixels remain.
    grid.SendMessage(plat::WM_MOUSEMOVE, 0, plat::MAKELPARAM(uint16_t(-10), 5));
    // The coordinate is packed as an unsigned 16-bit word, so -10 travels as 65526 and has to be
    // read back as signed. The width would come to 60 - 70 = -10, but it stops at 10.
    grid.SendMessage(plat::WM_LBUTTONUP, 0, plat::MAKELPARAM(uint16_t(-10), 5));
    EXPECT_EQ(grid.Layout().Width(1), 10);
    EXPECT_EQ(combo.chosen, (ComboChosenRow{"stale"})); // a drag chooses nothing
    const QImage dropped = grid.GetWidget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(dropped.pixel(49, 40), qRgb(255, 255, 255));
    EXPECT_EQ(dropped.pixel(49, 41), qRgb(255, 255, 255));

    // After the drag the boundary is at x = 10, so x = 30 is clear of it, and y = 14 falls in the
    // second 12-pixel row, which holds bob.
    grid.SendMessage(plat::WM_MOUSEMOVE, 0, plat::MAKELPARAM(30, 14));
    EXPECT_EQ(grid.HotRow(), 1);
    grid.SendMessage(plat::WM_LBUTTONDOWN, 0, plat::MAKELPARAM(30, 14));
    EXPECT_EQ(combo.chosen, (ComboChosenRow{"bob", "bob@mail"})); // in table column order
}

TEST(GridToggleWindow, APressShowsTheCompanionOrHidesItWhenItHasTheFocus)
{
    plat::Window companion;
    ASSERT_TRUE(companion.Create("", plat::WS_POPUP, plat::Rect(0, 0, 40, 40), nullptr));
    CGridToggleWnd toggle;
    ASSERT_TRUE(toggle.Create("", plat::WS_POPUP, plat::Rect(50, 0, 60, 10), nullptr));
    toggle.SendMessage(plat::WM_LBUTTONDOWN, 0, 0); // no companion: the standard handling
    toggle.m_companion = &companion;
    toggle.SendMessage(plat::WM_LBUTTONDOWN, 0, 0);
    EXPECT_TRUE(plat::IsWindowVisible(companion.GetSafeHwnd()));
    companion.GetWidget()->activateWindow();
    QCoreApplication::processEvents();
    plat::SetFocus(companion.GetSafeHwnd());
    // Showing has been checked by now; only hiding depends on real keyboard focus, which a
    // platform without a screen may not grant.
    if (plat::GetFocus() != companion.GetSafeHwnd()) GTEST_SKIP() << "no keyboard focus offscreen";
    toggle.SendMessage(plat::WM_LBUTTONDOWN, 0, 0);
    EXPECT_FALSE(plat::IsWindowVisible(companion.GetSafeHwnd()));
}

} // namespace
