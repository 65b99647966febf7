/*
 * Turns mouse positions, scroll codes and drag distances into rows, columns and widths, without
 * touching a window or drawing. Widths are indexed by table column, while the left scroll position
 * is an index into the display order, so lookups go through m_order first. Scrolling and height
 * changes end in Clamp, which needs the height from SetClientHeight to know how far down the list
 * may go.
 */
#include "objects/GridListLayout.h"

#include "platform/ui/ScrollBar.h"

#include <algorithm>

// The row height is at least 1 because VisibleRows and HitTest divide by it. With three widths, an
// order of {2, 0, 2, 7} is kept as {2, 0}.
GridListLayout::GridListLayout(int rowCount, std::vector<int> widths, std::vector<int> order, int rowHeight,
                               bool resizable)
    : m_rowCount(std::max(0, rowCount)),
      m_widths(std::move(widths)),
      m_rowHeight(std::max(1, rowHeight)),
      m_resizable(resizable)
{
    // Only the table's columns, each once, may be displayed.
    for (int column : order)
        if (column >= 0 && size_t(column) < m_widths.size() &&
            std::find(m_order.begin(), m_order.end(), column) == m_order.end())
            m_order.push_back(column);
}

// Counts whole rows only: 100 pixels at 16 per row give 6.
int GridListLayout::VisibleRows() const { return m_clientHeight / m_rowHeight; }

void GridListLayout::SetClientHeight(int height)
{
    m_clientHeight = std::max(0, height);
    Clamp();
}

// With 20 rows and 6 visible the top row stops at 14; if they all fit it is 0. The last column may
// still become the leftmost.
void GridListLayout::Clamp()
{
    m_leftColumn = std::clamp(m_leftColumn, 0, std::max(0, int(m_order.size()) - 1));
    m_topRow = std::clamp(m_topRow, 0, std::max(0, m_rowCount - VisibleRows()));
}

GridListLayout::Hit GridListLayout::HitTest(int x, int y, int clientWidth) const
{
    Hit hit;
    if (m_resizable) {
        int left = 0;
        // Boundaries are tried before rows and at any y. With widths 50 and 80, x from 48 to 52
        // grabs the first column; the last displayed column has no boundary to grab.
        for (size_t i = size_t(m_leftColumn); i < m_order.size() && left < clientWidth; ++i) {
            const int right = left + m_widths[size_t(m_order[i])];
            if (i + 1 < m_order.size() && x >= right - kBoundarySlack && x <= right + kBoundarySlack) {
                hit.kind = Hit::Kind::Boundary;
                hit.column = m_order[i];
                return hit;
            }
            left = right;
        }
    }
    const int row = y / m_rowHeight + m_topRow;
    // Division truncates toward zero, so without the y test a y of -5 would hit the top row.
    if (y >= 0 && row < m_rowCount) {
        hit.kind = Hit::Kind::Row;
        hit.row = row;
    }
    return hit;
}

int GridListLayout::ColumnLeft(int column) const
{
    int left = 0;
    for (size_t i = size_t(m_leftColumn); i < m_order.size(); ++i) {
        if (m_order[i] == column) return left;
        left += m_widths[size_t(m_order[i])];
    }
    return -1;
}

void GridListLayout::ScrollVertical(int code, int thumb)
{
    switch (code) {
    case plat::SB_LINEUP: --m_topRow; break;
    case plat::SB_LINEDOWN: ++m_topRow; break;
    case plat::SB_PAGEUP: m_topRow -= kVerticalPage; break;
    case plat::SB_PAGEDOWN: m_topRow += kVerticalPage; break;
    case plat::SB_THUMBPOSITION:
    case plat::SB_THUMBTRACK: m_topRow = thumb; break;
    case plat::SB_TOP: m_topRow = 0; break;
    case plat::SB_BOTTOM: m_topRow = m_rowCount - 1; break;
    default: break;
    }
    Clamp();
}

void GridListLayout::ScrollHorizontal(int code, int thumb)
{
    switch (code) {
    case plat::SB_LINELEFT: --m_leftColumn; break;
    case plat::SB_LINERIGHT: ++m_leftColumn; break;
    case plat::SB_PAGELEFT: m_leftColumn -= kHorizontalPage; break;
    case plat::SB_PAGERIGHT: m_leftColumn += kHorizontalPage; break;
    case plat::SB_THUMBPOSITION:
    case plat::SB_THUMBTRACK: m_leftColumn = thumb; break;
    case plat::SB_LEFT: m_leftColumn = 0; break;
    case plat::SB_RIGHT: m_leftColumn = int(m_order.size()) - 1; break;
    default: break;
    }
    Clamp();
}

void GridListLayout::EndResize(int column, int startX, int endX)
{
    if (column < 0 || size_t(column) >= m_widths.size()) return;
    int& width = m_widths[size_t(column)];
    // A 50-pixel column dragged from 100 to 40 would come to -10 and is set to 10.
    width = std::max(kNarrowestColumn, width + endX - startX);
    Clamp();
}
