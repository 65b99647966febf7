// The fill view's zoom, the zoom combo, the wheel, the page tabs and the control's surface.
#include "controls/filler/CFillView.h"
#include "controls/filler/CPageStatusWnd.h"
#include "controls/filler/CVlxFillerCtrl.h"
#include "controls/filler/FillerToolBar.h"
#include "controls/filler/SysColour.h"
#include "controls/filler/tests/FillerHost.h"
#include "document/api/IFileComponent.h"
#include "platform/registry/Registry.h"
#include "resources/CZoomDlg.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/SystemInfo.h"
#include "platform/ui/WindowApi.h"

#include <QCoreApplication>
#include <QHelpEvent>
#include <QImage>
#include <QToolTip>
#include <QWidget>

using namespace plat;
using namespace fillertest;

using View = FillerHostTest;

// Drives the control's visible parts and checks that they agree with its properties and its
// document. Input comes in as property puts, tool bar commands, window messages or dialog answers;
// results are read from button states, the tab strip, scroll positions and grabbed pixels. Tests
// that look at pixels or positions depend on the fixed size of the hosted control.
TEST_F(View, MagnificationIsClampedAndTheZoomButtonsFollowIt)
{
    ASSERT_TRUE(Open(FormSpec{}));
    TakeEvents();
    // Ten times is cut to the limit of 8.0, shown as 800%. At that limit button 34014 goes grey
    // while 34015 stays usable.
    Put(DISPID_FILLER_MAGNIFICATION, Variant::R8(10.0));
    EXPECT_DOUBLE_EQ(Get(DISPID_FILLER_MAGNIFICATION).AsR8(), 8.0);
    EXPECT_EQ(Get(DISPID_FILLER_ZOOMSTATUS).AsI2(), 0);
    EXPECT_FALSE(Bar(true).IsButtonEnabled(34014));
    EXPECT_TRUE(Bar(true).IsButtonEnabled(34015));
    EXPECT_EQ(ZoomText(), "800%");
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"ZoomChanged"}));

    Control().OnZoomEnter("250%");
    EXPECT_DOUBLE_EQ(Get(DISPID_FILLER_MAGNIFICATION).AsR8(), 2.5);
    EXPECT_EQ(ZoomText(), "250%");
    // No digits: nothing changes.
    Control().OnZoomSelect("%");
    Control().OnZoomEnter("");
    EXPECT_DOUBLE_EQ(Get(DISPID_FILLER_MAGNIFICATION).AsR8(), 2.5);

    // The status can be set by command or by property, and the checked button follows either way,
    // one at a time.
    Command(34000);
    EXPECT_EQ(Get(DISPID_FILLER_ZOOMSTATUS).AsI2(), 1);
    EXPECT_TRUE(Bar(true).IsButtonChecked(34000));
    Put(DISPID_FILLER_ZOOMSTATUS, Variant::I2(2));
    EXPECT_TRUE(Bar(true).IsButtonChecked(34001));
    EXPECT_FALSE(Bar(true).IsButtonChecked(34000));
}

TEST_F(View, AWheelNotchScrollsThreeLinesOfSixteenPixels)
{
    // Sets the lines per notch itself, so the expected 3 x 16 = 48 pixels does not depend on the
    // user's settings.
    RegistryKey::Create(Hive::CurrentUser, "Control Panel\\Desktop")->SetString("WheelScrollLines", "3");
    ASSERT_TRUE(Open(FormSpec{}));
    // Enlarges the page so that there is room to scroll a full notch.
    Put(DISPID_FILLER_MAGNIFICATION, Variant::R8(4.0));
    const HWND view = Child(CFillView::kChildId);
    SetScrollPos(view, SB_VERT, 0, TRUE);
    // The wheel distance is a signed value in the high word. Narrowing -120 to 16 bits first gives
    // 0xFF88, so the shift carries no extra sign bits.
    SendMessage(view, WM_MOUSEWHEEL, static_cast<WPARAM>(static_cast<uint16_t>(-120)) << 16, 0);
    EXPECT_EQ(GetScrollPos(view, SB_VERT), 48);
    SendMessage(view, WM_MOUSEWHEEL, static_cast<WPARAM>(120) << 16, 0);
    EXPECT_EQ(GetScrollPos(view, SB_VERT), 0);
}

