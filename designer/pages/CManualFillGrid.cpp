/*
 * Lets the user edit an auto-fill table in a grid with one floating line editor, movable columns
 * and resizable rows and columns. m_mode says what is selected or dragged, and m_currentRow and
 * m_currentColumn say where. Window messages arrive in WindowProc, HitAt turns a point into a mode
 * and a cell, and the handlers act on that. The editor's text goes to the current cell, so it must
 * be committed before the selection, the rows or the scroll position change. UpdateScroll keeps
 * the scroll position in range after such changes.
 */
#include "designer/pages/CManualFillGrid.h"

#include "common/AutoFillTable.h"
#include "designer/model/DesignerCursors.h"
#include "designer/pages/DesignerServices.h"
#include "platform/core/Locale.h"
#include "platform/ui/Capture.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/VirtualKeys.h"
#include "platform/ui/WindowApi.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <utility>

namespace {

constexpr int kGridResizeSlack = 2; // pixels either side of an edge that grab it
constexpr int kGridPageRows = 5;
constexpr int kGridPageColumns = 2;
constexpr int kGridColumnResizeCursor = 703;
constexpr int kGridRowResizeCursor = 704;
constexpr int kGridRowHeaderCursor = 709;
constexpr int kGridColumnHeaderCursor = 710;

// The grid's face and size follow the system locale: Japanese and Chinese systems get
// a fixed-pitch face at their usual small size.
QFont ManualFillGridFont()
{
    QFont font(QString::fromStdString(DesignerString(40035)).left(31));
    const uint32_t locale = plat::SystemLocale();
    // Locale 1041 gets 10 pixels; 2052 gets 9 like the rest, but shares the fixed pitch set below.
    font.setPixelSize(locale == 1041 ? 10 : 9);
    font.setWeight(QFont::Normal);
    if (locale == 1041 || locale == 2052) {
        font.setFixedPitch(true);
        font.setStyleHint(QFont::Monospace);
    }
    return font;
}

// Writes the editor's text into the grid when the editor loses the focus, and on Return,
// which closes the editor and leaves its cell selected instead of reaching the wizard's buttons.
class CellEditorFocusWatch : public QObject {
public:
    CellEditorFocusWatch(CManualFillGrid* grid, QLineEdit* editor) : QObject(editor), m_grid(grid), m_editor(editor) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The visibility test keeps an editor that is already closed from writing its old text
        // again.
        if (event->type() == QEvent::FocusOut && m_editor->isVisible())
            m_grid->CommitCellText(m_editor->text().toStdString());
        if (event->type() == QEvent::KeyPress && m_editor->isVisible()) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                m_grid->CommitCellText(m_editor->text().toStdString());
                m_grid->SetFocus();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    CManualFillGrid* m_grid;
    QLineEdit* m_editor;
};

} // namespace

CManualFillGrid::CManualFillGrid() : m_font(ManualFillGridFont()) {}

CManualFillGrid::~CManualFillGrid() = default;

int CManualFillGrid::ColumnCount() const { return m_table ? static_cast<int>(m_columnOrder.size()) : 0; }

int CManualFillGrid::RowCount() const { return m_table ? m_table->GetRowCount() : 0; }

// Counts whole rows only: 95 pixels below the header with rows of 18 give 5, and the partly shown
// sixth row is left out.
int CManualFillGrid::VisibleRows() const
{
    const int height = GetClientRect().Height() - m_columnHeaderHeight;
    return height > 0 ? height / m_rowHeight : 0;
}

// A position is a place on screen from left to right, and m_columnOrder maps it to a table column.
// Widths are stored by table column, so a column keeps its width when it is moved. With a row
// header of 30 and widths of 60 and 80, unscrolled, position 2 starts at 170.
int CManualFillGrid::PositionLeft(int position) const
{
    int x = m_rowHeaderWidth;
    for (int p = m_leftColumn; p < position && p < ColumnCount(); ++p)
        x += m_columnWidths[static_cast<size_t>(m_columnOrder[static_cast<size_t>(p)])];
    return x;
}

