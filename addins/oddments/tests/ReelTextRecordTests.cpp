// The rotated text's stored record, byte by byte.
#include "addins/oddments/tests/ReelTextTestSupport.h"

#include "platform/archive/Exceptions.h"

namespace {

// Pins down the rotated text's stored record at byte level: what writing lays down, and how
// reading copes with an attribute block that is longer, shorter or cut off. ReadRecord loads a
// record from plain bytes and can then read the 32-bit number behind it, which shows whether the
// reader stopped at the right place.
ReelTextStoredRecord ReadRecord(const std::vector<uint8_t>& bytes, int32_t* marker = nullptr)
{
    plat::MemoryStream stream(bytes);
    plat::Archive ar(stream, plat::Archive::Mode::Load);
    ReelTextStoredRecord record = ReadReelTextRecord(ar);
    if (marker) ar >> *marker;
    return record;
}

TEST(ReelTextRecord, WritesPointsTextAndTheAttributeBlock)
{
    ReelTextStoredRecord record;
    record.corners = MakeLevelReelBox(10, 20, 1510, 420);
    record.text = "Rotate Text";
    record.attributes.angle = 37.8;
    record.attributes.fitText = 1;
    plat::MemoryStream stream;
    plat::Archive ar(stream, plat::Archive::Mode::Store);
    WriteReelTextRecord(ar, record);
    // The archive has to be flushed before the stream's bytes are taken, or the end of the record
    // could be missing.
    ar.Flush();
    const std::vector<uint8_t> bytes = stream.Bytes();
    // Eight points of 8 bytes, the length byte, 11 characters, the 32-bit block length and the
    // block itself.
    ASSERT_EQ(bytes.size(), 64u + 1 + 11 + 4 + 184);
    EXPECT_EQ(bytes[0], 10);
    EXPECT_EQ(bytes[64], 11); // the text's one-byte length
    uint32_t length = 0;
    // The block length follows the text at 64 + 1 + 11 = 76, so the block starts at 80. The
    // offsets below are counted from there.
    std::memcpy(&length, &bytes[76], 4);
    EXPECT_EQ(length, 184u);
    double angle = 0;
    std::memcpy(&angle, &bytes[80], 8);
    EXPECT_EQ(angle, 37.8);
    EXPECT_EQ(bytes[80 + 176], 1); // Fit Text
    // The defaults of a host that lends nothing.
    int32_t word = 0;
    std::memcpy(&word, &bytes[80 + 16], 4);
    EXPECT_EQ(word, 16); // solid fill key
    std::memcpy(&word, &bytes[80 + 108], 4);
    EXPECT_EQ(word, 240); // single line spacing

    const ReelTextStoredRecord back = ReadRecord(bytes);
    EXPECT_EQ(back.corners, record.corners);
    EXPECT_EQ(back.text, record.text);
    // The angle is stored as a double, so it must come back exactly.
    EXPECT_EQ(back.attributes.angle, 37.8);
    EXPECT_EQ(back.attributes.fitText, 1);
}

TEST(ReelTextRecord, ALongerBlockLoadsItsFirst184BytesAndTheNextFieldFollows)
{
    ReelTextAttributes attributes;
    attributes.angle = 12.5;
    attributes.format.hAlign = kTextAlignRight;
    int32_t marker = 0;
    const ReelTextStoredRecord record =
        ReadRecord(ReelTextRecordBytes(MakeLevelReelBox(0, 0, 100, 100), "x", attributes, 200, 77), &marker);
    EXPECT_EQ(record.attributes.angle, 12.5);
    EXPECT_EQ(record.attributes.format.hAlign, kTextAlignRight);
    // The block has 200 bytes, 16 more than the record. If the reader did not skip them, it would
    // read zero padding here instead of 77.
    EXPECT_EQ(marker, 77);
}

TEST(ReelTextRecord, AShorterBlockKeepsTheDefaultsBeyondIt)
{
    ReelTextAttributes attributes;
    attributes.angle = 5;
    attributes.line.dashStyle = 3;
    attributes.format.lineSpacing = 999;
    const ReelTextStoredRecord record =
        ReadRecord(ReelTextRecordBytes(MakeLevelReelBox(0, 0, 100, 100), "", attributes, 40));
    // The dash style lies within the 40 stored bytes and is loaded. The line spacing starts at
    // byte 108 of the block, so the 999 never reaches the file and the default 240 stays.
    EXPECT_EQ(record.attributes.line.dashStyle, 3);
    EXPECT_EQ(record.attributes.format.lineSpacing, 240u);
}

TEST(ReelTextRecord, ACutRecordThrowsWithItsOffset)
{
    std::vector<uint8_t> bytes = ReelTextRecordBytes(MakeLevelReelBox(0, 0, 100, 100), "abc", {}, 184);
    // The block starts at 64 + 1 + 3 + 4 = 72, so 28 of its announced 184 bytes are left. This is
    // an error, unlike a block whose own length says it is short.
    bytes.resize(100);
    EXPECT_THROW(ReadRecord(bytes), plat::ArchiveException);
}

} // namespace
