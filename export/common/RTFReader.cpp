/*
 * Reads the RTF of an object in two steps: ReadTables first collects the tables, then MainPass
 * walks the tokens and passes text, formatting and paragraph ends on. Formatting and the skip flag
 * live in m_state, which is saved when a group opens and restored when it closes. Bytes in a code
 * page wait in m_pendingBytes and are decoded together, so they must be flushed before anything
 * that could change the font, the group or the order of the text. Text from every source goes
 * through EmitText, which also settles an unfinished surrogate pair.
 */
#include "export/common/RTFReader.h"

#include "platform/core/CodePage.h"
#include "platform/richtext/RtfCharset.h"
#include "platform/richtext/RtfKeywords.h"
#include "platform/richtext/RtfTokenizer.h"

#include <algorithm>
#include <utility>

namespace objectrtf {

namespace {

using plat::RtfWord;

// What a control word is to this reader.
enum class WordRole { Unknown, Known, Formatting, ParagraphEnd, Character, SkippedDestination };

// The text views point at string literals, so a meaning may be copied and kept freely.
struct WordMeaning {
    WordRole role = WordRole::Unknown;
    std::string_view text; // a Character's UTF-8
};

// Sorts a control word by its effect on the text alone. Known and Unknown both do nothing by
// themselves; they differ after the optional-destination mark, where an Unknown word makes the
// rest of its group skipped and a Known one does not.
WordMeaning MeaningOf(RtfWord word)
{
    switch (word) {
    // Destinations whose text is not part of the object's text, with the tables read before it.
    case RtfWord::ColourTable:
    case RtfWord::FontTable:
    case RtfWord::FootnoteContinuationNotice:
    case RtfWord::FootnoteSeparator:
    case RtfWord::FootnoteContinuationSeparator:
    case RtfWord::Private1: return {WordRole::SkippedDestination, {}};
    // Paragraph, section and document properties: known, but without effect on the text.
    case RtfWord::LeftIndent:
    case RtfWord::RightIndent:
    case RtfWord::FirstIndent:
    case RtfWord::Columns:
    case RtfWord::BreakNone:
    case RtfWord::BreakColumn:
    case RtfWord::BreakEven:
    case RtfWord::BreakOdd:
    case RtfWord::BreakPage:
    case RtfWord::PageNumberX:
    case RtfWord::PageNumberY:
    case RtfWord::PageNumberDecimal:
    case RtfWord::PageNumberUpperRoman:
    case RtfWord::PageNumberLowerRoman:
    case RtfWord::PageNumberUpperLetter:
    case RtfWord::PageNumberLowerLetter:
    case RtfWord::AlignCentre:
    case RtfWord::AlignLeft:
    case RtfWord::AlignRight:
    case RtfWord::AlignJustify:
    case RtfWord::PaperWidth:
    case RtfWord::PaperHeight:
    case RtfWord::MarginLeft:
    case RtfWord::MarginRight:
    case RtfWord::MarginTop:
    case RtfWord::MarginBottom:
    case RtfWord::PageStart:
    case RtfWord::FacingPages:
    case RtfWord::Landscape:
    case RtfWord::Unicode:
    case RtfWord::UnicodeFallback: return {WordRole::Known, {}};
    case RtfWord::Bold:
    case RtfWord::Italic:
    case RtfWord::Underline:
    case RtfWord::UnderlineNone:
    case RtfWord::Strike:
    case RtfWord::ColourIndex:
    case RtfWord::FontSize:
    case RtfWord::Font: return {WordRole::Formatting, {}};
    case RtfWord::Paragraph:
    case RtfWord::Line:
    case RtfWord::EscapedLineEnd: return {WordRole::ParagraphEnd, {}};
    // Control words and symbols that stand for one character.
    case RtfWord::Tab: return {WordRole::Character, "\t"};
    // Curly quotes become straight ones and the non-breaking hyphen a plain one, while dashes, the
    // bullet and the non-breaking space keep their own characters.
    case RtfWord::LeftDoubleQuote:
    case RtfWord::RightDoubleQuote: return {WordRole::Character, "\""};
    case RtfWord::LeftQuote:
    case RtfWord::RightQuote: return {WordRole::Character, "'"};
    case RtfWord::OpenBrace: return {WordRole::Character, "{"};
    case RtfWord::CloseBrace: return {WordRole::Character, "}"};
    case RtfWord::Backslash: return {WordRole::Character, "\\"};
    case RtfWord::NonBreakingSpace: return {WordRole::Character, "\xC2\xA0"};
    case RtfWord::NonBreakingHyphen: return {WordRole::Character, "-"};
    case RtfWord::EmDash: return {WordRole::Character, "\xE2\x80\x94"};
    case RtfWord::EnDash: return {WordRole::Character, "\xE2\x80\x93"};
    case RtfWord::Bullet: return {WordRole::Character, "\xE2\x80\xA2"};
    default: return {plat::IsRtfTextlessDestination(word) ? WordRole::SkippedDestination : WordRole::Unknown, {}};
    }
}

const char* Describe(int result)
{
    switch (result) {
    case RTFReader::kGroupNotOpen: return "a group closes that was never opened";
    // The depth is fixed text here, while kMaxDepth sets the limit the tokenizer applies; change
    // the two together.
    case RTFReader::kTooDeep: return "groups nest deeper than 256 levels";
    case RTFReader::kGroupStillOpen: return "the text ends inside an open group";
    case RTFReader::kBadHexDigit: return "an escaped byte (\\') lacks its two hexadecimal digits";
    case RTFReader::kBackslashAtEnd: return "the text ends inside a control word";
    default: return "the text is not readable RTF";
    }
}

} // namespace

RTFReader::RTFReader() = default;
RTFReader::~RTFReader() = default;

void RTFReader::SetDefaultColour(int32_t colorref) { m_defaultColour = colorref; }

// Keeps the order of m_fonts, so the position HandleFormatting hands to Font also finds the name
// here. That position is not the font number used in the RTF.
std::vector<std::string> RTFReader::FontNames() const
{
    std::vector<std::string> names;
    names.reserve(m_fonts.size());
    for (const RtfFont& font : m_fonts) names.push_back(font.name);
    return names;
}

int RTFReader::Parse(std::string_view rtf)
{
    m_errorMessage.clear();
    // -1 stands for no error, since 0 is a valid offset.
    m_errorOffset = -1;
    // Decided once for the whole input. Plain ASCII counts as UTF-8 too; one invalid sequence
    // makes all raw high bytes be read in the code page. Escaped bytes (\') are decoded by code
    // page in either case.
    m_inputIsUtf8 = plat::IsValidUtf8(rtf);
    // Has to come before MainPass, which skips the font table as a destination and looks fonts up
    // by number in m_fonts.
    ReadTables(rtf);
    const int result = MainPass(rtf);
    // Runs after a failure too, so the reader is finished in the same way whatever MainPass
    // answers.
    Finish();
    return result;
}

int RTFReader::Fail(int result, size_t offset)
{
    m_errorMessage = Describe(result);
    m_errorOffset = static_cast<int64_t>(offset);
    return result;
}

int RTFReader::MainPass(std::string_view rtf)
{
    using plat::RtfToken;
    plat::RtfTokenizer tokens(rtf, {.maxDepth = kMaxDepth, .utf8Text = m_inputIsUtf8});
    for (;;) {
        const RtfToken token = tokens.Next();
        switch (token.kind) {
        // Text without any group ends well; with a group still open the error is placed at the end
        // of the input.
        case RtfToken::End: FlushBytes(); return m_groups.empty() ? kOk : Fail(kGroupStillOpen, rtf.size());
        case RtfToken::Error:
            FlushBytes();
            switch (token.fault) {
            case RtfToken::BadHexDigit: return Fail(kBadHexDigit, token.offset);
            case RtfToken::TooDeep: return Fail(kTooDeep, token.offset);
            case RtfToken::GroupNotOpen: return Fail(kGroupNotOpen, token.offset);
            default: return Fail(kBackslashAtEnd, token.offset);
            }
        case RtfToken::GroupOpen:
            FlushBytes();
            Separator();
            // Saves the state but does not reset it: an inner group starts with the formatting and
            // the skip flag of the outer one.
            m_groups.push_back(m_state);
            break;
        case RtfToken::GroupClose:
            FlushBytes();
            Separator();
            // Ends whatever the group set, including a skip. An unmatched closing brace is
            // reported as an Error token, GroupNotOpen, so m_groups has an entry here.
            m_state = m_groups.back();
            m_groups.pop_back();
            // Whatever follows the outermost group is not part of the text.
            if (m_groups.empty()) return kOk;
            break;
        case RtfToken::HexByte:
            // No flush here, so neighbouring escaped bytes gather: \'82\'a0 in code page 932 is
            // one character and would be lost if each byte were decoded alone.
            if (!m_state.skip) AddByte(token.byte);
            break;
        case RtfToken::Text: HandleText(token.text); break;
        // A line end in the RTF source adds no character; only the words with the role
        // ParagraphEnd end a paragraph.
        case RtfToken::LineEnd:
            FlushBytes();
            Separator();
            break;
        case RtfToken::Word:
        case RtfToken::Symbol:
        case RtfToken::Unicode:
        case RtfToken::Binary:
            // Bytes before a font word belong to the old font, so they are decoded before
            // HandleWord can change the charset.
            FlushBytes();
            Separator();
            HandleWord(token);
            break;
        }
    }
}

void RTFReader::HandleText(std::string_view bytes)
{
    if (m_state.skip) return;
    if (m_inputIsUtf8) {
        // Escaped bytes still waiting come earlier in the text and have to go out first.
        FlushBytes();
        EmitText(bytes);
        return;
    }
    // ASCII is itself in every code page; other bytes wait to be decoded together.
    while (!bytes.empty()) {
        // The bytes "ab", E9, "c" in code page 1252: "ab" goes out at once, E9 waits, and the next
        // round flushes it as é before "c" goes out. High bytes at the very end stay pending, so
        // that the next token can continue them.
        const auto high = std::find_if(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) != 0; });
        const size_t ascii = static_cast<size_t>(high - bytes.begin());
        if (ascii > 0) {
            FlushBytes();
            EmitText(bytes.substr(0, ascii));
        }
        bytes.remove_prefix(ascii);
        const auto low = std::find_if(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) == 0; });
        for (auto it = bytes.begin(); it != low; ++it) AddByte(static_cast<unsigned char>(*it));
        bytes.remove_prefix(static_cast<size_t>(low - bytes.begin()));
    }
}

