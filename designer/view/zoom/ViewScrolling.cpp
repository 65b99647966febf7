// The mouse wheel and the view's own scroll bars.
#include "designer/view/CVellumixView.h"

#include "designer/model/DesignerHost.h"
#include "designer/view/CSelection.h"
#include "designer/view/zoom/WheelLines.h"
#include "document/api/IFileComponent.h"
#include "platform/gdi/Mapping.h"
#include "platform/ui/Messages.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/SystemInfo.h"
#include "platform/ui/WindowApi.h"

#include <algorithm>
#include <memory>

namespace {

// Pixels a line and a page of either bar scroll.
constexpr int kScrollLineStep = 16;
constexpr int kScrollPageStep = 120;
constexpr int kWheelDelta = 120;

// The position a scroll code asks for, or the position itself for no change.
int ScrolledPosition(const plat::SCROLLINFO& info, UINT code, int trackPosition)
{
    const int page = static_cast<int>(info.nPage);
    // The last position is nMax - page + 1: with nMax 999 and a page of 200 that is 800, and a
    // line down from 795 stops there. When the page is larger than the range this test holds at
    // position 0 as well, which keeps the minimum below from giving a negative position.
    const bool atEnd = info.nPos > info.nMax - page;
    switch (code) {
    case plat::SB_LINEUP: return info.nPos >= 1 ? std::max(info.nMin, info.nPos - kScrollLineStep) : info.nPos;
    case plat::SB_LINEDOWN: return atEnd ? info.nPos : std::min(info.nPos + kScrollLineStep, info.nMax - page + 1);
    case plat::SB_PAGEUP: return info.nPos >= 1 ? std::max(info.nMin, info.nPos - kScrollPageStep) : info.nPos;
    case plat::SB_PAGEDOWN: return atEnd ? info.nPos : std::min(info.nPos + kScrollPageStep, info.nMax - page + 1);
    case plat::SB_THUMBTRACK: return trackPosition;
    // Other codes leave the page where it is; a drag has already been followed through
    // SB_THUMBTRACK.
    default: return info.nPos;
    }
}

} // namespace

// The bars start with an empty rectangle and get their place from LayoutScrollBars at the end. A
// bar that cannot be created is skipped, so users of m_scrollBars have to check for null.
void CVellumixView::CreateScrollBars()
{
    for (int bar : {plat::SB_HORZ, plat::SB_VERT}) {
        auto control = std::make_unique<plat::ScrollBar>();
        const DWORD style =
            plat::WS_CHILD | plat::WS_VISIBLE | (bar == plat::SB_VERT ? plat::SBS_VERT : plat::SBS_HORZ);
        if (!control->Create(style, plat::Rect(), GetSafeHwnd(), 0)) continue;
        control->SetNotifyWindow(GetSafeHwnd());
        m_scrollBars[bar] = std::move(control);
    }
    LayoutScrollBars();
}

// Each bar stops short of the other, leaving the corner free: in a client area of 800 by 600 with
// bars 17 wide, the vertical one starts at x 783 and is 583 high, the horizontal one starts at y
// 583 and is 783 wide.
void CVellumixView::LayoutScrollBars()
{
    const plat::Rect client = GetClientRect();
    const int cx = plat::GetSystemMetrics(plat::SM_CXVSCROLL);
    const int cy = plat::GetSystemMetrics(plat::SM_CYHSCROLL);
    if (m_scrollBars[plat::SB_VERT])
        plat::MoveWindow(m_scrollBars[plat::SB_VERT]->GetSafeHwnd(), client.right - cx, 0, cx, client.bottom - cy,
                         TRUE);
    if (m_scrollBars[plat::SB_HORZ])
        plat::MoveWindow(m_scrollBars[plat::SB_HORZ]->GetSafeHwnd(), 0, client.bottom - cy, client.right - cx, cy,
                         TRUE);
}

plat::HWND CVellumixView::GetScrollBarCtrl(int bar) const
{
    // Keeps any other bar code from indexing past the two entries.
    if (bar != plat::SB_HORZ && bar != plat::SB_VERT) return nullptr;
    return m_scrollBars[bar] ? m_scrollBars[bar]->GetSafeHwnd() : nullptr;
}

