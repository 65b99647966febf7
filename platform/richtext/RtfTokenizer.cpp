#include "platform/richtext/RtfTokenizer.h"

#include <algorithm>
#include <limits>

namespace plat {

namespace {

// Control words are ASCII letters, whatever the C locale counts as a letter.
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexValue(char c)
{
    if (IsDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool IsUtf8Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

} // namespace

// A start past the input is cut to its end, so the first token is End. Depth counts from start: a
// "}" whose group opened before it is reported as GroupNotOpen.
RtfTokenizer::RtfTokenizer(std::string_view input, RtfTokenizerOptions options, size_t start)
    : m_in(input), m_pos(std::min(start, input.size())), m_options(options)
{
}

RtfToken RtfTokenizer::Next()
{
    for (;;) {
        RtfToken token = Read();
        if (m_options.unicode && token.kind == RtfToken::Word && token.name == "uc") {
            // A group's fallback count; \uc alone is the usual one character.
            m_fallbackCount = std::clamp(token.hasParameter ? token.parameter : 1, 0, kMaxFallback);
            continue;
        }
        if (m_options.unicode && token.kind == RtfToken::Word && token.name == "u" && token.hasParameter) {
            token.kind = RtfToken::Unicode;
            m_fallbackLeft = m_fallbackCount;
            return token;
        }
        if (m_fallbackLeft > 0 && SkipsAsFallback(token)) continue;
        return token;
    }
}

// Takes token, or the start of its text, as characters of the fallback.
bool RtfTokenizer::SkipsAsFallback(RtfToken& token)
{
    // Text is used up character by character and may be returned in part; a word, symbol, \'xx
    // byte or \bin block counts as one character whatever its length. Line ends pass through
    // uncounted, and braces have already set the count to 0 in Read.
    switch (token.kind) {
    case RtfToken::Text: {
        size_t skipped = 0;
        while (m_fallbackLeft > 0 && skipped < token.text.size()) {
            ++skipped;
            if (m_options.utf8Text)
                while (skipped < token.text.size() && IsUtf8Continuation(token.text[skipped])) ++skipped;
            --m_fallbackLeft;
        }
        token.text.remove_prefix(skipped);
        return token.text.empty();
    }
    case RtfToken::Word:
    case RtfToken::Symbol:
    case RtfToken::HexByte:
    case RtfToken::Binary: --m_fallbackLeft; return true;
    default: return false;
    }
}

RtfToken RtfTokenizer::Fail(RtfToken::Fault fault, size_t offset, size_t at)
{
    m_failed = true;
    m_pos = m_in.size();
    RtfToken token;
    token.kind = RtfToken::Error;
    token.fault = fault;
    token.offset = offset;
    token.end = at;
    return token;
}

RtfToken RtfTokenizer::Read()
{
    RtfToken token;
    token.offset = m_pos;
    if (m_failed || m_pos >= m_in.size()) {
        token.end = m_pos;
        return token;
    }
    const char c = m_in[m_pos];
    switch (c) {
    case '\\': return ReadControl();
    case '{':
        // With maxDepth 200 the 200th nested group opens and the 201st fails.
        if (Depth() >= m_options.maxDepth) return Fail(RtfToken::TooDeep, m_pos, m_pos);
        m_fallbackCounts.push_back(m_fallbackCount);
        m_fallbackLeft = 0;
        token.kind = RtfToken::GroupOpen;
        ++m_pos;
        break;
    case '}':
        if (m_fallbackCounts.empty()) return Fail(RtfToken::GroupNotOpen, m_pos, m_pos);
        m_fallbackCount = m_fallbackCounts.back();
        m_fallbackCounts.pop_back();
        m_fallbackLeft = 0;
        token.kind = RtfToken::GroupClose;
        ++m_pos;
        break;
    case '\r':
    case '\n':
        token.kind = RtfToken::LineEnd;
        token.byte = static_cast<unsigned char>(c);
        ++m_pos;
        break;
    default: {
        // Stops at the next character that has its own case above, or at the input's end. The
        // current byte is not one of them, so the text holds at least one byte and the scan moves
        // on.
        const size_t end = std::min(m_in.find_first_of("{}\\\r\n", m_pos), m_in.size());
        token.kind = RtfToken::Text;
        token.text = m_in.substr(m_pos, end - m_pos);
        m_pos = end;
        break;
    }
    }
    token.end = m_pos;
    return token;
}

RtfToken RtfTokenizer::ReadControl()
{
    const size_t start = m_pos++;
    if (m_pos >= m_in.size()) return Fail(RtfToken::BackslashAtEnd, start, m_in.size());
    RtfToken token;
    token.offset = start;
    const char first = m_in[m_pos];
    if (first == '\'') {
        int value = 0;
        // m_pos stands on the quote, so the digits are one and two past it: \'e9 gives 14 * 16 + 9
        // = 233.
        for (int i = 1; i <= 2; ++i) {
            const size_t at = m_pos + i;
            const int digit = at < m_in.size() ? HexValue(m_in[at]) : -1;
            if (digit < 0) return Fail(RtfToken::BadHexDigit, start, std::min(at, m_in.size()));
            value = value * 16 + digit;
        }
        m_pos += 3;
        token.kind = RtfToken::HexByte;
        token.byte = static_cast<unsigned char>(value);
        token.end = m_pos;
        return token;
    }
    if (!IsLetter(first)) {
        token.kind = RtfToken::Symbol;
        // Takes whatever single byte follows the backslash, so a backslash before a raw CR or LF
        // makes a Symbol, not a LineEnd.
        token.name = m_in.substr(m_pos++, 1);
        token.end = m_pos;
        return token;
    }
    const size_t letters = m_pos;
    while (m_pos < m_in.size() && IsLetter(m_in[m_pos])) ++m_pos;
    token.kind = RtfToken::Word;
    token.name = m_in.substr(letters, m_pos - letters);
    bool negative = false;
    if (m_pos < m_in.size() && m_in[m_pos] == '-') {
        negative = true;
        if (++m_pos >= m_in.size()) return Fail(RtfToken::BackslashAtEnd, start, m_in.size());
    }
    // Saturates long before the 64-bit limit, so any number of digits is safe.
    int64_t value = 0;
    for (; m_pos < m_in.size() && IsDigit(m_in[m_pos]); ++m_pos) {
        token.hasParameter = true;
        value = std::min<int64_t>(value * 10 + (m_in[m_pos] - '0'), int64_t{1} << 40);
    }
    token.parameter = static_cast<int32_t>(std::clamp<int64_t>(
        negative ? -value : value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
    // One space belongs to the word as its delimiter; a second one is text. For \bin this also
    // fixes where the data starts.
    if (m_pos < m_in.size() && m_in[m_pos] == ' ') ++m_pos;
    if (m_options.binary && token.name == "bin") {
        // A missing, zero or negative count gives an empty Binary token.
        const size_t count = token.hasParameter && token.parameter > 0 ? static_cast<size_t>(token.parameter) : 0;
        token.kind = RtfToken::Binary;
        token.text = m_in.substr(m_pos, std::min(count, m_in.size() - m_pos));
        m_pos += token.text.size();
    }
    token.end = m_pos;
    return token;
}

} // namespace plat
