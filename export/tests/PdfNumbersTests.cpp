// Number, length, colour and name text of PDF operators.

#include "export/pdf/PdfNumbers.h"
#include "platform/tests/TestSupport.h"

#include <gtest/gtest.h>

#include <clocale>

namespace {

// Compares the text that the PDF number, length, colour, encoding and name helpers return with
// literal strings. The cases are independent, except that the locale case changes a setting of the
// whole process and must put it back.
TEST(PdfNumbersTest, FormatNumberRoundsByMode)
{
    struct Case {
        double value;
        int decimals;
        int mode;
        const char* text;
    };
    // Mode 2 rounds to nearest, 1 up and 0 down: 2.21 becomes 2.3 in mode 1, 2.29 becomes 2.2 in
    // mode 0. Negative decimals round left of the point, and a result of zero loses its minus
    // sign.
    for (const Case c :
         {Case{2.25, 1, 2, "2.3"}, Case{-0.04, 1, 2, "0.0"}, Case{9.96, 1, 2, "10.0"}, Case{-9.96, 1, 2, "-10.0"},
          Case{1.0, 1, 2, "1.0"}, Case{2.21, 1, 1, "2.3"}, Case{2.29, 1, 0, "2.2"}, Case{1234.5, 0, 2, "1235"},
          Case{1250, -2, 2, "1300"}, Case{99, -3, 2, "0"}, Case{999, -3, 2, "1000"}, Case{950, -2, 2, "1000"},
          Case{0.5, 12, 2, "0.500000000000"}}) {
        EXPECT_EQ(pdf::FormatNumber(c.value, c.decimals, c.mode), c.text) << c.value << " " << c.decimals;
    }
}

TEST(PdfNumbersTest, LengthsWidthsAndColoursIgnoreTheLocale)
{
    // A German numeric locale must not turn the decimal point into a comma.
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // Copied because the next setlocale call may overwrite the string behind the pointer.
    const std::string saved = previous ? previous : "C";
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    // 1270 units are one inch, or 72 points.
    EXPECT_EQ(pdf::ConvertLength(1270, 3, 1, 0), "72.0");
    EXPECT_EQ(pdf::ConvertLength(1270, 0, 3, 0), "1.000");
    EXPECT_EQ(pdf::ConvertLength(1270, 9, 3, 0), "");
    EXPECT_EQ(pdf::LineWidthOperator(0), "0.26 w\r\n");
    EXPECT_EQ(pdf::LineWidthOperator(17), "0.96 w\r\n");
    EXPECT_EQ(pdf::LineWidthOperator(127), "7 w\r\n");
    // Red is the lowest byte: 0xFF gives 1.00, 0x80 gives 128 / 255 = 0.50.
    EXPECT_EQ(pdf::ColorComponents(0x0080FF), "1.00 0.50 0.00");
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(PdfNumbersTest, Ascii85AndNames)
{
    const uint8_t man[] = {'M', 'a', 'n', ' '};
    EXPECT_EQ(pdf::Ascii85Encode(man, 4), "9jqo^~>");
    const uint8_t zeros[] = {0, 0, 0, 0, 0};
    // Zero groups are spelled out, without the z shorthand.
    EXPECT_EQ(pdf::Ascii85Encode(zeros, 5), "!!!!!!!!!!~>");
    EXPECT_EQ(pdf::Ascii85Encode(nullptr, 0), "~>");
    EXPECT_EQ(pdf::NameText("Arial,Bold"), "Arial,Bold");
    EXPECT_EQ(pdf::NameText("A(b)/c#\xC3\xA9"), "A#28b#29#2Fc#23#C3#A9");
    EXPECT_EQ(pdf::EscapeStringText("f(x)\\"), "f\\(x\\)\\\\");
}

} // namespace
