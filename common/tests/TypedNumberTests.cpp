// Numbers typed as each language writes them, read into the form's stored way of writing
// them, and stored numbers offered back for retyping.
#include "common/TypedNumber.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <optional>
#include <string>

// A separator counts as grouping only where the language uses it and the groups have the right
// sizes. Indian grouping ends in three digits with pairs before them, as in 12,34,567, though
// groups of three are taken too; 12,345,67 fails because it ends in a pair.
TEST(TypedNumber, EachLanguagesWayOfWritingReadsAsTheNumberMeant)
{
    // An empty stored string differs from nullopt: blank input is accepted and stored as empty,
    // while nullopt means the text was refused.
    const struct {
        const char* locale;
        const char* typed;
        std::optional<std::string> stored; // nullopt: refused
    } cases[] = {
        {"de_DE", "3,14", "3.14"},
        {"de_DE", "1.234,56", "1234.56"},
        {"de_DE", "1 234,56", "1234.56"},
        {"de_DE", "-1.234.567", "-1234567"},
        {"de_DE", ",5", "0.5"},
        {"de_DE", "3.14", std::nullopt}, // no German way of writing a number
        {"de_DE", "1,2,3", std::nullopt},
        {"en_IN", "12,34,567.5", "1234567.5"},
        {"hi_IN", "1,23,45,678", "12345678"},
        {"en_IN", "1,234,567.5", "1234567.5"},
        {"en_IN", "12,345,67", std::nullopt},
        {"en_US", "12,34,567.5", std::nullopt},
        {"de_CH", "1'234.5", "1234.5"},
        {"de_CH", "1\u2019234\u2019567.25", "1234567.25"},
        {"fr_FR", "1\u202F234,56", "1234.56"},
        {"fr_FR", "1\u00A0234,56", "1234.56"},
        {"fr_FR", "1 234,56", "1234.56"},
        {"fr_FR", "3.14", "3.14"},
        {"ar_EG", "\u0663\u066B\u0661\u0664", "3.14"},
        {"ar_EG", "\u0661\u066C\u0662\u0663\u0664\u066B\u0665\u0666", "1234.56"},
        {"ar_EG", "\u061C-\u0667", "-7"},
        {"ar_EG", "1,234.56", "1234.56"},
        {"ja_JP", "\uFF13\uFF0E\uFF11\uFF14", "3.14"},
        {"ja_JP", "\uFF11\uFF0C\uFF12\uFF13\uFF14", "1234"},
        {"en_US", " +1,234.5 ", "1234.5"},
        {"en_US", "1234", "1234"},
        {"en_US", "", ""},
        {"en_US", "   ", ""},
        {"en_US", "3,14", std::nullopt}, // a group of two
        {"en_US", "12abc", std::nullopt},
        {"en_US", "abc", std::nullopt},
        {"en_US", "-", std::nullopt},
        {"en_US", "1e5", std::nullopt},
        {"en_US", "1.2.3", std::nullopt},
        {"en_US", "- 5", std::nullopt},
    };
    // The locale and the typed text go into the failure message, as the loop would otherwise not
    // tell which row failed.
    for (const auto& c : cases)
        EXPECT_EQ(ReadTypedNumber(c.typed, QLocale(QString::fromLatin1(c.locale))), c.stored)
            << c.locale << " " << c.typed;
}

TEST(TypedNumber, AStoredNumberIsOfferedForRetypingAsTheLanguageReadsIt)
{
    const QLocale german(QStringLiteral("de_DE"));
    // Only the decimal sign is changed to the language's own; no group separators are put in, as
    // "-1234,5" shows.
    EXPECT_EQ(TypedNumberText("3.14", german), "3,14");
    EXPECT_EQ(TypedNumberText("-1234.5", german), "-1234,5");
    EXPECT_EQ(TypedNumberText("1234", german), "1234");
    EXPECT_EQ(TypedNumberText("1.2.3", german), "1.2.3"); // no number of the stored form
    EXPECT_EQ(TypedNumberText("n/a", german), "n/a");
    // The point is kept for these languages, French among them although it writes a decimal comma,
    // because reading accepts it there.
    for (const char* locale : {"en_US", "fr_FR", "ar_EG", "ja_JP"}) {
        const QLocale other{QString::fromLatin1(locale)};
        EXPECT_EQ(TypedNumberText("1234.56", other), "1234.56") << locale;
        // What is offered reads back as the stored number.
        EXPECT_EQ(ReadTypedNumber(TypedNumberText("-0.5", other), other), "-0.5") << locale;
    }
    // Offered with its point, "1.234" would read as the grouped number 1234 in German. The comma
    // in the offered text keeps the value.
    EXPECT_EQ(ReadTypedNumber(TypedNumberText("1.234", german), german), "1.234");
}
