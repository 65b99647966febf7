#pragma once
// Add Variable / Edit Variable: a variable's name, kind and decimals. Names are ASCII
// letters, digits and "_", unique in the variable list.

#include "formula/CHelpDialog.h"

class QCheckBox;
class QLineEdit;
class QSpinBox;

namespace formula {

class CFormulaBase;
class FormulaSet;

class CEditVariableDlg : public CHelpDialog {
public:
    static constexpr int kTemplateId = 403;
    static constexpr int kNumberId = 1007;
    static constexpr int kDecimalsId = 1009;
    static constexpr int kNameId = 1012;
    static constexpr int kMaxDecimals = 32;

    // edited is null when adding; typeChangeable lets the user choose Number or String.
    CEditVariableDlg(const FormulaSet& set, const CFormulaBase* edited, std::string name, bool number, int decimals,
                     bool typeChangeable, QWidget* parent = nullptr);
    int DoModal() { return CHelpDialog::DoModal("CEditVariableDlg"); }

    const std::string& Name() const { return m_name; }
    bool IsNumber() const { return m_number; }
    int Decimals() const { return m_decimals; }

    // True for a name of ASCII letters, digits and "_" only.
    static bool IsValidName(const std::string& name);

protected:
    bool ExchangeData() override;

private:
    void UpdateDecimals();

    const FormulaSet& m_set;
    const CFormulaBase* m_edited;
    QCheckBox* m_numberBox;
    QSpinBox* m_decimalsBox;
    QLineEdit* m_nameEdit;
    std::string m_name;
    bool m_number;
    int m_decimals;
};

} // namespace formula
