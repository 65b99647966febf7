/*
 * Posts a border change to the owner page as WM_COMMAND, carrying the button's control id and
 * window handle; without a page nothing is sent.
 */
#include "addins/oddments/pages/CCombBorderButton.h"

#include "platform/ui/Messages.h"
#include "platform/ui/WindowApi.h"

CCombBorderButton::CCombBorderButton()
{
    m_onModified = [this] {
        if (!m_ownerPage) return;
        plat::PostMessage(m_ownerPage, plat::WM_COMMAND,
                          plat::MAKEWPARAM(static_cast<uint16_t>(GetDlgCtrlID()), PKN_BORDERCHANGED),
                          reinterpret_cast<plat::LPARAM>(GetSafeHwnd()));
    };
}
