/*
 * Tests windows that exist as a handle with stored state and get a Qt widget only when one is
 * needed. DeferringWindow counts the widgets made for it and can log its destruction messages, so
 * a test can tell a deferred window from a real one and check the order in which windows end. The
 * tests first use such windows by handle alone, then force the widgets by showing, by asking or by
 * adding a child that needs one, and then check which windows are deferred at all. The last two
 * cover a parent widget deleted by Qt and the handle table's answers as handles change.
 */
#include "platform/ui/HandleTable.h"
#include "platform/ui/Messages.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/WindowApi.h"
#include "platform/ui/WindowWidget.h"
#include "platform/ui/tests/RecordingWindow.h"

#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

using namespace plat;
using uitest::RecordingWindow;
using uitest::RunEventsUntil;

namespace {

// Lies in the range above WM_USER that is left to a window class, so no system message has this
// number.
constexpr UINT kDeferredMessage = WM_USER + 0x2C1;

// Handles and the destruction messages they got, in arrival order.
using Log = std::vector<std::pair<HWND, UINT>>;

// A window whose class may defer its widget and that counts the widgets it makes.
class DeferringWindow : public RecordingWindow {
public:
    explicit DeferringWindow(bool defers = true, Log* log = nullptr) : m_defers(defers), m_log(log) {}
    int m_widgetsMade = 0;
    int m_ncDestroyed = 0;

protected:
    bool DefersWidget() const override { return m_defers; }
    // The counter goes up for each widget the window asks for, so 0 at the end of a test proves
    // that it stayed deferred.
    WindowWidget* MakeWidget(QWidget* parent, Qt::WindowFlags flags) override
    {
        ++m_widgetsMade;
        return Window::MakeWidget(parent, flags);
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Logged before the base class handles the message, while the window still knows its
        // handle. A parent's entry thus also comes before those of children that end during its
        // WM_DESTROY.
        if (m_log && (message == WM_DESTROY || message == WM_NCDESTROY)) m_log->emplace_back(GetSafeHwnd(), message);
        return RecordingWindow::WindowProc(message, wParam, lParam);
    }
    void PostNcDestroy() override { ++m_ncDestroyed; }

private:
    bool m_defers;
    Log* m_log;
};

class DeferredWidget : public ::testing::Test {
protected:
    // The host is top-level and not deferred, so its widget exists before a test first counts
    // widgets. It stays hidden until a test shows it.
    void SetUp() override { ASSERT_TRUE(m_host.Create("host", WS_OVERLAPPED, Rect(40, 30, 440, 330), nullptr)); }
    HWND Host() const { return m_host.GetSafeHwnd(); }
    // Counts all widgets of the process, which also catches one made by a path that does not go
    // through MakeWidget.
    static qsizetype Widgets() { return QApplication::allWidgets().size(); }

    RecordingWindow m_host;
};

// ClientToScreen changes the point in place; the parameter is a copy, so the caller's point stays
// as it was.
Point ScreenOf(HWND hwnd, Point client)
{
    ClientToScreen(hwnd, &client);
    return client;
}

} // namespace

