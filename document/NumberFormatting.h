#pragma once
// Formatting of a field's text by its number format: fixed decimals and thousands
// separators for numbers, rearrangement by an input and an output picture for other
// texts (dates and codes), and a prefix and suffix around the result.

#include <optional>
#include <string>
#include <string_view>

struct NumberFormat;

// The text formatted by the format, or nothing when it cannot be: an empty text, a
// number beyond the range of a double, or a number of decimals outside 0..kMaxDecimals.
std::optional<std::string> FormatTextByNumberFormat(std::string_view text, const NumberFormat& format);

// The most decimals a format may ask for; a record asking for more is damaged.
inline constexpr int kMaxDecimals = 100;

// The leading number of the text (at most its first 32 characters, leading white space
// skipped, no digits giving 0) written with the given decimals, with "," between groups
// of three digits when asked. Nothing when the number is not finite or the decimals are
// out of range. The decimal point is "." whatever the process locale.
std::optional<std::string> FormatFixedNumber(std::string_view text, int decimals, bool thousands);

// "," before every third digit of the integer part, counted from its end, while a digit
// stays in front ("-1234.50" -> "-1,234.50").
std::string InsertThousandsSeparators(std::string number);

// The output picture with the text's characters moved into place: the input picture is
// read in runs of one letter, each run taking as many characters of the text; a run's
// characters go to the first occurrence of its letter in the output picture and onwards
// while the output picture holds that letter. yyyymmdd -> mm/dd/yyyy turns "20240315"
// into "03/15/2024".
std::string RearrangeByPicture(std::string_view text, std::string_view inputPicture, std::string_view outputPicture);
