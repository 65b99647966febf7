/*
 * Converts between texts and numbers, trims and slices texts and fills message templates. The two
 * number readers take the longest fitting prefix and give 0 when there is none, so they have no
 * failure to report. Formatting goes through to_chars, which ignores the locale. Character
 * counting, offsets and slices all rest on NextChar and so agree on where a character begins.
 */
#include "formula/FormulaText.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <locale.h>

namespace formula {

namespace {

// Compares directly because std::isdigit is undefined for negative char values, which UTF-8 bytes
// can be.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The C locale, for strtod independent of the locale the application runs in.
locale_t CLocale()
{
    static locale_t locale = newlocale(LC_ALL_MASK, "C", nullptr);
    return locale;
}

size_t SkipWhite(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && IsWhiteByte(text[i])) ++i;
    return i;
}

// to_chars writes lower case, while the stored format wants "1E+20", "INF" and "NAN".
std::string WithUpperCase(std::string text)
{
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

} // namespace

bool IsWhiteByte(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

double TextToDouble(std::string_view text)
{
    size_t i = SkipWhite(text);
    const size_t start = i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    // Counts digits on both sides of the point, so "5." and ".5" are numbers while "." and "-"
    // give 0.
    size_t digits = 0;
    while (i < text.size() && IsDigit(text[i])) {
        ++i;
        ++digits;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i])) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0) return 0.0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        // An exponent counts only with a digit in it: "2e+" reads as 2, because i stays in front
        // of the "e".
        if (j < text.size() && IsDigit(text[j])) {
            while (j < text.size() && IsDigit(text[j])) ++j;
            i = j;
        }
    }
    // Only the validated prefix reaches strtod, so it cannot read hex, inf or nan.
    const std::string prefix(text.substr(start, i - start));
    return strtod_l(prefix.c_str(), nullptr, CLocale());
}

int32_t TextToInt(std::string_view text)
{
    size_t i = SkipWhite(text);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    int64_t value = 0;
    while (i < text.size() && IsDigit(text[i])) {
        value = value * 10 + (text[i++] - '0');
        // Stops just past 2147483648, the magnitude of INT32_MIN, so a long run of digits cannot
        // overflow 64 bits. The clamps below then turn "2147483648" into 2147483647 and keep
        // "-2147483648" exact.
        if (value > int64_t(INT32_MAX) + 1) break;
    }
    if (negative) value = -value;
    if (value > INT32_MAX) return INT32_MAX;
    if (value < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(value);
}

std::string FormatNumber(double value)
{
    char buffer[64];
    // Fifteen significant digits hide binary rounding: 0.1 + 0.2 becomes "0.3". From 1e15 upwards
    // the exponent form appears, "1E+15".
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    return WithUpperCase(std::string(buffer, result.ptr));
}

std::string FormatInt(int32_t value) { return std::to_string(value); }

std::string FormatFixed(double value, int decimals)
{
    // Fixed notation of the largest doubles needs about 310 digits before the point.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    // With up to 50 decimals the longest text is 361 characters: sign, 309 digits, point, 50
    // decimals. Only a larger count of decimals can end up here.
    if (result.ec != std::errc()) return FormatNumber(value);
    return WithUpperCase(std::string(buffer, result.ptr));
}

bool IsNumericText(std::string_view text)
{
    size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    bool point = false;
    // Stricter than TextToDouble: " 12" and "1E5" are refused here although both can be read as
    // numbers.
    for (; i < text.size(); ++i) {
        if (text[i] == '.') {
            if (point) return false;
            point = true;
        } else if (!IsDigit(text[i])) {
            return false;
        }
    }
    return true;
}

// Only the integer part decides: "0.5" and "abc" are false, "2abc" is true.
bool IsTrueText(std::string_view text) { return TextToInt(text) != 0; }

std::string TrimWhiteLeft(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && IsWhiteByte(text[i])) ++i;
    return std::string(text.substr(i));
}

std::string TrimWhiteRight(std::string_view text)
{
    size_t n = text.size();
    while (n > 0 && IsWhiteByte(text[n - 1])) --n;
    return std::string(text.substr(0, n));
}

std::string TrimWhite(std::string_view text) { return TrimWhiteLeft(TrimWhiteRight(text)); }

namespace {

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The offset just past the character that starts at offset.
size_t NextChar(std::string_view text, size_t offset)
{
    // Moves one byte before testing, so even a stray continuation byte at the start cannot stall
    // the callers' loops.
    ++offset;
    while (offset < text.size() && IsContinuationByte(text[offset])) ++offset;
    return offset;
}

} // namespace

size_t CharCount(std::string_view text)
{
    size_t count = 0;
    for (size_t offset = 0; offset < text.size(); offset = NextChar(text, offset)) ++count;
    return count;
}

size_t CharOffset(std::string_view text, size_t index)
{
    size_t offset = 0;
    for (; index > 0 && offset < text.size(); --index) offset = NextChar(text, offset);
    return offset;
}

std::string_view CharSlice(std::string_view text, size_t index, size_t count)
{
    const size_t begin = CharOffset(text, index);
    const std::string_view rest = text.substr(begin);
    // The count is measured from the slice's start: in "aéb", index 1 and count 1 give offset 1
    // and two bytes. The result points into the caller's text and must not outlive it.
    return rest.substr(0, CharOffset(rest, count));
}

std::string FormatMessage(std::string_view pattern, std::string_view argument)
{
    const size_t at = pattern.find("%s");
    // Without a placeholder the argument is dropped and the pattern returned whole.
    if (at == std::string_view::npos) return std::string(pattern);
    std::string result(pattern.substr(0, at));
    result += argument;
    result += pattern.substr(at + 2);
    return result;
}

} // namespace formula
