/*
 * Turns lengths, colours, names, strings and raw bytes into the text that PDF operators and
 * objects are written with. The functions keep no state and work only on their arguments, so they
 * can be called in any order. Number formatting itself is left to the shared export helpers.
 */
#include "export/pdf/PdfNumbers.h"

#include "platform/core/LengthUnits.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace pdf {

std::string ConvertLength(double length, int unit, int decimals, double offset)
{
    const std::optional<double> value = exportnum::LengthInUnit(length + offset, unit);
    return value ? FormatNumber(*value, decimals, 2) : std::string();
}

std::string LineWidthOperator(int32_t width)
{
    // From 18 units up the width is rounded to whole points. With 1270 units to the inch, 18 units
    // are 1.02 points and give "1 w", while the least width of 4.5 gives "0.26 w".
    const double w = std::max(4.5, static_cast<double>(width));
    return Fixed(w * plat::kPointsPerInch / plat::kUnitsPerInch, w >= 18 ? 0 : 2) + " w\r\n";
}

std::string ColorComponents(int32_t colour)
{
    const auto c = static_cast<uint32_t>(colour);
    return Fixed((c & 0xFF) / 255.0, 2) + " " + Fixed(((c >> 8) & 0xFF) / 255.0, 2) + " " +
           Fixed(((c >> 16) & 0xFF) / 255.0, 2);
}

std::string Ascii85Encode(const uint8_t* bytes, size_t length)
{
    std::string text;
    text.reserve((length + 3) / 4 * 5 + 2);
    for (size_t i = 0; i < length; i += 4) {
        uint32_t n = 0;
        for (size_t j = 0; j < 4; ++j) n = (n << 8) | (i + j < length ? bytes[i + j] : 0u);
        char group[5];
        // Filled from the back, because the remainder yields the lowest base 85 digit first.
        for (int j = 4; j >= 0; --j) {
            group[j] = static_cast<char>('!' + n % 85);
            n /= 85;
        }
        text.append(group, 5);
    }
    return text + "~>";
}

std::string NameText(std::string_view name)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string text;
    for (const char ch : name) {
        const auto b = static_cast<unsigned char>(ch);
        // "#" is escaped too, as it starts an escape itself: "A B" becomes "A#20B".
        if (b < '!' || b > '~' || std::strchr("()<>[]{}/%#", ch)) {
            text += '#';
            text += kHex[b >> 4];
            text += kHex[b & 0xF];
        } else {
            text += ch;
        }
    }
    return text;
}

std::string EscapeStringText(std::string_view text)
{
    std::string escaped;
    escaped.reserve(text.size());
    for (const char ch : text) {
        if (ch == '(' || ch == ')' || ch == '\\') escaped += '\\';
        escaped += ch;
    }
    return escaped;
}

std::string HexCode(uint32_t value)
{
    char digits[5];
    // The mask keeps the text to four digits, which with the terminator fill the buffer.
    std::snprintf(digits, sizeof digits, "%04X", value & 0xFFFF);
    return digits;
}

} // namespace pdf
