#pragma once
// The cursors of the resource library, drawn here in code: pixels 0xAARRGGBB (alpha 0 is
// transparent), rows from the top, with their hot spot.

#include <cstdint>
#include <vector>

namespace vlxres {

struct Cursor {
    int width = 0;
    int height = 0;
    int hotX = 0;
    int hotY = 0;
    std::vector<uint32_t> pixels;
};

// Cursor id, or null when the library has none; each is 32 x 32. 500 zoom in and 501 zoom
// out (a magnifying glass with a plus or a minus, hot spot in the lens centre), 502 the hand
// that pans (hot spot in the palm), 503 the column-resize cursor (a split bar with arrows to
// the left and right, hot spot on the bar).
const Cursor* FindCursor(unsigned id);

} // namespace vlxres
