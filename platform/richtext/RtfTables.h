#pragma once
// The font and colour tables of an RTF document, read from its tokens, for every reader of
// RTF in the system: the entries as they stand, each reader deciding what they mean to it.

#include "platform/richtext/RtfKeywords.h"
#include "platform/richtext/RtfTokenizer.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// Bytes of a font name: plain text, or bytes to decode together (\'xx bytes, and plain bytes
// outside ASCII of a text that is not UTF-8) in the character set in force where they end.
struct RtfFontNamePart {
    std::string bytes;
    bool encoded = false;
    int32_t charset = -1;
};

// One entry of "{\fonttbl{\f0\fswiss\fcharset0 Arial;}...}". An entry ends at its ";" or
// where its group (or the table) closes; deeper groups ({\*\panose}, {\*\falt}) add nothing.
struct RtfFontEntry {
    int32_t number = 0;                // the N of \fN; 0 when the entry names none
    int32_t family = -1;               // \fnil .. \fdecor as pitch-and-family bits (0x00 .. 0x50); -1: none
    int32_t pitch = -1;                // \fprqN; -1: none
    int32_t charset = -1;              // \fcharsetN; -1: none
    std::vector<RtfFontNamePart> name; // in order
};

// One entry of "{\colortbl;\red255\green0\blue0;}"; one without a component (with a
// number) is the automatic colour, the document's default.
struct RtfColourEntry {
    int32_t red = 0; // each 0..255
    int32_t green = 0;
    int32_t blue = 0;
    bool automatic = true;
};

// Where a group of the input opens ("{") and just past where it closes ("}").
struct RtfGroupSpan {
    size_t open = 0;
    size_t end = 0;
};

struct RtfTables {
    static constexpr size_t npos = std::string_view::npos;

    std::vector<RtfFontEntry> fonts;     // the first font table's, in order
    std::vector<RtfColourEntry> colours; // the first colour table's, in order
    uint32_t codePage = 0;               // the last \ansicpgN (N > 0) before the font table; 0: none
    int32_t defaultFont = 0;             // the last \deffN before the font table
    // The tables' groups; open is npos for a table the input lacks, end is npos for one that
    // never closes.
    RtfGroupSpan fontTable{npos, npos};
    RtfGroupSpan colourTable{npos, npos};
    // Each table's word is the first thing in its group ("{\fonttbl", "{\colortbl").
    bool fontTableOwnsGroup = false;
    bool colourTableOwnsGroup = false;
    std::vector<RtfGroupSpan> fontGroups; // the font table's own groups, one per entry written as a group
    size_t fontTableStray = npos;         // the first thing in the font table outside an entry's group
};

// Reads the tables from tokens given one by one (\uN read as words: it means nothing in a
// table), so a reader that goes on past damage can feed them as it reads them.
class RtfTableReader {
public:
    // plainIsUtf8: plain text outside ASCII is UTF-8, not bytes of a code page.
    explicit RtfTableReader(bool plainIsUtf8 = true) : m_plainIsUtf8(plainIsUtf8) {}
    void Take(const RtfToken& token);
    // Both tables have closed: nothing later changes them.
    bool Done() const
    {
        return m_tables.fontTable.end != RtfTables::npos && m_tables.colourTable.end != RtfTables::npos;
    }
    const RtfTables& Tables() const { return m_tables; }
    RtfTables TakeTables() { return std::move(m_tables); }

private:
    void TakeFontToken(const RtfToken& token);
    void TakeColourToken(const RtfToken& token);
    void AddNameText(std::string_view text);
    void EndEncoded();
    void FinishFont();

    bool m_plainIsUtf8;
    RtfTables m_tables;
    int m_depth = 0;
    int m_fontDepth = -1;              // the depth of the group holding \fonttbl while it is read
    int m_colourDepth = -1;            // the same for \colortbl
    size_t m_lastOpen = 0;             // where the last group opened
    bool m_afterOpen = false;          // the last token opened a group
    RtfWord m_word = RtfWord::Unknown; // the last word's id
    RtfFontEntry m_font;
    std::string m_encoded;      // bytes of the name waiting for the end of their run
    bool m_fontStarted = false; // a word or text of the entry has been read
    size_t m_fontGroupOpen = 0;
    RtfColourEntry m_colour;
};

// The tables of rtf, read up to its end or its first damage.
RtfTables ReadRtfTables(std::string_view rtf, int maxDepth, bool plainIsUtf8 = true);

// A font name in UTF-8, its encoded bytes decoded in the code page of their character set
// (the default set, 1, where the entry names none) with documentCodePage as the fallback.
std::string RtfFontNameUtf8(const RtfFontEntry& font, uint32_t documentCodePage);

} // namespace plat
