/*
 * Offers each window message to the control first and uses the default handling only when the
 * control leaves handled false; painting goes straight through.
 */
#include "controls/filler/FillerWindow.h"

#include "controls/filler/CVlxFillerCtrl.h"

plat::LRESULT FillerWindow::WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam)
{
    bool handled = false;
    const plat::LRESULT result = m_owner.OnMessage(message, wParam, lParam, &handled);
    return handled ? result : DefWindowProc(message, wParam, lParam);
}

void FillerWindow::OnPaint(QPainter& painter, const plat::Rect&) { m_owner.OnPaint(painter); }
