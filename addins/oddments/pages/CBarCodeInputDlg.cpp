/*
 * Shows the two texts of a bar code field in a modal dialog and takes the edited texts back when
 * it is accepted. DoModal drives the sequence: Build makes the widgets from the members, the
 * dialog runs, and Take reads the edits while the widgets still exist.
 */
#include "addins/oddments/pages/CBarCodeInputDlg.h"

#include "addins/oddments/pages/DialogLayout.h"
#include "platform/core/DialogHook.h"
#include "platform/ui/ModalDialogFrame.h"
#include "platform/ui/WindowApi.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QVBoxLayout>

std::unique_ptr<QDialog> CBarCodeInputDlg::Build(QWidget* parent) const
{
    // The caller owns the dialog through the returned pointer, and the dialog in turn owns its
    // layout and widgets.
    auto dialog = std::make_unique<QDialog>(parent);
    dialog->setWindowTitle(QStringLiteral("Input"));
    auto* layout = new QVBoxLayout(dialog.get());
    auto* grid = new QGridLayout;
    AddLabelledEdit(grid, "Bar Code &Data:", kDataEdit, QString::fromStdString(m_data));
    AddLabelledEdit(grid, "Human Readable &Text:", kTextEdit, QString::fromStdString(m_humanReadable));
    layout->addLayout(grid);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog.get(), &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog.get(), &QDialog::reject);
    layout->addWidget(buttons);
    return dialog;
}

void CBarCodeInputDlg::Take(const QDialog& dialog)
{
    // An edit that is not found leaves its text as it was.
    if (auto* data = ControlById<QLineEdit>(&dialog, kDataEdit)) m_data = data->text().toStdString();
    if (auto* text = ControlById<QLineEdit>(&dialog, kTextEdit)) m_humanReadable = text->text().toStdString();
}

int CBarCodeInputDlg::DoModal(plat::HWND owner)
{
    return plat::RunModal(kModalKind, this, [this, owner] {
        auto dialog = Build(plat::WidgetFromHandle(owner));
        plat::FrameModalDialog(dialog.get());
        // Anything but acceptance, including closing the window, counts as a cancel, and the
        // members stay untouched.
        const int result = dialog->exec() == QDialog::Accepted ? plat::IDOK : plat::IDCANCEL;
        if (result == plat::IDOK) Take(*dialog);
        return result;
    });
}
