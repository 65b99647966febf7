// Zoom commands, the zoom and hand tools' view operations, the wheel and the scroll bars.
#include "designer/view/tests/ViewFixture.h"
#include "designer/view/zoom/ZoomPrintCommands.h"
#include "designer/view/zoom/ZoomTable.h"
#include "platform/core/DialogHook.h"
#include "platform/tests/TestSupport.h"
#include "platform/registry/Registry.h"
#include "resources/CZoomDlg.h"
#include "platform/ui/Messages.h"
#include "platform/ui/ScrollBar.h"
#include "resources/panelry/api/CommandIds.h"

namespace {

// SIF_ALL asks for range, page size and position together. The scroll bar test needs all of them
// to work out the last reachable position.
plat::SCROLLINFO BarInfo(CVellumixView& view, int bar)
{
    plat::SCROLLINFO info;
    info.fMask = plat::SIF_ALL;
    plat::GetScrollInfo(view.GetSafeHwnd(), bar, &info);
    return info;
}

// The wheel distance travels as a signed 16-bit number in the high word. Casting through int16_t
// keeps the bits of a negative one: -120 becomes 0xFF88.
plat::WPARAM Wheel(int delta) { return plat::MAKEWPARAM(0, static_cast<uint16_t>(static_cast<int16_t>(delta))); }

// The setting is stored as text. ASSERT_TRUE leaves just this helper when the key cannot be
// created; the calling test records the failure but runs on.
void SetWheelLines(const char* lines)
{
    const auto key = plat::RegistryKey::Create(plat::Hive::CurrentUser, "Control Panel\\Desktop");
    ASSERT_TRUE(key);
    key->SetString("WheelScrollLines", lines);
}

} // namespace

TEST(ZoomTable, TheStepGoesToTheFirstFactorAboveTheZoomsInterval)
{
    const struct {
        double from, to;
    } steps[] = {{8.0, 0.1}, {0.3, 0.5}, {1.0, 1.5}, {0.05, 0.1}, {0.1, 0.25}, {7.9, 8.0}, {9.0, 0.1}};
    for (const auto& step : steps) EXPECT_DOUBLE_EQ(NextZoomStep(step.from), step.to) << step.from;
    EXPECT_EQ(ZoomTableFactor(ID_ZOOM_10), 0.1);
    EXPECT_EQ(ZoomTableFactor(ID_ZOOM_800), 8.0);
    // This id has no fixed factor, so the lookup must give an empty result rather than some
    // number.
    EXPECT_FALSE(ZoomTableFactor(ID_ZOOM_OTHER));
}

TEST_F(ViewFixture, ZoomCommandsSetTheFactorAndCheckTheirEntry)
{
    m_view->OnViewCommand(ID_ZOOM_150); // 1.5
    EXPECT_DOUBLE_EQ(m_view->Zoom(), 1.5);
    EXPECT_TRUE(m_view->IsViewCommandChecked(ID_ZOOM_150));
    EXPECT_FALSE(m_view->IsViewCommandChecked(ID_ZOOM_100));
    m_view->SetZoom(0, 0.3);
    m_view->OnViewCommand(kCommandZoomStep);
    EXPECT_DOUBLE_EQ(m_view->Zoom(), 0.5);
    // At the upper limit the zoom-in tool is disabled, yet the step command still works because it
    // wraps to 0.1. There the zoom-out tool is disabled in turn.
    m_view->SetZoom(0, 8.0);
    EXPECT_FALSE(m_view->IsViewCommandEnabled(kCommandZoomInTool));
    m_view->OnViewCommand(kCommandZoomStep);
    EXPECT_DOUBLE_EQ(m_view->Zoom(), 0.1);
    EXPECT_FALSE(m_view->IsViewCommandEnabled(kCommandZoomOutTool));
    // An object active in place disables the zoom commands.
    m_view->SetViewState(kViewItemActive);
    EXPECT_FALSE(m_view->IsViewCommandEnabled(ID_ZOOM_150));
    m_view->SetViewState(kViewDesigning);
}

// Both limits are inclusive, and a refused percentage must leave the zoom untouched, so 1.0 is
// checked after each refusal.
TEST_F(ViewFixture, SetZoomPercentAcceptsTenToEightHundred)
{
    for (int refused : {9, 801, 0, -100}) {
        EXPECT_FALSE(m_view->SetZoomPercent(refused)) << refused;
        EXPECT_DOUBLE_EQ(m_view->Zoom(), 1.0);
    }
    EXPECT_TRUE(m_view->SetZoomPercent(10));
    EXPECT_DOUBLE_EQ(m_view->Zoom(), 0.1);
    EXPECT_TRUE(m_view->SetZoomPercent(800));
    EXPECT_DOUBLE_EQ(m_view->Zoom(), 8.0);
}

