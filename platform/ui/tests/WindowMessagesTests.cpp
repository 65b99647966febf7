/*
 * These tests pin down how messages travel between handles and windows: sent ones run the handler
 * at once and return its result, posted ones wait for the event loop, and both are refused or
 * dropped once the window is gone. Recording windows supply scripted answers and keep what they
 * received, even after their handle has ended. The later tests cover the order of destruction,
 * widgets deleted by Qt, timers and modal loops. Checks on queued messages and timers must pump
 * events first, or they would pass or fail without anything having been delivered.
 */
#include "platform/ui/Messages.h"
#include "platform/ui/WindowApi.h"
#include "platform/ui/tests/RecordingWindow.h"

#include <QWidget>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace plat;
using uitest::RecordingWindow;
using uitest::RunEventsUntil;

namespace {

// The value lies above WM_USER, in the range for private messages, so default handling gives it no
// meaning of its own. The next value up serves as a second test message.
constexpr UINT kTestMessage = WM_USER + 0x4B0;

// The window is created without WS_VISIBLE, since message delivery does not depend on being shown.
std::unique_ptr<RecordingWindow> MakeTopLevel()
{
    auto window = std::make_unique<RecordingWindow>();
    EXPECT_TRUE(window->Create("top", WS_OVERLAPPED, Rect(0, 0, 200, 100), nullptr));
    return window;
}

} // namespace

TEST(WindowMessages, SentMessageReachesHandlerAndReturnsItsResult)
{
    auto window = MakeTopLevel();
    // The result mixes both parameters so that swapping or losing one shows up: 4 * 10 + 2 gives
    // 42.
    window->answers[kTestMessage] = [](WPARAM wParam, LPARAM lParam) {
        return static_cast<LRESULT>(wParam * 10 + lParam);
    };
    const HWND hwnd = window->GetSafeHwnd();
    ASSERT_TRUE(IsWindow(hwnd));
    EXPECT_EQ(SendMessage(hwnd, kTestMessage, 4, 2), 42);
    ASSERT_NE(window->Last(kTestMessage), nullptr);
    EXPECT_EQ(window->Last(kTestMessage)->wParam, 4u);
    // Pointer-sized parameters pass through whole.
    int payload = 7;
    // Passing the address of a local works because a sent message is handled before SendMessage
    // returns. A posted one could outlive the variable.
    window->answers[kTestMessage + 1] = [](WPARAM, LPARAM lParam) {
        return static_cast<LRESULT>(*reinterpret_cast<int*>(lParam));
    };
    EXPECT_EQ(SendMessage(hwnd, kTestMessage + 1, 0, reinterpret_cast<LPARAM>(&payload)), 7);
}

TEST(WindowMessages, PostedMessageArrivesAfterTheEventLoopTurns)
{
    auto window = MakeTopLevel();
    EXPECT_TRUE(PostMessage(window->GetSafeHwnd(), kTestMessage, 1, 2));
    // Posting must not call the handler directly, so nothing is recorded until events are
    // processed.
    EXPECT_EQ(window->Count(kTestMessage), 0);
    ASSERT_TRUE(RunEventsUntil([&] { return window->Count(kTestMessage) == 1; }));
    EXPECT_EQ(window->Last(kTestMessage)->lParam, 2);
}

TEST(WindowMessages, MessagesToADestroyedWindowAreDropped)
{
    auto window = MakeTopLevel();
    const HWND hwnd = window->GetSafeHwnd();
    window->answers[kTestMessage] = [](WPARAM, LPARAM) { return LRESULT{5}; };
    // This message is still queued when the window is destroyed, which tests the drop at delivery
    // time. The later PostMessage tests the refusal at posting time.
    ASSERT_TRUE(PostMessage(hwnd, kTestMessage, 0, 0));
    ASSERT_TRUE(window->DestroyWindow());
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(SendMessage(hwnd, kTestMessage, 0, 0), 0);
    EXPECT_FALSE(PostMessage(hwnd, kTestMessage, 0, 0));
    // Pumping the queue gives the pending message its chance to arrive. Without it, the count of 0
    // would prove nothing.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(window->Count(kTestMessage), 0);

    // A new window never gets the old handle, so stale handles stay dead.
    ASSERT_TRUE(window->Create("again", WS_OVERLAPPED, Rect(0, 0, 10, 10), nullptr));
    EXPECT_NE(window->GetSafeHwnd(), hwnd);
    EXPECT_FALSE(IsWindow(hwnd));
    // Handles that were never windows are answered safely too.
    EXPECT_FALSE(IsWindow(nullptr));
    EXPECT_FALSE(IsWindow(reinterpret_cast<HWND>(0xDEAD0)));
    EXPECT_EQ(SendMessage(reinterpret_cast<HWND>(0xDEAD0), kTestMessage), 0);
    Rect rect;
    EXPECT_FALSE(GetClientRect(reinterpret_cast<HWND>(0xDEAD0), &rect));
}

