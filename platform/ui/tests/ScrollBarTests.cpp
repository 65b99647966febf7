/*
 * Tests scroll bars through the handle-based calls and through the Qt widget behind them. A click
 * on the widget becomes a WM_VSCROLL or WM_HSCROLL message to the owning window, and the position
 * moves only when the owner sets it. Bars come in two kinds, a control with its own handle and a
 * bar that is part of a window, and a window may name a control to serve as one of its bars. The
 * last test compares system colours and metrics with Qt's palette and style.
 */
#include "platform/ui/ScrollBar.h"
#include "platform/ui/SystemInfo.h"
#include "platform/ui/WindowApi.h"
#include "platform/ui/tests/RecordingWindow.h"

#include <QApplication>
#include <QPalette>
#include <QScrollBar>
#include <QStyle>
#include <gtest/gtest.h>

#include <utility>

using namespace plat;
using uitest::RecordingWindow;

TEST(ScrollBars, InfoIsClampedToRangeAndPage)
{
    RecordingWindow parent;
    ASSERT_TRUE(parent.Create("view", WS_OVERLAPPED | WS_VISIBLE, Rect(0, 0, 200, 200), nullptr));
    ScrollBar bar;
    ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, Rect(180, 0, 196, 180), parent.GetSafeHwnd(), 10000));

    struct Case {
        int min, max;
        UINT page;
        int pos;
        UINT expectedPage;
        int expectedPos;
    };
    // The page is held to max - min + 1 and the position to max - (page - 1), or to max when the
    // page is 0. For 0..99 with page 10 the highest position is 99 - 9 = 90, so 95 becomes 90;
    // page 200 becomes 100, which leaves only position 0.
    const Case cases[] = {
        {0, 99, 10, 50, 10, 50}, // inside the range
        {0, 99, 10, 95, 10, 90}, // the last page ends at the maximum
        {0, 99, 200, 5, 100, 0}, // a page larger than the range shrinks to it
        {10, 20, 0, 5, 0, 10},   // below the minimum
        {0, 0, 1, 3, 1, 0},      // nothing to scroll
    };
    // One bar serves all cases, so each call must replace the whole state the case before it left
    // behind.
    for (const Case& c : cases) {
        SCROLLINFO info;
        info.fMask = SIF_ALL;
        info.nMin = c.min;
        info.nMax = c.max;
        info.nPage = c.page;
        info.nPos = c.pos;
        // The call returns the position after clamping, not the one asked for.
        EXPECT_EQ(SetScrollInfo(bar.GetSafeHwnd(), SB_CTL, &info, 1), c.expectedPos) << c.min << ".." << c.max;
        SCROLLINFO read;
        read.fMask = SIF_ALL;
        ASSERT_TRUE(GetScrollInfo(bar.GetSafeHwnd(), SB_CTL, &read));
        EXPECT_EQ(read.nPage, c.expectedPage);
        EXPECT_EQ(read.nPos, c.expectedPos);
        // With no drag going on, the track position equals the position.
        EXPECT_EQ(read.nTrackPos, c.expectedPos);
    }
    // The last case left the range 0..0, and a bar with nothing to scroll is disabled.
    EXPECT_FALSE(IsWindowEnabled(bar.GetSafeHwnd()));
    EXPECT_TRUE(SetScrollRange(bar.GetSafeHwnd(), SB_CTL, 0, 1000, 1));
    // The return value is the position before the call, still 0 from the last case.
    EXPECT_EQ(SetScrollPos(bar.GetSafeHwnd(), SB_CTL, 400, 1), 0);
    EXPECT_EQ(GetScrollPos(bar.GetSafeHwnd(), SB_CTL), 400);
    // The wider range enabled the bar again without a call to EnableScrollBar.
    EXPECT_TRUE(IsWindowEnabled(bar.GetSafeHwnd()));
    EXPECT_TRUE(EnableScrollBar(bar.GetSafeHwnd(), SB_CTL, ESB_DISABLE_BOTH));
    // Disabling by call holds although the range still leaves room to scroll.
    EXPECT_FALSE(IsWindowEnabled(bar.GetSafeHwnd()));
    EXPECT_FALSE(GetScrollInfo(reinterpret_cast<HWND>(0xDEAD0), SB_CTL, nullptr));
}

