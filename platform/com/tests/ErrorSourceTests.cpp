/*
 * Follows one LastError from its unset state through two kinds of exception to being cleared,
 * reading it as a host would.
 */
#include "platform/archive/Exceptions.h"
#include "platform/com/ErrorSource.h"
#include "platform/com/TaskMemory.h"

#include <QLoggingCategory>
#include <gtest/gtest.h>

namespace {
Q_LOGGING_CATEGORY(lcTest, "vellumix.test.errorsource")

std::string Take(char* text)
{
    // The text is copied before the task memory is freed; null reads as empty.
    std::string s = text ? text : "";
    plat::TaskMemFree(text);
    return s;
}
} // namespace

TEST(LastError, KeepsMessageAndOffsetUntilCleared)
{
    plat::com::LastError error;
    char* message = nullptr;
    int64_t offset = 7;
    // The offset starts at 7 to show that "no offset" is actually written as -1.
    ASSERT_EQ(error.Get(&message, &offset), S_OK);
    EXPECT_EQ(Take(message), "");
    EXPECT_EQ(offset, -1);

    error.SetFrom(lcTest(), plat::ArchiveException(plat::ArchiveException::Cause::EndOfFile, 42, "unexpected end"),
                  "page 2");
    ASSERT_EQ(error.Get(&message, &offset), S_OK);
    EXPECT_EQ(Take(message), "page 2: unexpected end (at offset 42)");
    EXPECT_EQ(offset, 42);

    error.SetFrom(lcTest(), std::runtime_error("not a form"));
    // A null message pointer is accepted, and an exception without an offset replaces the earlier
    // 42 with -1.
    ASSERT_EQ(error.Get(nullptr, &offset), S_OK);
    EXPECT_EQ(offset, -1);
    EXPECT_EQ(error.Message(), "not a form");

    error.Clear();
    EXPECT_FALSE(error.IsSet());
}
