// The control as a host finds it before and after a form: its neutral answers, its
// children and its layout.
#include "controls/filler/CFillView.h"
#include "controls/filler/CPageStatusWnd.h"
#include "controls/filler/CVlxFillerCtrl.h"
#include "controls/filler/FillerToolBar.h"
#include "controls/filler/tests/FillerHost.h"
#include "platform/com/Runtime.h"
#include "platform/com/Server.h"
#include "platform/ui/WindowApi.h"

#include <algorithm>

#include <QAction>
#include <QList>
#include <QFile>
#include <QWidget>

using namespace plat;
using namespace fillertest;

namespace {

// The child's place in its parent's client coordinates. GetWindowRect answers in screen
// coordinates, so the corner is converted and the size added back: a child 20 by 10 at screen
// (110, 70), in a parent whose client area starts at (100, 50), gives {10, 20, 30, 30}.
Rect ChildRect(HWND parent, HWND child)
{
    Rect rect;
    GetWindowRect(child, &rect);
    Point corner{rect.left, rect.top};
    ScreenToClient(parent, &corner);
    return {corner.x, corner.y, corner.x + rect.Width(), corner.y + rect.Height()};
}

// The cast is unchecked, so the handle must belong to a CPageStatusWnd.
int TabsStripWidth(plat::HWND strip)
{
    return static_cast<CPageStatusWnd*>(plat::Window::FromHandle(strip))->StripWidth();
}

} // namespace

using EmptyControl = FillerHostTest;

TEST_F(EmptyControl, AnswersNeutrallyAndDisablesEveryButton)
{
    EXPECT_TRUE(CallBool(DISPID_FILLER_ISEMPTY));
    EXPECT_EQ(CallLong(DISPID_FILLER_GETRECORDSETCOUNT), 0);
    EXPECT_DOUBLE_EQ(Get(DISPID_FILLER_MAGNIFICATION).AsR8(), 1.0);
    EXPECT_EQ(Get(DISPID_FILLER_HILIGHTCOLOR).AsI4(), 0x80FFFF);
    EXPECT_EQ(Get(DISPID_FILLER_ZOOMSTATUS).AsI2(), 2);
    EXPECT_FALSE(Get(DISPID_FILLER_RECORDSETLOCKED).AsBool());
    EXPECT_FALSE(CallBool(DISPID_FILLER_ISLOCKED));
    EXPECT_TRUE(CallBool(DISPID_FILLER_ISFILLABLE));
    // Without a form the put is ignored, and the mode still reads 0.
    Put(DISPID_FILLER_WORKINGMODE, Variant::I2(1));
    EXPECT_EQ(Get(DISPID_FILLER_WORKINGMODE).AsI2(), 0);
    // Closing with nothing open counts as success, while saving fails and must not leave a file
    // behind.
    EXPECT_TRUE(CallBool(DISPID_FILLER_CLOSEFILE));
    EXPECT_FALSE(CallBool(DISPID_FILLER_SAVEFILE, {Variant::Str(TempPath("never.vlx"))}));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(TempPath("never.vlx"))));

    for (const bool main : {true, false}) {
        const auto& buttons = main ? filler::MainBarButtons() : filler::RecordSetBarButtons();
        for (const auto& button : buttons) {
            // Entries with command 0 have no button state to ask for.
            if (button.command) {
                EXPECT_FALSE(Bar(main).IsButtonEnabled(button.command)) << button.command;
            }
        }
    }
    EXPECT_EQ(ZoomText(), "");
    for (int id = 10004; id <= 10008; ++id) EXPECT_FALSE(IsWindowEnabled(Child(id))) << id;
    // Disabled or not, every child carries the tip its string gives.
    const struct {
        bool main;
        UINT command;
        const char* tip;
    } barTips[] = {{true, 57606, "Setup Printer"},
                   {true, 34015, "Zoom Out"},
                   {false, 32781, "If current Record Set is locked"},
                   {false, 34029, "Last Record Set"},
                   {false, 32777, "Export Data"}};
    for (const auto& t : barTips) {
        const QList<QAction*> actions = Bar(t.main).GetWidget()->actions();
        const auto action =
            std::find_if(actions.begin(), actions.end(), [&](QAction* a) { return a->data().toUInt() == t.command; });
        // Stops the test before the end iterator would be dereferenced below.
        ASSERT_NE(action, actions.end()) << t.command;
        EXPECT_EQ((*action)->toolTip().toStdString(), t.tip);
    }
    const char* navTips[] = {"First Page", "Previous Page", "Next Page", "Last Page", "Page Setup"};
    // The tips are in the order of the child identifiers: 10004 is "First Page" and 10008 "Page
    // Setup".
    for (int i = 0; i < 5; ++i) EXPECT_EQ(WidgetFromHandle(Child(10004 + i))->toolTip().toStdString(), navTips[i]);
    // Methods that need a form return at once.
    for (const DISPID id : {DISPID_FILLER_APPENDRECORDSET, DISPID_FILLER_SEARCH, DISPID_FILLER_SORT,
                            DISPID_FILLER_PRINT, DISPID_FILLER_PRINTPREVIEW, DISPID_FILLER_MOVENEXT})
        Call(id);
    // Covers the whole test so far: neither the refused puts nor the close of an empty control may
    // fire an event.
    EXPECT_TRUE(TakeEvents().empty());
    EXPECT_TRUE(CallBool(DISPID_FILLER_ISEMPTY));
}

