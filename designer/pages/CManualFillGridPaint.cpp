// Painting of the data-entry grid: one off-screen image per paint, so the grid never
// flickers and the cost depends on the visible cells only.
#include "common/AutoFillTable.h"
#include "designer/pages/CManualFillGrid.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/ui/SystemInfo.h"

#include <QImage>
#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// A COLORREF keeps red in its lowest byte, so the channels are taken out one at a time; handing
// the raw value to QColor would swap red and blue.
QColor ManualFillGridColour(int index)
{
    const COLORREF c = plat::GetSysColor(index);
    return QColor(plat::GetRValue(c), plat::GetGValue(c), plat::GetBValue(c));
}

// A raised button edge: highlight top and left, shadow bottom and right.
void DrawGridRaisedEdge(QPainter& painter, const QRect& box)
{
    // QRect's right() and bottom() are the last pixels inside the box, so a box 30 wide from x 0
    // gets its right line at 29 and neighbouring boxes never draw over each other. The shadow
    // comes second and therefore owns the top right and bottom left corner pixels.
    painter.setPen(ManualFillGridColour(plat::COLOR_BTNHIGHLIGHT));
    painter.drawLine(box.left(), box.top(), box.right(), box.top());
    painter.drawLine(box.left(), box.top(), box.left(), box.bottom());
    painter.setPen(ManualFillGridColour(plat::COLOR_BTNSHADOW));
    painter.drawLine(box.left(), box.bottom(), box.right(), box.bottom());
    painter.drawLine(box.right(), box.top(), box.right(), box.bottom());
}

// XOR with white flips every colour bit of what is already there, so this has to run after the
// box's content is drawn, and a second call on the same box would undo the first.
void InvertGridBox(QPainter& painter, const QRect& box)
{
    painter.save();
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.fillRect(box, Qt::white);
    painter.restore();
}

// A one pixel pen makes drawRect cover one pixel more than the rectangle's size, hence the -1: a
// box 2 wide fills exactly 2 pixel columns.
void DrawGridDottedFrame(QPainter& painter, const QRect& box)
{
    painter.save();
    painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    painter.restore();
}

} // namespace

// The update rectangle is ignored and the whole client area is composed anew. An empty client area
// is left at once, because a QImage without size cannot be painted on.
void CManualFillGrid::OnPaint(QPainter& painter, const plat::Rect&)
{
    const plat::Rect client = GetClientRect();
    if (client.Width() <= 0 || client.Height() <= 0) return;
    QImage image(client.Width(), client.Height(), QImage::Format_RGB32);
    {
        // The inner block ends the buffer's painter before the image is copied to the window.
        QPainter buffer(&image);
        PaintInto(buffer);
    }
    painter.drawImage(0, 0, image);
}