TEST_F(DeferredWidget, HiddenWindowAndChildAnswerByHandleWithoutWidgets)
{
    const qsizetype before = Widgets();
    DeferringWindow parent;
    DeferringWindow child;
    DeferringWindow scrolled;
    ASSERT_TRUE(parent.Create("label", WS_CHILD, Rect(10, 20, 110, 70), Host(), 7));
    // Under a parent without a widget, even a visible child waits for it.
    ASSERT_TRUE(child.Create("inner", WS_CHILD | WS_VISIBLE, Rect(1, 2, 31, 22), parent.GetSafeHwnd(), 9));
    ASSERT_TRUE(scrolled.Create("", WS_CHILD, Rect(0, 30, 10, 40), parent.GetSafeHwnd(), 10));
    const HWND p = parent.GetSafeHwnd();
    const HWND c = child.GetSafeHwnd();
    EXPECT_EQ(parent.Count(WM_CREATE), 1);
    EXPECT_EQ(child.Count(WM_CREATE), 1);

    EXPECT_EQ(GetParent(p), Host());
    EXPECT_EQ(GetParent(c), p);
    EXPECT_EQ(GetDlgItem(Host(), 7), p);
    EXPECT_EQ(GetDlgItem(p, 9), c);
    EXPECT_EQ(GetDlgCtrlID(c), 9);
    // Children are listed in the order they were created.
    EXPECT_EQ(HandleTable::Instance().ChildrenOf(p), (std::vector<HWND>{c, scrolled.GetSafeHwnd()}));
    EXPECT_FALSE(IsWindowVisible(p));
    // The child has WS_VISIBLE, but its parent is hidden, and visibility takes the whole chain of
    // parents.
    EXPECT_FALSE(IsWindowVisible(c));

    EXPECT_EQ(GetWindowText(p), "label");
    EXPECT_TRUE(SetWindowText(p, "renamed"));
    EXPECT_EQ(GetWindowText(p), "renamed");
    EXPECT_TRUE(IsWindowEnabled(c));
    // The return value tells whether the window was disabled before: FALSE for this first call,
    // TRUE for the one that enables it again.
    EXPECT_FALSE(EnableWindow(c, FALSE));
    EXPECT_FALSE(IsWindowEnabled(c));
    EXPECT_TRUE(EnableWindow(c, TRUE));

    // The size comes from the creation rectangle: 110 - 10 = 100 wide and 70 - 20 = 50 high, with
    // the origin moved to 0.
    EXPECT_EQ(parent.GetClientRect(), Rect(0, 0, 100, 50));
    EXPECT_EQ(parent.ClientArea(), Rect(0, 0, 100, 50));
    // Hosts lay out on WM_SIZE: it arrives as the widget's resize would send it.
    ASSERT_TRUE(MoveWindow(p, 5, 6, 300, 40, TRUE));
    ASSERT_NE(parent.Last(WM_SIZE), nullptr);
    EXPECT_EQ(parent.Last(WM_SIZE)->lParam, MAKELPARAM(300, 40));
    EXPECT_EQ(parent.Last(WM_MOVE)->lParam, MAKELPARAM(5, 6));
    EXPECT_EQ(parent.GetClientRect(), Rect(0, 0, 300, 40));
    ASSERT_TRUE(SetWindowPos(p, nullptr, 0, 0, 120, 30, SWP_NOMOVE | SWP_NOZORDER));
    EXPECT_EQ(parent.Last(WM_SIZE)->lParam, MAKELPARAM(120, 30));
    // SWP_NOMOVE makes the call ignore its 0, 0, so the one WM_MOVE so far is still that of the
    // MoveWindow before it.
    EXPECT_EQ(parent.Count(WM_MOVE), 1);
    ASSERT_TRUE(MoveWindow(p, 8, 9, 120, 30, TRUE));
    // Only the position changed, from (5, 6) to (8, 9), so no third WM_SIZE may come.
    EXPECT_EQ(parent.Count(WM_SIZE), 2);

    // Screen positions go through the parents.
    Rect onScreen;
    ASSERT_TRUE(GetWindowRect(c, &onScreen));
    // The parent lies at (8, 9) in the host and the child at (1, 2) in the parent, so the child
    // starts at (9, 11) of the host's client area. The host's own place is asked for, not assumed,
    // because the window system may choose it.
    const Point origin = ScreenOf(Host(), Point(8 + 1, 9 + 2));
    EXPECT_EQ(onScreen, Rect(origin.x, origin.y, origin.x + 30, origin.y + 20));
    EXPECT_EQ(ScreenOf(c, Point(3, 4)), Point(origin.x + 3, origin.y + 4));
    Point back(origin.x + 3, origin.y + 4);
    ASSERT_TRUE(ScreenToClient(c, &back));
    EXPECT_EQ(back, Point(3, 4));
    // Scrolling the whole area moves the child windows with it.
    EXPECT_TRUE(ScrollWindow(p, 2, -1));
    ASSERT_TRUE(GetWindowRect(c, &onScreen));
    EXPECT_EQ(onScreen.left, origin.x + 2);
    EXPECT_EQ(onScreen.top, origin.y - 1);

    // With no widget there is nothing to paint, yet both calls report success and must not make
    // one.
    EXPECT_TRUE(InvalidateRect(p, nullptr, TRUE));
    EXPECT_TRUE(UpdateWindow(p));
    // Keyboard focus belongs to widgets, so a deferred window cannot take it, and asking must not
    // make a widget either.
    SetFocus(c);
    EXPECT_NE(GetFocus(), c);
    // FALSE because the window was hidden already; hiding it again is no reason for a widget.
    EXPECT_FALSE(ShowWindow(p, SW_HIDE));

    // None of the calls above may have made a widget, neither through the windows themselves nor
    // by any other way.
    EXPECT_EQ(parent.m_widgetsMade + child.m_widgetsMade + scrolled.m_widgetsMade, 0);
    EXPECT_EQ(Widgets(), before);
}

