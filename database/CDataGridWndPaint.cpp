/*
 * Paints the grid into the off-screen image m_back and copies that image to the widget. Repaint
 * marks the image stale, and UpdateBackBuffer rebuilds it through PaintDataArea the next time it
 * is needed, be it from OnPaint or from drag feedback. Headers and rows share the display order in
 * m_order and the scroll origin in m_firstColumn and m_firstRow, so both must step through columns
 * the same way to stay aligned. Without a layout or columns, an empty sample grid is drawn
 * instead.
 */
#include "database/CDataGridWnd.h"

#include "database/CColInfo.h"
#include "database/CVlxDB.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/ui/SystemInfo.h"

#include <QPainter>

#include <algorithm>
#include <cstring>
#include <string>

namespace ledgerly {

namespace {

COLORREF SysColor(int index) { return plat::GetSysColor(index); }

// A cell of button face with a raised border.
void RaisedCell(plat::DeviceContext& dc, const plat::Rect& r)
{
    dc.FillSolidRect(r, SysColor(plat::COLOR_BTNFACE));
    dc.Draw3dRect(r, SysColor(plat::COLOR_BTNHIGHLIGHT), SysColor(plat::COLOR_BTNSHADOW));
}

// The flat right-pointing arrow on the row header of the current record set's first row.
void CurrentRowArrow(plat::DeviceContext& dc, const plat::Rect& r)
{
    const int cx = (r.left + r.right) / 2;
    const int cy = (r.top + r.bottom) / 2;
    // For a cell from (0, 20) to (20, 36) the centre is (10, 28) and the corners are (8, 24), (12,
    // 28) and (8, 32).
    const plat::Point arrow[] = {{cx - 2, cy - 4}, {cx + 2, cy}, {cx - 2, cy + 4}};
    plat::Brush brush;
    brush.CreateSolidBrush(SysColor(plat::COLOR_BTNTEXT));
    plat::Pen pen;
    pen.CreatePen(plat::PS_SOLID, 1, SysColor(plat::COLOR_BTNTEXT));
    plat::Brush* oldBrush = dc.SelectObject(&brush);
    plat::Pen* oldPen = dc.SelectObject(&pen);
    dc.Polygon(arrow, 3);
    // The brush and pen are locals, so the context must get its old objects back before they are
    // destroyed.
    dc.SelectObject(oldPen);
    dc.SelectObject(oldBrush);
}

// DT_NOPREFIX draws an ampersand in a title or value as it is; DT_VCENTER takes effect only
// together with DT_SINGLELINE.
constexpr UINT kGridTextFormat = plat::DT_SINGLELINE | plat::DT_VCENTER | plat::DT_NOPREFIX;

} // namespace

void CDataGridWnd::Repaint()
{
    // Changes to data or layout must come through here: invalidating alone would show the old
    // image again. Without a window the flag still holds until the image is next asked for.
    m_backStale = true;
    if (GetSafeHwnd()) Invalidate(false);
}

void CDataGridWnd::UpdateBackBuffer()
{
    const plat::Rect area = DataArea();
    // An image that is current and of the right size is kept, and with it any drag feedback
    // inverted into it; a rebuild loses that feedback.
    if (!m_backStale && m_back.width() == area.Width() && m_back.height() == area.Height()) return;
    // An empty area still gets a 1 by 1 image, because a QImage with a zero side is null and
    // cannot be painted on.
    m_back = QImage(std::max(1, area.Width()), std::max(1, area.Height()), QImage::Format_RGB32);
    const std::unique_ptr<plat::DeviceContext> back = plat::DeviceContext::ForImage(&m_back);
    PaintDataArea(*back);
    m_backStale = false;
}

void CDataGridWnd::OnPaint(QPainter& painter, const plat::Rect&)
{
    UpdateBackBuffer();
    painter.drawImage(0, 0, m_back);
    const plat::Rect client = GetClientRect();
    const std::unique_ptr<plat::DeviceContext> dc = plat::DeviceContext::ForPainter(&painter);
    // Drawn on the widget after the image, so it covers whatever the image holds in that corner.
    dc->FillSolidRect({client.right - kBarSize, client.bottom - kBarSize, client.right, client.bottom},
                      SysColor(plat::COLOR_BTNFACE));
}

void CDataGridWnd::PaintDataArea(plat::DeviceContext& dc)
{
    const plat::Rect area = DataArea();
    dc.FillSolidRect(area, SysColor(plat::COLOR_WINDOW));
    plat::Font* oldFont = m_font ? dc.SelectObject(m_font) : nullptr;
    dc.SetBkMode(plat::TRANSPARENT);
    dc.SetTextColor(SysColor(plat::COLOR_WINDOWTEXT));
    if (!m_hasLayout || ColumnCount() == 0) {
        PaintPlaceholder(dc);
    } else {
        RaisedCell(dc, {0, 0, m_rowHeaderWidth, m_headerHeight});
        PaintHeaders(dc, area);
        PaintRows(dc, area);
    }
    // The old font is put back only if one was selected above; without m_font the context kept its
    // own.
    if (m_font) dc.SelectObject(oldFont);
}

void CDataGridWnd::PaintHeaders(plat::DeviceContext& dc, const plat::Rect& area)
{
    int x = m_rowHeaderWidth;
    // Goes on while a column's left edge is within the area, so a column cut off at the right is
    // still drawn.
    for (int32_t p = m_firstColumn; p < ColumnCount() && x <= area.right; ++p) {
        const GridColumn& column = m_columns[size_t(m_order[size_t(p)])];
        plat::Rect cell{x, 0, x + column.width, m_headerHeight};
        RaisedCell(dc, cell);
        // The length is bounded by the title array, so a title that fills it without a terminator
        // is not read past its end.
        dc.DrawText(column.title, int(strnlen(column.title, sizeof column.title)), &cell,
                    kGridTextFormat | plat::DT_CENTER);
        x += column.width;
    }
}

void CDataGridWnd::PaintRows(plat::DeviceContext& dc, const plat::Rect& area)
{
    // The extra row covers the partly visible one at the bottom: height 200, header 20 and rows of
    // 16 give 180 / 16 = 11, plus 1. An area shorter than the header counts as 0. m_rowHeight is
    // the divisor and must not be zero.
    const int32_t fitting = std::max(0, (area.Height() - m_headerHeight) / m_rowHeight) + 1;
    const int32_t last = std::min(TotalRows(), m_firstRow + fitting);
    // With no valid current record set the mark is -1, which matches no row.
    const int32_t markedRow = m_currentRecordSet < m_rows.RecordSetCount() ? m_rows.FirstRow(m_currentRecordSet) : -1;
    std::string text;
    for (int32_t r = m_firstRow; r < last; ++r) {
        const int y = m_headerHeight + (r - m_firstRow) * m_rowHeight;
        const plat::Rect header{0, y, m_rowHeaderWidth, y + m_rowHeight};
        RaisedCell(dc, header);
        if (r == markedRow) CurrentRowArrow(dc, header);
        const DataGridRows::Position at = m_rows.RowToRecord(r);
        // The value is read below by its row within a record set, so the database has to be on
        // that set first.
        if (m_db) m_db->SetCurrentRecordSet(at.recordSet);
        // Neighbouring record sets alternate in colour: sets 0 and 2 get the window colour, 1 and
        // 3 the info background.
        const COLORREF fill = SysColor(at.recordSet % 2 ? plat::COLOR_INFOBK : plat::COLOR_WINDOW);
        int x = m_rowHeaderWidth;
        for (int32_t p = m_firstColumn; p < ColumnCount() && x <= area.right; ++p) {
            const int32_t column = m_order[size_t(p)];
            const int width = m_columns[size_t(column)].width;
            const plat::Rect cell{x, y, x + width, y + m_rowHeight};
            dc.Draw3dRect(cell, SysColor(plat::COLOR_WINDOW), SysColor(plat::COLOR_BTNSHADOW));
            dc.FillSolidRect({x + 1, y + 1, x + width - 1, y + m_rowHeight - 1}, fill);
            // The string is reused for all cells. Clearing it keeps a cell without a database
            // value from showing the text of the cell before.
            text.clear();
            // column is the index behind the display position, and the bound keeps it within the
            // groups that have a slot.
            if (m_db && m_colInfo && column < m_colInfo->GroupCount())
                m_db->GetRowValueText(at.row, m_colInfo->SlotColumnIndex(column), &text);
            plat::Rect textRect{x + 2, y, x + width - 2, y + m_rowHeight};
            dc.DrawText(text, &textRect, kGridTextFormat | plat::DT_LEFT);
            x += width;
        }
    }
}

void CDataGridWnd::PaintPlaceholder(plat::DeviceContext& dc)
{
    constexpr int kPlaceholderWidth = 100;
    RaisedCell(dc, {0, 0, m_rowHeaderWidth, m_headerHeight});
    // Two columns and one row: with a row header 20 wide they span 20 to 120 and 120 to 220.
    for (int i = 0; i < 2; ++i) {
        const int x = m_rowHeaderWidth + i * kPlaceholderWidth;
        RaisedCell(dc, {x, 0, x + kPlaceholderWidth, m_headerHeight});
        dc.Draw3dRect({x, m_headerHeight, x + kPlaceholderWidth, m_headerHeight + m_rowHeight},
                      SysColor(plat::COLOR_WINDOW), SysColor(plat::COLOR_BTNSHADOW));
    }
    RaisedCell(dc, {0, m_headerHeight, m_rowHeaderWidth, m_headerHeight + m_rowHeight});
}

} // namespace ledgerly
