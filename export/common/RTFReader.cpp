#include "export/common/RTFReader.h"

#include "platform/core/CodePage.h"
#include "platform/richtext/RtfCharset.h"
#include "platform/richtext/RtfTokenizer.h"

#include <algorithm>
#include <array>
#include <utility>

namespace objectrtf {

namespace {

// Destinations whose text is not part of the object's text.
constexpr std::array<std::string_view, 33> kSkippedDestinations{
    "author",     "buptim",  "colortbl", "comment",  "creatim", "doccomm", "fonttbl",  "footer",  "footerf",
    "footerl",    "footerr", "footnote", "ftncn",    "ftnsep",  "ftnsepc", "header",   "headerf", "headerl",
    "headerr",    "info",    "keywords", "operator", "pict",    "printim", "private1", "revtim",  "rxe",
    "stylesheet", "subject", "tc",       "title",    "txe",     "xe"};

// Paragraph, section and document properties: known, but without effect on the text.
constexpr std::array<std::string_view, 31> kProperties{
    "li",      "ri",    "fi",       "cols",    "sbknone",   "sbkcol",  "sbkeven",  "sbkodd",
    "sbkpage", "pgnx",  "pgny",     "pgndec",  "pgnucrm",   "pgnlcrm", "pgnucltr", "pgnlcltr",
    "qc",      "ql",    "qr",       "qj",      "paperw",    "paperh",  "margl",    "margr",
    "margt",   "margb", "pgnstart", "facingp", "landscape", "u",       "uc"};

constexpr std::array<std::string_view, 8> kFormatting{"b", "i", "ul", "ulnone", "strike", "cf", "fs", "f"};

// Control words and symbols that stand for one character.
constexpr std::array<std::pair<std::string_view, std::string_view>, 13> kCharacters{{
    {"tab", "\t"},
    {"ldblquote", "\""},
    {"rdblquote", "\""},
    {"lquote", "'"},
    {"rquote", "'"},
    {"{", "{"},
    {"}", "}"},
    {"\\", "\\"},
    {"~", "\xC2\xA0"},
    {"_", "-"},
    {"emdash", "\xE2\x80\x94"},
    {"endash", "\xE2\x80\x93"},
    {"bullet", "\xE2\x80\xA2"},
}};

template <size_t N>
bool Contains(const std::array<std::string_view, N>& words, std::string_view word)
{
    return std::find(words.begin(), words.end(), word) != words.end();
}

const char* Describe(int result)
{
    switch (result) {
    case RTFReader::kGroupNotOpen: return "a group closes that was never opened";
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
    m_errorOffset = -1;
    m_inputIsUtf8 = plat::IsValidUtf8(rtf);
    ReadFontTable(rtf);
    ReadColourTable(rtf);
    const int result = MainPass(rtf);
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
            m_groups.push_back(m_state);
            break;
        case RtfToken::GroupClose:
            FlushBytes();
            Separator();
            m_state = m_groups.back();
            m_groups.pop_back();
            // Whatever follows the outermost group is not part of the text.
            if (m_groups.empty()) return kOk;
            break;
        case RtfToken::HexByte:
            if (!m_state.skip) AddByte(token.byte);
            break;
        case RtfToken::Text: HandleText(token.text); break;
        case RtfToken::LineEnd:
            FlushBytes();
            Separator();
            break;
        case RtfToken::Word:
        case RtfToken::Symbol:
        case RtfToken::Unicode:
        case RtfToken::Binary:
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
        FlushBytes();
        EmitText(bytes);
        return;
    }
    // ASCII is itself in every code page; other bytes wait to be decoded together.
    while (!bytes.empty()) {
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
    const bool skipUnknown = std::exchange(m_skipUnknown, false);
    if (token.kind == plat::RtfToken::Unicode) {
        if (!m_state.skip)
            EmitCodePoint(static_cast<uint32_t>(token.parameter < 0 ? token.parameter + 65536 : token.parameter));
        return;
    }
    if (token.kind == plat::RtfToken::Binary) {
        if (!m_state.skip)
            for (char byte : token.text) AddByte(static_cast<unsigned char>(byte));
        FlushBytes();
        return;
    }
    if (word == "*") {
        m_skipUnknown = true;
        return;
    }
    if (word == "ansicpg") {
        if (token.hasParameter && token.parameter > 0) m_documentCodePage = static_cast<uint32_t>(token.parameter);
        return;
    }
    if (Contains(kFormatting, word)) {
        if (!m_state.skip) HandleFormatting(word, token.hasParameter, token.parameter);
        return;
    }
    if (word == "par" || word == "line" || word == "\n" || word == "\r") {
        if (!m_state.skip) ParagraphEnd();
        return;
    }
    for (const auto& [name, text] : kCharacters)
        if (word == name) {
            if (!m_state.skip) EmitText(text);
            return;
        }
    if (Contains(kSkippedDestinations, word)) {
        m_state.skip = true;
        return;
    }
    if (Contains(kProperties, word)) return;
    if (skipUnknown) m_state.skip = true;
}

void RTFReader::HandleFormatting(std::string_view word, bool hasParam, int32_t param)
{
    FormatChanging();
    const bool on = !hasParam || param != 0;
    if (word == "b") Bold(on);
    else if (word == "i") Italic(on);
    else if (word == "ul") Underline(on);
    else if (word == "ulnone") Underline(false);
    else if (word == "strike") Strike(on);
    else if (word == "cf") {
        if (hasParam && param >= 0) Colour(param);
    } else if (word == "fs") {
        if (hasParam && param > 0) FontSize(param / 2);
    } else if (word == "f" && hasParam && param >= 0) {
        const auto it =
            std::find_if(m_fonts.begin(), m_fonts.end(), [&](const RtfFont& f) { return f.number == param; });
        if (it != m_fonts.end()) {
            m_currentFontCharset = it->charset;
            Font(static_cast<size_t>(it - m_fonts.begin()));
        }
    }
}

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
        m_highSurrogate = codePoint;
        return;
    }
    if (codePoint >= 0xDC00 && codePoint <= 0xDFFF) {
        codePoint = m_highSurrogate ? 0x10000 + ((m_highSurrogate - 0xD800) << 10) + (codePoint - 0xDC00) : 0xFFFD;
        m_highSurrogate = 0;
    }
    if (codePoint == 0 || codePoint > 0x10FFFF) codePoint = 0xFFFD;
    std::string out;
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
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
    const std::string text = plat::CodePageToUtf8(m_pendingBytes, CurrentCodePage());
    m_pendingBytes.clear();
    EmitText(text);
}

uint32_t RTFReader::CurrentCodePage() const
{
    const uint32_t document = m_documentCodePage ? m_documentCodePage : plat::SystemCodePage();
    return plat::CodePageOfRtfCharset(m_currentFontCharset, document);
}

} // namespace objectrtf
