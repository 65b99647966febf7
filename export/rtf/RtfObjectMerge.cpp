#include "export/rtf/RtfObjectMerge.h"

#include "export/rtf/RtfDocumentTables.h"
#include "export/rtf/RtfDocumentWriter.h"
#include "platform/core/CodePage.h"
#include "platform/richtext/RtfCharset.h"
#include "platform/richtext/RtfTokenizer.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <vector>

namespace richlet {

namespace {

constexpr size_t npos = std::string_view::npos;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The brace that closes the group opened at open, skipping escaped characters; npos when the
// group never closes.
size_t GroupEnd(std::string_view s, size_t open)
{
    int depth = 0;
    for (size_t i = open; i < s.size(); ++i) {
        if (s[i] == '\\') ++i;
        else if (s[i] == '{') ++depth;
        else if (s[i] == '}' && --depth == 0) return i;
    }
    return npos;
}

struct Damage {
    std::string message;
    size_t offset;
};

// One control word: its name, its parameter when it has one, and where it ends (after the
// space that delimits it, when there is one).
struct ControlWord {
    std::string_view name;
    std::optional<long long> parameter;
    size_t end = 0;
    bool spaceDelimited = false;
};

// The object's RTF is copied, not read: \uN and its fallback pass through as they are.
plat::RtfTokenizer CopyTokens(std::string_view s, size_t start = 0)
{
    return plat::RtfTokenizer(s, {.unicode = false}, start);
}

// How many bytes of damage are copied as they stand: the rest after a lone backslash, else
// the brace or the broken escape's two bytes.
size_t DamageLength(std::string_view s, const plat::RtfToken& token)
{
    if (token.fault == plat::RtfToken::BackslashAtEnd) return s.size() - token.offset;
    return token.fault == plat::RtfToken::BadHexDigit ? 2 : 1;
}

// The tokens of an object's RTF as the merge copies it: damage comes as one Error token and
// reading goes on after the bytes copied for it. After such a restart a brace closing a group
// opened before it comes as GroupNotOpen.
class CopiedTokens {
public:
    explicit CopiedTokens(std::string_view s, size_t start = 0) : m_s(s), m_tokens(CopyTokens(s, start)) {}

