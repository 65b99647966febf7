#include "export/rtf/RtfObjectMerge.h"

#include "export/rtf/RtfDocumentTables.h"
#include "export/rtf/RtfDocumentWriter.h"
#include "export/rtf/RtfParagraphDirections.h"
#include "platform/core/CodePage.h"
#include "platform/richtext/RtfCharset.h"
#include "platform/richtext/RtfEscape.h"
#include "platform/richtext/RtfTables.h"
#include "platform/richtext/RtfTokenizer.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <vector>

namespace richlet {

namespace {

constexpr size_t npos = std::string_view::npos;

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
// Data of \binN is data, unless binary is false.
plat::RtfTokenizer CopyTokens(std::string_view s, size_t start = 0, bool binary = true)
{
    return plat::RtfTokenizer(s, {.unicode = false, .binary = binary}, start);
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
    explicit CopiedTokens(std::string_view s, size_t start = 0, bool binary = true)
        : m_s(s), m_tokens(CopyTokens(s, start, binary)), m_binary(binary)
    {
    }

    plat::RtfToken Next()
    {
        const plat::RtfToken token = m_tokens.Next();
        if (token.kind == plat::RtfToken::Error)
            m_tokens = CopyTokens(m_s, token.offset + DamageLength(m_s, token), m_binary);
        return token;
    }

private:
    std::string_view m_s;
    plat::RtfTokenizer m_tokens;
    bool m_binary;
};

bool ClosesGroup(const plat::RtfToken& token)
{
    return token.kind == plat::RtfToken::GroupClose ||
           (token.kind == plat::RtfToken::Error && token.fault == plat::RtfToken::GroupNotOpen);
}

// Reads the group that opens at open, giving each token to each with damage made plain: a
// brace too deep still opens a group, and after a restart an unopened brace closes one.
// Returns where the group's closing brace is; npos when it never closes. The object's RTF is
// cut into its document, tables and header groups as a reader that does not know \bin
// would cut it: a brace in \bin data then shows up as damage in the part it lands in, not
// in the exported document, whose groups some readers count that way.
template <class Each>
size_t WalkGroup(std::string_view s, size_t open, Each&& each)
{
    long depth = 0;
    CopiedTokens tokens(s, open, false);
    for (plat::RtfToken token = tokens.Next(); token.kind != plat::RtfToken::End; token = tokens.Next()) {
        if (token.kind == plat::RtfToken::GroupOpen ||
            (token.kind == plat::RtfToken::Error && token.fault == plat::RtfToken::TooDeep)) {
            token.kind = plat::RtfToken::GroupOpen;
            ++depth;
        } else if (ClosesGroup(token)) {
            token.kind = plat::RtfToken::GroupClose;
            token.end = token.offset + 1;
            each(token);
            if (--depth == 0) return token.offset;
            continue;
        } else if (token.kind == plat::RtfToken::Error) {
            continue;
        }
        each(token);
    }
    return npos;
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
    uint32_t codePage = 0; // the one the object's RTF names
    size_t end = 0;        // just after the last table
};

// A font that names no character set, or the default set (1), takes the code page of the
// RTF it is in. The document names its own code page, so such a font is given the set of
// the object's code page, unless the two agree: its text keeps its characters.
std::string WithOwnCharset(std::string description, uint32_t objectCodePage)
{
    if (objectCodePage == kRtfDocumentCodePage) return description;
    const std::string charset = std::to_string(plat::RtfCharsetOfCodePage(objectCodePage));
    CopiedTokens tokens(description);
    for (plat::RtfToken token = tokens.Next(); token.kind != plat::RtfToken::End; token = tokens.Next()) {
        if (token.kind != plat::RtfToken::Word || token.name != "fcharset") continue;
        if (!token.hasParameter || token.parameter != 1) return description;
        const size_t digits = token.offset + std::string_view("\\fcharset").size();
        const size_t digitsEnd = token.end - (WordOf(description, token).spaceDelimited ? 1 : 0);
        return description.replace(digits, digitsEnd - digits, charset);
    }
    // A bare face keeps its blank, which now ends the word.
    return "\\fcharset" + charset + description;
}

// One entry of the font table, the group at span: its description is everything after its
// number, going into the document's own table as it stands, its character set made plain.
std::optional<Damage> ReadFontEntry(std::string_view s, plat::RtfGroupSpan span, uint32_t codePage, ObjectTables& out)
{
    std::string_view entry = s.substr(span.open + 1, span.end - span.open - 2);
    while (!entry.empty() && (entry.back() == ' ' || entry.back() == '\r' || entry.back() == '\n'))
        entry.remove_suffix(1);
    if (!entry.empty() && entry.back() == ';') entry.remove_suffix(1);
    const ControlWord word = ReadControlWord(entry, 0);
    if (word.name != "f" || !word.parameter || *word.parameter < 0)
        return Damage{"font table entry without a font number", span.open + 1};
    // A bare face keeps its blank.
    size_t rest = word.end;
    if (word.spaceDelimited) --rest;
    const std::string_view tail = entry.substr(rest);
    std::string description;
    if (!tail.empty() && tail[0] != '\\' && tail[0] != ' ') description += ' ';
    description += tail;
    if (BraceDamage(description)) return Damage{"font table entry damaged", span.open + 1};
    out.fonts.emplace_back(*word.parameter, WithOwnCharset(std::move(description), codePage));
    return std::nullopt;
}

// The font table's entries, each a group of its own.
std::optional<Damage> ReadFontEntries(std::string_view s, const plat::RtfTables& tables, uint32_t codePage,
                                      ObjectTables& out)
{
    for (const plat::RtfGroupSpan& span : tables.fontGroups) {
        if (tables.fontTableStray < span.open) break;
        if (auto damage = ReadFontEntry(s, span, codePage, out)) return damage;
    }
    if (tables.fontTableStray != npos) return Damage{"font table entry is not a group", tables.fontTableStray};
    return std::nullopt;
}

// Header groups that may follow the tables and mean nothing inside a paragraph.
bool IsHeaderGroup(std::string_view s, size_t open)
{
    CopiedTokens tokens(s, open);
    if (tokens.Next().kind != plat::RtfToken::GroupOpen) return false;
    plat::RtfToken word = tokens.Next();
    if (word.kind == plat::RtfToken::Word) return word.name == "stylesheet" || word.name == "info";
    if (word.kind != plat::RtfToken::Symbol || word.name != "*") return false;
    word = tokens.Next();
    return word.kind == plat::RtfToken::Word && (word.name == "listtable" || word.name == "listoverridetable" ||
                                                 word.name == "generator" || word.name == "rsidtbl");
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

bool IsAlignment(std::string_view word)
{
    return word == "ql" || word == "qr" || word == "qc" || word == "qj" || word == "qd";
}

// The character properties a reader keeps apart for right-to-left scripts ("\af", "\afs",
// "\ab", "\ai" beside "\f", "\fs", "\b", "\i").
bool HasScriptTwin(std::string_view word) { return word == "f" || word == "fs" || word == "b" || word == "i"; }

// A character property set for both kinds of script: after "\rtlch" a reader takes it (in
// its associated form) for right-to-left text, after "\ltrch" for the rest.
std::string ForBothScripts(std::string_view word, std::string_view parameter)
{
    std::string both = "\\rtlch\\a";
    both += word;
    both += parameter;
    both += "\\ltrch\\";
    both += word;
    both += parameter;
    return both;
}

// The paragraph's direction and the alignment keyword that puts it on the side the screen
// does: there a left-aligned right-to-left paragraph stands against the right side.
std::string DirectionWords(bool rightToLeft, std::string_view alignment)
{
    if (!rightToLeft) return "\\ltrpar" + std::string(alignment);
    if (alignment == "\\ql") alignment = "\\qr";
    else if (alignment == "\\qr") alignment = "\\ql";
    return "\\rtlpar" + std::string(alignment);
}

class BodyRewriter {
public:
    BodyRewriter(const std::map<long long, int>& fonts, const std::map<long long, int>& colours,
                 const RtfParagraphDirections& directions, std::string_view alignment)
        : m_fonts(fonts), m_colours(colours), m_directions(directions), m_alignment(alignment)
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
        // The paragraph keeps the frame's settings: its alignment is the object's, its
        // direction that of its text. A space that delimited the word still delimits the
        // word before it.
        if ((word.name == "pard" && !word.parameter) || IsAlignment(word.name) || word.name == "rtlpar" ||
            word.name == "ltrpar") {
            if (word.spaceDelimited && m_openWord) Emit(" ", false);
            return;
        }
        if (word.name == "par" && !word.parameter) {
            Emit(body.substr(start, word.end - start), !word.spaceDelimited);
            NextParagraph();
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
        const bool twin = m_directions.holdsRightToLeft && HasScriptTwin(word.name);
        if (map && word.parameter && found != map->end()) {
            const std::string number = std::to_string(found->second);
            std::string renumbered = twin ? ForBothScripts(word.name, number) : "\\" + std::string(word.name) + number;
            if (word.spaceDelimited) renumbered += ' ';
            Emit(renumbered, !word.spaceDelimited);
        } else if (twin && !map) {
            const size_t letters = start + 1 + word.name.size();
            const size_t wordEnd = word.spaceDelimited ? word.end - 1 : word.end;
            std::string both = ForBothScripts(word.name, body.substr(letters, wordEnd - letters));
            if (word.spaceDelimited) both += ' ';
            Emit(both, !word.spaceDelimited);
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
            for (char16_t unit : plat::Utf8ToUtf16(sequence)) plat::AppendRtfUnicode(text, unit);
            Emit(text + "}", false);
            return i + length;
        }
        static const char* hex = "0123456789abcdef";
        Emit(std::string{'\\', '\'', hex[lead >> 4], hex[lead & 15]}, false);
        return i + 1;
    }

    // After a paragraph mark: the next paragraph's direction, when it differs.
    void NextParagraph()
    {
        const std::vector<bool>& rightToLeft = m_directions.rightToLeft;
        if (m_paragraph + 1 >= rightToLeft.size()) return;
        ++m_paragraph;
        if (rightToLeft[m_paragraph] == rightToLeft[m_paragraph - 1]) return;
        Emit(DirectionWords(rightToLeft[m_paragraph], m_alignment) + ' ', false);
    }

    void Emit(std::string_view text, bool openWord)
    {
        m_out += text;
        m_openWord = openWord;
    }

    const std::map<long long, int>& m_fonts;
    const std::map<long long, int>& m_colours;
    const RtfParagraphDirections& m_directions;
    std::string_view m_alignment;
    size_t m_paragraph = 0;
    std::string m_out;
    bool m_openWord = false; // the last thing written is a control word without its delimiter
};

std::optional<Damage> Parse(std::string_view rtf, ObjectTables& tables, std::string_view& body)
{
    size_t open = 0;
    while (open < rtf.size() && (rtf[open] == ' ' || rtf[open] == '\r' || rtf[open] == '\n')) ++open;
    if (rtf.substr(open, 5) != "{\\rtf") return Damage{"not an RTF document", open};
    plat::RtfTableReader reader;
    const size_t documentEnd = WalkGroup(rtf, open, [&reader](const plat::RtfToken& token) {
        if (!reader.Done()) reader.Take(token);
    });
    if (documentEnd == npos) return Damage{"RTF document not closed", rtf.size()};
    const std::string_view document = rtf.substr(0, documentEnd);
    const plat::RtfTables& read = reader.Tables();

    if (read.fontTable.open == npos || !read.fontTableOwnsGroup) return Damage{"no font table", open};
    if (read.fontTable.end == npos) return Damage{"font table not closed", read.fontTable.open};
    // The code page the object's own RTF names; one that names none is taken as it stands.
    const uint32_t codePage = read.codePage > 0 && read.codePage <= 65535 ? read.codePage : kRtfDocumentCodePage;
    tables.codePage = codePage;
    if (auto damage = ReadFontEntries(document, read, codePage, tables)) return damage;
    tables.end = read.fontTable.end;
    tables.defaultFont = read.defaultFont;

    if (read.colourTable.open != npos && read.colourTableOwnsGroup) {
        if (read.colourTable.end == npos) return Damage{"colour table not closed", read.colourTable.open};
        // An automatic entry keeps its number.
        for (size_t index = 0; index < read.colours.size(); ++index)
            if (const plat::RtfColourEntry& colour = read.colours[index]; !colour.automatic)
                tables.colours.emplace_back(static_cast<long long>(index),
                                            std::array<int, 3>{colour.red, colour.green, colour.blue});
        tables.end = std::max(tables.end, read.colourTable.end);
    }

    size_t b = tables.end;
    for (;;) {
        while (b < document.size() && (document[b] == '\r' || document[b] == '\n')) ++b;
        if (b >= document.size() || !IsHeaderGroup(document, b)) break;
        const size_t end = WalkGroup(document, b, [](const plat::RtfToken&) {});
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

RtfMergeResult MergeObjectRtf(std::string_view rtf, bool cell, RtfDocumentTables& tables, std::string_view alignment)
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

    const RtfParagraphDirections directions = ParagraphDirectionsOf(body, objectTables.codePage);
    std::string group = "{";
    if (directions.rightToLeft.front()) group += DirectionWords(true, alignment);
    // Text that names no font is in the object's default font, not the document's.
    if (const auto found = fonts.find(objectTables.defaultFont); found != fonts.end()) {
        const std::string number = std::to_string(found->second);
        group += directions.holdsRightToLeft ? ForBothScripts("f", number) : "\\f" + number;
    }
    std::string rewritten = BodyRewriter(fonts, colours, directions, alignment).Rewrite(body);
    if (group.size() > 1 && !rewritten.empty() && rewritten[0] != '\\' && rewritten[0] != '{') group += ' ';
    result.group = group + rewritten + mark + "}";
    return result;
}

} // namespace richlet
