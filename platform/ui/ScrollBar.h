#pragma once
// Scroll bars as the views drive them: a range, a page size, a position the program sets
// and a track position while the thumb is dragged. The bar never moves on its own: clicks
// and drags are reported to the owner (WM_HSCROLL / WM_VSCROLL with the bar's handle in
// lParam; 0 for a window's own bars) and the owner sets the new position.

#include "platform/ui/Window.h"

#include <cstdint>

class QScrollBar;

namespace plat {

struct SCROLLINFO {
    UINT cbSize = sizeof(SCROLLINFO);
    UINT fMask = 0;
    int nMin = 0;
    int nMax = 0;
    UINT nPage = 0;
    int nPos = 0;
    int nTrackPos = 0;
};

enum : UINT {
    SIF_RANGE = 0x01,
    SIF_PAGE = 0x02,
    SIF_POS = 0x04,
    SIF_DISABLENOSCROLL = 0x08,
    SIF_TRACKPOS = 0x10,
    SIF_ALL = 0x17
};
// Which bar: a window's own horizontal or vertical bar, or a scroll-bar control.
enum : int { SB_HORZ = 0, SB_VERT = 1, SB_CTL = 2, SB_BOTH = 3 };
// Scroll requests (low word of wParam; the high word carries the thumb position).
enum : UINT {
    SB_LINEUP = 0,
    SB_LINELEFT = 0,
    SB_LINEDOWN = 1,
    SB_LINERIGHT = 1,
    SB_PAGEUP = 2,
    SB_PAGELEFT = 2,
    SB_PAGEDOWN = 3,
    SB_PAGERIGHT = 3,
    SB_THUMBPOSITION = 4,
    SB_THUMBTRACK = 5,
    SB_TOP = 6,
    SB_LEFT = 6,
    SB_BOTTOM = 7,
    SB_RIGHT = 7,
    SB_ENDSCROLL = 8,
};
enum : UINT { ESB_ENABLE_BOTH = 0, ESB_DISABLE_LTUP = 1, ESB_DISABLE_RTDN = 2, ESB_DISABLE_BOTH = 3 };
// Scroll-bar control styles.
enum : DWORD { SBS_HORZ = 0, SBS_VERT = 1 };

class ScrollBar : public Window {
public:
    ScrollBar();
    ~ScrollBar() override;

    // style: SBS_HORZ or SBS_VERT with the window styles (WS_CHILD, WS_VISIBLE).
    bool Create(DWORD style, const Rect& rect, HWND parent, int id);
    // Reports to notify with lParam 0 instead of to the parent (a window's own bar).
    void SetNotifyWindow(HWND notify) { m_notify = notify; }

    // Returns the position after clamping to the range.
    int SetScrollInfo(const SCROLLINFO& info, bool redraw = true);
    bool GetScrollInfo(SCROLLINFO* info) const;
    bool EnableScrollBar(UINT arrows);
    bool IsVertical() const { return m_vertical; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void Sync();
    void OnAction(int action);
    void OnReleased();
    void Notify(UINT code, int position);

    QScrollBar* m_bar = nullptr;
    bool m_vertical = false;
    HWND m_notify = nullptr;
    SCROLLINFO m_info;
    bool m_tracking = false;
    bool m_scrolled = false;
    bool m_disabled = false;
};

// On a scroll-bar control (SB_CTL) or on a window's own bar (SB_HORZ, SB_VERT; a window
// whose GetScrollBarCtrl names a control uses that control instead).
int SetScrollInfo(HWND hwnd, int bar, const SCROLLINFO* info, BOOL redraw);
BOOL GetScrollInfo(HWND hwnd, int bar, SCROLLINFO* info);
int SetScrollPos(HWND hwnd, int bar, int position, BOOL redraw);
int GetScrollPos(HWND hwnd, int bar);
// GetScrollPos of the window's SB_HORZ and SB_VERT bars, asked of the window itself rather
// than through its handle: views convert every rectangle they draw with them.
Point GetScrollPositions(Window& window);
// A count that changes whenever any bar is made or destroyed or its range or position is
// set: positions read while it stays the same are still the bars' positions.
uint64_t ScrollBarsGeneration();
BOOL SetScrollRange(HWND hwnd, int bar, int minimum, int maximum, BOOL redraw);
BOOL GetScrollRange(HWND hwnd, int bar, int* minimum, int* maximum);
BOOL EnableScrollBar(HWND hwnd, int bar, UINT arrows);
BOOL ShowScrollBar(HWND hwnd, int bar, BOOL show);

} // namespace plat
