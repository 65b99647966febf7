#pragma once
// The strip under "Elements:" on the comb page: up to ten cells side by side, with the
// selected ones highlighted; clicks select cells (Shift extends from the anchor, Ctrl adds
// or removes one, both fill the gap to the clicked cell).

#include "addins/oddments/comb/CombPageCells.h"
#include "objects/api/TextFormat.h"
#include "platform/ui/Window.h"

#include <functional>

class CCombPreviewWnd : public plat::Window {
public:
    static constexpr int kSlotWidth = 30;

    // cells: the page's working copy; format: the comb's text format (alignments).
    CCombPreviewWnd(CombPageCells& cells, const TextFormat& format) : m_cells(cells), m_format(format) {}
    ~CCombPreviewWnd() override;

    // Called after a click changed the selection.
    std::function<void()> m_onSelectionChanged;
    bool m_changed = false; // an edit since the last apply

    // The slot (0-9) at a client point, or -1.
    int SlotAt(plat::Point point) const;

protected:
    plat::LRESULT WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;
    void OnPaint(QPainter& painter, const plat::Rect& update) override;

private:
    // Left edge of the ten slots in the client area.
    int StripLeft() const;

    CombPageCells& m_cells;
    const TextFormat& m_format;
    plat::Rect m_focusRect;
    bool m_focused = false;
};