// Returns -1 to the right of the last column. An x over the row header still gives the leftmost
// visible position, because only right edges are compared.
int CManualFillGrid::PositionAt(int x) const
{
    int right = m_rowHeaderWidth;
    for (int p = m_leftColumn; p < ColumnCount(); ++p) {
        right += m_columnWidths[static_cast<size_t>(m_columnOrder[static_cast<size_t>(p)])];
        if (right > x) return p;
    }
    return -1;
}

// The row is not checked: a row above m_topRow yields a rectangle above the first visible one.
// Callers that only need horizontal edges pass row 0.
plat::Rect CManualFillGrid::CellRect(int row, int position) const
{
    const int left = PositionLeft(position);
    const int width = position >= 0 && position < ColumnCount()
                          ? m_columnWidths[static_cast<size_t>(m_columnOrder[static_cast<size_t>(position)])]
                          : kDefaultColumnWidth;
    const int top = m_columnHeaderHeight + (row - m_topRow) * m_rowHeight;
    return {left, top, left + width, top + m_rowHeight};
}

// Replaces the table and resets order, widths, scroll position and selection. Text in an open
// editor is dropped, not committed. The grid stores the pointer without taking ownership, so the
// table must stay alive while it is set; null empties the grid and returns 0.
int CManualFillGrid::SetTable(CAutoFillTable* table)
{
    CloseEditor();
    m_table = nullptr;
    m_columnWidths.clear();
    m_columnOrder.clear();
    m_topRow = m_leftColumn = 0;
    m_currentRow = m_currentColumn = -1;
    m_mode = kModeNone;
    m_editing = m_dragging = false;
    if (table) {
        m_table = table;
        const size_t columns = static_cast<size_t>(table->GetColumnCount());
        m_columnWidths.assign(columns, kDefaultColumnWidth);
        m_columnOrder.resize(columns);
        // Each position starts out showing the table column of the same number.
        std::iota(m_columnOrder.begin(), m_columnOrder.end(), 0);
        UpdateScroll();
    }
    if (GetSafeHwnd()) Invalidate(false);
    return table ? 1 : 0;
}

void CManualFillGrid::AppendRow()
{
    if (!m_table) return;
    // Committing comes first because text typed into the row after the last adds a row itself,
    // which changes where the new row ends up.
    CommitOpenEditor();
    m_table->AddRow();
    UpdateScroll();
    // The new row is there to be typed into: its first cell takes the keys at once.
    EditCell(RowCount() - 1, 0);
    if (GetSafeHwnd()) Invalidate(false);
}

// In row mode the whole row goes; in cell mode only the cell's text is cleared and the row stays.
void CManualFillGrid::DeleteSelection()
{
    if (!m_table) return;
    CommitOpenEditor();
    if (m_mode == kModeRow) {
        m_table->RemoveRow(m_currentRow);
        // The marker stays on the table: after the last row it moves to the new last row.
        m_currentRow = std::min(m_currentRow, RowCount() - 1);
        // Removing the only row gives the smaller of 0 and -1, so nothing is left to select.
        if (m_currentRow < 0) m_mode = kModeNone;
        UpdateScroll();
    } else if (m_mode == kModeCell && m_currentColumn >= 0) {
        m_table->SetCell(m_currentRow, m_columnOrder[static_cast<size_t>(m_currentColumn)], std::string());
    }
    if (GetSafeHwnd()) Invalidate(false);
}

// Writes to the cell that m_currentRow and m_currentColumn name at this moment, which is why
// callers commit before they move either. Outside cell mode the text is discarded and the editor
// just closes.
void CManualFillGrid::CommitCellText(const std::string& text)
{
    if (m_mode == kModeCell && m_table && m_currentColumn >= 0 && m_currentColumn < ColumnCount()) {
        // Text typed into the row after the last (an empty table's first row) adds that row.
        if (m_currentRow == RowCount() && !text.empty()) {
            // Once the row is added, m_currentRow is the index of the last row, so the write below
            // lands in it. Empty text adds no row.
            m_table->AddRow();
            UpdateScroll();
        }
        m_table->SetCell(m_currentRow, m_columnOrder[static_cast<size_t>(m_currentColumn)], text);
    }
    CloseEditor();
    if (GetSafeHwnd()) Invalidate(false);
}

