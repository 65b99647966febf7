/*
 * Looks up a mode's tool bar rows in a fixed table, with the screen width choosing between two
 * variants.
 */
#include "designer/shell/DefaultBarLayout.h"
#include "designer/model/FrameMessages.h"

namespace {

constexpr int kWideScreen = 1024;

} // namespace

std::vector<std::vector<int>> DefaultTopBarRows(int mode, int screenWidth)
{
    const bool wide = screenWidth >= kWideScreen;
    switch (mode) {
    case kModeNone: return {{kMainBar}};
    case kModeDesign:
        // In design mode 1024 pixels give two rows, 1023 give three.
        if (wide) return {{kStandardBar, kZoomBar}, {kTextBar}};
        return {{kStandardBar}, {kZoomBar}, {kTextBar}};
    case kModeFill:
        if (wide) return {{kFillBar, kRecordSetBar}};
        return {{kFillBar}, {kRecordSetBar}};
    default: return {};
    }
}
