#include "services/utility/CColorPopupWnd.h"

#include "platform/ui/VirtualKeys.h"
#include "services/utility/SwatchPictures.h"

namespace {

constexpr uint32_t MoreColorsId = 40101;
constexpr int LastItem = 39;

} // namespace

CColorPopupWnd::CColorPopupWnd()
    : CColorGridPopupWnd(ColorTable().data(), static_cast<int>(ColorTable().size()), 7, {5, 105, 153, 130},
                         MoreColorsId, &ColorSwatchPicture)
{
}

int CColorPopupWnd::NextItem(int virtualKey, int hot) const
{
    if (hot < 0) return 0;
    switch (virtualKey) {
    case plat::VK_LEFT:
        if (hot == BottomButton) return LastItem;
        return hot == 0 ? BottomButton : hot - 1;
    case plat::VK_UP:
        if (hot == BottomButton) return LastItem;
        return hot >= Columns ? hot - Columns : BottomButton;
    case plat::VK_RIGHT:
        if (hot == BottomButton) return 0;
        return hot == LastItem ? BottomButton : hot + 1;
    case plat::VK_DOWN:
        if (hot == BottomButton) return 0;
        return hot < LastItem + 1 - Columns ? hot + Columns : BottomButton;
    default: return hot;
    }
}
