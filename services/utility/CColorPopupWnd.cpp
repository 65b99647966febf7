/*
 * Sets up the shared colour grid with its own table, layout and default caption, and adds
 * arrow-key movement.
 */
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
    // NoItem is -1, which GridNeighbour would turn into -2 on VK_LEFT.
    if (hot < 0) return 0;
    return GridNeighbour(virtualKey, hot, LastItem + 1, Columns);
}
