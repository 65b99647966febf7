/*
 * Keeps a scroll bar's range, page and position in m_info and shows them through a QScrollBar.
 * User actions come in from Qt through OnAction and OnReleased and go out through Notify as scroll
 * messages; the owner answers with SetScrollInfo, which clamps the values and pushes them to the
 * widget with Sync. The free functions find the bar meant by a handle and a bar number, then call
 * the same methods. Making, setting and destroying bars raises a shared generation count, so that
 * callers can keep positions they have read until it changes.
 */
#include "platform/ui/ScrollBar.h"

#include "platform/ui/HandleTable.h"
#include "platform/ui/WindowApi.h"

#include <QScrollBar>

#include <algorithm>
#include <atomic>

namespace plat {
namespace {

// Relaxed order is enough: the count only tells that something changed and does not publish other
// data between threads.
std::atomic<uint64_t> g_scrollBarsGeneration{1};

void ScrollBarsChanged() { g_scrollBarsGeneration.fetch_add(1, std::memory_order_relaxed); }

// The largest position: the range less the page (a page of n shows n positions).
int MaxPosition(const SCROLLINFO& info)
{
    // nPage is unsigned, so it is capped at the largest int before the cast to keep it from
    // turning negative. With a range of 0 to 100 and a page of 10 the result is 100 - 9 = 91; a
    // page of 0 or 1 leaves the full 100.
    const int page = static_cast<int>(std::min<UINT>(info.nPage, 0x7FFFFFFF));
    return std::max(info.nMin, info.nMax - std::max(page - 1, 0));
}

// The bar SB_HORZ or SB_VERT of a window: the control it names, else its own.
ScrollBar* WindowScrollBar(Window& window, int bar, bool create)
{
    // If the named control is not a ScrollBar the result is null; there is no falling back to the
    // window's own bar.
    if (HWND control = window.GetScrollBarCtrl(bar)) return dynamic_cast<ScrollBar*>(Window::FromHandle(control));
    return window.OwnScrollBar(bar, create);
}

// For SB_CTL the handle is the bar itself; for SB_HORZ and SB_VERT it is the window that has the
// bar. SB_BOTH names no single bar and gives null, so callers that accept it loop over the bars
// themselves.
ScrollBar* ScrollBarOf(HWND hwnd, int bar, bool create)
{
    Window* window = Window::FromHandle(hwnd);
    if (!window) return nullptr;
    if (bar == SB_CTL) return dynamic_cast<ScrollBar*>(window);
    if (bar != SB_HORZ && bar != SB_VERT) return nullptr;
    return WindowScrollBar(*window, bar, create);
}

int PositionOf(const ScrollBar* control)
{
    SCROLLINFO info;
    info.fMask = SIF_POS;
    return control && control->GetScrollInfo(&info) ? info.nPos : 0;
}

} // namespace

ScrollBar::ScrollBar() = default;
ScrollBar::~ScrollBar() { ScrollBarsChanged(); }

bool ScrollBar::Create(DWORD style, const Rect& rect, HWND parent, int id)
{
    if (GetSafeHwnd()) return false;
    // A parent that deferred its widget makes it now, for the bar to go in.
    QWidget* parentWidget = WidgetFromHandle(parent);
    if (!parentWidget) return false;
    m_vertical = (style & SBS_VERT) != 0;
    auto* bar = new QScrollBar(m_vertical ? Qt::Vertical : Qt::Horizontal, parentWidget);
    bar->setGeometry(rect.left, rect.top, std::max(0, rect.Width()), std::max(0, rect.Height()));
    bar->setFocusPolicy(Qt::NoFocus);
    // Until Attach succeeds no handle refers to the new widget, so a failure deletes it here.
    if (!Attach(bar, id)) {
        delete bar;
        return false;
    }
    ScrollBarsChanged();
    m_bar = bar;
    m_info = SCROLLINFO{};
    m_info.nMax = 100;
    m_tracking = false;
    m_disabled = (style & WS_DISABLED) != 0;
    // The widget is the context object of both connections, so they end when it is destroyed.
    QObject::connect(bar, &QAbstractSlider::actionTriggered, bar, [this](int action) { OnAction(action); });
    QObject::connect(bar, &QAbstractSlider::sliderReleased, bar, [this] { OnReleased(); });
    Sync();
    bar->setVisible((style & WS_VISIBLE) != 0);
    return true;
}

// Takes over only the fields named in fMask, then clamps page and position again even if just the
// range was given.
int ScrollBar::SetScrollInfo(const SCROLLINFO& info, bool)
{
    ScrollBarsChanged();
    if (info.fMask & SIF_RANGE) {
        m_info.nMin = info.nMin;
        m_info.nMax = info.nMax;
    }
    if (info.fMask & SIF_PAGE) m_info.nPage = info.nPage;
    if (info.fMask & SIF_POS) m_info.nPos = info.nPos;
    // Counted in 64 bits, since a range from a very low to a very high int has more positions than
    // an int can hold.
    const int64_t span = static_cast<int64_t>(m_info.nMax) - m_info.nMin + 1;
    m_info.nPage = static_cast<UINT>(std::clamp<int64_t>(m_info.nPage, 0, std::max<int64_t>(span, 0)));
    // The page must be clamped first, because the largest position depends on it. With range 0 to
    // 100 and page 10, a request for 95 is stored and returned as 91. MaxPosition is never below
    // nMin, which std::clamp requires.
    m_info.nPos = std::clamp(m_info.nPos, m_info.nMin, MaxPosition(m_info));
    if (!m_tracking) m_info.nTrackPos = m_info.nPos;
    Sync();
    return m_info.nPos;
}

// Fills only the fields asked for in fMask and leaves the others as the caller had them. Outside a
// drag the track position is the plain position.
bool ScrollBar::GetScrollInfo(SCROLLINFO* info) const
{
    if (!info || !GetSafeHwnd()) return false;
    if (info->fMask & SIF_RANGE) {
        info->nMin = m_info.nMin;
        info->nMax = m_info.nMax;
    }
    if (info->fMask & SIF_PAGE) info->nPage = m_info.nPage;
    if (info->fMask & SIF_POS) info->nPos = m_info.nPos;
    if (info->fMask & SIF_TRACKPOS) info->nTrackPos = m_tracking ? m_info.nTrackPos : m_info.nPos;
    return true;
}

bool ScrollBar::EnableScrollBar(UINT arrows)
{
    if (!GetSafeHwnd()) return false;
    // Only ESB_DISABLE_BOTH disables the bar; a value for a single arrow leaves it enabled.
    m_disabled = arrows == ESB_DISABLE_BOTH;
    Sync();
    return true;
}

// During a drag the value is left alone, so an owner that scrolls on SB_THUMBTRACK does not pull
// the thumb from under the mouse.
void ScrollBar::Sync()
{
    if (!m_bar || !GetSafeHwnd()) return;
    const int maximum = MaxPosition(m_info);
    m_bar->setRange(m_info.nMin, maximum);
    m_bar->setPageStep(std::max(1, static_cast<int>(std::min<UINT>(m_info.nPage, 0x7FFFFFFF))));
    if (!m_tracking) m_bar->setValue(m_info.nPos);
    // A bar with nowhere to go is greyed: range 0 to 9 with page 10 has a largest position of 0,
    // equal to nMin.
    m_bar->setEnabled(!m_disabled && maximum > m_info.nMin);
}

// Qt emits actionTriggered once the slider position has moved but before the value follows it,
// which is why a step can still be taken back here.
void ScrollBar::OnAction(int action)
{
    UINT code = 0;
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd: code = SB_LINEDOWN; break;
    case QAbstractSlider::SliderSingleStepSub: code = SB_LINEUP; break;
    case QAbstractSlider::SliderPageStepAdd: code = SB_PAGEDOWN; break;
    case QAbstractSlider::SliderPageStepSub: code = SB_PAGEUP; break;
    case QAbstractSlider::SliderToMinimum: code = SB_TOP; break;
    case QAbstractSlider::SliderToMaximum: code = SB_BOTTOM; break;
    case QAbstractSlider::SliderMove:
        m_tracking = true;
        m_info.nTrackPos = m_bar->sliderPosition();
        Notify(SB_THUMBTRACK, m_info.nTrackPos);
        return;
    default: return;
    }
    // The owner moves the bar; undo the slider's own step.
    m_bar->setSliderPosition(m_info.nPos);
    // Set before the message goes out, as the owner's handler may do anything to this bar; nothing
    // in it is touched afterwards.
    m_scrolled = true;
    Notify(code, 0);
}

