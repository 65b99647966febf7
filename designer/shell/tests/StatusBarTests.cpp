// The child frame's status bar and its page tabs: scrolling by ten, which tabs a press
// reaches, the tool tips, the digits drawn, and the panes that open the dialogs.
#include "designer/model/FrameMessages.h"
#include "designer/shell/CChildStatusBar.h"
#include "designer/shell/PageStatusWnd.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowApi.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPalette>
#include <QWidget>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using vlxdesigner::CPageStatusWnd;

// Exercises the page tabs alone and inside the child frame's status bar by sending window messages
// and mouse events and reading back states, texts and pixels. A test sets the pages with
// PTM_SETPAGE, presses a tab or arrow, and looks at what the recording parent window received. A
// press on a tab does not change the current page: it sends a request, and the page changes when
// another PTM_SETPAGE answers it. The tabs show a block of ten pages, so tab j stands for page
// FirstTab() + j, counted from 0.
constexpr int kEnabledState = 0;
constexpr int kDisabledState = 1;
constexpr int kCurrentState = 2;

// A parent that records what reaches it and names every page "Page n".
class PageTabsParent : public plat::Window {
public:
    std::vector<std::pair<UINT, plat::WPARAM>> received;

    PageTabsParent() { Create("parent", plat::WS_OVERLAPPED, plat::Rect(0, 0, 600, 40), nullptr); }
    size_t Count(UINT message) const
    {
        size_t n = 0;
        for (const auto& [m, w] : received) n += m == message;
        return n;
    }

protected:
    // Answers a name request before the recording, so requests for tool tips don't show up in
    // received. wParam is the page counted from 0, so 12 gives "Page 13", written into the
    // caller's buffer that lParam points to. Recorded messages still go on to the default
    // handling.
    plat::LRESULT WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override
    {
        if (message == FFM_GETPAGENAME) {
            const std::string name = "Page " + std::to_string(wParam + 1);
            std::strcpy(reinterpret_cast<char*>(lParam), name.c_str());
            return 0;
        }
        if (message >= plat::WM_USER || message == plat::WM_COMMAND) received.emplace_back(message, wParam);
        return DefWindowProc(message, wParam, lParam);
    }
};

class PageTabsFixture : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_tabs.Create("", plat::WS_CHILD | plat::WS_VISIBLE,
                                  plat::Rect(0, 0, CPageStatusWnd::WidthFor(QApplication::font()), 17),
                                  m_parent.GetSafeHwnd()));
    }
    void SetPages(int current, int count)
    {
        m_tabs.SendMessage(PTM_SETPAGE, static_cast<plat::WPARAM>(current), count);
    }
    // A press at the centre of tab j (-1 the left arrow, 10 the right arrow, 12 the pages button).
    void Press(int j)
    {
        const plat::Rect rect = j == -1   ? m_tabs.LeftArrowRect()
                                : j == 10 ? m_tabs.RightArrowRect()
                                : j == 12 ? m_tabs.PagesButtonRect()
                                          : m_tabs.TabRect(j);
        const int x = (rect.left + rect.right) / 2;
        m_tabs.SendMessage(plat::WM_LBUTTONDOWN, 0, plat::MAKELPARAM(static_cast<uint16_t>(x), 7));
        // Lets messages that the press posted reach the parent before the test looks at it.
        QApplication::processEvents();
    }
    std::vector<int> TabStates() const
    {
        std::vector<int> states;
        for (int j = 0; j < CPageStatusWnd::kTabCount; ++j) states.push_back(m_tabs.TabState(j));
        return states;
    }

    PageTabsParent m_parent;
    CPageStatusWnd m_tabs;
};

