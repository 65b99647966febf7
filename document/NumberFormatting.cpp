#include "document/NumberFormatting.h"

#include "document/api/PictureMask.h"
#include "objects/api/NumberFormat.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <locale.h>

namespace {

// Only this many leading characters of a text take part in its number.
constexpr size_t kNumberTextLimit = 32;

// Record texts are zero-terminated inside their field; one that fills the field ends there.
template <size_t N>
std::string_view FieldText(const char (&field)[N])
{
    return {field, strnlen(field, N)};
}

// Parses like the C library's string-to-double, but always with "." as decimal point: the
// process locale (set from the environment by the toolkit) must not change stored values.
double ParseLeadingNumber(std::string_view text)
{
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
    const std::string head(text.substr(0, kNumberTextLimit));
    return cLocale ? strtod_l(head.c_str(), nullptr, cLocale) : std::strtod(head.c_str(), nullptr);
}

} // namespace

std::string InsertThousandsSeparators(std::string number)
{
    const size_t firstDigit = !number.empty() && number[0] == '-' ? 1 : 0;
    size_t end = number.find('.');
    if (end == std::string::npos) end = number.size();
    for (size_t pos = end; pos > firstDigit + 3; pos -= 3) number.insert(pos - 3, 1, ',');
    return number;
}

std::optional<std::string> FormatFixedNumber(std::string_view text, int decimals, bool thousands)
{
    if (decimals < 0 || decimals > kMaxDecimals) return std::nullopt;
    const double value = ParseLeadingNumber(text);
    if (!std::isfinite(value)) return std::nullopt;
    // The largest double has 309 integer digits; room for sign, point and decimals.
    char buffer[1 + 309 + 1 + kMaxDecimals + 1];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::fixed, decimals);
    if (result.ec != std::errc()) return std::nullopt;
    std::string number(buffer, result.ptr);
    return thousands ? InsertThousandsSeparators(std::move(number)) : number;
}

std::string RearrangeByPicture(std::string_view text, std::string_view inputPicture, std::string_view outputPicture)
{
    std::string result(outputPicture);
    size_t taken = 0;
    for (size_t run = 0; run < inputPicture.size() && taken < text.size();) {
        const char letter = inputPicture[run];
        size_t runEnd = run;
        while (runEnd < inputPicture.size() && inputPicture[runEnd] == letter) ++runEnd;
        const std::string_view part = text.substr(taken, runEnd - run);
        taken += part.size();
        run = runEnd;

        const size_t target = outputPicture.find(letter);
        if (target == std::string_view::npos) continue;
        for (size_t k = 0; k < part.size(); ++k) {
            const size_t at = target + k;
            if (at >= outputPicture.size() || outputPicture[at] != letter) break;
            result[at] = part[k];
        }
    }
    return result;
}

std::optional<std::string> FormatTextByNumberFormat(std::string_view text, const NumberFormat& format)
{
    if (text.empty()) return std::nullopt;
    std::string result(text);
    if (format.numericFlag) {
        const int decimals = format.fixedDecimalsFlag ? format.decimals : 0;
        auto number = FormatFixedNumber(text, decimals, format.thousandsFlag != 0);
        if (!number) return std::nullopt;
        result = std::move(*number);
    } else if (format.pictureFlag) {
        const std::string_view input = FieldText(format.inputPicture);
        const std::string_view output = FieldText(format.outputPicture);
        // A pair whose letters do not each name one group would garble the value; it shows as
        // stored, and the data format page refuses such masks.
        if (!input.empty() && !output.empty() && !UnreadablePictureLetter(input, output))
            result = RearrangeByPicture(text, input, output);
    }
    if (format.prefixFlag) result.insert(0, FieldText(format.prefix));
    if (format.suffixFlag) result.append(FieldText(format.suffix));
    return result;
}
