/*
 * Drives the zoom and unit calls of the document component against a view with real scroll bars.
 * The view has to be attached first; then SetZoom sets the scale, UpdateScrollBars derives ranges
 * and pages from it, and the coordinate and page calls combine the scale with the bar positions.
 * In the calls, fit mode 0 is a custom zoom, 1 the whole page and 2 the page width. The dialog
 * tests answer the zoom dialog through the modal hook.
 */
#include "resources/CZoomDlg.h"
#include "document/tests/ComponentTestSupport.h"
#include "platform/tests/ScrollingView.h"
#include "platform/core/DialogHook.h"
#include "platform/tests/TestSupport.h"
#include "platform/ui/WindowApi.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace {

using namespace plat;

using formtest::kViewHeight;
using formtest::kViewWidth;

// The window and its bars are created before the document gets the pointer, so each test starts
// with a usable view.
struct ViewFixture : ::testing::Test {
    ViewFixture()
    {
        view.CreateWithBars(kViewWidth, kViewHeight);
        doc->SetViewWindow(&view);
    }
    // Some tests install their own modal hook. Setting the default answers here keeps that hook
    // from reaching the next test.
    ~ViewFixture() override { vlxtest::InstallDefaultAnswers(); }

    double Zoom() const
    {
        // GetZoom accepts null for the values that are not wanted.
        double zoom = 0;
        doc->GetZoom(nullptr, &zoom, nullptr);
        return zoom;
    }
    SCROLLINFO Info(const ScrollBar& bar) const
    {
        SCROLLINFO info;
        info.fMask = SIF_ALL;
        // SB_CTL is needed because the bars are controls of their own and not part of the window
        // frame.
        GetScrollInfo(bar.GetSafeHwnd(), SB_CTL, &info);
        return info;
    }

    // Declared before doc, so that it is destroyed after it: the document holds a pointer to this
    // window.
    formtest::ScrollingView view;
    formtest::Document doc;
};

using ZoomSlots = ViewFixture;

TEST_F(ZoomSlots, UnitsAndTheirConversions)
{
    int16_t unit = -1;
    EXPECT_EQ(doc->GetUnit(&unit), S_OK);
    EXPECT_EQ(unit, 1); // inches under locale 1033
    double out = 0;
    EXPECT_EQ(doc->ToDisplayUnits(500, &out, 3), S_OK);
    EXPECT_DOUBLE_EQ(out, 0.394);
    LONG units = 0;
    EXPECT_EQ(doc->FromDisplayUnits(1.0, &units), S_OK);
    EXPECT_EQ(units, 1270);
    EXPECT_EQ(doc->SetUnit(0), S_OK);
    EXPECT_EQ(doc->ToDisplayUnitsD(500.0, &out, 3), S_OK);
    EXPECT_DOUBLE_EQ(out, 1.0);
    EXPECT_EQ(doc->FromDisplayUnitsD(1.0, &out, 1), S_OK);
    EXPECT_DOUBLE_EQ(out, 500.0);
    // Null outputs are accepted here and count as success.
    EXPECT_EQ(doc->ToDisplayUnits(500, nullptr, 3), S_OK);
    EXPECT_EQ(doc->FromDisplayUnits(1.0, nullptr), S_OK);
    EXPECT_EQ(doc->GetUnit(nullptr), S_OK);
}

TEST_F(ZoomSlots, ZoomAtNeverLeavesItsLimits)
{
    ASSERT_EQ(doc->SetZoom(0, 1.0), S_OK);
    // 1.0 x 0.05 would be 0.05 and stops at 0.1. At a limit a further step in the same direction
    // changes nothing and is reported as E_FAIL.
    EXPECT_EQ(doc->ZoomAt(0.05, 100, 100), S_OK);
    EXPECT_DOUBLE_EQ(Zoom(), 0.1);
    EXPECT_EQ(doc->ZoomAt(0.5, 100, 100), E_FAIL);
    EXPECT_DOUBLE_EQ(Zoom(), 0.1);
    EXPECT_EQ(doc->ZoomAt(1000.0, 100, 100), S_OK);
    EXPECT_DOUBLE_EQ(Zoom(), 8.0);
    EXPECT_EQ(doc->ZoomAt(2.0, 100, 100), E_FAIL);
    int16_t fitMode = -1;
    double unitsPerPixel = 0;
    doc->GetZoom(&fitMode, nullptr, &unitsPerPixel);
    EXPECT_EQ(fitMode, 0);
    EXPECT_GT(unitsPerPixel, 0);
}