TEST_F(DeferredWidget, MessagesTimersAndDestructionWorkWithoutWidgets)
{
    const qsizetype before = Widgets();
    Log log;
    DeferringWindow parent(true, &log);
    DeferringWindow child(true, &log);
    ASSERT_TRUE(parent.Create("", WS_CHILD, Rect(0, 0, 50, 20), Host()));
    ASSERT_TRUE(child.Create("", WS_CHILD, Rect(0, 0, 50, 20), parent.GetSafeHwnd()));
    const HWND p = parent.GetSafeHwnd();
    const HWND c = child.GetSafeHwnd();

    // The answer is the argument plus one, so 41 has to come back as 42, which proves that the
    // handler's result reaches the sender.
    child.answers[kDeferredMessage] = [](WPARAM wParam, LPARAM) { return static_cast<LRESULT>(wParam + 1); };
    EXPECT_EQ(SendMessage(c, kDeferredMessage, 41), 42);
    ASSERT_TRUE(PostMessage(c, kDeferredMessage, 1, 0));
    ASSERT_EQ(child.SetTimer(5, 1), 5u);
    // Two messages are expected, the one sent above and the one posted. The timer may fire more
    // than once before the loop ends, hence at least one.
    ASSERT_TRUE(RunEventsUntil([&] { return child.Count(kDeferredMessage) == 2 && child.Count(WM_TIMER) >= 1; }));
    EXPECT_EQ(child.Last(WM_TIMER)->wParam, 5u);
    EXPECT_TRUE(child.KillTimer(5));

    ASSERT_TRUE(DestroyWindow(p));
    // WM_DESTROY goes from the parent down and WM_NCDESTROY from the child up: the parent's last
    // message comes when its child has already ended.
    EXPECT_EQ(log, (Log{{p, WM_DESTROY}, {c, WM_DESTROY}, {c, WM_NCDESTROY}, {p, WM_NCDESTROY}}));
    EXPECT_FALSE(IsWindow(p));
    EXPECT_FALSE(IsWindow(c));
    EXPECT_EQ(parent.m_ncDestroyed + child.m_ncDestroyed, 2);
    EXPECT_EQ(parent.m_widgetsMade + child.m_widgetsMade, 0);
    EXPECT_EQ(Widgets(), before);

    // The same object creates again.
    ASSERT_TRUE(parent.Create("", WS_CHILD, Rect(0, 0, 50, 20), Host()));
    // The object is used again, but its old handle is not: code that kept p must not reach the new
    // window.
    EXPECT_NE(parent.GetSafeHwnd(), p);
}

