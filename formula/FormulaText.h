#pragma once
// Values are texts. These helpers read and write numbers the way stored forms expect:
// the C library's atof/atoi/atol reading rules and the "%.15G" / "%d" formats, always
// with the "C" decimal point whatever the user's locale.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace formula {

// atof: leading white space skipped, the longest decimal prefix read (sign, digits, one
// point, an exponent), 0 when there is none.
double TextToDouble(std::string_view text);
// atoi / atol of a 32-bit C library: white space, sign, digits; clamped to 32 bits.
int32_t TextToInt(std::string_view text);

// "%.15G"
std::string FormatNumber(double value);
// "%d"
std::string FormatInt(int32_t value);
// "%.<decimals>f", decimals 0..50
std::string FormatFixed(double value, int decimals);

// An optional "+" or "-" followed only by digits with at most one "."; the empty text
// and a lone sign count as numeric.
bool IsNumericText(std::string_view text);
// True when the leading integer (as atoi reads it) is not zero.
bool IsTrueText(std::string_view text);
// "1" for true, the empty text for false.
inline std::string TruthText(bool value) { return value ? "1" : std::string(); }

// Blank, tab, line feed, vertical tab, form feed and carriage return.
bool IsWhiteByte(char c);
std::string TrimWhite(std::string_view text);
std::string TrimWhiteLeft(std::string_view text);
std::string TrimWhiteRight(std::string_view text);

// Texts are UTF-8, and string functions count characters: a character is a byte and the
// continuation bytes that follow it, so no position ever falls inside one.
size_t CharCount(std::string_view text);
// The byte offset where the character at 0-based index starts; the text's size when the
// text has no more characters than that.
size_t CharOffset(std::string_view text, size_t index);
// At most count characters of text from the character at 0-based index.
std::string_view CharSlice(std::string_view text, size_t index, size_t count);

// Replaces the first "%s" of a message template with the argument (no printf formatting,
// so names with "%" in them stay as they are).
std::string FormatMessage(std::string_view pattern, std::string_view argument);

} // namespace formula
