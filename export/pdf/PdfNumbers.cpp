#include "export/pdf/PdfNumbers.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace pdf {

std::string Fixed(double value, int decimals)
{
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    if (result.ec != std::errc()) return "0";
    return std::string(buffer, result.ptr);
}

namespace {

bool RoundsUp(char decider, int mode)
{
    return (mode == 2 && decider >= '5') || (mode == 1 && decider >= '1');
}

// Adds one to the digit at position last of digits (a point is passed over); a carry out of
// the first digit puts "1" in front.
void AddOneAt(std::string& digits, int last)
{
    for (int i = last; i >= 0; --i) {
        if (digits[static_cast<size_t>(i)] == '.') continue;
        if (digits[static_cast<size_t>(i)] != '9') {
            ++digits[static_cast<size_t>(i)];
            return;
        }
        digits[static_cast<size_t>(i)] = '0';
    }
    digits.insert(digits.begin(), '1');
}

} // namespace

std::string FormatNumber(double value, int decimals, int mode)
{
    if (!std::isfinite(value)) value = 0;
    const std::string full = Fixed(value, 12);
    if (decimals >= 12) return full;
    const bool negative = full[0] == '-';
    const std::string unsigned_ = negative ? full.substr(1) : full;
    const size_t point = unsigned_.find('.');
    std::string integer = unsigned_.substr(0, point);
    const std::string fraction = unsigned_.substr(point + 1);

    std::string digits;
    char decider = '0';
    int last = 0; // position of the last kept digit in digits
    if (decimals >= 1) {
        digits = integer + "." + fraction.substr(0, static_cast<size_t>(decimals));
        decider = fraction[static_cast<size_t>(decimals)];
        last = static_cast<int>(digits.size()) - 1;
    } else {
        const size_t k = static_cast<size_t>(-decimals);
        if (integer.size() < k) return "0";
        decider = k == 0 ? fraction[0] : integer[integer.size() - k];
        for (size_t i = integer.size() - k; i < integer.size(); ++i) integer[i] = '0';
        digits = integer;
        last = static_cast<int>(integer.size() - k) - 1;
    }
    if (RoundsUp(decider, mode)) AddOneAt(digits, last);
    const bool zero = digits.find_first_not_of("0.") == std::string::npos;
    return (negative && !zero) ? "-" + digits : digits;
}

std::string ConvertLength(double length, int unit, int decimals, double offset)
{
    const double t = length + offset;
    double value = 0;
    switch (unit) {
    case 0: value = t / 1270; break;
    case 1: value = t * 0.002; break;
    case 2: value = t * 0.02; break;
    case 3: value = t / 1270 * 72; break;
    case 4: value = std::max(1.0, t / 1270 * 72 / 12); break;
    default: return {};
    }
    return FormatNumber(value, decimals, 2);
}

std::string LineWidthOperator(int32_t width)
{
    const double w = std::max(4.5, static_cast<double>(width));
    return Fixed(w * 72 / 1270, w >= 18 ? 0 : 2) + " w\r\n";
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

} // namespace pdf
