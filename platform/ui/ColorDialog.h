#pragma once
// The colour dialog, run through the dialog hook under the kind "color".

#include "platform/com/ComBase.h"
#include "platform/ui/Handles.h"

#include <array>

namespace plat {

enum : DWORD { CC_RGBINIT = 0x01, CC_FULLOPEN = 0x02, CC_PREVENTFULLOPEN = 0x04, CC_ANYCOLOR = 0x100 };

class ColorDialog {
public:
    HWND owner = nullptr;
    // The colour shown first (with CC_RGBINIT) and the chosen one afterwards (0x00BBGGRR).
    COLORREF color = 0;
    DWORD flags = CC_RGBINIT;
    // The user's sixteen custom colours, kept by the caller between runs.
    std::array<COLORREF, 16> customColors{};

    // IDOK with color filled, or IDCANCEL.
    int DoModal();
};

} // namespace plat
