/*
 * Checks FormatDatePicture, which turns a picture such as "dd.MM.yyyy" and a date into text, and
 * the pictures a locale offers. Most cases pass their QLocale explicitly; the last test sets the
 * system locale and leaves the argument out.
 */
#include "platform/core/DatePicture.h"
#include "platform/tests/TestSupport.h"

#include <gtest/gtest.h>

#include <QLocale>

using plat::FormatDatePicture;

TEST(DatePicture, FormatsEachFieldOfThePicture)
{
    const QLocale us("en_US");
    // One y gives 2005 as 5 and yy gives 05. Inside quotes a doubled quote stands for one quote,
    // and a quote left open runs to the end of the picture.
    struct Case {
        const char* picture;
        int year, month, day;
        const char* expected;
    } const cases[] = {
        {"dd.MM.yyyy", 2001, 12, 31, "31.12.2001"},
        {"M/d/yy", 2001, 12, 31, "12/31/01"},
        {"d/M/y", 2005, 3, 7, "7/3/5"},
        {"dd/MM/yy", 2005, 3, 7, "07/03/05"},
        {"dddd, MMMM d, yyyy", 2001, 12, 31, "Monday, December 31, 2001"},
        {"ddd MMM", 2001, 12, 31, "Mon Dec"},
        {"'Day' d 'o''clock'", 2001, 12, 31, "Day 31 o'clock"},
        {"d 'unterminated", 2001, 12, 31, "31 unterminated"},
        {"gg yyyy", 2001, 1, 1, "A.D. 2001"},
        {"yyyy-MM-dd", 2000, 2, 29, "2000-02-29"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatDatePicture(c.picture, c.year, c.month, c.day, us), c.expected) << c.picture;
}

TEST(DatePicture, NoCalendarDateOrNoPictureGivesAnEmptyText)
{
    const QLocale us("en_US");
    // 2001 is no leap year, so its 29 February is refused, while the 29 February 2000 above is
    // formatted.
    const int dates[][3] = {{2001, 13, 1}, {0, 1, 1}, {2001, 2, 29}, {2001, 2, 30}, {2001, 0, 5}, {-5, 1, 1}};
    for (const auto& d : dates) EXPECT_EQ(FormatDatePicture("dd.MM.yyyy", d[0], d[1], d[2], us), "") << d[0] << d[1];
    EXPECT_EQ(FormatDatePicture("", 2001, 12, 31, us), "");
}

TEST(DatePicture, LongResultsAreNotCut)
{
    std::string picture;
    for (int i = 0; i < 20; ++i) picture += "dddd ";
    // 26 December 2001 was a Wednesday: nine letters and a space, twenty times, make 200.
    EXPECT_EQ(FormatDatePicture(picture, 2001, 12, 26, QLocale("en_US")).size(), 20u * 10);
}

TEST(DatePicture, MonthNamesBesideADayNumberTakeTheirGenitiveForm)
{
    const QLocale ru("ru_RU");
    EXPECT_EQ(FormatDatePicture("d MMMM", 2001, 12, 31, ru), "31 декабря");
    EXPECT_EQ(FormatDatePicture("MMMM", 2001, 12, 31, ru), "декабрь");
}

TEST(DatePicture, LocalePicturesAreShortThenLongFormat)
{
    EXPECT_EQ(plat::DatePictures(QLocale("en_US")), (std::vector<std::string>{"M/d/yy", "dddd, MMMM d, yyyy"}));
    // Makes German the system locale for the calls below that name no locale.
    const vlxtest::ScopedLocale german(1031);
    const std::vector<std::string> pictures = plat::SystemDatePictures();
    // Stops the test here on a wrong count, since pictures[0] is read next.
    ASSERT_EQ(pictures.size(), 2u);
    EXPECT_EQ(FormatDatePicture(pictures[0], 2001, 12, 31), "31.12.01");
    EXPECT_EQ(FormatDatePicture("dddd", 2001, 12, 31), "Montag");
}
