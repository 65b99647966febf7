#pragma once
// How many parts a table cell is split into (2..100) and in which direction.

#include "designer/pages/CQorDialog.h"

class CCellCountDlg : public CQorDialog {
public:
    explicit CCellCountDlg(plat::HWND parent = nullptr);

    UINT m_count = 2;
    // Passed to the split as its direction: non-zero side by side.
    BOOL m_direction = TRUE;

protected:
    void BuildControls(QDialog* dialog) override;
    bool OnOK() override;
};
