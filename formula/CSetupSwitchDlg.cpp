#include "formula/CSetupSwitchDlg.h"

#include "formula/FormulaMessages.h"
#include "platform/core/DialogHook.h"

#include <QLabel>
#include <QSpinBox>

namespace formula {

CSetupSwitchDlg::CSetupSwitchDlg(int caseCount, QWidget* parent)
    : CHelpDialog(kTemplateId, QStringLiteral("Setup Switch"), 166, 47, parent), m_caseCount(caseCount)
{
    Place(0xFFFF, new QLabel(QStringLiteral("&Case Number:")), 8, 8, 49, 12);
    m_countBox = Place(kCountId, new QSpinBox, 63, 7, 50, 14);
    // The edit takes any number of digits; only 1 to 64 pass OK.
    m_countBox->setRange(0, 99999);
    m_countBox->setValue(caseCount);
    AddButtons(7, 26);
}

bool CSetupSwitchDlg::ExchangeData()
{
    const int count = m_countBox->value();
    if (count < 1 || count > kMaxCases) {
        FmlMessageBox("Please enter an integer between 1 and 64.", plat::MB_OK | plat::MB_ICONEXCLAMATION);
        m_countBox->setFocus();
        m_countBox->selectAll();
        return false;
    }
    m_caseCount = count;
    return true;
}

} // namespace formula
