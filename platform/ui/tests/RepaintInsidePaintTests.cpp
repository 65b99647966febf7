// A synchronous repaint asked for while the same window (or one it lies in) is painting
// would start that paint over inside itself; the platform defers it to the next update.
#include "platform/tests/CategoryLog.h"
#include "platform/ui/WindowApi.h"
#include "platform/ui/tests/RecordingWindow.h"

#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace plat;
using uitest::RunEventsUntil;

namespace {

constexpr const char* kRepaintCategory = "vellumix.window.repaint";

// A window whose next paint asks for a synchronous repaint of target, once, and counts the
// paints of every such window that happen before that request returns.
class AskingWindow : public Window {
public:
    static inline int s_paints = 0;
    HWND target = nullptr;
    int paints = 0;
    int paintsDuringRequest = -1;

protected:
    void OnPaint(QPainter&, const Rect&) override
    {
        ++paints;
        ++s_paints;
        if (!target) return;
        const HWND asked = target;
        target = nullptr;
        const int before = s_paints;
        EXPECT_TRUE(plat::UpdateWindow(asked));
        paintsDuringRequest = s_paints - before;
    }
};

struct Case {
    const char* name;
    bool askForChild; // false: the painting window asks for itself
};

class RepaintInsidePaint : public testing::TestWithParam<Case> {};

TEST_P(RepaintInsidePaint, IsDeferredToTheNextUpdateAndLogged)
{
    auto top = std::make_unique<AskingWindow>();
    ASSERT_TRUE(top->Create("top", WS_OVERLAPPED, Rect(0, 0, 200, 120), nullptr));
    AskingWindow child;
    ASSERT_TRUE(child.Create("child", WS_CHILD | WS_VISIBLE, Rect(10, 10, 90, 60), top->GetSafeHwnd(), 5));
    top->GetWidget()->show();
    ASSERT_TRUE(RunEventsUntil([&] { return top->paints > 0 && child.paints > 0; }));

    const vlxtest::CategoryLog log(kRepaintCategory);
    AskingWindow& asked = GetParam().askForChild ? child : *top;
    const int askedPaints = asked.paints;
    top->target = asked.GetSafeHwnd();
    top->Invalidate(false);
    ASSERT_TRUE(UpdateWindow(top->GetSafeHwnd()));

    EXPECT_EQ(top->paintsDuringRequest, 0) << "painted again inside its own paint";
    ASSERT_EQ(log.Messages().size(), 1u);
    // The deferred paint still comes, with the next update.
    EXPECT_TRUE(RunEventsUntil([&] { return asked.paints > askedPaints + (GetParam().askForChild ? 0 : 1); }));
}

INSTANTIATE_TEST_SUITE_P(Windows, RepaintInsidePaint, testing::Values(Case{"Itself", false}, Case{"ItsChild", true}),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(RepaintOutsidePaint, StillPaintsAtOnce)
{
    AskingWindow window;
    ASSERT_TRUE(window.Create("plain", WS_OVERLAPPED, Rect(0, 0, 120, 80), nullptr));
    window.GetWidget()->show();
    ASSERT_TRUE(RunEventsUntil([&] { return window.paints > 0; }));
    const vlxtest::CategoryLog log(kRepaintCategory);
    const int before = window.paints;
    window.Invalidate(false);
    ASSERT_TRUE(UpdateWindow(window.GetSafeHwnd()));
    EXPECT_EQ(window.paints, before + 1);
    EXPECT_TRUE(log.Messages().empty());
}

} // namespace