TEST_F(DeferredWidget, ShowingMakesTheWidgetsFromTheStoredState)
{
    DeferringWindow parent;
    DeferringWindow shown;
    DeferringWindow hidden;
    ASSERT_TRUE(parent.Create("label", WS_CHILD, Rect(10, 20, 110, 70), Host(), 7));
    ASSERT_TRUE(shown.Create("", WS_CHILD | WS_VISIBLE, Rect(1, 2, 31, 22), parent.GetSafeHwnd(), 1));
    ASSERT_TRUE(hidden.Create("", WS_CHILD, Rect(0, 30, 20, 40), parent.GetSafeHwnd(), 2));
    const HWND p = parent.GetSafeHwnd();
    // These changes are made while there is only stored state; the widgets must later start from
    // them and not from the values given to Create.
    MoveWindow(p, 15, 25, 100, 50, TRUE);
    SetWindowText(p, "renamed");
    EnableWindow(hidden.GetSafeHwnd(), FALSE);
    // Kept for comparison: making the widgets must neither reorder the children nor list one
    // twice.
    const auto children = HandleTable::Instance().ChildrenOf(p);

    // The host has to be shown too, or the windows inside it would not count as visible below.
    ShowWindow(Host(), SW_SHOW);
    ShowWindow(p, SW_SHOW);
    // The hidden child gets its widget as well: once a parent has one, its deferred children get
    // theirs with it.
    EXPECT_EQ(parent.m_widgetsMade + shown.m_widgetsMade + hidden.m_widgetsMade, 3);
    QWidget* widget = parent.GetWidget();
    ASSERT_NE(widget, nullptr);
    // The handle outlives the change, so code that stored it before the widget existed still
    // reaches the same window.
    EXPECT_EQ(parent.GetSafeHwnd(), p);
    EXPECT_EQ(HandleFromWidget(widget), p);
    EXPECT_EQ(widget->parentWidget(), m_host.GetWidget());
    EXPECT_EQ(widget->geometry(), QRect(15, 25, 100, 50));
    EXPECT_EQ(widget->windowTitle(), "renamed");
    EXPECT_EQ(shown.GetWidget()->parentWidget(), widget);
    // The edges 1, 2, 31, 22 become a width of 30 and a height of 20, as QRect takes a size and
    // not the far corner.
    EXPECT_EQ(shown.GetWidget()->geometry(), QRect(1, 2, 30, 20));
    EXPECT_TRUE(IsWindowVisible(p));
    EXPECT_TRUE(IsWindowVisible(shown.GetSafeHwnd()));
    EXPECT_FALSE(IsWindowVisible(hidden.GetSafeHwnd()));
    EXPECT_FALSE(IsWindowEnabled(hidden.GetSafeHwnd()));

    EXPECT_EQ(GetParent(p), Host());
    EXPECT_EQ(GetParent(shown.GetSafeHwnd()), p);
    EXPECT_EQ(GetDlgItem(p, 2), hidden.GetSafeHwnd());
    EXPECT_EQ(HandleTable::Instance().ChildrenOf(p), children);

    // From now on the handle functions act on the widgets, whose events bring the messages.
    MoveWindow(shown.GetSafeHwnd(), 3, 4, 50, 10, TRUE);
    EXPECT_EQ(shown.GetWidget()->geometry(), QRect(3, 4, 50, 10));
    EXPECT_EQ(shown.Last(WM_SIZE)->lParam, MAKELPARAM(50, 10));
    SetWindowText(p, "again");
    EXPECT_EQ(widget->windowTitle(), "again");
    ShowWindow(p, SW_HIDE);
    EXPECT_FALSE(widget->isVisible());
    // Hiding keeps the widget; the window does not go back to the deferred state and make a second
    // one later.
    EXPECT_EQ(parent.m_widgetsMade, 1);
    EXPECT_TRUE(parent.DestroyWindow());
    EXPECT_FALSE(IsWindow(shown.GetSafeHwnd()));
}