void RTFReader::HandleWord(const plat::RtfToken& token)
{
    const std::string_view word = token.name;
    // The mark holds for one following word only, so it is read and cleared before any of the
    // early returns.
    const bool skipUnknown = std::exchange(m_skipUnknown, false);
    if (token.kind == plat::RtfToken::Unicode) {
        if (!m_state.skip)
            EmitCodePoint(static_cast<uint32_t>(token.parameter < 0 ? token.parameter + 65536 : token.parameter));
        return;
    }
    if (token.kind == plat::RtfToken::Binary) {
        if (!m_state.skip)
            for (char byte : token.text) AddByte(static_cast<unsigned char>(byte));
        // Flushed at once, so that these bytes are not decoded together with those that follow.
        FlushBytes();
        return;
    }
    const RtfWord id = plat::FindRtfWord(word).id;
    if (id == RtfWord::OptionalDestination) {
        m_skipUnknown = true;
        return;
    }
    if (id == RtfWord::AnsiCodePage) {
        // Taken over even inside a skipped group. 0 is not accepted, because it stands for "none
        // given" in CurrentCodePage.
        if (token.hasParameter && token.parameter > 0) m_documentCodePage = static_cast<uint32_t>(token.parameter);
        return;
    }
    const WordMeaning meaning = MeaningOf(id);
    switch (meaning.role) {
    case WordRole::Formatting:
        if (!m_state.skip) HandleFormatting(id, token.hasParameter, token.parameter);
        return;
    case WordRole::ParagraphEnd:
        if (!m_state.skip) ParagraphEnd();
        return;
    case WordRole::Character:
        if (!m_state.skip) EmitText(meaning.text);
        return;
    // Set in m_state only, so the skip ends with the group, when MainPass restores the saved
    // state.
    case WordRole::SkippedDestination: m_state.skip = true; return;
    case WordRole::Known: return;
    case WordRole::Unknown: break;
    }
    // Reached by Unknown words alone: in "{\*\foo text}" the text is dropped, while in "{\foo
    // text}" it is kept.
    if (skipUnknown) m_state.skip = true;
}

