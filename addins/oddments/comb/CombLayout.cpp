/*
 * Computes the edges of the cells that divide a comb from left to right, for a new comb, a resized
 * one and one whose separator is dragged. Scaled widths are cut to whole units, so the last cell
 * takes the comb's right edge directly and not a sum of rounded widths. DropCombSeparator decides
 * how far a separator may go and leaves the moving to MoveCombSeparator, which checks no minimum
 * width itself.
 */
#include "addins/oddments/comb/CombLayout.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

// Cell count and width of the creation layout; count 0 for no width.
struct CombCreationSplit {
    int64_t count = 0;
    int64_t width = 0;
};

// Both creation functions split through here, so cells and separators fall on the same positions.
// The divisions round down: a width of 1300 with cells of 400 gives 3 cells of 433, and the odd
// unit is left to the last cell.
CombCreationSplit CombSplitForCreation(const plat::Rect& rect)
{
    const int64_t width = int64_t{rect.right} - rect.left;
    if (width <= 0) return {};
    const int64_t count = std::max<int64_t>(width / kCombDefaultCellWidth, 1);
    return {count, width / count};
}

// The absolute value lets a cell stored with its edges swapped still count with a positive width.
int32_t CombCellSpan(const CombCell& cell)
{
    return static_cast<int32_t>(std::llabs(int64_t{cell.cellBlock.right} - cell.cellBlock.left));
}

} // namespace

CombCells CombCreationLayout(const plat::Rect& area)
{
    const plat::Rect rect = area.Normalized();
    const CombCreationSplit split = CombSplitForCreation(rect);
    CombCells cells(static_cast<size_t>(split.count));
    for (int64_t i = 0; i < split.count; ++i) {
        RectBlock& block = cells[static_cast<size_t>(i)].cellBlock;
        block.left = static_cast<int32_t>(rect.left + i * split.width);
        block.right = i + 1 == split.count ? rect.right : static_cast<int32_t>(rect.left + (i + 1) * split.width);
        block.top = rect.top;
        block.bottom = rect.bottom;
    }
    return cells;
}

std::vector<int> CombCreationSeparators(const plat::Rect& area)
{
    const plat::Rect rect = area.Normalized();
    const CombCreationSplit split = CombSplitForCreation(rect);
    std::vector<int> separators;
    for (int64_t k = 1; k < split.count; ++k) separators.push_back(static_cast<int>(rect.left + k * split.width));
    return separators;
}

void FitCombCells(CombCells& cells, const plat::Rect& oldRect, const plat::Rect& newRect)
{
    const int64_t oldWidth = int64_t{oldRect.right} - oldRect.left;
    const int64_t newWidth = int64_t{newRect.right} - newRect.left;
    if (oldWidth == 0 || newWidth == 0) return;
    const double ratio = static_cast<double>(newWidth) / static_cast<double>(oldWidth);
    int64_t x = newRect.left;
    for (size_t i = 0; i < cells.size(); ++i) {
        RectBlock& block = cells[i].cellBlock;
        // Each width is cut to a whole unit. Three cells of 100 stretched from 300 to 500 get 166
        // each, so the edges are 166, 332 and then 500, the last cell being 168 wide.
        const auto w = static_cast<int64_t>(CombCellSpan(cells[i]) * ratio);
        block.left = static_cast<int32_t>(x);
        block.right = i + 1 == cells.size() ? newRect.right : static_cast<int32_t>(x + w);
        x += w;
        block.top = newRect.top;
        block.bottom = newRect.bottom;
    }
}

void MoveCombSeparator(CombCells& cells, int index, int delta)
{
    if (index < 0 || static_cast<size_t>(index) >= cells.size()) return;
    const int64_t b = cells.back().cellBlock.right;
    const int64_t c = cells[static_cast<size_t>(index)].cellBlock.right;
    // The last cell's right edge is the comb's own edge, so it stays put; this also keeps the
    // division below from dividing by zero.
    if (b == c) return;
    CombCells moved = cells;
    moved[static_cast<size_t>(index)].cellBlock.right = static_cast<int32_t>(c + delta);
    // The part of the old room that is left for the later cells. With edges at 100, 200 and 300,
    // moving the first by 50 gives 150 / 200 = 0.75, so the next cell runs from 150 to 225 and the
    // last from 225 to 300. The spans are read from the unmoved cells, which is why the work is
    // done on a copy.
    const double share = static_cast<double>(b - c - delta) / static_cast<double>(b - c);
    for (size_t k = static_cast<size_t>(index) + 1; k < moved.size(); ++k) {
        RectBlock& block = moved[k].cellBlock;
        block.left = moved[k - 1].cellBlock.right;
        if (k + 1 < moved.size())
            block.right = static_cast<int32_t>(block.left + static_cast<int64_t>(share * CombCellSpan(cells[k])));
    }
    cells = std::move(moved);
}

HRESULT DropCombSeparator(CombCells& cells, int index, int x)
{
    if (index < 0 || static_cast<size_t>(index) >= cells.size()) return E_FAIL;
    const RectBlock& cell = cells[static_cast<size_t>(index)].cellBlock;
    const int64_t h = cell.right;
    int64_t delta = int64_t{x} - h;
    if (delta >= 0) {
        const auto k = static_cast<int64_t>(cells.size()) - index - 1;
        int64_t widths = 0;
        for (size_t j = static_cast<size_t>(index) + 1; j < cells.size(); ++j) widths += CombCellSpan(cells[j]);
        // Moving right squeezes the k later cells, which need more than k minimum widths between
        // them to give any room. With edges at 200, 400 and 600, dropping the first separator at
        // 550 is held at 400, leaving 100 for each of the two later cells.
        if (k * kCombMinCellWidth >= widths) return E_FAIL;
        const int64_t limit = int64_t{cells.back().cellBlock.right} - k * kCombMinCellWidth;
        if (x > limit) delta = limit - h;
    } else {
        // Moving left narrows only this cell, so its own width decides; the later cells grow.
        if (std::llabs(h - cell.left) <= kCombMinCellWidth) return E_FAIL;
        if (int64_t{x} < int64_t{cell.left} + kCombMinCellWidth) delta = int64_t{cell.left} + kCombMinCellWidth - h;
    }
    MoveCombSeparator(cells, index, static_cast<int>(delta));
    return S_OK;
}

bool CombCellsAbut(const CombCells& cells)
{
    // An empty comb passes, and the first cell has no left neighbour to meet.
    for (size_t i = 0; i < cells.size(); ++i) {
        const RectBlock& block = cells[i].cellBlock;
        if (block.top != cells.front().cellBlock.top || block.bottom != cells.front().cellBlock.bottom) return false;
        if (i > 0 && block.left != cells[i - 1].cellBlock.right) return false;
    }
    return true;
}

// The rectangle with frame handle 100-107 moved to (x, y); other handles leave it.
plat::Rect CombRectMovedByHandle(plat::Rect r, LONG handle, LONG x, LONG y)
{
    switch (handle) {
    case 100:
        r.left = x;
        r.top = y;
        break;
    case 101:
        r.right = x;
        r.top = y;
        break;
    case 102:
        r.left = x;
        r.bottom = y;
        break;
    case 103:
        r.right = x;
        r.bottom = y;
        break;
    case 104: r.top = y; break;
    case 105: r.bottom = y; break;
    case 106: r.left = x; break;
    case 107: r.right = x; break;
    default: break;
    }
    return r;
}
