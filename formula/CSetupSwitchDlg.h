#pragma once
// Setup Switch: the number of CASE branches of a SWITCH, 1 to 64.

#include "formula/CHelpDialog.h"

class QSpinBox;

namespace formula {

class CSetupSwitchDlg : public CHelpDialog {
public:
    static constexpr int kTemplateId = 404;
    static constexpr int kCountId = 1007;
    static constexpr int kMaxCases = 64;

    explicit CSetupSwitchDlg(int caseCount, QWidget* parent = nullptr);
    int DoModal() { return CHelpDialog::DoModal("CSetupSwitchDlg"); }
    int CaseCount() const { return m_caseCount; }

protected:
    bool ExchangeData() override;

private:
    // The edit with its up-down arrows, 1 to 64.
    QSpinBox* m_countBox;
    int m_caseCount;
};

} // namespace formula