void RTFReader::HandleFormatting(plat::RtfWord word, bool hasParam, int32_t param)
{
    // Comes before any attribute is touched, while the old format is still in force.
    FormatChanging();
    // A toggle without a number switches on, as does any number but 0: \b and \b1 are on, \b0 is
    // off.
    const bool on = !hasParam || param != 0;
    if (word == RtfWord::Bold) Bold(on);
    else if (word == RtfWord::Italic) Italic(on);
    else if (word == RtfWord::Underline) Underline(on);
    else if (word == RtfWord::UnderlineNone) Underline(false);
    else if (word == RtfWord::Strike) Strike(on);
    else if (word == RtfWord::ColourIndex) {
        if (hasParam && param >= 0) Colour(param);
    } else if (word == RtfWord::FontSize) {
        // RTF counts sizes in half points: 24 becomes 12, and the division drops an odd half, so
        // 25 becomes 12 as well.
        if (hasParam && param > 0) FontSize(param / 2);
    } else if (word == RtfWord::Font && hasParam && param >= 0) {
        const auto it =
            std::find_if(m_fonts.begin(), m_fonts.end(), [&](const RtfFont& f) { return f.number == param; });
        // A number missing from the font table leaves the font and its charset as they were.
        if (it != m_fonts.end()) {
            m_currentFontCharset = it->charset;
            Font(static_cast<size_t>(it - m_fonts.begin()));
        }
    }
}

