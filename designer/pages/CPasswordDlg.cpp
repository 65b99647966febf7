/*
 * Lets the user type a masked password or tick a box for none, and leaves the result in public
 * members for the opener to read. A non-empty password is typed again in a second modal dialog run
 * from OnOK; a cancel or a mismatch there makes OnOK return false before any member is written.
 * ToStoredPassword then turns the two results into the fixed-size form that is stored.
 */
#include "designer/pages/CPasswordDlg.h"

#include "designer/pages/DesignerServices.h"
#include "platform/core/CodePage.h"
#include "platform/core/DialogHook.h"
#include "platform/ui/WindowApi.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QValidator>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kPasswordEdit = 1031;
constexpr int kNoPasswordCheck = 1032;
// Counted in UTF-8 bytes and equal to the size of StoredPassword::record, so the two must change
// together.
constexpr int kPasswordBytes = 14;
constexpr UINT kPasswordsDiffer = 42003;

// Refuses text longer than the record's bytes in UTF-8 (a cut never splits a character).
class ByteLimitValidator : public QValidator {
public:
    using QValidator::QValidator;
    // Invalid, unlike Intermediate, makes the edit refuse the keystroke or paste outright. Seven
    // two-byte letters fill the 14 bytes, and an eighth is refused.
    State validate(QString& input, int&) const override
    {
        return input.toUtf8().size() <= kPasswordBytes ? Acceptable : Invalid;
    }
};

QLineEdit* AddPasswordEdit(QDialog* dialog, QVBoxLayout* layout, const char* label)
{
    auto* edit = new QLineEdit(dialog);
    edit->setObjectName(QString::number(kPasswordEdit));
    edit->setEchoMode(QLineEdit::Password);
    edit->setValidator(new ByteLimitValidator(edit));
    layout->addWidget(new QLabel(QObject::tr(label), dialog));
    layout->addWidget(edit);
    edit->setFocus();
    return edit;
}

} // namespace

StoredPassword ToStoredPassword(const std::string& password, BOOL noPassword)
{
    // The record starts zeroed, so a short password ends in zeros and a set flag leaves no
    // password bytes in it.
    StoredPassword stored;
    stored.noPassword = noPassword || password.empty() ? 1 : 0;
    if (!stored.noPassword) {
        // A password set in code may be longer than the edit allows: cut between characters.
        const std::string kept = plat::TruncateUtf8(password, kPasswordBytes);
        std::copy(kept.begin(), kept.end(), stored.record.begin());
    }
    return stored;
}

CPasswordDlg::CPasswordDlg(plat::HWND parent) : CQorDialog(159, parent, "CPasswordDlg") {}

void CPasswordDlg::BuildControls(QDialog* dialog)
{
    dialog->setWindowTitle(QObject::tr("Form Password"));
    auto* layout = new QVBoxLayout(dialog);
    QLineEdit* edit = AddPasswordEdit(dialog, layout, "&Password:");
    edit->setText(QString::fromStdString(m_password));
    auto* none = new QCheckBox(QObject::tr("&No password"), dialog);
    none->setObjectName(QString::number(kNoPasswordCheck));
    none->setChecked(m_noPassword);
    layout->addWidget(none);
    // toggled fires only on a change, so the starting state has to be set by hand.
    edit->setEnabled(!none->isChecked());
    QObject::connect(none, &QCheckBox::toggled, edit, [edit](bool checked) { edit->setEnabled(!checked); });
    AddStandardButtons(dialog);
}

bool CPasswordDlg::OnOK()
{
    const std::string typed = Item<QLineEdit>(kPasswordEdit)->text().toStdString();
    const bool none = Item<QCheckBox>(kNoPasswordCheck)->isChecked();
    if (!none && !typed.empty()) {
        CPasswordConfirmDlg confirm(plat::HandleFromWidget(Dialog()));
        if (confirm.DoModal() != plat::IDOK) return false;
        if (confirm.m_confirmation != typed) {
            plat::MessageBox(plat::HandleFromWidget(Dialog()), DesignerString(kPasswordsDiffer),
                             QCoreApplication::applicationName().toStdString(), plat::MB_OK);
            return false;
        }
    }
    // Written only once the confirmation has passed. The typed text is kept even when the box is
    // ticked; m_noPassword then decides, and ToStoredPassword ignores the text.
    m_password = typed;
    m_noPassword = none ? TRUE : FALSE;
    return true;
}

CPasswordConfirmDlg::CPasswordConfirmDlg(plat::HWND parent) : CQorDialog(161, parent, "CPasswordConfirmDlg") {}

void CPasswordConfirmDlg::BuildControls(QDialog* dialog)
{
    dialog->setWindowTitle(QObject::tr("Confirm Password"));
    auto* layout = new QVBoxLayout(dialog);
    AddPasswordEdit(dialog, layout, "&Type the password again:");
    AddStandardButtons(dialog);
}

bool CPasswordConfirmDlg::OnOK()
{
    m_confirmation = Item<QLineEdit>(kPasswordEdit)->text().toStdString();
    return true;
}
