/*
 * Passes messages, painting and scroll bar lookups on to the owning control. A message the control
 * leaves unhandled goes to DefWindowProc, whose result then replaces the control's.
 */
#include "controls/print/PressboxWindow.h"

#include "controls/print/CPressboxCtrl.h"

plat::HWND PressboxWindow::GetScrollBarCtrl(int bar) const { return m_owner.ScrollBarCtrl(bar); }

plat::LRESULT PressboxWindow::WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam)
{
    bool handled = false;
    const plat::LRESULT result = m_owner.OnMessage(message, wParam, lParam, &handled);
    return handled ? result : DefWindowProc(message, wParam, lParam);
}

void PressboxWindow::OnPaint(QPainter& painter, const plat::Rect&) { m_owner.OnPaint(painter); }
