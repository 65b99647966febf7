#pragma once
// The HTML filter's number, length, colour and border-style texts.

#include "export/common/ExportNumbers.h"

#include <cstdint>
#include <string>

namespace html {

using exportnum::FormatNumber;
using enum exportnum::LengthUnit;

// A length in units (1/1270 inch) plus offset, in unit with that many decimals and the
// unit's name appended ("1.000in"); points and picas are at least 1. Other units: "".
std::string ConvertLength(double length, int unit, int decimals, double offset = 0);
// 0 solid, 1 and 3 dashed, 2 and 4 dotted, anything else none.
const char* BorderStyleName(int32_t style);
// The character set the page is written in: always UTF-8.
const char* CharsetName();
// "#RRGGBB" of a colour 0x00BBGGRR.
std::string ColourText(int32_t colorref);

} // namespace html
