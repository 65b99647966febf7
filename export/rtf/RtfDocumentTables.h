#pragma once
// The document's font and colour tables: objects' own fonts and colours are entered here
// and renumbered to their position. They live as long as the filter object, so a second
// document written by the same filter starts with the entries of the first.

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace richlet {

class RtfDocumentTables {
public:
    // The font's 0-based number, appending the description ("\fswiss\fcharset0 Arial")
    // when it is new. Descriptions compare byte for byte.
    int FontNumber(const std::string& description);
    // The colour's 1-based number (0 is the automatic colour), appending it when new.
    int ColourNumber(int red, int green, int blue);
    // The same for a colour value with red in the low byte.
    int ColourNumberOf(int32_t colour);

    bool HasFonts() const { return !m_fonts.empty(); }
    bool HasColours() const { return !m_colours.empty(); }
    // "{\fonttbl{\f0...;}CR LF...}" and "{\colortbl;\red..\green..\blue..;...}".
    std::string FontTableText() const;
    std::string ColourTableText() const;

private:
    // In table order, with an index from each entry to its position: an object's text may
    // bring many thousands of fonts, each looked up once.
    std::vector<std::string> m_fonts;
    std::unordered_map<std::string, int> m_fontIndex;
    std::vector<std::array<int, 3>> m_colours;
    std::map<std::array<int, 3>, int> m_colourIndex;
};

} // namespace richlet
