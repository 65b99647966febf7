/*
 * These tests feed synthetic Qt mouse and key events, or direct API calls, into recording windows
 * and check the window messages that come out. Each test scripts handlers through the answers map,
 * triggers an action, then reads the recorded messages with Count, Last and Sequence. Capture,
 * focus, key state and the caret are reached through free functions rather than through a window
 * object, so what one step sets is visible to the next. Handles are saved before a window is
 * destroyed, because the checks afterwards ask about the old value.
 */
#include "platform/ui/Capture.h"
#include "platform/ui/Caret.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/KeyState.h"
#include "platform/ui/Messages.h"
#include "platform/ui/WindowApi.h"
#include "platform/ui/tests/RecordingWindow.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include <memory>

using namespace plat;
using uitest::RecordingWindow;
using uitest::RunEventsUntil;

namespace {

// Creation is checked with EXPECT because ASSERT cannot be used in a function that returns a
// value. After a failure the test therefore carries on with a window that has no handle.
std::unique_ptr<RecordingWindow> MakeShownWindow()
{
    auto window = std::make_unique<RecordingWindow>();
    EXPECT_TRUE(window->Create("input", WS_OVERLAPPED | WS_VISIBLE, Rect(0, 0, 300, 200), nullptr));
    return window;
}

// The event is delivered synchronously, so its messages are recorded by the time this returns. The
// argument button is the one that changed, while buttons is the set still held afterwards: a left
// release passes LeftButton and then NoButton.
void SendMouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QMouseEvent event(type, at, widget->mapToGlobal(at), button, buttons, modifiers);
    QApplication::sendEvent(widget, &event);
}

// Sending straight to the widget bypasses Qt's focus routing, so key tests work even where the
// platform grants no keyboard focus.
void SendKey(QWidget* widget, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    QKeyEvent event(type, key, modifiers, text);
    QApplication::sendEvent(widget, &event);
}

} // namespace

