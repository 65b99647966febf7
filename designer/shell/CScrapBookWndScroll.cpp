// The scrapbook window's scroll state: one scroll step is one row of cells.
#include "designer/shell/CScrapBookWnd.h"

#include "designer/shell/CScrapbookBar.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/WindowApi.h"

#include <algorithm>

// Keeps the bar's scroll bar and the visible rows in step. The scroll bar counts rows and is the
// source of the current position, while m_firstVisible keeps the same place as a scrap index,
// which still makes sense after the column count changes. UpdateScrollState recomputes range, page
// and position, and OnVScroll moves through ScrollRows and then stores the new place.
int CScrapBookWnd::ScrollPos() const { return plat::GetScrollPos(m_bar.ScrollBar().GetSafeHwnd(), plat::SB_CTL); }

void CScrapBookWnd::UpdateScrollState(bool reset)
{
    plat::ScrollBar& bar = m_bar.ScrollBar();
    if (!bar.GetSafeHwnd()) return;
    plat::SCROLLINFO info;
    info.fMask = plat::SIF_ALL;
    if (m_scrapLibIndex < 0 || !m_scrapLib) {
        info.nMin = 0;
        info.nMax = 1;
        info.nPage = 0;
        info.nPos = 0;
        bar.SetScrollInfo(info);
        bar.EnableScrollBar(plat::ESB_DISABLE_BOTH);
        if (reset) {
            m_firstVisible = 0;
            m_current = -1;
        }
        return;
    }
    const int columns = std::max(m_bar.Columns(), 1);
    const int count = ScrapCount();
    // Rounds up, so 10 scraps in 4 columns take 3 rows.
    const int rows = static_cast<int>((static_cast<unsigned>(count) + columns - 1) / static_cast<unsigned>(columns));
    const int page = GetClientRect().Height() / kCellHeight;
    int position = 0;
    if (reset) {
        m_current = count > 0 ? 0 : -1;
    } else {
        // A first visible index of 12 is row 3 with 4 columns and row 4 with 3.
        position = m_firstVisible / columns;
        if (m_current >= 0) {
            const int row = m_current / columns;
            // If the current scrap would be out of view, its row becomes the top one.
            if (row < position || row >= position + page) position = row;
        }
        position = page < rows - 1 ? std::min(position, rows - page) : 0;
    }
    m_firstVisible = position * columns;
    info.nMin = 0;
    info.nMax = rows - 1;
    info.nPage = static_cast<UINT>(std::max(page, 0));
    info.nPos = position;
    bar.SetScrollInfo(info);
    bar.EnableScrollBar(rows - 1 < page ? plat::ESB_DISABLE_BOTH : plat::ESB_ENABLE_BOTH);
}

void CScrapBookWnd::ScrollRows(int from, int to)
{
    if (to == from) return;
    // The position is set before the repaint because drawing reads it back through ScrollPos.
    plat::SetScrollPos(m_bar.ScrollBar().GetSafeHwnd(), plat::SB_CTL, to, TRUE);
    plat::ScrollWindow(GetSafeHwnd(), 0, (from - to) * kCellHeight);
    UpdateWindow();
}

void CScrapBookWnd::OnVScroll(int code, int thumb)
{
    plat::SCROLLINFO info;
    info.fMask = plat::SIF_ALL;
    if (!m_bar.ScrollBar().GetScrollInfo(&info)) return;
    const int page = static_cast<int>(info.nPage);
    const int position = info.nPos;
    switch (code) {
    case plat::SB_LINEUP:
        if (position > 0) ScrollRows(position, position - 1);
        break;
    case plat::SB_LINEDOWN:
        // With 10 rows and a page of 3, nMax is 9 and 7 is the last position: 6 still moves on, 7
        // does not.
        if (position <= info.nMax - page) ScrollRows(position, position + 1);
        break;
    case plat::SB_PAGEUP:
        if (position > 0) ScrollRows(position, std::max(info.nMin, position - page));
        break;
    case plat::SB_PAGEDOWN:
        // A page down from 5 would reach 8 and is held at 7.
        if (position <= info.nMax - page) ScrollRows(position, std::min(position + page, info.nMax - page + 1));
        break;
    case plat::SB_THUMBPOSITION: ScrollRows(position, thumb); break;
    default: return;
    }
    m_firstVisible = ScrollPos() * std::max(m_bar.Columns(), 1);
}
