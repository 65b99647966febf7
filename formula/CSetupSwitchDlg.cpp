/*
 * Asks for a SWITCH's number of cases, keeping the entered count only when OK accepts it.
 */
#include "formula/CSetupSwitchDlg.h"

#include <QLabel>
#include <QSpinBox>

namespace formula {

CSetupSwitchDlg::CSetupSwitchDlg(int caseCount, QWidget* parent)
    : CHelpDialog(kTemplateId, QStringLiteral("Setup Switch"), 166, 47, parent), m_caseCount(caseCount)
{
    Place(0xFFFF, new QLabel(QStringLiteral("&Case Number:")), 8, 8, 49, 12);
    m_countBox = Place(kCountId, new QSpinBox, 63, 7, 50, 14);
    m_countBox->setRange(1, kMaxCases);
    // The box clamps to its range: a count of 0 shows as 1, while m_caseCount stays 0 until OK.
    m_countBox->setValue(caseCount);
    AddButtons(7, 26);
}

bool CSetupSwitchDlg::ExchangeData() { return ReadUpDown(m_countBox, &m_caseCount); }

} // namespace formula
