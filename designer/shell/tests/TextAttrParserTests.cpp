// Reading the font-size and line-spacing boxes, and the texts they show back.
#include "designer/shell/TextAttrParsers.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// The first three labels name list items 0 to 2, which are shown by number and not as text. The
// other three are the words put around a number, as in "18 pt(At least)" or "3 Lines".
const LineSpacingLabels kEnglishLabels{"Single", "1.5 Lines", "Double", "At least", "Exactly", "Lines"};

// The rule sits in the top byte and the value in the low 24 bits, so SpacingWord(3, 360) is
// 0x03000168. A value of 2^24 or more would spill into the rule.
constexpr uint32_t SpacingWord(uint32_t rule, uint32_t value) { return rule << 24 | value; }

TEST(TextAttrParsers, FontSizeReadsDigitsAndTheLocalesDecimalPoint)
{
    struct Case {
        const char* text;
        char point;
        std::optional<int> halfPoints;
    };
    // An empty optional means the text is refused, which differs from a size of zero. "10.25" is
    // 20.5 half points and rounds up to 21.
    const Case cases[] = {
        {"12.5", '.', 25},          {"12,5", '.', 250}, // a comma is no decimal point here: 125 points
        {"12,5", ',', 25},          {"12.5", ',', 25},
        {" 10 pt", '.', 20},        {"1234567", '.', 246912}, // the first six characters count
        {"10.25", '.', 21},                                   // rounded to whole half points
        {"abc", '.', std::nullopt}, {"", '.', std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FontSizeHalfPoints(c.text, c.point), c.halfPoints) << c.text << " with " << c.point;
    // The way back from half points: an odd count shows one decimal with the locale's point, an
    // even count shows no decimals at all.
    EXPECT_EQ(HalfPointsText(21, '.'), "10.5");
    EXPECT_EQ(HalfPointsText(24, '.'), "12");
    EXPECT_EQ(HalfPointsText(25, ','), "12,5");
}

TEST(TextAttrParsers, LocaleDecimalPoints)
{
    EXPECT_EQ(DecimalPointOf(1033), '.');
    EXPECT_EQ(DecimalPointOf(1031), ',');
    EXPECT_EQ(DecimalPointOf(1036), ',');
    EXPECT_EQ(DecimalPointOf(2057), '.');
}

TEST(TextAttrParsers, LineSpacingRulesFromTheText)
{
    struct Case {
        const char* text;
        std::optional<uint32_t> word;
    };
    // A leading "a" gives rule 3, "l" gives rule 5 and a bare number rule 4. Points and lines are
    // both stored in twentieths: "a18" is 18 * 20 = 360 and "l2.5" is 2.5 * 20 = 50. The three
    // list items carry 240 whichever of them it is, so there the rule alone tells them apart.
    const Case cases[] = {
        {"a18", SpacingWord(3, 360)},
        {"l2.5", SpacingWord(5, 50)},
        {"2", SpacingWord(4, 40)},
        {"l3", SpacingWord(5, 60)},
        {"L2", SpacingWord(2, 240)}, // 1, 1.5 and 2 lines are the list items
        {"l1.5", SpacingWord(1, 240)},
        {"l1", SpacingWord(0, 240)},
        {"  single ", SpacingWord(0, 240)},
        {"1.5 LINES", SpacingWord(1, 240)},
        {"double", SpacingWord(2, 240)},
        {"18 pt(At least)", SpacingWord(3, 360)},
        {"7.5 pt(Exactly)", SpacingWord(4, 150)},
        {"3 Lines", SpacingWord(5, 60)},
        {"0", SpacingWord(4, 10)},      // nothing becomes half a point
        {"a400", SpacingWord(3, 2880)}, // at most 144 points
        {"l30", SpacingWord(5, 240)},   // at most 12 lines
        {"abc", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseLineSpacing(c.text, kEnglishLabels, '.'), c.word) << c.text;
    // The same text under two decimal points: 12.5 * 20 = 250 with the comma, but with the full
    // stop the comma drops out and 125 * 20 = 2500.
    EXPECT_EQ(ParseLineSpacing("a12,5", kEnglishLabels, ','), SpacingWord(3, 250));
    EXPECT_EQ(ParseLineSpacing("a12,5", kEnglishLabels, '.'), SpacingWord(3, 2500));
}

TEST(TextAttrParsers, LineSpacingShownAndReadBack)
{
    struct Case {
        uint32_t word;
        int item;
        const char* text;
    };
    // Either item is a list index and the text is empty, or item is -1 and the text is what the
    // box shows. A rule 5 word can still be a list item: 30 / 20 is 1.5 lines, so it shows as item
    // 1.
    const Case cases[] = {
        {SpacingWord(0, 240), 0, ""},
        {SpacingWord(2, 240), 2, ""},
        {SpacingWord(3, 360), -1, "18 pt(At least)"},
        {SpacingWord(4, 50), -1, "2.5 pt(Exactly)"},
        {SpacingWord(5, 60), -1, "3 Lines"},
        {SpacingWord(5, 50), -1, "2.5 Lines"},
        {SpacingWord(5, 30), 1, ""},
        {SpacingWord(4, 0), -1, "0.5 pt(Exactly)"}, // held to half a point
        {SpacingWord(5, 2000), -1, "12 Lines"},     // held to 12 lines
        {0x0FFFFFFF, -1, ""},                       // mixed
    };
    for (const Case& c : cases) {
        const LineSpacingShown shown = ShowLineSpacing(c.word, kEnglishLabels, '.');
        EXPECT_EQ(shown.item, c.item) << std::hex << c.word;
        EXPECT_EQ(shown.text, c.text) << std::hex << c.word;
        // A text the box shows reads back as the same word.
        if (!shown.text.empty() && c.word != SpacingWord(4, 0) && c.word != SpacingWord(5, 2000)) {
            EXPECT_EQ(ParseLineSpacing(shown.text, kEnglishLabels, '.'), c.word) << shown.text;
        }
    }
}

TEST(TextAttrParsers, CharacterScaleButtonSteps)
{
    // Each press goes to the first stop above the present scale, so 32 goes to 33 but 33 itself
    // moves on to 50. From 200 upwards there is no higher stop and the scale starts again at 33.
    const std::pair<int, int> steps[] = {{0, 33},   {32, 33},   {33, 50},   {49, 50},   {65, 66},  {79, 80}, {89, 90},
                                         {95, 100}, {100, 150}, {149, 150}, {199, 200}, {200, 33}, {300, 33}};
    for (const auto& [scale, next] : steps) EXPECT_EQ(NextCharScale(scale), next) << scale;
}

} // namespace
