/*
 * Builds and runs a dialog that asks for one name, with the title, labels and identifiers supplied
 * by the derived class through Describe. Pressing OK leads to Confirm, which checks the text and
 * passes it to the derived Apply for the work on disk. The outcome then decides whether the window
 * closes with OK, closes as cancelled or stays open for another try. The name member changes only
 * on acceptance, while the old name stays fixed as the text to compare against.
 */
#include "services/scrapbook/CNameDlg.h"

#include "common/HelpPaths.h"
#include "platform/core/DialogHook.h"
#include "platform/ui/HelpTopic.h"
#include "platform/ui/ModalDialogFrame.h"
#include "platform/ui/WindowApi.h"
#include "resources/panelry/api/CommandIds.h"
#include "services/scrapbook/MagpieStrings.h"
#include "services/scrapbook/NameEditFilter.h"
#include "services/scrapbook/ScrapNames.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The dialog identifier as text is the help topic, so dialog 601 opens topic "601". Nothing is
// shown when the help path cannot be obtained.
void ShowNameDialogHelp(int dialogId)
{
    char folder[kHelpPathBufferSize] = {};
    if (GetDesignerHelpPath(folder)) plat::ShowHelpTopic(folder, std::to_string(dialogId));
}

} // namespace

int CNameDlg::DoModal(plat::HWND owner)
{
    return plat::RunModal(Describe().kind, this, [this, owner] {
        const auto window = CreateWindow(owner);
        plat::FrameModalDialog(window.get());
        return window->exec() == QDialog::Accepted ? plat::IDOK : plat::IDCANCEL;
    });
}

std::unique_ptr<QDialog> CNameDlg::CreateWindow(plat::HWND owner)
{
    const Layout layout = Describe();
    auto window = std::make_unique<QDialog>(plat::WidgetFromHandle(owner));
    QDialog* dialog = window.get();
    dialog->setWindowTitle(QObject::tr(layout.caption));
    auto* label = new QLabel(QObject::tr(layout.label), dialog);
    auto* edit = new QLineEdit(QString::fromStdString(m_name), dialog);
    edit->setObjectName(QString::number(layout.editId));
    edit->installEventFilter(new NameEditFilter(edit));
    label->setBuddy(edit);

    auto* buttons =
        new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, dialog);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    ok->setObjectName(QString::number(plat::IDOK));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QString::number(plat::IDCANCEL));
    buttons->button(QDialogButtonBox::Help)->setObjectName(QString::number(ID_HELP));

    // The window's handlers refer back to this object, so it must outlive the window.
    const auto updateOk = [this, ok](const QString& text) {
        ok->setEnabled(!text.isEmpty() && text.toStdString() != m_oldName);
    };
    // textChanged is not sent for the text the edit was created with, so the button's first state
    // is set by hand. With the old name still in the edit, OK starts disabled.
    updateOk(edit->text());
    QObject::connect(edit, &QLineEdit::textChanged, dialog, updateOk);
    // The button box does not close the window by itself, which lets a refused name leave the
    // typed text in place for correction.
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, [this, dialog, edit] {
        switch (Confirm(edit->text().toStdString(), plat::HandleFromWidget(dialog))) {
        case Outcome::Accept: dialog->accept(); break;
        case Outcome::Cancel: dialog->reject(); break;
        case Outcome::StayOpen: break;
        }
    });
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    QObject::connect(buttons, &QDialogButtonBox::helpRequested, dialog,
                     [id = layout.dialogId] { ShowNameDialogHelp(id); });

    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(edit, 1);
    auto* column = new QVBoxLayout(dialog);
    column->addLayout(row);
    column->addWidget(buttons);
    dialog->setMinimumWidth(400);
    edit->selectAll();
    edit->setFocus();
    return window;
}

CNameDlg::Outcome CNameDlg::Confirm(const std::string& text, plat::HWND owner)
{
    if (m_folder.empty()) return Outcome::Cancel;
    // The disabled button already prevents this in the window, but Confirm can also be called
    // directly, without one.
    if (text.empty() || text == m_oldName) return Outcome::StayOpen;
    // Typed text cannot hold these characters, but pasted text can.
    if (!IsSafeName(text, ".vls")) {
        MagpieMessage(owner, MagpieText(IDS_NAME_INVALID, {text}), plat::MB_ICONEXCLAMATION);
        return Outcome::StayOpen;
    }
    const Outcome outcome = Apply(text, owner);
    // Set only after Apply has succeeded, so a refused or failed name never reaches the caller.
    if (outcome == Outcome::Accept) m_name = text;
    return outcome;
}