    plat::RtfToken Next()
    {
        const plat::RtfToken token = m_tokens.Next();
        if (token.kind == plat::RtfToken::Error) m_tokens = CopyTokens(m_s, token.offset + DamageLength(m_s, token));
        return token;
    }

private:
    std::string_view m_s;
    plat::RtfTokenizer m_tokens;
};

bool ClosesGroup(const plat::RtfToken& token)
{
    return token.kind == plat::RtfToken::GroupClose ||
           (token.kind == plat::RtfToken::Error && token.fault == plat::RtfToken::GroupNotOpen);
}

ControlWord WordOf(std::string_view s, const plat::RtfToken& token)
{
    ControlWord word;
    if (token.kind != plat::RtfToken::Word && token.kind != plat::RtfToken::Binary) return word;
    word.name = token.name;
    if (token.hasParameter) word.parameter = token.parameter;
    word.end = token.end;
    word.spaceDelimited = token.kind == plat::RtfToken::Word && s[token.end - 1] == ' ';
    return word;
}

ControlWord ReadControlWord(std::string_view s, size_t backslash) { return WordOf(s, CopyTokens(s, backslash).Next()); }

// The text's groups as a reader counts them: \bin data is not RTF, so a brace in it opens or
// closes nothing, and data that runs past the text would swallow the mark and the group's end.
std::optional<Damage> BraceDamage(std::string_view body)
{
    long depth = 0;
    CopiedTokens tokens(body);
    for (;;) {
        const plat::RtfToken token = tokens.Next();
        if (token.kind == plat::RtfToken::End)
            return depth == 0 ? std::nullopt
                              : std::optional<Damage>(Damage{"group in the text not closed", body.size()});
        if (token.kind == plat::RtfToken::GroupOpen ||
            (token.kind == plat::RtfToken::Error && token.fault == plat::RtfToken::TooDeep)) {
            ++depth;
        } else if (ClosesGroup(token)) {
            if (--depth < 0) return Damage{"unbalanced brace in the text", token.offset};
        } else if (token.kind == plat::RtfToken::Binary && token.hasParameter && token.parameter > 0 &&
                   token.text.size() < static_cast<size_t>(token.parameter)) {
            return Damage{"binary data past the end of the text", token.offset};
        }
    }
}

struct ObjectTables {
    std::vector<std::pair<long long, std::string>> fonts;          // old number, description
    std::vector<std::pair<long long, std::array<int, 3>>> colours; // old number, red green blue
    long long defaultFont = 0;
    size_t end = 0; // just after the last table
};

// A font that names no character set, or the default set (1), takes the code page of the
// RTF it is in. The document names its own code page, so such a font is given the set of
// the object's code page, unless the two agree: its text keeps its characters.
std::string WithOwnCharset(std::string description, uint32_t objectCodePage)
{
    if (objectCodePage == kRtfDocumentCodePage) return description;
    const std::string charset = std::to_string(plat::RtfCharsetOfCodePage(objectCodePage));
    for (size_t at = description.find("\\fcharset"); at != npos; at = description.find("\\fcharset", at + 1)) {
        const ControlWord word = ReadControlWord(description, at);
        if (word.name != "fcharset") continue;
        if (word.parameter != 1) return description;
        const size_t digits = at + std::string_view("\\fcharset").size();
        const size_t digitsEnd = word.end - (word.spaceDelimited ? 1 : 0);
        return description.replace(digits, digitsEnd - digits, charset);
    }
    // A bare face keeps its blank, which now ends the word.
    return "\\fcharset" + charset + description;
}

// The entries of "{\fonttbl{\f0\fswiss\fcharset0 Arial;}...}" starting at table.
std::optional<Damage> ReadFontTable(std::string_view s, size_t table, size_t tableEnd, uint32_t codePage,
                                    ObjectTables& out)
{
    size_t i = table + std::string_view("{\\fonttbl").size();
    while (i < tableEnd) {
        if (s[i] == '\r' || s[i] == '\n' || s[i] == ' ') {
            ++i;
            continue;
        }
        if (s[i] != '{') return Damage{"font table entry is not a group", i};
        const size_t entryEnd = GroupEnd(s, i);
        if (entryEnd == npos || entryEnd > tableEnd) return Damage{"font table entry not closed", i};
        std::string_view entry = s.substr(i + 1, entryEnd - i - 1);
        while (!entry.empty() && (entry.back() == ' ' || entry.back() == '\r' || entry.back() == '\n'))
            entry.remove_suffix(1);
        if (!entry.empty() && entry.back() == ';') entry.remove_suffix(1);
        if (entry.size() < 3 || entry.substr(0, 2) != "\\f" || !IsDigit(entry[2]))
            return Damage{"font table entry without a font number", i + 1};
        const ControlWord word = ReadControlWord(entry, 0);
        if (word.name != "f" || !word.parameter) return Damage{"font table entry without a font number", i + 1};
        // The description runs from the word after the number; a bare face keeps its blank.
        size_t rest = word.end;
        if (word.spaceDelimited) --rest;
        const std::string_view tail = entry.substr(rest);
        std::string description;
        if (!tail.empty() && tail[0] != '\\' && tail[0] != ' ') description += ' ';
        description += tail;
        // The description goes into the document's own table as it stands, its character
        // set made plain.
        if (BraceDamage(description)) return Damage{"font table entry damaged", i + 1};
        out.fonts.emplace_back(*word.parameter, WithOwnCharset(std::move(description), codePage));
        i = entryEnd + 1;
    }
    return std::nullopt;
}

int ColourComponent(std::string_view entry, std::string_view word)
{
    const size_t at = entry.find(word);
    if (at == npos) return 0;
    long value = 0;
    for (size_t i = at + word.size(); i < entry.size() && IsDigit(entry[i]) && value < 1000; ++i)
        value = value * 10 + (entry[i] - '0');
    return static_cast<int>(std::min<long>(value, 255));
}

// "{\colortbl ;\red255\green0\blue0;}": entry i is colour i; an entry without components
// is the automatic colour and keeps its number.
void ReadColourTable(std::string_view s, size_t table, size_t tableEnd, ObjectTables& out)
{
    std::string_view content = s.substr(table + std::string_view("{\\colortbl").size());
    content = content.substr(0, tableEnd - table - std::string_view("{\\colortbl").size());
    long long index = 0;
    for (size_t start = 0;; ++index) {
        const size_t semicolon = content.find(';', start);
        if (semicolon == npos) break;
        const std::string_view entry = content.substr(start, semicolon - start);
        if (entry.find("\\red") != npos || entry.find("\\green") != npos || entry.find("\\blue") != npos)
            out.colours.emplace_back(
                index, std::array<int, 3>{ColourComponent(entry, "\\red"), ColourComponent(entry, "\\green"),
                                          ColourComponent(entry, "\\blue")});
        start = semicolon + 1;
    }
}

// Header groups that may follow the tables and mean nothing inside a paragraph.
bool IsHeaderGroup(std::string_view s, size_t open)
{
    for (std::string_view start :
         {"{\\stylesheet", "{\\info", "{\\*\\listtable", "{\\*\\listoverridetable", "{\\*\\generator", "{\\*\\rsidtbl"})
        if (s.substr(open, start.size()) == start) return true;
    return false;
}

// Where the body ends once blanks and line ends after its last text, a final paragraph
// mark (the group ends in a mark of its own) and a backslash left at its very end are
// dropped. It is read as tokens: a blank or backslash in \bin data or an escaped blank
// ("\ ") is kept, and a lone backslash would otherwise turn the mark into text.
size_t BodyEnd(std::string_view body)
{
    size_t end = 0;
    size_t paragraphMark = npos; // where a final \par starts
    CopiedTokens tokens(body);
    for (plat::RtfToken token = tokens.Next(); token.kind != plat::RtfToken::End; token = tokens.Next()) {
        switch (token.kind) {
        case plat::RtfToken::LineEnd: continue;
        case plat::RtfToken::Text: {
            const size_t last = token.text.find_last_not_of(' ');
            if (last == npos) continue;
            end = token.offset + last + 1;
            break;
        }
        case plat::RtfToken::Word:
            end = WordOf(body, token).spaceDelimited ? token.end - 1 : token.end;
            paragraphMark = token.name == "par" && !token.hasParameter ? token.offset : npos;
            continue;
        case plat::RtfToken::Error:
            if (token.fault == plat::RtfToken::BackslashAtEnd) continue;
            end = token.offset + DamageLength(body, token);
            break;
        default: end = token.end; break;
        }
        paragraphMark = npos;
    }
    return paragraphMark != npos ? paragraphMark : end;
}

class BodyRewriter {
public:
    BodyRewriter(const std::map<long long, int>& fonts, const std::map<long long, int>& colours)
        : m_fonts(fonts), m_colours(colours)
    {
    }

