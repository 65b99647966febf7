/*
 * Keeps the layout, scroll and selection state of a grid that shows the rows of all record sets as
 * one list, and turns window messages into changes of that state. SetDatabase has to come before
 * SetLayout, which counts the rows of each set to build the row mapping. Handlers move the first
 * row, the first column or the current set; Refresh then clamps the scroll position and passes it
 * to the bars and the navigator. Columns are addressed by display position, which m_order maps to
 * a descriptor.
 */
#include "database/CDataGridWnd.h"

#include "database/CColInfo.h"
#include "database/CRecordNavigator.h"
#include "database/CVlxDB.h"
#include "database/DBLibrary.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/WindowApi.h"

#include <algorithm>
#include <new>
#include <numeric>

namespace ledgerly {

namespace {

// A page scroll moves by these fixed steps, however many rows or columns are in view.
constexpr int kGridPageRows = 5;
constexpr int kGridPageColumns = 2;

} // namespace

CDataGridWnd::CDataGridWnd() = default;

CDataGridWnd::~CDataGridWnd()
{
    // The window goes while the members still exist and messages sent during its destruction still
    // reach this class's WindowProc.
    if (GetSafeHwnd()) DestroyWindow();
}

void CDataGridWnd::SetDatabase(CVlxDB* db, CColInfo* columns)
{
    m_db = db;
    m_colInfo = columns;
}

bool CDataGridWnd::SetLayout(int32_t extraBytesPerRow, int32_t columns)
{
    FreeLayout();
    std::vector<int32_t> rowCounts;
    try {
        if (m_db) {
            // Rows are counted by making each record set current in turn, so the database's own
            // position is remembered here and put back after the loop.
            const int32_t current = m_db->CurrentRecordSet();
            rowCounts.reserve(size_t(std::max(0, m_db->RecordSetCount())));
            for (int32_t i = 0; i < m_db->RecordSetCount(); ++i) {
                m_db->SetCurrentRecordSet(i);
                rowCounts.push_back(m_db->GetRowCount());
            }
            m_db->SetCurrentRecordSetDirect(current);
        }
        m_rows.Build(rowCounts);
        // A negative count gives no columns; cast to size_t unclamped, it would ask for a huge
        // array.
        m_columns.assign(size_t(std::max(0, columns)), GridColumn{});
        m_order.resize(m_columns.size());
    } catch (const std::bad_alloc&) {
        // An allocation can fail after the row mapping was built, so all parts are dropped
        // together and the grid is left without a layout.
        FreeLayout();
        dblib::ShowMessage(GetSafeHwnd(), "Create Memory Error!", plat::MB_OK);
        return false;
    }
    // Display order starts as descriptor order: three columns give 0, 1, 2.
    std::iota(m_order.begin(), m_order.end(), 0);
    m_currentRecordSet = 0;
    m_extraBytesPerRow = extraBytesPerRow;
    m_hasLayout = true;
    return true;
}

void CDataGridWnd::FreeLayout()
{
    m_columns.clear();
    m_order.clear();
    m_rows.Build({});
    m_extraBytesPerRow = 0;
    m_hasLayout = false;
}

// Clears tracking, scroll position and selection, but neither the layout nor the current record
// set, and it doesn't repaint.
void CDataGridWnd::ResetView()
{
    m_track = Tracking{};
    m_firstRow = 0;
    m_firstColumn = 0;
    m_selectedRow = -1;
    if (m_navigator) m_navigator->ResetRange();
}

plat::Rect CDataGridWnd::DataArea() const
{
    const plat::Rect client = GetClientRect();
    return {0, 0, std::max(0, client.right - kBarSize), std::max(0, client.bottom - kBarSize)};
}

int32_t CDataGridWnd::VisibleRows() const
{
    // Only whole rows count. A client height of 300 less the 16-pixel bar and an 18-pixel header
    // leaves 266, which holds 14 rows of 18.
    const int32_t height = DataArea().Height() - m_headerHeight;
    return height > 0 ? height / m_rowHeight : 0;
}

int32_t CDataGridWnd::ColumnWidthAt(int32_t position) const
{
    // The position must lie in 0..ColumnCount()-1, as nothing is checked here. With the order 2,
    // 0, 1, position 0 gives the width of descriptor 2.
    return m_columns[size_t(m_order[size_t(position)])].width;
}

// Also the left edge of a position, measured from the first column; with position equal to
// ColumnCount() it is the total width.
int32_t CDataGridWnd::SumWidthsBefore(int32_t position) const
{
    int32_t sum = 0;
    for (int32_t p = 0; p < position && p < ColumnCount(); ++p) sum += ColumnWidthAt(p);
    return sum;
}

bool CDataGridWnd::SetFirstRow(int32_t row)
{
    // An invalid row leaves the old value in place. A valid one is only stored: the bars follow at
    // the next Refresh, which may still lower it so that the last page stays full.
    if (row < 0 || row >= TotalRows()) return false;
    m_firstRow = row;
    return true;
}

bool CDataGridWnd::SetFirstColumn(int32_t position)
{
    if (position < 0 || position >= ColumnCount()) return false;
    m_firstColumn = position;
    return true;
}

bool CDataGridWnd::SelectRow(int32_t row)
{
    if (row < 0 || row >= TotalRows()) return false;
    m_selectedRow = row;
    // The current set follows the selected row, but the navigator isn't told until ShowCurrent
    // runs.
    m_currentRecordSet = m_rows.RowToRecord(row).recordSet;
    return true;
}

void CDataGridWnd::ShowCurrent()
{
    if (m_navigator) m_navigator->ShowRecord(m_currentRecordSet);
}

// With newRanges the bars get new ranges before their positions, needed after a change of size or
// layout; without it only the positions are sent. Either way the first row and column are clamped,
// so callers may pass values beyond the ends.
void CDataGridWnd::Refresh(bool newRanges)
{
    if (m_navigator) m_navigator->SetRange(0, TotalRows());
    plat::SCROLLINFO info;
    if (newRanges) {
        info.fMask = plat::SIF_RANGE | plat::SIF_PAGE | plat::SIF_POS;
        if (!m_hasLayout) {
            for (auto& bar : m_bars)
                if (bar) bar->SetScrollInfo(info);
            return;
        }
        const plat::Rect area = DataArea();
        const int32_t w = area.Width() - m_rowHeaderWidth;
        const int32_t h = area.Height() - m_headerHeight;
        info.fMask = plat::SIF_RANGE | plat::SIF_PAGE;
        info.nMax = SumWidthsBefore(ColumnCount());
        info.nPage = w > 0 ? UINT(info.nMax / w) : 0;
        if (m_bars[0]) m_bars[0]->SetScrollInfo(info);
        const int32_t visible = VisibleRows();
        // The range ends at the pixel offset of the last possible first row: 50 rows of 18 with 10
        // visible give 40 * 18 = 720, matching the largest position set below.
        info.nMax = visible < TotalRows() ? (TotalRows() - visible) * m_rowHeight : 0;
        info.nPage = h > 0 ? UINT(info.nMax / h) : 0;
        if (m_bars[1]) m_bars[1]->SetScrollInfo(info);
    }
    info.fMask = plat::SIF_POS;
    if (ColumnCount() > 0) {
        m_firstColumn = std::clamp(m_firstColumn, 0, ColumnCount() - 1);
        info.nPos = SumWidthsBefore(m_firstColumn);
        if (m_bars[0]) m_bars[0]->SetScrollInfo(info);
    }
    if (TotalRows() > 0) {
        // When all rows fit, the difference is zero or negative and the outer max brings the first
        // row back to 0.
        m_firstRow = std::max(0, std::min(m_firstRow, TotalRows() - VisibleRows()));
        info.nPos = m_firstRow * m_rowHeight;
        if (m_bars[1]) m_bars[1]->SetScrollInfo(info);
    }
    ShowCurrent();
}

void CDataGridWnd::OnScroll(bool vertical, UINT code)
{
    plat::SCROLLINFO info;
    // The bar is asked for the drag position because a scroll message carries just 16 bits of it.
    info.fMask = plat::SIF_TRACKPOS;
    if (m_bars[vertical ? 1 : 0]) m_bars[vertical ? 1 : 0]->GetScrollInfo(&info);
    if (vertical) {
        int32_t first = m_firstRow;
        switch (code) {
        case plat::SB_LINEUP: --first; break;
        case plat::SB_LINEDOWN: ++first; break;
        case plat::SB_PAGEUP: first -= kGridPageRows; break;
        case plat::SB_PAGEDOWN: first += kGridPageRows; break;
        case plat::SB_THUMBTRACK: {
            const int32_t rows = info.nTrackPos / m_rowHeight;
            // Any offset of at least one row is moved on by one: with 18-pixel rows, 40 gives 2
            // and then 3, while 10 stays at 0.
            first = rows + (rows != 0 ? 1 : 0);
            if (first == m_firstRow) return;
            break;
        }
        case plat::SB_TOP: first = 0; break;
        // Beyond the last full page on purpose or not, this value is cut back by the clamp in
        // Refresh, as are steps below 0.
        case plat::SB_BOTTOM: first = TotalRows() - 1; break;
        default: return;
        }
        m_firstRow = first;
    } else {
        if (ColumnCount() == 0) return;
        int32_t first = m_firstColumn;
        switch (code) {
        case plat::SB_LINELEFT: --first; break;
        case plat::SB_LINERIGHT: ++first; break;
        case plat::SB_PAGELEFT: first -= kGridPageColumns; break;
        case plat::SB_PAGERIGHT: first += kGridPageColumns; break;
        case plat::SB_THUMBTRACK: {
            // Widths are taken off until the offset falls within a column: with columns of 100, an
            // offset of 150 leaves 50 after the first and selects position 1. An offset past the
            // total keeps the last column.
            int32_t remaining = info.nTrackPos;
            first = ColumnCount() - 1;
            for (int32_t p = 0; p < ColumnCount(); ++p) {
                if (ColumnWidthAt(p) >= remaining) {
                    first = p;
                    break;
                }
                remaining -= ColumnWidthAt(p);
            }
            if (first == m_firstColumn) return;
            break;
        }
        case plat::SB_LEFT: first = 0; break;
        case plat::SB_RIGHT: first = ColumnCount() - 1; break;
        default: return;
        }
        m_firstColumn = first;
    }
    Refresh(false);
    Repaint();
}

void CDataGridWnd::PrevRecord()
{
    if (m_currentRecordSet > 0) {
        --m_currentRecordSet;
        m_selectedRow = m_rows.FirstRow(m_currentRecordSet);
        // The view scrolls only when the set's first row lies above it; otherwise updating the
        // navigator is enough.
        if (m_selectedRow < m_firstRow) {
            m_firstRow = m_selectedRow;
            Refresh(true);
        } else {
            ShowCurrent();
        }
    }
    Repaint();
}

void CDataGridWnd::NextRecord()
{
    if (m_currentRecordSet < m_rows.RecordSetCount() - 1) {
        ++m_currentRecordSet;
        m_selectedRow = m_rows.FirstRow(m_currentRecordSet);
        const int32_t visible = VisibleRows();
        if (m_selectedRow > m_firstRow + visible - 1) {
            // Scrolls just far enough to make the row the last visible one: row 12 with 10 visible
            // gives a first row of 3, showing 3 to 12.
            m_firstRow = m_selectedRow - visible + 1;
            Refresh(true);
        } else {
            ShowCurrent();
        }
    }
    Repaint();
}

void CDataGridWnd::FirstRecord()
{
    m_selectedRow = 0;
    m_currentRecordSet = 0;
    m_firstRow = 0;
    Refresh(true);
    Repaint();
}

void CDataGridWnd::EndRecord()
{
    if (m_rows.RecordSetCount() == 0) {
        Refresh(true);
        return;
    }
    m_currentRecordSet = m_rows.RecordSetCount() - 1;
    m_selectedRow = m_rows.FirstRow(m_currentRecordSet);
    // This is negative when the rows don't fill the view, such as 3 - 10 = -7; Refresh turns it
    // into 0.
    m_firstRow = TotalRows() - VisibleRows();
    Refresh(true);
    Repaint();
}

plat::LRESULT CDataGridWnd::GotoRecord(int32_t recordSet)
{
    if (recordSet < 0 || recordSet >= m_rows.RecordSetCount()) {
        Refresh(true);
        return 0;
    }
    m_currentRecordSet = recordSet;
    const int32_t first = m_rows.FirstRow(recordSet);
    // A set whose first row is already in view doesn't move the grid; otherwise that row goes to
    // the top.
    if (first < m_firstRow || first >= m_firstRow + VisibleRows()) m_firstRow = first;
    m_selectedRow = first;
    Refresh(true);
    Repaint();
    return 1;
}

void CDataGridWnd::LayoutChildren()
{
    const plat::Rect client = GetClientRect();
    const int bottom = client.bottom - kBarSize;
    // Children are tested for existence and a handle, as a size message can arrive before they are
    // created.
    if (m_navigator && m_navigator->GetSafeHwnd())
        plat::MoveWindow(m_navigator->GetSafeHwnd(), 0, bottom, kNavigatorWidth, kBarSize, TRUE);
    if (m_bars[0] && m_bars[0]->GetSafeHwnd())
        plat::MoveWindow(m_bars[0]->GetSafeHwnd(), kNavigatorWidth, bottom,
                         std::max(0, client.right - kBarSize - kNavigatorWidth), kBarSize, TRUE);
    if (m_bars[1] && m_bars[1]->GetSafeHwnd())
        plat::MoveWindow(m_bars[1]->GetSafeHwnd(), client.right - kBarSize, 0, kBarSize, std::max(0, bottom), TRUE);
}

plat::LRESULT CDataGridWnd::WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam)
{
    switch (message) {
    case plat::WM_CREATE: {
        m_bars[0] = std::make_unique<plat::ScrollBar>();
        m_bars[1] = std::make_unique<plat::ScrollBar>();
        m_navigator = std::make_unique<CRecordNavigator>();
        const plat::Rect none{0, 0, 0, 0};
        const DWORD child = plat::WS_CHILD | plat::WS_VISIBLE;
        if (!m_bars[0]->Create(DWORD(plat::SBS_HORZ) | child, none, GetSafeHwnd(), kHorizontalBarId) ||
            !m_bars[1]->Create(DWORD(plat::SBS_VERT) | child, none, GetSafeHwnd(), kVerticalBarId) ||
            !m_navigator->Create(GetSafeHwnd(), 0, 0))
            return -1;
        LayoutChildren();
        return 0;
    }
    case plat::WM_SIZE:
        LayoutChildren();
        Refresh(true);
        Repaint();
        break;
    case plat::WM_HSCROLL:
    case plat::WM_VSCROLL: OnScroll(message == plat::WM_VSCROLL, plat::LOWORD(wParam)); return 0;
    case plat::WM_LBUTTONDOWN: OnButtonDown({plat::GET_X_LPARAM(lParam), plat::GET_Y_LPARAM(lParam)}); return 0;
    case plat::WM_MOUSEMOVE: OnMouseMove({plat::GET_X_LPARAM(lParam), plat::GET_Y_LPARAM(lParam)}); return 0;
    case plat::WM_LBUTTONUP: OnButtonUp({plat::GET_X_LPARAM(lParam), plat::GET_Y_LPARAM(lParam)}); return 0;
    case plat::WM_SETCURSOR:
        // TRUE ends the cursor handling; otherwise the default procedure chooses the cursor.
        if (OnSetCursor()) return TRUE;
        break;
    case DGM_RESET:
    case DGM_CLEAR:
        FreeLayout();
        ResetView();
        return 1;
    case DGM_PREVRECORD: PrevRecord(); return 1;
    case DGM_NEXTRECORD: NextRecord(); return 1;
    case DGM_FIRSTRECORD: FirstRecord(); return 1;
    case DGM_ENDRECORD: EndRecord(); return 1;
    case DGM_GOTORECORD: return GotoRecord(int32_t(wParam));
    default: break;
    }
    return DefWindowProc(message, wParam, lParam);
}

} // namespace ledgerly
