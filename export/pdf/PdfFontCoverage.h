#pragma once
// Which installed font draws each character of a text: the run's own face where it has the
// character, else the family that Qt's font matching (through fontconfig) falls back to, as
// painted and printed text does. Answers are kept for the document.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace pdf {

class PdfFontCoverage {
public:
    PdfFontCoverage();
    ~PdfFontCoverage();

    // The text (UTF-8) in pieces of one face each, in order: the given face, or the family
    // that draws the piece's characters instead. A character no font has stays with the face.
    std::vector<std::pair<std::string, std::string>> Split(const std::string& face, bool bold, bool italic,
                                                           std::string_view utf8);
    void Clear();

private:
    struct Face;
    Face& FaceOf(const std::string& face, bool bold, bool italic);

    std::map<std::tuple<std::string, bool, bool>, std::unique_ptr<Face>> m_faces;
};

} // namespace pdf
