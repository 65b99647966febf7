// The preview's input: click zoom with magnifier cursors, page stepping with the vertical
// bar in whole-page mode, scrolling in the zoomed modes, and resizing.
#include "controls/print/CKVPreviewDC.h"
#include "controls/print/CPressboxCtrl.h"
#include "controls/print/MagnifierCursors.h"
#include "controls/print/api/Pressbox.h"
#include "controls/print/PressboxWindow.h"
#include "controls/print/ScaleMath.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/SystemInfo.h"
#include "platform/ui/WindowApi.h"

#include <algorithm>

using namespace plat;

// Turns the window's messages into changes of page, zoom or scroll position for an open preview.
// The zoom state decides what the vertical bar means: it steps pages in whole-page mode and moves
// the view by pixels in the others. Clicks and fit changes go through DoZoom, which either marks
// the pages for layout at the next paint or lays out a single page at once. That layout passes its
// sizes on to UpdateScrollBars, which may pull m_scrollPos, shared with the painting code, back
// into range.
LRESULT CPressboxCtrl::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, bool* handled)
{
    *handled = false;
    switch (message) {
    case WM_LBUTTONDOWN:
        if (!m_previewInfo) return 0;
        *handled = true;
        OnLButtonDown(Point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
        return 0;
    case WM_SETCURSOR:
        if (!m_previewInfo || !m_autoZoom || LOWORD(static_cast<uintptr_t>(lParam)) != HTCLIENT) return 0;
        *handled = true;
        return OnSetCursor() ? TRUE : FALSE;
    case WM_VSCROLL:
        *handled = true;
        OnVScroll(LOWORD(wParam), static_cast<int16_t>(HIWORD(wParam)), reinterpret_cast<HWND>(lParam));
        return 0;
    case WM_HSCROLL:
        *handled = true;
        OnHScroll(LOWORD(wParam), static_cast<int16_t>(HIWORD(wParam)), reinterpret_cast<HWND>(lParam));
        return 0;
    case WM_SIZE: OnSize(); return 0;
    case WM_ERASEBKGND:
        *handled = true; // the paint fills the background itself
        return TRUE;
    default: return 0;
    }
}

void CPressboxCtrl::SetFitType(bool pageWidth)
{
    if (!m_previewInfo) return;
    const Point centre = PageCenterPoint(0);
    SetZoomState(pageWidth ? PRESSBOX_ZOOM_PAGEWIDTH : PRESSBOX_ZOOM_WHOLEPAGE, 0, centre);
    // SetZoomState does nothing if the fit is already set, so page 0 is measured and laid out
    // again here in either case.
    PositionPage(0);
}

void CPressboxCtrl::SetZoomState(unsigned state, unsigned page, Point point)
{
    if (state == m_zoomState) return;
    m_zoomState = state;
    DoZoom(page, point);
    FireZoomChanged();
}

void CPressboxCtrl::DoZoom(unsigned page, Point)
{
    if (m_zoomState == PRESSBOX_ZOOM_WHOLEPAGE) {
        // Brings back the page count from before the zoom and gives the vertical bar its page
        // range again, in place of the pixel range.
        m_pagesShown = m_zoomOutPages;
        m_scrollPos = Point();
        SetVerticalPageRange();
        SetPreviewPage(m_currentPage, true);
        return;
    }
    m_pagesShown = 1;
    // The chosen record moves to slot 0, so SetScaledSize needs no new measurement. With pages 4
    // and 5 shown and page = 1, page 5 becomes the current one.
    m_pages[0].sizeZoomOutRatio = m_pages[page].sizeZoomOutRatio;
    m_pages[0].sizeUnscaled = m_pages[page].sizeUnscaled;
    SetPreviewPage(m_currentPage + page, false);
    SetScaledSize(0);
}

Point CPressboxCtrl::ScrollPosition() const { return m_scrollPos; }

bool CPressboxCtrl::FindPageRect(Point point, unsigned* page, Point* inPage) const
{
    // rectScreen does not include the scroll offset in the zoomed modes, so it is added to the
    // point.
    if (m_zoomState != PRESSBOX_ZOOM_WHOLEPAGE) {
        point.x += m_scrollPos.x;
        point.y += m_scrollPos.y;
    }
    for (unsigned i = 0; i < m_pagesShown; ++i) {
        const PreviewPage& record = m_pages[i];
        // A record with a zero cx is not laid out yet and would divide by zero. The result is in
        // unscaled pixels: 100 pixels from the left edge at a ratio of 50/100 give 200.
        if (!record.rectScreen.PtInRect(point) || record.sizeScaleRatio.cx == 0) continue;
        *page = i;
        *inPage = Point(
            pressbox::MulDiv(point.x - record.rectScreen.left, record.sizeScaleRatio.cy, record.sizeScaleRatio.cx),
            pressbox::MulDiv(point.y - record.rectScreen.top, record.sizeScaleRatio.cy, record.sizeScaleRatio.cx));
        return true;
    }
    return false;
}

Point CPressboxCtrl::PageCenterPoint(unsigned page) const
{
    const PreviewPage& record = m_pages[page];
    if (record.sizeScaleRatio.cx == 0) return {};
    return Point(pressbox::MulDiv(record.rectScreen.Width() / 2, record.sizeScaleRatio.cy, record.sizeScaleRatio.cx),
                 pressbox::MulDiv(record.rectScreen.Height() / 2, record.sizeScaleRatio.cy, record.sizeScaleRatio.cx));
}

void CPressboxCtrl::OnLButtonDown(Point point)
{
    unsigned page = 0;
    Point inPage;
    if (!FindPageRect(point, &page, &inPage)) return;
    if (m_autoZoom) {
        // A click in the rate mode returns to the whole page; from either fitted mode it goes to
        // 100 percent, set before DoZoom because SetScaledSize reads the rate.
        if (m_zoomState == PRESSBOX_ZOOM_RATE) {
            m_zoomState = PRESSBOX_ZOOM_WHOLEPAGE;
        } else {
            m_zoomState = PRESSBOX_ZOOM_RATE;
            m_zoomRate = 100;
        }
        DoZoom(page, inPage);
        FireZoomChanged();
    }
    // Unlocked, click zoom works for one click on a page and then switches itself off, magnifier
    // included.
    if (!m_lock) m_autoZoom = false;
}

bool CPressboxCtrl::OnSetCursor()
{
    Point cursor;
    GetCursorPos(&cursor);
    ScreenToClient(m_window->GetSafeHwnd(), &cursor);
    unsigned page = 0;
    Point inPage;
    if (!FindPageRect(cursor, &page, &inPage)) {
        SetCursor(LoadStandardCursor(IDC_ARROW));
        return true;
    }
    // The control owns one magnifier at a time and replaces it here; ClosePrintPreview destroys
    // the last. Its picture shows what the next click would do.
    if (m_magnifier) DestroyCursor(m_magnifier);
    m_magnifier = pressbox::LoadMagnifierCursor(m_zoomState == PRESSBOX_ZOOM_RATE ? pressbox::IDC_MAGNIFY_OUT
                                                                                  : pressbox::IDC_MAGNIFY_IN);
    SetCursor(m_magnifier);
    return true;
}

void CPressboxCtrl::OnVScroll(UINT code, int thumb, HWND bar)
{
    if (bar != ScrollBarCtrl(SB_VERT) || !m_previewInfo) return;
    if (m_zoomState != PRESSBOX_ZOOM_WHOLEPAGE) {
        ScrollTo(SB_VERT, code, thumb);
        return;
    }
    const long long current = static_cast<long long>(m_currentPage);
    // A page step is a tenth of the range, rounded up: pages 1 to 25 give (24 + 9) / 10 = 3.
    // Signed values let a target drop below zero before the clamp, where unsigned ones would wrap.
    const long long step = (static_cast<long long>(m_maxPage) - static_cast<long long>(m_minPage) + 9) / 10;
    long long target = current;
    switch (code) {
    case SB_LINEUP: target = current - 1; break;
    case SB_LINEDOWN: target = current + 1; break;
    case SB_PAGEUP: target = current - step; break;
    case SB_PAGEDOWN: target = current + step; break;
    // The page changes when the thumb is released, as SB_THUMBTRACK falls to the default; ScrollTo
    // does the reverse and follows the drag.
    case SB_THUMBPOSITION: target = thumb; break;
    case SB_TOP: target = static_cast<long long>(m_minPage); break;
    case SB_BOTTOM: target = static_cast<long long>(m_maxPage); break;
    default: return;
    }
    target = std::clamp(target, static_cast<long long>(m_minPage), static_cast<long long>(m_maxPage));
    SetPreviewPage(static_cast<unsigned long>(target), true);
}

void CPressboxCtrl::OnHScroll(UINT code, int thumb, HWND bar)
{
    if (bar != ScrollBarCtrl(SB_HORZ) || !m_previewInfo || m_zoomState == PRESSBOX_ZOOM_WHOLEPAGE) return;
    ScrollTo(SB_HORZ, code, thumb);
}

// Serves both axes, as the horizontal scroll codes have the same values as the vertical ones. The
// offset runs from 0 to what does not fit: 835 pixels in a client of 600 give a limit of 235.
void CPressboxCtrl::ScrollTo(int axis, UINT code, int thumb)
{
    const HWND hwnd = m_window->GetSafeHwnd();
    const Rect client = m_window->ClientArea();
    const bool vertical = axis == SB_VERT;
    const int total = vertical ? m_totalDev.cy : m_totalDev.cx;
    const int limit = std::max(0, total - (vertical ? client.Height() : client.Width()));
    if (limit == 0) return; // no bar on this axis
    const int page = vertical ? m_pageDev.cy : m_pageDev.cx;
    const int line = std::max(1, vertical ? m_lineDev.cy : m_lineDev.cx);
    const int old = vertical ? m_scrollPos.y : m_scrollPos.x;
    int position = old;
    switch (code) {
    case SB_TOP: position = 0; break;
    case SB_BOTTOM: position = limit; break;
    case SB_LINEUP: position -= line; break;
    case SB_LINEDOWN: position += line; break;
    case SB_PAGEUP: position -= page; break;
    case SB_PAGEDOWN: position += page; break;
    case SB_THUMBTRACK: position = thumb; break;
    default: break;
    }
    position = std::clamp(position, 0, limit);
    if (position == old) return;
    (vertical ? m_scrollPos.y : m_scrollPos.x) = position;
    // The new offset is stored first, because UpdateWindow paints the uncovered strip from it.
    // Going from 100 to 160 moves the picture by -60.
    if (vertical) ScrollWindow(hwnd, 0, old - position);
    else ScrollWindow(hwnd, old - position, 0);
    SetScrollPos(hwnd, axis, position, TRUE);
    UpdateWindow(hwnd);
}

void CPressboxCtrl::SetScrollSizes(Size total, Size page, Size line)
{
    m_totalDev = total;
    m_pageDev = page;
    m_lineDev = line;
    UpdateScrollBars();
}

void CPressboxCtrl::UpdateScrollBars()
{
    const HWND hwnd = m_window ? m_window->GetSafeHwnd() : nullptr;
    // If showing or hiding a bar resizes the window, OnSize comes back here; the flag ends that
    // inner call.
    if (m_insideUpdate || !hwnd) return;
    m_insideUpdate = true;
    Rect client = m_window->ClientArea();
    for (int bar : {SB_HORZ, SB_VERT}) {
        ScrollBar* own = !HostBars() ? m_window->OwnScrollBar(bar, false) : nullptr;
        if (own && IsWindowVisible(own->GetSafeHwnd())) {
            if (bar == SB_VERT) client.right += GetSystemMetrics(SM_CXVSCROLL);
            else client.bottom += GetSystemMetrics(SM_CYHSCROLL);
        }
    }
    const int barWidth = HostBars() ? 0 : GetSystemMetrics(SM_CXVSCROLL);
    const int barHeight = HostBars() ? 0 : GetSystemMetrics(SM_CYHSCROLL);
    bool needH = m_totalDev.cx > client.Width();
    bool needV = m_totalDev.cy > client.Height();
    // A bar takes room from the other axis and can make the second one necessary: 700 x 390 in 600
    // x 400 needs the horizontal bar, which at 17 high leaves 383 rows for 390.
    if (needH && !needV) needV = m_totalDev.cy > client.Height() - barHeight;
    if (needV && !needH) needH = m_totalDev.cx > client.Width() - barWidth;
    const Size visible(client.Width() - (needV ? barWidth : 0), client.Height() - (needH ? barHeight : 0));

    for (int bar : {SB_HORZ, SB_VERT}) {
        const bool vertical = bar == SB_VERT;
        const bool needed = vertical ? needV : needH;
        int& position = vertical ? m_scrollPos.y : m_scrollPos.x;
        const int total = vertical ? m_totalDev.cy : m_totalDev.cx;
        const int size = vertical ? visible.cy : visible.cx;
        const int limit = needed ? std::max(0, total - size) : 0;
        // A position beyond the new limit is pulled back and the picture moves with it; an axis
        // without a bar returns to 0.
        if (position > limit) {
            const int delta = position - limit;
            position = limit;
            if (vertical) ScrollWindow(hwnd, 0, delta);
            else ScrollWindow(hwnd, delta, 0);
        }
        if (needed) {
            SCROLLINFO info;
            info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
            info.nMin = 0;
            // With the thumb as large as the view, the bar stops at nMax - nPage + 1: 834 - 600 +
            // 1 = 235 for a total of 835, the same as limit.
            info.nMax = total - 1;
            info.nPage = static_cast<UINT>(std::max(0, size));
            info.nPos = position;
            SetScrollInfo(hwnd, bar, &info, TRUE);
        }
        ShowOrDisableBar(bar, needed);
    }
    m_insideUpdate = false;
}

void CPressboxCtrl::ShowOrDisableBar(int bar, bool needed)
{
    const HWND hwnd = m_window ? m_window->GetSafeHwnd() : nullptr;
    if (!hwnd) return;
    // Bars supplied by the host are disabled, not hidden. Hiding one of the control's own is
    // skipped when OwnScrollBar returns none.
    if (HostBars()) EnableScrollBar(hwnd, bar, needed ? ESB_ENABLE_BOTH : ESB_DISABLE_BOTH);
    else if (needed || m_window->OwnScrollBar(bar, false)) ShowScrollBar(hwnd, bar, needed);
}

void CPressboxCtrl::OnSize()
{
    if (!m_previewInfo) return;
    // Whole-page mode leaves the layout to the next paint. Page width depends on the window and is
    // laid out at once, while a fixed rate keeps its scale and only needs new scroll steps and
    // bars.
    switch (m_zoomState) {
    case PRESSBOX_ZOOM_WHOLEPAGE:
        m_pages[0].sizeScaleRatio.cx = m_pages[1].sizeScaleRatio.cx = 0;
        ShowOrDisableBar(SB_HORZ, false);
        break;
    case PRESSBOX_ZOOM_PAGEWIDTH: DoZoom(0, PageCenterPoint(0)); break;
    default: {
        const Rect client = m_window->ClientArea();
        m_pageDev = client.GetSize();
        m_lineDev = Size(client.Width() / 10, client.Height() / 10);
        UpdateScrollBars();
        break;
    }
    }
}
