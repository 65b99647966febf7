#pragma once
// The character scale of text: a percentage from 33 to 300, typed or stepped with the
// spin button. The opener gives the current scale and reads it back after IDOK.

#include "designer/pages/CQorDialog.h"

class CTextPercentDlg : public CQorDialog {
public:
    static constexpr int kPercentEdit = 1010;
    static constexpr int kPercentSpin = 1011;
    static constexpr UINT kMinPercent = 33;
    static constexpr UINT kMaxPercent = 300;

    explicit CTextPercentDlg(plat::HWND parent = nullptr);

    UINT m_percent = 100;

protected:
    void BuildControls(QDialog* dialog) override;
    bool OnOK() override;
};
