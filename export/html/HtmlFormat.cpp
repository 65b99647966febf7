#include "export/html/HtmlFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace html {

std::string FormatNumber(double value, int decimals, int roundingMode)
{
    const bool negative = std::signbit(value) && value != 0;
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.12f", std::fabs(value));
    std::string text = buffer;
    decimals = std::clamp(decimals, 0, 12);
    if (decimals < 12) {
        const size_t point = text.find('.');
        const char decider = text[point + 1 + static_cast<size_t>(decimals)];
        text.resize(decimals > 0 ? point + 1 + static_cast<size_t>(decimals) : point);
        const bool up = (roundingMode == 2 && decider >= '5') || (roundingMode == 1 && decider >= '1');
        if (up) {
            size_t i = text.size();
            bool carry = true;
            while (carry && i-- > 0) {
                if (text[i] == '.') continue;
                carry = text[i] == '9';
                text[i] = carry ? '0' : static_cast<char>(text[i] + 1);
            }
            if (carry) text.insert(text.begin(), '1');
        }
    }
    const bool zero = text.find_first_not_of("0.") == std::string::npos;
    return negative && !zero ? "-" + text : text;
}

std::string ConvertLength(double length, int unit, int decimals, double offset)
{
    static const char* const kNames[] = {"in", "cm", "mm", "pt", "pc"};
    const double t = length + offset;
    double value = 0;
    switch (unit) {
    case kInches: value = t / 1270; break;
    case kCentimetres: value = t * 0.002; break;
    case kMillimetres: value = t * 0.02; break;
    case kPoints: value = std::max(1.0, t / 1270 * 72); break;
    case kPicas: value = std::max(1.0, t / 1270 * 72 / 12); break;
    default: return {};
    }
    return FormatNumber(value, decimals, 2) + kNames[unit];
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

const char* CharsetName()
{
    return "utf-8";
}

std::string ColourText(int32_t colorref)
{
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", colorref & 0xFF, (colorref >> 8) & 0xFF, (colorref >> 16) & 0xFF);
    return text;
}

} // namespace html
