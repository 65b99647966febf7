// The windows of the search, sort and protection dialogs.
#include "common/HelpPaths.h"
#include "controls/filler/CProtectionDlg.h"
#include "controls/filler/CSearchRecordSetDlg.h"
#include "controls/filler/CSortRecordSetsDlg.h"
#include "controls/filler/FieldChoiceNames.h"
#include "controls/filler/RecordSetText.h"
#include "database/api/IDBRecordSet.h"
#include "platform/core/CodePage.h"
#include "platform/core/DialogHook.h"
#include "platform/ui/MnemonicLabels.h"
#include "platform/ui/WindowApi.h"
#include "platform/ui/ModalDialogFrame.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Cancel and Help are connected here, but OK is left to the caller, because the protection dialog
// has to check its input before it closes.
QDialogButtonBox* DialogButtons(QDialog& window, unsigned helpContext)
{
    auto* buttons =
        new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, &window);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &window, &QDialog::reject);
    QObject::connect(buttons, &QDialogButtonBox::helpRequested, [helpContext] { ShowDialogHelp(helpContext); });
    return buttons;
}

// Lists the fields in column order, so a position in the combo is also the column index that the
// dialogs store. A null record set gives an empty combo.
QComboBox* FieldCombo(QWidget* parent, IDBRecordSet* rs, int selected)
{
    auto* combo = new QComboBox(parent);
    const LONG count = rs ? rs->GetColumnCount() : 0;
    std::vector<DBColumn> columns(static_cast<size_t>(std::max<LONG>(count, 0)));
    for (LONG i = 0; i < count; ++i) rs->GetColumnByIndex(i, &columns[static_cast<size_t>(i)]);
    for (const std::string& name : filler::FieldChoiceNames(columns)) combo->addItem(QString::fromStdString(name));
    // An index past the end, such as one kept from a form with more fields, selects nothing
    // instead.
    combo->setCurrentIndex(selected < combo->count() ? selected : -1);
    return combo;
}

// A masked edit that takes at most the bytes a password record holds, cut at a character.
QLineEdit* PasswordEdit(QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setEchoMode(QLineEdit::Password);
    // The limit counts UTF-8 bytes, not characters, so the line edit's own maximum length would
    // not do: an "é" takes two bytes. Calling setText in here does not start the handler again,
    // since textEdited reports only the user's edits.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
        const std::string bytes = text.toStdString();
        if (bytes.size() > CProtectionDlg::kMaxBytes)
            edit->setText(QString::fromStdString(plat::TruncateUtf8(bytes, CProtectionDlg::kMaxBytes)));
    });
    return edit;
}

} // namespace

// The members supply the starting values and receive the results, which are written only after OK.
// On Cancel they keep what they held before.
int CSearchRecordSetDlg::DoModal(plat::HWND owner)
{
    return plat::RunModal("CSearchRecordSetDlg", this, [this, owner] {
        QDialog window(plat::WidgetFromHandle(owner));
        window.setWindowTitle(QObject::tr("Search Record Set"));
        QComboBox* field = FieldCombo(&window, m_recordSets, m_field);
        auto* condition = new QComboBox(&window);
        // The combo's index is the position in SearchConditionNames; m_condition stores it and
        // ValueEnabled is asked with it, so the order of the names matters.
        for (const char* name : filler::SearchConditionNames()) condition->addItem(QObject::tr(name));
        condition->setCurrentIndex(m_condition);
        auto* value = new QLineEdit(QString::fromStdString(m_value), &window);
        auto* matchCase = new QCheckBox(QObject::tr("&Match case"), &window);
        matchCase->setChecked(m_matchCase);
        const auto update = [value, condition] { value->setEnabled(ValueEnabled(condition->currentIndex())); };
        QObject::connect(condition, &QComboBox::currentIndexChanged, &window, update);
        // The condition was selected before the signal was connected, so the first state of the
        // value edit has to be set by hand.
        update();
        auto* form = new QFormLayout;
        form->addRow(QObject::tr("&Search Field"), field);
        form->addRow(QObject::tr("&Condition"), condition);
        form->addRow(QObject::tr("&Value"), value);
        QDialogButtonBox* buttons = DialogButtons(window, kDialogId);
        QObject::connect(buttons, &QDialogButtonBox::accepted, &window, &QDialog::accept);
        auto* layout = new QVBoxLayout(&window);
        layout->addLayout(form);
        layout->addWidget(matchCase);
        layout->addWidget(buttons);
        plat::FrameModalDialog(&window);
        if (window.exec() != QDialog::Accepted) return plat::IDCANCEL;
        m_field = field->currentIndex();
        m_condition = condition->currentIndex();
        m_value = value->text().toStdString();
        m_matchCase = matchCase->isChecked();
        return plat::IDOK;
    });
}

