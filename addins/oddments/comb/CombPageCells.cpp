/*
 * Keeps a working copy of a comb's cells together with a sorted selection, a focus cell, an anchor
 * and the first visible preview slot. Click changes the selection, Collect condenses the selected
 * cells into values to show, and the setters write a value back to the selected cells. The marks
 * Collect gives for differing values are mostly ignored by the setters, so handing one back leaves
 * the cells as they are. Append, Insert and Delete also shift the neighbouring cells so that
 * abutting cells stay abutting, and then select a single cell.
 */
#include "addins/oddments/comb/CombPageCells.h"

#include "common/RoundingAndAngles.h"
#include "platform/core/CodePage.h"

#include <algorithm>
#include <cstring>

namespace {

// The selected cells' common value of field, or mark where they differ.
template <class Field>
int CombCommonValue(const CombCells& cells, const std::vector<int>& selection, Field field, int mark)
{
    // Nothing selected reads the same as differing values, and the check must come before front().
    if (selection.empty()) return mark;
    const int first = field(cells[static_cast<size_t>(selection.front())]);
    for (int index : selection)
        if (field(cells[static_cast<size_t>(index)]) != first) return mark;
    return first;
}

// Only 1 sets the bit and only 0 clears it; the mark 2 leaves each cell's own bit alone.
void SetCombMaskBit(uint32_t& mask, uint32_t bit, int value)
{
    if (value == 1) mask |= bit;
    else if (value == 0) mask &= ~bit;
}

} // namespace

void CombPageCells::Reset(CombCells cells)
{
    m_cells = std::move(cells);
    m_selection.clear();
    if (!m_cells.empty()) m_selection.push_back(0);
    m_firstVisible = 0;
    m_focusIndex = 0;
    m_anchor = 0;
}

// The binary search relies on the selection being ascending, so code that changes m_selection must
// keep it sorted.
bool CombPageCells::IsSelected(int index) const
{
    return std::binary_search(m_selection.begin(), m_selection.end(), index);
}

// Runs edit on each selected cell and passes over indexes that no longer lie within the cells.
template <class Edit>
void CombPageCells::ForSelected(Edit edit)
{
    for (int index : m_selection)
        if (index >= 0 && index < static_cast<int>(m_cells.size())) edit(m_cells[static_cast<size_t>(index)]);
}

CombPageValues CombPageCells::Collect() const
{
    CombPageValues values;
    // Indexes outside the cells are dropped first, because CombCommonValue and the text comparison
    // below index without a check.
    std::vector<int> selection;
    for (int index : m_selection)
        if (index >= 0 && index < static_cast<int>(m_cells.size())) selection.push_back(index);
    auto common = [&](auto field, int mark) { return CombCommonValue(m_cells, selection, field, mark); };
    values.lineStyle = common([](const CombCell& c) { return c.lineStyle; }, -1);
    values.lineWeight = common([](const CombCell& c) { return c.lineWeight; }, -1);
    values.lineColor = common([](const CombCell& c) { return static_cast<int>(c.lineColor); }, -1);
    values.pattern = common([](const CombCell& c) { return c.pattern; }, -1);
    values.patternColor = common([](const CombCell& c) { return static_cast<int>(c.patternColor); }, -1);
    values.fillColor = common([](const CombCell& c) { return c.fillColor; }, -1);
    auto side = [&](uint32_t bit) {
        return common([bit](const CombCell& c) { return (c.cellBlock.sides & bit) ? 1 : 0; }, 2);
    };
    values.sideLeft = side(kSideLeft);
    values.sideRight = side(kSideRight);
    values.sideTop = side(kSideTop);
    values.sideBottom = side(kSideBottom);
    for (int k = 0; k < 4; ++k) {
        const uint32_t bit = 1u << k;
        values.corners[k] = common([bit](const CombCell& c) { return (c.cellBlock.corners & bit) ? 1 : 0; }, 2);
    }
    values.rounded = common([](const CombCell& c) { return c.cellBlock.rounding ? 1 : 0; }, 2);
    // A radius or length has no small mark of its own, so an extreme value stands for differing
    // and is turned into a known flag before it leaves this method.
    constexpr int kDiffers = INT32_MIN;
    // Only the horizontal radius is compared; SetRoundHeight writes both radii alike.
    const int round = common([](const CombCell& c) { return c.cellBlock.radiusX; }, kDiffers);
    values.roundKnown = round != kDiffers;
    values.roundHeight = values.roundKnown ? round : 0;
    values.toothHeight = common([](const CombCell& c) { return c.toothHeight; }, -1);
    values.prefill = common([](const CombCell& c) { return c.prefill ? 1 : 0; }, 2);
    // Without a common text, prefillText stays empty, just as it does when the shared text is
    // empty.
    const bool sameText = !selection.empty() && std::all_of(selection.begin(), selection.end(), [&](int index) {
        return CombPrefillText(m_cells[static_cast<size_t>(index)]) ==
               CombPrefillText(m_cells[static_cast<size_t>(selection.front())]);
    });
    if (sameText) values.prefillText = CombPrefillText(m_cells[static_cast<size_t>(selection.front())]);
    const int length = common([](const CombCell& c) { return c.length; }, kDiffers);
    values.lengthKnown = length != kDiffers;
    values.length = values.lengthKnown ? length : 0;
    return values;
}

