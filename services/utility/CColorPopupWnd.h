#pragma once
// The colour picker: 40 colours in 8 columns and a "More Colors..." button.

#include "services/utility/CColorGridPopupWnd.h"

class CColorPopupWnd : public CColorGridPopupWnd {
public:
    static constexpr int Width = 158;
    static constexpr int Height = 134;

    CColorPopupWnd();
    int NextItem(int virtualKey, int hot) const override;
};
