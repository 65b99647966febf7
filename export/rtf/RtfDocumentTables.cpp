/*
 * Gives each distinct font and colour one number in order of first use and renders both lists as
 * RTF tables. The vectors hold the order and the maps find an entry again, so each pair must grow
 * together.
 */
#include "export/rtf/RtfDocumentTables.h"

namespace richlet {

int RtfDocumentTables::FontNumber(const std::string& description)
{
    const auto [at, added] = m_fontIndex.try_emplace(description, static_cast<int>(m_fonts.size()));
    if (added) m_fonts.push_back(description);
    return at->second;
}

int RtfDocumentTables::ColourNumber(int red, int green, int blue)
{
    const std::array<int, 3> colour{red, green, blue};
    // The first colour entered gets 1, the next new one 2.
    const auto [at, added] = m_colourIndex.try_emplace(colour, static_cast<int>(m_colours.size()) + 1);
    if (added) m_colours.push_back(colour);
    return at->second;
}

int RtfDocumentTables::ColourNumberOf(int32_t colour)
{
    const auto value = static_cast<uint32_t>(colour);
    // 0x00FF8040 gives red 64, green 128, blue 255; the top byte is ignored.
    return ColourNumber(value & 0xff, (value >> 8) & 0xff, (value >> 16) & 0xff);
}

std::string RtfDocumentTables::FontTableText() const
{
    std::string text = "{\\fonttbl";
    for (size_t i = 0; i < m_fonts.size(); ++i) text += "{\\f" + std::to_string(i) + m_fonts[i] + ";}\r\n";
    return text + "}";
}

std::string RtfDocumentTables::ColourTableText() const
{
    std::string text = "{\\colortbl;";
    for (const auto& c : m_colours)
        text +=
            "\\red" + std::to_string(c[0]) + "\\green" + std::to_string(c[1]) + "\\blue" + std::to_string(c[2]) + ";";
    return text + "}";
}

} // namespace richlet
