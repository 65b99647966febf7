#include "platform/richtext/RtfTables.h"

#include "platform/core/CodePage.h"
#include "platform/richtext/RtfCharset.h"
#include "platform/richtext/RtfKeywords.h"

#include <algorithm>
#include <utility>

namespace plat {

void RtfTableReader::Take(const RtfToken& token)
{
    const bool afterOpen = std::exchange(m_afterOpen, token.kind == RtfToken::GroupOpen);
    switch (token.kind) {
    case RtfToken::GroupOpen:
        ++m_depth;
        m_lastOpen = token.offset;
        break;
    case RtfToken::GroupClose: break;
    case RtfToken::Word:
        m_word = FindRtfWord(token.name).id;
        if (m_tables.fontTable.open == RtfTables::npos) {
            if (m_word == RtfWord::AnsiCodePage && token.hasParameter && token.parameter > 0)
                m_tables.codePage = static_cast<uint32_t>(token.parameter);
            else if (m_word == RtfWord::DefaultFont && token.hasParameter) m_tables.defaultFont = token.parameter;
            else if (m_word == RtfWord::FontTable) {
                m_fontDepth = m_depth;
                m_tables.fontTable.open = m_lastOpen;
                m_tables.fontTableOwnsGroup = afterOpen;
                return;
            }
        }
        if (m_tables.colourTable.open == RtfTables::npos && m_word == RtfWord::ColourTable) {
            m_colourDepth = m_depth;
            m_tables.colourTable.open = m_lastOpen;
            m_tables.colourTableOwnsGroup = afterOpen;
            return;
        }
        break;
    default: break;
    }
    if (m_fontDepth >= 0) TakeFontToken(token);
    if (m_colourDepth >= 0) TakeColourToken(token);
    if (token.kind == RtfToken::GroupClose) --m_depth;
}

void RtfTableReader::TakeFontToken(const RtfToken& token)
{
    const bool atTable = m_depth == m_fontDepth;
    const bool inEntry = atTable || m_depth == m_fontDepth + 1;
    if (atTable && m_tables.fontTableStray == RtfTables::npos && token.kind != RtfToken::GroupOpen &&
        token.kind != RtfToken::GroupClose && token.kind != RtfToken::LineEnd) {
        // Blanks between the entries are not part of them.
        const size_t first = token.kind == RtfToken::Text ? token.text.find_first_not_of(' ') : 0;
        if (first != std::string_view::npos) m_tables.fontTableStray = token.offset + first;
    }
    switch (token.kind) {
    case RtfToken::GroupOpen:
        if (m_depth == m_fontDepth + 1) {
            m_font = RtfFontEntry{};
            m_encoded.clear();
            m_fontStarted = false;
            m_fontGroupOpen = token.offset;
        }
        break;
    case RtfToken::GroupClose:
        // A name that lacks its ";" still counts.
        if (inEntry) FinishFont();
        if (m_depth == m_fontDepth + 1) m_tables.fontGroups.push_back({m_fontGroupOpen, token.end});
        if (atTable) {
            m_tables.fontTable.end = token.end;
            m_fontDepth = -1;
        }
        break;
    case RtfToken::Word:
        if (!inEntry) break;
        m_fontStarted = true;
        if (const int bits = RtfFontFamilyBits(m_word); bits >= 0) m_font.family = bits;
        else if (!token.hasParameter) break;
        else if (m_word == RtfWord::Font) m_font.number = token.parameter;
        else if (m_word == RtfWord::FontCharset) m_font.charset = token.parameter;
        else if (m_word == RtfWord::FontPitch) m_font.pitch = token.parameter;
        break;
    case RtfToken::HexByte:
        if (!inEntry) break;
        m_fontStarted = true;
        m_encoded += static_cast<char>(token.byte);
        break;
    case RtfToken::Text:
        if (!inEntry) break;
        for (std::string_view text = token.text; !text.empty();) {
            const size_t semicolon = std::min(text.find(';'), text.size());
            AddNameText(text.substr(0, semicolon));
            if (semicolon < text.size()) FinishFont();
            text.remove_prefix(std::min(semicolon + 1, text.size()));
        }
        break;
    default: break;
    }
}

// A plain byte ends the encoded bytes before it; one outside ASCII of a text in a code page
// starts the next run.
void RtfTableReader::AddNameText(std::string_view text)
{
    for (const char c : text) {
        m_fontStarted = true;
        EndEncoded();
        if (m_plainIsUtf8 || static_cast<unsigned char>(c) < 0x80) {
            if (m_font.name.empty() || m_font.name.back().encoded) m_font.name.push_back({});
            m_font.name.back().bytes += c;
        } else {
            m_encoded += c;
        }
    }
}

void RtfTableReader::EndEncoded()
{
    if (m_encoded.empty()) return;
    m_font.name.push_back({std::move(m_encoded), true, m_font.charset});
    m_encoded.clear();
}

void RtfTableReader::FinishFont()
{
    EndEncoded();
    if (m_fontStarted) m_tables.fonts.push_back(std::move(m_font));
    m_font = RtfFontEntry{};
    m_fontStarted = false;
}

void RtfTableReader::TakeColourToken(const RtfToken& token)
{
    if (m_depth != m_colourDepth) return;
    if (token.kind == RtfToken::GroupClose) {
        m_tables.colourTable.end = token.end;
        m_colourDepth = -1;
    } else if (token.kind == RtfToken::Word && token.hasParameter) {
        const int32_t value = std::clamp(token.parameter, 0, 255);
        if (m_word == RtfWord::Red) m_colour.red = value;
        else if (m_word == RtfWord::Green) m_colour.green = value;
        else if (m_word == RtfWord::Blue) m_colour.blue = value;
        else return;
        m_colour.automatic = false;
    } else if (token.kind == RtfToken::Text) {
        for (const char c : token.text) {
            if (c != ';') continue;
            m_tables.colours.push_back(m_colour);
            m_colour = RtfColourEntry{};
        }
    }
}

RtfTables ReadRtfTables(std::string_view rtf, int maxDepth, bool plainIsUtf8)
{
    RtfTokenizer tokens(rtf, {.maxDepth = maxDepth, .unicode = false});
    RtfTableReader reader(plainIsUtf8);
    for (RtfToken token = tokens.Next(); token.kind != RtfToken::End && token.kind != RtfToken::Error && !reader.Done();
         token = tokens.Next())
        reader.Take(token);
    return reader.TakeTables();
}

std::string RtfFontNameUtf8(const RtfFontEntry& font, uint32_t documentCodePage)
{
    std::string name;
    for (const RtfFontNamePart& part : font.name)
        name += part.encoded ? CodePageToUtf8(part.bytes, CodePageOfRtfCharset(part.charset < 0 ? 1 : part.charset,
                                                                               documentCodePage))
                             : part.bytes;
    return name;
}

} // namespace plat
