/*
 * Builds the CSS and HTML texts for lengths, border styles, colours and the character set.
 */
#include "export/html/HtmlFormat.h"

#include <algorithm>
#include <cstdio>

namespace html {

std::string ConvertLength(double length, int unit, int decimals, double offset)
{
    static const char* const kNames[] = {"in", "cm", "mm", "pt", "pc"};
    std::optional<double> value = exportnum::LengthInUnit(length + offset, unit);
    if (!value) return {};
    if (unit == kPoints) value = std::max(1.0, *value);
    return FormatNumber(*value, decimals, 2) + kNames[unit];
}

const char* BorderStyleName(int32_t style)
{
    switch (style) {
    case 0: return "solid";
    case 1:
    case 3: return "dashed";
    case 2:
    case 4: return "dotted";
    default: return "none";
    }
}

const char* CharsetName() { return "utf-8"; }

std::string ColourText(int32_t colorref)
{
    char text[8];
    // Red is the low byte: 0x00FF8000 has red 00, green 80 and blue FF, giving "#0080FF". The
    // masks keep each part to two digits, so the text fills the buffer exactly.
    std::snprintf(text, sizeof text, "#%02X%02X%02X", colorref & 0xFF, (colorref >> 8) & 0xFF, (colorref >> 16) & 0xFF);
    return text;
}

} // namespace html
