/*
 * Checks the global memory functions: exact sizes, counted locks, resizing, null handles, the test
 * for live blocks and the change stamp. A handle stays the same through GlobalReAlloc, while the
 * address of its bytes is obtained with GlobalLock. Stamps let a caller notice that a block's
 * bytes may have changed without comparing them.
 */
#include "platform/core/GlobalMemory.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace plat;

TEST(GlobalMemory, ExactSizeZeroFillLockAndResize)
{
    // 13 bytes hold the twelve characters of the text below and its terminating zero. GHND asks
    // for a moveable, zero-filled block.
    HGLOBAL block = GlobalAlloc(GHND, 13);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(GlobalSize(block), 13u);
    auto* bytes = static_cast<uint8_t*>(GlobalLock(block));
    ASSERT_NE(bytes, nullptr);
    for (size_t i = 0; i < 13; ++i) EXPECT_EQ(bytes[i], 0) << i;
    std::memcpy(bytes, "rich text {}", 13);
    // A second lock returns the same address and raises the count to two, hence the two unlocks
    // that follow.
    EXPECT_EQ(GlobalLock(block), bytes);
    EXPECT_TRUE(GlobalUnlock(block));  // still locked once
    EXPECT_FALSE(GlobalUnlock(block)); // now unlocked
    EXPECT_FALSE(GlobalUnlock(block)); // not locked at all

    ASSERT_EQ(GlobalReAlloc(block, 20, GMEM_MOVEABLE | GMEM_ZEROINIT), block);
    EXPECT_EQ(GlobalSize(block), 20u);
    // The address is fetched anew because resizing may move the bytes.
    bytes = static_cast<uint8_t*>(GlobalLock(block));
    EXPECT_EQ(std::memcmp(bytes, "rich text {}", 13), 0);
    // Bytes 0 to 12 keep the text; the seven added ones are zero because of GMEM_ZEROINIT.
    for (size_t i = 13; i < 20; ++i) EXPECT_EQ(bytes[i], 0) << i;
    GlobalUnlock(block);

    ASSERT_EQ(GlobalReAlloc(block, 4, GMEM_MOVEABLE), block);
    EXPECT_EQ(GlobalSize(block), 4u);
    EXPECT_EQ(GlobalFree(block), nullptr);
}

TEST(GlobalMemory, EmptyBlocksAndNullHandles)
{
    HGLOBAL empty = GlobalAlloc(GMEM_MOVEABLE, 0);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(GlobalSize(empty), 0u);
    // Even an empty block locks to an address, so null stays the sign of failure.
    EXPECT_NE(GlobalLock(empty), nullptr);
    GlobalUnlock(empty);
    GlobalFree(empty);

    EXPECT_EQ(GlobalLock(nullptr), nullptr);
    EXPECT_EQ(GlobalSize(nullptr), 0u);
    EXPECT_EQ(GlobalReAlloc(nullptr, 4, 0), nullptr);
    // Null is also what a successful GlobalFree returns.
    EXPECT_EQ(GlobalFree(nullptr), nullptr);
}

TEST(GlobalMemory, OnlyAllocatedBlocksAreLive)
{
    HGLOBAL block = GlobalAlloc(GHND, 8);
    EXPECT_TRUE(IsGlobalBlock(block));
    ASSERT_EQ(GlobalReAlloc(block, 64, GMEM_MOVEABLE), block);
    EXPECT_TRUE(IsGlobalBlock(block));
    GlobalFree(block);
    EXPECT_FALSE(IsGlobalBlock(block));
    int local = 0;
    // The address of a local variable never came from GlobalAlloc.
    EXPECT_FALSE(IsGlobalBlock(reinterpret_cast<HGLOBAL>(&local)));
    EXPECT_FALSE(IsGlobalBlock(nullptr));
}

TEST(GlobalMemory, TheStampChangesWheneverTheBytesMayHave)
{
    HGLOBAL block = GlobalAlloc(GHND, 8);
    HGLOBAL other = GlobalAlloc(GHND, 8);
    const uint64_t made = GlobalStamp(block);
    EXPECT_NE(made, 0u);
    // Stamps differ between blocks too, so one stamp cannot be mistaken for another block's.
    EXPECT_NE(GlobalStamp(other), made);
    EXPECT_EQ(GlobalStamp(block), made); // reading the stamp or the size changes nothing
    EXPECT_EQ(GlobalSize(block), 8u);
    EXPECT_EQ(GlobalStamp(block), made);

    // Unknown while locked (the holder may be writing), new once unlocked.
    GlobalLock(block);
    EXPECT_EQ(GlobalStamp(block), 0u);
    // With two locks held, the first unlock still leaves the stamp at 0; the second gives a new
    // one.
    GlobalLock(block);
    GlobalUnlock(block);
    EXPECT_EQ(GlobalStamp(block), 0u);
    GlobalUnlock(block);
    const uint64_t unlocked = GlobalStamp(block);
    EXPECT_NE(unlocked, 0u);
    EXPECT_NE(unlocked, made);
    EXPECT_FALSE(GlobalUnlock(block)); // an unlock without a lock leaves it
    EXPECT_EQ(GlobalStamp(block), unlocked);

    ASSERT_EQ(GlobalReAlloc(block, 16, GMEM_MOVEABLE), block);
    // A resize counts as a change even though nothing was written.
    EXPECT_NE(GlobalStamp(block), unlocked);
    EXPECT_EQ(GlobalStamp(nullptr), 0u);

    // A block made where a freed one was never takes its stamp.
    const uint64_t last = GlobalStamp(block);
    GlobalFree(block);
    HGLOBAL again = GlobalAlloc(GHND, 16);
    EXPECT_NE(GlobalStamp(again), last);
    GlobalFree(again);
    GlobalFree(other);
}
