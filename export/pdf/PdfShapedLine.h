#pragma once
// A line of text shaped and ordered as Qt lays it out for the screen: its runs' characters
// become the glyphs of the installed fonts (joined, with ligatures, in the bidirectional
// order of the line's paragraph direction), each with its place and the characters it shows,
// so the writer can draw what the screen draws and a reader can still copy the text.

#include <QRawFont>

#include <cstddef>
#include <string>
#include <vector>

namespace pdf {

// One run of the line as its RTF gives it.
struct LineRun {
    std::string face;
    bool bold = false;
    bool italic = false;
    int size = 0;     // points
    std::string text; // UTF-8
};

struct ShapedGlyph {
    uint16_t glyph = 0;
    double x = 0; // points right of the line's start
    double y = 0; // points below the line's baseline
    // The characters the glyph shows, in the order they are drawn (reversed for a glyph of
    // right-to-left text); empty for a further glyph of characters an earlier glyph shows.
    std::u32string text;
};

// Glyphs of one run and one font, left to right.
struct ShapedPiece {
    size_t run = 0;
    QRawFont font;
    bool ownFace = true; // the font is the run face's own, not one drawing in its stead
    std::vector<ShapedGlyph> glyphs;
};

struct ShapedLine {
    std::vector<ShapedPiece> pieces; // left to right
    double width = 0;                // points
};

ShapedLine ShapeLine(const std::vector<LineRun>& runs, bool rightToLeft);

} // namespace pdf
