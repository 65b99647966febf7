// The fill-in window's own painting, for when the comb's buffered painter cannot paint it
// (no off-screen picture, or the view or a host interface gone): the cells' fills, borders
// and texts straight onto the window.
#include "addins/oddments/pages/CCombFillWnd.h"

#include "addins/oddments/comb/CombCellDrawing.h"
#include "common/ObjectPainters.h"
#include "common/QorClipRect.h"
#include "document/api/DCState.h"
#include "platform/gdi/DeviceContext.h"

#include <algorithm>

// Works in two coordinate systems. Fills and borders use the comb-relative cells under the
// document's zoom mapping, while texts use the client-pixel areas with m_font, which is already
// scaled for the zoom. If the zoom mapping cannot be prepared, the texts are still drawn.
void CCombFillWnd::PaintCellsItself(plat::DeviceContext* dc)
{
    if (!m_document) return;
    DCState state;
    if (SUCCEEDED(m_document->PrepareZoomDC(dc, &state))) {
        // The cells are relative to the comb's corner, so the origin must be 0, 0 for the comb to
        // start at the window's corner.
        dc->SetWindowOrg(0, 0);
        IUnknown* utility = m_document->GetImageComponent();
        COLORREF highlight = 0;
        const bool highlighted =
            m_document->GetHighlightFillAreas() && SUCCEEDED(m_document->GetHighlightColor(&highlight));
        for (const CombCell& cell : m_cellsLogical) {
            // Without the image component the fills and highlights are left out, but the borders
            // below are still drawn.
            if (!utility) break;
            const RectBlock& block = cell.cellBlock;
            const plat::Rect r{block.left, block.top, block.right, block.bottom};
            const int half = cell.lineWidth / 2;
            {
                CQorClipRect shape(dc, r.left - half, r.top - half, r.right + half, r.bottom + half, 15, block.corners,
                                   block.rounding, block.radiusX, block.radiusY);
                FillRoundRectArea(dc, r, block, cell.Fill(), r, utility, 0);
            }
            // Only cells the user can fill are highlighted, inside the text margins.
            if (!cell.prefill && highlighted)
                dc->FillSolidRect({r.left + m_textFormat.marginLeft, r.top + m_textFormat.marginTop,
                                   r.right - m_textFormat.marginRight, r.bottom - m_textFormat.marginBottom},
                                  highlight);
        }
        // Borders get their own pass after all fills, so a neighbour's fill cannot cover a border
        // already drawn.
        for (const CombCell& cell : m_cellsLogical) {
            const RectBlock& block = cell.cellBlock;
            const plat::Rect r{block.left, block.top, block.right, block.bottom};
            const LONG w = cell.lineWidth;
            CQorClipRect tooth(dc, r.left - w, CombToothTop(cell, r), r.right + w, r.bottom + w);
            DrawObjectBorder(dc, r, block, cell.Line());
        }
        // The mapping has to be undone before the texts, whose areas are in pixels.
        m_document->RestoreZoomDC(dc, &state);
    }
    const int saved = dc->SaveDC();
    dc->SelectObject(&m_font);
    dc->SetTextColor(m_textFormat.textColour);
    dc->SetBkMode(plat::TRANSPARENT);
    // The index is used in both lists, so the shorter one sets the limit.
    const size_t count = std::min(m_cellsLogical.size(), m_cellRects.size());
    for (size_t i = 0; i < count; ++i) {
        const CombCell& cell = m_cellsLogical[i];
        const std::string text = cell.prefill ? CombPrefillText(cell) : GetCellText(static_cast<int>(i));
        plat::Rect area = m_cellRects[i];
        if (!text.empty()) dc->DrawText(text, &area, CombTextFlags(m_textFormat));
    }
    dc->RestoreDC(saved);
}
