/*
 * Turns numbers, boolean words and dates into text and back without consulting the process locale.
 * Numbers go through to_chars and from_chars, dates through Qt's C locale as day counts from
 * kDateZero. The parsers trim the text first and answer nullopt when it does not fit, which lets a
 * caller try another reading of the same text.
 */
#include "platform/com/VariantText.h"

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <charconv>
#include <cmath>

namespace plat::varianttext {
namespace {

// Day 0 of the count; day 2 is 1 January 1900.
const QDate kDateZero(1899, 12, 30);

// Strips spaces and tabs but no line breaks. The result still points into the caller's text.
std::string_view Trim(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

std::string ToChars(double value, int digits)
{
    char buf[64];
    // The general format switches to an exponent once the value needs more than the given digits:
    // with 15, 1e14 is written out in full and 1e15 becomes "1E+15".
    const auto result = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, digits);
    std::string text(buf, result.ptr);
    for (char& c : text)
        if (c == 'e') c = 'E';
    return text;
}

} // namespace

std::string FormatDouble(double value, int maxDigits)
{
    // Rounded to maxDigits significant digits with trailing zeros dropped, this is the
    // shortest text that reads back as the value whenever one of that many digits exists.
    if (value == 0) return "0"; // also for negative zero
    return ToChars(value, maxDigits);
}

std::optional<double> ParseDouble(std::string_view text)
{
    text = Trim(text);
    // from_chars does not accept a leading plus sign.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    double value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up, so "12abc" and "1,5" are refused, as is a number out of
    // range.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<bool> ParseBoolWord(std::string_view text)
{
    const QString word = QString::fromUtf8(Trim(text));
    if (word.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
    if (word.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) return false;
    return std::nullopt;
}

std::string FormatDate(double date)
{
    // Keeps the integer casts and the calendar within range; anything beyond is written as a plain
    // number.
    if (!std::isfinite(date) || std::fabs(date) > 3e6) return ToChars(date, 15);
    const double days = std::trunc(date);
    // The fraction counts forward from midnight even before day 0: -1.25 is 6:00:00 AM on 29
    // December 1899.
    const auto seconds = static_cast<qint64>(std::llround(std::fabs(date - days) * 86400.0));
    const QDateTime moment(kDateZero.addDays(static_cast<qint64>(days)), QTime(0, 0).addSecs(seconds % 86400));
    const QLocale c = QLocale::c();
    std::string text;
    if (days != 0) text = c.toString(moment.date(), QStringLiteral("M/d/yyyy")).toStdString();
    // Day 0 stands for a bare time and midnight is left out after a date: 0.25 gives "6:00:00 AM",
    // 2 gives "1/1/1900", and 0 still gives "12:00:00 AM".
    if (seconds != 0 || days == 0) {
        if (!text.empty()) text += ' ';
        text += c.toString(moment.time(), QStringLiteral("h:mm:ss AP")).toStdString();
    }
    return text;
}

std::optional<double> ParseDate(std::string_view text)
{
    const QString value = QString::fromUtf8(Trim(text));
    const QLocale c = QLocale::c();
    static const char* const kDateTimeForms[] = {"M/d/yyyy h:mm:ss AP", "M/d/yyyy H:mm:ss", "M/d/yyyy H:mm",
                                                 "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd HH:mm:ss"};
    // A form must match the whole text. "1/1/1900 12:00:00 PM" gives 2 days plus 0.5, so 2.5.
    for (const char* form : kDateTimeForms) {
        const QDateTime moment = c.toDateTime(value, QString::fromLatin1(form));
        if (moment.isValid())
            return static_cast<double>(kDateZero.daysTo(moment.date())) +
                   moment.time().msecsSinceStartOfDay() / 86400000.0;
    }
    static const char* const kDateForms[] = {"M/d/yyyy", "yyyy-MM-dd"};
    for (const char* form : kDateForms) {
        const QDate day = c.toDate(value, QString::fromLatin1(form));
        if (day.isValid()) return static_cast<double>(kDateZero.daysTo(day));
    }
    static const char* const kTimeForms[] = {"h:mm:ss AP", "H:mm:ss", "H:mm"};
    for (const char* form : kTimeForms) {
        const QTime time = c.toTime(value, QString::fromLatin1(form));
        // A time without a date is a bare fraction of a day: "6:00" gives 0.25.
        if (time.isValid()) return time.msecsSinceStartOfDay() / 86400000.0;
    }
    return std::nullopt;
}

} // namespace plat::varianttext
