#pragma once
// Numbers typed into a field with a number format. Stored values are written the C way
// ("1234.56": an optional minus, ASCII digits, a "."), which is how the form formats,
// sums and exports them; users type them as their language writes them ("1.234,56" in
// German, "1 234,56" in French, Arabic-Indic or full-width digits). These two turn one into
// the other.

#include <optional>
#include <string>
#include <string_view>

class QLocale;

// The stored form of a typed number, read with the locale's decimal and group separators
// (groups of three digits, or as the language groups them: "12,34,567" in India; a Swiss
// number's apostrophe typed as the keyboard's), any script's digits and full-width forms; "." also stands for
// the decimal separator where it is not the locale's group separator, and "," and blanks
// for the group separator where they are not its decimal one. An empty text stays empty;
// nothing when the text as a whole reads as no number.
std::optional<std::string> ReadTypedNumber(std::string_view typed, const QLocale& locale);

// A stored number as the editor offers it for retyping: unchanged where the locale reads it
// as the same number, else with the locale's decimal separator in place of ".".
std::string TypedNumberText(std::string_view stored, const QLocale& locale);
