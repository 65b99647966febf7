/*
 * Checks the pattern table's keys, the meaning of its bits, the names, and the two ways of
 * reducing a brush origin.
 */
#include "services/utility/PatternTable.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(PatternTable, KeysAreUniqueAndCoverZeroAndTwentyToFiftyFour)
{
    // The set drops duplicates, so 36 keys left over from 36 entries means each is unique: key 0
    // and the 35 keys from 20 to 54.
    std::set<long> keys;
    for (const auto& entry : pattern::Table()) keys.insert(entry.key);
    EXPECT_EQ(keys.size(), 36u);
    EXPECT_TRUE(keys.count(0));
    for (long k = 20; k <= 54; ++k) EXPECT_TRUE(keys.count(k)) << k;
    EXPECT_EQ(pattern::IndexOfKey(0), 23);
    EXPECT_EQ(pattern::IndexOfKey(54), 35);
    EXPECT_EQ(pattern::IndexOfKey(16), -1);
    EXPECT_EQ(pattern::IndexOfKey(99), -1);
}

TEST(PatternTable, BitsAreForegroundWhereZero)
{
    // The index is used without a check for -1, so key 31 must be in the table.
    const auto& half = pattern::Table()[static_cast<size_t>(pattern::IndexOfKey(31))];
    EXPECT_FALSE(pattern::IsForeground(half, 0, 0));
    EXPECT_TRUE(pattern::IsForeground(half, 1, 0));
    EXPECT_TRUE(pattern::IsForeground(half, 0, 1));
    const auto& solid = pattern::Table()[static_cast<size_t>(pattern::IndexOfKey(0))];
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) EXPECT_TRUE(pattern::IsForeground(solid, x, y));
}

TEST(PatternTable, Names)
{
    const struct {
        long key;
        bool found;
        const char* name;
    } cases[] = {
        {40, true, "87.5%"}, {16, true, "Clear"}, {0, true, "Solid(100%)"}, {43, true, "Dk Horizontal"},
        {20, true, "5%"},   {99, false, ""},     {-2, false, ""},
    };
    for (const auto& c : cases) {
        std::string name;
        EXPECT_EQ(pattern::NameOfKey(c.key, &name), c.found) << c.key;
        EXPECT_EQ(name, c.name) << c.key;
    }
}

TEST(PatternTable, OriginReduction)
{
    // -1 % 8 is -1 in C++, and adding 8 gives 7; -16 leaves no remainder and stays 0.
    EXPECT_EQ(pattern::ReduceOrigin(-1), 7);
    EXPECT_EQ(pattern::ReduceOrigin(8), 0);
    EXPECT_EQ(pattern::ReduceOrigin(-16), 0);
    EXPECT_EQ(pattern::ReduceOrigin(13), 5);
    EXPECT_EQ(pattern::TruncatedOrigin(-1), -1);
    // Truncation keeps the sign: -9 is -1 * 8 - 1, so the result is -1 and not 7.
    EXPECT_EQ(pattern::TruncatedOrigin(-9), -1);
    EXPECT_EQ(pattern::TruncatedOrigin(9), 1);
}

} // namespace