    std::string Rewrite(std::string_view body)
    {
        CopiedTokens tokens(body);
        for (;;) {
            const plat::RtfToken token = tokens.Next();
            const std::string_view raw = body.substr(token.offset, token.end - token.offset);
            switch (token.kind) {
            case plat::RtfToken::End: return std::move(m_out);
            // Damage is copied as it stands and copying goes on after it.
            case plat::RtfToken::Error: Emit(body.substr(token.offset, DamageLength(body, token)), false); break;
            case plat::RtfToken::Word:
            case plat::RtfToken::Binary: Word(body, WordOf(body, token), token.offset); break;
            case plat::RtfToken::Text: Text(token.text); break;
            default: Emit(raw, false); break;
            }
        }
    }

private:
    void Word(std::string_view body, const ControlWord& word, size_t start)
    {
        if (word.name == "pard" && !word.parameter) {
            // The paragraph keeps the frame's settings; a space that delimited the word still
            // delimits the word before it.
            if (word.spaceDelimited && m_openWord) Emit(" ", false);
            return;
        }
        if (word.name == "bin" && word.parameter && *word.parameter > 0) {
            // The word's end is past its data.
            Emit(body.substr(start, word.end - start), false);
            return;
        }
        const std::map<long long, int>* map = nullptr;
        if (word.name == "f") map = &m_fonts;
        else if (word.name == "cf" || word.name == "cb" || word.name == "highlight") map = &m_colours;
        const auto found =
            map && word.parameter ? map->find(*word.parameter) : std::map<long long, int>::const_iterator{};
        if (map && word.parameter && found != map->end()) {
            std::string renumbered = "\\";
            renumbered += word.name;
            renumbered += std::to_string(found->second);
            if (word.spaceDelimited) renumbered += ' ';
            Emit(renumbered, !word.spaceDelimited);
        } else {
            Emit(body.substr(start, word.end - start), !word.spaceDelimited);
        }
    }

