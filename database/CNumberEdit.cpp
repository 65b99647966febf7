/*
 * Puts a frameless line edit under a platform window whose WindowProc filters its keys: Enter
 * calls the owner's handler, unwanted characters are dropped and other messages get the default
 * handling.
 */
#include "database/CNumberEdit.h"

#include "platform/ui/VirtualKeys.h"

#include <QLineEdit>

namespace ledgerly {

bool CNumberEdit::Create(QWidget* parent, const plat::Rect& rect)
{
    m_edit = new QLineEdit(parent);
    m_edit->setFrame(false);
    m_edit->setGeometry(rect.left, rect.top, rect.Width(), rect.Height());
    m_edit->show();
    return Attach(m_edit, kId);
}

plat::LRESULT CNumberEdit::WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam)
{
    if (message == plat::WM_KEYDOWN && wParam == plat::VK_RETURN) {
        if (m_onEnter) m_onEnter();
        return 0;
    }
    // Backspace arrives as a character too, so without its exemption the digit test would swallow
    // it.
    if (message == plat::WM_CHAR && !(wParam >= '0' && wParam <= '9') && wParam != plat::VK_BACK) return 0;
    return DefWindowProc(message, wParam, lParam);
}

} // namespace ledgerly
