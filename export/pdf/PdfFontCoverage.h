#pragma once
// Which installed font draws each character of a text: the run's own face where it has the
// character, else the family that Qt's font matching (through fontconfig) falls back to, as
// painted and printed text does. Only a family with outlines that can be embedded (TrueType
// or CFF) is taken; where Qt draws with a font of bitmaps alone (colour emoji), the best
// installed outline font that has the character draws it instead. A character no such font
// has stays with the face and shows its missing glyph. Answers are kept for the document.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

class QRawFont;

namespace pdf {

// The kind of glyph outlines a font has; only outlines can be embedded.
enum class Outlines { None, TrueType, Cff };

class PdfFontCoverage {
public:
    PdfFontCoverage();
    ~PdfFontCoverage();

    // The text (UTF-8) in pieces of one face each, in order: the given face, or the family
    // that draws the piece's characters instead.
    std::vector<std::pair<std::string, std::string>> Split(const std::string& face, bool bold, bool italic,
                                                           std::string_view utf8);
    // Whether a font with outlines draws the character in the face's stead where it lacks it.
    bool HasOutlinesFor(const std::string& face, bool bold, bool italic, char32_t ch);
    void Clear();
    Outlines OutlinesOf(const QRawFont& font);
    // The outlines of the font a face, weight and slant draw with.
    Outlines OutlinesOf(const std::string& face, bool bold, bool italic);

private:
    struct Face;
    Face& FaceOf(const std::string& face, bool bold, bool italic);
    // The family that draws a character the face lacks, or the face itself.
    std::string DrawnBy(Face& own, const std::string& face, char32_t ch);

    std::map<std::tuple<std::string, bool, bool>, std::unique_ptr<Face>> m_faces;
    std::map<std::pair<std::string, std::string>, Outlines> m_outlines; // by family and style
};

} // namespace pdf
