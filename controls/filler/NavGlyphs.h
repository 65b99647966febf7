#pragma once
// The navigation buttons' glyphs (50 x 20): five 10 x 10 glyphs, enabled in the top row,
// disabled in the bottom row, glyph i for button 10004 + i; drawn in the system colours.

#include <QImage>

namespace filler {

const QImage& NavGlyphs();

} // namespace filler