TEST_F(ViewFixture, ZoomingToALimitSwitchesToTheOppositeTool)
{
    m_view->SetZoom(0, 6.0);
    m_view->SetCurrentTool(kToolZoomIn);
    m_view->ZoomIn({400, 300});
    EXPECT_DOUBLE_EQ(m_view->Zoom(), 8.0);
    // The tool is read through the class and not through this view. At 8.0 there is no further
    // zooming in, hence the switch to zooming out; 0.1 does the reverse.
    EXPECT_EQ(CVellumixView::CurrentToolId(), kToolZoomOut);
    m_view->SetZoom(0, 0.15);
    m_view->ZoomOut({400, 300});
    EXPECT_DOUBLE_EQ(m_view->Zoom(), 0.1);
    EXPECT_EQ(CVellumixView::CurrentToolId(), kToolZoomIn);
    // A band zooms to the factor that fits it into the client area.
    m_view->SetZoom(0, 1.0);
    // The band is 200 by 100 pixels, so a factor of 4 spreads it over 800 by 400. The expected
    // value depends on the fixture's client size and changes with it.
    m_view->ZoomToRect({100, 100, 300, 200});
    EXPECT_DOUBLE_EQ(m_view->Zoom(), 4.0);
}

TEST_F(ViewFixture, AZoomInClickBringsTheClickedPlaceToTheMiddle)
{
    m_view->SetZoom(0, 1.0);
    const plat::Point clicked(600, 300);
    LONG x = clicked.x;
    LONG y = clicked.y;
    // Converted before zooming, since afterwards the same pixel shows another place of the page.
    // Client() later turns the remembered document point back into pixels.
    Doc()->ClientToDoc(&x, &y);
    m_view->ZoomIn(clicked);
    EXPECT_DOUBLE_EQ(m_view->Zoom(), 1.5);
    const plat::Point now = Client({x, y});
    const plat::Rect client = m_view->GetClientRect();
    // Two pixels of tolerance leave room for rounding between document units, pixels and whole
    // scroll positions.
    EXPECT_NEAR(now.x, client.Width() / 2, 2);
    EXPECT_NEAR(now.y, client.Height() / 2, 2);
}

TEST_F(ViewFixture, FittingAgainOnlyEndsEditing)
{
    m_view->SetCurrentTool(kToolZoomIn);
    m_view->OnViewCommand(kCommandWholePage);
    EXPECT_TRUE(m_view->IsViewCommandChecked(kCommandWholePage));
    EXPECT_EQ(CVellumixView::CurrentToolId(), kToolSelect);
    // The tool is set again to tell the two runs apart: the first fit put the selection tool back,
    // while repeating the fit already in force must leave the zoom tool alone.
    m_view->SetCurrentTool(kToolZoomIn);
    m_view->OnViewCommand(kCommandWholePage);
    EXPECT_EQ(CVellumixView::CurrentToolId(), kToolZoomIn);
    m_view->OnViewCommand(kCommandPageWidth);
    EXPECT_TRUE(m_view->IsViewCommandChecked(kCommandPageWidth));
    // Tool state is reached without a view, so it is put back for the tests that follow.
    m_view->SetCurrentTool(kToolSelect);
}

TEST_F(ViewFixture, TheZoomDialogZoomsOnOkAndEndsFittingEvenWhenCancelled)
{
    m_view->OnViewCommand(kCommandWholePage);
    const double fitted = m_view->Zoom();
    int runs = 0;
    plat::SetModalHook([&runs](const plat::ModalRequest& request) {
        ++runs;
        EXPECT_EQ(request.kind, "CZoomDlg");
        return plat::IDCANCEL;
    });
    m_view->OnViewCommand(kCommandZoomDialog);
    EXPECT_EQ(runs, 1);
    // Cancelling keeps the fitted factor but drops the fit mode, so the zoom is the same number
    // while the menu entry loses its check.
    EXPECT_DOUBLE_EQ(m_view->Zoom(), fitted);
    EXPECT_FALSE(m_view->IsViewCommandChecked(kCommandWholePage));
    // Starts at -1 so that the 0 expected below must have been written by GetZoom.
    int16_t fitMode = -1;
    double zoom = 0;
    double unitsPerPixel = 0;
    Doc()->GetZoom(&fitMode, &zoom, &unitsPerPixel);
    EXPECT_EQ(fitMode, 0);

    plat::SetModalHook([](const plat::ModalRequest& request) {
        static_cast<CZoomDlg*>(request.dialog)->percent = 250;
        return plat::IDOK;
    });
    m_view->OnViewCommand(kCommandZoomDialog);
    // Takes the test's own dialog answer out again before the test ends.
    vlxtest::InstallDefaultAnswers();
    EXPECT_DOUBLE_EQ(m_view->Zoom(), 2.5);
}