TEST(WindowMessages, AMessageForEachValueArrivesInOrderUntilItsWindowEnds)
{
    // Every value in order, to the window the handle names even when a handler makes another
    // window on the way.
    auto window = MakeTopLevel();
    std::unique_ptr<RecordingWindow> made;
    window->answers[kTestMessage] = [&](WPARAM wParam, LPARAM) {
        // The value 2 occurs twice in the list, and the check on made keeps the second one from
        // replacing the window.
        if (wParam == 2 && !made) made = MakeTopLevel();
        return LRESULT{0};
    };
    const std::vector<LONG> values{7, 2, -1, 2, 9};
    SendMessageEach(window->GetSafeHwnd(), kTestMessage, values, 3);
    std::vector<WPARAM> got;
    for (const uitest::Message& m : window->received) {
        if (m.message != kTestMessage) continue;
        got.push_back(m.wParam);
        EXPECT_EQ(m.lParam, 3);
    }
    // Converting -1 to the unsigned parameter type sets all its bits, so a negative value must
    // arrive sign-extended to full width.
    EXPECT_EQ(got, (std::vector<WPARAM>{7, 2, static_cast<WPARAM>(LONG{-1}), 2, 9}));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Count(kTestMessage), 0);

    // A handler that ends the window drops the rest, as single messages to its handle are.
    window->received.clear();
    window->answers[kTestMessage] = [&](WPARAM wParam, LPARAM) {
        if (wParam == 2) window->DestroyWindow();
        return LRESULT{0};
    };
    const HWND hwnd = window->GetSafeHwnd();
    SendMessageEach(hwnd, kTestMessage, values, 0);
    // Only 7 and 2 arrive. The handler destroys the window on 2, so -1, the second 2 and 9 are
    // dropped.
    EXPECT_EQ(window->Count(kTestMessage), 2);
    EXPECT_FALSE(IsWindow(hwnd));
    SendMessageEach(hwnd, kTestMessage, values, 0);
    EXPECT_EQ(window->Count(kTestMessage), 2);
}

TEST(WindowMessages, CloseDestroysParentThenChildrenAndCreationCanBeRefused)
{
    auto parent = MakeTopLevel();
    RecordingWindow child;
    ASSERT_TRUE(child.Create("child", WS_CHILD | WS_VISIBLE, Rect(5, 5, 50, 30), parent->GetSafeHwnd(), 7));
    EXPECT_EQ(child.Count(WM_CREATE), 1);
    EXPECT_EQ(GetParent(child.GetSafeHwnd()), parent->GetSafeHwnd());
    EXPECT_EQ(GetDlgItem(parent->GetSafeHwnd(), 7), child.GetSafeHwnd());
    EXPECT_EQ(GetDlgCtrlID(child.GetSafeHwnd()), 7);
    // The handle is saved now because the child object's own handle becomes null when the parent
    // is destroyed.
    const HWND childHandle = child.GetSafeHwnd();

    std::vector<std::string> order;
    parent->answers[WM_DESTROY] = [&](WPARAM, LPARAM) {
        order.push_back("parent");
        return LRESULT{0};
    };
    child.answers[WM_DESTROY] = [&](WPARAM, LPARAM) {
        order.push_back("child");
        return LRESULT{0};
    };
    // WM_CLOSE's default handling destroys the window with its children.
    SendMessage(parent->GetSafeHwnd(), WM_CLOSE);
    // The parent hears of its end while its child still exists, so a parent handler can still
    // reach its children.
    EXPECT_EQ(order, (std::vector<std::string>{"parent", "child"}));
    EXPECT_FALSE(IsWindow(childHandle));
    EXPECT_EQ(child.GetSafeHwnd(), nullptr);
    EXPECT_EQ(child.Count(WM_NCDESTROY), 1);

    RecordingWindow refused;
    // Answering -1 to WM_CREATE refuses the window. It still receives WM_DESTROY, so cleanup
    // placed there also runs for a window that never came into use.
    refused.answers[WM_CREATE] = [](WPARAM, LPARAM) { return LRESULT{-1}; };
    EXPECT_FALSE(refused.Create("no", WS_OVERLAPPED, Rect(0, 0, 10, 10), nullptr));
    EXPECT_EQ(refused.GetSafeHwnd(), nullptr);
    EXPECT_EQ(refused.Count(WM_DESTROY), 1);
    // A child needs a parent that is a window.
    EXPECT_FALSE(refused.Create("orphan", WS_CHILD, Rect(0, 0, 10, 10), childHandle));
}