TEST_F(ZoomSlots, ZoomAtKeepsThePointUnderTheMouseInTheMiddle)
{
    ASSERT_EQ(doc->SetZoom(0, 1.0), S_OK);
    ASSERT_EQ(doc->UpdateScrollBars(TRUE), S_OK);
    const LONG mouseX = 250;
    const LONG mouseY = 300;
    LONG docX = mouseX;
    LONG docY = mouseY;
    // Converts in place, and must run before the zoom: it fixes which document point lies under
    // the mouse at the old scale.
    doc->ClientToDoc(&docX, &docY);
    ASSERT_EQ(doc->ZoomAt(2.0, mouseX, mouseY), S_OK);
    EXPECT_DOUBLE_EQ(Zoom(), 2.0);
    EXPECT_GT(GetScrollPos(view.horizontal.GetSafeHwnd(), SB_CTL), 0);
    EXPECT_GT(GetScrollPos(view.vertical.GetSafeHwnd(), SB_CTL), 0);
    LONG centreX = docX;
    LONG centreY = docY;
    ASSERT_EQ(doc->DocToClient(&centreX, &centreY), S_OK);
    // Zoom and scroll positions together must bring that point to the middle. One pixel of
    // tolerance allows for rounding.
    EXPECT_LE(std::abs(centreX - kViewWidth / 2), 1);
    EXPECT_LE(std::abs(centreY - kViewHeight / 2), 1);
}

TEST_F(ZoomSlots, ScrollRangesFollowTheFitMode)
{
    const int barWidth = GetSystemMetrics(SM_CXVSCROLL);
    const int barHeight = GetSystemMetrics(SM_CYHSCROLL);
    // The view is measured without its bars, which lie inside it.
    const int usableWidth = kViewWidth - barWidth;
    const int usableHeight = kViewHeight - barHeight;

    ASSERT_EQ(doc->SetZoom(0, 1.0), S_OK);
    ASSERT_EQ(doc->UpdateScrollBars(FALSE), S_OK);
    int16_t cx = 0, cy = 0, ox = 0, oy = 0;
    doc->GetPagePixelSize(&cx, &cy);
    doc->GetPageOrigin(&ox, &oy);
    // The range covers the page with its origin offset on both sides. It starts at 0 and includes
    // its end, hence the - 1.
    EXPECT_EQ(Info(view.vertical).nMax, cy + 2 * oy - 1);
    // With a custom zoom the scroll page is shorter than the usable height by one more bar height;
    // with the page width fitted, below, it is the full usable height.
    EXPECT_EQ(Info(view.vertical).nPage, static_cast<UINT>(usableHeight - barHeight));
    EXPECT_EQ(Info(view.horizontal).nMax, cx + 2 * ox - 1);
    EXPECT_EQ(Info(view.horizontal).nPage, static_cast<UINT>(usableWidth - barWidth));
    EXPECT_TRUE(IsWindowEnabled(view.vertical.GetSafeHwnd()));
    // A position to follow: UpdateScrollBars(FALSE) keeps it through the change of fit mode, and
    // TRUE puts it back to 0.
    SetScrollPos(view.vertical.GetSafeHwnd(), SB_CTL, 200, TRUE);

    ASSERT_EQ(doc->SetZoom(2, 1.0), S_OK);
    ASSERT_EQ(doc->UpdateScrollBars(FALSE), S_OK);
    EXPECT_EQ(Info(view.vertical).nPos, 200);
    EXPECT_EQ(Info(view.vertical).nPage, static_cast<UINT>(usableHeight));
    // The width fits by definition in this mode, so the horizontal bar has an empty range and is
    // disabled.
    EXPECT_EQ(Info(view.horizontal).nMax, 0);
    EXPECT_FALSE(IsWindowEnabled(view.horizontal.GetSafeHwnd()));
    ASSERT_EQ(doc->UpdateScrollBars(TRUE), S_OK);
    EXPECT_EQ(Info(view.vertical).nPos, 0);

    ASSERT_EQ(doc->SetZoom(1, 1.0), S_OK);
    ASSERT_EQ(doc->UpdateScrollBars(FALSE), S_OK);
    for (const ScrollBar* bar : {&view.vertical, &view.horizontal}) {
        EXPECT_EQ(Info(*bar).nMax, 0);
        EXPECT_EQ(Info(*bar).nPage, 0u);
        EXPECT_FALSE(IsWindowEnabled(bar->GetSafeHwnd()));
    }
    // The whole page shows, centred in the usable area.
    doc->GetPagePixelSize(&cx, &cy);
    doc->GetPageOrigin(&ox, &oy);
    EXPECT_LE(cx, usableWidth);
    EXPECT_LE(cy, usableHeight);
    EXPECT_EQ(ox, (usableWidth - cx) / 2);
}

