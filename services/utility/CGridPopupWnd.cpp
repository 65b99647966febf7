/*
 * Turns mouse and arrow-key input into one hot item and draws the looks that depend on it.
 * Subclasses supply HitTest, NextItem and PaintItems; when a press is released, Accept ends the
 * popup and their OnPopupClosed reads HotItem. The hot item, the selected item and the pressed
 * flag together decide how a cell or button looks.
 */
#include "services/utility/CGridPopupWnd.h"

#include "platform/ui/Capture.h"
#include "platform/ui/VirtualKeys.h"
#include "services/utility/PopupDrawing.h"

#include <QPainter>

void CGridPopupWnd::SetHot(int item)
{
    if (item == m_hot) return;
    m_hot = item;
    Invalidate(false);
}

void CGridPopupWnd::OnPopupKey(int virtualKey, plat::LPARAM keyData)
{
    switch (virtualKey) {
    case plat::VK_LEFT:
    case plat::VK_UP:
    case plat::VK_RIGHT:
    case plat::VK_DOWN:
        HideTool();
        SetHot(NextItem(virtualKey, m_hot));
        // Set so that the next mouse move does not replace the item just chosen by key.
        m_keyboard = true;
        break;
    default: CPopupWnd::OnPopupKey(virtualKey, keyData); break;
    }
}

plat::LRESULT CGridPopupWnd::WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam)
{
    const plat::Point point{plat::GET_X_LPARAM(lParam), plat::GET_Y_LPARAM(lParam)};
    switch (message) {
    case plat::WM_CREATE: {
        const plat::LRESULT result = CPopupWnd::WindowProc(message, wParam, lParam);
        // A press left over from the previous opening would let the first button release accept.
        m_pressed = false;
        return result;
    }
    case plat::WM_LBUTTONDOWN:
        m_hot = HitTest(point);
        if (m_hot == NoItem) {
            plat::ReleaseCapture(); // a click outside every item cancels
        } else {
            m_pressed = true;
            Invalidate(false);
        }
        break;
    case plat::WM_MOUSEMOVE:
        if (m_keyboard) {
            // The mouse message that follows an arrow key leaves the keyboard's choice.
            m_keyboard = false;
            break;
        }
        if (const int item = HitTest(point); item != m_hot) {
            HideTool();
            SetHot(item);
        }
        ShowToolAt(point);
        break;
    case plat::WM_LBUTTONUP:
        // A release counts only after a press on an item. The hot item may have changed since
        // then, and the item under the release is the one accepted.
        if (m_pressed) Accept();
        break;
    default: break;
    }
    // WM_CREATE returns earlier because it has already been through the base class.
    return CPopupWnd::WindowProc(message, wParam, lParam);
}

void CGridPopupWnd::OnPaint(QPainter& painter, const plat::Rect&)
{
    PaintFrame(painter);
    PaintItems(painter);
}

void CGridPopupWnd::PaintCellFrame(QPainter& painter, int item, const plat::Rect& cell) const
{
    popup::DrawCellFrame(painter, cell, item == m_hot, m_pressed, item == m_selected);
    plat::Rect inner = cell;
    inner.Deflate(3, 3);
    popup::FrameRect(painter, inner, popup::Color(popup::SysColor::BtnShadow));
}

void CGridPopupWnd::PaintTextButton(QPainter& painter, int item, const plat::Rect& button, const std::string& text,
                                    bool shiftWhenPressed) const
{
    const bool hot = item == m_hot;
    const bool selected = item == m_selected;
    if (selected) {
        // A selected button loses its halftone while hot but stays sunken.
        if (!hot) popup::FillHalftone(painter, button);
        popup::DrawSunken(painter, button);
    } else if (hot) {
        if (m_pressed) {
            popup::DrawSunken(painter, button);
        } else {
            popup::DrawRaised(painter, button);
        }
    }
    plat::Rect textRect = button;
    textRect.Deflate(2, 2);
    // The text moves one pixel right and down to follow the pressed look.
    if (shiftWhenPressed && hot && m_pressed) textRect.Offset(1, 1);
    painter.setFont(PopupFont());
    painter.setPen(popup::Color(popup::SysColor::BtnText));
    painter.drawText(popup::ToQRect(textRect), Qt::AlignCenter | Qt::TextSingleLine, QString::fromStdString(text));
}

void CGridPopupWnd::ResetPerCall()
{
    // The hot item is left alone, so the next opening starts from it.
    m_selected = NoItem;
    m_keyboard = false;
}

// Expects a cell index or BottomButton; callers deal with NoItem first. With 40 cells in 8
// columns, VK_DOWN goes from 31 to 39, and from 32 to BottomButton. VK_UP from the button goes to
// the last cell, whatever column the movement came from.
int CGridPopupWnd::GridNeighbour(int virtualKey, int hot, int count, int columns)
{
    const int last = count - 1;
    switch (virtualKey) {
    case plat::VK_LEFT:
        if (hot == BottomButton) return last;
        return hot == 0 ? BottomButton : hot - 1;
    case plat::VK_UP:
        if (hot == BottomButton) return last;
        return hot >= columns ? hot - columns : BottomButton;
    case plat::VK_RIGHT:
        if (hot == BottomButton) return 0;
        return hot == last ? BottomButton : hot + 1;
    case plat::VK_DOWN:
        if (hot == BottomButton) return 0;
        return hot < count - columns ? hot + columns : BottomButton;
    default: return hot;
    }
}