TEST_F(View, PageTabsShowGroupsOfTenAndKeepTheCurrentPageInRange)
{
    const HWND strip = Child(CPageStatusWnd::kChildId);
    auto* tabs = static_cast<CPageStatusWnd*>(Window::FromHandle(strip));
    // The message takes a page index counted from 0 and the number of pages: index 30 of 12 pages
    // becomes 11, the last.
    SendMessage(strip, PTM_SETPAGE, 30, 12);
    EXPECT_EQ(tabs->CurrentPage(), 11);

    SendMessage(strip, PTM_SETPAGE, 0, 25);
    // Asks for the arrow's rectangle at every click, as its place may change with the group shown.
    const auto clickRightArrow = [strip, tabs] {
        SendMessage(strip, WM_LBUTTONDOWN, 0, MAKELPARAM(tabs->RightArrowRect().left + 4, 7));
    };
    EXPECT_EQ(tabs->FirstVisiblePage(), 0);
    clickRightArrow();
    EXPECT_EQ(tabs->FirstVisiblePage(), 10);
    clickRightArrow();
    EXPECT_EQ(tabs->FirstVisiblePage(), 20);
    clickRightArrow(); // pages 21-25 are the last group
    EXPECT_EQ(tabs->FirstVisiblePage(), 20);
    // Five pages make a single group, so the strip must leave group 20 or it would show no tabs.
    SendMessage(strip, PTM_SETPAGE, 0, 5);
    EXPECT_EQ(tabs->FirstVisiblePage(), 0);
}

TEST_F(View, ATabClickShowsItsPage)
{
    FormSpec spec;
    spec.repeatFlags = {false, false, false};
    ASSERT_TRUE(Open(spec));
    // Handles whatever opening the form left in Qt's event queue before the tabs are read.
    QCoreApplication::sendPostedEvents();
    const HWND strip = Child(CPageStatusWnd::kChildId);
    auto* tabs = static_cast<CPageStatusWnd*>(Window::FromHandle(strip));
    EXPECT_EQ(tabs->PageCount(), 3);
    EXPECT_EQ(tabs->TabTip(1), "Sheet 2");
    // Each tab has its own tip: its page's name; a place without a tab has none.
    const auto inTab = [tabs](int index) { return Point{tabs->TabRect(index).left + 5, 7}; };
    EXPECT_EQ(tabs->ToolTipAt(inTab(0)), "Sheet 1");
    EXPECT_EQ(tabs->ToolTipAt(inTab(2)), "Sheet 3");
    EXPECT_EQ(tabs->ToolTipAt(inTab(4)), "");
    // This point lies to the left of the first tab.
    EXPECT_EQ(tabs->ToolTipAt({5, 7}), "");
    QWidget* widget = WidgetFromHandle(strip);
    const QPoint overSecond(inTab(1).x, 7);
    // Sending the help event straight to the widget avoids waiting for the hover delay. It needs
    // the point both in the widget's and in screen coordinates.
    QHelpEvent help(QEvent::ToolTip, overSecond, widget->mapToGlobal(overSecond));
    QCoreApplication::sendEvent(widget, &help);
    EXPECT_EQ(QToolTip::text(), "Sheet 2");
    // The tip is shared by the whole application, so it is taken down before going on.
    QToolTip::hideText();
    SendMessage(strip, WM_LBUTTONDOWN, 0, MAKELPARAM(inTab(2).x, 7));
    LONG page = -1;
    Control().Document()->GetCurrentPage(&page);
    EXPECT_EQ(page, 2);
    SendMessage(strip, WM_LBUTTONDOWN, 0, MAKELPARAM(inTab(4).x, 7)); // no page there
    Control().Document()->GetCurrentPage(&page);
    EXPECT_EQ(page, 2);
}

TEST_F(View, TheSurfaceShowsBarsViewAndStatusText)
{
    FormSpec spec;
    spec.recordSets = {{"a"}, {"b"}, {"c"}};
    ASSERT_TRUE(Open(spec));
    EXPECT_EQ(Control().StatusText(), "RecordSet: 1 of 3   Repeated Page: none");
    // GetWindowRect answers in screen coordinates; converting them makes the result independent of
    // where the host window stands.
    const auto topOf = [this](HWND child) {
        Rect rect;
        GetWindowRect(child, &rect);
        Point corner{rect.left, rect.top};
        ScreenToClient(ControlWindow(), &corner);
        return corner.y;
    };
    EXPECT_EQ(topOf(Bar(true).GetSafeHwnd()), 0);
    EXPECT_EQ(topOf(Bar(false).GetSafeHwnd()), 27);
    EXPECT_EQ(topOf(Child(CFillView::kChildId)), 56);

    const QImage image = Grab();
    // The pixel positions below hold only for this size, so a different one ends the test here.
    ASSERT_EQ(image.size(), QSize(640, 480));
    // Counts dark pixels in the strip where the status text belongs. Asking for more than 40
    // leaves room for differences between fonts, yet an empty strip fails.
    int ink = 0;
    for (int y = 462; y < 478; ++y)
        for (int x = 202; x < 460; ++x) ink += image.pixelColor(x, y).lightness() < 100;
    EXPECT_GT(ink, 40); // the status text is drawn
}

