/*
 * Asks into how many parts to split a cell and in which direction, starting from the public
 * members and storing the answers there on OK. The count comes from an edit box that takes free
 * text, so OnOK parses and checks it itself, whatever range the spin button has. A refused count
 * leaves both members as they were.
 */
#include "designer/pages/CCellCountDlg.h"

#include "designer/pages/CSpinButton.h"
#include "designer/pages/PageExchange.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/WindowApi.h"

#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

constexpr int kCellCountEdit = 1023;
constexpr int kCellCountSpin = 1024;
constexpr int kCellDirectionCheck = 1025;
constexpr long kFewestParts = 2;
constexpr long kMostParts = 100;

} // namespace

CCellCountDlg::CCellCountDlg(plat::HWND parent) : CQorDialog(156, parent, "CCellCountDlg") {}

void CCellCountDlg::BuildControls(QDialog* dialog)
{
    dialog->setWindowTitle(QObject::tr("Split Cell"));
    auto* grid = new QGridLayout(dialog);
    auto* edit = new QLineEdit(QString::number(m_count), dialog);
    edit->setObjectName(QString::number(kCellCountEdit));
    auto* spin = new CSpinButton(dialog, kCellCountSpin);
    spin->SetBuddy(edit);
    spin->SetRange(static_cast<int>(kFewestParts), static_cast<int>(kMostParts));
    auto* label = new QLabel(QObject::tr("&Number of parts:"), dialog);
    label->setBuddy(edit);
    grid->addWidget(label, 0, 0);
    grid->addWidget(edit, 0, 1);
    grid->addWidget(spin, 0, 2);
    auto* direction = new QCheckBox(QObject::tr("&Side by side"), dialog);
    direction->setObjectName(QString::number(kCellDirectionCheck));
    direction->setChecked(m_direction);
    grid->addWidget(direction, 1, 0, 1, 3);
    AddStandardButtons(dialog);
    edit->selectAll();
    edit->setFocus();
}

bool CCellCountDlg::OnOK()
{
    auto* edit = Item<QLineEdit>(kCellCountEdit);
    // The exchange object serves only to report a bad count: PrepareCtrl names the edit box as the
    // control concerned, and a DataExchangeFailure ends in a false result.
    plat::DataExchange dx(plat::HandleFromWidget(Dialog()), true);
    try {
        dx.PrepareCtrl(plat::HandleFromWidget(edit));
        bool ok = false;
        // Text that is empty, negative or not a number clears ok. " 7 " is trimmed and gives 7,
        // while "1" and "101" parse but fall outside 2..100.
        const uint count = edit->text().trimmed().toUInt(&ok);
        if (!ok || count < kFewestParts || count > kMostParts) FailIntegerRange(&dx, kFewestParts, kMostParts);
        m_count = count;
    } catch (const plat::DataExchangeFailure&) {
        return false;
    }
    m_direction = Item<QCheckBox>(kCellDirectionCheck)->isChecked() ? TRUE : FALSE;
    return true;
}
