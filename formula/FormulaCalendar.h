#pragma once
// Calendar helpers of the date and time functions. Dates are valid from year 100 to
// 9999, the range of the date type stored forms were made with.

#include <cstdint>

namespace formula {

bool IsValidDate(int32_t year, int32_t month, int32_t day);
bool IsValidTime(int32_t hour, int32_t minute, int32_t second);
// 1 for 1 January .. 366; 0 for an invalid date.
int32_t DayOfYear(int32_t year, int32_t month, int32_t day);
// 0 Sunday .. 6 Saturday; -1 for an invalid date.
int32_t DayOfWeek(int32_t year, int32_t month, int32_t day);

} // namespace formula
