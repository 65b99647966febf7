/*
 * Turns numbers into text without the locale by writing them once with std::to_chars and then
 * rounding the digit string itself. FormatNumber takes the magnitude to 12 decimals, lets
 * RoundedDigits cut it and carry by hand, and puts the sign back last. LengthInUnit is separate
 * arithmetic on lengths and shares no state with the rest.
 */
#include "export/common/ExportNumbers.h"

#include "platform/core/LengthUnits.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace exportnum {

std::string Fixed(double value, int decimals)
{
    // Large enough for the longest finite double, 309 integer digits, plus sign, point and the 12
    // decimals FormatNumber asks for; a text that does not fit reads as "0".
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    if (result.ec != std::errc()) return "0";
    return std::string(buffer, result.ptr);
}

namespace {

bool RoundsUp(char decider, int mode) { return (mode == 2 && decider >= '5') || (mode == 1 && decider >= '1'); }

// Adds one to the digit at position last of digits (a point is passed over); a carry out of
// the first digit puts "1" in front.
void AddOneAt(std::string& digits, int last)
{
    // 9.996 to 2 decimals by mode 2 arrives as "9.99" with last 3: both nines turn to 0, the point
    // is passed over, the first 9 turns to 0, and the inserted 1 gives "10.00".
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

// The magnitude's digits rounded to decimals.
std::string RoundedDigits(const std::string& magnitude, int decimals, int mode)
{
    if (decimals >= 12) return magnitude;
    const size_t point = magnitude.find('.');
    std::string integer = magnitude.substr(0, point);
    const std::string fraction = magnitude.substr(point + 1);

    std::string digits;
    char decider = '0';
    int last = 0; // position of the last kept digit in digits
    if (decimals >= 1) {
        digits = integer + "." + fraction.substr(0, static_cast<size_t>(decimals));
        decider = fraction[static_cast<size_t>(decimals)];
        last = static_cast<int>(digits.size()) - 1;
    } else {
        // 1250 with decimals -2 by mode 2: k is 2, the decider is the 5, the tail is zeroed to
        // "1200", and one added at position 1 gives "1300".
        const size_t k = static_cast<size_t>(-decimals);
        if (integer.size() < k) return "0";
        decider = k == 0 ? fraction[0] : integer[integer.size() - k];
        for (size_t i = integer.size() - k; i < integer.size(); ++i) integer[i] = '0';
        digits = integer;
        // Is -1 when k equals the number of integer digits; AddOneAt then only puts the 1 in
        // front, so 75 to hundreds becomes "100".
        last = static_cast<int>(integer.size() - k) - 1;
    }
    if (RoundsUp(decider, mode)) AddOneAt(digits, last);
    return digits;
}

} // namespace

std::string FormatNumber(double value, int decimals, int mode)
{
    if (!std::isfinite(value)) value = 0;
    const std::string digits = RoundedDigits(Fixed(std::fabs(value), 12), decimals, mode);
    // Tested on the rounded text, not on value: -0.004 to 2 decimals is "0.00" and must lose its
    // minus sign.
    const bool zero = digits.find_first_not_of("0.") == std::string::npos;
    return (std::signbit(value) && !zero) ? "-" + digits : digits;
}

std::optional<double> LengthInUnit(double length, int unit)
{
    switch (unit) {
    case kInches: return length / plat::kUnitsPerInch;
    // 2.54 cm / 1270 units is 0.002 cm a unit, so 1270 units give 2.54.
    case kCentimetres: return length * 0.002;
    case kMillimetres: return length * 0.02;
    case kPoints: return length / plat::kUnitsPerInch * plat::kPointsPerInch;
    case kPicas: return std::max(1.0, length / plat::kUnitsPerInch * plat::kPointsPerInch / 12);
    default: return std::nullopt;
    }
}

} // namespace exportnum
