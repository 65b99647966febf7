/*
 * Builds the password prompt from Qt widgets and runs it through the dialog hook, with the dialog
 * object's text field carrying the entry in and out.
 */
#include "document/PasswordDialog.h"

#include "common/HelpPaths.h"
#include "platform/core/DialogHook.h"
#include "platform/ui/WindowApi.h"
#include "platform/ui/ModalDialogFrame.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

int RunPasswordDialog(CFormPasswordDlg& dialog, plat::HWND owner)
{
    // The window lives on the stack and owns the widgets created with new below, so they are
    // destroyed with it on both return paths.
    QDialog window(plat::WidgetFromHandle(owner));
    window.setWindowTitle(QObject::tr("Password"));
    auto* label = new QLabel(QObject::tr("&Password:"), &window);
    auto* edit = new QLineEdit(&window);
    edit->setObjectName(QString::number(CFormPasswordDlg::kEditId));
    edit->setEchoMode(QLineEdit::Password);
    edit->setMaxLength(CFormPasswordDlg::kMaxLength);
    // The length limit is already set at this point, so a longer preset text is cut to 14
    // characters.
    edit->setText(QString::fromStdString(dialog.text));
    label->setBuddy(edit);
    auto* buttons =
        new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, &window);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &window, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &window, &QDialog::reject);
    QObject::connect(buttons, &QDialogButtonBox::helpRequested, [] { CFormPasswordDlg::ShowHelp(); });
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(label);
    layout->addWidget(edit);
    layout->addWidget(buttons);
    edit->setFocus();
    plat::FrameModalDialog(&window);
    // Cancelling leaves text as it was before the dialog ran; only acceptance writes the entry
    // back.
    if (window.exec() != QDialog::Accepted) return plat::IDCANCEL;
    dialog.text = edit->text().toStdString();
    return plat::IDOK;
}

} // namespace

int CFormPasswordDlg::DoModal(plat::HWND owner)
{
    return plat::RunModal("CFormPasswordDlg", this, [this, owner] { return RunPasswordDialog(*this, owner); });
}

void CFormPasswordDlg::ShowHelp() { ShowDialogHelp(204); }