TEST_F(ViewFixture, TheWheelScrollsByTheUsersLinesAndZeroLeavesItUnhandled)
{
    // Zoomed in so that the page is larger than the client area and there is a range to scroll.
    m_view->SetZoom(0, 2.0);
    SetWheelLines("0");
    EXPECT_FALSE(m_view->OnScrollMessage(plat::WM_MOUSEWHEEL, Wheel(-120), 0));
    EXPECT_EQ(BarInfo(*m_view, plat::SB_VERT).nPos, 0);

    SetWheelLines("3");
    EXPECT_TRUE(m_view->OnScrollMessage(plat::WM_MOUSEWHEEL, Wheel(-120), 0));
    // One notch of -120 moves 3 lines of 16 pixels, 48 in all. The two notches back would be 96
    // pixels and stop at 0.
    EXPECT_EQ(BarInfo(*m_view, plat::SB_VERT).nPos, 48);
    EXPECT_TRUE(m_view->OnScrollMessage(plat::WM_MOUSEWHEEL, Wheel(240), 0));
    EXPECT_EQ(BarInfo(*m_view, plat::SB_VERT).nPos, 0);
    // Every wheel message tells the rulers, moved or not.
    EXPECT_GE(m_frame.Count(FFM_SETRULERINFO), 2u);
    // Removes the line setting again, so later tests do not inherit it.
    plat::RegistryKey::DeleteTree(plat::Hive::CurrentUser, "Control Panel\\Desktop");
}

TEST_F(ViewFixture, ScrollBarCodesMoveWithinTheRange)
{
    m_view->SetZoom(0, 2.0);
    const plat::HWND view = m_view->GetSafeHwnd();
    const auto send = [&](UINT code, int thumb = 0) {
        // The code goes in the low word and the thumb position in the high word, which limits a
        // thumb position to 16 bits.
        m_view->SendMessage(plat::WM_VSCROLL,
                            plat::MAKEWPARAM(static_cast<uint16_t>(code), static_cast<uint16_t>(thumb)), 0);
        return plat::GetScrollPos(view, plat::SB_VERT);
    };
    // A line is 16 pixels and a page 120, so the position runs 16, 136, 120, 0, and a further line
    // up stays at 0.
    EXPECT_EQ(send(plat::SB_LINEDOWN), 16);
    EXPECT_EQ(send(plat::SB_PAGEDOWN), 136);
    EXPECT_EQ(send(plat::SB_LINEUP), 120);
    EXPECT_EQ(send(plat::SB_PAGEUP), 0);
    EXPECT_EQ(send(plat::SB_LINEUP), 0);
    // The thumb moves the page at once in both directions.
    EXPECT_EQ(send(plat::SB_THUMBTRACK, 300), 300);
    EXPECT_EQ(send(plat::SB_THUMBTRACK, 100), 100);
    // At the end of the range a step down does not move.
    const plat::SCROLLINFO info = BarInfo(*m_view, plat::SB_VERT);
    // The last reachable position is a page short of the range: with nMax 999 and nPage 200 it
    // would be 800.
    const int end = info.nMax - static_cast<int>(info.nPage) + 1;
    plat::SetScrollPos(view, plat::SB_VERT, end, TRUE);
    ASSERT_EQ(plat::GetScrollPos(view, plat::SB_VERT), end);
    EXPECT_EQ(send(plat::SB_LINEDOWN), end);
    EXPECT_EQ(m_frame.messages.back().message, FFM_SETRULERINFO);
    EXPECT_EQ(m_frame.messages.back().lParam, 2);
}

TEST_F(ViewFixture, PanningFollowsTheMouseAndStopsAtTheRange)
{
    m_view->SetZoom(0, 2.0);
    const plat::HWND view = m_view->GetSafeHwnd();
    plat::Point anchor(300, 300);
    // The page follows the mouse, so scrolling runs against it: moving by -50 and -40 raises the
    // positions to 50 and 40.
    m_view->PanBy(&anchor, {250, 260});
    EXPECT_EQ(plat::GetScrollPos(view, plat::SB_HORZ), 50);
    EXPECT_EQ(plat::GetScrollPos(view, plat::SB_VERT), 40);
    EXPECT_EQ(anchor, plat::Point(250, 260));
    // Moving by 150 and 140 would lead to -100 on both bars, which is held at 0. The anchor still
    // goes to the mouse, so the next move is measured from there and not from where the scrolling
    // stopped.
    m_view->PanBy(&anchor, {400, 400});
    EXPECT_EQ(plat::GetScrollPos(view, plat::SB_HORZ), 0);
    EXPECT_EQ(plat::GetScrollPos(view, plat::SB_VERT), 0);
    EXPECT_EQ(anchor, plat::Point(400, 400));
}
