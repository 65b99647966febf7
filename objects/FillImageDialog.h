#pragma once
// The "Fill Image" dialog: where the picture of an image field comes from while the form
// is filled in. Each choice button ends the dialog with its own id.

#include "platform/ui/Handles.h"

class FillImageDialog {
public:
    enum : int { kChooseScanner = 18000, kChooseFile = 18001, kChooseNone = 18002 };
    // The modal hook sees runs of this dialog under this kind.
    static constexpr const char* kModalKind = "FillImageDialog";

    // canScan false shows the scan choice disabled (no scanner is present).
    FillImageDialog(plat::HWND owner, bool canScan) : m_owner(owner), m_canScan(canScan) {}

    // kChooseFile, kChooseScanner (only when it can scan), kChooseNone or IDCANCEL.
    int DoModal();

private:
    plat::HWND m_owner;
    bool m_canScan;
};
