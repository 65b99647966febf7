#pragma once
// The form password: typed masked (at most 14 bytes) and confirmed in a second dialog, or
// no password at all. Passwords are never logged or shown.

#include "designer/pages/CQorDialog.h"

#include <array>
#include <string>

class CPasswordDlg : public CQorDialog {
public:
    explicit CPasswordDlg(plat::HWND parent = nullptr);

    std::string m_password;
    BOOL m_noPassword = FALSE;

protected:
    void BuildControls(QDialog* dialog) override;
    bool OnOK() override;
};

class CPasswordConfirmDlg : public CQorDialog {
public:
    explicit CPasswordConfirmDlg(plat::HWND parent = nullptr);

    std::string m_confirmation;

protected:
    void BuildControls(QDialog* dialog) override;
    bool OnOK() override;
};

// What the opener stores after OK: the no-password flag (1 also for an empty password) and
// the 14-byte password record, zero-padded, with no terminator when it is full.
struct StoredPassword {
    int32_t noPassword = 1;
    std::array<char, 14> record{};
};
StoredPassword ToStoredPassword(const std::string& password, BOOL noPassword);
