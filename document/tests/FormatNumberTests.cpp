// A field's text formatted by its number format: numbers with fixed decimals and
// thousands separators, other texts rearranged by pictures, prefix and suffix around.
#include "document/NumberFormatting.h"
#include "document/api/PictureMask.h"
#include "document/tests/ComponentTestSupport.h"
#include "objects/api/NumberFormat.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <string>

using formtest::Document;

namespace {

NumberFormat Numeric(int32_t decimals, bool fixed, bool thousands)
{
    NumberFormat format{};
    format.numericFlag = 1;
    format.fixedDecimalsFlag = fixed ? 1 : 0;
    format.decimals = decimals;
    format.thousandsFlag = thousands ? 1 : 0;
    return format;
}

// Through the document's slot, as text objects call it.
std::string Formatted(const std::string& text, const NumberFormat& format, HRESULT expected = S_OK)
{
    Document doc;
    std::string value = text;
    EXPECT_EQ(doc->FormatNumberText(&value, &format), expected) << text;
    return value;
}

TEST(FormatNumber, NumbersWithDecimalsAndThousands)
{
    struct Case {
        const char* text;
        int32_t decimals;
        bool fixed;
        bool thousands;
        const char* expected;
    };
    const Case cases[] = {
        {"1234.5", 2, true, false, "1234.50"}, {"1234.5", 2, true, true, "1,234.50"},
        {"1234.4", 2, false, false, "1234"}, // without the fixed flag no decimals
        {"-123", 0, false, true, "-123"},      {"-1234", 0, false, true, "-1,234"},
        {"123456", 0, false, true, "123,456"}, {"1234567.891", 1, true, true, "1,234,567.9"},
        {"  42abc", 1, true, false, "42.0"}, // leading spaces skipped, trailing junk ignored
        {"no digits", 0, false, false, "0"},   {"no digits", 2, true, true, "0.00"},
        {"2.5e3", 0, false, true, "2,500"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Formatted(c.text, Numeric(c.decimals, c.fixed, c.thousands)), c.expected)
            << c.text << " decimals " << c.decimals;
    }
}

TEST(FormatNumber, HugeNumbersAndDecimalsFormatInFullOrAreRefused)
{
    // Larger than any fixed buffer a number could be written into: still exact.
    const std::string huge = Formatted("1e300", Numeric(2, true, true));
    EXPECT_EQ(huge.size(), 1 + 100 * 4 + 3u); // "1" and 100 groups of ",000", then ".00"
    EXPECT_EQ(huge.substr(0, 5), "1,000");
    EXPECT_EQ(huge.substr(huge.size() - 3), ".00");
    EXPECT_EQ(Formatted("0.5", Numeric(kMaxDecimals, true, false)).size(), 2u + kMaxDecimals);

    // Beyond a double, or decimals a sound record never asks for: the text stays as it was.
    for (const char* text : {"1e999", "-1e999", "inf", "nan"})
        EXPECT_EQ(Formatted(text, Numeric(2, true, false), E_FAIL), text);
    for (int32_t decimals : {-1, kMaxDecimals + 1, 0x7FFFFFFF})
        EXPECT_EQ(Formatted("12.5", Numeric(decimals, true, false), E_FAIL), "12.5") << decimals;
    // Only the first 32 characters count.
    EXPECT_EQ(Formatted(std::string(30, ' ') + "12345", Numeric(0, false, false)), "12");
}

TEST(FormatNumber, DecimalPointIgnoresTheProcessLocale)
{
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = previous ? previous : "C";
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) GTEST_SKIP() << "no German locale installed";
    const std::string value = Formatted("1234.5", Numeric(2, true, true));
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_EQ(value, "1,234.50");
}

TEST(FormatNumber, PicturesRearrangeText)
{
    EXPECT_EQ(RearrangeByPicture("20240315", "yyyymmdd", "mm/dd/yyyy"), "03/15/2024");
    // A short text ends the rearrangement; unfilled places keep their letters.
    EXPECT_EQ(RearrangeByPicture("202403", "yyyymmdd", "mm/dd/yyyy"), "03/dd/2024");
    // A run longer than its place drops the rest; letters missing from the output skip text.
    EXPECT_EQ(RearrangeByPicture("ABCDxx12", "aaaaxxbb", "aa-bb"), "AB-12");

    NumberFormat format{};
    format.pictureFlag = 1;
    std::strcpy(format.inputPicture, "yyyymmdd");
    std::strcpy(format.outputPicture, "mm/dd/yyyy");
    EXPECT_EQ(Formatted("20240315", format), "03/15/2024");
    // Without both pictures the text is left as it is.
    format.outputPicture[0] = '\0';
    EXPECT_EQ(Formatted("20240315", format), "20240315");
    // A picture that fills its whole field is read only to the field's end.
    std::memset(format.inputPicture, 'a', sizeof(format.inputPicture));
    std::memset(format.outputPicture, 'a', sizeof(format.outputPicture));
    EXPECT_EQ(Formatted("xyz", format), "xyz" + std::string(sizeof(format.outputPicture) - 3, 'a'));
}

// Each letter of a mask names one group; a letter in two separate runs cannot be read.
TEST(FormatNumber, MasksWhoseLettersRepeatInSeparateRunsShowTheValueAsStored)
{
    struct Case {
        const char* valueMask;
        const char* displayMask;
        char unreadable;
    };
    const Case cases[] = {{"99/99/9999", "99/99/9999", '9'},
                          {"99999999", "99/99/9999", '9'},
                          {"mmddyyyy", "mm/dd/yyyy", '\0'},
                          {"aaaaxxbb", "aa-bb", '\0'},
                          {"xxyyxx", "xx-yy", 'x'},
                          {"xxyy", "yy-yy", 'y'},
                          {"ab", "a-a-b", 'a'}};
    for (const Case& c : cases)
        EXPECT_EQ(UnreadablePictureLetter(c.valueMask, c.displayMask), c.unreadable)
            << c.valueMask << " " << c.displayMask;

    NumberFormat format{};
    format.pictureFlag = 1;
    std::strcpy(format.inputPicture, "99/99/9999");
    std::strcpy(format.outputPicture, "99/99/9999");
    EXPECT_EQ(Formatted("12252026", format), "12252026");
    std::strcpy(format.inputPicture, "mmddyyyy");
    std::strcpy(format.outputPicture, "mm/dd/yyyy");
    EXPECT_EQ(Formatted("12252026", format), "12/25/2026");
}

TEST(FormatNumber, PrefixAndSuffixJoinWithoutSeparator)
{
    NumberFormat format = Numeric(2, true, true);
    format.prefixFlag = 1;
    std::strcpy(format.prefix, "$");
    format.suffixFlag = 1;
    std::strcpy(format.suffix, " net");
    EXPECT_EQ(Formatted("1234.5", format), "$1,234.50 net");
    // Flags off: the texts are not used.
    format.prefixFlag = 0;
    format.suffixFlag = 0;
    EXPECT_EQ(Formatted("1234.5", format), "1,234.50");
}

TEST(FormatNumber, EmptyTextOrMissingArgumentsFail)
{
    const NumberFormat format = Numeric(2, true, false);
    EXPECT_EQ(Formatted("", format, E_FAIL), "");
    Document doc;
    std::string text = "1";
    EXPECT_EQ(doc->FormatNumberText(nullptr, &format), E_FAIL);
    EXPECT_EQ(doc->FormatNumberText(&text, nullptr), E_FAIL);
    EXPECT_EQ(text, "1");
}

} // namespace
