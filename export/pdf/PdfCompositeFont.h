#pragma once
// A composite font for text beyond Windows-1252: a Type 0 font with two-byte codes, a
// descendant font with its widths and an embedded subset of the installed font, and a map
// from codes back to Unicode, so the text can be copied and searched. A TrueType font's
// glyphs are numbered by the codes; a CFF font's glyphs are reached by their CIDs, through a
// map from the codes to those.

#include "export/pdf/PdfFontList.h"

namespace pdf {

class PdfDocument;

// Writes the entry's objects at its object numbers; index is its resource name number.
void WriteCompositeFont(PdfDocument& document, const FontListEntry& entry, int index);

} // namespace pdf