TEST(WindowMessages, WindowWhoseWidgetQtDeletesEndsCleanly)
{
    auto window = MakeTopLevel();
    const HWND hwnd = window->GetSafeHwnd();
    // Qt destroys the widget here without DestroyWindow being called, yet the window object must
    // still get its WM_DESTROY and lose its handle.
    delete window->GetWidget();
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(window->Count(WM_DESTROY), 1);
    EXPECT_EQ(window->GetSafeHwnd(), nullptr);

    // A bare widget gets a handle too, which ends with it.
    auto* widget = new QWidget;
    const HWND bare = HandleFromWidget(widget);
    EXPECT_TRUE(IsWindow(bare));
    // Asking again for the same widget returns the existing handle instead of making a second one.
    EXPECT_EQ(HandleFromWidget(widget), bare);
    EXPECT_EQ(WidgetFromHandle(bare), widget);
    delete widget;
    EXPECT_FALSE(IsWindow(bare));
    EXPECT_EQ(WidgetFromHandle(bare), nullptr);
}

TEST(WindowMessages, TimersSendTheirIdUntilKilled)
{
    auto window = MakeTopLevel();
    const HWND hwnd = window->GetSafeHwnd();
    EXPECT_EQ(SetTimer(hwnd, 6, 5), 6u);
    // A failed call returns 0, which is why success is recognised by the id coming back.
    EXPECT_EQ(SetTimer(reinterpret_cast<HWND>(0xDEAD0), 6, 5), 0u);
    ASSERT_TRUE(RunEventsUntil([&] { return window->Count(WM_TIMER) >= 2; }));
    EXPECT_EQ(window->Last(WM_TIMER)->wParam, 6u);
    // A timer killed from its own handler stops.
    window->answers[WM_TIMER] = [&](WPARAM id, LPARAM) {
        KillTimer(hwnd, id);
        return LRESULT{0};
    };
    // The count is taken before waiting so that the wait ends on the first tick seen by the new
    // handler, the one that kills the timer.
    const int before = window->Count(WM_TIMER);
    RunEventsUntil([&] { return window->Count(WM_TIMER) > before; });
    const int after = window->Count(WM_TIMER);
    // This condition never holds, so events keep running up to the limit, long enough for a timer
    // with an interval of 5 to tick again if it were still alive.
    RunEventsUntil([] { return false; }, 60);
    EXPECT_EQ(window->Count(WM_TIMER), after);
    // The handler has already removed this timer, so a second kill finds nothing.
    EXPECT_FALSE(KillTimer(hwnd, 6));

    // Timers end with their window.
    SetTimer(hwnd, 9, 5);
    window->DestroyWindow();
    RunEventsUntil([] { return false; }, 40);
    EXPECT_EQ(window->Sequence({WM_TIMER}).size(), static_cast<size_t>(after));
}

TEST(WindowMessages, ModalLoopRunsUntilEndedFromAHandler)
{
    auto window = MakeTopLevel();
    window->answers[kTestMessage] = [&](WPARAM wParam, LPARAM) {
        window->EndModalLoop(static_cast<int>(wParam));
        return LRESULT{0};
    };
    // The message is posted, not sent, so that it is handled inside the loop started next. Its
    // wParam, 3, becomes the loop's result.
    PostMessage(window->GetSafeHwnd(), kTestMessage, 3, 0);
    EXPECT_EQ(window->RunModalLoop(), 3);
    EXPECT_FALSE(window->ContinueModal());
}
