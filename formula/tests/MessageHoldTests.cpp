// Messages of stopped runs held for a batch: each stop is told once, when the batch ends.
#include "formula/FormulaMessages.h"
#include "platform/tests/TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace formula::testing {
namespace {

std::vector<std::string> ShownTexts()
{
    std::vector<std::string> texts;
    for (const auto& message : vlxtest::TakeShownMessages()) texts.push_back(message.text);
    return texts;
}

class MessageHoldTest : public ::testing::Test {
protected:
    MessageHoldTest() { vlxtest::TakeShownMessages(); }
    ~MessageHoldTest() override { vlxtest::TakeShownMessages(); }

    FormulaMessageHold hold;
};

TEST_F(MessageHoldTest, HeldStopsAreToldOnceEachInTheOrderMetWhenTheBatchEnds)
{
    hold.Begin();
    hold.Tell("stopped 1", "A after 7 steps");
    hold.Tell("stopped 2", "B");
    hold.Tell("stopped 1", "A after 9 steps");
    EXPECT_TRUE(ShownTexts().empty()) << "nothing is shown while the batch runs";

    hold.End();
    EXPECT_EQ(ShownTexts(), (std::vector<std::string>{"A after 7 steps", "B"}));

    hold.Tell("stopped 1", "A again");
    EXPECT_EQ(ShownTexts(), std::vector<std::string>{"A again"}) << "after the batch a stop is told at once";
}

TEST_F(MessageHoldTest, NestedHoldsTellAtTheOutermostEndAndAnExtraEndChangesNothing)
{
    hold.End();
    hold.Begin();
    hold.Begin();
    hold.Tell("k", "held");
    hold.End();
    EXPECT_TRUE(ShownTexts().empty()) << "the inner end leaves the outer batch running";
    hold.End();
    EXPECT_EQ(ShownTexts(), std::vector<std::string>{"held"});
    hold.End();
    hold.Tell("k", "now");
    EXPECT_EQ(ShownTexts(), std::vector<std::string>{"now"}) << "an unmatched end starts no hold";
}

} // namespace
} // namespace formula::testing