TEST(WindowInput, MouseMessagesCarryKeyFlagsPointAndCursorRequest)
{
    auto window = MakeShownWindow();
    bool buttonDownInHandler = false;
    bool shiftDownInHandler = false;
    // The key state is sampled inside the handler to prove that it is already updated when the
    // message arrives, not just after the event has been processed.
    window->answers[WM_LBUTTONDOWN] = [&](WPARAM, LPARAM) {
        buttonDownInHandler = GetKeyState(VK_LBUTTON) < 0;
        shiftDownInHandler = GetKeyState(VK_SHIFT) < 0;
        return LRESULT{0};
    };
    window->answers[WM_SETCURSOR] = [](WPARAM, LPARAM lParam) {
        // The high word names the mouse message that caused the cursor request. Answering only for
        // the button press leaves other requests at 0, meaning not handled.
        if (HIWORD(static_cast<uintptr_t>(lParam)) != WM_LBUTTONDOWN) return LRESULT{0};
        SetCursor(LoadStandardCursor(IDC_SIZEWE));
        return LRESULT{1};
    };
    QWidget* widget = window->GetWidget();
    SendMouse(widget, QEvent::MouseButtonPress, QPoint(30, 40), Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier);

    // The cursor request must come before the press it belongs to, so the handler can choose the
    // shape first.
    EXPECT_EQ(window->Sequence({WM_SETCURSOR, WM_LBUTTONDOWN}), (std::vector<UINT>{WM_SETCURSOR, WM_LBUTTONDOWN}));
    const auto* down = window->Last(WM_LBUTTONDOWN);
    ASSERT_NE(down, nullptr);
    // Equality, rather than a bit test, also fails if a flag for some other button or key slips
    // in.
    EXPECT_EQ(down->wParam, static_cast<WPARAM>(MK_LBUTTON | MK_SHIFT));
    EXPECT_EQ(GET_X_LPARAM(down->lParam), 30);
    EXPECT_EQ(GET_Y_LPARAM(down->lParam), 40);
    EXPECT_TRUE(buttonDownInHandler);
    EXPECT_TRUE(shiftDownInHandler);
    EXPECT_EQ(widget->cursor().shape(), Qt::SizeHorCursor);
    EXPECT_EQ(LOWORD(static_cast<uintptr_t>(window->Last(WM_SETCURSOR)->lParam)), HTCLIENT);

    SendMouse(widget, QEvent::MouseButtonRelease, QPoint(31, 41), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(window->Count(WM_LBUTTONUP), 1);
    // A release reports the buttons still held. None are, and no modifier was passed, so the flags
    // are 0.
    EXPECT_EQ(window->Last(WM_LBUTTONUP)->wParam, 0u);
    EXPECT_GE(GetKeyState(VK_LBUTTON), 0);

    // Without a handler the window shows its own (arrow) cursor.
    window->answers.erase(WM_SETCURSOR);
    SendMouse(widget, QEvent::MouseMove, QPoint(5, 5), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(widget->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(window->Count(WM_MOUSEMOVE), 1);
}

TEST(WindowInput, KeysBecomeKeyDownAndCharMessagesAndFeedTheKeyState)
{
    auto window = MakeShownWindow();
    QWidget* widget = window->GetWidget();
    SendKey(widget, QEvent::KeyPress, Qt::Key_A, Qt::ShiftModifier, "A");
    ASSERT_NE(window->Last(WM_KEYDOWN), nullptr);
    EXPECT_EQ(window->Last(WM_KEYDOWN)->wParam, static_cast<WPARAM>('A'));
    ASSERT_NE(window->Last(WM_CHAR), nullptr);
    EXPECT_EQ(window->Last(WM_CHAR)->wParam, static_cast<WPARAM>('A'));
    EXPECT_LT(GetKeyState('A'), 0);
    // The table has one byte per virtual key code, and the high bit, 0x80, marks a key that is
    // down.
    uint8_t state[256] = {};
    ASSERT_TRUE(GetKeyboardState(state));
    EXPECT_EQ(state['A'] & 0x80, 0x80);

    SendKey(widget, QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, "A");
    EXPECT_EQ(window->Count(WM_KEYUP), 1);
    EXPECT_GE(GetKeyState('A'), 0);
    // No Shift key event was sent at all; Shift was only a modifier on the press of A. The release
    // without that modifier must leave it reading as up.
    EXPECT_GE(GetKeyState(VK_SHIFT), 0);
    // Bit 31 marks a release.
    EXPECT_NE(static_cast<uint32_t>(window->Last(WM_KEYUP)->lParam) & 0x80000000u, 0u);

    // Caps Lock toggles the low bit on each press.
    SendKey(widget, QEvent::KeyPress, Qt::Key_CapsLock, Qt::NoModifier, "");
    SendKey(widget, QEvent::KeyRelease, Qt::Key_CapsLock, Qt::NoModifier, "");
    // The toggle may start on or off, so the test compares the state after one full press with the
    // state after two instead of expecting a fixed value. Both samples follow a release, which is
    // why the sign bit must be clear.
    const int16_t capsOnce = GetKeyState(VK_CAPITAL);
    SendKey(widget, QEvent::KeyPress, Qt::Key_CapsLock, Qt::NoModifier, "");
    SendKey(widget, QEvent::KeyRelease, Qt::Key_CapsLock, Qt::NoModifier, "");
    EXPECT_NE(capsOnce & 1, GetKeyState(VK_CAPITAL) & 1);
    EXPECT_GE(capsOnce, 0);

    // The arrow keys, keypad and F-keys have their own codes.
    SendKey(widget, QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier, "");
    EXPECT_EQ(window->Last(WM_KEYDOWN)->wParam, static_cast<WPARAM>(VK_DOWN));
    // The keypad modifier alone separates this key from the 5 of the main row, which would carry
    // the code of the character '5'.
    SendKey(widget, QEvent::KeyPress, Qt::Key_5, Qt::KeypadModifier, "5");
    EXPECT_EQ(window->Last(WM_KEYDOWN)->wParam, static_cast<WPARAM>(VK_NUMPAD0 + 5));
    SendKey(widget, QEvent::KeyPress, Qt::Key_F10, Qt::NoModifier, "");
    // F10 arrives as a system key message, so looking for it under WM_KEYDOWN would find the
    // keypad press before it.
    EXPECT_EQ(window->Last(WM_SYSKEYDOWN)->wParam, static_cast<WPARAM>(VK_F1 + 9));

    // Delete types nothing, though X11 hands it the DEL character.
    const int chars = window->Count(WM_CHAR);
    SendKey(widget, QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier, QStringLiteral("\x7f"));
    EXPECT_EQ(window->Last(WM_KEYDOWN)->wParam, static_cast<WPARAM>(VK_DELETE));
    EXPECT_EQ(window->Count(WM_CHAR), chars);
}

TEST(WindowInput, AttachedControlGetsOnlyTheInputItsHandlerPassesOn)
{
    auto parent = MakeShownWindow();
    // The edit is a Qt child of the parent's widget, and the recording window only attaches to it
    // under control id 3.
    auto* edit = new QLineEdit(parent->GetWidget());
    RecordingWindow control;
    ASSERT_TRUE(control.Attach(edit, 3));
    EXPECT_EQ(GetDlgCtrlID(control.GetSafeHwnd()), 3);
    EXPECT_EQ(GetParent(control.GetSafeHwnd()), parent->GetSafeHwnd());
    // The default handling (no scripted answer) passes keys to the control.
    SendKey(edit, QEvent::KeyPress, Qt::Key_Y, Qt::NoModifier, "y");
    EXPECT_EQ(edit->text(), "y");
    // A handler that answers WM_CHAR itself keeps the key from the control.
    control.answers[WM_CHAR] = [](WPARAM, LPARAM) { return LRESULT{0}; };
    SendKey(edit, QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x");
    EXPECT_EQ(edit->text(), "y");
    // Both keys are recorded, y and x, although only y reached the edit: recording happens whether
    // or not the message is passed on.
    EXPECT_EQ(control.Count(WM_CHAR), 2);

    // Destroying the parent ends the attached control's handle too.
    const HWND controlHandle = control.GetSafeHwnd();
    parent->DestroyWindow();
    EXPECT_FALSE(IsWindow(controlHandle));
    EXPECT_EQ(control.Count(WM_DESTROY), 1);
}

TEST(WindowInput, CaptureMovesBetweenWindowsWithNotice)
{
    auto first = MakeShownWindow();
    auto second = MakeShownWindow();
    // The return value is the previous holder, so this also requires that no earlier test left a
    // capture behind.
    EXPECT_EQ(SetCapture(first->GetSafeHwnd()), nullptr);
    EXPECT_EQ(GetCapture(), first->GetSafeHwnd());
    EXPECT_EQ(SetCapture(second->GetSafeHwnd()), first->GetSafeHwnd());
    ASSERT_NE(first->Last(WM_CAPTURECHANGED), nullptr);
    // The loser is told who takes over through lParam. A plain release has no successor, so the
    // later check on the second window expects 0.
    EXPECT_EQ(HandleFromParam(first->Last(WM_CAPTURECHANGED)->lParam), second->GetSafeHwnd());
    EXPECT_TRUE(ReleaseCapture());
    EXPECT_EQ(GetCapture(), nullptr);
    ASSERT_NE(second->Last(WM_CAPTURECHANGED), nullptr);
    EXPECT_EQ(second->Last(WM_CAPTURECHANGED)->lParam, 0);

    // A destroyed holder gives the capture up.
    SetCapture(first->GetSafeHwnd());
    first->DestroyWindow();
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST(WindowInput, FocusChangesNotifyBothWindows)
{
    auto parent = MakeShownWindow();
    // Qt gives keyboard focus only inside the active window, so the parent is activated before its
    // children ask for it.
    QApplication::setActiveWindow(parent->GetWidget());
    RecordingWindow left;
    RecordingWindow right;
    ASSERT_TRUE(left.Create("", WS_CHILD | WS_VISIBLE, Rect(0, 0, 50, 50), parent->GetSafeHwnd(), 1));
    ASSERT_TRUE(right.Create("", WS_CHILD | WS_VISIBLE, Rect(60, 0, 110, 50), parent->GetSafeHwnd(), 2));
    SetFocus(left.GetSafeHwnd());
    // A platform without focus cannot exercise the rest, so the test is skipped rather than
    // failed.
    if (GetFocus() != left.GetSafeHwnd()) GTEST_SKIP() << "the platform gives no keyboard focus";
    EXPECT_EQ(left.Count(WM_SETFOCUS), 1);
    EXPECT_EQ(SetFocus(right.GetSafeHwnd()), left.GetSafeHwnd());
    ASSERT_NE(left.Last(WM_KILLFOCUS), nullptr);
    // Each side learns of the other through wParam: the loser gets the window gaining focus, and
    // the gainer below gets the one that lost it.
    EXPECT_EQ(reinterpret_cast<HWND>(left.Last(WM_KILLFOCUS)->wParam), right.GetSafeHwnd());
    ASSERT_NE(right.Last(WM_SETFOCUS), nullptr);
    EXPECT_EQ(reinterpret_cast<HWND>(right.Last(WM_SETFOCUS)->wParam), left.GetSafeHwnd());
}

TEST(WindowInput, CaretShowsAndHidesInNestedPairsAndEndsWithItsWindow)
{
    auto window = MakeShownWindow();
    const HWND hwnd = window->GetSafeHwnd();
    ASSERT_TRUE(CreateCaret(hwnd, 2, 14));
    // A new caret starts hidden and needs one show to appear.
    EXPECT_FALSE(IsCaretShown());
    EXPECT_TRUE(ShowCaret(hwnd));
    EXPECT_TRUE(IsCaretShown());
    // Hides add up, and a null handle counts for the current caret too. From shown, two hides need
    // two shows: after the first the caret is still hidden, after the second it is visible.
    EXPECT_TRUE(HideCaret(nullptr));
    EXPECT_TRUE(HideCaret(hwnd));
    EXPECT_TRUE(ShowCaret(hwnd));
    EXPECT_FALSE(IsCaretShown());
    EXPECT_TRUE(ShowCaret(hwnd));
    EXPECT_TRUE(IsCaretShown());
    EXPECT_TRUE(SetCaretPos(12, 30));
    Point position;
    ASSERT_TRUE(GetCaretPos(&position));
    EXPECT_EQ(position, Point(12, 30));

    auto other = MakeShownWindow();
    // Only the window that owns the caret can show it, so another live window is refused.
    EXPECT_FALSE(ShowCaret(other->GetSafeHwnd()));
    window->DestroyWindow();
    EXPECT_EQ(GetCaretOwner(), nullptr);
    // Null matches any owner, so this failure shows that the caret itself went away with its
    // window.
    EXPECT_FALSE(ShowCaret(nullptr));
}