TEST_F(EmptyControl, LaysOutItsChildrenWithAndWithoutToolBars)
{
    const HWND self = ControlWindow();
    // Rectangles are left, top, right, bottom. The view, the scroll bar and the button column
    // share edges: the bar ends at 370 where the first button starts, and with 18 pixels a button
    // the fifth starts at 370 + 4 * 18 = 442 and ends at 460, level with the view.
    EXPECT_EQ(ChildRect(self, Child(CFillView::kChildId)), (Rect{2, 56, 620, 460}));
    EXPECT_EQ(ChildRect(self, Child(59920)), (Rect{620, 56, 638, 370}));
    EXPECT_EQ(ChildRect(self, Child(10004)), (Rect{620, 370, 638, 388}));
    EXPECT_EQ(ChildRect(self, Child(10008)), (Rect{620, 442, 638, 460}));
    // The page tabs are as wide as their font needs, never narrower than 196 pixels.
    const int tabsRight = std::max(198, 2 + TabsStripWidth(Child(CPageStatusWnd::kChildId)) + 4);
    EXPECT_EQ(ChildRect(self, Child(10010)), (Rect{2, 462, tabsRight, 477}));
    const Rect horz = ChildRect(self, Child(59904));
    EXPECT_EQ(horz.right, 620);
    EXPECT_EQ(horz.top, 460);
    // The left edge depends on the font's width, so it is only bounded here.
    EXPECT_GT(horz.left, 198);
    EXPECT_FALSE(IsWindowVisible(Child(10009)));

    Put(DISPID_FILLER_SHOWTOOLBAR, Variant::Bool(false));
    EXPECT_FALSE(Get(DISPID_FILLER_SHOWTOOLBAR).AsBool());
    // Hiding the bars gives their 54 pixels to the view and the scroll bar, whose tops move from
    // 56 to 2.
    EXPECT_EQ(ChildRect(self, Child(CFillView::kChildId)).top, 2);
    EXPECT_EQ(ChildRect(self, Child(59920)).top, 2);
}

TEST(FillerCreation, FailsWhenAChildCannotBeMade)
{
    // Without the print control the control's window is refused.
    const vlxtest::ScopedEmptyClassKeys keys;
    // The control itself is registered inside the emptied keys, so its ProgID is found and the
    // refusal comes from a child.
    com::RegisterInProcessClass(CLSID_VlxFillerCtrl, ProgId_VellumixControl, &com::CreateObject<CVlxFillerCtrl>);
    Window parent;
    ASSERT_TRUE(parent.Create("host", WS_OVERLAPPED, Rect{0, 0, 640, 480}, nullptr));
    ControlSite site;
    EXPECT_FALSE(site.CreateControl(ProgId_VellumixControl, "Filler", WS_CHILD, Rect{0, 0, 640, 480},
                                    parent.GetSafeHwnd(), 100));
    // Undone while the emptied keys are still in force, since they were declared first and are
    // destroyed last.
    parent.DestroyWindow();
    com::UnregisterInProcessClass(CLSID_VlxFillerCtrl);
}

TEST_F(EmptyControl, HelpHitTestNamesTheChildUnderThePoint)
{
    const auto hit = [this](int x, int y) {
        return static_cast<int>(SendMessage(ControlWindow(), WM_HELPHITTEST, 0, MAKELPARAM(x, y)));
    };
    // The points are client coordinates chosen from the layout checked above: (625, 375) falls in
    // the first button's {620, 370, 638, 388}.
    EXPECT_EQ(hit(300, 200), CFillView::kChildId);
    EXPECT_EQ(hit(625, 375), 10004);
    EXPECT_EQ(hit(50, 470), 10010);
    // The neighbour starts where the tabs end, which varies with the font, so the point is taken
    // 30 pixels beyond that computed edge.
    EXPECT_EQ(hit(std::max(198, 2 + TabsStripWidth(Child(CPageStatusWnd::kChildId)) + 4) + 30, 470), 10011);
    // This point is above the view's top of 56, in the tool bars' band, where no child is named
    // and the answer is 0.
    EXPECT_EQ(hit(630, 20), 0);
}
