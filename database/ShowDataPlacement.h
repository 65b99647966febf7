#pragma once
// Where the Show data dialog was last closed, kept per user as five DWORDs under
// "Software\Karvatek Inc\ShowDBDlg\Options".

#include "platform/gdi/Geometry.h"

#include <cstdint>
#include <optional>

namespace ledgerly {

struct ShowDataPlacement {
    int32_t left = 0; // the window rectangle's top-left corner on the screen
    int32_t top = 0;
    int32_t width = 0;
    int32_t height = 0;
    bool maximized = false;
};

// The stored placement; nullopt unless all five values can be read.
std::optional<ShowDataPlacement> LoadShowDataPlacement();
// Writes all five values (creating the keys); silently skips when they cannot be written.
void SaveShowDataPlacement(const ShowDataPlacement& placement);
// The window rectangle moved left and up by what it passes the work area's right and bottom,
// then right and down by what its left and top lie below 0.
plat::Rect FitShowDataRect(plat::Rect window, const plat::Rect& workArea);

} // namespace ledgerly
