#include "designer/pages/DesignerEdits.h"

#include "platform/ui/VirtualKeys.h"
#include "platform/ui/WindowApi.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

// An edit field that has the focus itself has acted on a key before the key travels on to
// its combo box, which would hand it back to the edit field: Return would be pressed twice.
class EditFieldKeyGuard : public QObject {
public:
    EditFieldKeyGuard(QComboBox* box, QLineEdit* edit) : QObject(box), m_edit(edit) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || !m_edit->hasFocus()) return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        return key == Qt::Key_Return || key == Qt::Key_Enter;
    }

private:
    QLineEdit* m_edit;
};

} // namespace

QLineEdit* CAttachedEdit::CreateEdit(QWidget* parent, int id)
{
    if (GetSafeHwnd()) return nullptr;
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::number(id));
    Attach(edit, id);
    return edit;
}

bool CAttachedEdit::SubclassEdit(QLineEdit* edit, int id)
{
    if (GetSafeHwnd() || !Attach(edit, id)) return false;
    // Qt gives the focus and keys of an editable combo box to the box, which passes keys
    // straight on to its edit field. The edit field takes the focus itself instead, as the
    // window that has it, so that its own key and focus handling sees them. It completes
    // nothing as it is typed into, so the keys it leaves (Up, Down, F4) go on to the box's
    // list.
    auto* box = qobject_cast<QComboBox*>(edit->parentWidget());
    if (box && box->lineEdit() == edit) {
        edit->setFocusProxy(nullptr);
        box->setFocusProxy(edit);
        box->setCompleter(nullptr);
        box->installEventFilter(new EditFieldKeyGuard(box, edit));
    }
    return true;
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
