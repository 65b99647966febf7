#pragma once
// The typed-in table of the auto-fill wizard as a small spreadsheet: a title row, a column
// of row markers and the cells of a CAutoFillTable. The user selects a row, a column or a
// cell, types cell texts into an editor laid over the cell, drags row and column edges,
// reorders the shown columns, and adds, deletes and moves rows. Every change goes straight
// into the table; widths, row height and column order live only here.

#include "platform/ui/Window.h"

#include <QFont>

#include <string>
#include <vector>

class CAutoFillTable;
class QLineEdit;

class CManualFillGrid : public plat::Window {
public:
    // What is selected (or dragged).
    enum Mode : int {
        kModeNone = 0,
        kModeRowResize = 1,
        kModeColumnResize = 2,
        kModeRow = 4,
        kModeColumn = 8,
        kModeCell = 16,
    };
    static constexpr int kCellEditorId = 1200;
    static constexpr int kDefaultColumnWidth = 80;
    static constexpr int kNarrowest = 10;

    CManualFillGrid();
    ~CManualFillGrid() override;

    // Shows table (null for none), resetting widths, order, selection and scrolling.
    // 1 with a table, 0 without.
    int SetTable(CAutoFillTable* table);
    // Adds a row and opens the editor on its first cell.
    void AppendRow();
    // Row selected: deletes the row; cell selected: empties the cell.
    void DeleteSelection();
    // Tab: commits an open editor, moves to the next cell (wrapping to the first after the
    // last) and opens the editor there. 1 when it wrapped.
    int NextCell();
    // Spin: moves the selected row, or the selected cell's text, one row up or down.
    void MoveSelectionUp();
    void MoveSelectionDown();
    // Writes text into the selected cell and hides the editor.
    void CommitCellText(const std::string& text);

    // Which part of the grid lies at a client point (a Mode value, 0 for none); with
    // select the row and column found become the selection.
    int HitTest(const plat::Point& at, bool select);

    CAutoFillTable* Table() const { return m_table; }
    int GetMode() const { return m_mode; }
    int CurrentRow() const { return m_currentRow; }
    int CurrentColumn() const { return m_currentColumn; }
    int TopRow() const { return m_topRow; }
    int LeftColumn() const { return m_leftColumn; }
    int RowHeight() const { return m_rowHeight; }
    int RowHeaderWidth() const { return m_rowHeaderWidth; }
    int ColumnHeaderHeight() const { return m_columnHeaderHeight; }
    const std::vector<int>& ColumnWidths() const { return m_columnWidths; }
    const std::vector<int>& ColumnOrder() const { return m_columnOrder; }
    bool IsEditing() const { return m_editing; }
    bool IsDragging() const { return m_dragging; }
    QLineEdit* CellEditor() const { return m_editor; }
    const QFont& Font() const { return m_font; }
    // Whole rows that fit below the title row.
    int VisibleRows() const;
    // A cell's rectangle in client pixels (display position, row).
    plat::Rect CellRect(int row, int position) const;

protected:
    plat::LRESULT WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;
    void OnPaint(QPainter& painter, const plat::Rect& update) override;

private:
    struct Hit {
        int kind = kModeNone;
        int row = -1;
        int position = -1;
    };
    Hit HitAt(const plat::Point& at) const;
    int ColumnCount() const;
    int RowCount() const;
    int PositionLeft(int position) const;
    int PositionAt(int x) const;

    void OnLButtonDown(const plat::Point& at);
    void OnMouseMove(const plat::Point& at);
    void OnLButtonUp(const plat::Point& at);
    void OnScroll(bool vertical, int code, int thumb);
    void OnSetCursor();
    void SelectFromClick(const plat::Point& at);
    // In the cell area, below the last row and on no cell.
    bool IsBelowTheRows(const plat::Point& at) const;
    // Selects the cell (display position, row; the row after the last is allowed) and opens
    // the editor on it.
    void EditCell(int row, int position);
    void CommitOpenEditor();
    void OpenEditor();
    void CloseEditor();
    void ScrollIntoView();
    void UpdateScroll();
    void SwapCellWith(int otherRow);
    void PaintInto(QPainter& painter) const;

    CAutoFillTable* m_table = nullptr;
    BOOL m_ibeamOverCells = TRUE;
    BOOL m_rowsResizable = TRUE;
    BOOL m_columnsResizable = TRUE;
    int m_rowHeight = 18;
    int m_rowHeaderWidth = 30;
    int m_columnHeaderHeight = 18;
    std::vector<int> m_columnWidths;
    std::vector<int> m_columnOrder;
    QLineEdit* m_editor = nullptr;
    int m_topRow = 0;
    int m_leftColumn = 0;
    int m_currentRow = -1;
    int m_currentColumn = -1;
    int m_mode = kModeNone;
    bool m_editing = false;
    bool m_dragging = false;
    plat::Point m_dragStart;
    plat::Point m_dragPoint;
    plat::Rect m_dragRect;
    QFont m_font;
};