// Steps to the next cell by position, going on to the next row after the last column, and returns
// 1 when it passes the table's end and starts again at the top. With two columns and three rows,
// row 2 position 1 leads to row 0 position 0 and returns 1. When no editor is open it opens one on
// the selected cell, or on the first cell if none is selected.
int CManualFillGrid::NextCell()
{
    const int columns = ColumnCount();
    if (columns == 0) return 0;
    int wrapped = 0;
    if (m_editing) {
        m_mode = kModeCell;
        // The text belongs to the cell being left, so it is stored before the step. This may add a
        // row, which the RowCount test below then takes into account.
        CommitCellText(m_editor ? m_editor->text().toStdString() : std::string());
        // Committing closed the editor and cleared this flag; editing goes on in the next cell.
        m_editing = true;
        if (++m_currentColumn >= columns) {
            m_currentColumn = 0;
            if (++m_currentRow >= RowCount()) {
                m_currentRow = 0;
                wrapped = 1;
            }
        }
    } else {
        m_editing = true;
        if (m_mode != kModeCell) {
            m_mode = kModeCell;
            m_currentRow = m_currentColumn = m_topRow = m_leftColumn = 0;
        }
    }
    ScrollIntoView();
    OpenEditor();
    return wrapped;
}

void CManualFillGrid::CommitOpenEditor()
{
    if (m_editor && m_editor->isVisible()) CommitCellText(m_editor->text().toStdString());
}

// Commits nothing itself, so an open editor must have been dealt with before this call.
void CManualFillGrid::EditCell(int row, int position)
{
    m_mode = kModeCell;
    m_currentRow = row;
    m_currentColumn = position;
    // Scrolling comes first because the editor is placed by CellRect, which depends on m_topRow
    // and m_leftColumn.
    ScrollIntoView();
    OpenEditor();
}

void CManualFillGrid::ScrollIntoView()
{
    const int oldTop = m_topRow;
    const int oldLeft = m_leftColumn;
    const plat::Rect client = GetClientRect();
    // A column cut off on the right becomes the leftmost one. If it is leftmost already, scrolling
    // cannot show more of it, so it stays.
    if (m_currentColumn < m_leftColumn) m_leftColumn = m_currentColumn;
    else if (m_currentColumn > m_leftColumn && CellRect(0, m_currentColumn).right > client.right)
        m_leftColumn = m_currentColumn;
    // At least one row is assumed, since with zero the formula below would scroll one row past the
    // current one. With five visible rows and the top at 0, row 7 moves the top to 3, showing rows
    // 3 to 7.
    const int visible = std::max(1, VisibleRows());
    if (m_currentRow < m_topRow) m_topRow = m_currentRow;
    else if (m_currentRow >= m_topRow + visible) m_topRow = m_currentRow - visible + 1;
    if (m_topRow != oldTop || m_leftColumn != oldLeft) {
        UpdateScroll();
        if (GetSafeHwnd()) Invalidate(false);
    }
}

void CManualFillGrid::OpenEditor()
{
    if (!m_editor || m_currentColumn < 0 || m_currentColumn >= ColumnCount()) return;
    m_editing = true;
    const plat::Rect cell = CellRect(m_currentRow, m_currentColumn);
    // One pixel is left uncovered at the right and bottom edges of the cell.
    m_editor->setGeometry(cell.left, cell.top, cell.Width() - 1, cell.Height() - 1);
    const char* text = m_table->GetCell(m_currentRow, m_columnOrder[static_cast<size_t>(m_currentColumn)]);
    m_editor->setText(QString::fromUtf8(text ? text : ""));
    m_editor->end(false);
    m_editor->show();
    m_editor->setFocus();
}

void CManualFillGrid::CloseEditor()
{
    m_editing = false;
    if (m_editor && m_editor->isVisible()) {
        // Hiding moves the focus; the editor's text is already taken.
        const QSignalBlocker block(m_editor);
        m_editor->hide();
    }
}

