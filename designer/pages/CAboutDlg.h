/*
 * Declares a dialog whose contents are put together in its BuildControls override.
 */
#pragma once
// The about box.

#include "designer/pages/CQorDialog.h"

class CAboutDlg : public CQorDialog {
public:
    explicit CAboutDlg(plat::HWND parent = nullptr);

protected:
    void BuildControls(QDialog* dialog) override;
};
