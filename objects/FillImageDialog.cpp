/*
 * Asks where an image should come from with a small fixed-size Qt dialog and returns the id of the
 * button pressed. DoModal runs RunQtDialog through plat::RunModal, then narrows the result to the
 * ids it may return.
 */
#include "objects/FillImageDialog.h"

#include "platform/core/DialogHook.h"
#include "platform/ui/DialogUnits.h"
#include "platform/ui/WindowApi.h"

#include <QDialog>
#include <QPointer>
#include <QPushButton>

namespace {

int RunQtDialog(plat::HWND owner, bool canScan)
{
    // Owned by the field's window, which the form may close while the dialog runs: the
    // dialog then goes with it, and the run ends as cancelled.
    QPointer<QDialog> dialog = new QDialog(plat::WidgetFromHandle(owner));
    dialog->setWindowTitle(QStringLiteral("Fill Image"));
    // The outer margins are 9 units: the right-hand buttons end at 115 + 50 = 165 of 174, the
    // lowest at 31 + 14 = 45 of 54.
    dialog->setFixedSize(plat::FromDialogUnits(0, 0, 174, 54).size());
    struct Choice {
        const char* text;
        int id;
        int x, y;
    };
    const Choice choices[] = {{"&File...", FillImageDialog::kChooseFile, 9, 9},
                              {"&SANE", FillImageDialog::kChooseScanner, 62, 9},
                              {"&None", FillImageDialog::kChooseNone, 115, 9},
                              {"&Cancel", plat::IDCANCEL, 115, 31}};
    for (const Choice& choice : choices) {
        auto* button = new QPushButton(QString::fromUtf8(choice.text), dialog);
        button->setGeometry(plat::FromDialogUnits(choice.x, choice.y, 50, 14));
        if (choice.id == FillImageDialog::kChooseFile) button->setDefault(true);
        if (choice.id == FillImageDialog::kChooseScanner) button->setEnabled(canScan);
        const int id = choice.id;
        QDialog* window = dialog;
        QObject::connect(button, &QPushButton::clicked, window, [window, id] { window->done(id); });
    }
    const int result = dialog->exec();
    // If the owner has already destroyed the dialog, the QPointer is null by now and the delete
    // does nothing.
    delete dialog;
    // Closing the window counts as "&Cancel".
    return result == QDialog::Rejected ? plat::IDCANCEL : result;
}

} // namespace

int FillImageDialog::DoModal()
{
    const int result = plat::RunModal(kModalKind, this, [this] { return RunQtDialog(m_owner, m_canScan); });
    // The disabled button is not relied on alone: kChooseScanner without a scanner becomes
    // IDCANCEL, as does an unknown id.
    switch (result) {
    case kChooseScanner: return m_canScan ? result : plat::IDCANCEL;
    case kChooseFile:
    case kChooseNone: return result;
    default: return plat::IDCANCEL;
    }
}
