#pragma once
// The page tabs strip: up to ten numbered tabs for the form's pages between a left and a
// right arrow that move the visible group of ten; the current page's tab is inverted and
// a click on a tab makes its page current. The tabs are as wide as a three-digit number in
// the window's font.

#include "platform/ui/Window.h"

#include <string>
#include <vector>

class CVlxFillerCtrl;
class QPoint;

// To the strip: wParam the current page's index, lParam the page count. The strip is the
// control's own window, so the message stays out of the control's contract.
inline constexpr UINT PTM_SETPAGE = 0xFC6;

class CPageStatusWnd : public plat::Window {
public:
    static constexpr int kChildId = 10010;
    static constexpr int kTabs = 10;
    static constexpr int kHeight = 15;

    explicit CPageStatusWnd(CVlxFillerCtrl& control) : m_control(control) {}

    LONG CurrentPage() const { return m_current; }
    LONG PageCount() const { return m_count; }
    LONG FirstVisiblePage() const { return m_first; }
    // The width of the arrows and the ten tabs, whose numbers are drawn in the window's font.
    int StripWidth() const;
    plat::Rect TabRect(int index) const;
    plat::Rect LeftArrowRect() const;
    plat::Rect RightArrowRect() const;
    // The tool tip of the tab at index 0..9 of the visible group; empty without a page.
    std::string TabTip(int index) const;
    // The tip of the tool (a visible tab) under a client point; empty over none.
    std::string ToolTipAt(plat::Point point) const;
    // Shows the tip of the tab under the client point at; false when there is none.
    bool ShowToolTip(const QPoint& at, const QPoint& global);

protected:
    plat::LRESULT WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;
    void OnPaint(QPainter& painter, const plat::Rect& update) override;

private:
    void SetPage(LONG current, LONG count);
    void OnLButtonDown(plat::Point point);
    void SelectPage(LONG page);
    bool CanScrollLeft() const { return m_first >= 1; }
    bool CanScrollRight() const { return m_first + 9 < m_count - 1; }
    void RebuildTools();

    struct PageTabTool {
        plat::Rect rect;
        std::string text;
    };

    CVlxFillerCtrl& m_control;
    std::vector<PageTabTool> m_tools;
    bool m_tipsWatched = false;
    LONG m_current = 0;
    LONG m_count = 1;
    LONG m_first = 0;
};
