#pragma once
// The designer's table: its cell commands (border, split, merge), the hit tests of its two
// draggable lines, and the cell a right-click picked for them.

#include "common/VlxTableObject_Base.h"

#include <vector>

class CVlxTableObject final : public CVlxTableObject_Base {
    VLX_DECLARE_SERIAL(CVlxTableObject)
public:
    CVlxTableObject();

    // The border dialog for the cell a context menu picked, else for every selected cell;
    // an undo record before a change.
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

    // The cell a context menu picked for its own commands; null outside that menu.
    CVlxTableCell* GetCurrentCell() const { return m_currentCell; }
    LONG GetCurrentLayer() const { return m_currentLayer; }
    void SetCurrentCell(CVlxTableCell* cell, LONG layer)
    {
        m_currentCell = cell;
        m_currentLayer = layer;
    }
    // The cell selection the user made (select tool, object list, undo restoring it): only
    // such a selection offers the cell menu. Marking without selected cells leaves it off;
    // once the cell list has been emptied it is off until marked again (whoever may empty
    // the list syncs the state, and reading it checks as well).
    void MarkCellSelection() { m_cellSelection = !m_selectedCells.empty(); }
    void SyncCellSelection()
    {
        if (m_selectedCells.empty()) m_cellSelection = false;
    }
    bool IsCellSelectionOn()
    {
        SyncCellSelection();
        return m_cellSelection;
    }
    // The same for any designer object; only tables keep the state.
    static void MarkCellSelectionOf(CVlxObjectBase* object);
    static void SyncCellSelectionOf(CVlxObjectBase* object);
    static bool IsCellSelectionOnFor(CVlxObjectBase* object);
    // Clears the picked cell when object is a designer table (null is ignored).
    static void ForgetCurrentCellOf(CVlxObjectBase* object);
    // The table's format and rectangle; FALSE when either cannot be read.
    BOOL ReadLayout(TableFormatBlock* format, plat::Rect* frame);

private:
    // The cell of the first selected cell object and its layer (1 the fields).
    CVlxTableCell* FirstSelectedCell(LONG* layer);
    // The cells the border command acts on: the picked cell, else the selected cells' own.
    std::vector<CVlxTableCell*> BorderCells();

    LONG m_currentLayer = 0;
    bool m_cellSelection = false;
    CVlxTableCell* m_currentCell = nullptr;
};
