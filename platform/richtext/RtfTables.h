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

// Bytes of a font name: UTF-8 text (plain text of a UTF-8 input, \uN characters), or bytes to
// decode together (\'xx bytes, and every plain byte of an input that is not UTF-8, so a
// double-byte character whose second byte is ASCII stays whole) in the character set in
// force where they end.
struct RtfFontNamePart {
    std::string bytes;
    bool encoded = false;
    int32_t charset = -1;
};

// One entry of "{\fonttbl{\f0\fswiss\fcharset0 Arial;}...}". An entry ends at its ";" or
// where its group (or the table) closes; deeper groups ({\*\panose}, {\*\falt}) add nothing
// but the font type of {\*\fontemb\fttruetype}.
struct RtfFontEntry {
    int32_t number = 0;                // the N of \fN; 0 when the entry names none
    bool numbered = false;             // the entry has an \f
    int32_t family = -1;               // \fnil .. \fdecor as pitch-and-family bits (0x00 .. 0x50); -1: none
    int32_t pitch = -1;                // \fprqN; -1: none
    int32_t charset = -1;              // \fcharsetN; -1: none
    int32_t trueType = -1;             // the last \fttruetype (1) or \ftnil (0), also in {\*\fontemb}; -1: none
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

// How a reader takes the tables; the defaults read a document the way the export filters do.
struct RtfTableOptions {
    // Plain text outside ASCII is UTF-8, not bytes of a code page.
    bool plainIsUtf8 = true;
    // Every font and colour table is read, each one's entries after the earlier ones', for
    // readers that let a table named after text change the text that follows; else only
    // the first of each kind.
    bool everyTable = false;
    // A colour is made by its \red alone (without a number: 0): \green and \blue change the
    // last colour made and do nothing before the first, and ";" makes none, so a table's
    // leading automatic entry and entries without \red take no place in the list.
    bool coloursFromRed = false;
};

struct RtfTables {
    static constexpr size_t npos = std::string_view::npos;

    std::vector<RtfFontEntry> fonts;     // the font table's, in order (see everyTable)
    std::vector<RtfColourEntry> colours; // the colour table's, in order (see everyTable)
    uint32_t codePage = 0;               // the last \ansicpgN (N > 0) before the font table; 0: none
    int32_t defaultFont = 0;             // the last \deffN before the font table
    // The first tables' groups; open is npos for a table the input lacks, end is npos for
    // one that never closes.
    RtfGroupSpan fontTable{npos, npos};
    RtfGroupSpan colourTable{npos, npos};
    // Each table's word is the first thing in its group ("{\fonttbl", "{\colortbl").
    bool fontTableOwnsGroup = false;
    bool colourTableOwnsGroup = false;
    std::vector<RtfGroupSpan> fontGroups; // the first font table's own groups, one per entry written as a group
    size_t fontTableStray = npos;         // the first thing in that table outside an entry's group
};

// Reads the tables from tokens given one by one, so a reader that goes on past damage, or
// reads its text as it goes, can feed them as it reads them. A Unicode token (from a
// tokenizer that reads \uN) is a character of a font name; \uN read as a word is nothing.
class RtfTableReader {
public:
    explicit RtfTableReader(RtfTableOptions options = {}) : m_options(options) {}
    void Take(const RtfToken& token);
    // The same, for a reader that has already looked up a word's id.
    void Take(const RtfToken& token, RtfWord word);
    // Both tables have closed and no later one is read: nothing later changes them.
    bool Done() const
    {
        return !m_options.everyTable && m_tables.fontTable.end != RtfTables::npos &&
               m_tables.colourTable.end != RtfTables::npos;
    }
    const RtfTables& Tables() const { return m_tables; }
    RtfTables TakeTables() { return std::move(m_tables); }

private:
    void TakeFontToken(const RtfToken& token);
    void TakeColourToken(const RtfToken& token);
    void StartFontTable(bool afterOpen);
    void StartColourTable(bool afterOpen);
    void AddNameText(std::string_view text);
    void AddNameCharacter(char16_t unit);
    void AddPlain(std::string_view utf8);
    void EndEncoded();
    void EndUnits();
    void FinishFont();

    RtfTableOptions m_options;
    RtfTables m_tables;
    int m_depth = 0;
    int m_fontDepth = -1;              // the depth of the group holding \fonttbl while it is read
    int m_colourDepth = -1;            // the same for \colortbl
    int m_fontTables = 0;              // font tables met so far
    int m_colourTables = 0;            // colour tables met so far
    size_t m_lastOpen = 0;             // where the last group opened
    bool m_afterOpen = false;          // the last token opened a group
    RtfWord m_word = RtfWord::Unknown; // the last word's id
    RtfFontEntry m_font;
    std::string m_encoded;      // bytes of the name waiting for the end of their run
    std::u16string m_units;     // \uN characters of the name, so a surrogate pair joins
    bool m_fontStarted = false; // a word or text of the entry has been read
    size_t m_fontGroupOpen = 0;
    RtfColourEntry m_colour;
};

// The tables of rtf, read up to its end (or, without everyTable, both tables' ends) or its
// first damage. \uN is read as a word.
RtfTables ReadRtfTables(std::string_view rtf, int maxDepth, RtfTableOptions options = {});

// How a reader turns a font entry's name into text.
struct RtfFontNameRules {
    // The code page of the default character set (1, also where the entry names none) and
    // of sets without a page of their own.
    uint32_t documentCodePage = 0;
    // The ANSI set (0) is the document's page too, rather than Windows Latin 1.
    bool ansiIsDocumentPage = false;
    // The longest name in bytes, cut where no character is split; 0: no limit.
    size_t maxBytes = 0;
};

// A font name in UTF-8, its encoded bytes decoded in the code page of their character set.
std::string RtfFontNameUtf8(const RtfFontEntry& font, const RtfFontNameRules& rules);
inline std::string RtfFontNameUtf8(const RtfFontEntry& font, uint32_t documentCodePage)
{
    return RtfFontNameUtf8(font, RtfFontNameRules{.documentCodePage = documentCodePage});
}

} // namespace plat
