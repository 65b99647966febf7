/*
 * Shows table rows in a scrolling window and passes the clicked row to a combo object. WindowProc
 * feeds sizes, scroll codes and mouse points to m_layout, which keeps the scroll positions and
 * column widths; the scroll bars and OnPaint then read them back. m_dragColumn separates the two
 * mouse modes: hovering and choosing while it is -1, resizing otherwise. Choosing a row moves the
 * focus to the owner, and the resulting loss of focus is what closes the grid.
 */
#include "objects/GridListWnd.h"

#include "common/AutoFillTable.h"
#include "common/ResourceCursors.h"
#include "objects/api/IComboObject.h"
#include "platform/ui/Capture.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/Messages.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/SystemInfo.h"
#include "platform/ui/WindowApi.h"

#include <QPaintEngine>
#include <QPainter>

namespace {

QColor GridSystemColour(int index)
{
    // A COLORREF keeps red in its lowest byte: 0x00D77800 becomes red 0, green 120, blue 215.
    const COLORREF c = plat::GetSysColor(index);
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

} // namespace

// The layout is built from m_setup, since setup has been moved from by then; this relies on
// m_setup being declared before m_layout. Without a table there are no rows, so nothing can be hit
// or painted.
CGridListWnd::CGridListWnd(GridListSetup setup)
    : m_setup(std::move(setup)),
      m_layout(m_setup.table ? m_setup.table->GetRowCount() : 0, m_setup.widths, m_setup.order, m_setup.rowHeight,
               m_setup.resizable)
{
}

CGridListWnd::~CGridListWnd()
{
    if (m_resizeCursor) plat::DestroyCursor(m_resizeCursor);
}

plat::LRESULT CGridListWnd::WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam)
{
    const int x = plat::GET_X_LPARAM(lParam);
    const int y = plat::GET_Y_LPARAM(lParam);
    switch (message) {
    case plat::WM_CREATE:
        if (!m_resizeCursor) m_resizeCursor = LoadVlxCursor(503);
        break;
    case plat::WM_SIZE:
        // The height goes in first, because UpdateScrollBars reads the visible row count and the
        // clamped top row.
        m_layout.SetClientHeight(GetClientRect().Height());
        UpdateScrollBars();
        break;
    case plat::WM_SETFOCUS: plat::ShowWindow(GetSafeHwnd(), plat::SW_SHOW); break;
    case plat::WM_KILLFOCUS:
        // Posted rather than sent, so the close comes through the message queue instead of being
        // handled before lostFocus is called.
        PostMessage(plat::WM_CLOSE);
        if (m_setup.lostFocus) m_setup.lostFocus(m_setup.data, m_setup.code);
        break;
    case plat::WM_VSCROLL:
    case plat::WM_HSCROLL: {
        const int code = plat::LOWORD(wParam);
        const int thumb = int16_t(plat::HIWORD(wParam));
        message == plat::WM_VSCROLL ? m_layout.ScrollVertical(code, thumb) : m_layout.ScrollHorizontal(code, thumb);
        UpdateScrollBars();
        Invalidate();
        return 0;
    }
    case plat::WM_SETCURSOR:
        // For this message lParam carries a hit-test code, not a position, so x and y are of no
        // use and the pointer is asked for. Returning TRUE keeps the cursor set here from being
        // replaced by default handling.
        if (m_dragColumn < 0 && plat::LOWORD(uintptr_t(lParam)) == plat::HTCLIENT) {
            plat::Point at;
            plat::GetCursorPos(&at);
            plat::ScreenToClient(GetSafeHwnd(), &at);
            if (m_layout.HitTest(at.x, at.y, GetClientRect().Width()).kind == GridListLayout::Hit::Kind::Boundary) {
                plat::SetCursor(m_resizeCursor ? m_resizeCursor : plat::LoadStandardCursor(plat::IDC_ARROW));
                return TRUE;
            }
        }
        break;
    case plat::WM_MOUSEMOVE: OnMouseMove(x, y); return 0;
    case plat::WM_LBUTTONDOWN: OnLButtonDown(x, y); return 0;
    case plat::WM_LBUTTONUP: OnLButtonUp(x); return 0;
    default: break;
    }
    return Window::WindowProc(message, wParam, lParam);
}

// A scroll bar's highest position is nMax - nPage + 1, which agrees with the layout's limits: 20
// rows with 6 visible give 19 - 6 + 1 = 14. A page of 1 lets the last column scroll to the left
// edge.
void CGridListWnd::UpdateScrollBars()
{
    plat::SCROLLINFO info;
    info.fMask = plat::SIF_RANGE | plat::SIF_PAGE | plat::SIF_POS;
    info.nMax = std::max(0, m_layout.RowCount() - 1);
    info.nPage = UINT(m_layout.VisibleRows());
    info.nPos = m_layout.TopRow();
    plat::SetScrollInfo(GetSafeHwnd(), plat::SB_VERT, &info, TRUE);
    info.nMax = std::max(0, int(m_layout.Order().size()) - 1);
    info.nPage = 1;
    info.nPos = m_layout.LeftColumn();
    plat::SetScrollInfo(GetSafeHwnd(), plat::SB_HORZ, &info, TRUE);
}

void CGridListWnd::SetHotRow(int row)
{
    if (row == m_hotRow) return;
    m_hotRow = row;
    Invalidate(false);
}