    // UTF-8 text becomes \u escapes in a group of its own, so the fallback count holds
    // whatever the document declares; a byte that is not UTF-8 is kept as a code-page byte.
    void Text(std::string_view text)
    {
        for (size_t i = 0; i < text.size();) {
            if (static_cast<unsigned char>(text[i]) >= 0x80) {
                i = NonAscii(text, i);
                continue;
            }
            size_t ascii = i;
            while (ascii < text.size() && static_cast<unsigned char>(text[ascii]) < 0x80) ++ascii;
            Emit(text.substr(i, ascii - i), false);
            i = ascii;
        }
    }

    size_t NonAscii(std::string_view body, size_t i)
    {
        const auto lead = static_cast<unsigned char>(body[i]);
        const size_t length = lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc0 ? 2 : 1;
        const std::string_view sequence = body.substr(i, length);
        if (length > 1 && sequence.size() == length && plat::IsValidUtf8(sequence)) {
            std::string text = "{\\uc1";
            for (char16_t unit : plat::Utf8ToUtf16(sequence))
                text += "\\u" + std::to_string(static_cast<int16_t>(unit)) + " ?";
            Emit(text + "}", false);
            return i + length;
        }
        static const char* hex = "0123456789abcdef";
        Emit(std::string{'\\', '\'', hex[lead >> 4], hex[lead & 15]}, false);
        return i + 1;
    }

    void Emit(std::string_view text, bool openWord)
    {
        m_out += text;
        m_openWord = openWord;
    }

