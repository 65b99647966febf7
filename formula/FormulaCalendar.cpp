/*
 * Checks dates and times and works out a date's place in its year and week, testing the date first
 * so that the month stays a valid table index.
 */
#include "formula/FormulaCalendar.h"

namespace formula {

namespace {

// 2024 and 2000 are leap years, 1900 is not.
bool IsLeapYear(int32_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int32_t DaysInMonth(int32_t year, int32_t month)
{
    static constexpr int32_t days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

} // namespace

bool IsValidDate(int32_t year, int32_t month, int32_t day)
{
    if (year < 100 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
    return day <= DaysInMonth(year, month);
}

bool IsValidTime(int32_t hour, int32_t minute, int32_t second)
{
    return hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 && second >= 0 && second <= 59;
}

int32_t DayOfYear(int32_t year, int32_t month, int32_t day)
{
    if (!IsValidDate(year, month, day)) return 0;
    int32_t result = day;
    for (int32_t m = 1; m < month; ++m) result += DaysInMonth(year, m);
    return result;
}

int32_t DayOfWeek(int32_t year, int32_t month, int32_t day)
{
    if (!IsValidDate(year, month, day)) return -1;
    // Sakamoto's method on the proleptic Gregorian calendar.
    static constexpr int32_t offsets[12] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    // January and February count with the year before, so a leap day takes effect only from March.
    // For 1 March 2024 the sum is 2024 + 506 - 20 + 5 + 2 + 1 = 2518, and 2518 % 7 = 5, a Friday.
    const int32_t y = month < 3 ? year - 1 : year;
    return (y + y / 4 - y / 100 + y / 400 + offsets[month - 1] + day) % 7;
}

} // namespace formula
