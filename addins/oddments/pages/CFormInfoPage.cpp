/*
 * Offers the running numbers as radio buttons, with an offset field that is enabled for the
 * current record set alone. DoDataExchange turns the checked button into the index m_choice and
 * back, and hands the offset to ExchangeOffset, which refuses text that is no integer. The signal
 * handlers mark the page modified, and typing an offset also sets m_offsetValid, so that an offset
 * on which the objects differed counts again.
 */
#include "addins/oddments/pages/CFormInfoPage.h"

#include "addins/oddments/api/FormInfoKind.h"
#include "addins/oddments/pages/DialogLayout.h"
#include "platform/core/DialogHook.h"
#include "platform/core/ModuleState.h"
#include "platform/ui/Messages.h"
#include "platform/ui/WindowApi.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr UINT kIntegerPromptId = 0xF110;

// The position is the value: label i belongs to choice i and to the button id kFirstChoice + i.
// "Current Record Set" at index 6 thus has id 12016 + 6 = 12022, which is kCurrentRecordSet.
const char* const kChoiceLabels[] = {
    "Current Form Page",     "Total Form Pages",     "Current Repeated Page", "Total Repeated Pages",
    "Current Printing Page", "Total Printing Pages", "Current Record Set",    "Total Record Sets",
};

// While saving: the offset's text as an integer, else the integer message and the exchange
// fails. While loading: shows the offset.
void ExchangeOffset(plat::DataExchange* dx, QLineEdit* edit, int& offset)
{
    if (!edit) return;
    dx->PrepareCtrl(plat::HandleFromWidget(edit));
    if (!dx->m_bSaveAndValidate) {
        edit->setText(QString::number(offset));
        return;
    }
    bool ok = false;
    // Blanks around the number are accepted, so " 12 " gives 12. Empty text, "1.5" and numbers
    // beyond the range of int leave ok false, and offset keeps its former value.
    const int value = edit->text().trimmed().toInt(&ok);
    if (ok) {
        offset = value;
        return;
    }
    // Static, so the text is registered once, at the first refusal, and before LoadString below
    // asks for its id.
    static const plat::ModuleStrings strings("Oddments", {{kIntegerPromptId, "Please enter an integer."}});
    std::string caption = QCoreApplication::applicationName().toStdString();
    if (caption.empty()) caption = "Vellumix";
    plat::MessageBox(plat::GetActiveWindow(), plat::LoadString(kIntegerPromptId), caption,
                     plat::MB_OK | plat::MB_ICONWARNING);
    // Ends the exchange by way of the failure that UpdateData catches, so OnKillActive answers
    // FALSE.
    dx->Fail();
}

} // namespace

CFormInfoPage::CFormInfoPage() : CLinePageBase(kTemplateId, "Form Info", kHelpTopic) {}

void CFormInfoPage::BuildControls()
{
    QWidget* page = GetWidget();
    auto* layout = new QVBoxLayout(page);
    auto* group = new QGroupBox;
    layout->addWidget(group);
    auto* choices = new QVBoxLayout(group);
    for (int i = 0; i < kFormInfoChoiceCount; ++i) {
        const int id = kFirstChoice + i;
        auto* button = new QRadioButton(QString::fromUtf8(kChoiceLabels[i]));
        button->setObjectName(ControlName(id));
        choices->addWidget(button);
        // clicked is not emitted by setChecked, so the loading exchange does not mark the page
        // modified. The id is captured by value because the loop variable is gone when the button
        // is clicked.
        QObject::connect(button, &QRadioButton::clicked, page, [this, id] { OnChoiceClicked(id); });
    }
    auto* row = new QGridLayout;
    auto* edit = new QLineEdit;
    edit->setObjectName(ControlName(kOffset));
    auto* caption = new QLabel(QStringLiteral("Offset"));
    caption->setBuddy(edit);
    row->addWidget(caption, 0, 0);
    row->addWidget(edit, 0, 1);
    row->setColumnStretch(2, 1);
    choices->addLayout(row);
    layout->addStretch(1);
    // textEdited reports the user's typing but not setText, so no loading guard is needed here.
    QObject::connect(edit, &QLineEdit::textEdited, page, [this] {
        SetModified(TRUE);
        m_offsetValid = TRUE;
    });
}

void CFormInfoPage::DoDataExchange(plat::DataExchange* dx)
{
    QWidget* page = GetWidget();
    if (dx->m_bSaveAndValidate) {
        // Stays -1 when no button is checked, which keeps a mixed selection mixed.
        m_choice = -1;
        for (int i = 0; i < kFormInfoChoiceCount; ++i)
            if (auto* button = ControlById<QRadioButton>(page, kFirstChoice + i); button && button->isChecked())
                m_choice = i;
    } else {
        for (int i = 0; i < kFormInfoChoiceCount; ++i) {
            auto* button = ControlById<QRadioButton>(page, kFirstChoice + i);
            if (!button) continue;
            // Without auto-exclusion every button can be cleared: a mixed selection checks none.
            button->setAutoExclusive(false);
            button->setChecked(i == m_choice);
            button->setAutoExclusive(true);
        }
    }
    // May end the exchange. The choice has been taken by then, so a refused offset leaves the new
    // m_choice beside the old m_offset.
    ExchangeOffset(dx, ControlById<QLineEdit>(page, kOffset), m_offset);
}

// Decides from the loaded choice, as no button has been clicked yet; later changes come through
// OnChoiceClicked, which goes by the button's id.
void CFormInfoPage::OnShowPage() { EnableOffset(m_choice == kFormInfoCurrentRecordSet); }

plat::LRESULT CFormInfoPage::WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam)
{
    // Answered before the base class sees the command; the result is 0 when the help folder cannot
    // be found.
    if (message == plat::WM_COMMAND && plat::LOWORD(wParam) == kHelpCommand) return ShowHelp();
    return CLinePageBase::WindowProc(message, wParam, lParam);
}

void CFormInfoPage::OnChoiceClicked(int id)
{
    SetModified(TRUE);
    EnableOffset(id == kCurrentRecordSet);
}

void CFormInfoPage::EnableOffset(bool enable)
{
    if (auto* edit = ControlById<QLineEdit>(GetWidget(), kOffset)) edit->setEnabled(enable);
}
