// Modal runs put the windows of their owner's top-level window into a modal state: windows
// that asked for it take no input until the last nested run over that window ends.
#include "platform/core/DialogHook.h"
#include "platform/core/ModalState.h"
#include "platform/tests/TestSupport.h"
#include "platform/ui/Capture.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/WindowApi.h"
#include "platform/ui/tests/RecordingWindow.h"

#include <gtest/gtest.h>

#include <functional>

using namespace plat;

namespace {

// A window that steps aside during modal states and counts what it was told.
class StepAsideWindow : public uitest::RecordingWindow {
public:
    explicit StepAsideWindow(bool defers = false) : m_defers(defers) { DisableDuringModalState(); }
    void BeginModalState() override
    {
        ++m_begun;
        Window::BeginModalState();
    }
    void EndModalState() override
    {
        ++m_ended;
        Window::EndModalState();
    }
    int m_begun = 0;
    int m_ended = 0;

protected:
    bool DefersWidget() const override { return m_defers; }

private:
    bool m_defers;
};

class ModalState : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(frame.Create("Frame", WS_OVERLAPPED | WS_CAPTION, Rect{0, 0, 300, 200}, nullptr));
        ASSERT_TRUE(page.Create("", WS_CHILD | WS_VISIBLE, Rect{0, 0, 100, 100}, frame.GetSafeHwnd(), 1));
        ASSERT_TRUE(field.Create("", WS_CHILD | WS_VISIBLE, Rect{0, 0, 20, 20}, page.GetSafeHwnd(), 2));
        ASSERT_TRUE(other.Create("Other", WS_OVERLAPPED | WS_CAPTION, Rect{0, 0, 300, 200}, nullptr));
        ASSERT_TRUE(otherPage.Create("", WS_CHILD | WS_VISIBLE, Rect{0, 0, 100, 100}, other.GetSafeHwnd(), 1));
    }
    // Runs a modal dialog owned by owner; inside sees the state while it runs.
    static void RunOwnedBy(HWND owner, const std::function<void()>& inside)
    {
        SetModalHook([&](const ModalRequest&) {
            inside();
            return IDOK;
        });
        RunModal(
            "test-dialog", nullptr, [] { return IDOK; }, owner);
        SetModalHook({});
    }
    static bool Enabled(const Window& window) { return IsWindowEnabled(window.GetSafeHwnd()) != FALSE; }

    vlxtest::HookGuard hooks;
    uitest::RecordingWindow frame;
    StepAsideWindow page;
    StepAsideWindow field;
    uitest::RecordingWindow other;
    StepAsideWindow otherPage;
};

} // namespace

TEST_F(ModalState, ARunDisablesTheWindowsOfItsOwnersTopLevelWindowUntilItEnds)
{
    RunOwnedBy(field.GetSafeHwnd(), [&] {
        EXPECT_FALSE(Enabled(page));
        EXPECT_EQ(page.m_begun, 1);
        EXPECT_EQ(field.m_begun, 1);
        // Windows that did not ask and windows of another top-level window go on as before.
        EXPECT_TRUE(Enabled(frame));
        EXPECT_TRUE(Enabled(otherPage));
        EXPECT_EQ(otherPage.m_begun, 0);
        // A window gone during the run hears nothing more.
        field.DestroyWindow();
    });
    EXPECT_TRUE(Enabled(page));
    EXPECT_EQ(page.m_ended, 1);
    EXPECT_EQ(field.m_ended, 0);
}

TEST_F(ModalState, NestedRunsOverOneWindowMakeOneState)
{
    RunOwnedBy(page.GetSafeHwnd(), [&] {
        int boxes = 0;
        SetMessageBoxHook([&](const MessageBoxRequest&) {
            ++boxes;
            EXPECT_FALSE(Enabled(page));
            EXPECT_EQ(Enabled(otherPage), boxes == 1);
            return IDOK;
        });
        // A box over this frame, then one over the other frame.
        MessageBox(frame.GetSafeHwnd(), "inner", "", MB_OK);
        EXPECT_FALSE(Enabled(page));
        EXPECT_TRUE(Enabled(otherPage));
        MessageBox(otherPage.GetSafeHwnd(), "inner", "", MB_OK);
        EXPECT_EQ(boxes, 2);
        EXPECT_EQ(otherPage.m_begun, 1);
        EXPECT_EQ(otherPage.m_ended, 1);
        EXPECT_TRUE(Enabled(otherPage));
        EXPECT_FALSE(Enabled(page));
        EXPECT_EQ(page.m_begun, 1);
        EXPECT_EQ(page.m_ended, 0);
    });
    EXPECT_TRUE(Enabled(page));
    EXPECT_EQ(page.m_ended, 1);
}