    const std::map<long long, int>& m_fonts;
    const std::map<long long, int>& m_colours;
    std::string m_out;
    bool m_openWord = false; // the last thing written is a control word without its delimiter
};

std::optional<Damage> Parse(std::string_view rtf, ObjectTables& tables, std::string_view& body)
{
    size_t open = 0;
    while (open < rtf.size() && (rtf[open] == ' ' || rtf[open] == '\r' || rtf[open] == '\n')) ++open;
    if (rtf.substr(open, 5) != "{\\rtf") return Damage{"not an RTF document", open};
    const size_t documentEnd = GroupEnd(rtf, open);
    if (documentEnd == npos) return Damage{"RTF document not closed", rtf.size()};
    const std::string_view document = rtf.substr(0, documentEnd);

    const size_t fontTable = document.find("{\\fonttbl");
    if (fontTable == npos) return Damage{"no font table", open};
    const size_t fontTableEnd = GroupEnd(document, fontTable);
    if (fontTableEnd == npos) return Damage{"font table not closed", fontTable};
    // The code page the object's own RTF names; one that names none is taken as it stands.
    uint32_t codePage = kRtfDocumentCodePage;
    if (const size_t named = document.substr(0, fontTable).find("\\ansicpg"); named != npos) {
        const ControlWord word = ReadControlWord(document, named);
        if (word.name == "ansicpg" && word.parameter && *word.parameter > 0 && *word.parameter <= 65535)
            codePage = static_cast<uint32_t>(*word.parameter);
    }
    if (auto damage = ReadFontTable(document, fontTable, fontTableEnd, codePage, tables)) return damage;
    tables.end = fontTableEnd + 1;

    const size_t defaultFont = document.substr(0, fontTable).find("\\deff");
    if (defaultFont != npos) {
        const ControlWord word = ReadControlWord(document, defaultFont);
        if (word.name == "deff" && word.parameter) tables.defaultFont = *word.parameter;
    }

    const size_t colourTable = document.find("{\\colortbl");
    if (colourTable != npos) {
        const size_t colourTableEnd = GroupEnd(document, colourTable);
        if (colourTableEnd == npos) return Damage{"colour table not closed", colourTable};
        ReadColourTable(document, colourTable, colourTableEnd, tables);
        tables.end = std::max(tables.end, colourTableEnd + 1);
    }

    size_t b = tables.end;
    for (;;) {
        while (b < document.size() && (document[b] == '\r' || document[b] == '\n')) ++b;
        if (b >= document.size() || document[b] != '{' || !IsHeaderGroup(document, b)) break;
        const size_t end = GroupEnd(document, b);
        if (end == npos) return Damage{"header group not closed", b};
        b = end + 1;
    }
    body = document.substr(b);
    body = body.substr(0, BodyEnd(body));
    if (auto damage = BraceDamage(body)) return Damage{damage->message, b + damage->offset};
    return std::nullopt;
}

} // namespace

bool RtfGroupsBalanced(std::string_view text) { return !BraceDamage(text); }

bool RtfGroupEndsInMark(std::string_view group, std::string_view mark)
{
    plat::RtfToken beforeLast;
    plat::RtfToken last;
    CopiedTokens tokens(group);
    for (plat::RtfToken token = tokens.Next(); token.kind != plat::RtfToken::End; token = tokens.Next()) {
        if (token.kind == plat::RtfToken::LineEnd) continue;
        beforeLast = last;
        last = token;
    }
    return ClosesGroup(last) && last.offset + 1 == group.size() && beforeLast.kind == plat::RtfToken::Word &&
           !beforeLast.hasParameter && mark.size() == beforeLast.name.size() + 1 && mark.substr(1) == beforeLast.name;
}

RtfMergeResult MergeObjectRtf(std::string_view rtf, bool cell, RtfDocumentTables& tables)
{
    const std::string mark = cell ? "\\cell" : "\\par";
    RtfMergeResult result;
    if (rtf.empty()) {
        // A cell needs its mark, or the row would lose a cell.
        if (cell) result.group = "{" + mark + "}";
        return result;
    }
    ObjectTables objectTables;
    std::string_view body;
    if (auto damage = Parse(rtf, objectTables, body)) {
        result.group = "{" + mark + "}";
        result.error = damage->message;
        result.offset = static_cast<int64_t>(damage->offset);
        return result;
    }

    std::map<long long, int> fonts;
    std::map<long long, int> colours;
    for (const auto& [old, description] : objectTables.fonts) fonts.emplace(old, tables.FontNumber(description));
    for (const auto& [old, rgb] : objectTables.colours)
        colours.emplace(old, tables.ColourNumber(rgb[0], rgb[1], rgb[2]));

    std::string group = "{";
    // Text that names no font is in the object's default font, not the document's.
    if (const auto found = fonts.find(objectTables.defaultFont); found != fonts.end())
        group += "\\f" + std::to_string(found->second);
    std::string rewritten = BodyRewriter(fonts, colours).Rewrite(body);
    if (group.size() > 1 && !rewritten.empty() && rewritten[0] != '\\' && rewritten[0] != '{') group += ' ';
    result.group = group + rewritten + mark + "}";
    return result;
}

} // namespace richlet