void CGridListWnd::OnMouseMove(int x, int y)
{
    if (m_dragColumn < 0) {
        const auto hit = m_layout.HitTest(x, y, GetClientRect().Width());
        SetHotRow(hit.kind == GridListLayout::Hit::Kind::Row ? hit.row : -1);
        return;
    }
    // The line stops following the mouse within 10 pixels of the column's left edge: for a column
    // starting at 60 it moves only from x = 71 on.
    if (x > m_layout.ColumnLeft(m_dragColumn) + GridListLayout::kNarrowestColumn && x != m_dragLast) {
        m_dragLast = x;
        Invalidate(false); // the tracking line is painted at the last x
    }
}

void CGridListWnd::OnLButtonDown(int x, int y)
{
    const auto hit = m_layout.HitTest(x, y, GetClientRect().Width());
    if (hit.kind == GridListLayout::Hit::Kind::Boundary) {
        // Capture keeps the moves and the button release coming even when the mouse leaves the
        // window.
        plat::SetCapture(GetSafeHwnd());
        m_dragColumn = hit.column;
        // Only movement counts, not the distance from the boundary: grabbed at 52 and released at
        // 82, a column grows by 30.
        m_dragStart = m_dragLast = x;
        return;
    }
    if (hit.kind == GridListLayout::Hit::Kind::Row) {
        SetHotRow(hit.row);
        ChooseRow(hit.row);
    }
}

void CGridListWnd::OnLButtonUp(int x)
{
    if (m_dragColumn < 0) return;
    plat::ReleaseCapture();
    // A click without movement must not reach EndResize, which would widen a 6-pixel column to 10.
    if (x != m_dragStart) m_layout.EndResize(m_dragColumn, m_dragStart, x);
    // Cleared before the repaint, so that OnPaint no longer draws the tracking line.
    m_dragColumn = -1;
    UpdateScrollBars();
    Invalidate();
}

// Fills the combo object's own row in place with every table column, displayed or not; a null cell
// becomes an empty text so that later columns keep their positions. If the combo object gives no
// row, the focus stays and the grid remains open. SetFocus comes last because it sets off the
// closing.
void CGridListWnd::ChooseRow(int row)
{
    ComboChosenRow* chosen = nullptr;
    if (!m_setup.combo || FAILED(m_setup.combo->GetAutoFillTable(&chosen)) || !chosen) return;
    chosen->clear();
    for (int column = 0; m_setup.table && column < m_setup.table->GetColumnCount(); ++column) {
        const char* cell = m_setup.table->GetCell(row, column);
        chosen->push_back(cell ? cell : "");
    }
    if (m_setup.owner) {
        plat::InvalidateRect(m_setup.owner, nullptr, TRUE);
        plat::SetFocus(m_setup.owner);
    }
}

void CGridListWnd::OnPaint(QPainter& painter, const plat::Rect& update)
{
    const plat::Rect client = GetClientRect();
    painter.fillRect(update.left, update.top, update.Width(), update.Height(), Qt::white);
    painter.setFont(m_setup.font);
    const int rowHeight = m_layout.RowHeight();
    const auto& order = m_layout.Order();
    for (int row = m_layout.TopRow(), y = 0; row < m_layout.RowCount() && y < client.bottom; ++row, y += rowHeight) {
        const bool hot = row == m_hotRow;
        if (hot) painter.fillRect(0, y, client.Width(), rowHeight, GridSystemColour(plat::COLOR_HIGHLIGHT));
        int x = 0;
        for (size_t i = size_t(m_layout.LeftColumn()); i < order.size() && x < client.right; ++i) {
            const int column = order[i];
            const bool last = i + 1 == order.size();
            // The last column is stretched to the right edge: in a client 300 wide, after a column
            // of 80, a width of 100 is painted as 220.
            const int width = last ? std::max(m_layout.Width(column), client.right - x) : m_layout.Width(column);
            if (i != size_t(m_layout.LeftColumn())) {
                painter.setPen(QColor(0xC0, 0xC0, 0xC0));
                painter.drawLine(x, y, x, y + rowHeight - 1);
            }
            painter.setPen(hot                             ? GridSystemColour(plat::COLOR_HIGHLIGHTTEXT)
                           : column == m_setup.valueColumn ? QColor(Qt::black)
                                                           : QColor(0x80, 0x80, 0x80));
            const char* cell = m_setup.table->GetCell(row, column);
            painter.drawText(QRect(x + 2, y + 2, width - 4, rowHeight - 4),
                             Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                             QString::fromUtf8(cell ? cell : ""));
            x += width;
        }
    }
    // Painted last, since the inverting line needs the finished cells beneath it.
    if (m_dragColumn >= 0) DrawTrackingLine(painter, m_dragLast, client.Height());
}

void CGridListWnd::DrawTrackingLine(QPainter& painter, int x, int height)
{
    // The 2-pixel line is a focus rectangle: dots that invert what lies below where the
    // surface can, black dots otherwise.
    if (height <= 0) return;
    painter.save();
    QPen pen(Qt::black, 0);
    if (painter.paintEngine() && painter.paintEngine()->hasFeature(QPaintEngine::RasterOpModes)) {
        pen.setColor(Qt::white);
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    }
    // One pixel on, one off; the flat cap matters because Qt's default square cap would lengthen
    // the dashes and close the gaps.
    pen.setDashPattern({1, 1});
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // The rectangle is 1 wide, so its two sides are the whole line, covering pixel columns x - 1
    // and x; the halves put the pen on pixel centres.
    painter.drawRect(QRectF(x - 1 + 0.5, 0.5, 1, height - 1));
    painter.restore();
}
