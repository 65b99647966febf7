// The date's value rules: typed texts completed from today and held to the calendar, the
// value shown in a picture with prefix and suffix, and the picture's byte limit.
#include "addins/oddments/date/DateRecord.h"
#include "addins/oddments/date/DateValue.h"
#include "objects/api/NumberFormat.h"
#include "platform/tests/TestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(DateValue, TypedTextsAreCompletedFromTodayAndHeldToTheCalendar)
{
    const DateParts today{2003, 6, 15}; // not a leap year
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"7", "20030607"},
        {"31", "20030630"}, // June has 30 days
        {"x", "20030615"},  // today's day, unchecked
        {"0", "20030601"},
        {"312", "20030312"}, // month 3, day 12
        {"1231", "20031231"},
        {"2331", "20031231"}, // month 23 held to 12
        {"0229", "20030228"},
        {"0000", "20030101"},
        {"12345", "20031231"}, // the last four: month 23, day 45
        {"ab0704", "20030704"},
        {"20010230", "20010228"},
        {"20000229", "20000229"}, // divisible by 400: a leap year
        {"19000229", "19000228"}, // divisible by 100 only: not one
        {"2001-x31", "20010630"}, // no month given: today's, and the day held to it
        {"ab..1231", "20031231"},
    };
    for (const auto& [typed, stored] : cases) EXPECT_EQ(NormalizeDateText(typed, today), stored) << typed;
    // Characters, not bytes: "é7" has two characters, so month and day come from today.
    EXPECT_EQ(NormalizeDateText("\xC3\xA9"
                                "7",
                                today),
              "20030615");
}

TEST(DateValue, TheValueShowsInThePictureBetweenPrefixAndSuffix)
{
    const vlxtest::ScopedLocale german(1031);
    NumberFormat plain{};
    EXPECT_EQ(DatePictureText("20011231", "dd.MM.yyyy", plain), "31.12.2001");
    NumberFormat framed{};
    framed.prefixFlag = 1;
    std::strcpy(framed.prefix, "Am ");
    framed.suffixFlag = 1;
    std::strcpy(framed.suffix, " fertig");
    EXPECT_EQ(DatePictureText("20011231", "dd.MM.yyyy", framed), "Am 31.12.2001 fertig");
    EXPECT_EQ(DatePictureText("", "dd.MM.yyyy", framed), "Am  fertig");
    // No date of the calendar: letters, month 13, year 0.
    for (const char* value : {"abcdefgh", "20011301", "00001231", "2001"})
        EXPECT_EQ(DatePictureText(value, "dd.MM.yyyy", plain), "") << value;
    framed.prefixFlag = 0;
    EXPECT_EQ(DatePictureText("", "dd.MM.yyyy", framed), " fertig");
}

TEST(DateRecord, ThePictureIsCutToOneHundredBytesOnACharacterBoundary)
{
    DateRecord record;
    record.reserved = 7;
    SetDatePicture(record, std::string(99, 'd') + "\xC3\xA9");
    EXPECT_EQ(DatePictureOf(record), std::string(99, 'd'));
    EXPECT_EQ(record.reserved, 7);
    SetDatePicture(record, std::string(120, 'M'));
    EXPECT_EQ(DatePictureOf(record), std::string(100, 'M'));
    EXPECT_EQ(record.reserved, 0); // the terminator of a full picture
    SetDatePicture(record, "d");
    EXPECT_EQ(DatePictureOf(record), "d");
    // A record stored without a terminator reads up to its field's size.
    std::memset(record.format, 'y', sizeof record.format);
    record.reserved = 'x';
    EXPECT_EQ(DatePictureOf(record), std::string(100, 'y'));
}
