#pragma once
// The one order a date field reads typed dates in: the order of day, month and year in its
// picture, or in the user's short date where the field has no picture that gives all three.
// A date that does not read in that order is refused, never read in another one: "04/03"
// must not be April in one field and March in the next, or change with the digits typed.

#include "addins/oddments/date/DateValue.h"

#include <optional>
#include <string>
#include <string_view>

class QLocale;

struct TypedDateOrder {
    std::string parts;     // 'd', 'M' and 'y' as the picture places them: "dMy", "Mdy", "yMd"
    std::string separator; // what the picture puts between day and month, "/" when nothing usable
};

// The order of the picture's day (d, dd), month (M to MMMM) and year; empty parts when the
// picture lacks one of them.
TypedDateOrder DateOrderOf(std::string_view picture);
// The order a field with this picture reads in: the picture's, else the locale's short date's.
TypedDateOrder FieldDateOrder(std::string_view picture, const QLocale& locale);

// The value of a typed date in the order: numbers in any script between any separators,
// month and weekday names of the locale (a weekday is passed over), the year left out for
// this year, a two-digit year in today's century, and an ISO date (2026-03-04) as such.
// Nothing when the text does not read as a date of the calendar in that order.
std::optional<std::string> ReadDateInOrder(std::string_view typed, const TypedDateOrder& order, const QLocale& locale,
                                           const DateParts& today);

// What the user is told to type: "Type the date as day/month/year, for example 17/12/2026."
// with 17 December of the given year in the order, the separator and the locale's digits.
std::string DateOrderAdvice(const TypedDateOrder& order, const QLocale& locale, int year);
