#pragma once
// The bitmaps of the resource library: pixels as colour values (0x00BBGGRR), rows from the
// top, drawn here in code.

#include <cstdint>
#include <vector>

namespace vlxres {

struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
};

// Bitmap id, or null when the library has none: 400 the TrueType mark (14 x 14 on pure
// green), 401 the five shadow-position glyphs (75 x 15 on light grey), 402 the quarter,
// half and three-quarter fractions (21 x 9, black on light grey).
const Bitmap* FindBitmap(unsigned id);

} // namespace vlxres
