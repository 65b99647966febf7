/*
 * Turns a date into text by scanning a picture string from left to right: quoted text and ordinary
 * characters are copied, and a run of one picture letter becomes a number or a name from the
 * QLocale. An earlier scan of the whole picture settles the form of month names, because the day
 * number may stand after the month. The overloads without a locale build one from the system
 * locale id on each call, so a changed id shows at the next call.
 */
#include "platform/core/DatePicture.h"

#include "platform/core/Locale.h"

#include <QDate>
#include <QLocale>
#include <QString>

#include <cstdio>

namespace plat {
namespace {

// QLocale names no eras; the Gregorian era reads as the system's Western locales write it.
constexpr const char* kGregorianEra = "A.D.";

bool IsPictureLetter(char c) { return c == 'd' || c == 'M' || c == 'y' || c == 'g'; }

std::string PictureTwoDigits(int value)
{
    char text[16] = {};
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

// Month names stand in their genitive form beside a day number ("2. Mai" but "Mai").
bool HasDayNumber(std::string_view picture)
{
    // A doubled quote flips this twice and leaves it as it was, so '' needs no case of its own
    // here.
    bool quoted = false;
    for (size_t i = 0; i < picture.size(); ++i) {
        if (picture[i] == '\'') quoted = !quoted;
        if (quoted || picture[i] != 'd') continue;
        size_t run = 1;
        while (i + run < picture.size() && picture[i + run] == 'd') ++run;
        // One or two d are a day number, three or more a day name. "dddd, MMMM" therefore gives
        // false and "dddd, d MMMM" true.
        if (run <= 2) return true;
        i += run - 1;
    }
    return false;
}

// The count is the length of the letter's run, at least 1. Runs longer than the picture language
// names take the longest form: ddddd gives the long day name, yyy the full year.
std::string PictureField(char letter, size_t count, const QDate& date, const QLocale& locale, bool genitive)
{
    switch (letter) {
    case 'd':
        if (count == 1) return std::to_string(date.day());
        if (count == 2) return PictureTwoDigits(date.day());
        return locale.dayName(date.dayOfWeek(), count == 3 ? QLocale::ShortFormat : QLocale::LongFormat).toStdString();
    case 'M': {
        if (count == 1) return std::to_string(date.month());
        if (count == 2) return PictureTwoDigits(date.month());
        const QLocale::FormatType type = count == 3 ? QLocale::ShortFormat : QLocale::LongFormat;
        return (genitive ? locale.monthName(date.month(), type) : locale.standaloneMonthName(date.month(), type))
            .toStdString();
    }
    case 'y':
        // 2005 gives "5" for y and "05" for yy. The caller has turned away years below 1, so the
        // remainder is not negative.
        if (count == 1) return std::to_string(date.year() % 100);
        if (count == 2) return PictureTwoDigits(date.year() % 100);
        return std::to_string(date.year());
    default: return kGregorianEra;
    }
}

} // namespace

std::string FormatDatePicture(std::string_view picture, int year, int month, int day, const QLocale& locale)
{
    const QDate date(year, month, day);
    // QDate accepts negative years, so they need the check of their own.
    if (picture.empty() || year < 1 || !date.isValid()) return {};
    const bool genitive = HasDayNumber(picture);
    std::string out;
    for (size_t i = 0; i < picture.size();) {
        const char c = picture[i];
        if (c == '\'') {
            // Quoted text up to the closing quote (or the end); '' is one quote.
            for (++i; i < picture.size(); ++i) {
                if (picture[i] != '\'') {
                    out += picture[i];
                } else if (i + 1 < picture.size() && picture[i + 1] == '\'') {
                    out += '\'';
                    ++i;
                } else {
                    // The outer loop does not advance by itself, so the closing quote is stepped
                    // over here.
                    ++i;
                    break;
                }
            }
            continue;
        }
        if (!IsPictureLetter(c)) {
            out += c;
            ++i;
            continue;
        }
        size_t count = 1;
        while (i + count < picture.size() && picture[i + count] == c) ++count;
        out += PictureField(c, count, date, locale, genitive);
        i += count;
    }
    return out;
}

std::string FormatDatePicture(std::string_view picture, int year, int month, int day)
{
    return FormatDatePicture(picture, year, month, day, SystemQLocale());
}

std::vector<std::string> DatePictures(const QLocale& locale)
{
    // Qt's date formats use the same letters and quoting as the pictures.
    return {locale.dateFormat(QLocale::ShortFormat).toStdString(),
            locale.dateFormat(QLocale::LongFormat).toStdString()};
}

std::vector<std::string> SystemDatePictures() { return DatePictures(SystemQLocale()); }

QLocale SystemQLocale() { return QLocale(QString::fromLatin1(LocaleName(SystemLocale()))); }

} // namespace plat