void ScrollBar::OnReleased()
{
    if (!m_tracking) return;
    // Tracking ends before the owner is told, so the position it sets in answer reaches the widget
    // at once. If the owner sets none, the Sync below puts the thumb back at the stored position.
    const int position = m_info.nTrackPos;
    m_tracking = false;
    Notify(SB_THUMBPOSITION, position);
    Sync();
    Notify(SB_ENDSCROLL, 0);
}

void ScrollBar::Notify(UINT code, int position)
{
    // The message has only 16 bits for the position: 70000 arrives as 4464. During the drag an
    // owner with a longer range can read the full value with GetScrollInfo and SIF_TRACKPOS.
    const WPARAM wParam = MAKEWPARAM(static_cast<uint16_t>(code), static_cast<uint16_t>(position));
    const UINT message = m_vertical ? WM_VSCROLL : WM_HSCROLL;
    if (m_notify) {
        plat::SendMessage(m_notify, message, wParam, 0);
    } else {
        plat::SendMessage(GetParent(GetSafeHwnd()), message, wParam, HandleToParam(GetSafeHwnd()));
    }
}

LRESULT ScrollBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Clicks on the arrows or the trough may repeat while the button is held; its release ends
    // them with a single SB_ENDSCROLL. A thumb drag gets its own from OnReleased.
    if (message == WM_LBUTTONUP && m_scrolled) {
        const LRESULT result = DefWindowProc(message, wParam, lParam);
        m_scrolled = false;
        Notify(SB_ENDSCROLL, 0);
        return result;
    }
    // The widget is going away; with m_bar null a later Sync does nothing.
    if (message == WM_NCDESTROY) {
        m_bar = nullptr;
        ScrollBarsChanged();
    }
    return DefWindowProc(message, wParam, lParam);
}

