#pragma once
// A TrueType font cut down to the glyphs a document shows, for embedding: the glyphs kept
// in the order asked for (the components of composite glyphs after them), with the tables a
// PDF reader draws from (head, hhea, maxp, hmtx, loca, glyf and the hinting tables).

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pdf {

// The bytes of an installed font's table by its four-letter tag; empty when it has none.
using FontTableSource = std::function<std::string(std::string_view tag)>;

struct TrueTypeSubset {
    std::string font;          // the font file; empty when the font has no TrueType outlines
    std::vector<int> advances; // of each asked-for glyph, in thousandths of an em
    int box[4] = {};           // left, bottom, right, top, in thousandths of an em
    int ascent = 0;            // likewise
    int descent = 0;
    int capHeight = 0;
    int italicAngle = 0; // degrees
    bool fixedPitch = false;
};

// New glyph i is glyphs[i] of the font; a glyph the font does not have is kept empty.
TrueTypeSubset SubsetTrueType(const FontTableSource& tables, const std::vector<uint16_t>& glyphs);

// A subset's six-letter name tag, the same for the same glyphs.
std::string SubsetTag(const std::vector<uint16_t>& glyphs);

} // namespace pdf
