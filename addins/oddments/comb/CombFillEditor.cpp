/*
 * Edits the value of a comb as one string while the user sees it spread over cells. The caret is a
 * current cell and a byte position inside it; CellStart turns that into a position in the string,
 * and cells with fixed text take up none of it. Positions and lengths count bytes in the code
 * page, and CombValueText supplies the character sizes so that steps follow whole characters.
 * OpenAt or ClickCell must first choose a cell, since typing, deleting and moving refuse while the
 * current cell is negative. Their results tell the caller whether anything changed.
 */
#include "addins/oddments/comb/CombFillEditor.h"

#include "addins/oddments/comb/CombValueText.h"

#include <algorithm>
#include <iterator>

CombFillEditor::CombFillEditor(CombCells cells, const std::string& value, uint32_t codePage)
    : m_cells(std::move(cells)), m_codePage(codePage)
{
    // Cells of length 2, fixed text and 3 give a capacity of 5; a longer value is cut to fit.
    for (const CombCell& cell : m_cells)
        if (!cell.prefill) m_capacity += std::max(cell.length, 0);
    m_text = CombValueText(value, m_codePage).CutTo(m_capacity);
}

int CombFillEditor::Length() const { return CombValueText(m_text, m_codePage).Length(); }

int CombFillEditor::CellLength(int index) const
{
    return index >= 0 && index < static_cast<int>(m_cells.size())
               ? std::max(m_cells[static_cast<size_t>(index)].length, 0)
               : 0;
}

// For cells of length 2, fixed text and 3, the starts are 0, 2 and 2.
int CombFillEditor::CellStart(int index) const
{
    int start = 0;
    for (int i = 0; i < index && i < static_cast<int>(m_cells.size()); ++i)
        if (!m_cells[static_cast<size_t>(i)].prefill) start += CellLength(i);
    return start;
}

// The search includes index itself, so callers moving on pass the current cell plus one. -1 means
// no cell is left to fill.
int CombFillEditor::NextFillCell(int index) const
{
    for (int i = std::max(index, 0); i < static_cast<int>(m_cells.size()); ++i)
        if (!m_cells[static_cast<size_t>(i)].prefill) return i;
    return -1;
}

// Looks strictly before index. Cell 0 is returned untested when nothing else matches, so callers
// first rule out standing at the start of the first fillable cell.
int CombFillEditor::PreviousFillCell(int index) const
{
    for (int i = index - 1; i > 0; --i)
        if (!m_cells[static_cast<size_t>(i)].prefill) return i;
    return 0;
}

int CombFillEditor::FirstFillCell() const { return NextFillCell(0); }

int CombFillEditor::FindEndCell() const
{
    if (m_capacity == 0) return -1;
    const int length = Length();
    int sum = 0;
    for (int i = 0; i < static_cast<int>(m_cells.size()); ++i) {
        if (m_cells[static_cast<size_t>(i)].prefill) continue;
        sum += CellLength(i);
        // The first cell with room left, or the last one that adds capacity when the value is
        // full. With lengths 2 and 3, a value of 2 bytes ends in the second cell, ready for the
        // next character.
        if (sum > length || sum == m_capacity) return i;
    }
    return -1;
}

// Bytes of the value that fall in the cell: with lengths 2 and 3, a value of 3 bytes gives 2 and
// 1. An index out of range gives -1, which callers clamp to 0.
int CombFillEditor::CellCharCount(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_cells.size())) return -1;
    return std::max(0, std::min(CellLength(index), Length() - CellStart(index)));
}

std::string CombFillEditor::GetCellText(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_cells.size())) return {};
    return CombValueText(m_text, m_codePage).Slice(CellStart(index), CellLength(index));
}

void CombFillEditor::OpenAt(int index)
{
    m_currentCell = index;
    m_caretPos = std::max(CellCharCount(index), 0);
    Collapse();
}

// Turns a position in the string into one inside the next fillable cell; with no such cell the
// caret stays put.
void CombFillEditor::MoveToCellHolding(int absolute, int fromCell)
{
    const int next = NextFillCell(fromCell);
    if (next < 0) return;
    m_currentCell = next;
    m_caretPos = std::max(absolute - CellStart(next), 0);
    Collapse();
}

bool CombFillEditor::DeleteSelection()
{
    const int start = CellStart(m_currentCell);
    const CombValueText value(m_text, m_codePage);
    // Selection positions are relative to the current cell, so its start is added before they are
    // checked against the value.
    if (start + SelectionEnd() > value.Length()) return false;
    m_text = value.Erase(start + SelectionStart(), start + SelectionEnd());
    m_caretPos = SelectionStart();
    Collapse();
    return true;
}

bool CombFillEditor::TypeCharacter(const std::string& utf8Character)
{
    if (m_currentCell < 0 || utf8Character.empty()) return false;
    // The selection goes before the room is measured, since it may free the bytes needed. If the
    // character still does not fit, the deletion stands and is reported as the change.
    const bool replaced = HasSelection() && DeleteSelection();
    const CombValueText value(m_text, m_codePage);
    const int size = CombValueText::MeasureUtf8(utf8Character, m_codePage);
    if (value.Length() + size > m_capacity) return replaced;
    const int absolute = AbsoluteCaret();
    m_text = value.Insert(absolute, utf8Character);
    m_caretPos += size;
    Collapse();
    // A filled cell passes the caret on while the value has room. With lengths 2 and 3, a two-byte
    // character typed at 1 ends at 3, which is position 1 of the second cell.
    if (m_caretPos >= CellLength(m_currentCell) && Length() < m_capacity)
        MoveToCellHolding(absolute + size, m_currentCell + 1);
    return true;
}

