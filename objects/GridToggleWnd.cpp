/*
 * Turns a left press into showing or hiding the companion and leaves other messages to the base
 * window.
 */
#include "objects/GridToggleWnd.h"

#include "platform/ui/Messages.h"
#include "platform/ui/WindowApi.h"

plat::LRESULT CGridToggleWnd::WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam)
{
    const plat::HWND companion = m_companion ? m_companion->GetSafeHwnd() : nullptr;
    if (message == plat::WM_LBUTTONDOWN && companion) {
        plat::ShowWindow(companion, plat::GetFocus() == companion ? plat::SW_HIDE : plat::SW_SHOW);
        // The base class does not see a press handled here.
        return 0;
    }
    return Window::WindowProc(message, wParam, lParam);
}
