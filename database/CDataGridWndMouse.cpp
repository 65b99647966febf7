/*
 * Turns mouse input on the grid into row selection, row and column resizing and column reordering,
 * and picks the matching cursor. HitTest classifies a point; OnButtonDown stores the result in
 * m_track, and OnMouseMove and OnButtonUp work from it until the release ends the drag. Drag
 * feedback is inverted into the back buffer through Xor, so drawing a shape a second time removes
 * it, and a step must erase exactly what the step before drew. Sizes and column order change on
 * release, and Repaint then has the buffer rebuilt.
 */
#include "database/CDataGridWnd.h"

#include "database/DataGridCursors.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/ui/Capture.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/WindowApi.h"

#include <algorithm>

namespace ledgerly {

namespace {

// Gives an edge a five-pixel grip: an edge at x = 120 is hit from 118 to 122.
constexpr int kEdgeSlack = 2;  // pixels either side of an edge that grab it
constexpr int kTrackSlack = 5; // a size never drawn below this

// The column-move outline: two nested focus rectangles, drawn in exclusive-or mode.
void DrawMoveOutline(plat::DeviceContext& dc, const plat::Rect& strip)
{
    dc.DrawFocusRect(strip);
    plat::Rect inner = strip;
    inner.Deflate(1, 1);
    dc.DrawFocusRect(inner);
}

} // namespace

// With select false this leaves m_track and the selection alone, so it can run on a mere hover.
// With select true it also records the column or row in m_track, or selects the row under the
// point.
int CDataGridWnd::HitTest(const plat::Point& point, bool select)
{
    const plat::Rect area = DataArea();
    if (!area.PtInRect(point)) return kHitNone;
    if (point.y < m_headerHeight) {
        if (point.x < m_rowHeaderWidth) return kHitNone;
        int left = m_rowHeaderWidth;
        for (int32_t p = m_firstColumn; p < ColumnCount(); ++p) {
            // Walks the right edges from the first scrolled-in column. With a row header 20 wide
            // and a first column of 100, the edge is 120: x = 117 is that column's header, 118 to
            // 122 its border, and 123 goes on to the next column.
            const int edge = left + ColumnWidthAt(p);
            const int hit = point.x >= edge - kEdgeSlack && point.x <= edge + kEdgeSlack ? kHitColumnBorder
                            : point.x < edge - kEdgeSlack                                ? kHitColumnHeader
                                                                                         : kHitNone;
            if (hit != kHitNone) {
                if (select) m_track.position = p;
                return hit;
            }
            left = edge;
        }
        return kHitNone;
    }
    int32_t row = -1;
    int hit = kHitNone;
    if (point.x >= m_rowHeaderWidth) {
        // Right of the last column there is no cell. The widths scrolled off to the left are
        // subtracted, because the sum counts from column 0 while drawing starts at m_firstColumn.
        if (point.x >= m_rowHeaderWidth + SumWidthsBefore(ColumnCount()) - SumWidthsBefore(m_firstColumn))
            return kHitNone;
        for (int32_t r = m_firstRow; r < TotalRows(); ++r) {
            const int bottom = m_headerHeight + (r - m_firstRow + 1) * m_rowHeight;
            if (bottom > point.y + kEdgeSlack) {
                row = r;
                hit = kHitCell;
                break;
            }
        }
    } else {
        for (int32_t r = m_firstRow; r < TotalRows(); ++r) {
            const int bottom = m_headerHeight + (r - m_firstRow + 1) * m_rowHeight;
            // A row whose bottom edge is not inside the data area is not hit through its row
            // header, so its border cannot be grabbed either.
            if (bottom >= area.bottom) break;
            if (point.y < bottom - kEdgeSlack) {
                row = r;
                hit = kHitRowHeader;
                break;
            }
            if (point.y <= bottom + kEdgeSlack) {
                if (select) m_track.row = r;
                return kHitRowBorder;
            }
        }
    }
    if (hit != kHitNone && select) SelectRow(row);
    return hit;
}

plat::Rect CDataGridWnd::ColumnStrip(int32_t position) const
{
    // Client coordinates: scrolled-off widths are taken away, so a position before m_firstColumn
    // gets a left edge smaller than m_rowHeaderWidth.
    const int left = m_rowHeaderWidth + SumWidthsBefore(position) - SumWidthsBefore(m_firstColumn);
    return {left, 0, left + ColumnWidthAt(position), DataArea().bottom};
}

void CDataGridWnd::Xor(const std::function<void(plat::DeviceContext&)>& draw)
{
    // Feedback goes onto what the screen shows: a picture waiting to be painted is made first.
    UpdateBackBuffer();
    {
        // The inner scope ends the drawing context on m_back before the window is asked to show
        // the image. m_backStale stays as it is, since setting it would rebuild the picture and
        // wipe the feedback just drawn.
        const std::unique_ptr<plat::DeviceContext> dc = plat::DeviceContext::ForImage(&m_back);
        draw(*dc);
    }
    if (GetSafeHwnd()) Invalidate(false);
}

void CDataGridWnd::DrawLine(bool horizontal, int at)
{
    const plat::Rect area = DataArea();
    // Two pixels thick: at = 120 covers 119 and 120. A second call with the same arguments inverts
    // the same pixels back, which is how the drag lines are erased.
    const plat::Rect line = horizontal ? plat::Rect{area.left + 1, at - 1, area.right - 1, at + 1}
                                       : plat::Rect{at - 1, area.top + 1, at + 1, area.bottom - 1};
    Xor([&line](plat::DeviceContext& dc) { dc.InvertRect(line); });
}

void CDataGridWnd::DrawColumnStrip(int32_t position, bool invert)
{
    const plat::Rect strip = ColumnStrip(position);
    Xor([&](plat::DeviceContext& dc) {
        if (invert) dc.InvertRect(strip);
        DrawMoveOutline(dc, strip);
    });
    // Remembers where the outline lies, so that the next move or the release can erase it there.
    m_track.feedback = strip;
}

void CDataGridWnd::OnButtonDown(const plat::Point& point)
{
    // Capture is taken before the hit test, so moves and the release arrive even when the pointer
    // leaves the window, and OnButtonUp releases it also after a press that hit nothing.
    plat::SetCapture(GetSafeHwnd());
    if (DataArea().PtInRect(point)) SetFocus();
    // Must be read before HitTest, which may select another row; the difference shows below
    // whether the selection moved.
    const int32_t selected = m_selectedRow;
    const int hit = HitTest(point, true);
    if (hit == kHitNone) return;
    m_track.hit = hit;
    m_track.active = true;
    m_track.start = m_track.last = point;
    switch (hit) {
    case kHitRowBorder: DrawLine(true, point.y); break;
    case kHitColumnBorder: DrawLine(false, point.x); break;
    // The inversion marks the column being moved and stays on it during the drag; the outline
    // alone travels to the column under the pointer.
    case kHitColumnHeader: DrawColumnStrip(m_track.position, true); break;
    default:
        if (m_selectedRow != selected) {
            m_track.active = false;
            ShowCurrent();
            Refresh(false);
            Repaint();
        }
        break;
    }
}

void CDataGridWnd::OnMouseMove(const plat::Point& point)
{
    if (!m_track.active) return;
    switch (m_track.hit) {
    case kHitColumnBorder:
        // A pointer too close to the column's left edge moves no line. m_track.last then keeps the
        // place where the line was really drawn, which the next erase depends on.
        if (point.x > ColumnStrip(m_track.position).left + kTrackSlack) {
            DrawLine(false, m_track.last.x);
            DrawLine(false, point.x);
            m_track.last = point;
        }
        break;
    case kHitRowBorder:
        // The left side of the test is the pointer, the right side the top of the dragged row plus
        // the slack.
        if (point.y > m_headerHeight + (m_track.row - m_firstRow) * m_rowHeight + kTrackSlack) {
            DrawLine(true, m_track.last.y);
            DrawLine(true, point.y);
            m_track.last = point;
        }
        break;
    case kHitColumnHeader: {
        for (int32_t p = m_firstColumn; p < ColumnCount(); ++p) {
            const plat::Rect strip = ColumnStrip(p);
            if (point.x < strip.left || point.x >= strip.right) continue;
            // The outline already lies on this column; drawing it again would erase it.
            if (strip == m_track.feedback) break;
            const plat::Rect old = m_track.feedback;
            // The old outline has to go before DrawColumnStrip overwrites m_track.feedback with
            // the new one.
            Xor([&old](plat::DeviceContext& dc) { DrawMoveOutline(dc, old); });
            DrawColumnStrip(p, false);
            break;
        }
        break;
    }
    default: break;
    }
}

void CDataGridWnd::OnButtonUp(const plat::Point& point)
{
    if (plat::GetCapture() != GetSafeHwnd()) return;
    plat::ReleaseCapture();
    if (!m_track.active) return;
    m_track.active = false;
    switch (m_track.hit) {
    case kHitRowBorder:
        // Erases the line at its last drawn place. When the pointer is back at its start, this is
        // all the cleanup there is.
        DrawLine(true, m_track.last.y);
        if (point.y != m_track.start.y) {
            // The one height serves all rows, so dragging any row's border resizes them all by the
            // distance moved: height 16, pressed at y = 36 and released at 46, gives 26.
            m_rowHeight = std::max(kMinimumSize, m_rowHeight + point.y - m_track.start.y);
            Refresh(true);
            Repaint();
        }
        break;
    case kHitColumnBorder:
        DrawLine(false, m_track.last.x);
        if (point.x != m_track.start.x) {
            // m_track.position is a display position; m_order turns it into the index of the
            // column in m_columns.
            int32_t& width = m_columns[size_t(m_order[size_t(m_track.position)])].width;
            width = std::max(kMinimumSize, width + point.x - m_track.start.x);
            Refresh(true);
            Repaint();
        }
        break;
    case kHitColumnHeader: {
        int32_t target = -1;
        // Takes the first column whose right edge lies beyond the pointer. A pointer left of the
        // columns gives m_firstColumn; one past the last column leaves -1 and cancels the move.
        for (int32_t p = m_firstColumn; p < ColumnCount() && target < 0; ++p)
            if (ColumnStrip(p).right > point.x) target = p;
        if (target < 0 || target == m_track.position) {
            // Undo the strip's inversion and the outline where it now lies.
            const plat::Rect strip = ColumnStrip(m_track.position);
            const plat::Rect outline = m_track.feedback;
            Xor([&](plat::DeviceContext& dc) {
                DrawMoveOutline(dc, outline);
                dc.InvertRect(strip);
            });
            break;
        }
        const int32_t moved = m_order[size_t(m_track.position)];
        // The column ends up at position target in both directions: order 0 1 2 3 with position 0
        // and target 2 becomes 1 2 0 3, and position 3 with target 1 gives 0 3 1 2. The feedback
        // needs no erasing, as Repaint discards the buffer's picture.
        m_order.erase(m_order.begin() + m_track.position);
        m_order.insert(m_order.begin() + target, moved);
        Repaint();
        break;
    }
    default: break;
    }
}

bool CDataGridWnd::OnSetCursor()
{
    // During a drag the cursor is left alone, whatever the pointer passes over.
    if (m_track.active) return false;
    plat::Point at;
    plat::GetCursorPos(&at);
    // HitTest works in client coordinates, while the cursor position comes in screen coordinates.
    plat::ScreenToClient(GetSafeHwnd(), &at);
    switch (HitTest(at, false)) {
    case kHitRowBorder: plat::SetCursor(DataGridCursor(kCursorRowBorder)); return true;
    case kHitColumnBorder: plat::SetCursor(DataGridCursor(kCursorColumnBorder)); return true;
    case kHitRowHeader: plat::SetCursor(DataGridCursor(kCursorRowHeader)); return true;
    case kHitColumnHeader: plat::SetCursor(DataGridCursor(kCursorColumnHeader)); return true;
    case kHitCell: plat::SetCursor(plat::LoadStandardCursor(plat::IDC_ARROW)); return true;
    default: return false;
    }
}

} // namespace ledgerly
