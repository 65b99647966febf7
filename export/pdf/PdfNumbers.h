#pragma once
// Number and length text for PDF operators. Everything is written with a point as decimal
// separator, whatever the locale.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pdf {

// "%.<decimals>f" of value, locale-independent.
std::string Fixed(double value, int decimals);

// The decimal text of value with decimals digits after the point (decimals <= 0: that many
// trailing zero digits before it), rounded by mode: 0 cut, 1 up on any further digit, 2 half
// up on the magnitude. A negative value that comes out as zero loses its sign.
std::string FormatNumber(double value, int decimals, int mode);

enum class LengthUnit { Inches = 0, Centimetres = 1, Millimetres = 2, Points = 3, Picas = 4 };
// A length in units (1/1270 inch) plus offset, in another unit; empty for an unknown unit.
std::string ConvertLength(double length, int unit, int decimals, double offset);

// "%.0f w" or "%.2f w" CR LF of a line width in units, raised to at least 4.5 units.
std::string LineWidthOperator(int32_t width);
// "r g b" as fractions of 255 with two decimals, of a colour 0x00BBGGRR.
std::string ColorComponents(int32_t colour);

// ASCII85 text of bytes, five characters per group of four (no "z"), ending with "~>".
std::string Ascii85Encode(const uint8_t* bytes, size_t length);

// A PDF name's characters (after the "/"): bytes outside "!" to "~" and the delimiters
// become #xx.
std::string NameText(std::string_view name);

// A PDF literal string's contents: "(", ")" and "\" get a backslash.
std::string EscapeStringText(std::string_view text);

} // namespace pdf