// Empty text returns before the surrogate is looked at, so it does not break a pair that is still
// waiting for its second half.
void RTFReader::EmitText(std::string_view utf8)
{
    if (utf8.empty()) return;
    // A high surrogate whose low half never came.
    if (std::exchange(m_highSurrogate, 0)) Text("\xEF\xBF\xBD");
    Text(utf8);
}

void RTFReader::EmitCodePoint(uint32_t codePoint)
{
    if (codePoint >= 0xD800 && codePoint <= 0xDBFF) {
        if (m_highSurrogate) EmitText("\xEF\xBF\xBD");
        // Held back until the low half comes, usually with the next Unicode token.
        m_highSurrogate = codePoint;
        return;
    }
    if (codePoint >= 0xDC00 && codePoint <= 0xDFFF) {
        // D83D followed by DE00: 0x10000 + (0x3D << 10) + 0x200 is U+1F600. A low half without a
        // high one becomes U+FFFD.
        codePoint = m_highSurrogate ? 0x10000 + ((m_highSurrogate - 0xD800) << 10) + (codePoint - 0xDC00) : 0xFFFD;
        // Must be cleared before EmitText, which would otherwise take the finished pair for a
        // broken one and put a replacement character in front.
        m_highSurrogate = 0;
    }
    // NUL and values beyond Unicode's range become the replacement character, so the encoding
    // below needs at most four bytes.
    if (codePoint == 0 || codePoint > 0x10FFFF) codePoint = 0xFFFD;
    std::string out;
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        // U+20AC, for example, becomes E2 82 AC.
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
    EmitText(out);
}

void RTFReader::AddByte(unsigned char byte) { m_pendingBytes += static_cast<char>(byte); }

void RTFReader::FlushBytes()
{
    if (m_pendingBytes.empty()) return;
    // One code page serves the whole run, which holds because MainPass flushes before a word can
    // change the charset.
    const std::string text = plat::CodePageToUtf8(m_pendingBytes, CurrentCodePage());
    m_pendingBytes.clear();
    EmitText(text);
}

uint32_t RTFReader::CurrentCodePage() const
{
    // Without a code page in the document the system's stands in, so the same RTF can read
    // differently on another machine.
    const uint32_t document = m_documentCodePage ? m_documentCodePage : plat::SystemCodePage();
    return plat::CodePageOfRtfCharset(m_currentFontCharset, document);
}

} // namespace objectrtf
