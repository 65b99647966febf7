#pragma once
// Glyphs that no installed outline font has and whose font has bitmaps alone (colour emoji)
// go into the PDF as pictures of the glyph drawn as the screen draws it, each with its
// coverage as a soft mask, so they show where text would otherwise show a missing glyph.

#include <QRawFont>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace pdf {

class PdfDocument;

struct GlyphPicture {
    QRawFont font;
    uint32_t glyph = 0;
    double x = 0; // points right of the line's start
    double y = 0; // points below the line's baseline
    int size = 0; // points
};

// Operators, outside any text object, that draw the glyphs in the text space the matrix
// (a b c d e f, in points) gives; the pictures are placed on the document's page.
std::string GlyphPictureOperators(PdfDocument& document, const std::vector<GlyphPicture>& glyphs,
                                  const std::array<double, 6>& matrix);

} // namespace pdf
