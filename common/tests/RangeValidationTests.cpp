/*
 * Checks that a failed range check shows its prompt with both limits written in the field's own
 * format and then throws, but only while a data exchange is saving. Each test first empties the
 * list of shown messages, which outlives a single test, and reads it again after the calls.
 */
#include "common/RangeValidation.h"

#include "platform/core/DialogHook.h"
#include "platform/core/ModuleState.h"
#include "platform/tests/TestSupport.h"

#include <gtest/gtest.h>

namespace {

constexpr UINT kPromptId = 61001;
const plat::ModuleStrings strings("common_tests", {{kPromptId, "Enter a value from %1 to %2."}});

TEST(RangeValidation, ReportsTheLimitsInTheFieldsFormatAndFailsTheExchange)
{
    vlxtest::TakeShownMessages();
    plat::DataExchange saving(nullptr, true);
    EXPECT_THROW(FailRangeValidation(&saving, 0.5, 21.59, "%.2f", kPromptId), plat::DataExchangeFailure);
    EXPECT_THROW(FailRangeValidationInt(&saving, 1, 999, "%ld", kPromptId), plat::DataExchangeFailure);

    const auto shown = vlxtest::TakeShownMessages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, "Enter a value from 0.50 to 21.59.");
    // The mask 0xF0 keeps only the icon bits of the style, so the choice of buttons plays no part.
    EXPECT_EQ(shown[0].style & 0xF0u, static_cast<unsigned>(plat::MB_ICONWARNING));
    EXPECT_EQ(shown[1].text, "Enter a value from 1 to 999.");
}

TEST(RangeValidation, LoadingFieldsOrNoExchangeShowsNothing)
{
    vlxtest::TakeShownMessages();
    plat::DataExchange loading(nullptr, false);
    EXPECT_NO_THROW(FailRangeValidation(&loading, 0, 1, "%.1f", kPromptId));
    EXPECT_NO_THROW(FailRangeValidationInt(nullptr, 0, 1, "%ld", kPromptId));
    EXPECT_TRUE(vlxtest::TakeShownMessages().empty());
}

TEST(RangeValidation, LongLimitsAreCutToTheirBuffer)
{
    vlxtest::TakeShownMessages();
    plat::DataExchange saving(nullptr, true);
    EXPECT_THROW(FailRangeValidation(&saving, 1e300, 2e300, "%f", kPromptId), plat::DataExchangeFailure);
    const auto shown = vlxtest::TakeShownMessages();
    ASSERT_EQ(shown.size(), 1u);
    // Each limit may take at most 31 characters; uncut, 1e300 in "%f" has 308.
    EXPECT_LT(shown[0].text.size(), std::string("Enter a value from  to .").size() + 2 * 31 + 1);
}

} // namespace
