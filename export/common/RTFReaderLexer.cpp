/*
 * Splits the text into tokens in one forward pass, with no view of groups or meaning: Next handles
 * braces and plain bytes itself and hands everything after a backslash to ReadControl. Words are
 * views into the caller's text, which must outlive them. Errors come back as tokens carrying the
 * reader's result code and the offset of the backslash that began the faulty sequence.
 */
#include "export/common/RTFReaderLexer.h"

#include "export/common/RTFReader.h"

#include <algorithm>
#include <limits>

namespace {

bool IsLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

int HexValue(char c)
{
    if (IsDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

RtfToken Failure(int error, size_t offset)
{
    RtfToken token;
    token.kind = RtfToken::Error;
    token.error = error;
    token.offset = offset;
    return token;
}

} // namespace

RtfToken RtfLexer::Next()
{
    RtfToken token;
    token.offset = m_pos;
    // The default kind is End, so calling again at the end keeps giving End.
    if (m_pos >= m_text.size()) return token;
    const char c = m_text[m_pos];
    if (c == '\\') return ReadControl(m_pos);
    ++m_pos;
    if (c == '{') token.kind = RtfToken::Open;
    else if (c == '}') token.kind = RtfToken::Close;
    else {
        token.kind = RtfToken::Byte;
        token.byte = static_cast<unsigned char>(c);
    }
    return token;
}

RtfToken RtfLexer::ReadControl(size_t start)
{
    m_pos = start + 1;
    if (m_pos >= m_text.size()) return Failure(RTFReader::kBackslashAtEnd, start);
    RtfToken token;
    token.offset = start;
    const char first = m_text[m_pos];
    if (first == '\'') {
        // Each digit has its own bounds check, so an escape cut off by the end of the text counts
        // as a bad digit.
        const int high = m_pos + 1 < m_text.size() ? HexValue(m_text[m_pos + 1]) : -1;
        const int low = m_pos + 2 < m_text.size() ? HexValue(m_text[m_pos + 2]) : -1;
        if (high < 0 || low < 0) return Failure(RTFReader::kBadHexDigit, start);
        m_pos += 3;
        token.kind = RtfToken::Hex;
        token.byte = static_cast<unsigned char>(high * 16 + low);
        return token;
    }
    token.kind = RtfToken::Word;
    // A control symbol is exactly one character: it takes no parameter, and a blank after it stays
    // text.
    if (!IsLetter(first)) {
        token.word = m_text.substr(m_pos, 1);
        ++m_pos;
        return token;
    }
    const size_t letters = m_pos;
    while (m_pos < m_text.size() && IsLetter(m_text[m_pos])) ++m_pos;
    token.word = m_text.substr(letters, std::min(m_pos - letters, kMaxWordLetters));
    bool negative = false;
    if (m_pos < m_text.size() && m_text[m_pos] == '-') {
        negative = true;
        ++m_pos;
        if (m_pos >= m_text.size()) return Failure(RTFReader::kBackslashAtEnd, start);
    }
    // Saturates well before the 64-bit limit, so any number of digits is safe.
    int64_t value = 0;
    while (m_pos < m_text.size() && IsDigit(m_text[m_pos])) {
        token.hasParam = true;
        value = std::min<int64_t>(value * 10 + (m_text[m_pos] - '0'), int64_t{1} << 40);
        ++m_pos;
    }
    if (negative) value = -value;
    // "\fs99999999999" gives 2147483647 instead of a wrapped number.
    token.param = static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                           std::numeric_limits<int32_t>::max()));
    // One blank belongs to the word as its delimiter; a second one is text.
    if (m_pos < m_text.size() && m_text[m_pos] == ' ') ++m_pos;
    return token;
}

std::string_view RtfLexer::TakeBinary(int32_t count)
{
    // A negative count takes nothing and one too large stops at the end of the text. The bytes
    // must skip Next, which would read braces and backslashes among them as tokens.
    const size_t n = std::min<size_t>(static_cast<size_t>(std::max(count, 0)), m_text.size() - m_pos);
    const std::string_view bytes = m_text.substr(m_pos, n);
    m_pos += n;
    return bytes;
}
