// Numbers in dialog fields under the user's language: shown as it writes them, and read back
// as the same number, so a dialog closes untouched with the values it opened on.
#include "common/DialogNumber.h"

#include "platform/tests/TestSupport.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

constexpr uint32_t kEnglish = 1033;
constexpr uint32_t kGerman = 1031;
constexpr uint32_t kFrench = 1036;
constexpr uint32_t kRussian = 1049;
constexpr uint32_t kArabicEgypt = 3073;

TEST(DialogNumber, ShownNumbersReadBackAsTheSameNumberInEveryLanguage)
{
    // Includes values that general number formatting tends to write with an exponent (1e-5) or to
    // shorten (12345678.125); either would break the way back.
    const double values[] = {0.05, 1.2, 4.9, 2.78, 1234.5, -3.25, 0, 1e-5, 12345678.125, 0.000123};
    for (const uint32_t lcid : {kEnglish, kGerman, kFrench, kRussian, kArabicEgypt}) {
        const vlxtest::ScopedLocale locale(lcid);
        for (const double value : values) {
            const QString shown = DialogNumberText(value);
            SCOPED_TRACE(testing::Message() << lcid << " shows " << value << " as " << shown.toStdString());
            const std::optional<double> read = ReadDialogNumber(shown.toStdString());
            ASSERT_TRUE(read.has_value());
            EXPECT_DOUBLE_EQ(*read, value);
            const std::optional<double> fixed = ReadDialogNumber(DialogNumberFixed(value, 3).toStdString());
            ASSERT_TRUE(fixed.has_value());
            // Three decimals can be off by half of the last digit, 0.0005. For instance, 0.00001
            // is shown as zero and reads back with an error of 0.00001.
            EXPECT_NEAR(*fixed, value, 0.0005);
        }
    }
}

TEST(DialogNumber, EachLanguageShowsAndReadsItsOwnDecimalSeparator)
{
    // The same text goes through both readers. ReadDialogNumber wants the whole text to be one
    // number, while LeadingDialogNumber takes what the text begins with: "2,78cm" is refused by
    // the first and gives 2.78 in the second. Text that begins with no number gives 0.
    const struct {
        uint32_t lcid;
        const char* typed;
        std::optional<double> read; // nullopt: refused
        double leading;
    } cases[] = {
        {kEnglish, "0.05", 0.05, 0.05},
        {kEnglish, " 1.5 ", 1.5, 1.5},
        {kEnglish, "1,234.5", 1234.5, 1234.5},
        {kGerman, "0,05", 0.05, 0.05},
        {kGerman, "1.234,5", 1234.5, 1234.5},
        {kGerman, "2,78cm", std::nullopt, 2.78},
        {kFrench, "4,9", 4.9, 4.9},
        {kFrench, "0.5", 0.5, 0.5},
        {kRussian, "2,78", 2.78, 2.78},
        {kArabicEgypt, "\u0663\u066B\u0661\u0664", 3.14, 3.14},
        {kEnglish, "", std::nullopt, 0},
        {kEnglish, "abc", std::nullopt, 0},
        {kGerman, "1,2,3", std::nullopt, 1.2},
        {kEnglish, "inf", std::nullopt, 0},
    };
    for (const auto& c : cases) {
        const vlxtest::ScopedLocale locale(c.lcid);
        SCOPED_TRACE(testing::Message() << c.lcid << " \"" << c.typed << "\"");
        EXPECT_EQ(ReadDialogNumber(c.typed), c.read);
        EXPECT_DOUBLE_EQ(LeadingDialogNumber(c.typed), c.leading);
    }
    // The locales of the loop have ended with their scopes, so German has to be set again for the
    // lines below.
    const vlxtest::ScopedLocale german(kGerman);
    EXPECT_EQ(DialogNumberText(0.05), "0,05");
    // Shown without a group separator, although "1.234,5" is accepted when typed.
    EXPECT_EQ(DialogNumberText(1234.5), "1234,5");
    EXPECT_EQ(DialogNumberFixed(1, 3), "1,000");
    // Small values are written out in full, without an exponent.
    EXPECT_EQ(DialogNumberText(1e-5), "0,00001");
    EXPECT_EQ(DialogNumberText(-2), "-2");
}

} // namespace
