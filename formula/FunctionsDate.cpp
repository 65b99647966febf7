/*
 * Works on dates and times as packed digits, YYYYMMDD and HHMMSS. GETDATE and GETTIME write such
 * texts from the local clock; the other functions cut them up by position and return one number.
 * Each of those supplies only an Apply for a single value, and their shared base passes it to the
 * elementwise evaluation. Input that cannot be used gives empty text, not an error status.
 */
#include "formula/FunctionsDate.h"

#include "formula/EvalState.h"
#include "formula/FormulaCalendar.h"
#include "formula/FormulaText.h"

#include <cstdio>
#include <ctime>
#include <optional>

namespace formula {

namespace {

// Pieces as read, not yet checked against the calendar; that is left to the users of ReadDate.
struct DateParts {
    int32_t year, month, day;
};
struct TimeParts {
    int32_t hour, minute, second;
};

// The pieces are positional: each is read alone as an integer.
int32_t Piece(const std::string& text, size_t at, size_t length)
{
    // substr throws when the start lies past the end, so callers check the length first. A piece
    // without leading digits, such as "ab", reads as 0.
    return TextToInt(std::string_view(text).substr(at, length));
}

std::optional<DateParts> ReadDate(const std::string& text)
{
    // Characters after the eighth are ignored: "20240315" and "20240315093000" both give 2024, 3
    // and 15.
    if (text.size() < 8) return std::nullopt;
    return DateParts{Piece(text, 0, 4), Piece(text, 4, 2), Piece(text, 6, 2)};
}

std::optional<TimeParts> ReadTime(const std::string& text)
{
    // The time must stand at the front of the text: "093005" gives 9, 30 and 5. Unlike ReadDate,
    // this refuses bad values itself.
    if (text.size() < 6) return std::nullopt;
    const TimeParts t{Piece(text, 0, 2), Piece(text, 2, 2), Piece(text, 4, 2)};
    if (!IsValidTime(t.hour, t.minute, t.second)) return std::nullopt;
    return t;
}

template <class Pick>
std::string DatePart(const std::string& value, Pick pick)
{
    const auto date = ReadDate(value);
    // The whole date has to pass, even when only the year is wanted.
    if (!date || !IsValidDate(date->year, date->month, date->day)) return std::string();
    return FormatInt(pick(*date));
}

template <class Pick>
std::string TimePart(const std::string& value, Pick pick)
{
    const auto time = ReadTime(value);
    return time ? FormatInt(pick(*time)) : std::string();
}

std::tm LocalNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // Fills the caller's structure, where localtime would return one shared between threads.
    localtime_r(&now, &local);
    return local;
}

std::string Digits(const char* format, int a, int b, int c)
{
    // Three ints take at most 33 characters, so the formats used here fit.
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, format, a, b, c);
    return buffer;
}

} // namespace

CFormulaFunctionDateGetdate::CFormulaFunctionDateGetdate() : CFormulaFunction(0x90001, "GETDATE()", 0) {}

int CFormulaFunctionDateGetdate::Evaluate(int32_t* status, int32_t)
{
    if (!BeginEvaluate(status)) return kNoResult;
    const std::tm now = LocalNow();
    // tm_year counts from 1900 and tm_mon from 0: 124, 2 and 15 become "20240315". The zero
    // padding keeps each piece at the position ReadDate expects.
    Eval().value = Digits("%04d%02d%02d", now.tm_year + 1900, now.tm_mon + 1, now.tm_mday);
    return kScalar;
}

CFormulaFunctionDateGettime::CFormulaFunctionDateGettime() : CFormulaFunction(0x90002, "GETTIME()", 0) {}

int CFormulaFunctionDateGettime::Evaluate(int32_t* status, int32_t)
{
    if (!BeginEvaluate(status)) return kNoResult;
    // Reads the clock anew, so GETDATE and GETTIME in one formula can fall on either side of
    // midnight.
    const std::tm now = LocalNow();
    Eval().value = Digits("%02d%02d%02d", now.tm_hour, now.tm_min, now.tm_sec);
    return kScalar;
}

int CFormulaFunctionDatePart::Evaluate(int32_t* status, int32_t record)
{
    return EvaluateElementwise(status, record, [this](const std::string& value) { return Apply(value); });
}

CFormulaFunctionDateYear::CFormulaFunctionDateYear() : CFormulaFunctionDatePart(0x90005, "YEAR(date)") {}
std::string CFormulaFunctionDateYear::Apply(const std::string& value) const
{
    return DatePart(value, [](const DateParts& d) { return d.year; });
}

CFormulaFunctionDateMonth::CFormulaFunctionDateMonth() : CFormulaFunctionDatePart(0x90004, "MONTH(date)") {}
std::string CFormulaFunctionDateMonth::Apply(const std::string& value) const
{
    // The number comes back without padding: "20240315" gives "3", not "03".
    return DatePart(value, [](const DateParts& d) { return d.month; });
}

CFormulaFunctionDateDay::CFormulaFunctionDateDay() : CFormulaFunctionDatePart(0x90003, "DAY(date)") {}
std::string CFormulaFunctionDateDay::Apply(const std::string& value) const
{
    return DatePart(value, [](const DateParts& d) { return d.day; });
}

CFormulaFunctionDateHour::CFormulaFunctionDateHour() : CFormulaFunctionDatePart(0x90006, "HOUR(time)") {}
std::string CFormulaFunctionDateHour::Apply(const std::string& value) const
{
    // Midnight gives "0", which stays distinct from the empty text of an unusable time.
    return TimePart(value, [](const TimeParts& t) { return t.hour; });
}

CFormulaFunctionDateMinute::CFormulaFunctionDateMinute() : CFormulaFunctionDatePart(0x90007, "MINUTE(time)") {}
std::string CFormulaFunctionDateMinute::Apply(const std::string& value) const
{
    return TimePart(value, [](const TimeParts& t) { return t.minute; });
}

CFormulaFunctionDateSecond::CFormulaFunctionDateSecond() : CFormulaFunctionDatePart(0x90008, "SECOND(time)") {}
std::string CFormulaFunctionDateSecond::Apply(const std::string& value) const
{
    return TimePart(value, [](const TimeParts& t) { return t.second; });
}

CFormulaFunctionDateDayofyear::CFormulaFunctionDateDayofyear() : CFormulaFunctionDatePart(0x90009, "DAYOFYEAR(date)") {}
std::string CFormulaFunctionDateDayofyear::Apply(const std::string& value) const
{
    const auto date = ReadDate(value);
    // A day of the year starts at 1, so 0 can stand for a text too short to be a date.
    const int32_t day = date ? DayOfYear(date->year, date->month, date->day) : 0;
    return day > 0 ? FormatInt(day) : std::string();
}

CFormulaFunctionDateDayofweek::CFormulaFunctionDateDayofweek() : CFormulaFunctionDatePart(0x9000A, "DAYOFWEEK(date)") {}
std::string CFormulaFunctionDateDayofweek::Apply(const std::string& value) const
{
    const auto date = ReadDate(value);
    // Here 0 is a proper result, so the marker is -1 and the test below admits 0, unlike the one
    // in DAYOFYEAR.
    const int32_t day = date ? DayOfWeek(date->year, date->month, date->day) : -1;
    return day >= 0 ? FormatInt(day) : std::string();
}

} // namespace formula
