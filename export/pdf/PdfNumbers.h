#pragma once
// Number and length text for PDF operators. Everything is written with a point as decimal
// separator, whatever the locale.

#include "export/common/ExportNumbers.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pdf {

using exportnum::Fixed;
using exportnum::FormatNumber;
using enum exportnum::LengthUnit;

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

// The four uppercase hexadecimal digits of a two-byte value (its low 16 bits), as codes and
// Unicode values are written in hexadecimal strings and character maps.
std::string HexCode(uint32_t value);

} // namespace pdf
