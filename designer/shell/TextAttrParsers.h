#pragma once
// The texts of the text tool bar's font-size and line-spacing boxes: reading what the user
// typed into a size in half points or a line-spacing word, and the canonical text a value
// is shown with. Plain logic; the frame feeds it the box texts and the resource strings.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The decimal separator of a locale id: ',' where the locale writes "12,5", else '.'.
char DecimalPointOf(uint32_t lcid);

// The number a box text stands for: its digits and decimal point only (the first cut
// characters of them), read as a decimal number; nullopt when the text has no digit.
// A comma counts as the decimal point only where the locale writes one ('.' counts too);
// elsewhere it is dropped, so "12,5" reads as 125.
std::optional<double> ReadBoxNumber(std::string_view text, char decimalPoint, size_t cut);

// A font-size text in half points (rounded), nullopt without a number.
std::optional<int> FontSizeHalfPoints(std::string_view text, char decimalPoint);
// "10.5" for 21 half points, "12" for 24.
std::string HalfPointsText(int halfPoints, char decimalPoint);

// Strings 41020-41025 of the designer resource library.
struct LineSpacingLabels {
    std::string single;      // list item 0
    std::string oneAndAHalf; // list item 1
    std::string twice;       // list item 2
    std::string atLeast;
    std::string exactly;
    std::string lines;
};

// The line-spacing word (rule << 24 | value) a box text asks for; nullopt for a text that
// names no list item and holds no number.
std::optional<uint32_t> ParseLineSpacing(std::string_view text, const LineSpacingLabels& labels, char decimalPoint);

// What the line-spacing box shows for a word: a list item, or a text with no item.
struct LineSpacingShown {
    int item = -1;
    std::string text;
};
LineSpacingShown ShowLineSpacing(uint32_t word, const LineSpacingLabels& labels, char decimalPoint);

// The character scales (percent) of the menu's choices, in order, which the character
// scale button also steps through.
inline constexpr int kCharScaleChoices[] = {33, 50, 66, 80, 90, 100, 150, 200};
// The character scale button's next scale after scale (percent).
int NextCharScale(int scale);