TEST_F(View, TheZoomDialogOfTheResourceLibrarySetsTheZoom)
{
    ASSERT_TRUE(Open(FormSpec{}));
    Put(DISPID_FILLER_MAGNIFICATION, Variant::R8(1.0));
    // The dialog works in percent and the property in factors: 1.0 arrives as 100, and 250 goes
    // back as 2.5.
    m_answers["CZoomDlg"] = [](void* dialog) {
        auto* zoom = static_cast<CZoomDlg*>(dialog);
        EXPECT_EQ(zoom->percent, 100u);
        return zoom->EnterPercent("250") ? static_cast<int>(IDOK) : static_cast<int>(IDCANCEL);
    };
    Command(34013);
    EXPECT_DOUBLE_EQ(Get(DISPID_FILLER_MAGNIFICATION).AsR8(), 2.5);
    EXPECT_EQ(Get(DISPID_FILLER_ZOOMSTATUS).AsI2(), 0);
}

TEST_F(View, DisplayPropertiesGoToTheDocument)
{
    ASSERT_TRUE(Open(FormSpec{}));
    // Puts the opposite of the present value, so the test holds whatever the default is.
    const bool highlight = Get(DISPID_FILLER_HILIGHTFILLAREAS).AsBool();
    Put(DISPID_FILLER_HILIGHTFILLAREAS, Variant::Bool(!highlight));
    EXPECT_EQ(Control().Document()->GetHighlightFillAreas() != 0, !highlight);
    EXPECT_EQ(Bar(true).IsButtonChecked(34033), !highlight);
    Put(DISPID_FILLER_FILLOUTMODE, Variant::Bool(true));
    EXPECT_TRUE(Get(DISPID_FILLER_FILLOUTMODE).AsBool());
    // The command toggles: the mode was just set to true, so it must now read false.
    Command(32770);
    EXPECT_FALSE(Get(DISPID_FILLER_FILLOUTMODE).AsBool());
    Put(DISPID_FILLER_HILIGHTCOLOR, Variant::I4(0x00FF00));
    EXPECT_EQ(Get(DISPID_FILLER_HILIGHTCOLOR).AsI4(), 0x00FF00);
}

TEST_F(View, NavigationButtonsShowTheirGlyphInTheMiddle)
{
    QWidget* button = WidgetFromHandle(Child(10006));
    const auto grab = [button](bool enabled) {
        EnableWindow(HandleFromWidget(button), enabled);
        return button->grab().toImage();
    };
    const QImage enabled = grab(true);
    const QImage disabled = grab(false);
    // 18 pixels are 4 of margin, 10 of glyph and 4 of margin.
    ASSERT_EQ(enabled.size(), QSize(18, 18));
    // Inside the frame, ink only in the 10 x 10 square 4 pixels from each edge.
    const QColor face = enabled.pixelColor(3, 3);
    // The loops run from 2 to 15, leaving out the two outer pixels on each side where the frame is
    // drawn.
    int inside = 0, outside = 0;
    for (int y = 2; y < 16; ++y)
        for (int x = 2; x < 16; ++x) {
            const bool ink = enabled.pixelColor(x, y) != face;
            (x >= 4 && x < 14 && y >= 4 && y < 14 ? inside : outside) += ink;
        }
    EXPECT_GT(inside, 5);
    EXPECT_EQ(outside, 0);
    EXPECT_NE(enabled, disabled);
}

// The stock BorderStyle draws a single line round the control, or none; other values leave
// it as it was.
TEST_F(View, BorderStyleOneDrawsALineRoundTheControl)
{
    // Looks at one point on each of the four edges; a single one in another colour makes the
    // answer false.
    const auto edgeIsFrame = [this] {
        const QImage image = Grab();
        const QColor frame = filler::SysColour(COLOR_WINDOWFRAME);
        for (const QPoint at :
             {QPoint(0, image.height() / 2), QPoint(image.width() / 2, 0),
              QPoint(image.width() - 1, image.height() / 3), QPoint(image.width() / 3, image.height() - 1)})
            if (image.pixelColor(at) != frame) return false;
        return true;
    };
    EXPECT_EQ(Get(DISPID_FILLER_BORDERSTYLE).AsI2(), 0);
    EXPECT_FALSE(edgeIsFrame());
    ASSERT_EQ(Put(DISPID_FILLER_BORDERSTYLE, plat::Variant::I2(1)), S_OK);
    EXPECT_EQ(Get(DISPID_FILLER_BORDERSTYLE).AsI2(), 1);
    EXPECT_TRUE(edgeIsFrame());
    // The value 7 is not taken over: the property still reads 1.
    Put(DISPID_FILLER_BORDERSTYLE, plat::Variant::I2(7));
    EXPECT_EQ(Get(DISPID_FILLER_BORDERSTYLE).AsI2(), 1);
    Put(DISPID_FILLER_BORDERSTYLE, plat::Variant::I2(0));
    EXPECT_FALSE(edgeIsFrame());
}

// AboutBox runs the control's About dialog, not a message box.
TEST_F(View, AboutBoxRunsTheControlsAboutDialog)
{
    // Counted by reference, so the callback may run only while this test body does.
    int asked = 0;
    m_answers["CFillerAboutDlg"] = [&asked](void*) {
        ++asked;
        return int(plat::IDOK);
    };
    Call(DISPID_FILLER_ABOUTBOX);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(m_messages.empty());
}
