/*
 * Lets the user pick a fill pattern from a grid or clear it with the wide button. SetCall stores
 * the current key, OnCreate turns it into the selected item, and OnPopupClosed turns the hot item
 * back into a key and posts it. Items are indexes into pattern::Table, while callers deal in keys.
 * The wide button uses the number BottomButton although it comes before the cells.
 */
#include "services/utility/CPatternPopupWnd.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/ui/VirtualKeys.h"
#include "services/utility/PatternPainter.h"
#include "services/utility/PatternTable.h"
#include "services/utility/PopupDrawing.h"
#include "services/utility/ToolwickStrings.h"

#include <QPainter>

namespace {

constexpr int PatternColumns = 6;
constexpr int PatternCellSize = 24;
constexpr int PatternGridLeft = 7;
constexpr int PatternGridTop = 35;
// The column count serves as the row count too, so the area holds 36 cells, from 7 to 151 across
// and 35 to 179 down.
const plat::Rect Grid{PatternGridLeft, PatternGridTop, PatternGridLeft + PatternColumns* PatternCellSize,
                      PatternGridTop + PatternColumns* PatternCellSize};

} // namespace

void CPatternPopupWnd::SetCall(long currentKey, const char* caption, plat::HWND notify)
{
    m_currentKey = currentKey;
    // A null caption is stored as empty, which ButtonText replaces with the default name.
    m_caption = caption ? caption : "";
    SetNotifyWindow(notify);
}

void CPatternPopupWnd::ResetCall()
{
    ClearParent();
    SetNotifyWindow(nullptr);
    // KeyClear is the resting value between openings, the same one OnPopupClosed leaves.
    m_currentKey = pattern::KeyClear;
}

std::string CPatternPopupWnd::ButtonText() const
{
    return m_caption.empty() ? ToolwickString(pattern::ClearNameId) : m_caption;
}

plat::Rect CPatternPopupWnd::CellRect(int item)
{
    const int left = PatternGridLeft + PatternCellSize * (item % PatternColumns);
    const int top = PatternGridTop + PatternCellSize * (item / PatternColumns);
    return {left, top, left + PatternCellSize, top + PatternCellSize};
}

int CPatternPopupWnd::HitTest(plat::Point point) const
{
    if (ClearButtonRect().PtInRect(point)) return BottomButton;
    // The point (60, 90) gives column 53 / 24 = 2 and row 55 / 24 = 2, which is item 14.
    // CellRect(14) starts at (55, 83) and contains it.
    if (Grid.PtInRect(point))
        return (point.x - PatternGridLeft) / PatternCellSize +
               PatternColumns * ((point.y - PatternGridTop) / PatternCellSize);
    return NoItem;
}

int CPatternPopupWnd::NextItem(int virtualKey, int hot) const
{
    // The first arrow key lands on the wide button, ahead of the cells.
    if (hot < 0) return BottomButton;
    return GridNeighbour(virtualKey, hot, pattern::Count, PatternColumns);
}

int CPatternPopupWnd::OnCreate()
{
    if (CGridPopupWnd::OnCreate() < 0) return -1;
    AddTool(BottomButton, ClearButtonRect(), ButtonText());
    for (int i = 0; i < pattern::Count; ++i) {
        std::string name;
        pattern::NameOfKey(pattern::Table()[static_cast<size_t>(i)].key, &name);
        AddTool(i + 1, CellRect(i), name);
    }
    // The clear key belongs to the button, so it is not looked up in the table.
    m_selected = m_currentKey == pattern::KeyClear ? BottomButton : pattern::IndexOfKey(m_currentKey);
    return 0;
}

void CPatternPopupWnd::PaintItems(QPainter& painter)
{
    const plat::Rect button = ClearButtonRect();
    // When selected, the button keeps its halftone even while hot, unlike the selected look in
    // PaintTextButton.
    if (m_selected == BottomButton) {
        popup::FillHalftone(painter, button);
        popup::DrawSunken(painter, button);
    } else {
        PaintTextButton(painter, BottomButton, button, "", false);
    }
    plat::Rect textFrame = button;
    textFrame.Deflate(3, 3);
    popup::FrameRect(painter, textFrame, popup::Color(popup::SysColor::BtnShadow));
    painter.setFont(PopupFont());
    painter.setPen(popup::Color(popup::SysColor::BtnText));
    painter.drawText(popup::ToQRect(textFrame), Qt::AlignCenter | Qt::TextSingleLine,
                     QString::fromStdString(ButtonText()));

    for (int i = 0; i < pattern::Count; ++i) {
        const plat::Rect cell = CellRect(i);
        painter.fillRect(popup::ToQRect(cell), popup::Color(popup::SysColor::BtnFace));
        plat::Rect square = cell;
        // One pixel more than the inset in PaintCellFrame, so the 16 by 16 pattern sits just
        // inside the shadow line.
        square.Deflate(4, 4);
        {
            // The device context works on the same painter, so its scope closes before
            // PaintCellFrame draws again.
            auto dc = plat::DeviceContext::ForPainter(&painter);
            FillRectWithPattern(pattern::Table()[static_cast<size_t>(i)].key, dc.get(), square, 0x000000, 0xFFFFFF);
        }
        PaintCellFrame(painter, i, cell);
    }
}

void CPatternPopupWnd::OnPopupClosed()
{
    DestroyWindow();
    const int hot = HotItem();
    // The index is checked against the table size before it is used to read a key.
    if (m_accepted && hot >= 0 && hot < pattern::Count) {
        m_currentKey = pattern::Table()[static_cast<size_t>(hot)].key;
        PostResult(1, m_currentKey);
    } else if (m_accepted && hot == BottomButton) {
        m_currentKey = pattern::KeyClear;
        // Clearing is a real choice and posts 1, which sets it apart from a cancel, posted as 0.
        PostResult(1, pattern::KeyClear);
    } else {
        PostResult(0, 0);
    }
    m_currentKey = pattern::KeyClear;
    // Forgets the selection but keeps the hot item for the next opening.
    ResetPerCall();
    CPopupWnd::OnPopupClosed();
}
