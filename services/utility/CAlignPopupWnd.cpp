/*
 * Shows a grid of twelve alignments and posts the chosen one to the notify window. SetCall stores
 * the current alignment before the window is created, OnCreate turns it into the selected cell,
 * and mouse and keys then move the hot cell through HitTest and NextItem. When the popup closes,
 * the hot cell becomes the result if it was accepted. Cells are numbered row by row from 0 to 11,
 * and that number links codes, tips, rectangles and icons.
 */
#include "services/utility/CAlignPopupWnd.h"

#include "platform/ui/VirtualKeys.h"
#include "services/utility/AlignIcons.h"
#include "services/utility/PopupDrawing.h"
#include "services/utility/ToolwickStrings.h"

#include <QPainter>

#include <array>

namespace {

constexpr int Columns = 4;
constexpr int Rows = 3;
constexpr int CellSize = 22;
constexpr int GridLeft = 7;
constexpr int GridTop = 7;
constexpr int LastCell = Columns * Rows - 1;

// Codes by column (horizontal) and by row (vertical).
constexpr std::array<uint16_t, Columns> HorizontalCodes{1, 0, 2, 3};
// Position in the table is the row and the value is its code, so code 0 is the middle row and not
// the first. The name tables follow the same positions.
constexpr std::array<uint16_t, Rows> VerticalCodes{1, 0, 2};
constexpr std::array<uint32_t, Columns> HorizontalNames{40104, 40108, 40106, 40109};
constexpr std::array<uint32_t, Rows> VerticalNames{40105, 40112, 40107};
constexpr uint32_t AlignFormatId = 40111;
constexpr uint32_t AlignCenterId = 40110;

int IndexOf(const auto& codes, uint16_t code)
{
    for (size_t i = 0; i < codes.size(); ++i)
        if (codes[i] == code) return static_cast<int>(i);
    return -1;
}

} // namespace

void CAlignPopupWnd::SetCall(long packed, plat::HWND notify)
{
    // For packed 0x00010002 the low word gives horizontal 2 and the high word vertical 1: column
    // 2, row 0, cell 2.
    m_horizontal = static_cast<uint16_t>(packed & 0xFFFF);
    m_vertical = static_cast<uint16_t>((packed >> 16) & 0xFFFF);
    SetNotifyWindow(notify);
}

void CAlignPopupWnd::ResetCall()
{
    m_horizontal = m_vertical = 0;
    SetNotifyWindow(nullptr);
}

int CAlignPopupWnd::CellOfCodes(uint16_t horizontal, uint16_t vertical)
{
    const int column = IndexOf(HorizontalCodes, horizontal);
    const int row = IndexOf(VerticalCodes, vertical);
    // An unknown code selects nothing, rather than falling back to some cell.
    if (column < 0 || row < 0) return NoItem;
    return row * Columns + column;
}

long CAlignPopupWnd::PackedOfCell(int cell)
{
    // The inverse of CellOfCodes, for cells 0 to 11 only, since the tables are indexed unchecked.
    // Cell 3 is row 0 and column 3, giving 1 * 65536 + 3 = 65539.
    return static_cast<long>(VerticalCodes[static_cast<size_t>(cell / Columns)]) * 65536 +
           HorizontalCodes[static_cast<size_t>(cell % Columns)];
}

std::string CAlignPopupWnd::CellTip(int cell)
{
    const int row = cell / Columns;
    const int column = cell % Columns;
    // Centre and justify in the middle row share one text of their own instead of the composed
    // one.
    if (row == 1 && (column == 1 || column == 3)) return ToolwickString(AlignCenterId);
    const std::string format = ToolwickString(AlignFormatId);
    const std::string vertical = ToolwickString(VerticalNames[static_cast<size_t>(row)]);
    const std::string horizontal = ToolwickString(HorizontalNames[static_cast<size_t>(column)]);
    // The format is this library's own "Align %s %s".
    std::string text = format;
    // Each pass fills the first placeholder still left, so the vertical name comes first. A format
    // with fewer placeholders simply ends the loop.
    for (const std::string* name : {&vertical, &horizontal}) {
        const size_t at = text.find("%s");
        if (at == std::string::npos) break;
        text.replace(at, 2, *name);
    }
    return text;
}

