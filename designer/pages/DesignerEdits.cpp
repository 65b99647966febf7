#include "designer/pages/DesignerEdits.h"

#include "platform/ui/VirtualKeys.h"
#include "platform/ui/WindowApi.h"

#include <QLineEdit>

QLineEdit* CAttachedEdit::CreateEdit(QWidget* parent, int id)
{
    if (GetSafeHwnd()) return nullptr;
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::number(id));
    Attach(edit, id);
    return edit;
}

QLineEdit* CAttachedEdit::Edit() const { return GetSafeHwnd() ? qobject_cast<QLineEdit*>(GetWidget()) : nullptr; }

plat::LRESULT CListItemEdit::WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam)
{
    const plat::HWND parent = plat::GetParent(GetSafeHwnd());
    switch (message) {
    case plat::WM_SETFOCUS:
        if (QLineEdit* edit = Edit()) edit->setAttribute(Qt::WA_InputMethodEnabled, true);
        break;
    case plat::WM_KILLFOCUS:
        if (QLineEdit* edit = Edit()) edit->setAttribute(Qt::WA_InputMethodEnabled, false);
        plat::PostMessage(parent, ELM_COMMITEDIT, 0, 0);
        break;
    case plat::WM_KEYDOWN:
        if (wParam == plat::VK_TAB || wParam == plat::VK_RETURN) {
            plat::PostMessage(parent, ELM_COMMITEDIT, 0, 0);
            if (wParam == plat::VK_TAB) plat::PostMessage(parent, plat::WM_KEYDOWN, wParam, lParam);
            return 0;
        }
        if (wParam == plat::VK_UP || wParam == plat::VK_DOWN) plat::PostMessage(parent, ELM_KEY, wParam, 0);
        break;
    default: break;
    }
    return CAttachedEdit::WindowProc(message, wParam, lParam);
}

plat::LRESULT CGridCellEdit::WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam)
{
    const plat::LRESULT result = CAttachedEdit::WindowProc(message, wParam, lParam);
    if (message == plat::WM_KILLFOCUS && m_commit && Edit()) m_commit(Edit()->text().toStdString());
    return result;
}

plat::LRESULT CToolBarEdit::WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam)
{
    const plat::LRESULT result = CAttachedEdit::WindowProc(message, wParam, lParam);
    QLineEdit* edit = Edit();
    if (message == plat::WM_KILLFOCUS && edit && edit->isModified() && m_designViewActive && m_designViewActive()) {
        edit->setModified(false);
        plat::PostMessage(plat::GetMainWindow(), plat::WM_COMMAND, plat::MAKEWPARAM(kApplyLineSpacingCommand, 1),
                          plat::HandleToParam(GetSafeHwnd()));
    }
    return result;
}