TEST_F(DeferredWidget, AskingForTheWidgetOrAChildThatNeedsOneMakesTheParentsFirst)
{
    // The widget asked for: the deferred parent's comes first, the child's goes into it.
    DeferringWindow parent;
    DeferringWindow child;
    ASSERT_TRUE(parent.Create("", WS_CHILD, Rect(0, 0, 100, 50), Host()));
    ASSERT_TRUE(child.Create("", WS_CHILD, Rect(0, 0, 10, 10), parent.GetSafeHwnd()));
    QWidget* childWidget = WidgetFromHandle(child.GetSafeHwnd());
    ASSERT_NE(childWidget, nullptr);
    // WidgetOf only looks up and makes nothing, unlike WidgetFromHandle, so a widget found here
    // was already made on the child's account.
    EXPECT_EQ(childWidget->parentWidget(), HandleTable::Instance().WidgetOf(parent.GetSafeHwnd()));
    EXPECT_EQ(parent.m_widgetsMade + child.m_widgetsMade, 2);

    // A child whose class does not defer, or a scroll-bar control, needs its parent's widget.
    for (int kind = 0; kind < 2; ++kind) {
        SCOPED_TRACE(kind);
        DeferringWindow host;
        DeferringWindow sibling;
        ASSERT_TRUE(host.Create("", WS_CHILD, Rect(0, 0, 100, 50), Host()));
        ASSERT_TRUE(sibling.Create("", WS_CHILD, Rect(0, 0, 10, 10), host.GetSafeHwnd(), 1));
        DeferringWindow plain(false);
        ScrollBar bar;
        // Round 0 creates a window whose class refuses to defer, round 1 a scroll bar. Both get
        // identifier 2, so the checks below serve either.
        const bool created = kind == 0
                                 ? plain.Create("", WS_CHILD, Rect(0, 0, 10, 10), host.GetSafeHwnd(), 2)
                                 : bar.Create(DWORD{WS_CHILD} | SBS_VERT, Rect(0, 0, 10, 10), host.GetSafeHwnd(), 2);
        ASSERT_TRUE(created);
        QWidget* hostWidget = HandleTable::Instance().WidgetOf(host.GetSafeHwnd());
        ASSERT_NE(hostWidget, nullptr);
        EXPECT_EQ(WidgetFromHandle(GetDlgItem(host.GetSafeHwnd(), 2))->parentWidget(), hostWidget);
        // The deferred siblings get theirs with the parent's.
        EXPECT_EQ(sibling.m_widgetsMade, 1);
        EXPECT_EQ(HandleTable::Instance().ChildrenOf(host.GetSafeHwnd()).size(), 2u);
    }
}

