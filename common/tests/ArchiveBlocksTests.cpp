/*
 * Checks that archive blocks read back as written, also when the reader's buffer has another size
 * or the stream is cut short. The tests write blocks to memory with StoredBlocks, open a load
 * archive over the bytes, and compare the returned count and the buffer. Sequence fills blocks
 * with rising values, so a shifted byte shows up.
 */
#include "common/ArchiveBlocks.h"

#include "platform/archive/Archive.h"

#include <gtest/gtest.h>

#include <array>
#include <numeric>
#include <vector>

namespace {

std::vector<uint8_t> StoredBlocks(const std::vector<std::vector<uint8_t>>& blocks)
{
    plat::MemoryStream stream;
    plat::Archive ar(stream, plat::Archive::Mode::Store);
    for (const auto& block : blocks) WriteArchiveBlock(&ar, block.data(), static_cast<UINT>(block.size()));
    return stream.Bytes();
}

std::vector<uint8_t> Sequence(size_t size, uint8_t first)
{
    std::vector<uint8_t> bytes(size);
    std::iota(bytes.begin(), bytes.end(), first);
    return bytes;
}

TEST(ArchiveBlocks, BlockIsLengthThenBytesAndReadsBack)
{
    const auto core = Sequence(68, 1);
    const auto bytes = StoredBlocks({core, {}, {0xAB}});
    // Each block has a four-byte length before its data, the empty one too: 72 + 4 + 5 = 81 bytes.
    ASSERT_EQ(bytes.size(), 4u + 68 + 4 + 4 + 1);
    EXPECT_EQ(bytes[0], 68);
    // The length is little-endian, so 68 sits in the first byte and the other three are zero.
    EXPECT_EQ(bytes[1] | bytes[2] | bytes[3], 0);

    plat::MemoryStream stream(bytes);
    plat::Archive ar(stream, plat::Archive::Mode::Load);
    std::array<uint8_t, 68> buffer{};
    // Starts at a value no read here gives, which proves that the call writes the count.
    UINT read = 99;
    EXPECT_EQ(ReadArchiveBlock(&ar, buffer.data(), 68, &read), 68u);
    EXPECT_EQ(read, 68u);
    EXPECT_TRUE(std::equal(buffer.begin(), buffer.end(), core.begin()));
    EXPECT_EQ(ar.Position(), 72u);
    EXPECT_EQ(ReadArchiveBlock(&ar, buffer.data(), 68), 0u); // the empty block
    uint8_t single = 0;
    EXPECT_EQ(ReadArchiveBlock(&ar, &single, 1), 1u);
    EXPECT_EQ(single, 0xAB);
}

// Blocks of another size than the reader's structure: a longer one is cut and its excess
// skipped, a shorter one leaves the structure's remaining bytes as they were.
TEST(ArchiveBlocks, OtherSizesKeepTheFollowingBlocksInStep)
{
    struct Case {
        size_t stored;
        UINT capacity;
    };
    // Storing 100 for a reader of 68 skips 32 bytes; 40 for 56 leaves the last 16 at 0xEE; 0 for
    // 12 leaves all 12.
    for (const Case c : {Case{100, 68}, Case{40, 56}, Case{0, 12}}) {
        SCOPED_TRACE(c.stored);
        const auto stored = Sequence(c.stored, 1);
        const std::vector<uint8_t> next = {7, 8, 9};
        plat::MemoryStream stream(StoredBlocks({stored, next}));
        plat::Archive ar(stream, plat::Archive::Mode::Load);

        std::vector<uint8_t> buffer(c.capacity, 0xEE);
        const UINT expected = static_cast<UINT>(std::min<size_t>(c.stored, c.capacity));
        EXPECT_EQ(ReadArchiveBlock(&ar, buffer.data(), c.capacity), expected);
        for (size_t i = 0; i < buffer.size(); ++i)
            EXPECT_EQ(buffer[i], i < expected ? stored[i] : 0xEE) << "byte " << i;

        // The next block reads correctly only if the whole stored length was consumed, not just
        // the part that fitted.
        std::array<uint8_t, 3> after{};
        EXPECT_EQ(ReadArchiveBlock(&ar, after.data(), 3), 3u);
        EXPECT_EQ(std::vector<uint8_t>(after.begin(), after.end()), next);
    }
}

// A block that claims more bytes than the stream holds comes from a cut file: the read
// fails with an archive error and the caller's structure keeps every byte.
TEST(ArchiveBlocks, TruncatedBlockThrowsAndLeavesBufferAlone)
{
    // The full stream has 72 bytes. The cuts fall inside the length, right after it, after 26 data
    // bytes, and one byte before the end.
    for (const size_t cut : {2u, 4u, 30u, 71u}) {
        SCOPED_TRACE(cut);
        auto bytes = StoredBlocks({Sequence(68, 1)});
        bytes.resize(cut);
        plat::MemoryStream stream(bytes);
        plat::Archive ar(stream, plat::Archive::Mode::Load);
        std::array<uint8_t, 68> buffer;
        buffer.fill(0x5A);
        UINT read = 99;
        EXPECT_THROW(ReadArchiveBlock(&ar, buffer.data(), 68, &read), plat::ArchiveException);
        // The count is reset to 0 although the call throws.
        EXPECT_EQ(read, 0u);
        EXPECT_TRUE(std::all_of(buffer.begin(), buffer.end(), [](uint8_t b) { return b == 0x5A; }));
    }
}

} // namespace