TEST(ScrollBars, ClicksAreReportedAndTheOwnerMovesTheBar)
{
    RecordingWindow parent;
    ASSERT_TRUE(parent.Create("view", WS_OVERLAPPED | WS_VISIBLE, Rect(0, 0, 200, 200), nullptr));
    ScrollBar bar;
    ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, Rect(180, 0, 196, 180), parent.GetSafeHwnd(), 10000));
    SetScrollRange(bar.GetSafeHwnd(), SB_CTL, 0, 500, 1);
    SetScrollPos(bar.GetSafeHwnd(), SB_CTL, 100, 1);

    auto* slider = static_cast<QScrollBar*>(bar.GetWidget());
    // This takes the same path in Qt as a click on the arrow, without depending on where the style
    // draws it.
    slider->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    const auto* scroll = parent.Last(WM_VSCROLL);
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(LOWORD(scroll->wParam), SB_LINEDOWN);
    // The bar's handle in lParam lets an owner with several bars tell them apart.
    EXPECT_EQ(HandleFromParam(scroll->lParam), bar.GetSafeHwnd());
    EXPECT_EQ(GetScrollPos(bar.GetSafeHwnd(), SB_CTL), 100);
    // The parent scripts no answer to the message, so nobody moves the bar: Qt's own step must not
    // stick.
    EXPECT_EQ(slider->value(), 100);

    slider->triggerAction(QAbstractSlider::SliderPageStepSub);
    EXPECT_EQ(LOWORD(parent.Last(WM_VSCROLL)->wParam), SB_PAGEUP);
    EXPECT_EQ(slider->value(), 100);
}

TEST(ScrollBars, WindowsOwnBarsReportWithoutAHandleAndShrinkTheClientArea)
{
    RecordingWindow window;
    ASSERT_TRUE(window.Create("own", WS_OVERLAPPED | WS_VISIBLE, Rect(0, 0, 300, 200), nullptr));
    Rect before;
    GetClientRect(window.GetSafeHwnd(), &before);
    SCROLLINFO info;
    info.fMask = SIF_RANGE | SIF_PAGE;
    info.nMax = 999;
    info.nPage = 100;
    SetScrollInfo(window.GetSafeHwnd(), SB_HORZ, &info, 1);
    Rect after;
    GetClientRect(window.GetSafeHwnd(), &after);
    // A horizontal bar takes its strip from the height alone; the width must stay as it was.
    EXPECT_EQ(after.Height(), before.Height() - GetSystemMetrics(SM_CYHSCROLL));
    EXPECT_EQ(after.Width(), before.Width());

    ScrollBar* own = window.OwnScrollBar(SB_HORZ, false);
    ASSERT_NE(own, nullptr);
    static_cast<QScrollBar*>(own->GetWidget())->triggerAction(QAbstractSlider::SliderPageStepAdd);
    ASSERT_NE(window.Last(WM_HSCROLL), nullptr);
    EXPECT_EQ(LOWORD(window.Last(WM_HSCROLL)->wParam), SB_PAGEDOWN);
    // A zero lParam marks the window's own bar, where a control would put its handle.
    EXPECT_EQ(window.Last(WM_HSCROLL)->lParam, 0);

    EXPECT_TRUE(ShowScrollBar(window.GetSafeHwnd(), SB_HORZ, 0));
    GetClientRect(window.GetSafeHwnd(), &after);
    // Hiding the bar gives the strip back in full.
    EXPECT_EQ(after, before);
}

namespace {

// A window whose vertical bar is a control it names, as views do; its horizontal bar is its own.
class ControlBarWindow : public RecordingWindow {
public:
    // For a null answer the window falls back to its own bar, so only SB_VERT is passed on to the
    // control.
    HWND GetScrollBarCtrl(int bar) const override { return bar == SB_VERT ? m_control : nullptr; }
    HWND m_control = nullptr;
};

} // namespace

