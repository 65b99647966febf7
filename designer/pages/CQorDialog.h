#pragma once
// The base of the designer's modal dialogs: a Qt dialog built in code (controls named by
// their ids) and run through the dialog hook under the class's name, with context help
// from F1 and the Help button: the topic is the dialog's template id.

#include "platform/com/ComBase.h"
#include "platform/ui/Handles.h"

#include <QDialog>
#include <QString>

#include <memory>
#include <string>

class CQorDialog {
public:
    CQorDialog(UINT templateId, plat::HWND parent, std::string modalKind);
    virtual ~CQorDialog();
    CQorDialog(const CQorDialog&) = delete;
    CQorDialog& operator=(const CQorDialog&) = delete;

    // Builds the dialog and runs it; IDOK or IDCANCEL.
    int DoModal();
    // While it runs: the dialog window and a control of it by id.
    QDialog* Dialog() const { return m_dialog.get(); }
    template <class T>
    T* Item(int id) const
    {
        return m_dialog ? m_dialog->findChild<T*>(QString::number(id)) : nullptr;
    }
    // OK and Cancel as the user presses them.
    void PressOk();
    void PressCancel();
    // The help request: context, or 0 for the dialog's own topic. FALSE without one.
    bool OnCommandHelp(UINT context);
    UINT TemplateId() const { return m_templateId; }
    const std::string& ModalKind() const { return m_modalKind; }

protected:
    // Makes the controls (and the OK, Cancel and Help buttons it wants) on dialog.
    virtual void BuildControls(QDialog* dialog) = 0;
    // OK: true closes the dialog with IDOK.
    virtual bool OnOK() { return true; }
    // Adds OK, Cancel and Help buttons wired to the dialog's handlers.
    void AddStandardButtons(QDialog* dialog, bool withCancel = true);

private:
    UINT m_templateId;
    plat::HWND m_parent;
    std::string m_modalKind;
    std::unique_ptr<QDialog> m_dialog;
};
