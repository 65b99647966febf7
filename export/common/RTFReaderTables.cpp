// The font and colour tables, each read in a pass of its own before the text.

#include "export/common/RTFReader.h"

#include "platform/core/CodePage.h"
#include "platform/richtext/RtfCharset.h"
#include "platform/richtext/RtfTokenizer.h"

#include <algorithm>

namespace objectrtf {

namespace {

using plat::RtfToken;

// The tables are read before the text, as words: \uN has no meaning in them.
plat::RtfTokenizer TableTokens(std::string_view rtf)
{
    return plat::RtfTokenizer(rtf, {.maxDepth = RTFReader::kMaxDepth, .unicode = false});
}

constexpr const char* kFallbackFace = "Arial";

std::string Trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// One entry of the font table as it is read: its name's bytes are decoded in the code page
// its own \fcharset names, which comes before the name.
struct FontEntryReader {
    RtfFont font;
    std::string escaped; // \'xx bytes not yet decoded

    void Flush(uint32_t documentCodePage)
    {
        if (escaped.empty()) return;
        font.name += plat::CodePageToUtf8(escaped, plat::CodePageOfRtfCharset(font.charset, documentCodePage));
        escaped.clear();
    }
};

} // namespace

void RTFReader::ReadFontTable(std::string_view rtf)
{
    m_fonts.clear();
    m_documentCodePage = 0;
    plat::RtfTokenizer lexer = TableTokens(rtf);
    int depth = 0;
    int tableDepth = -1; // the depth of the group holding \fonttbl
    FontEntryReader entry;
    const auto codePage = [this] { return m_documentCodePage ? m_documentCodePage : plat::SystemCodePage(); };
    const auto finish = [&] {
        entry.Flush(codePage());
        entry.font.name = Trimmed(entry.font.name);
        if (!entry.font.name.empty()) m_fonts.push_back(entry.font);
        entry = FontEntryReader{};
    };
    for (RtfToken token = lexer.Next(); token.kind != RtfToken::End && token.kind != RtfToken::Error;
         token = lexer.Next()) {
        // Only the table's own level and its entries' groups count; deeper groups ({\*\panose},
        // {\*\falt}) are not part of a name.
        const bool inEntry = tableDepth >= 0 && (depth == tableDepth || depth == tableDepth + 1);
        switch (token.kind) {
        case RtfToken::GroupOpen:
            ++depth;
            if (tableDepth >= 0 && depth == tableDepth + 1) entry = FontEntryReader{};
            break;
        case RtfToken::GroupClose:
            // A name that lacks its ";" still counts.
            if (tableDepth >= 0 && (depth == tableDepth || depth == tableDepth + 1)) finish();
            if (depth == tableDepth) {
                if (m_fonts.empty()) m_fonts.push_back({0, 1, kFallbackFace});
                return;
            }
            --depth;
            break;
        case RtfToken::Word:
            if (tableDepth < 0) {
                if (token.name == "ansicpg" && token.hasParameter && token.parameter > 0)
                    m_documentCodePage = static_cast<uint32_t>(token.parameter);
                else if (token.name == "fonttbl") tableDepth = depth;
            } else if (inEntry && token.hasParameter) {
                if (token.name == "f") entry.font.number = token.parameter;
                else if (token.name == "fcharset") entry.font.charset = token.parameter;
            }
            break;
        case RtfToken::HexByte:
            if (inEntry) entry.escaped += static_cast<char>(token.byte);
            break;
        case RtfToken::Text:
            if (!inEntry) break;
            for (const char c : token.text) {
                const auto byte = static_cast<unsigned char>(c);
                if (byte == ';') {
                    finish();
                    continue;
                }
                entry.Flush(codePage());
                if (m_inputIsUtf8 || byte < 0x80) entry.font.name += c;
                else entry.escaped += c;
            }
            break;
        default: break;
        }
    }
    // No table, or one that never closes: the text still shows, in the fallback face.
    if (m_fonts.empty()) m_fonts.push_back({0, 1, kFallbackFace});
}

void RTFReader::ReadColourTable(std::string_view rtf)
{
    const RtfColour automatic{m_defaultColour & 0xFF, (m_defaultColour >> 8) & 0xFF, (m_defaultColour >> 16) & 0xFF};
    m_colours.clear();
    plat::RtfTokenizer lexer = TableTokens(rtf);
    int depth = 0;
    int tableDepth = -1;
    RtfColour entry;
    bool entryHasComponent = false;
    for (RtfToken token = lexer.Next(); token.kind != RtfToken::End && token.kind != RtfToken::Error;
         token = lexer.Next()) {
        if (token.kind == RtfToken::GroupOpen) {
            ++depth;
        } else if (token.kind == RtfToken::GroupClose) {
            if (depth == tableDepth) break;
            --depth;
        } else if (token.kind == RtfToken::Word && tableDepth < 0) {
            if (token.name == "colortbl") tableDepth = depth;
        } else if (token.kind == RtfToken::Word && depth == tableDepth && token.hasParameter) {
            const int32_t value = std::clamp(token.parameter, 0, 255);
            if (token.name == "red") entry.red = value;
            else if (token.name == "green") entry.green = value;
            else if (token.name == "blue") entry.blue = value;
            else continue;
            entryHasComponent = true;
        } else if (token.kind == RtfToken::Text && depth == tableDepth) {
            // An entry without components is the automatic colour: the text's default.
            for (const char c : token.text) {
                if (c != ';') continue;
                m_colours.push_back(entryHasComponent ? entry : automatic);
                entry = RtfColour{};
                entryHasComponent = false;
            }
        }
    }
    if (m_colours.empty()) m_colours.push_back(automatic);
}

} // namespace objectrtf
