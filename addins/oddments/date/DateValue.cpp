#include "addins/oddments/date/DateValue.h"

#include "addins/oddments/date/TypedDatePictures.h"
#include "common/TypedText.h"
#include "objects/api/NumberFormat.h"
#include "platform/core/DatePicture.h"

#include <QDate>
#include <QLocale>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>

namespace {

bool IsDateDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

// The number of the text's leading digits; 0 when it starts with none.
int DateLeadingNumber(std::u32string_view text)
{
    int value = 0;
    for (char32_t c : text) {
        if (!IsDateDigit(c) || value > 99999999) break;
        value = value * 10 + static_cast<int>(c - U'0');
    }
    return value;
}

std::u32string DateCharacters(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toStdU32String();
}

// A part of a typed date: its value when it is all digits, else nothing.
std::optional<int> ReadDatePart(std::u32string_view part)
{
    if (!std::all_of(part.begin(), part.end(), IsDateDigit)) return std::nullopt;
    return DateLeadingNumber(part);
}

std::string NumberFormatPart(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

// The picture in Qt's date format language, which shares its letters and quoting but for a
// lone y (Qt reads two digits as yy) and eras (which Qt does not read): nothing for those.
// fullYears widens a two-digit year to four, for a text that gives the whole year. A
// weekday (1 Monday .. 7 Sunday) puts that day's name in locale in place of the picture's
// day names, so that a text whose day was retyped without its name still reads.
std::optional<QString> QtDateFormat(std::string_view picture, bool fullYears, int weekday, const QLocale& locale,
                                    bool* twoDigitYear)
{
    *twoDigitYear = false;
    std::string format;
    bool quoted = false;
    for (size_t i = 0; i < picture.size(); ++i) {
        const char c = picture[i];
        if (c == '\'') quoted = !quoted;
        const bool dayName = c == 'd' && weekday != 0 && picture.substr(i, 3) == "ddd";
        if (quoted || (c != 'y' && c != 'g' && !dayName)) {
            format += c;
            continue;
        }
        if (c == 'g') return std::nullopt;
        size_t run = 1;
        while (i + run < picture.size() && picture[i + run] == c) ++run;
        i += run - 1;
        if (dayName) {
            const QString name = locale.dayName(weekday, run == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
            format += '\'';
            format += QString(name).replace(u'\'', QStringLiteral("''")).toStdString();
            format += '\'';
            continue;
        }
        if (run == 1 || run == 3) return std::nullopt;
        if (run == 2) *twoDigitYear = true;
        format += run == 2 && fullYears ? "yyyy" : std::string(run, 'y');
    }
    return QString::fromStdString(format);
}

// The value of typed in the picture, with the day names given by weekday as above.
std::string ReadInPicture(const QString& typed, std::string_view picture, int weekday, const QLocale& locale,
                          const DateParts& today)
{
    bool twoDigitYear = false;
    const std::optional<QString> format = QtDateFormat(picture, false, weekday, locale, &twoDigitYear);
    if (!format) return {};
    if (const QDate date = locale.toDate(typed, *format); date.isValid())
        return DateValueText(
            {twoDigitYear ? today.year / 100 * 100 + date.year() % 100 : date.year(), date.month(), date.day()});
    // A picture of two-digit years still reads a year typed whole.
    if (!twoDigitYear) return {};
    const QDate date = locale.toDate(typed, *QtDateFormat(picture, true, weekday, locale, &twoDigitYear));
    if (!date.isValid() || date.year() < 1) return {};
    return DateValueText({date.year(), date.month(), date.day()});
}

} // namespace

bool IsAllDigits(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string DateValueText(const DateParts& date)
{
    char text[48] = {};
    std::snprintf(text, sizeof text, "%04d%02d%02d", date.year, date.month, date.day);
    return text;
}

int DaysInMonth(int year, int month)
{
    if (month == 2) return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0 ? 29 : 28;
    if (month == 4 || month == 6 || month == 9 || month == 11) return 30;
    return 31;
}

DateParts ReadDateValue(std::string_view value)
{
    const std::u32string text = DateCharacters(value);
    const std::u32string_view view(text);
    DateParts date;
    date.year = DateLeadingNumber(view.substr(0, 4));
    if (view.size() > 4) date.month = DateLeadingNumber(view.substr(4, 2));
    date.day = DateLeadingNumber(view.substr(view.size() - std::min<size_t>(2, view.size())));
    return date;
}

std::string DatePictureText(std::string_view value, std::string_view picture, const NumberFormat& number)
{
    std::string shown;
    if (!value.empty()) {
        const DateParts date = ReadDateValue(value);
        shown = plat::FormatDatePicture(picture, date.year, date.month, date.day);
    }
    if (number.prefixFlag) shown = NumberFormatPart(number.prefix, sizeof number.prefix) + shown;
    if (number.suffixFlag) shown += NumberFormatPart(number.suffix, sizeof number.suffix);
    return shown;
}

std::string DateEditText(std::string_view value, std::string_view picture)
{
    if (value.empty() || picture.empty()) return std::string(value);
    const DateParts date = ReadDateValue(value);
    const std::string shown = plat::FormatDatePicture(picture, date.year, date.month, date.day);
    return shown.empty() ? std::string(value) : shown;
}

std::string ReadDatePictureText(std::string_view text, std::string_view picture, const DateParts& today)
{
    // What the user typed, as the locale writes it or not: any digits, no direction marks.
    const QString typed = QString::fromStdString(PlainTypedText(text));
    if (typed.isEmpty()) return {};
    const QLocale locale = plat::SystemQLocale();
    for (const std::string& loose : TypedDatePictures(picture)) {
        if (std::string read = ReadInPicture(typed, loose, 0, locale, today); !read.empty()) return read;
        // Qt refuses a day name that does not fit the date; the user who retyped the day
        // read the date by its number and left the name as it was.
        if (loose.find("ddd") == std::string::npos) continue;
        for (int weekday = 1; weekday <= 7; ++weekday)
            if (std::string read = ReadInPicture(typed, loose, weekday, locale, today); !read.empty()) return read;
    }
    return {};
}

std::string NormalizeDateText(std::string_view typed, const DateParts& today)
{
    std::u32string text = DateCharacters(typed);
    const size_t n = text.size();
    if (n == 0) return {};
    DateParts date = today;
    std::optional<int> month;
    std::optional<int> day;
    if (n <= 2) {
        day = ReadDatePart(text);
        // A day that could not be read is today's, taken as it is.
        date.day = day.value_or(today.day);
        if (!day) return DateValueText(date);
    } else if (n <= 7) {
        if (n >= 5) text = text.substr(n - 4);
        const std::u32string_view view(text);
        month = ReadDatePart(view.substr(0, view.size() - 2));
        day = ReadDatePart(view.substr(view.size() - 2));
    } else {
        const std::u32string_view view(text);
        date.year = ReadDatePart(view.substr(0, 4)).value_or(today.year);
        month = ReadDatePart(view.substr(4, 2));
        day = ReadDatePart(view.substr(n - 2));
    }
    if (month) date.month = std::clamp(*month, 1, 12);
    date.day = std::clamp(day.value_or(today.day), 1, DaysInMonth(date.year, date.month));
    return DateValueText(date);
}
