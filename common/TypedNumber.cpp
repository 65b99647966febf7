#include "common/TypedNumber.h"

#include "common/TypedText.h"

#include <QLocale>
#include <QString>

#include <algorithm>
#include <vector>

namespace {

// A separator of the locale as a typed text is read: plain characters, no direction marks.
char32_t PlainSeparator(const QString& separator)
{
    const std::u32string plain = QString::fromStdString(PlainTypedText(separator.toStdString())).toStdU32String();
    return plain.size() == 1 ? plain.front() : U' ';
}

struct Separators {
    std::u32string decimal;
    std::u32string group;
    // Digits after the first group and before the last: 3, or 2 where the language groups
    // lakhs and crores ("12,34,567").
    size_t innerGroup = 3;
};

// How the language groups a long number, as its own formatting writes one: the size of the
// groups between the first and the last.
size_t InnerGroupOf(const QLocale& locale)
{
    const std::string written = PlainTypedText(locale.toString(1234567890LL).toStdString());
    std::vector<size_t> runs{0};
    for (const char c : written) {
        if (c >= '0' && c <= '9') ++runs.back();
        else runs.push_back(0);
    }
    return runs.size() > 2 ? runs[runs.size() - 2] : 3;
}

Separators SeparatorsOf(const QLocale& locale)
{
    const char32_t decimal = PlainSeparator(locale.decimalPoint());
    // A no-break or narrow space trims away and reads as a blank.
    const char32_t group = PlainSeparator(locale.groupSeparator());
    Separators separators{std::u32string(1, decimal), std::u32string(1, group), InnerGroupOf(locale)};
    if (group != U'.' && decimal != U'.') separators.decimal += U'.';
    if (separators.decimal.find(U',') == std::u32string::npos && group != U',') separators.group += U',';
    if (group != U' ') separators.group += U' ';
    // A keyboard's apostrophe stands for the typographic one Swiss numbers are grouped with.
    if (group == U'\u2019') separators.group += U'\'';
    return separators;
}

bool Contains(const std::u32string& set, char32_t c) { return set.find(c) != std::u32string::npos; }

bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

// Digit runs between group separators: the first of one to three digits, every further one
// of three; or as the language groups, the last of three and those between of inner digits.
bool GroupedWell(const std::vector<size_t>& runs, size_t inner)
{
    if (runs.size() == 1) return true;
    const auto all = [&runs](size_t size) {
        return runs.front() >= 1 && runs.front() <= size &&
               std::all_of(runs.begin() + 1, runs.end() - 1, [size](size_t run) { return run == size; });
    };
    return runs.back() == 3 && (all(3) || (inner != 3 && all(inner)));
}

} // namespace

std::optional<std::string> ReadTypedNumber(std::string_view typed, const QLocale& locale)
{
    const std::u32string text = QString::fromStdString(PlainTypedText(typed)).toStdU32String();
    if (text.empty()) return std::string();
    const Separators separators = SeparatorsOf(locale);
    size_t at = 0;
    bool negative = false;
    if (text[at] == U'-' || text[at] == U'\u2212' || text[at] == U'+') negative = text[at++] != U'+';
    std::string whole;
    std::vector<size_t> runs{0};
    for (; at < text.size() && !Contains(separators.decimal, text[at]); ++at) {
        if (IsDigit(text[at])) {
            whole += static_cast<char>(text[at]);
            ++runs.back();
        } else if (Contains(separators.group, text[at])) {
            runs.push_back(0);
        } else {
            return std::nullopt;
        }
    }
    std::string fraction;
    if (at < text.size()) {
        for (++at; at < text.size(); ++at) {
            if (!IsDigit(text[at])) return std::nullopt;
            fraction += static_cast<char>(text[at]);
        }
    }
    if ((whole.empty() && fraction.empty()) || !GroupedWell(runs, separators.innerGroup)) return std::nullopt;
    std::string stored = negative ? "-" : "";
    stored += whole.empty() ? "0" : whole;
    if (!fraction.empty()) stored += "." + fraction;
    return stored;
}

std::string TypedNumberText(std::string_view stored, const QLocale& locale)
{
    const std::string text(stored);
    if (ReadTypedNumber(text, locale) == text) return text;
    const size_t point = text.find('.');
    // Only a number of the stored form is offered otherwise.
    const bool storedForm = point != std::string::npos && text.find('.', point + 1) == std::string::npos &&
                            std::all_of(text.begin() + (text[0] == '-' ? 1 : 0), text.end(),
                                        [](char c) { return (c >= '0' && c <= '9') || c == '.'; });
    if (!storedForm) return text;
    return text.substr(0, point) + locale.decimalPoint().toStdString() + text.substr(point + 1);
}
