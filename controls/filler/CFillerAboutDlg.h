#pragma once
// The control's About box (dialog 230): the control's name and version over an OK button.
// Run modally through the dialog hook under the kind "CFillerAboutDlg".

#include "platform/ui/Handles.h"

class CFillerAboutDlg {
public:
    static constexpr int kDialogId = 230;

    int DoModal(plat::HWND owner);
};
