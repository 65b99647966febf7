#include "database/CRecordRangeDlg.h"

#include "database/DBLibrary.h"
#include "platform/core/DialogHook.h"
#include "platform/ui/DialogUnits.h"
#include "platform/ui/WindowApi.h"
#include "platform/ui/ModalDialogFrame.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace ledgerly {

namespace {

template <class T>
T* PlaceControl(QWidget* dialog, int id, T* control, int x, int y, int width, int height)
{
    control->setParent(dialog);
    control->setObjectName(QString::number(id));
    control->setGeometry(plat::FromDialogUnits(x, y, width, height));
    return control;
}

} // namespace

CRecordRangeDlg::CRecordRangeDlg(int32_t mode, RecordRange range, int32_t total, int32_t current, bool currentAllowed,
                                 QWidget* parent)
    : QDialog(parent), m_mode(mode), m_range(range), m_total(total), m_current(current)
{
    setWindowTitle(QStringLiteral("Record Range"));
    setFixedSize(plat::FromDialogUnits(0, 0, 206, 88).size());
    PlaceControl(this, 0xFFFF, new QGroupBox(QStringLiteral("Records")), 7, 7, 136, 74)->lower();
    m_buttons[0] =
        PlaceControl(this, kAllId, new QRadioButton(QString::fromStdString(AllRecordsCaption(total))), 15, 24, 117, 11);
    m_buttons[1] = PlaceControl(this, kCurrentId, new QRadioButton(QStringLiteral("&Current Record")), 15, 41, 117, 11);
    m_buttons[2] = PlaceControl(this, kFromToId, new QRadioButton(QStringLiteral("&From")), 15, 58, 32, 11);
    m_from = PlaceControl(this, kFromId, new QLineEdit, 52, 57, 25, 13);
    auto* toLabel = PlaceControl(this, 0xFFFF, new QLabel(QStringLiteral("&To:")), 80, 57, 17, 13);
    m_to = PlaceControl(this, kToId, new QLineEdit, 99, 57, 25, 13);
    // Without its box the label would show the ampersand instead of underlining the T.
    toLabel->setBuddy(m_to);
    m_buttons[1]->setEnabled(currentAllowed);
    if (mode >= kRangeAll && mode <= kRangeFromTo) m_buttons[mode]->setChecked(true);
    if (mode == kRangeFromTo) {
        m_from->setText(QString::number(range.first + 1));
        m_to->setText(QString::number(range.first + range.count));
    }
    // Typing a number chooses From-To.
    for (QLineEdit* edit : {m_from, m_to})
        connect(edit, &QLineEdit::textEdited, this, [this] { m_buttons[kRangeFromTo]->setChecked(true); });
    auto* ok = PlaceControl(this, plat::IDOK, new QPushButton(QStringLiteral("OK")), 151, 12, 48, 14);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &CRecordRangeDlg::accept);
    auto* cancel = PlaceControl(this, plat::IDCANCEL, new QPushButton(QStringLiteral("Cancel")), 151, 28, 48, 14);
    connect(cancel, &QPushButton::clicked, this, &CRecordRangeDlg::reject);
}

QWidget* CRecordRangeDlg::Control(int id) const
{
    return findChild<QWidget*>(QString::number(id), Qt::FindDirectChildrenOnly);
}

void CRecordRangeDlg::accept()
{
    int32_t mode = -1;
    for (int32_t i = 0; i < 3; ++i)
        if (m_buttons[i]->isChecked()) mode = i;
    const std::optional<RecordRange> range =
        ResolveRecordRange(mode, m_total, m_current, m_from->text().toStdString(), m_to->text().toStdString());
    if (!range) {
        if (mode == kRangeFromTo)
            dblib::ShowMessage(plat::HandleFromWidget(this),
                               "The number you entered is invalid. Please enter a valid number.",
                               plat::MB_OK | plat::MB_ICONEXCLAMATION);
        return;
    }
    m_mode = mode;
    m_range = *range;
    QDialog::accept();
}

int CRecordRangeDlg::DoModal()
{
    return plat::RunModal("CRecordRangeDlg", this, [this] {
        plat::FrameModalDialog(this);
        return exec() == QDialog::Accepted ? plat::IDOK : plat::IDCANCEL;
    });
}

} // namespace ledgerly