plat::Rect CAlignPopupWnd::CellRect(int cell)
{
    const int left = GridLeft + CellSize * (cell % Columns);
    const int top = GridTop + CellSize * (cell / Columns);
    return {left, top, left + CellSize, top + CellSize};
}

int CAlignPopupWnd::HitTest(plat::Point point) const
{
    const plat::Rect grid{GridLeft, GridTop, GridLeft + Columns * CellSize, GridTop + Rows * CellSize};
    // Must come before the division, which rounds towards zero: for x = 0, (0 - 7) / 22 is 0 and a
    // point left of the grid would count as the first column. Inside, (30, 52) gives column 1 and
    // row 2, cell 9.
    if (!grid.PtInRect(point)) return NoItem;
    return (point.x - GridLeft) / CellSize + Columns * ((point.y - GridTop) / CellSize);
}

int CAlignPopupWnd::NextItem(int virtualKey, int hot) const
{
    switch (virtualKey) {
    case plat::VK_LEFT:
        // With no hot cell either horizontal key starts at cell 0. After that they run through all
        // twelve and wrap at both ends, crossing from row to row.
        if (hot < 0) return 0;
        return hot == 0 ? LastCell : hot - 1;
    case plat::VK_RIGHT:
        if (hot < 0) return 0;
        return hot == LastCell ? 0 : hot + 1;
    case plat::VK_UP:
        // The vertical keys walk the left column and bring the hot item there.
        return hot == 0 ? 8 : hot == 8 ? 4 : 0;
    case plat::VK_DOWN: return hot == 0 ? 4 : hot == 4 ? 8 : 0;
    default: return hot;
    }
}

int CAlignPopupWnd::OnCreate()
{
    if (CGridPopupWnd::OnCreate() < 0) return -1;
    for (int cell = 0; cell <= LastCell; ++cell) AddTool(cell + 1, CellRect(cell), CellTip(cell));
    // Needs the codes from SetCall, so that call has to come before the window is created.
    m_selected = CellOfCodes(m_horizontal, m_vertical);
    m_pressed = false;
    return 0;
}

void CAlignPopupWnd::PaintItems(QPainter& painter)
{
    for (int cell = 0; cell <= LastCell; ++cell) {
        const plat::Rect rect = CellRect(cell);
        painter.fillRect(popup::ToQRect(rect), popup::Color(popup::SysColor::BtnFace));
        plat::Rect inner = rect;
        // 22 less 3 on both sides is 16, the size of an icon, so it is drawn without scaling.
        inner.Deflate(3, 3);
        const QRect icon((cell % Columns) * AlignIconSize, (cell / Columns) * AlignIconSize, AlignIconSize,
                         AlignIconSize);
        painter.drawImage(QPoint(inner.left, inner.top), AlignIcons(), icon);
        PaintCellFrame(painter, cell, rect);
    }
}

void CAlignPopupWnd::OnPopupClosed()
{
    DestroyWindow();
    const int hot = HotItem();
    // The hot cell and the accepted flag are read, and the result posted, before ResetPerCall and
    // the base class end the call.
    if (m_accepted && hot >= 0 && hot <= LastCell) {
        const long packed = PackedOfCell(hot);
        m_horizontal = static_cast<uint16_t>(packed & 0xFFFF);
        m_vertical = static_cast<uint16_t>(packed >> 16);
        // The first value tells a choice from a dismissal. The packed one cannot, because cell 5,
        // centred both ways, is packed as 0 too.
        PostResult(1, packed);
    } else {
        PostResult(0, 0);
    }
    m_horizontal = m_vertical = 0;
    ResetPerCall();
    CPopupWnd::OnPopupClosed();
}
