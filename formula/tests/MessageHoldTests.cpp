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

// The stops of one formula in a batch become one message, placed where its first stop was
// told: the record sets by number in order, each once, and every field left without its
// result; the bound is the one first met.
TEST_F(MessageHoldTest, StopsOfOneFormulaBecomeOneMessageNamingItsRecordSetsAndFields)
{
    hold.Begin();
    hold.TellStop({7, "Grow", "after 9 steps", {"Top"}, 12});
    hold.Tell("cycle", "circle");
    for (int32_t index : {4, 2, 10, 6, 8, 0, 18, 16, 14, 12, 20, 4})
        hold.TellStop({7, "Grow", "after 11 steps", {index == 20 ? "Tail" : "Top"}, index});
    hold.End();

    EXPECT_EQ(ShownTexts(), (std::vector<std::string>{
                                "The calculation of the formula {Grow} was stopped after 9 steps in record sets "
                                "1, 3, 5, 7, 9, 11, 13, 15, 17, 19 and 1 other. The fields keep the values they "
                                "had before; {Top} and {Tail} were not computed.",
                                "circle"}));

    hold.TellStop({7, "Grow", "after 9 steps", {}, -1});
    EXPECT_EQ(ShownTexts(), std::vector<std::string>{"The calculation of the formula {Grow} was stopped after 9 steps. "
                                                     "The fields keep the values they had before."})
        << "outside a batch a stop is told at once, without a record set when there is none";
}

} // namespace
} // namespace formula::testing
