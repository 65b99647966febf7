/*
 * Draws a row of comb cells ten slots wide and turns mouse clicks into cell selection. Painting
 * and hit testing share StripLeft and m_firstVisible, so a slot on screen and the cell behind it
 * stay in step when the strip scrolls. A click goes from WindowProc through SlotAt to the model's
 * Click, then a repaint is requested and the owner's callback runs. The cells and the text format
 * are held by reference, so their owner must outlive this window.
 */
#include "addins/oddments/pages/CCombPreviewWnd.h"

#include "addins/oddments/comb/CombCellDrawing.h"
#include "common/ObjectPainters.h"
#include "common/QorClipRect.h"
#include "common/RoundingAndAngles.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/ui/Messages.h"
#include "platform/ui/SystemInfo.h"

#include <QFontInfo>
#include <QPainter>
#include <QWidget>

#include <cstring>

namespace {

constexpr int kCombStripWidth = CCombPreviewWnd::kSlotWidth * kCombPreviewSlots;
constexpr COLORREF kCombNoSidesGrey = 0xC0C0C0;

// The font the page's controls show their text in, as the preview's pixels measure it.
plat::LogFont CombDialogLogFont(const QWidget& widget)
{
    const QFont font = widget.font();
    const QFontInfo shown(font);
    plat::LogFont lf;
    // A negative lfHeight asks for a character height in pixels, not a line height; QFontInfo
    // gives the size of the font really in use.
    lf.lfHeight = -shown.pixelSize();
    lf.lfWeight = font.weight();
    lf.lfItalic = font.italic() ? 1 : 0;
    std::strncpy(lf.lfFaceName, shown.family().toUtf8().constData(), sizeof lf.lfFaceName - 1);
    return lf;
}

} // namespace

CCombPreviewWnd::~CCombPreviewWnd()
{
    // The window is destroyed here, while the members and this class's overrides still exist for
    // messages sent during destruction.
    if (GetSafeHwnd()) DestroyWindow();
}

int CCombPreviewWnd::StripLeft() const
{
    const plat::Rect client = GetClientRect();
    const int bandLeft = client.left + 2;
    const int bandWidth = client.Width() - 4;
    // Centres the strip between two-pixel margins. With a client width of 318 the band is 314
    // wide, so the 300-pixel strip starts at 2 + 7 = 9.
    return bandLeft + (bandWidth - kCombStripWidth) / 2;
}

int CCombPreviewWnd::SlotAt(plat::Point point) const
{
    plat::Rect inner = GetClientRect();
    inner.Deflate(2, 2);
    if (!inner.PtInRect(point)) return -1;
    const int offset = point.x - StripLeft();
    // The negative test must come before the division: -5 / 30 truncates to 0 and would count as
    // the first slot.
    if (offset < 0 || offset >= kCombStripWidth) return -1;
    const int slot = offset / kSlotWidth;
    // A slot past the last cell gives -1. With the strip starting at 9, x = 75 gives 66 / 30 =
    // slot 2, which is cell 7 when m_firstVisible is 5.
    return m_cells.m_firstVisible + slot < static_cast<int>(m_cells.m_cells.size()) ? slot : -1;
}

plat::LRESULT CCombPreviewWnd::WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam)
{
    switch (message) {
    case plat::WM_LBUTTONDOWN: {
        const int slot = SlotAt({plat::GET_X_LPARAM(lParam), plat::GET_Y_LPARAM(lParam)});
        if (slot >= 0) {
            m_cells.Click(m_cells.m_firstVisible + slot, (wParam & plat::MK_SHIFT) != 0,
                          (wParam & plat::MK_CONTROL) != 0);
            Invalidate(false);
            // The model already holds the new selection here, so the callback can read it back.
            if (m_onSelectionChanged) m_onSelectionChanged();
        }
        SetFocus();
        break;
    }
    case plat::WM_SETFOCUS:
    case plat::WM_KILLFOCUS:
        m_focused = message == plat::WM_SETFOCUS;
        Invalidate(false);
        break;
    default: break;
    }
    return DefWindowProc(message, wParam, lParam);
}