bool CombFillEditor::Backspace()
{
    if (m_currentCell < 0) return false;
    if (HasSelection()) return DeleteSelection();
    if (m_currentCell == FirstFillCell() && m_caretPos == 0) return false;
    const CombValueText value(m_text, m_codePage);
    const int absolute = AbsoluteCaret();
    if (absolute == 0) return false;
    const int size = value.Length() <= 1 ? 1 : value.CharSizeBefore(absolute);
    m_text = value.Length() <= 1 ? std::string() : value.Erase(absolute - size, absolute);
    if (m_caretPos > 0) {
        m_caretPos = std::max(m_caretPos - size, 0);
    } else {
        m_currentCell = PreviousFillCell(m_currentCell);
        // The character removed was the last of the previous cell, so the caret lands that much
        // before its end: length 2 less one byte is 1.
        m_caretPos = std::max(CellLength(m_currentCell) - size, 0);
    }
    Collapse();
    return true;
}

bool CombFillEditor::Delete()
{
    if (m_currentCell < 0) return false;
    if (HasSelection()) return DeleteSelection();
    const CombValueText value(m_text, m_codePage);
    const int absolute = AbsoluteCaret();
    if (absolute >= value.Length()) return false;
    m_text = value.Erase(absolute, absolute + value.CharSizeAt(absolute));
    // At the end of a cell the character removed belonged to the next one, so the caret moves to
    // where it stood.
    if (m_caretPos == CellLength(m_currentCell)) MoveToCellHolding(absolute, m_currentCell + 1);
    return true;
}

bool CombFillEditor::Left()
{
    const bool hadSelection = HasSelection();
    const bool moved = MoveLeft();
    Collapse();
    // Dropping a selection counts as a change even if the caret could not move.
    return moved || hadSelection;
}

bool CombFillEditor::MoveLeft()
{
    if (m_currentCell < 0 || (m_currentCell == FirstFillCell() && m_caretPos == 0)) return false;
    if (m_caretPos > 0) {
        m_caretPos = std::max(m_caretPos - CombValueText(m_text, m_codePage).CharSizeBefore(AbsoluteCaret()), 0);
    } else {
        m_currentCell = PreviousFillCell(m_currentCell);
        // Crossing to the previous cell is a step of its own: the end of that cell is the same
        // position in the string, so no character is passed.
        m_caretPos = CellLength(m_currentCell);
    }
    return true;
}

// Selections stay within one cell: extending stops at its start, and the anchor is left alone.
bool CombFillEditor::ExtendLeft()
{
    if (m_currentCell < 0 || m_caretPos == 0) return false;
    m_caretPos = std::max(m_caretPos - CombValueText(m_text, m_codePage).CharSizeBefore(AbsoluteCaret()), 0);
    return true;
}

bool CombFillEditor::ExtendRight()
{
    if (m_currentCell < 0) return false;
    const int end = std::max(CellCharCount(m_currentCell), 0);
    if (m_caretPos >= end) return false;
    m_caretPos = std::min(m_caretPos + CombValueText(m_text, m_codePage).CharSizeAt(AbsoluteCaret()), end);
    return true;
}

bool CombFillEditor::Right()
{
    const bool hadSelection = HasSelection();
    const bool moved = MoveRight();
    Collapse();
    return moved || hadSelection;
}

bool CombFillEditor::MoveRight()
{
    if (m_currentCell < 0) return false;
    const int start = CellStart(m_currentCell);
    const int length = Length();
    // The caret may enter the empty cell just after the value, but goes no further from there.
    if (m_caretPos == 0 && start == length) return false;
    if (start + m_caretPos >= m_capacity) return false;
    if (m_caretPos >= CellLength(m_currentCell)) {
        const int next = NextFillCell(m_currentCell + 1);
        if (next < 0) return false;
        m_currentCell = next;
        m_caretPos = 0;
        return true;
    }
    if (start + m_caretPos >= length) return false;
    m_caretPos = std::min(m_caretPos + CombValueText(m_text, m_codePage).CharSizeAt(start + m_caretPos),
                          CellLength(m_currentCell));
    return true;
}

bool CombFillEditor::ClickCell(int index)
{
    // A cell that starts beyond the end of the value is refused, as typing there would leave a
    // gap: with lengths 2 and 3, the second cell needs a value of at least 2 bytes.
    if (index < 0 || index >= static_cast<int>(m_cells.size()) || m_cells[static_cast<size_t>(index)].prefill ||
        Length() < CellStart(index))
        return false;
    m_currentCell = index;
    m_caretPos = 0;
    Collapse();
    return true;
}

// Caret places at character boundaries in the filled part: a one-byte and then a two-byte
// character give 0, 1 and 3.
std::vector<int> CombFillEditor::CaretStops() const
{
    std::vector<int> stops{0};
    if (m_currentCell < 0) return stops;
    const int start = CellStart(m_currentCell);
    const int end = std::max(CellCharCount(m_currentCell), 0);
    const CombValueText value(m_text, m_codePage);
    for (int pos = 0; pos < end;) {
        pos = std::min(pos + value.CharSizeAt(start + pos), end);
        stops.push_back(pos);
    }
    return stops;
}

// Snaps back to a character boundary: with stops 0, 1 and 3, a pos of 2 goes to 1. The anchor is
// compared too, so losing a selection without moving the caret counts as a change.
bool CombFillEditor::MoveInCell(int pos, bool extend)
{
    if (m_currentCell < 0) return false;
    const std::vector<int> stops = CaretStops();
    // The last stop at or before pos: stops start at 0, so one always qualifies.
    const int target = *std::prev(std::upper_bound(stops.begin(), stops.end(), std::max(pos, 0)));
    const int before = m_caretPos;
    const int anchorBefore = m_anchor;
    m_caretPos = target;
    if (!extend) Collapse();
    return m_caretPos != before || m_anchor != anchorBefore;
}
