/*
 * Lets the user choose which record sets to work on and turns the choice into a RecordRange. The
 * constructor fills the controls from the caller's mode and range, and ExchangeData resolves them
 * again through ResolveRecordRange. Mode and Range give the new choice only after that has
 * succeeded; until then they return what the caller passed in.
 */
#include "database/CRecordRangeDlg.h"

#include "database/DBLibrary.h"
#include "platform/ui/WindowApi.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace ledgerly {

CRecordRangeDlg::CRecordRangeDlg(int32_t mode, RecordRange range, int32_t total, int32_t current, bool currentAllowed,
                                 QWidget* parent)
    : CDBHelpDialog(kTemplateId, QStringLiteral("Record Range"), 206, 88, parent),
      m_mode(mode),
      m_range(range),
      m_total(total),
      m_current(current)
{
    Place(0xFFFF, new QGroupBox(QStringLiteral("Records")), 7, 7, 136, 74)->lower();
    // A button's index in m_buttons is its mode value, which both the preselection below and
    // ExchangeData rely on.
    m_buttons[0] = Place(kAllId, new QRadioButton(QString::fromStdString(AllRecordsCaption(total))), 15, 24, 117, 11);
    m_buttons[1] = Place(kCurrentId, new QRadioButton(QStringLiteral("&Current Record")), 15, 41, 117, 11);
    m_buttons[2] = Place(kFromToId, new QRadioButton(QStringLiteral("&From")), 15, 58, 32, 11);
    m_from = Place(kFromId, new QLineEdit, 52, 57, 25, 13);
    auto* toLabel = Place(0xFFFF, new QLabel(QStringLiteral("&To:")), 80, 57, 17, 13);
    m_to = Place(kToId, new QLineEdit, 99, 57, 25, 13);
    // Without its box the label would show the ampersand instead of underlining the T.
    toLabel->setBuddy(m_to);
    m_buttons[1]->setEnabled(currentAllowed);
    if (mode >= kRangeAll && mode <= kRangeFromTo) m_buttons[mode]->setChecked(true);
    if (mode == kRangeFromTo) {
        // The range holds a 0-based first and a count, while the fields show 1-based ends: first 4
        // and count 3 appear as 5 and 7.
        m_from->setText(QString::number(range.first + 1));
        m_to->setText(QString::number(range.first + range.count));
    }
    // Typing a number chooses From-To.
    for (QLineEdit* edit : {m_from, m_to})
        connect(edit, &QLineEdit::textEdited, this, [this] { m_buttons[kRangeFromTo]->setChecked(true); });
    AddButtonColumn(151, 12, 48);
}

bool CRecordRangeDlg::ExchangeData()
{
    // Stays -1 when no button is checked.
    int32_t mode = -1;
    for (int32_t i = 0; i < 3; ++i)
        if (m_buttons[i]->isChecked()) mode = i;
    const std::optional<RecordRange> range =
        ResolveRecordRange(mode, m_total, m_current, m_from->text().toStdString(), m_to->text().toStdString());
    // Without a valid range the members keep their old values. Only From-To explains the refusal
    // with a message, as only there did the user type numbers.
    if (!range) {
        if (mode == kRangeFromTo)
            dblib::ShowMessage(plat::HandleFromWidget(this),
                               "The number you entered is invalid. Please enter a valid number.",
                               plat::MB_OK | plat::MB_ICONEXCLAMATION);
        return false;
    }
    m_mode = mode;
    m_range = *range;
    return true;
}

int CRecordRangeDlg::DoModal() { return CDBHelpDialog::DoModal("CRecordRangeDlg"); }

} // namespace ledgerly