// Exchanges the texts of one column between two rows and moves the selection along with the text.
// Callers have checked that m_currentColumn is a valid position and otherRow an existing row. If
// either cell has no text pointer, nothing moves.
void CManualFillGrid::SwapCellWith(int otherRow)
{
    const int column = m_columnOrder[static_cast<size_t>(m_currentColumn)];
    const char* mine = m_table->GetCell(m_currentRow, column);
    const char* other = m_table->GetCell(otherRow, column);
    if (!mine || !other) return;
    // Both texts are copied first, because writing one cell may invalidate the pointers into the
    // table.
    std::string mineText = mine;
    std::string otherText = other;
    m_table->SetCell(otherRow, column, mineText);
    m_table->SetCell(m_currentRow, column, otherText);
    m_currentRow = otherRow;
}

void CManualFillGrid::MoveSelectionUp()
{
    CommitOpenEditor();
    // The first row cannot go higher, and the row offered after the last does not exist in the
    // table yet.
    if (!m_table || m_currentRow <= 0 || m_currentRow >= RowCount()) return;
    if (m_mode == kModeRow) {
        m_table->MoveRowUp(m_currentRow);
        --m_currentRow;
    } else if (m_mode == kModeCell && m_currentColumn >= 0 && m_currentColumn < ColumnCount()) {
        SwapCellWith(m_currentRow - 1);
    } else {
        return;
    }
    if (m_currentRow < m_topRow) {
        m_topRow = m_currentRow;
        UpdateScroll();
    }
    if (GetSafeHwnd()) Invalidate(false);
}

void CManualFillGrid::MoveSelectionDown()
{
    CommitOpenEditor();
    // Stops at the last row and also at the row offered after it.
    if (!m_table || m_currentRow < 0 || m_currentRow >= RowCount() - 1) return;
    if (m_mode == kModeRow) {
        m_table->MoveRowDown(m_currentRow);
        ++m_currentRow;
    } else if (m_mode == kModeCell && m_currentColumn >= 0 && m_currentColumn < ColumnCount()) {
        SwapCellWith(m_currentRow + 1);
    } else {
        return;
    }
    // Scrolls just far enough to show the moved row as the last whole one, by the same formula as
    // ScrollIntoView.
    const int visible = std::max(1, VisibleRows());
    if (m_currentRow >= m_topRow + visible) {
        m_topRow = m_currentRow - visible + 1;
        UpdateScroll();
    }
    if (GetSafeHwnd()) Invalidate(false);
}

// Clamps the scroll position first, even without a window, so callers may step out of range and
// leave the correction to this method.
void CManualFillGrid::UpdateScroll()
{
    m_leftColumn = std::max(0, std::min(m_leftColumn, ColumnCount() - 1));
    // With ten rows and four visible, the top stops at 6. With fewer rows than fit, the difference
    // is negative and the outer limit makes it 0.
    m_topRow = std::max(0, std::min(m_topRow, RowCount() - VisibleRows()));
    if (!GetSafeHwnd()) return;
    plat::SCROLLINFO info;
    info.fMask = plat::SIF_RANGE | plat::SIF_PAGE | plat::SIF_POS;
    info.nMax = std::max(0, RowCount() - 1);
    info.nPage = static_cast<UINT>(VisibleRows());
    info.nPos = m_topRow;
    plat::SetScrollInfo(GetSafeHwnd(), plat::SB_VERT, &info, TRUE);
    info.nMax = std::max(0, ColumnCount() - 1);
    // Columns differ in width, so the bar counts columns with a page of one, which lets any column
    // become the leftmost.
    info.nPage = 1;
    info.nPos = m_leftColumn;
    plat::SetScrollInfo(GetSafeHwnd(), plat::SB_HORZ, &info, TRUE);
}