TEST_F(PageTabsFixture, ScrollingByTenAndTheLastBlock)
{
    SetPages(0, 25);
    EXPECT_EQ(m_tabs.LeftArrowState(), kDisabledState);
    EXPECT_EQ(m_tabs.RightArrowState(), kEnabledState);
    EXPECT_EQ(m_tabs.TabState(0), kCurrentState);
    Press(10);
    Press(10);
    // Two presses lead from block 0 over 10 to 20. Of 25 pages, 20 to 24 are left for the first
    // five tabs; current page 0 lies outside the block, so no tab has state 2.
    EXPECT_EQ(m_tabs.FirstTab(), 20);
    EXPECT_EQ(TabStates(), (std::vector<int>{0, 0, 0, 0, 0, 1, 1, 1, 1, 1}));
    EXPECT_EQ(m_tabs.RightArrowState(), kDisabledState);
    Press(10);
    EXPECT_EQ(m_tabs.FirstTab(), 20) << "no block beyond the last page";
    // Tab 7 would be page 27, beyond the last page 24; tab 1 below is page 21.
    Press(7);
    EXPECT_TRUE(m_parent.received.empty()) << "a tab without a page";
    Press(1);
    ASSERT_EQ(m_parent.received.size(), 1u);
    EXPECT_EQ(m_parent.received.back(), std::make_pair(FVM_GOTOPAGE, plat::WPARAM(21)));
    EXPECT_EQ(m_tabs.CurrentPage(), 0) << "the tabs wait for the view's answer";
    // Plays the view's answer to the request; tab 1 is now current and a press on it sends
    // nothing.
    SetPages(21, 25);
    m_parent.received.clear();
    Press(1);
    EXPECT_TRUE(m_parent.received.empty()) << "the current page's tab";
    Press(-1);
    EXPECT_EQ(m_tabs.FirstTab(), 10);
    Press(12);
    EXPECT_EQ(m_parent.Count(FVM_MANAGEPAGES), 1u);
}

