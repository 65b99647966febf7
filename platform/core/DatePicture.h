#pragma once
// Dates in the picture language of the system's date formatting: d, dd (day), ddd, dddd
// (day name), M, MM (month), MMM, MMMM (month name), y, yy, yyyy (year), g, gg (era) and
// 'quoted text' ('' inside quotes is one quote); every other character stands for itself.
// Names come from the locale; the system default locale is the one Locale.h names.

#include <string>
#include <string_view>
#include <vector>

class QLocale;

namespace plat {

// The date in the picture; empty when year, month and day form no date of the calendar
// (year 0 and negative years included) or the picture is empty.
std::string FormatDatePicture(std::string_view picture, int year, int month, int day, const QLocale& locale);
std::string FormatDatePicture(std::string_view picture, int year, int month, int day);

// The locale's short date format, then its long one, as pictures ("M/d/yy" and
// "dddd, MMMM d, yyyy" under en_US).
std::vector<std::string> DatePictures(const QLocale& locale);
std::vector<std::string> SystemDatePictures();

// The QLocale of the system default locale id.
QLocale SystemQLocale();

} // namespace plat
