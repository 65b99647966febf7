#pragma once
// The date value of a field: eight digits, year, month and day ("20011231"); empty for no
// date. What the object shows of it and what a typed text becomes.

#include <string>
#include <string_view>

struct NumberFormat;

struct DateParts {
    int year = 0;
    int month = 0;
    int day = 0;
};

// Every character is a decimal digit (an empty text counts as digits).
bool IsAllDigits(std::string_view text);
// The value written as the field stores it: "%04d%02d%02d".
std::string DateValueText(const DateParts& date);
int DaysInMonth(int year, int month);

// The year of the first four characters, the month of the fifth and sixth and the day of
// the last two, each the number its leading digits make (0 for none).
DateParts ReadDateValue(std::string_view value);

// The value in the picture with the number format's prefix and suffix around it (when
// their flags are set, also around an empty value). A value that is no date of the
// calendar leaves only prefix and suffix.
std::string DatePictureText(std::string_view value, std::string_view picture, const NumberFormat& number);

// The value as the fill-in editor shows it for editing: a date in the picture (without the
// prefix and suffix that stand around it on the form); the stored text itself when there
// is no picture or the value is no date of the calendar.
std::string DateEditText(std::string_view value, std::string_view picture);

// The value of a text written in the picture ("24.12.2026" in "dd.MM.yyyy"), a two-digit
// year taken in today's century; empty when the text does not read as a date in it. The
// text is read leniently: in any digits, without direction marks, with one- or two-digit
// days and months, and without the picture's weekday.
std::string ReadDatePictureText(std::string_view text, std::string_view picture, const DateParts& today);

// What a typed text stores: parts it leaves out or cannot give as digits come from today,
// a month read from digits is held to 1..12 and a day to the month's length. Empty stays
// empty. Lengths count characters, not bytes.
std::string NormalizeDateText(std::string_view text, const DateParts& today);