void CombPageCells::Click(int index, bool shift, bool ctrl)
{
    if (index < 0 || index >= static_cast<int>(m_cells.size())) return;
    // Adds the missing indexes between from and to, each at its sorted place, and keeps those
    // already selected.
    auto range = [&](int from, int to) {
        for (int i = from; i <= to; ++i)
            if (!IsSelected(i)) m_selection.insert(std::upper_bound(m_selection.begin(), m_selection.end(), i), i);
    };
    if (shift && ctrl) {
        if (m_selection.empty()) {
            m_selection = {index};
        } else if (!IsSelected(index)) {
            // Fills the gap between the clicked cell and the nearest selected one below it, or the
            // first selected one when none is below. With 2 and 7 selected, a click on 5 adds 3, 4
            // and 5; with 4 and 7 selected, a click on 1 adds 1, 2 and 3. The anchor does not
            // move.
            const auto below = std::lower_bound(m_selection.begin(), m_selection.end(), index);
            if (below != m_selection.begin()) range(*std::prev(below) + 1, index);
            else range(index, m_selection.front() - 1);
        }
    } else if (shift) {
        // The anchor stays where the last plain or Ctrl click put it, so repeated Shift clicks
        // swing the range around the same cell.
        m_selection.clear();
        range(std::min(m_anchor, index), std::max(m_anchor, index));
    } else if (ctrl) {
        m_anchor = index;
        // Ctrl toggles the cell, but the only selected cell is not removed, so the click cannot
        // empty the selection.
        if (!IsSelected(index)) range(index, index);
        else if (m_selection.size() > 1) m_selection.erase(std::find(m_selection.begin(), m_selection.end(), index));
    } else {
        m_selection = {index};
        m_anchor = index;
    }
    m_focusIndex = index;
}

void CombPageCells::SetLineStyle(int index)
{
    // A dashed line is one pixel wide: its weight and width go to the hairline.
    ForSelected([&](CombCell& cell) {
        if (index > 0) {
            cell.lineWeight = 0;
            cell.lineWidth = LineWidthFromIndex(0);
        }
        cell.lineStyle = index;
    });
}

void CombPageCells::SetLineWeight(int index)
{
    if (index < 0) return;
    ForSelected([&](CombCell& cell) {
        // The counterpart of SetLineStyle: a weight above the hairline turns the line solid, while
        // weight 0 keeps its dash style.
        if (index > 0) cell.lineStyle = kDashSolid;
        cell.lineWeight = index;
        cell.lineWidth = LineWidthFromIndex(static_cast<unsigned>(index));
    });
}

void CombPageCells::SetToothHeight(int value)
{
    // The range check also turns away -1, the mark for differing heights.
    if (value < 0 || value > kCombFullTooth) return;
    ForSelected([&](CombCell& cell) { cell.toothHeight = value; });
}

void CombPageCells::SetLineColor(int colour)
{
    // Here -1 means that the cells differ, so it is not stored as a colour.
    if (colour != -1) ForSelected([&](CombCell& cell) { cell.lineColor = static_cast<uint32_t>(colour); });
}

void CombPageCells::SetPatternColor(int colour)
{
    if (colour != -1) ForSelected([&](CombCell& cell) { cell.patternColor = static_cast<uint32_t>(colour); });
}

void CombPageCells::SetFillColor(int colour)
{
    if (colour != -1) ForSelected([&](CombCell& cell) { cell.fillColor = colour; });
}

void CombPageCells::SetPattern(int key)
{
    if (key >= 0) ForSelected([&](CombCell& cell) { cell.pattern = key; });
}

// The sides come in the order left, top, right, bottom, and corner k belongs to bit k, the same
// numbering Collect uses. Unlike the masks, rounding is written to every selected cell whatever it
// was before.
void CombPageCells::ApplyBorder(bool rounded, const int sides[4], const int corners[4])
{
    ForSelected([&](CombCell& cell) {
        cell.cellBlock.rounding = rounded ? 1 : 0;
        SetCombMaskBit(cell.cellBlock.sides, kSideLeft, sides[0]);
        SetCombMaskBit(cell.cellBlock.sides, kSideTop, sides[1]);
        SetCombMaskBit(cell.cellBlock.sides, kSideRight, sides[2]);
        SetCombMaskBit(cell.cellBlock.sides, kSideBottom, sides[3]);
        for (int k = 0; k < 4; ++k) SetCombMaskBit(cell.cellBlock.corners, 1u << k, corners[k]);
    });
}

void CombPageCells::SetPrefill(int state)
{
    if (state == 0 || state == 1) ForSelected([&](CombCell& cell) { cell.prefill = state; });
}