void CManualFillGrid::PaintInto(QPainter& painter) const
{
    const plat::Rect client = GetClientRect();
    // A new QImage starts with undefined pixels, so all of it is filled first. This is also what
    // shows beyond the last column and row.
    painter.fillRect(0, 0, client.Width(), client.Height(), ManualFillGridColour(plat::COLOR_WINDOW));
    const QColor face = ManualFillGridColour(plat::COLOR_BTNFACE);
    const QRect corner(0, 0, m_rowHeaderWidth, m_columnHeaderHeight);
    painter.fillRect(corner, face);
    DrawGridRaisedEdge(painter, corner);
    if (!m_table) return;

    painter.setFont(m_font);
    const QColor text = ManualFillGridColour(plat::COLOR_WINDOWTEXT);
    const int columns = static_cast<int>(m_columnOrder.size());
    // The display positions that show, with their left edges.
    std::vector<std::pair<int, int>> shown;
    // m_columnOrder turns a display position into a table column, and m_columnWidths is indexed by
    // that table column. With a 30 pixel marker column, m_leftColumn 1 and widths of 80, position
    // 1 starts at 30 and position 2 at 110. A column that begins inside the client area is kept
    // even if its right part is cut off.
    for (int p = m_leftColumn, x = m_rowHeaderWidth; p < columns && x < client.right; ++p) {
        shown.emplace_back(p, x);
        x += m_columnWidths[static_cast<size_t>(m_columnOrder[static_cast<size_t>(p)])];
    }
    auto widthAt = [this](int p) { return m_columnWidths[static_cast<size_t>(m_columnOrder[static_cast<size_t>(p)])]; };

    for (const auto& [p, x] : shown) {
        const QRect title(x, 0, widthAt(p), m_columnHeaderHeight);
        painter.fillRect(title, face);
        DrawGridRaisedEdge(painter, title);
        painter.setPen(text);
        const char* name = m_table->GetColumnName(m_columnOrder[static_cast<size_t>(p)]);
        painter.drawText(title, Qt::AlignCenter | Qt::TextSingleLine, QString::fromUtf8(name ? name : ""));
        // m_currentColumn is a display position, so it is compared with p and not with the table
        // column.
        if (m_mode == kModeColumn && p == m_currentColumn) InvertGridBox(painter, title);
    }

    // One row more than fits whole is drawn, for the partly visible one at the bottom: top row 5
    // with 10 whole rows gives rows 5 to 15, fewer if the table ends earlier.
    const int lastRow = std::min(m_table->GetRowCount(), m_topRow + VisibleRows() + 1);
    for (int row = m_topRow; row < lastRow; ++row) {
        const int y = m_columnHeaderHeight + (row - m_topRow) * m_rowHeight;
        const QRect marker(0, y, m_rowHeaderWidth, m_rowHeight);
        painter.fillRect(marker, face);
        if (row == m_currentRow && (m_mode == kModeRow || m_mode == kModeCell)) {
            // A flat right-pointing arrow marks the current row.
            const int cy = y + m_rowHeight / 2;
            const int cx = m_rowHeaderWidth / 2;
            painter.setPen(Qt::NoPen);
            painter.setBrush(ManualFillGridColour(plat::COLOR_BTNTEXT));
            painter.drawPolygon(QPolygon({QPoint(cx - 2, cy - 4), QPoint(cx + 2, cy), QPoint(cx - 2, cy + 4)}));
            painter.setBrush(Qt::NoBrush);
        }
        DrawGridRaisedEdge(painter, marker);
        // Inverting after the arrow and the edge flips both along with the marker's face.
        if (m_mode == kModeRow && row == m_currentRow) InvertGridBox(painter, marker);

        for (const auto& [p, x] : shown) {
            const QRect cell(x, y, widthAt(p), m_rowHeight);
            // The top and left lines have the background's colour, so only the shadow lines at the
            // bottom and right appear as grid lines.
            painter.setPen(ManualFillGridColour(plat::COLOR_WINDOW));
            painter.drawLine(cell.left(), cell.top(), cell.right(), cell.top());
            painter.drawLine(cell.left(), cell.top(), cell.left(), cell.bottom());
            painter.setPen(ManualFillGridColour(plat::COLOR_BTNSHADOW));
            painter.drawLine(cell.left(), cell.bottom(), cell.right(), cell.bottom());
            painter.drawLine(cell.right(), cell.top(), cell.right(), cell.bottom());
            const char* value = m_table->GetCell(row, m_columnOrder[static_cast<size_t>(p)]);
            painter.setPen(text);
            painter.drawText(cell.adjusted(1, 0, -1, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                             QString::fromUtf8(value ? value : ""));
            const bool selected = (m_mode == kModeRow && row == m_currentRow) ||
                                  (m_mode == kModeColumn && p == m_currentColumn) ||
                                  (m_mode == kModeCell && row == m_currentRow && p == m_currentColumn);
            // The last pixel column and row are left out, so the grid lines keep their colour
            // within a selection.
            if (selected) InvertGridBox(painter, cell.adjusted(0, 0, -1, -1));
        }
    }

    // Drag feedback: the tracking line of a resize, the outline of a moved column.
    if (m_dragging && m_mode == kModeColumnResize)
        DrawGridDottedFrame(painter, QRect(m_dragPoint.x - 1, 0, 2, client.Height()));
    else if (m_dragging && m_mode == kModeRowResize)
        DrawGridDottedFrame(painter, QRect(0, m_dragPoint.y - 1, client.Width(), 2));
    else if (m_dragging && m_mode == kModeColumn) {
        // The second frame is one pixel larger on each side, which makes the outline two pixels
        // thick.
        const QRect outline(m_dragRect.left, m_dragRect.top, m_dragRect.Width(), m_dragRect.Height());
        DrawGridDottedFrame(painter, outline);
        DrawGridDottedFrame(painter, outline.adjusted(-1, -1, 1, 1));
    }
}