// Classifies a point as cell, header, edge or nothing without changing any state, so the cursor
// code can use it as well as clicks. The corner where both headers meet counts as nothing.
CManualFillGrid::Hit CManualFillGrid::HitAt(const plat::Point& at) const
{
    Hit hit;
    const plat::Rect client = GetClientRect();
    if (!m_table || !client.PtInRect(at)) return hit;
    if (at.x >= m_rowHeaderWidth && at.y >= m_columnHeaderHeight) {
        const int position = PositionAt(at.x);
        const int row = m_topRow + (at.y - m_columnHeaderHeight) / m_rowHeight;
        // The row after the last is offered too (an empty table's first row, as Tab does):
        // what is typed there adds the row.
        if (position >= 0 && row <= RowCount()) hit = {kModeCell, row, position};
        return hit;
    }
    if (at.y < m_columnHeaderHeight && at.x >= m_rowHeaderWidth) {
        int right = m_rowHeaderWidth;
        for (int p = m_leftColumn; p < ColumnCount(); ++p) {
            right += m_columnWidths[static_cast<size_t>(m_columnOrder[static_cast<size_t>(p)])];
            // The edge is tried before the header. With resizable columns and an edge at 100, x
            // from 98 to 102 grabs it and 97 is still the header; 103 falls to the next column.
            if (m_columnsResizable && std::abs(at.x - right) <= kGridResizeSlack) return {kModeColumnResize, -1, p};
            if (at.x < right - kGridResizeSlack) return {kModeColumn, -1, p};
        }
        return hit;
    }
    if (at.x < m_rowHeaderWidth && at.y >= m_columnHeaderHeight) {
        for (int row = m_topRow, bottom = m_columnHeaderHeight + m_rowHeight;
             row < RowCount() && bottom < client.bottom; ++row, bottom += m_rowHeight) {
            if (m_rowsResizable && std::abs(at.y - bottom) <= kGridResizeSlack) return {kModeRowResize, row, -1};
            if (at.y < bottom - kGridResizeSlack) return {kModeRow, row, -1};
        }
    }
    return hit;
}

int CManualFillGrid::HitTest(const plat::Point& at, bool select)
{
    const Hit hit = HitAt(at);
    if (select) {
        // A part the hit does not name keeps its value, so a click on a column header changes the
        // column but leaves m_currentRow as it was.
        if (hit.row >= 0) m_currentRow = hit.row;
        if (hit.position >= 0) m_currentColumn = hit.position;
    }
    return hit.kind;
}

void CManualFillGrid::SelectFromClick(const plat::Point& at)
{
    m_mode = HitTest(at, true);
    if (m_mode != kModeRowResize && m_mode != kModeColumnResize) return;
    m_dragging = true;
    // Both points start equal, so an edge that is clicked but not moved changes its size by zero.
    m_dragStart = m_dragPoint = at;
    // With the mouse captured, moves and the release still arrive when the pointer leaves the
    // window.
    plat::SetCapture(GetSafeHwnd());
}

// Applies to the empty area beneath the rows, including the part right of the last column, where
// HitAt finds nothing.
bool CManualFillGrid::IsBelowTheRows(const plat::Point& at) const
{
    return ColumnCount() > 0 && GetClientRect().PtInRect(at) && at.x >= m_rowHeaderWidth &&
           at.y >= m_columnHeaderHeight && m_topRow + (at.y - m_columnHeaderHeight) / m_rowHeight >= RowCount();
}

void CManualFillGrid::OnLButtonDown(const plat::Point& at)
{
    // The click closes the editor, whose text belongs to the cell it was opened on, and then
    // selects what it hit; a cell hit opens the editor there, so the keys go where the caret is.
    CommitOpenEditor();
    SetFocus();
    const Hit hit = HitAt(at);
    if (hit.kind == kModeNone && IsBelowTheRows(at)) {
        // Below the rows the user means a new row: its first cell takes what is typed.
        EditCell(RowCount(), 0);
        Invalidate(false);
        return;
    }
    switch (m_mode) {
    case kModeRow:
        // Another click on the selected row header changes nothing.
        if (hit.kind == kModeRow && hit.row == m_currentRow) break;
        SelectFromClick(at);
        break;
    case kModeColumn:
        // Moving a column takes two presses: the first selects its header, and a second on the
        // same header starts the drag.
        if (hit.kind == kModeColumn && hit.position == m_currentColumn) {
            const int left = PositionLeft(m_currentColumn);
            const int width = m_columnWidths[static_cast<size_t>(m_columnOrder[static_cast<size_t>(m_currentColumn)])];
            const int bottom = std::min(GetClientRect().bottom, (RowCount() - m_topRow + 1) * m_rowHeight);
            m_dragRect = {left, 0, left + width, bottom};
            m_dragging = true;
            m_dragStart = at;
            plat::SetCapture(GetSafeHwnd());
            break;
        }
        SelectFromClick(at);
        break;
    default: SelectFromClick(at); break;
    }
    if (m_mode == kModeCell) OpenEditor();
    Invalidate(false);
}