void CombPageCells::SetPrefillText(const std::string& text)
{
    const std::string cut = plat::TruncateUtf8(text, kCombPrefillTextLimit);
    ForSelected([&](CombCell& cell) {
        // Clearing the whole field first removes the tail of a longer earlier text; without it, XY
        // written over ABCDE would read XYCDE.
        std::memset(cell.prefillText, 0, sizeof(cell.prefillText));
        std::memcpy(cell.prefillText, cut.data(), cut.size());
    });
}

bool CombPageCells::SetLength(const std::string& text)
{
    size_t used = 0;
    int value = 0;
    try {
        // stoi throws for text without a number and for one too large for an int. It also stops
        // quietly at the first foreign character, so used is compared with the text's size: 12a
        // reads as 12 with used at 2 of 3 and is refused.
        value = std::stoi(text, &used);
    } catch (const std::exception&) {
        return false;
    }
    if (value <= 0 || used != text.size()) return false;
    ForSelected([&](CombCell& cell) { cell.length = value; });
    return true;
}

void CombPageCells::SetRoundHeight(int units)
{
    ForSelected([&](CombCell& cell) {
        cell.cellBlock.radiusX = units;
        cell.cellBlock.radiusY = units;
    });
}

bool CombPageCells::Append()
{
    if (m_cells.empty()) return false;
    const int before = static_cast<int>(m_cells.size());
    CombCell copy = m_cells.back();
    const int32_t width = std::abs(copy.Width());
    // The copy starts where the last cell ends: after a cell from 400 to 800 comes one from 800 to
    // 1200.
    copy.cellBlock.left += width;
    copy.cellBlock.right += width;
    m_cells.push_back(copy);
    m_selection = {before};
    m_focusIndex = before;
    // Scrolls just far enough to put the new cell in the last slot. With 10 slots, an eleventh
    // cell has index 10 and the first visible one becomes 1.
    if (before >= kCombPreviewSlots) m_firstVisible = before - (kCombPreviewSlots - 1);
    return true;
}

bool CombPageCells::Insert()
{
    if (m_focusIndex < 0 || m_focusIndex >= static_cast<int>(m_cells.size())) return false;
    // The copy is taken before the shift, so it keeps the focus cell's old place while that cell
    // and the later ones move right by its width. Cells at 0-100, 100-300 and 300-400 with the
    // focus on the second become 0-100, 100-300, 300-500 and 500-600. The focus index then names
    // the new cell.
    const CombCell copy = m_cells[static_cast<size_t>(m_focusIndex)];
    const int32_t width = std::abs(copy.Width());
    for (size_t i = static_cast<size_t>(m_focusIndex); i < m_cells.size(); ++i) {
        m_cells[i].cellBlock.left += width;
        m_cells[i].cellBlock.right += width;
    }
    m_cells.insert(m_cells.begin() + m_focusIndex, copy);
    m_selection = {m_focusIndex};
    return true;
}

bool CombPageCells::Delete()
{
    const int count = static_cast<int>(m_cells.size());
    if (count == 0 || m_focusIndex < 0 || m_focusIndex >= count) return false;
    // Comparing the counts works because the selection holds no duplicates. Deleting every cell
    // leaves one default cell at the old left edge, so the comb does not become empty.
    if (static_cast<int>(m_selection.size()) == count) {
        const RectBlock first = m_cells.front().cellBlock;
        CombCell fresh;
        fresh.cellBlock.left = first.left;
        fresh.cellBlock.top = first.top;
        fresh.cellBlock.right = first.left + kCombDefaultCellWidth;
        fresh.cellBlock.bottom = first.bottom;
        m_cells = {fresh};
        m_selection = {0};
        m_focusIndex = 0;
        m_firstVisible = 0;
        m_anchor = 0;
        return true;
    }
    int removedBefore = 0;
    // Going from the highest index down keeps the remaining selected indexes valid after each
    // erase. The cells behind a removed one move left by its width to close the gap.
    for (auto it = m_selection.rbegin(); it != m_selection.rend(); ++it) {
        const auto index = static_cast<size_t>(*it);
        if (index >= m_cells.size()) continue;
        const int32_t width = std::abs(m_cells[index].Width());
        for (size_t k = index + 1; k < m_cells.size(); ++k) {
            m_cells[k].cellBlock.left -= width;
            m_cells[k].cellBlock.right -= width;
        }
        m_cells.erase(m_cells.begin() + static_cast<std::ptrdiff_t>(index));
        if (*it < m_focusIndex) ++removedBefore;
    }
    // Deleting 1 and 3 of six cells with the focus on 3 gives 3 - 1 = 2, the cell that used to be
    // 4. The upper bound matters when the focus was on the last cell.
    m_focusIndex = std::min(m_focusIndex - removedBefore, static_cast<int>(m_cells.size()) - 1);
    m_selection = {m_focusIndex};
    m_anchor = m_focusIndex;
    // Puts the focus cell in the last slot, or starts at 0 while it lies within the first slots.
    m_firstVisible = std::max(m_focusIndex - (kCombPreviewSlots - 1), 0);
    return true;
}

int CombPageCells::ScrollMax() const { return std::max(static_cast<int>(m_cells.size()) - kCombPreviewSlots, 0); }
