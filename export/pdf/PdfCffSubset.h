#pragma once
// An OpenType font with CFF outlines (as the Noto CJK collection has) cut down to the glyphs
// a document shows, with HarfBuzz's subsetter, for embedding as a CID font: a CID-keyed
// CFF program on its own, or any other CFF font as a whole OpenType file, whose glyphs a
// reader reaches by glyph number.

#include "export/pdf/PdfTrueTypeSubset.h"

#include <cstdint>
#include <string>
#include <vector>

namespace pdf {

struct CffSubset {
    std::string program;  // empty when the font has no CFF outlines or could not be subset
    bool bareCff = false; // program is a CID-keyed CFF table; otherwise an OpenType file
    // The CID that shows each asked-for glyph in the program.
    std::vector<uint16_t> cids;
};

// glyphs[0] should be the missing glyph, 0.
CffSubset SubsetCff(const FontTableSource& tables, const std::vector<uint16_t>& glyphs);

} // namespace pdf
