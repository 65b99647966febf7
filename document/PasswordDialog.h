#pragma once
// The password entry dialog (dialog 204, "Password"): one masked edit that takes at most
// the 14 characters of a password record. Run modally through the dialog hook under the
// kind "CFormPasswordDlg"; a hook answers it by filling text and returning IDOK.

#include "platform/ui/Handles.h"
#include "resources/panelry/api/CommandIds.h"

#include <string>

class CFormPasswordDlg {
public:
    static constexpr int kDialogId = 204;
    static constexpr int kHelpId = 204;
    static constexpr int kEditId = 1031;
    static constexpr int kHelpCommand = ID_HELP;
    // The edit takes no more characters than a password record holds.
    static constexpr int kMaxLength = 14;

    CFormPasswordDlg() = default;

    // IDOK with the entry in text, or IDCANCEL.
    int DoModal(plat::HWND owner);
    // Opens the help file (the designer's, else the filler's); nothing when neither exists.
    static void ShowHelp();

    // The entered text, empty at construction.
    std::string text;
};
