#pragma once
// The designer's table: its cell commands (border, split, merge), the hit tests of its two
// draggable lines, and the cell a right-click picked for them.

#include "common/VlxTableObject_Base.h"

class CVlxTableObject : public CVlxTableObject_Base {
    VLX_DECLARE_SERIAL(CVlxTableObject)
public:
    CVlxTableObject();

    // The border dialog for the current cell; an undo record before a change.
    void EditCellBorders();
    // The split dialog for the first selected cell; the new cells go to the object bar.
    void SplitCells();
    // Merges the first selected cell into its neighbour.
    void MergeCells();
    // The point lies on the header's bottom line (only while the header is shown).
    BOOL HitHeaderLine(LONG x, LONG y);
    // The point lies on the first data row's bottom line, which can be dragged only when the
    // row count is not fixed.
    BOOL HitRowLine(LONG x, LONG y);

    CVlxTableCell* GetCurrentCell() const { return m_currentCell; }
    LONG GetCurrentLayer() const { return m_currentLayer; }
    void SetCurrentCell(CVlxTableCell* cell, LONG layer)
    {
        m_currentCell = cell;
        m_currentLayer = layer;
    }
    // The table's format and rectangle; FALSE when either cannot be read.
    BOOL ReadLayout(TableFormatBlock* format, plat::Rect* frame);

private:
    // The cell of the first selected cell object and its layer (1 the fields).
    CVlxTableCell* FirstSelectedCell(LONG* layer);

    LONG m_currentLayer = 0;
    CVlxTableCell* m_currentCell = nullptr;
};