void CManualFillGrid::OnMouseMove(const plat::Point& at)
{
    if (!m_dragging || m_editing) return;
    if (m_mode == kModeRowResize) {
        // A point that would make the row too small is ignored, so m_dragPoint keeps the last
        // acceptable one and the release uses that.
        if (at.y > CellRect(m_currentRow, 0).top + kNarrowest && at.y != m_dragPoint.y) {
            m_dragPoint = at;
            Invalidate(false);
        }
    } else if (m_mode == kModeColumnResize) {
        if (at.x > PositionLeft(m_currentColumn) + kNarrowest && at.x != m_dragPoint.x) {
            m_dragPoint = at;
            Invalidate(false);
        }
    } else if (m_mode == kModeColumn) {
        const int position = PositionAt(at.x);
        if (position < 0) return;
        const plat::Rect cell = CellRect(0, position);
        const plat::Rect outline{cell.left, 0, cell.right, m_dragRect.bottom};
        // Redraws only when the pointer has reached another column, not on each move within one.
        if (outline != m_dragRect) {
            m_dragRect = outline;
            Invalidate(false);
        }
    }
}

void CManualFillGrid::OnLButtonUp(const plat::Point& at)
{
    // If the capture was lost in the meantime, the drag ends below without being applied.
    if (m_dragging && !m_editing && plat::GetCapture() == GetSafeHwnd()) {
        plat::ReleaseCapture();
        if (m_mode == kModeRowResize) {
            m_mode = kModeNone;
            // The height is shared by all rows. A drag from y 100 to 110 turns a height of 18 into
            // 28, provided that is not below kNarrowest.
            m_rowHeight = std::max(kNarrowest, m_rowHeight + m_dragPoint.y - m_dragStart.y);
            UpdateScroll();
        } else if (m_mode == kModeColumnResize) {
            m_mode = kModeNone;
            int& width = m_columnWidths[static_cast<size_t>(m_columnOrder[static_cast<size_t>(m_currentColumn)])];
            width = std::max(kNarrowest, width + m_dragPoint.x - m_dragStart.x);
            UpdateScroll();
        } else if (m_mode == kModeColumn) {
            const int position = PositionAt(at.x);
            if (position >= 0 && position != m_currentColumn) {
                // The two columns trade places, and those between them stay: dragging position 0
                // onto 2 turns the order 0 1 2 into 2 1 0. Only the display order changes, not the
                // table.
                std::swap(m_columnOrder[static_cast<size_t>(position)],
                          m_columnOrder[static_cast<size_t>(m_currentColumn)]);
                // m_currentColumn now names the place of the other column, so the selection is
                // dropped.
                m_mode = kModeNone;
            }
        }
        Invalidate(false);
    }
    m_dragging = false;
}

void CManualFillGrid::OnScroll(bool vertical, int code, int thumb)
{
    // The editor does not move with the cells, so it is closed before they scroll.
    CommitOpenEditor();
    // A reference lets one switch serve both directions. The steps are not limited here;
    // UpdateScroll does that, which also brings SB_BOTTOM back to the last full page.
    int& position = vertical ? m_topRow : m_leftColumn;
    const int page = vertical ? kGridPageRows : kGridPageColumns;
    const int last = vertical ? RowCount() - 1 : ColumnCount() - 1;
    switch (code) {
    case plat::SB_LINEUP: --position; break;
    case plat::SB_LINEDOWN: ++position; break;
    case plat::SB_PAGEUP: position -= page; break;
    case plat::SB_PAGEDOWN: position += page; break;
    case plat::SB_THUMBTRACK: position = thumb; break;
    case plat::SB_TOP: position = 0; break;
    case plat::SB_BOTTOM: position = last; break;
    default: return;
    }
    UpdateScroll();
    Invalidate(false);
}