// Works as the search dialog does: the members fill the controls and change only after OK. The
// order is 0 for ascending, 1 for descending and 2 for the original order.
int CSortRecordSetsDlg::DoModal(plat::HWND owner)
{
    return plat::RunModal("CSortRecordSetsDlg", this, [this, owner] {
        QDialog window(plat::WidgetFromHandle(owner));
        window.setWindowTitle(QObject::tr("Sort Record Sets"));
        QComboBox* field = FieldCombo(&window, m_recordSets, m_field);
        auto* group = new QButtonGroup(&window);
        // The position of a label is its button's id in the group and so the value of m_order;
        // moving a label changes what a stored order means.
        const char* labels[] = {"&Ascending Order", "&Descending Order", "&Original Order"};
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(new QLabel(QObject::tr("&Sort Field:"), &window));
        layout->addWidget(field);
        for (int i = 0; i < 3; ++i) {
            auto* radio = new QRadioButton(QObject::tr(labels[i]), &window);
            group->addButton(radio, i);
            layout->addWidget(radio);
            // Without fields there is nothing to sort by, so the choices are disabled too.
            radio->setEnabled(field->count() > 0);
        }
        // An order outside 0 to 2 leaves every button unchecked; if the user then picks none,
        // checkedId returns -1 and that goes into m_order.
        if (m_order >= 0 && m_order <= 2) group->button(m_order)->setChecked(true);
        // The original order needs no field. This line sets the first state, and the handler below
        // follows the user's clicks, as idClicked is not sent for setChecked.
        field->setEnabled(field->count() > 0 && m_order != 2);
        QObject::connect(group, &QButtonGroup::idClicked, &window, [field](int id) { field->setEnabled(id != 2); });
        plat::ConnectMnemonicLabels(&window);
        QDialogButtonBox* buttons = DialogButtons(window, kDialogId);
        QObject::connect(buttons, &QDialogButtonBox::accepted, &window, &QDialog::accept);
        layout->addWidget(buttons);
        plat::FrameModalDialog(&window);
        if (window.exec() != QDialog::Accepted) return plat::IDCANCEL;
        m_field = field->currentIndex();
        m_order = group->checkedId();
        return plat::IDOK;
    });
}

// Checks the old password first, then that the two new entries agree. A failed check shows its
// message and returns false with m_new untouched, so the dialog stays open for another try. An
// empty new password passes if its confirmation is empty as well.
bool CProtectionDlg::Accept(const std::string& oldText, const std::string& newText, const std::string& confirmText,
                            plat::HWND owner)
{
    // With no current password the old edit is disabled and empty, so this comparison holds
    // without any input.
    if (oldText != m_current) {
        plat::MessageBox(owner, "The old password you typed is incorrect.", "Vellumix", plat::MB_ICONSTOP);
        return false;
    }
    if (newText != confirmText) {
        plat::MessageBox(owner, "The new and confirmed passwords do not match. Please try them again.", "Vellumix",
                         plat::MB_ICONSTOP);
        return false;
    }
    // The edits already cut typed text to this length; cutting again keeps m_new within the limit
    // for text that reached Accept another way.
    m_new = plat::TruncateUtf8(newText, kMaxBytes);
    plat::MessageBox(owner, "The password has been successfully changed.", "Vellumix", plat::MB_ICONINFORMATION);
    return true;
}

// Unlike the other dialogs, OK does not close the window directly: Accept decides, and stores the
// new password itself.
int CProtectionDlg::DoModal(plat::HWND owner)
{
    return plat::RunModal("CProtectionDlg", this, [this, owner] {
        QDialog window(plat::WidgetFromHandle(owner));
        window.setWindowTitle(QObject::tr("Protection"));
        QLineEdit* oldEdit = PasswordEdit(&window);
        QLineEdit* newEdit = PasswordEdit(&window);
        QLineEdit* confirmEdit = PasswordEdit(&window);
        oldEdit->setEnabled(!m_current.empty());
        auto* form = new QFormLayout;
        form->addRow(QObject::tr("&Old password:"), oldEdit);
        form->addRow(QObject::tr("&New password:"), newEdit);
        form->addRow(QObject::tr("&Confirm new password:"), confirmEdit);
        QDialogButtonBox* buttons = DialogButtons(window, kDialogId);
        // The window's own handle goes to Accept, so that its messages belong to this dialog
        // rather than to the owner behind it.
        const plat::HWND handle = plat::HandleFromWidget(&window);
        // Capturing by reference works because exec runs below in the same scope, so the edits and
        // the handle are still there at each click.
        QObject::connect(buttons, &QDialogButtonBox::accepted, &window, [&] {
            if (Accept(oldEdit->text().toStdString(), newEdit->text().toStdString(), confirmEdit->text().toStdString(),
                       handle))
                window.accept();
        });
        auto* layout = new QVBoxLayout(&window);
        layout->addLayout(form);
        layout->addWidget(buttons);
        (m_current.empty() ? newEdit : oldEdit)->setFocus();
        plat::FrameModalDialog(&window);
        return window.exec() == QDialog::Accepted ? plat::IDOK : plat::IDCANCEL;
    });
}