TEST_F(DeferredWidget, OnlyHiddenChildWindowsOfClassesThatOptInAreDeferred)
{
    // Stands by as a hidden sibling of most windows made below; creating those in the host must
    // not give it a widget.
    DeferringWindow deferredParent;
    ASSERT_TRUE(deferredParent.Create("", WS_CHILD, Rect(0, 0, 100, 50), Host()));
    struct Case {
        const char* name;
        bool defers;
        DWORD style;
        bool desktop;
        bool deferred;
    };
    // The first two rows meet all the conditions for deferring; each later one fails a condition,
    // by its class, its visibility, its own scroll bars or not being a child window.
    const Case cases[] = {
        {"hidden child", true, WS_CHILD, false, true},
        {"hidden child of the desktop", true, WS_CHILD, true, true},
        {"class that does not opt in", false, WS_CHILD, false, false},
        {"visible child", true, WS_CHILD | WS_VISIBLE, false, false},
        {"own horizontal bar", true, WS_CHILD | WS_HSCROLL, false, false},
        {"own vertical bar", true, WS_CHILD | WS_VSCROLL, false, false},
        {"popup", true, WS_POPUP, false, false},
        {"top-level", true, WS_OVERLAPPED, true, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        DeferringWindow window(test.defers);
        ASSERT_TRUE(window.Create("", test.style, Rect(0, 0, 10, 10), test.desktop ? GetDesktopWindow() : Host()));
        EXPECT_EQ(window.m_widgetsMade, test.deferred ? 0 : 1);
        // Checked from the table's side as well: a deferred window has no widget there, and
        // looking does not make one.
        EXPECT_EQ(HandleTable::Instance().WidgetOf(window.GetSafeHwnd()) == nullptr, test.deferred);
    }
    EXPECT_EQ(deferredParent.m_widgetsMade, 0);

    // A child of the desktop has no parent to ask, deferred or not, and its widget is a window.
    DeferringWindow helper;
    ASSERT_TRUE(helper.Create("", WS_CHILD, Rect(5, 6, 15, 16), GetDesktopWindow()));
    // The desktop was given as the parent but is not reported as one, so the creation rectangle is
    // a screen position and comes back unchanged.
    EXPECT_EQ(GetParent(helper.GetSafeHwnd()), nullptr);
    Rect onScreen;
    ASSERT_TRUE(GetWindowRect(helper.GetSafeHwnd(), &onScreen));
    EXPECT_EQ(onScreen, Rect(5, 6, 15, 16));
    ASSERT_NE(helper.GetWidget(), nullptr);
    EXPECT_TRUE(helper.GetWidget()->isWindow());
}

TEST_F(DeferredWidget, DeferredChildrenEndWhenQtDeletesTheirParentsWidget)
{
    Log log;
    DeferringWindow child(true, &log);
    ASSERT_TRUE(child.Create("", WS_CHILD, Rect(0, 0, 10, 10), Host()));
    const HWND c = child.GetSafeHwnd();
    // Deleted directly, not through DestroyWindow. The child has no widget that Qt could delete
    // along with the host's, so its end and both messages have to come from the handle side.
    delete m_host.GetWidget();
    EXPECT_FALSE(IsWindow(c));
    EXPECT_EQ(log, (Log{{c, WM_DESTROY}, {c, WM_NCDESTROY}}));

    // And with a bare widget's handle as their parent.
    auto* bare = new QWidget;
    DeferringWindow orphan;
    // HandleFromWidget gives a handle to a widget that no Window object stands behind.
    ASSERT_TRUE(orphan.Create("", WS_CHILD, Rect(0, 0, 10, 10), HandleFromWidget(bare)));
    delete bare;
    EXPECT_EQ(orphan.GetSafeHwnd(), nullptr);
    EXPECT_EQ(orphan.m_widgetsMade, 0);
}

TEST_F(DeferredWidget, DeferredStateAskedAgainFollowsEveryChangeOfItsHandle)
{
    HandleTable& table = HandleTable::Instance();
    // On the heap, so that the window object can be ended in the middle of the test.
    auto first = std::make_unique<DeferringWindow>();
    DeferringWindow second;
    ASSERT_TRUE(first->Create("a", WS_CHILD, Rect(0, 0, 10, 10), Host()));
    ASSERT_TRUE(second.Create("b", WS_CHILD, Rect(0, 0, 20, 20), Host()));
    const HWND a = first->GetSafeHwnd();
    const HWND b = second.GetSafeHwnd();
    DeferredWindow* stateOfA = table.DeferredOf(a);
    ASSERT_NE(stateOfA, nullptr);
    EXPECT_EQ(table.DeferredOf(a), stateOfA); // asked twice in a row
    // Asking for b in between and then for a again shows that an answer remembered for one handle
    // is not given for another.
    EXPECT_EQ(table.DeferredOf(b)->m_text, "b");
    EXPECT_EQ(table.DeferredOf(a)->m_text, "a");

    // Given its widget, the window has no deferred state, asked once or again.
    ASSERT_NE(second.GetWidget(), nullptr);
    // Asked twice because the absence of a state may be remembered too, and the second answer must
    // be the same.
    EXPECT_EQ(table.DeferredOf(b), nullptr);
    EXPECT_EQ(table.DeferredOf(b), nullptr);
    EXPECT_EQ(table.DeferredOf(a), stateOfA);

    // Ended right after being asked for: its handle answers nothing, and a window made next
    // gets a handle of its own with its own state.
    first.reset();
    EXPECT_EQ(table.DeferredOf(a), nullptr);
    DeferringWindow third;
    ASSERT_TRUE(third.Create("c", WS_CHILD, Rect(0, 0, 30, 30), Host()));
    // With a reused handle, someone still holding a would be given the state of the third window.
    EXPECT_NE(third.GetSafeHwnd(), a);
    EXPECT_EQ(table.DeferredOf(a), nullptr);
    ASSERT_NE(table.DeferredOf(third.GetSafeHwnd()), nullptr);
    EXPECT_EQ(table.DeferredOf(third.GetSafeHwnd())->m_text, "c");

    // Another thread keeps its own last answer and sees the same table.
    const HWND c = third.GetSafeHwnd();
    // Starts as a non-null value that is only overwritten and never followed, so a thread that
    // stored nothing would fail the comparison.
    DeferredWindow* fromThread = stateOfA;
    // join ends the thread before the result is read, so the two threads never touch the variable
    // at once.
    std::thread([&] { fromThread = table.DeferredOf(c); }).join();
    EXPECT_EQ(fromThread, table.DeferredOf(c));
    third.DestroyWindow();
    std::thread([&] { fromThread = table.DeferredOf(c); }).join();
    EXPECT_EQ(fromThread, nullptr);
    // This thread asked for c just before the window was destroyed; the answer remembered then
    // must not be given now.
    EXPECT_EQ(table.DeferredOf(c), nullptr);
}
