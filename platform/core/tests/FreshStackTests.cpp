/*
 * Checks that RunOnFreshStack runs work on a separate stack, passes exceptions on and reports a
 * stack it cannot provide. Frame addresses and StackBytesLeft, taken inside the work, show which
 * stack it ran on.
 */
#include "platform/core/FreshStack.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>

using namespace plat;

TEST(FreshStack, RunsOnANewStackOfTheAskedSizeAndReturnsAfterwards)
{
    constexpr size_t kBytes = 8u << 20;
    const uintptr_t callerFrame = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
    uintptr_t calleeFrame = 0;
    size_t room = 0;
    EXPECT_TRUE(RunOnFreshStack(kBytes, [&] {
        calleeFrame = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
        room = StackBytesLeft();
    }));
    // The work ran to its end before the call returned, far from the caller's stack.
    EXPECT_GT(calleeFrame > callerFrame ? calleeFrame - callerFrame : callerFrame - calleeFrame, kBytes);
    // The work's own frames already use part of the 8 MiB, so the room left lies between half and
    // the whole.
    EXPECT_GT(room, kBytes / 2);
    EXPECT_LE(room, kBytes);
    EXPECT_GT(StackBytesLeft(), 0u);
}

TEST(FreshStack, AnExceptionReachesTheCaller)
{
    try {
        RunOnFreshStack(1u << 20, [] { throw std::runtime_error("from the fresh stack"); });
        // Reached when the exception got lost on its way between the stacks.
        ADD_FAILURE() << "nothing was thrown";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()), "from the fresh stack");
    }
}

TEST(FreshStack, AStackThatCannotBeHadRunsNothing)
{
    // One size is too small to run on, the other too large to allocate.
    for (const size_t bytes : {size_t(1), SIZE_MAX / 2}) {
        SCOPED_TRACE(bytes);
        bool ran = false;
        EXPECT_FALSE(RunOnFreshStack(bytes, [&] { ran = true; }));
        EXPECT_FALSE(ran);
    }
}
