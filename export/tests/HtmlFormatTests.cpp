// The HTML filter's number, length and style texts.

#include "export/html/HtmlFormat.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

using namespace html;

TEST(HtmlFormatTest, NumbersRoundHalfUpOnTheMagnitude)
{
    struct Case {
        double value;
        int decimals;
        const char* text;
    };
    // 2.25 is exact in binary, so it is a true tie and goes up. -9.96 carries to -10.0 by its
    // magnitude, while -0.04 rounds to zero and loses its sign.
    const Case cases[] = {{2.25, 1, "2.3"}, {-0.04, 1, "0.0"}, {9.96, 1, "10.0"}, {-9.96, 1, "-10.0"},
                          {0.4999, 0, "0"}, {99.5, 0, "100"},  {1.0, 3, "1.000"}, {0.78740157, 3, "0.787"}};
    for (const Case& c : cases) EXPECT_EQ(FormatNumber(c.value, c.decimals, 2), c.text) << c.value;
    // The third argument picks the rounding: 2 above takes the nearest, 1 here goes up and 0 cuts
    // the rest off.
    EXPECT_EQ(FormatNumber(2.21, 1, 1), "2.3");
    EXPECT_EQ(FormatNumber(2.29, 1, 0), "2.2");
}

TEST(HtmlFormatTest, LengthsCarryTheirUnitAndPointsAreAtLeastOne)
{
    EXPECT_EQ(ConvertLength(1270, kInches, 3), "1.000in");
    // 4 / 1270 * 72 is about 0.23 points, which would round to 0.
    EXPECT_EQ(ConvertLength(4, kPoints, 0), "1pt");
    EXPECT_EQ(ConvertLength(1270, kPoints, 0), "72pt");
    EXPECT_EQ(ConvertLength(500, kCentimetres, 2), "1.00cm");
    EXPECT_EQ(ConvertLength(500, kMillimetres, 1), "10.0mm");
    EXPECT_EQ(ConvertLength(1270, kPicas, 0), "6pc");
    // The fourth argument is added before the conversion: 1200 + 70 = 1270 units, one inch.
    EXPECT_EQ(ConvertLength(1200, kInches, 3, 70), "1.000in");
    EXPECT_EQ(ConvertLength(1270, 9, 3), "");
}

TEST(HtmlFormatTest, NumbersIgnoreTheLocale)
{
    // A German numeric locale must not turn the decimal point into a comma: CSS needs the point.
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // Copied, since a later setlocale call may overwrite the returned string.
    const std::string saved = previous ? previous : "C";
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    EXPECT_EQ(ConvertLength(1270, kInches, 3), "1.000in");
    EXPECT_EQ(FormatNumber(2.25, 1, 2), "2.3");
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(HtmlFormatTest, BorderStylesAndColours)
{
    const char* const names[] = {"solid", "dashed", "dotted", "dashed", "dotted", "none"};
    for (int style = 0; style < 6; ++style) EXPECT_STREQ(BorderStyleName(style), names[style]);
    EXPECT_STREQ(BorderStyleName(-1), "none");
    // Red is the low byte, so 0x99 comes first in the text.
    EXPECT_EQ(ColourText(0x00336699), "#996633");
    EXPECT_STREQ(CharsetName(), "utf-8");
}
