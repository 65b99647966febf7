#pragma once
// The name of a new formula; OK is enabled only while the name is not empty.

#include "formula/CHelpDialog.h"

class QLineEdit;

namespace formula {

struct FormulaNameRequest;

class CFormulaNameDlg : public CHelpDialog {
public:
    static constexpr int kTemplateId = 405;
    static constexpr int kNameId = 1015;

    explicit CFormulaNameDlg(QWidget* parent = nullptr);
    const std::string& Name() const { return m_name; }

protected:
    bool ExchangeData() override;

private:
    QLineEdit* m_nameEdit;
    std::string m_name;
};

// Asks for a new formula's name (the runner behind "formula-name").
int AskFormulaName(FormulaNameRequest& request);

} // namespace formula
