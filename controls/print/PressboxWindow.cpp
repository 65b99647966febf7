#include "controls/print/PressboxWindow.h"

#include "controls/print/CPressboxCtrl.h"

plat::HWND PressboxWindow::GetScrollBarCtrl(int bar) const { return m_owner.ScrollBarCtrl(bar); }

LRESULT PressboxWindow::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    bool handled = false;
    const LRESULT result = m_owner.OnMessage(message, wParam, lParam, &handled);
    return handled ? result : DefWindowProc(message, wParam, lParam);
}

void PressboxWindow::OnPaint(QPainter& painter, const plat::Rect&) { m_owner.OnPaint(painter); }