// Setters create a window's own bar if it has none yet, while getters pass false and report
// failure or 0. A null info returns before a bar is made.
int SetScrollInfo(HWND hwnd, int bar, const SCROLLINFO* info, BOOL redraw)
{
    ScrollBar* control = info ? ScrollBarOf(hwnd, bar, true) : nullptr;
    return control ? control->SetScrollInfo(*info, redraw != 0) : 0;
}

BOOL GetScrollInfo(HWND hwnd, int bar, SCROLLINFO* info)
{
    ScrollBar* control = ScrollBarOf(hwnd, bar, false);
    return control && control->GetScrollInfo(info) ? 1 : 0;
}

// SIF_POS alone is in the mask, so the same structure reads the old position and writes the new
// one without touching range or page.
int SetScrollPos(HWND hwnd, int bar, int position, BOOL redraw)
{
    ScrollBar* control = ScrollBarOf(hwnd, bar, true);
    if (!control) return 0;
    SCROLLINFO info;
    info.fMask = SIF_POS;
    control->GetScrollInfo(&info);
    const int previous = info.nPos;
    info.nPos = position;
    control->SetScrollInfo(info, redraw != 0);
    return previous;
}

int GetScrollPos(HWND hwnd, int bar) { return PositionOf(ScrollBarOf(hwnd, bar, false)); }

uint64_t ScrollBarsGeneration() { return g_scrollBarsGeneration.load(std::memory_order_relaxed); }

Point GetScrollPositions(Window& window)
{
    if (!window.GetSafeHwnd()) return {};
    return {PositionOf(WindowScrollBar(window, SB_HORZ, false)), PositionOf(WindowScrollBar(window, SB_VERT, false))};
}

// The page is not in the mask but is still clamped to the new range: a page of 50 becomes 10 when
// the range is set to 0 to 9.
BOOL SetScrollRange(HWND hwnd, int bar, int minimum, int maximum, BOOL redraw)
{
    SCROLLINFO info;
    info.fMask = SIF_RANGE;
    info.nMin = minimum;
    info.nMax = maximum;
    ScrollBar* control = ScrollBarOf(hwnd, bar, true);
    if (!control) return 0;
    control->SetScrollInfo(info, redraw != 0);
    return 1;
}

BOOL GetScrollRange(HWND hwnd, int bar, int* minimum, int* maximum)
{
    SCROLLINFO info;
    info.fMask = SIF_RANGE;
    if (!GetScrollInfo(hwnd, bar, &info)) return 0;
    if (minimum) *minimum = info.nMin;
    if (maximum) *maximum = info.nMax;
    return 1;
}

BOOL EnableScrollBar(HWND hwnd, int bar, UINT arrows)
{
    bool done = false;
    for (int which : {SB_HORZ, SB_VERT, SB_CTL}) {
        if (which == bar || (bar == SB_BOTH && which != SB_CTL)) {
            // The call stands before "|| done" so that the second bar is handled even when the
            // first has already succeeded.
            if (ScrollBar* control = ScrollBarOf(hwnd, which, false)) done = control->EnableScrollBar(arrows) || done;
        }
    }
    return done ? 1 : 0;
}

BOOL ShowScrollBar(HWND hwnd, int bar, BOOL show)
{
    bool done = false;
    for (int which : {SB_HORZ, SB_VERT, SB_CTL}) {
        if (which == bar || (bar == SB_BOTH && which != SB_CTL)) {
            // Showing creates a missing own bar; hiding does not.
            if (ScrollBar* control = ScrollBarOf(hwnd, which, show != 0)) {
                ShowWindow(control->GetSafeHwnd(), show ? SW_SHOWNA : SW_HIDE);
                done = true;
            }
        }
    }
    // The length of each own bar depends on whether the other is visible, so both are placed
    // again.
    if (Window* window = Window::FromHandle(hwnd)) window->LayoutOwnScrollBars();
    return done ? 1 : 0;
}

} // namespace plat