void CManualFillGrid::OnSetCursor()
{
    plat::Point at;
    plat::GetCursorPos(&at);
    // HitAt expects client coordinates, while the cursor position is on the screen.
    plat::ScreenToClient(GetSafeHwnd(), &at);
    switch (HitAt(at).kind) {
    case kModeRowResize: plat::SetCursor(LoadDesignerCursor(kGridRowResizeCursor)); break;
    case kModeColumnResize: plat::SetCursor(LoadDesignerCursor(kGridColumnResizeCursor)); break;
    case kModeRow: plat::SetCursor(LoadDesignerCursor(kGridRowHeaderCursor)); break;
    case kModeColumn: plat::SetCursor(LoadDesignerCursor(kGridColumnHeaderCursor)); break;
    case kModeCell:
        plat::SetCursor(plat::LoadStandardCursor(m_ibeamOverCells ? plat::IDC_IBEAM : plat::IDC_ARROW));
        break;
    default: plat::SetCursor(plat::LoadStandardCursor(plat::IDC_ARROW)); break;
    }
}

plat::LRESULT CManualFillGrid::WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam)
{
    const plat::Point at{plat::GET_X_LPARAM(lParam), plat::GET_Y_LPARAM(lParam)};
    switch (message) {
    case plat::WM_CREATE: {
        // The editor is a child of the grid's widget and is destroyed with it, so WM_DESTROY only
        // clears the pointer.
        m_editor = new QLineEdit(GetWidget());
        m_editor->setObjectName(QString::number(kCellEditorId));
        m_editor->setFrame(false);
        m_editor->setTextMargins(0, 0, 0, 0);
        m_editor->setFont(m_font);
        m_editor->hide();
        plat::HandleFromWidget(m_editor);
        m_editor->installEventFilter(new CellEditorFocusWatch(this, m_editor));
        break;
    }
    case plat::WM_DESTROY: m_editor = nullptr; break;
    case plat::WM_SIZE: UpdateScroll(); break;
    // Reporting the background as erased keeps it from being cleared before the grid is painted.
    case plat::WM_ERASEBKGND: return TRUE;
    case plat::WM_LBUTTONDOWN: OnLButtonDown(at); return 0;
    case plat::WM_MOUSEMOVE: OnMouseMove(at); return 0;
    case plat::WM_LBUTTONUP: OnLButtonUp(at); return 0;
    case plat::WM_VSCROLL:
    case plat::WM_HSCROLL:
        OnScroll(message == plat::WM_VSCROLL, plat::LOWORD(wParam), static_cast<int16_t>(plat::HIWORD(wParam)));
        return 0;
    case plat::WM_SETCURSOR:
        // During a drag the cursor stays as it was, even when the pointer crosses other parts of
        // the grid.
        if (!m_dragging && plat::LOWORD(static_cast<uintptr_t>(lParam)) == plat::HTCLIENT) {
            OnSetCursor();
            return TRUE;
        }
        break;
    case plat::WM_KEYDOWN:
        if (wParam == plat::VK_DELETE) {
            DeleteSelection();
            return 0;
        }
        break;
    case plat::WM_CHAR:
        // Typing on a selected cell starts editing it with what was typed.
        if (m_mode == kModeCell && wParam >= 0x20 && wParam != 0x7F && m_editor) {
            // Opening loads the cell's present text, and the typed character then replaces it. In
            // the other order the character would be lost.
            OpenEditor();
            const char32_t typed = static_cast<char32_t>(wParam);
            m_editor->setText(QString::fromUcs4(&typed, 1));
            return 0;
        }
        break;
    case plat::WM_KILLFOCUS:
        // Focus moving to the grid's own editor is no departure; without this test, opening the
        // editor would close it at once.
        if (reinterpret_cast<plat::HWND>(wParam) != plat::HandleFromWidget(m_editor)) {
            CloseEditor();
            m_dragging = false;
        }
        break;
    default: break;
    }
    return Window::WindowProc(message, wParam, lParam);
}
