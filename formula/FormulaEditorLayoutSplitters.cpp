// The splitters between the Formula Editor's panes: where they are hit, the rectangle a
// drag shows, how far it may go, and what releasing it does to the panes.
#include "formula/FormulaEditorLayout.h"

#include <algorithm>

namespace formula {

int FormulaEditorLayout::PaneRightOf(int splitter) const
{
    // A splitter has the number of the pane on its left, so 0, the last palette and a hidden
    // palette give none.
    if (splitter < kFieldPane || splitter >= kVariablePane || !m_visible[size_t(splitter)]) return kFormulaPane;
    for (int pane = splitter + 1; pane < kPaneCount; ++pane)
        if (m_visible[size_t(pane)]) return pane;
    return kFormulaPane;
}

int FormulaEditorLayout::HitTestSplitter(plat::Point client, const plat::Rect& area) const
{
    if (!VisiblePaletteCount() || !area.PtInRect(client)) return kNoSplitter;
    const int formulaTop = m_panes[kFormulaPane].top;
    // Two pixels of slack lie on either side of the two-pixel gap: with the formula pane's top at
    // 330, y from 326 to 331 counts.
    if (client.y >= formulaTop - 4 && client.y <= formulaTop + 1) return 0;
    // The vertical splitters lie beside the palettes, above the formula pane.
    if (client.y >= formulaTop) return kNoSplitter;
    for (int splitter = kFieldPane; splitter < kVariablePane; ++splitter) {
        const int right = PaneRightOf(splitter);
        if (right == kFormulaPane) continue;
        if (client.x >= m_panes[size_t(splitter)].right - 1 && client.x <= m_panes[size_t(right)].left + 1)
            return splitter;
    }
    return kNoSplitter;
}

// The splitter must be one that HitTestSplitter found, as kNoSplitter would index outside m_panes.
plat::Rect FormulaEditorLayout::SplitterRect(int splitter) const
{
    if (splitter == 0) {
        const plat::Rect& formula = m_panes[kFormulaPane];
        return {formula.left, formula.top - 3, formula.right, formula.top + 2};
    }
    const plat::Rect& left = m_panes[size_t(splitter)];
    const plat::Rect& right = m_panes[size_t(PaneRightOf(splitter))];
    return {left.right - 1, left.top - 20, right.left + 2, left.bottom};
}

plat::Rect FormulaEditorLayout::TrackSplitter(int splitter, const plat::Rect& start, plat::Point pointer,
                                              const plat::Rect& area) const
{
    plat::Rect moved = start;
    if (splitter == 0) {
        const int low = area.top + (VisiblePaletteCount() ? kMinFormulaTop : 0);
        // The rectangle's centre follows the pointer. In an area too small for both limits low
        // wins, where std::clamp would be undefined.
        const int y = std::max(low, std::min(pointer.y, area.bottom - kMinFormulaHeight));
        moved.Offset(0, y - start.CenterPoint().y);
        return moved;
    }
    const plat::Rect& left = m_panes[size_t(splitter)];
    const plat::Rect& right = m_panes[size_t(PaneRightOf(splitter))];
    // Both neighbours keep the minimum width: between palettes at 0 to 107 and 109 to 216, x stays
    // within 5 to 211.
    const int low = std::max(left.left, area.left) + kMinPaletteWidth;
    const int high = std::min(area.right, right.right) - kMinPaletteWidth;
    const int x = std::max(low, std::min(pointer.x, high));
    moved.Offset(x - start.CenterPoint().x, 0);
    return moved;
}

void FormulaEditorLayout::MoveSplitter(int splitter, const plat::Rect& start, const plat::Rect& end,
                                       const plat::Rect& area)
{
    if (splitter == 0) {
        const int dy = end.CenterPoint().y - start.CenterPoint().y;
        // Hidden palettes shift by the same amount as the visible ones. The formula pane's top is
        // left to RecalcPanes, which derives it from the first visible palette's bottom.
        for (int pane = kFieldPane; pane < kPaneCount; ++pane) m_panes[size_t(pane)].bottom += dy;
    } else {
        const int dx = end.CenterPoint().x - start.CenterPoint().x;
        m_panes[size_t(splitter)].right += dx;
        // Both edges move by the same amount, which keeps the gap between them.
        m_panes[size_t(PaneRightOf(splitter))].left += dx;
    }
    RecalcPanes(area);
}

} // namespace formula
