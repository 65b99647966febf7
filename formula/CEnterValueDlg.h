/*
 * Declares a small dialog that takes a constant's text and kind in its constructor and hands the
 * edited pair back through two getters.
 */
#pragma once
// Enter Value: the text and kind of a constant.

#include "formula/CHelpDialog.h"

class QCheckBox;
class QLineEdit;

namespace formula {

class CEnterValueDlg : public CHelpDialog {
public:
    static constexpr int kTemplateId = 402;
    static constexpr int kValueId = 1005;
    static constexpr int kNumberId = 1007;

    CEnterValueDlg(std::string value, bool number, QWidget* parent = nullptr);
    int DoModal() { return CHelpDialog::DoModal("CEnterValueDlg"); }

    // Returns the constructor's text until ExchangeData has run, and a reference that lasts as
    // long as the dialog.
    const std::string& Value() const { return m_value; }
    bool IsNumber() const { return m_number; }

protected:
    bool ExchangeData() override;

private:
    QLineEdit* m_valueEdit;
    QCheckBox* m_numberBox;
    std::string m_value;
    bool m_number;
};

} // namespace formula
