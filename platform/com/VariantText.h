#pragma once
// Text forms of automation values, independent of the process locale: numbers with a
// period for the decimal point, dates in the month/day/year form.

#include <optional>
#include <string>
#include <string_view>

namespace plat::varianttext {

// The shortest text that reads back as the same value, with at most `maxDigits`
// significant digits ("0.1", "1E+20", "3.14159265358979").
std::string FormatDouble(double value, int maxDigits = 15);
// A number with optional surrounding spaces and sign; empty when the text is not one.
std::optional<double> ParseDouble(std::string_view text);
// "True" / "False" in any case; empty otherwise.
std::optional<bool> ParseBoolWord(std::string_view text);

// A date (days since 30 December 1899) as "M/D/YYYY", "h:mm:ss AM" or both.
std::string FormatDate(double date);
// The reverse, also accepting ISO forms; empty when the text is not a date.
std::optional<double> ParseDate(std::string_view text);

} // namespace plat::varianttext