bool CVellumixView::OnScrollMessage(UINT message, plat::WPARAM wParam, plat::LPARAM lParam)
{
    switch (message) {
    case plat::WM_SIZE: LayoutScrollBars(); return false; // the size handling goes on

    case plat::WM_MOUSEWHEEL: return OnMouseWheel(wParam);
    case plat::WM_VSCROLL:
    case plat::WM_HSCROLL:
        // Only the view's own bars (no control handle) move the page.
        if (lParam != 0) return false;
        OnScrollBar(message == plat::WM_VSCROLL ? plat::SB_VERT : plat::SB_HORZ, wParam);
        return true;
    default: return false;
    }
}

bool CVellumixView::OnMouseWheel(plat::WPARAM wParam)
{
    if (!m_component) return false;
    // In click mode a track begun by a click keeps the page where it is.
    const DesignerHost* host = GetDesignerHost();
    if (host && host->ClickMode() && m_selection->IsTracking()) return false;
    // The high word comes unsigned; the cast brings the sign back, so 65416 becomes -120, a turn
    // towards the user.
    const auto delta = static_cast<int16_t>(plat::HIWORD(wParam));
    const int lines = WheelScrollLines();
    // Negated because turning towards the user scrolls down: -120 at 3 lines gives n = 3, or 48
    // pixels. A turn too small to round to a line gives 0, and the message is passed on before
    // editing is ended.
    const int n = plat::MulDiv(-delta, lines, kWheelDelta);
    if (n == 0) return false;
    EndEditing();
    const plat::HWND view = GetSafeHwnd();
    plat::SCROLLINFO info;
    info.fMask = plat::SIF_ALL;
    plat::GetScrollInfo(view, plat::SB_VERT, &info);
    if (info.nPage == 0) return false;
    const int page = static_cast<int>(info.nPage);
    int position = info.nPos;
    // The same limits as in ScrolledPosition: from 780 with a last position of 800, three lines
    // down ask for 828 and get 800.
    if (n > 0 && info.nPos <= info.nMax - page)
        position = std::min(info.nPos + kScrollLineStep * n, info.nMax - page + 1);
    else if (n < 0 && info.nPos > 0) position = std::max(info.nMin, info.nPos + n * kScrollLineStep);
    if (position != info.nPos) {
        plat::SetScrollPos(view, plat::SB_VERT, position, TRUE);
        // Old position minus new, so scrolling down passes a negative amount, here -20 for 780 to
        // 800.
        ScrollClient(0, info.nPos - position);
    }
    UpdateFrameExtent(0);
    return true;
}

void CVellumixView::OnScrollBar(int bar, plat::WPARAM wParam)
{
    if (!m_component) return;
    EndEditing();
    const plat::HWND view = GetSafeHwnd();
    plat::SCROLLINFO info;
    // SIF_ALL fetches nTrackPos too, which the choice of thumb below needs: a position of 70000
    // would arrive in the message's high word as 4464.
    info.fMask = plat::SIF_ALL;
    plat::GetScrollInfo(view, bar, &info);
    // The message's 16-bit thumb position covers the usual ranges; a bar being dragged
    // knows the full one.
    const int thumb = info.nTrackPos != info.nPos ? info.nTrackPos : plat::HIWORD(wParam);
    const int position = ScrolledPosition(info, plat::LOWORD(wParam), thumb);
    if (position != info.nPos) {
        plat::SetScrollPos(view, bar, position, TRUE);
        // The position is read back because a tracked one is not limited by ScrolledPosition,
        // while the bar keeps it within its range. The page then moves by what the bar really
        // took, and the two stay in step.
        const int moved = info.nPos - plat::GetScrollPos(view, bar);
        ScrollClient(bar == plat::SB_HORZ ? moved : 0, bar == plat::SB_VERT ? moved : 0);
    }
    UpdateFrameExtent(bar == plat::SB_VERT ? 2 : 1);
}
