#pragma once
// The view's fixed zoom factors, addressed by the commands ID_ZOOM_10 to ID_ZOOM_800 in order, and the
// zoom step that walks through them.

#include "resources/panelry/api/CommandIds.h"

#include <array>
#include <optional>

inline constexpr unsigned kFirstZoomTableCommand = ID_ZOOM_10;
inline constexpr std::array<double, 11> kZoomTable = {0.1, 0.25, 0.5, 0.75, 1.0, 1.5, 2.0, 3.0, 4.0, 6.0, 8.0};

// The table factor of a zoom table command; nothing for other commands.
std::optional<double> ZoomTableFactor(unsigned command);
// The factor after a zoom step from zoom: the first table factor above the interval holding
// it, wrapping to the smallest from the largest (or from outside the table).
double NextZoomStep(double zoom);
// A factor as a whole percent, truncated.
int ZoomPercent(double zoom);
