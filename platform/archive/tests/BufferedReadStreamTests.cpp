#include "platform/archive/Archive.h"
#include "platform/archive/BufferedReadStream.h"
#include "platform/archive/Exceptions.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {

std::vector<uint8_t> CountingBytes(size_t size)
{
    std::vector<uint8_t> bytes(size);
    std::iota(bytes.begin(), bytes.end(), uint8_t{0});
    return bytes;
}

// Each step seeks (when seek >= 0) and then reads size bytes; the buffered stream must give
// what the stream underneath gives by itself, at the same positions.
TEST(BufferedReadStream, ReadsAndSeeksAsTheStreamUnderneath)
{
    const struct Step {
        int64_t seek;
        size_t size;
    } steps[] = {{-1, 3},  {-1, 4}, {-1, 1}, // up to the end of the first 8-byte block and past it
                 {-1, 20},                   // larger than a block: straight from the source
                 {2, 5},                     // back before the block
                 {-1, 0},  {10, 6}, {12, 2}, // seeks inside and next to the block
                 {90, 40},                   // runs past the end
                 {100, 1}, {3, 100}};
    plat::MemoryStream reference(CountingBytes(100));
    plat::MemoryStream source(CountingBytes(100));
    plat::BufferedReadStream buffered(source, 8);
    EXPECT_EQ(buffered.Length(), 100u);
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << "seek " << step.seek << " read " << step.size);
        if (step.seek >= 0) {
            reference.Seek(static_cast<uint64_t>(step.seek));
            buffered.Seek(static_cast<uint64_t>(step.seek));
        }
        std::vector<uint8_t> expected(step.size), got(step.size);
        expected.resize(reference.Read(expected.data(), expected.size()));
        got.resize(buffered.Read(got.data(), got.size()));
        EXPECT_EQ(got, expected);
        EXPECT_EQ(buffered.Position(), reference.Position());
    }
}

TEST(BufferedReadStream, AnArchiveReadsThroughItAndCannotWrite)
{
    plat::MemoryStream stored;
    {
        plat::Archive out(stored, plat::Archive::Mode::Store);
        out << int32_t{-7} << 2.5 << std::string("form");
        out.Flush();
    }
    stored.Seek(0);
    plat::BufferedReadStream buffered(stored, 5);
    plat::Archive in(buffered, plat::Archive::Mode::Load);
    int32_t number = 0;
    double value = 0;
    std::string text;
    in >> number >> value >> text;
    EXPECT_EQ(number, -7);
    EXPECT_EQ(value, 2.5);
    EXPECT_EQ(text, "form");
    EXPECT_THROW(in.ReadInt32(), plat::ArchiveException);
    const uint8_t byte = 1;
    EXPECT_THROW(buffered.Write(&byte, 1), plat::FileException);
}

} // namespace
