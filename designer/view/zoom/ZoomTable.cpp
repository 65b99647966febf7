/*
 * Finds a factor by the command's offset from the first table command, and steps upwards through
 * the same table.
 */
#include "designer/view/zoom/ZoomTable.h"

#include <cmath>

std::optional<double> ZoomTableFactor(unsigned command)
{
    if (command < kFirstZoomTableCommand || command >= kFirstZoomTableCommand + kZoomTable.size()) return std::nullopt;
    return kZoomTable[command - kFirstZoomTableCommand];
}

double NextZoomStep(double zoom)
{
    // From 1.2 the interval 1.0 to 1.5 gives 1.5; 8.0 and 0.05 lie in no interval and give 0.1.
    for (size_t i = 0; i + 1 < kZoomTable.size(); ++i)
        if (kZoomTable[i] <= zoom && zoom < kZoomTable[i + 1]) return kZoomTable[i + 1];
    return kZoomTable.front();
}

// A small tolerance keeps factors such as 0.29 (29.000000000000004 %) at their percent.
int ZoomPercent(double zoom) { return static_cast<int>(std::trunc(zoom * 100 + 1e-9)); }
