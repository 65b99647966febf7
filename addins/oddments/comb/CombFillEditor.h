#pragma once
// Typing a value into a comb cell by cell: the whole value is one string whose characters
// flow through the cells that are not prefilled; the caret is a position inside the current
// cell. Positions count code-page bytes (CombValueText), and a character is always crossed,
// removed and shown whole. A selection lies inside the current cell, between an anchor
// and the caret; Shift with Left or Right makes it, and every other key collapses it.

#include "addins/oddments/comb/CombLayout.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

class CombFillEditor {
public:
    // value is cut to the capacity; codePage 0 is the system's.
    CombFillEditor(CombCells cells, const std::string& value, uint32_t codePage = 0);

    const std::string& Text() const { return m_text; }
    int Capacity() const { return m_capacity; }
    int CurrentCell() const { return m_currentCell; }
    int CaretPos() const { return m_caretPos; }
    // The selected positions [start, end) inside the current cell; start == end for none.
    int SelectionStart() const { return std::min(m_anchor, m_caretPos); }
    int SelectionEnd() const { return std::max(m_anchor, m_caretPos); }
    bool HasSelection() const { return m_anchor != m_caretPos; }
    const CombCells& Cells() const { return m_cells; }

    int CellStart(int index) const;
    int FirstFillCell() const;
    // The cell the editing starts in: the first whose running length passes the value's
    // end or reaches the capacity; -1 when none.
    int FindEndCell() const;
    // Bytes of the value inside cell index; -1 outside the cells.
    int CellCharCount(int index) const;
    std::string GetCellText(int index) const;

    // Puts the caret on index at the end of its characters (the window opening).
    void OpenAt(int index);
    // Each answers whether anything changed. With a selection, typing replaces it and
    // Backspace and Delete remove it.
    bool TypeCharacter(const std::string& utf8Character);
    bool Backspace();
    bool Delete();
    bool Left();
    bool Right();
    // Shift+Left and Shift+Right: the caret moves over one character inside the cell's
    // characters and the anchor stays.
    bool ExtendLeft();
    bool ExtendRight();
    // Home, End and a click inside the current cell: the caret goes to pos, kept on a
    // character's start within the cell's characters; extend keeps the anchor.
    bool MoveInCell(int pos, bool extend);
    // The positions a caret can take in the current cell, from 0 to its last character's end.
    std::vector<int> CaretStops() const;
    // A click on cell index: only a cell the value reaches takes the caret.
    bool ClickCell(int index);

private:
    int Length() const;
    int AbsoluteCaret() const { return CellStart(m_currentCell) + m_caretPos; }
    int CellLength(int index) const;
    int NextFillCell(int index) const;     // at or after index; -1 when none
    int PreviousFillCell(int index) const; // before index, stopping at 0
    void MoveToCellHolding(int absolute, int fromCell);
    bool MoveLeft();
    bool MoveRight();
    // Removes the selected bytes; false (nothing removed) when the selection reaches past
    // the value's end.
    bool DeleteSelection();
    void Collapse() { m_anchor = m_caretPos; }

    CombCells m_cells;
    std::string m_text;
    uint32_t m_codePage;
    int m_capacity = 0;
    int m_currentCell = 0;
    int m_caretPos = 0;
    int m_anchor = 0;
};