TEST_F(ModalState, EachWindowGetsBackTheEnabledStateItHad)
{
    StepAsideWindow disabled;
    ASSERT_TRUE(disabled.Create("", WS_CHILD | WS_VISIBLE | WS_DISABLED, Rect{0, 0, 10, 10}, frame.GetSafeHwnd(), 3));
    StepAsideWindow deferred(true);
    ASSERT_TRUE(deferred.Create("", WS_CHILD, Rect{0, 0, 10, 10}, frame.GetSafeHwnd(), 4));
    ASSERT_FALSE(Enabled(disabled));
    // A child of a window that is disabled anyway still steps aside and comes back.
    EnableWindow(page.GetSafeHwnd(), FALSE);
    RunOwnedBy(frame.GetSafeHwnd(), [&] {
        EXPECT_EQ(disabled.m_begun, 1);
        EXPECT_EQ(deferred.m_begun, 1);
        EXPECT_FALSE(Enabled(deferred));
        EXPECT_FALSE(Enabled(field));
    });
    EXPECT_FALSE(Enabled(disabled));
    EXPECT_FALSE(Enabled(page));
    EXPECT_TRUE(Enabled(deferred));
    EnableWindow(page.GetSafeHwnd(), TRUE);
    EXPECT_TRUE(Enabled(field));
}

TEST_F(ModalState, AnOwnedDialogIsATopLevelWindowOfItsOwn)
{
    uitest::RecordingWindow dialog;
    ASSERT_TRUE(dialog.Create("Dialog", WS_POPUP | WS_CAPTION, Rect{0, 0, 200, 100}, frame.GetSafeHwnd()));
    StepAsideWindow dialogPage;
    ASSERT_TRUE(dialogPage.Create("", WS_CHILD | WS_VISIBLE, Rect{0, 0, 10, 10}, dialog.GetSafeHwnd(), 1));
    RunOwnedBy(frame.GetSafeHwnd(), [&] {
        EXPECT_FALSE(Enabled(page));
        EXPECT_TRUE(Enabled(dialogPage));
    });
    RunOwnedBy(dialogPage.GetSafeHwnd(), [&] {
        EXPECT_TRUE(Enabled(page));
        EXPECT_FALSE(Enabled(dialogPage));
    });
    EXPECT_TRUE(Enabled(dialogPage));
}

TEST_F(ModalState, ARunWithoutOwnerBelongsToTheMainWindowWhenNothingIsActive)
{
    SetMainWindow(frame.GetSafeHwnd());
    RunOwnedBy(nullptr, [&] { EXPECT_FALSE(Enabled(page)); });
    EXPECT_TRUE(Enabled(page));
    SetMainWindow(nullptr);
}

TEST_F(ModalState, APopupMenuIsNoModalState)
{
    int observed = 0;
    const int token = AddModalStateObserver([&](HWND, bool) { ++observed; });
    SetModalHook([&](const ModalRequest& request) {
        EXPECT_EQ(request.kind, "popup-menu");
        EXPECT_TRUE(Enabled(page));
        return IDCANCEL;
    });
    PopupMenu menu;
    menu.owner = page.GetSafeHwnd();
    menu.items.push_back({1, "Item", true});
    TrackPopupMenu(menu);
    EXPECT_EQ(observed, 0);
    MessageBox(page.GetSafeHwnd(), "box", "", MB_OK);
    EXPECT_EQ(observed, 2);
    RemoveModalStateObserver(token);
}

// A run begins without a capture: the holder lies outside the run and hears that it lost it,
// so that the run's own windows have the mouse and their Return and Escape.
TEST_F(ModalState, ARunTakesTheCaptureFromItsHolder)
{
    SetCapture(field.GetSafeHwnd());
    ASSERT_EQ(GetCapture(), field.GetSafeHwnd());
    RunOwnedBy(field.GetSafeHwnd(), [&] {
        EXPECT_EQ(GetCapture(), nullptr);
        EXPECT_EQ(field.Count(WM_CAPTURECHANGED), 1);
    });
    EXPECT_EQ(GetCapture(), nullptr);
}
