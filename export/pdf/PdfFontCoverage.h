#pragma once
// Which installed font draws each character of a text: the run's own face where it has the
// character, else the family that Qt's font matching (through fontconfig) falls back to, as
// painted and printed text does. Only a family with outlines that can be embedded (TrueType
// or CFF) is taken; where Qt draws with a font of bitmaps alone (colour emoji), the best
// installed outline font that has the character draws it instead. A face whose own font
// cannot be embedded (bitmaps alone, or CFF outlines a reader could not read, which the
// screen may still draw) gives its text to the system's fallback face. A character no such
// font has stays with the face and shows its missing glyph. Answers are kept for the
// document.

#include <map>
#include <memory>
#include <set>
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
    // The outlines that can be embedded: None for CFF outlines that could not be (logged).
    Outlines OutlinesOf(const QRawFont& font);
    // The outlines of the font a face, weight and slant draw with.
    Outlines OutlinesOf(const std::string& face, bool bold, bool italic);
    // The families whose CFF outlines could not be embedded, so that other fonts drew their
    // text, in the order they were met.
    const std::vector<std::string>& Replaced() const { return m_replaced; }

private:
    struct Face;
    Face& FaceOf(const std::string& face, bool bold, bool italic);
    // Another font draws text that font would have drawn: counted when its CFF outlines
    // could not be embedded (a font of bitmaps alone is replaced as a matter of course).
    void NoteReplaced(const QRawFont& font);
    // The family that draws a character the face lacks, or the face itself.
    std::string DrawnBy(Face& own, const std::string& face, char32_t ch);

    std::map<std::tuple<std::string, bool, bool>, std::unique_ptr<Face>> m_faces;
    std::map<std::pair<std::string, std::string>, Outlines> m_outlines; // by family and style
    std::set<std::string> m_damaged; // families whose CFF outlines cannot be embedded
    std::vector<std::string> m_replaced;
};

} // namespace pdf
