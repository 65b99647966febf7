/*
 * Scales dialog units to whole pixels, dropping fractions: 50 by 14 units gives 87 by 26.
 */
#include "platform/ui/DialogUnits.h"

namespace plat {

QRect FromDialogUnits(int x, int y, int width, int height)
{
    auto px = [](int units) { return units * 7 / 4; };
    auto py = [](int units) { return units * 15 / 8; };
    return {px(x), py(y), px(width), py(height)};
}

} // namespace plat