TEST_F(ZoomSlots, PageRectIsThePageGrownByAPixel)
{
    ASSERT_EQ(doc->SetZoom(0, 1.0), S_OK);
    ASSERT_EQ(doc->UpdateScrollBars(FALSE), S_OK);
    SetScrollPos(view.vertical.GetSafeHwnd(), SB_CTL, 30, TRUE);
    int16_t cx = 0, cy = 0, ox = 0, oy = 0;
    doc->GetPagePixelSize(&cx, &cy);
    doc->GetPageOrigin(&ox, &oy);
    Rect page;
    ASSERT_EQ(doc->GetPageRect(&page), S_OK);
    // Only the vertical bar was moved, so 30 comes off top and bottom while left and right follow
    // the origin alone.
    EXPECT_EQ(page, Rect(ox - 1, oy - 30 - 1, ox + cx + 1, oy - 30 + cy + 1));
    // Unlike the unit getters, this call treats a null output as a failure.
    EXPECT_EQ(doc->GetPageRect(nullptr), E_FAIL);
}

TEST(ZoomSlotsWithoutView, ViewOperationsFailSafely)
{
    formtest::Document doc;
    EXPECT_EQ(doc->SetZoom(0, 1.0), E_FAIL);
    EXPECT_EQ(doc->UpdateScrollBars(TRUE), E_FAIL);
    EXPECT_EQ(doc->ZoomAt(2.0, 10, 10), E_FAIL);
    LONG x = 10;
    LONG y = 20;
    EXPECT_EQ(doc->DocToClient(&x, &y), E_FAIL);
    // A failed conversion leaves the caller's values as they were.
    EXPECT_EQ(x, 10);
    EXPECT_EQ(doc->ClientToDoc(&x, nullptr), S_OK);
    EXPECT_EQ(doc->GetViewWindow(nullptr), E_FAIL);
    EXPECT_EQ(doc->GetFrameWindow(nullptr), E_FAIL);
    // A value that is not null and is never dereferenced, to prove that the call itself writes
    // null when there is no view.
    plat::Window* window = reinterpret_cast<plat::Window*>(1);
    EXPECT_EQ(doc->GetViewWindow(&window), S_OK);
    EXPECT_EQ(window, nullptr);
    int16_t fitMode = -1;
    double zoom = 0;
    EXPECT_EQ(doc->GetZoom(&fitMode, &zoom, nullptr), S_OK);
    EXPECT_EQ(fitMode, 0); // stored by the failed SetZoom
    EXPECT_DOUBLE_EQ(zoom, 1.0);
}

TEST_F(ZoomSlots, HugeCustomZoomReportsSixteenBitSizesWithoutWrapping)
{
    ASSERT_EQ(doc->SetZoom(0, 200.0), S_OK);
    int16_t cx = 0, cy = 0;
    doc->GetPagePixelSize(&cx, &cy);
    // At 200x the page is about 163200 pixels wide, far beyond 16 bits. The size stops at 32767,
    // where a plain cast would give an unrelated number.
    EXPECT_EQ(cx, 32767);
    EXPECT_EQ(cy, 32767);
}

using ZoomDialog = ViewFixture;

TEST_F(ZoomDialog, ConfirmedPercentZoomsAboutTheViewCentre)
{
    ASSERT_EQ(doc->SetZoom(0, 1.0), S_OK);
    // Empties the message list, so that the count at the end comes from the dialog alone.
    vlxtest::TakeShownMessages();
    SetModalHook([](const ModalRequest& request) {
        if (request.kind != "CZoomDlg") return static_cast<int>(IDCANCEL);
        auto* dialog = static_cast<CZoomDlg*>(request.dialog);
        // The dialog opens with the current zoom in percent: 1.0 shows as 100.
        EXPECT_EQ(dialog->percent, 100u);
        // Values outside 10..800 and non-numbers are refused and the dialog stays open.
        for (const char* refused : {"900", "9", "", "abc", "-50", "12x"}) {
            EXPECT_FALSE(dialog->EnterPercent(refused)) << refused;
            EXPECT_EQ(dialog->percent, 100u);
        }
        // Spaces around the number are accepted. 250 percent becomes the zoom 2.5 once the dialog
        // closes with IDOK.
        EXPECT_TRUE(dialog->EnterPercent(" 250 "));
        return static_cast<int>(IDOK);
    });
    EXPECT_EQ(doc->DoZoomDialog(), S_OK);
    EXPECT_DOUBLE_EQ(Zoom(), 2.5);
    const auto messages = vlxtest::TakeShownMessages();
    // One message for each of the six refused entries, and none for the accepted one.
    ASSERT_EQ(messages.size(), 6u);
    EXPECT_EQ(messages[0].text, "Please enter an integer between 10 and 800.");
}

TEST_F(ZoomDialog, CancelKeepsTheZoom)
{
    ASSERT_EQ(doc->SetZoom(0, 1.5), S_OK);
    SetModalHook([](const ModalRequest&) { return static_cast<int>(IDCANCEL); });
    // A cancelled dialog is reported as E_FAIL, so callers cannot tell it from other failures by
    // the code alone.
    EXPECT_EQ(doc->DoZoomDialog(), E_FAIL);
    EXPECT_DOUBLE_EQ(Zoom(), 1.5);
}

} // namespace
