#pragma once
// The installed font with glyph outlines that best draws a character, for characters whose
// usual font has only bitmaps (colour emoji) and so cannot travel in a PDF: fontconfig's
// ranking of the fonts that have the character, closest to the run's family first, fonts
// of colour or bitmaps left out.

#include <functional>
#include <string>

namespace pdf {

// The first family in that ranking that accept takes; empty when there is none.
std::string OutlineFamilyFor(char32_t ch, const std::string& family,
                             const std::function<bool(const std::string&)>& accept);

} // namespace pdf
