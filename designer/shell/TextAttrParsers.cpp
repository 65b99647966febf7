/*
 * Turns typed box texts into numbers and line-spacing words, and words back into display text.
 * ReadBoxNumber filters a text down to digits and points; its callers double and round the result,
 * so sizes and spacings are handled as whole halves. ParseLineSpacing packs a rule into the top
 * byte and ten times the halves below it, and ShowLineSpacing unpacks such a word with the same
 * upper limits. No state is kept: labels and decimal point come with each call.
 */
#include "designer/shell/TextAttrParsers.h"

#include "common/RoundingAndAngles.h"
#include "platform/core/Locale.h"

#include <QLocale>
#include <QString>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>

namespace {

constexpr size_t kFontSizeDigits = 6;
constexpr size_t kLineSpacingDigits = 20;
// The value part that accompanies rules 0 to 2, the three list items; for them the rule alone
// tells the spacing.
constexpr uint32_t kPlainLineSpacing = 240;

enum : uint32_t { kRuleAtLeast = 3, kRuleExactly = 4, kRuleMultiple = 5 };

std::string Lower(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

std::string_view Trimmed(std::string_view text)
{
    // The cast matters because isspace is undefined for negative values, which a plain char can
    // hold for bytes above 127.
    const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

// "%.1f" of half of n when n is odd, else "%d", with the locale's decimal point.
std::string HalvesText(int n, char decimalPoint)
{
    char buffer[32];
    // Testing for a remainder other than 0 also catches negative odd numbers, whose remainder is
    // -1.
    if (n % 2 != 0) std::snprintf(buffer, sizeof buffer, "%.1f", n / 2.0);
    else std::snprintf(buffer, sizeof buffer, "%d", n / 2);
    std::string text(buffer);
    std::replace(text.begin(), text.end(), '.', decimalPoint);
    return text;
}

} // namespace

char DecimalPointOf(uint32_t lcid)
{
    const QLocale locale(QString::fromLatin1(plat::LocaleName(lcid)));
    return locale.decimalPoint() == QStringLiteral(",") ? ',' : '.';
}

std::optional<double> ReadBoxNumber(std::string_view text, char decimalPoint, size_t cut)
{
    std::string kept;
    bool digit = false;
    for (const char c : text) {
        if (std::isdigit(static_cast<unsigned char>(c))) {
            kept += c;
            digit = true;
        } else if (c == '.' || (c == ',' && decimalPoint == ',')) {
            // Signs, blanks and letters are dropped without ending the number, so "-12 pt" reads
            // as 12.
            kept += '.';
        }
    }
    if (!digit) return std::nullopt;
    // The cut counts kept characters, the point included: with a cut of 6, "1234.567" becomes
    // "1234.5".
    kept.resize(std::min(kept.size(), cut));
    // Read as far as it is a number ("1.2.3" is 1.2), as strtod would; from_chars ignores
    // the C locale Qt sets from the environment.
    double value = 0;
    const char* first = kept.data();
    // The insertion may move the string's buffer, so first has to be fetched again afterwards.
    if (!kept.empty() && kept.front() == '.') {
        kept.insert(kept.begin(), '0');
        first = kept.data();
    }
    // When nothing can be converted, value keeps its 0.
    std::from_chars(first, kept.data() + kept.size(), value);
    return value;
}

std::optional<int> FontSizeHalfPoints(std::string_view text, char decimalPoint)
{
    const auto points = ReadBoxNumber(text, decimalPoint, kFontSizeDigits);
    if (!points) return std::nullopt;
    // "10.3" doubles to 20.6 and gives 21 half points.
    return static_cast<int>(RoundTo(*points * 2, 0));
}

std::string HalfPointsText(int halfPoints, char decimalPoint) { return HalvesText(halfPoints, decimalPoint); }

std::optional<uint32_t> ParseLineSpacing(std::string_view input, const LineSpacingLabels& labels, char decimalPoint)
{
    const std::string_view text = Trimmed(input);
    const std::string lowered = Lower(text);
    const std::string* items[] = {&labels.single, &labels.oneAndAHalf, &labels.twice};
    // Whole-label matches come before any number is read, so a label that contains digits still
    // selects its list item.
    for (uint32_t rule = 0; rule < 3; ++rule)
        if (!items[rule]->empty() && lowered == Lower(*items[rule])) return rule << 24 | kPlainLineSpacing;

    // An empty label must be excluded, since find would report it in every text and force its
    // rule.
    const auto contains = [&lowered](const std::string& label) {
        return !label.empty() && lowered.find(Lower(label)) != std::string::npos;
    };
    const char first = lowered.empty() ? '\0' : lowered.front();
    uint32_t rule = kRuleExactly;
    // At-least is tested before multiple and wins if both fit; a bare number stays with the exact
    // rule.
    if (first == 'a' || contains(labels.atLeast)) rule = kRuleAtLeast;
    else if (first == 'l' || contains(labels.lines)) rule = kRuleMultiple;

    const auto number = ReadBoxNumber(text, decimalPoint, kLineSpacingDigits);
    if (!number) return std::nullopt;
    // Half points, or half lines for the multiple rule.
    int halves = static_cast<int>(RoundTo(*number * 2, 0));
    if (halves == 0) halves = 1;
    if (rule == kRuleMultiple) {
        // 24 halves are 12 lines; the other rules stop at 288 halves, which are 144 points.
        halves = std::min(halves, 24);
        // One, one and a half and two lines fold into the list items: 1.5 lines are 3 halves and
        // become rule 1.
        if (halves >= 2 && halves <= 4) return static_cast<uint32_t>(halves - 2) << 24 | kPlainLineSpacing;
    } else {
        halves = std::min(halves, 288);
    }
    // Exactly 12 points are 24 halves and are stored as 240; 3 lines are 6 halves and are stored
    // as 60.
    return rule << 24 | static_cast<uint32_t>(halves * 10);
}

LineSpacingShown ShowLineSpacing(uint32_t word, const LineSpacingLabels& labels, char decimalPoint)
{
    const uint32_t rule = word >> 24;
    // Bits 16 to 23 are ignored, and the division drops a remainder: 245 shows as 24 halves.
    int n = static_cast<int>((word & 0xFFFF) / 10);
    switch (rule) {
    case 0:
    case 1:
    case 2: return {static_cast<int>(rule), {}};
    case kRuleAtLeast:
    case kRuleExactly:
        n = std::clamp(n, 1, 288);
        return {-1,
                HalvesText(n, decimalPoint) + " pt(" + (rule == kRuleAtLeast ? labels.atLeast : labels.exactly) + ")"};
    case kRuleMultiple:
        n = std::clamp(n, 1, 24);
        // Mirrors the folding in ParseLineSpacing, so a multiple of 2 to 4 halves shows as a list
        // item too.
        if (n >= 2 && n <= 4) return {n - 2, {}};
        return {-1, HalvesText(n, decimalPoint) + " " + labels.lines};
    default: return {};
    }
}

int NextCharScale(int scale)
{
    // Relies on the choices rising: 70 steps to 80, while 200 or more wraps round to 33.
    for (const int step : kCharScaleChoices)
        if (scale < step) return step;
    return kCharScaleChoices[0];
}
