#pragma once
// The text operators of a shaped line: every glyph at the place shaping gave it, in a
// composite font of the installed font it comes from, with codes that read back as the
// characters the glyph shows. Glyphs of a font that cannot be embedded go out as their
// characters in fonts that can, or, where no installed font has outlines for them, as
// pictures over their characters written invisibly, which still read back.

#include "export/pdf/PdfGlyphPictures.h"
#include "export/pdf/PdfShapedLine.h"

#include <string>
#include <vector>

namespace pdf {

class PdfFontList;

// Operators inside a text object whose origin is the line's start; colours are each run's
// colour operator. Glyphs to draw as pictures are added to pictures.
std::string ShapedTextOperators(PdfFontList& fonts, const ShapedLine& line, const std::vector<LineRun>& runs,
                                const std::vector<std::string>& colours, std::vector<GlyphPicture>& pictures);

} // namespace pdf
