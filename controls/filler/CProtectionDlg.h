#pragma once
// The Protection dialog (234): the old password, a new one and its confirmation, each at
// most 14 bytes of UTF-8 in a masked edit. Run modally through the dialog hook under the
// kind "CProtectionDlg"; a hook answers it through Accept and returns IDOK when it took.

#include "platform/ui/Handles.h"

#include <string>

class CProtectionDlg {
public:
    static constexpr int kDialogId = 234;
    static constexpr size_t kMaxBytes = 14;

    explicit CProtectionDlg(std::string current) : m_current(std::move(current)) {}

    int DoModal(plat::HWND owner);
    // What OK does with the three texts: a wrong old password or unequal new ones show
    // their message and return false (the dialog stays open); otherwise the new password
    // is taken, the success message shown and true returned.
    bool Accept(const std::string& oldText, const std::string& newText, const std::string& confirmText,
                plat::HWND owner = nullptr);

    const std::string m_current;
    std::string m_new;
};
