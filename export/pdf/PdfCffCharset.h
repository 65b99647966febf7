#pragma once
// How a CFF font program names its glyphs: a CID-keyed font (one whose top dictionary
// carries a registry, ordering and supplement) reaches each glyph by the CID its charset
// gives it, and a PDF text's codes have to name those CIDs.

#include <cstdint>
#include <string_view>
#include <vector>

namespace pdf {

struct CffCharset {
    bool cidKeyed = false;
    // The CID of each glyph, glyph 0 first, when the font is CID-keyed and its charset could
    // be read; empty otherwise.
    std::vector<uint16_t> cids;
};

// Reads a CFF table's charset; bytes that are no CFF table give an empty answer.
CffCharset ReadCffCharset(std::string_view cff);

} // namespace pdf