TEST(ScrollBars, PositionsAskedOfTheWindowAreTheHandlesPositions)
{
    ControlBarWindow window;
    // Before it has a handle, and before it has bars: nothing to scroll.
    EXPECT_EQ(GetScrollPositions(window), Point());
    ASSERT_TRUE(window.Create("view", WS_OVERLAPPED | WS_VISIBLE, Rect(0, 0, 300, 200), nullptr));
    EXPECT_EQ(GetScrollPositions(window), Point());
    // Every change a position read could see moves the generation on; reads leave it.
    uint64_t generation = ScrollBarsGeneration();
    // Each call compares with the generation seen by the call before it and stores the new one, so
    // a check covers just the steps since the last check.
    const auto changed = [&generation] {
        const uint64_t before = std::exchange(generation, ScrollBarsGeneration());
        return before != generation;
    };
    ScrollBar control;
    ASSERT_TRUE(control.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, Rect(280, 0, 296, 180), window.GetSafeHwnd(), 10001));
    // Creating a bar counts as a change even before the window names it as its own.
    EXPECT_TRUE(changed());
    window.m_control = control.GetSafeHwnd();
    SCROLLINFO info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMax = 999;
    info.nPage = 100;
    info.nPos = 340;
    SetScrollInfo(window.GetSafeHwnd(), SB_HORZ, &info, 1);
    EXPECT_TRUE(changed());
    info.nPos = 950; // held at the last page
    // The call names the window, but the values land in the control: 950 is held at 999 - 99 =
    // 900, while 340 fitted as it was.
    SetScrollInfo(window.GetSafeHwnd(), SB_VERT, &info, 1);
    EXPECT_TRUE(changed());
    const Point expected(GetScrollPos(window.GetSafeHwnd(), SB_HORZ), GetScrollPos(window.GetSafeHwnd(), SB_VERT));
    EXPECT_EQ(expected, Point(340, 900));
    EXPECT_EQ(GetScrollPositions(window), expected);
    EXPECT_EQ(GetScrollPos(control.GetSafeHwnd(), SB_CTL), 900); // the window's vertical bar is the control
    // Only reads happened since the last check, by all three routes to a position.
    EXPECT_FALSE(changed());
    SetScrollPos(window.GetSafeHwnd(), SB_HORZ, 20, 1);
    EXPECT_TRUE(changed());
    control.DestroyWindow();
    EXPECT_TRUE(changed());
    // m_control still holds the destroyed bar's handle; the vertical position must then read 0
    // while the horizontal one keeps its 20.
    EXPECT_EQ(GetScrollPositions(window), Point(20, 0));
}

TEST(SystemInfo, ColoursAndMetricsComeFromTheStyle)
{
    const QColor base = QGuiApplication::palette().color(QPalette::Active, QPalette::Base);
    // A COLORREF has red in its lowest byte: red 255, green 128, blue 0 gives 255 + 128 * 256 =
    // 33023.
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), static_cast<COLORREF>(base.red() | (base.green() << 8) | (base.blue() << 16)));
    const QColor button = QGuiApplication::palette().color(QPalette::Active, QPalette::Button);
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE),
              static_cast<COLORREF>(button.red() | (button.green() << 8) | (button.blue() << 16)));
    // An index that names no colour gives 0, as an unknown metric does below.
    EXPECT_EQ(GetSysColor(999), 0u);
    EXPECT_EQ(GetSystemMetrics(SM_CXVSCROLL), QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    EXPECT_GT(GetSystemMetrics(SM_CXSCREEN), 0);
    EXPECT_GT(GetSystemMetrics(SM_CYSCREEN), 0);
    EXPECT_EQ(GetSystemMetrics(-5), 0);
    EXPECT_GT(GetDoubleClickTime(), 0u);
}
