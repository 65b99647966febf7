/*
 * Decodes packed line spacing words, encodes them back to the same word, and scales them by a zoom
 * into the rule and amount the control takes.
 */
#include "common/LineSpacingCode.h"

#include <gtest/gtest.h>

TEST(LineSpacingCode, WordsDecodeToWhatTheControlApplies)
{
    struct Case {
        uint32_t word;
        double zoom;
        LineSpacingRule rule;
        int32_t amount;
    };
    // The top byte picks the rule and the low bits carry the amount: 0x040000F0 is Exactly 240, or
    // 480 at zoom 2. Multiple amounts ignore the zoom, and 7 at zoom 0.5 is 3.5, which must come
    // out as 3.
    const Case cases[] = {
        {0x00000000, 1.0, LineSpacingRule::Multiple, 20}, {0x01000000, 1.0, LineSpacingRule::Multiple, 30},
        {0x02000000, 2.0, LineSpacingRule::Multiple, 40}, {0x05000019, 2.0, LineSpacingRule::Multiple, 25},
        {0x040000F0, 1.0, LineSpacingRule::Exactly, 240}, {0x040000F0, 2.0, LineSpacingRule::Exactly, 480},
        {0x030000F0, 1.5, LineSpacingRule::AtLeast, 360}, {0x03000007, 0.5, LineSpacingRule::AtLeast, 3},
    };
    for (const Case& c : cases) {
        const auto spacing = DecodeLineSpacing(c.word);
        ASSERT_TRUE(spacing) << std::hex << c.word;
        EXPECT_EQ(EncodeLineSpacing(*spacing), c.word);
        const ControlLineSpacing applied = ToControlLineSpacing(*spacing, c.zoom);
        EXPECT_EQ(applied.rule, c.rule) << std::hex << c.word;
        EXPECT_EQ(applied.amount, c.amount) << std::hex << c.word;
    }
    // Top bytes 0x06, 0x0F and 0xFF select no rule, so decoding yields nothing.
    for (const uint32_t ignored : {0x06000000u, 0x0FFFFFFFu, 0xFF000001u}) EXPECT_FALSE(DecodeLineSpacing(ignored));
}
