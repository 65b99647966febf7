/*
 * Collects the font and colour tables of an RTF text from its tokens, along with the code page and
 * default font set ahead of the first font table. Tokens go one by one through Take, which tracks
 * group depth, notices where a table starts and passes what follows to the font or colour handler
 * until the table's group closes. A font name is gathered as parts, some already UTF-8 and some
 * raw bytes tagged with a character set, and RtfFontNameUtf8 turns them into one string later,
 * once the code page rules are given. ReadRtfTables runs the whole loop for callers that have no
 * token stream of their own.
 */
#include "platform/richtext/RtfTables.h"

#include "platform/core/CodePage.h"
#include "platform/richtext/RtfCharset.h"
#include "platform/richtext/RtfKeywords.h"

#include <algorithm>
#include <utility>

namespace plat {

void RtfTableReader::Take(const RtfToken& token)
{
    Take(token, token.kind == RtfToken::Word ? FindRtfWord(token.name).id : RtfWord::Unknown);
}

void RtfTableReader::Take(const RtfToken& token, RtfWord word)
{
    // True only for the token directly after an opening brace, so "{\fonttbl" owns its group while
    // "{\*\fonttbl" does not.
    const bool afterOpen = std::exchange(m_afterOpen, token.kind == RtfToken::GroupOpen);
    switch (token.kind) {
    case RtfToken::GroupOpen:
        // Raised before the handlers run and lowered after them at the end, so a group's opening
        // and closing braces are both seen at the depth of that group.
        ++m_depth;
        m_lastOpen = token.offset;
        break;
    case RtfToken::GroupClose: break;
    case RtfToken::Word:
        m_word = word;
        if (m_tables.fontTable.open == RtfTables::npos) {
            if (m_word == RtfWord::AnsiCodePage && token.hasParameter && token.parameter > 0)
                m_tables.codePage = static_cast<uint32_t>(token.parameter);
            else if (m_word == RtfWord::DefaultFont && token.hasParameter) m_tables.defaultFont = token.parameter;
        }
        // A table's word inside an open table of its kind starts nothing.
        if (m_word == RtfWord::FontTable && m_fontDepth < 0 && (m_fontTables == 0 || m_options.everyTable)) {
            // The table's own word is not passed on, or it would count as the start of a first
            // entry.
            StartFontTable(afterOpen);
            return;
        }
        if (m_word == RtfWord::ColourTable && m_colourDepth < 0 && (m_colourTables == 0 || m_options.everyTable)) {
            StartColourTable(afterOpen);
            return;
        }
        break;
    default: break;
    }
    if (m_fontDepth >= 0) TakeFontToken(token);
    if (m_colourDepth >= 0) TakeColourToken(token);
    if (token.kind == RtfToken::GroupClose) --m_depth;
}

void RtfTableReader::StartFontTable(bool afterOpen)
{
    // With everyTable set, later tables add to the same lists, but positions are recorded for the
    // first one only.
    if (++m_fontTables == 1) {
        m_tables.fontTable.open = m_lastOpen;
        m_tables.fontTableOwnsGroup = afterOpen;
    }
    m_fontDepth = m_depth;
    m_font = RtfFontEntry{};
    m_encoded.clear();
    m_units.clear();
    m_fontStarted = false;
}

void RtfTableReader::StartColourTable(bool afterOpen)
{
    if (++m_colourTables == 1) {
        m_tables.colourTable.open = m_lastOpen;
        m_tables.colourTableOwnsGroup = afterOpen;
    }
    m_colourDepth = m_depth;
    m_colour = RtfColourEntry{};
}

void RtfTableReader::TakeFontToken(const RtfToken& token)
{
    const bool first = m_fontTables == 1;
    const bool atTable = m_depth == m_fontDepth;
    // Entries may stand directly in the table, "{\fonttbl\f0 Arial;}", or each in a group one
    // level down, "{\fonttbl{\f0 Arial;}}". Deeper groups add nothing to the name.
    const bool inEntry = atTable || m_depth == m_fontDepth + 1;
    if (first && atTable && m_tables.fontTableStray == RtfTables::npos && token.kind != RtfToken::GroupOpen &&
        token.kind != RtfToken::GroupClose && token.kind != RtfToken::LineEnd) {
        // Blanks between the entries are not part of them.
        const size_t blank = token.kind == RtfToken::Text ? token.text.find_first_not_of(' ') : 0;
        // Text "  x" at offset 10 gives 12; text of blanks alone gives no position.
        if (blank != std::string_view::npos) m_tables.fontTableStray = token.offset + blank;
    }
    switch (token.kind) {
    case RtfToken::GroupOpen:
        // Drops whatever was gathered between entry groups, such as blanks, so that it does not
        // leak into this entry's name.
        if (m_depth == m_fontDepth + 1) {
            m_font = RtfFontEntry{};
            m_encoded.clear();
            m_units.clear();
            m_fontStarted = false;
            m_fontGroupOpen = token.offset;
        }
        break;
    case RtfToken::GroupClose:
        // A name that lacks its ";" still counts.
        if (inEntry) FinishFont();
        if (first && m_depth == m_fontDepth + 1) m_tables.fontGroups.push_back({m_fontGroupOpen, token.end});
        if (atTable) {
            if (first) m_tables.fontTable.end = token.end;
            m_fontDepth = -1;
        }
        break;
    case RtfToken::Word:
        // The font type may stand in the entry's embedding group, {\*\fontemb\fttruetype}.
        if (m_word == RtfWord::FontTypeNil || m_word == RtfWord::FontTypeTrueType)
            m_font.trueType = m_word == RtfWord::FontTypeTrueType ? 1 : 0;
        if (!inEntry) break;
        m_fontStarted = true;
        if (const int bits = RtfFontFamilyBits(m_word); bits >= 0) m_font.family = bits;
        else if (m_word == RtfWord::Font) {
            m_font.numbered = true;
            m_font.number = token.parameter;
        } else if (!token.hasParameter) break;
        else if (m_word == RtfWord::FontCharset) m_font.charset = token.parameter;
        else if (m_word == RtfWord::FontPitch) m_font.pitch = token.parameter;
        break;
    case RtfToken::Symbol:
        // An escaped brace or backslash is a byte of the name.
        if (inEntry && (token.name == "\\" || token.name == "{" || token.name == "}")) AddNameText(token.name);
        break;
    case RtfToken::HexByte:
        if (!inEntry) break;
        m_fontStarted = true;
        // Pending UTF-16 units go into the name first, which keeps its characters in order.
        // Successive escaped bytes stay in one run, so a double-byte character split over two
        // escapes is decoded whole.
        EndUnits();
        m_encoded += static_cast<char>(token.byte);
        break;
    case RtfToken::Unicode:
        if (inEntry) AddNameCharacter(static_cast<char16_t>(static_cast<uint16_t>(token.parameter)));
        break;
    case RtfToken::Text:
        if (!inEntry) break;
        // "Arial;Times" finishes Arial and leaves Times open, to be continued by later tokens or
        // finished by the closing brace.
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

// In a UTF-8 text a plain byte ends the encoded bytes before it; in a code page every plain
// byte joins them, as the second byte of a double-byte character may be ASCII.
void RtfTableReader::AddNameText(std::string_view text)
{
    if (text.empty()) return;
    m_fontStarted = true;
    if (m_options.plainIsUtf8) {
        AddPlain(text);
    } else {
        EndUnits();
        m_encoded += text;
    }
}

void RtfTableReader::AddNameCharacter(char16_t unit)
{
    m_fontStarted = true;
    // A character 0 names nothing.
    if (unit == 0) return;
    // Units are gathered rather than converted singly, so a surrogate pair arriving as two tokens
    // is joined. Encoded bytes and units are never both pending, as adding to one ends the other.
    EndEncoded();
    m_units += unit;
}

void RtfTableReader::AddPlain(std::string_view utf8)
{
    EndEncoded();
    EndUnits();
    if (m_font.name.empty() || m_font.name.back().encoded) m_font.name.push_back({});
    m_font.name.back().bytes += utf8;
}

void RtfTableReader::EndEncoded()
{
    if (m_encoded.empty()) return;
    // The run takes the character set in force now, when it ends, not the one at its first byte.
    m_font.name.push_back({std::move(m_encoded), true, m_font.charset});
    m_encoded.clear();
}

// A surrogate without its other half becomes the replacement character.
void RtfTableReader::EndUnits()
{
    if (m_units.empty()) return;
    const std::string utf8 = Utf16ToUtf8(m_units);
    // Must be emptied before AddPlain, which calls back into EndUnits and would otherwise recurse
    // without end.
    m_units.clear();
    AddPlain(utf8);
}

void RtfTableReader::FinishFont()
{
    EndEncoded();
    EndUnits();
    // In "{\f0 Arial;}" the semicolon adds the entry and the closing brace then finds nothing
    // started, so it is not added twice.
    if (m_fontStarted) m_tables.fonts.push_back(std::move(m_font));
    m_font = RtfFontEntry{};
    m_fontStarted = false;
}

void RtfTableReader::TakeColourToken(const RtfToken& token)
{
    if (m_depth != m_colourDepth) return;
    if (token.kind == RtfToken::GroupClose) {
        if (m_colourTables == 1) m_tables.colourTable.end = token.end;
        // Here \red opens an entry and semicolons are ignored: "{\colortbl;\red255\green0\blue0;}"
        // gives one colour. The semicolon-driven branches below give two, the first left at its
        // defaults.
        m_colourDepth = -1;
    } else if (token.kind == RtfToken::Word && m_options.coloursFromRed) {
        const int32_t value = std::clamp(token.parameter, 0, 255);
        if (m_word == RtfWord::Red) m_tables.colours.push_back({value, 0, 0, false});
        else if (m_tables.colours.empty()) return;
        else if (m_word == RtfWord::Green) m_tables.colours.back().green = value;
        else if (m_word == RtfWord::Blue) m_tables.colours.back().blue = value;
    } else if (token.kind == RtfToken::Word && token.hasParameter) {
        const int32_t value = std::clamp(token.parameter, 0, 255);
        if (m_word == RtfWord::Red) m_colour.red = value;
        else if (m_word == RtfWord::Green) m_colour.green = value;
        else if (m_word == RtfWord::Blue) m_colour.blue = value;
        else return;
        m_colour.automatic = false;
    } else if (token.kind == RtfToken::Text && !m_options.coloursFromRed) {
        for (const char c : token.text) {
            if (c != ';') continue;
            // Only a semicolon adds the entry, so unlike a font name, a last colour without one is
            // dropped.
            m_tables.colours.push_back(m_colour);
            m_colour = RtfColourEntry{};
        }
    }
}

RtfTables ReadRtfTables(std::string_view rtf, int maxDepth, RtfTableOptions options)
{
    RtfTokenizer tokens(rtf, {.maxDepth = maxDepth, .unicode = false});
    RtfTableReader reader(options);
    for (RtfToken token = tokens.Next(); token.kind != RtfToken::End && token.kind != RtfToken::Error && !reader.Done();
         token = tokens.Next())
        reader.Take(token);
    // Tables gathered before an error token are still returned.
    return reader.TakeTables();
}

std::string RtfFontNameUtf8(const RtfFontEntry& font, const RtfFontNameRules& rules)
{
    std::string name;
    for (const RtfFontNamePart& part : font.name) {
        if (!part.encoded) {
            name += part.bytes;
            continue;
        }
        // An entry that named no character set is read as the default set, 1.
        const int32_t charset = part.charset < 0 ? 1 : part.charset;
        const uint32_t codePage = charset == 0 && rules.ansiIsDocumentPage
                                      ? rules.documentCodePage
                                      : CodePageOfRtfCharset(charset, rules.documentCodePage);
        name += CodePageToUtf8(part.bytes, codePage);
    }
    // A limit of 0 means none; otherwise the cut is made on the converted name, not on its raw
    // bytes.
    return rules.maxBytes ? TruncateUtf8(name, rules.maxBytes) : name;
}

} // namespace plat
