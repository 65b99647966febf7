// The font and colour tables, read before the text.

#include "export/common/RTFReader.h"

#include "platform/core/CodePage.h"
#include "platform/richtext/RtfTables.h"

namespace objectrtf {

namespace {

constexpr const char* kFallbackFace = "Arial";

std::string Trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

} // namespace

void RTFReader::ReadTables(std::string_view rtf)
{
    const plat::RtfTables tables = plat::ReadRtfTables(rtf, kMaxDepth, {.plainIsUtf8 = m_inputIsUtf8});
    m_documentCodePage = tables.codePage;
    const uint32_t documentCodePage = m_documentCodePage ? m_documentCodePage : plat::SystemCodePage();

    m_fonts.clear();
    for (const plat::RtfFontEntry& entry : tables.fonts) {
        // A name's bytes are in the code page of its own character set.
        const int32_t charset = entry.charset < 0 ? 1 : entry.charset;
        std::string name = Trimmed(plat::RtfFontNameUtf8(entry, documentCodePage));
        if (!name.empty()) m_fonts.push_back({entry.number, charset, std::move(name)});
    }
    // No table, or one without a named font: the text still shows, in the fallback face.
    if (m_fonts.empty()) m_fonts.push_back({0, 1, kFallbackFace});

    // An entry without components is the automatic colour: the text's default.
    const RtfColour automatic{m_defaultColour & 0xFF, (m_defaultColour >> 8) & 0xFF, (m_defaultColour >> 16) & 0xFF};
    m_colours.clear();
    for (const plat::RtfColourEntry& entry : tables.colours)
        m_colours.push_back(entry.automatic ? automatic : RtfColour{entry.red, entry.green, entry.blue});
    if (m_colours.empty()) m_colours.push_back(automatic);
}

} // namespace objectrtf
