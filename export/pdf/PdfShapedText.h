#pragma once
// The text operators of a shaped line: every glyph at the place shaping gave it, in a
// composite font of the installed font it comes from, with codes that read back as the
// characters the glyph shows. Glyphs of a font that cannot be embedded go out as their
// characters instead.

#include "export/pdf/PdfShapedLine.h"

#include <string>
#include <vector>

namespace pdf {

class PdfFontList;

// Operators inside a text object whose origin is the line's start; colours are each run's
// colour operator.
std::string ShapedTextOperators(PdfFontList& fonts, const ShapedLine& line, const std::vector<LineRun>& runs,
                                const std::vector<std::string>& colours);

} // namespace pdf
