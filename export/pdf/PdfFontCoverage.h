#pragma once
// Which installed font draws each character of a text: the run's own face where it has the
// character, else the family that Qt's font matching (through fontconfig) falls back to, as
// painted and printed text does. Only a family with TrueType outlines is taken, as only
// those are embedded; a character no such family has stays with the face and shows its
// missing glyph. Answers are kept for the document.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

class QRawFont;

namespace pdf {

class PdfFontCoverage {
public:
    PdfFontCoverage();
    ~PdfFontCoverage();

    // The text (UTF-8) in pieces of one face each, in order: the given face, or the family
    // that draws the piece's characters instead.
    std::vector<std::pair<std::string, std::string>> Split(const std::string& face, bool bold, bool italic,
                                                           std::string_view utf8);
    void Clear();
    // Whether the font's family has TrueType outlines, which can be embedded.
    bool HasTrueTypeOutlines(const QRawFont& font);

private:
    struct Face;
    Face& FaceOf(const std::string& face, bool bold, bool italic);

    std::map<std::tuple<std::string, bool, bool>, std::unique_ptr<Face>> m_faces;
    std::map<std::string, bool> m_outlines; // by family
};

} // namespace pdf