void CCombPreviewWnd::OnPaint(QPainter& painter, const plat::Rect&)
{
    auto dc = plat::DeviceContext::ForPainter(&painter);
    if (!dc) return;
    const plat::Rect client = GetClientRect();
    dc->FillSolidRect(client, 0xFFFFFF);
    plat::Brush frame(plat::GetSysColor(plat::COLOR_BTNSHADOW));
    dc->FrameRect(client, &frame);
    const int top = client.top + 8, bottom = client.bottom - 8;
    const int left = StripLeft();
    const COLORREF highlight = plat::GetSysColor(plat::COLOR_HIGHLIGHT);
    const COLORREF highlightText = plat::GetSysColor(plat::COLOR_HIGHLIGHTTEXT);
    plat::Font font(CombDialogLogFont(*GetWidget()));
    for (int slot = 0; slot < kCombPreviewSlots; ++slot) {
        const int index = m_cells.m_firstVisible + slot;
        if (index >= static_cast<int>(m_cells.m_cells.size())) break;
        const CombCell& cell = m_cells.m_cells[static_cast<size_t>(index)];
        const plat::Rect slotRect{left + slot * kSlotWidth, top, left + (slot + 1) * kSlotWidth, bottom};
        const bool selected = m_cells.IsSelected(index);
        if (selected) {
            // The highlight is a pixel wider than the slot, to take in the right border, and runs
            // taller than the cell itself.
            const plat::Rect column{slotRect.left, client.top + 2, slotRect.right + 1, client.bottom - 2};
            dc->FillSolidRect(column, highlight);
            if (index == m_cells.m_focusIndex) m_focusRect = column;
        }
        RectBlock block = cell.cellBlock;
        const int cellHeight = block.bottom - block.top;
        if (cellHeight > 0) {
            // Scales the corner radius by the cell's height and uses it both ways, so corners stay
            // circular. A radius of 50 in a cell 260 high becomes 50 * 26 / 260 = 5 in a slot 26
            // pixels high.
            block.radiusX = block.radiusY = block.radiusY * slotRect.Height() / cellHeight;
        }
        if (block.sides == 0) {
            plat::Brush grey(kCombNoSidesGrey);
            dc->FrameRect({slotRect.left + 1, slotRect.top, slotRect.right, slotRect.bottom + 1}, &grey);
        } else {
            // Index n shows the lowest (n + 1) / 8 of the slot. In a slot from 8 to 34, index 3
            // gives 26 * 4 * 0.125 = 13, so the border is clipped above 21.
            const int toothTop =
                cell.toothHeight == kCombFullTooth
                    ? slotRect.top
                    : slotRect.bottom - static_cast<int>(slotRect.Height() * (cell.toothHeight + 1) * 0.125);
            CQorClipRect tooth(dc.get(), slotRect.left - 1, toothTop, slotRect.right + 2, slotRect.bottom + 2);
            const LineStyleBlock line{LineWidthFromIndex(0), cell.lineStyle, selected ? highlightText : cell.lineColor,
                                      0};
            DrawObjectBorder(dc.get(), slotRect, block, line);
        }
        if (cell.prefill) {
            // The text keeps inside the cell's outline, rounded corners included, as on the form.
            CQorClipRect shape(dc.get(), slotRect.left, slotRect.top, slotRect.right, slotRect.bottom,
                               block.sides & kAllSides, block.corners, block.rounding, block.radiusX, block.radiusY);
            // The saved state brings back the former font before the local font object is
            // destroyed.
            const int saved = dc->SaveDC();
            dc->SelectObject(&font);
            dc->SetBkMode(plat::TRANSPARENT);
            dc->SetTextColor(selected ? highlightText : 0);
            plat::Rect area = slotRect;
            dc->DrawText(CombPrefillText(cell), &area, CombTextFlags(m_format));
            dc->RestoreDC(saved);
        }
    }
    const bool focusShown = m_cells.m_focusIndex >= m_cells.m_firstVisible &&
                            m_cells.m_focusIndex <= m_cells.m_firstVisible + kCombPreviewSlots - 1;
    // Drawn after the loop, so the highlight of a neighbouring slot can't cover the focus frame.
    if (m_focused && focusShown) dc->DrawFocusRect(m_focusRect);
}
