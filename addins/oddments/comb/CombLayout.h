#pragma once
// Where a comb's cells lie: the creation layout over a rectangle, re-fitting them to a
// resized rectangle, and moving the separator between two cells.

#include "addins/oddments/comb/CombCell.h"
#include "platform/com/ComBase.h"
#include "platform/gdi/Geometry.h"

#include <vector>

using CombCells = std::vector<CombCell>;

// New cells of 400 units over rect (normalised); one cell for a rectangle narrower than
// 800, none for one without width. The last cell ends at the right edge.
CombCells CombCreationLayout(const plat::Rect& rect);
// The x positions of the separators the creation layout would make.
std::vector<int> CombCreationSeparators(const plat::Rect& rect);

// Re-lays the cells from oldRect onto newRect, keeping their proportions; the last cell
// absorbs the rounding. Nothing when either rectangle has no width.
void FitCombCells(CombCells& cells, const plat::Rect& oldRect, const plat::Rect& newRect);

// Moves the right edge of cell index by delta; the later cells share what is left of the
// comb in proportion to their widths, the last keeping the comb's right edge.
void MoveCombSeparator(CombCells& cells, int index, int delta);

// Drops the separator of cell index at x, keeping every cell at least 100 wide: S_OK
// after moving it (clamped where needed), E_FAIL when there is no room at all.
HRESULT DropCombSeparator(CombCells& cells, int index, int x);

// The invariant every layout keeps: abutting cells from left to right, all of the
// comb's height.
bool CombCellsAbut(const CombCells& cells);

// The host rectangle with frame handle 100-107 (corners, then top, bottom, left, right
// edges) moved to (x, y), not normalised; other handles leave it.
plat::Rect CombRectMovedByHandle(plat::Rect r, LONG handle, LONG x, LONG y);