TEST_F(PageTabsFixture, TheRightArrowNeedsAnEleventhPage)
{
    // Ten pages just fill the first block; the eleventh, page 10, opens a second block with one
    // tab in use.
    SetPages(0, 10);
    EXPECT_EQ(m_tabs.RightArrowState(), kDisabledState);
    SetPages(0, 11);
    EXPECT_EQ(m_tabs.RightArrowState(), kEnabledState);
    Press(10);
    EXPECT_EQ(m_tabs.FirstTab(), 10);
    EXPECT_EQ(TabStates(), (std::vector<int>{0, 1, 1, 1, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(m_tabs.LeftArrowState(), kEnabledState);
}

TEST_F(PageTabsFixture, FewerPagesMoveTheBlockAndTheCurrentPage)
{
    SetPages(0, 25);
    Press(10);
    Press(10);
    // With 15 pages no page is left in block 20, so the block falls back to 10, the last one with
    // pages, though the current page 3 is not in it.
    SetPages(3, 15);
    EXPECT_EQ(m_tabs.FirstTab(), 10);
    SetPages(30, 5);
    EXPECT_EQ(m_tabs.CurrentPage(), 4) << "beyond the count: the last page";
    EXPECT_EQ(m_tabs.FirstTab(), 0);
}

TEST_F(PageTabsFixture, ToolTipsNameThePagesShown)
{
    SetPages(0, 13);
    EXPECT_EQ(m_tabs.TabTip(0), "Page 1");
    EXPECT_EQ(m_tabs.TabTip(9), "Page 10");
    Press(10);
    // Block 10 plus tab 2 is page 12, named "Page 13", the last of 13; tab 3 has no page and no
    // tip.
    EXPECT_EQ(m_tabs.TabTip(2), "Page 13");
    EXPECT_EQ(m_tabs.TabTip(3), "");
    m_tabs.SendMessage(plat::WM_MOUSEMOVE, 0, plat::MAKELPARAM(static_cast<uint16_t>(m_tabs.TabRect(2).left + 3), 5));
    EXPECT_EQ(m_tabs.GetWidget()->toolTip(), QStringLiteral("Page 13"));
}

// Whether the rectangle holds a pixel of the colour, or (without one) any but the background.
bool TabsDrawnIn(const QImage& image, const QRect& rect, std::optional<QRgb> colour = std::nullopt)
{
    const QRgb face = QPalette().color(QPalette::Button).rgb();
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (colour ? image.pixel(x, y) == *colour : image.pixel(x, y) != face) return true;
    return false;
}

TEST_F(PageTabsFixture, DigitsOnlyUpToNineHundredNinetyNine)
{
    const QRgb black = qRgb(0, 0, 0);
    const plat::Rect count = m_tabs.CountRect(), second = m_tabs.TabRect(1);
    const QRect countDigits(count.left, count.top, count.Width(), count.Height());
    // Two pixels are taken off at each side, so the tab's edge can't pass for a digit.
    const QRect secondTabDigits(second.left + 2, second.top + 2, second.Width() - 4, second.Height() - 4);
    SetPages(0, 12);
    const QImage twelve = m_tabs.GetWidget()->grab().toImage();
    if (const char* path = std::getenv("VLX_GRAB_FILE")) twelve.save(QString::fromUtf8(path) + ".tabs.png");
    EXPECT_TRUE(TabsDrawnIn(twelve, countDigits, black));
    EXPECT_TRUE(TabsDrawnIn(twelve, secondTabDigits, black));
    SetPages(0, 1000);
    // No colour is given, so a single pixel of any colour but the background would fail; at 1000
    // pages the count is left blank.
    EXPECT_FALSE(TabsDrawnIn(m_tabs.GetWidget()->grab().toImage(), countDigits));
    SetPages(0, 0);
    EXPECT_FALSE(TabsDrawnIn(m_tabs.GetWidget()->grab().toImage(), QRect(0, 0, 240, 15)))
        << "no pages: background only";
}

TEST(ChildStatusBar, PanesPostTheirDialogCommandsAndTabsReachTheFrame)
{
    PageTabsParent frame;
    // A second recorder stands as the main window, which receives the panes' commands, while frame
    // receives the tabs' messages.
    PageTabsParent main;
    // The main window is a setting of the whole process; it is put back at the end because main is
    // a local of this test.
    const plat::HWND previousMain = plat::GetMainWindow();
    plat::SetMainWindow(main.GetSafeHwnd());
    QWidget host;
    host.resize(900, 60);
    auto* bar = new CChildStatusBar(frame.GetSafeHwnd(), &host);
    ASSERT_TRUE(bar->Create(1002));
    bar->Pane(1)->setText(QStringLiteral("Page 1"));
    bar->Pane(2)->setText(QStringLiteral("Layer 1"));
    bar->Pane(3)->setText(QStringLiteral("100%"));
    bar->setGeometry(0, 0, 900, CChildStatusBar::kHeight);
    host.show();
    QApplication::processEvents();
    EXPECT_EQ(bar->sizeHint(), QSize(900, 21));

    const auto press = [bar](QPoint point) {
        QMouseEvent event(QEvent::MouseButtonPress, point, bar->mapToGlobal(point), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(bar, &event);
        QApplication::processEvents();
    };
    for (int pane : {1, 2, 3}) press(bar->PaneRect(pane).center());
    // A press here must add no command: the list below has just the three from panes 1 to 3, in
    // the order pressed.
    press(QPoint(bar->PaneRect(0).left() + 242, 10)); // pane 0 right of the count
    std::vector<plat::WPARAM> commands;
    for (const auto& [message, wParam] : main.received)
        if (message == plat::WM_COMMAND) commands.push_back(wParam);
    EXPECT_EQ(commands, (std::vector<plat::WPARAM>{32793, 32775, 32882}));

    // The frame's page count reaches the tabs; a tab press reaches the frame.
    plat::SendMessage(bar->Handle(), PTM_SETPAGE, 0, 3);
    auto* tabs = static_cast<CPageStatusWnd*>(bar->PageTabs());
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->PageCount(), 3);
    EXPECT_EQ(tabs->TabTip(2), "Page 3") << "names come from the frame";
    tabs->SendMessage(plat::WM_LBUTTONDOWN, 0, plat::MAKELPARAM(static_cast<uint16_t>(tabs->TabRect(2).left + 4), 7));
    QApplication::processEvents();
    EXPECT_EQ(frame.Count(FVM_GOTOPAGE), 1u);
    // The answer is 0x10000 plus the id 1002 given to Create, so help for the tabs leads to the
    // bar's topic.
    EXPECT_EQ(tabs->SendMessage(plat::WM_HELPHITTEST), 0x10000 + 1002) << "help is the status bar's";
    if (const char* path = std::getenv("VLX_GRAB_FILE")) host.grab().save(QString::fromUtf8(path) + ".status.png");
    plat::SetMainWindow(previousMain);
}

} // namespace
