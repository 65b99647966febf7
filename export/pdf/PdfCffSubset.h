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
    bool whole = false;   // the program is the whole font, not a subset
    // The CID that shows each asked-for glyph in the program.
    std::vector<uint16_t> cids;
    std::string fault; // why program is empty
};

// glyphs[0] should be the missing glyph, 0.
CffSubset SubsetCff(const FontTableSource& tables, const std::vector<uint16_t>& glyphs);

// The whole font program, for a font whose subset could not be made although its outlines
// as a whole were read (a damaged glyph): every glyph's CID by its charset.
CffSubset WholeCff(const FontTableSource& tables, const std::vector<uint16_t>& glyphs);

// Why the font's CFF outlines cannot travel in a PDF, empty when they can: a font whose CFF
// program the subsetter or the charset reader refuses as a whole (its charset names more
// glyphs than there are, its glyph counts disagree, it has no font dictionaries...) would
// reach a reader without outlines, however well the screen draws it. Asked before any text
// is written in the font, so that the text can go out in another.
std::string CffEmbeddingFault(const FontTableSource& tables);

} // namespace pdf
