/*
 * Sets the scroll bars of a view to fit the zoomed page and moves the view within their limits.
 * Update measures the usable client area, derives the ranges from page size and margin, and passes
 * them to Apply for each bar. ScrollTo works from the range and page read back through
 * ScrollLimit. A null view is accepted by most paths and gives empty sizes and positions.
 */
#include "document/ViewScrollBars.h"

#include "document/ZoomMapping.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/SystemInfo.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowApi.h"

#include <algorithm>
#include <limits>

namespace {

// The last scroll position of a page of pagePixels with margin pixels on both sides.
int32_t ScrollMaximum(int32_t pagePixels, int32_t margin)
{
    // Added in 64 bits so that a large zoom cannot overflow. A page of 1000 pixels with a margin
    // of 10 has the extent 1020 and so the last position 1019; an extent of 0 or less gives 0.
    const int64_t extent = int64_t{pagePixels} + 2 * int64_t{margin};
    return static_cast<int32_t>(std::clamp<int64_t>(extent, 1, std::numeric_limits<int32_t>::max()) - 1);
}

} // namespace

plat::Size ViewScrollBars::ClientSize() const { return m_view ? m_view->GetClientRect().GetSize() : plat::Size(); }

plat::HWND ViewScrollBars::Control(int bar) const { return m_view ? m_view->GetScrollBarCtrl(bar) : nullptr; }

bool ViewScrollBars::IsChildControl(int bar) const
{
    const plat::HWND control = Control(bar);
    // A scroll bar control may belong to another window, such as a frame around the view; then it
    // takes no room from the client area.
    return control && plat::GetParent(control) == m_view->GetSafeHwnd();
}

plat::Size ViewScrollBars::UsableClientSize() const
{
    plat::Size size = ClientSize();
    if (IsChildControl(plat::SB_VERT)) size.cx -= plat::GetSystemMetrics(plat::SM_CXVSCROLL);
    if (IsChildControl(plat::SB_HORZ)) size.cy -= plat::GetSystemMetrics(plat::SM_CYHSCROLL);
    return size;
}

plat::Point ViewScrollBars::ScrollPosition() const
{
    return m_view ? plat::GetScrollPositions(*m_view) : plat::Point();
}

// Keeps the position and reads it anew when the scroll bar generation, the view or its window
// handle differs from last time. The handle is compared as well because the same object can get
// another window.
plat::Point KeptScrollPosition::Of(plat::Window* view)
{
    const uint64_t generation = plat::ScrollBarsGeneration();
    const plat::HWND hwnd = view ? view->GetSafeHwnd() : nullptr;
    if (generation != m_generation || view != m_view || hwnd != m_hwnd) {
        m_position = ViewScrollBars(view).ScrollPosition();
        m_generation = generation;
        m_view = view;
        m_hwnd = hwnd;
    }
    return m_position;
}

bool ViewScrollBars::Update(const ZoomMapping& zoom, int16_t fitMode, bool resetPos) const
{
    const plat::Size client = UsableClientSize();
    // With no view or no room left, the bars stay as they are and the caller gets false.
    if (client.cx <= 0 || client.cy <= 0) return false;

    const plat::Size pixels = zoom.PagePixelSize();
    const plat::Point origin = zoom.PageOrigin();
    // The scroll area is the page with its margin on both sides.
    const int32_t verticalMax = ScrollMaximum(pixels.cy, origin.y);
    const int32_t horizontalMax = ScrollMaximum(pixels.cx, origin.x);

    switch (fitMode) {
    case ZoomMapping::FitCustom: {
        // A control inside the view covers part of the other direction's visible extent.
        const int32_t hiddenHeight = IsChildControl(plat::SB_HORZ) ? plat::GetSystemMetrics(plat::SM_CYHSCROLL) : 0;
        const int32_t hiddenWidth = IsChildControl(plat::SB_VERT) ? plat::GetSystemMetrics(plat::SM_CXVSCROLL) : 0;
        Apply(plat::SB_VERT, {verticalMax, client.cy - hiddenHeight, false, true});
        Apply(plat::SB_HORZ, {horizontalMax, client.cx - hiddenWidth, false, true});
        break;
    }
    case ZoomMapping::FitWholePage:
        Apply(plat::SB_VERT, {});
        Apply(plat::SB_HORZ, {});
        break;
    case ZoomMapping::FitPageWidth:
        // The only mode that uses resetPos, and just for the vertical bar; the page fits the
        // width, so the horizontal range is 0 and its arrows are off.
        Apply(plat::SB_VERT, {verticalMax, client.cy, resetPos, true});
        Apply(plat::SB_HORZ, {0, client.cx, false, false});
        break;
    // Other modes leave the bars untouched but still return true.
    default: break;
    }
    return true;
}

void ViewScrollBars::Apply(int bar, const Range& range) const
{
    const plat::HWND control = Control(bar);
    if (!control) return;
    plat::SCROLLINFO info;
    info.fMask = plat::SIF_ALL;
    // Read first so that the current position is written back unchanged unless a reset is asked
    // for.
    plat::GetScrollInfo(control, plat::SB_CTL, &info);
    // Kept from going negative, as the cast to an unsigned type would turn that into a huge page.
    const int32_t page = std::max(range.page, 0);
    info.nMin = 0;
    info.nMax = range.max;
    info.nPage = static_cast<UINT>(page);
    if (range.resetPosition) info.nPos = 0;
    plat::SetScrollInfo(control, plat::SB_CTL, &info, TRUE);
    // Arrows are enabled only when the range exceeds the visible page.
    const bool scrolls = range.arrowsMayScroll && page < range.max;
    plat::EnableScrollBar(control, plat::SB_CTL, scrolls ? plat::ESB_ENABLE_BOTH : plat::ESB_DISABLE_BOTH);
}

// The last position that still shows a full page: a maximum of 1019 with a page of 600 gives 1019
// - 599 = 420. The result is negative when the page exceeds the range. The view must not be null,
// which ScrollTo checks before calling.
int32_t ViewScrollBars::ScrollLimit(int bar) const
{
    plat::SCROLLINFO info;
    info.fMask = plat::SIF_RANGE | plat::SIF_PAGE;
    if (!plat::GetScrollInfo(m_view->GetSafeHwnd(), bar, &info)) return 0;
    return info.nMax - std::max(static_cast<int32_t>(info.nPage) - 1, 0);
}

void ViewScrollBars::ScrollTo(plat::Point position) const
{
    if (!m_view) return;
    const plat::HWND view = m_view->GetSafeHwnd();
    // The inner max keeps the upper bound at 0 or above, because std::clamp requires its bounds in
    // order. A maximum of 499 with a page of 800 would otherwise give -300.
    plat::SetScrollPos(view, plat::SB_HORZ, std::clamp(position.x, 0, std::max(ScrollLimit(plat::SB_HORZ), 0)), TRUE);
    plat::SetScrollPos(view, plat::SB_VERT, std::clamp(position.y, 0, std::max(ScrollLimit(plat::SB_VERT), 0)), TRUE);
}

void ViewScrollBars::Invalidate() const
{
    if (m_view) m_view->Invalidate(true);
}
