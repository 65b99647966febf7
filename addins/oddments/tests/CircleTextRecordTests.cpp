// The circle text's stored record: its byte layout, a round trip through a second object,
// texts stored without their terminating zero, and damaged byte counts.
#include "addins/oddments/circletext/CircleTextStorage.h"
#include "addins/oddments/tests/CircleTextTestSupport.h"

#include "platform/archive/Archive.h"
#include "platform/archive/ByteStream.h"
#include "platform/com/ErrorSource.h"

#include <cstring>

namespace {

// Checks the bytes a circle text writes and how it reads them back. Objects are stored to and
// loaded from memory streams through the same Serialize call, with the archive's mode setting the
// direction, and the tests look up words at fixed offsets or change bytes before loading. After a
// failed load the message and offset are read from the object's error source. The record starts at
// 516: four lengths of 4 bytes and blocks of 472, 16 and 12.
constexpr size_t kRecordAt = 516;   // the circle text record's bytes, after four lengths and three blocks
constexpr size_t kRectAt = 616;     // the raw rectangle
// The 100-byte record ends at 616 and the 16-byte rectangle at 632; the text follows the count at
// 636.
constexpr size_t kRtfCountAt = 632; // the RTF byte count

std::vector<uint8_t> StoreCircleText(IDBTextAddIn* circleText)
{
    plat::MemoryStream stream;
    plat::Archive ar(stream, plat::Archive::Mode::Store);
    EXPECT_EQ(circleText->Serialize(&ar), S_OK);
    // The bytes are read while the archive is still open, so it must hand over what it holds
    // first.
    ar.Flush();
    return stream.Bytes();
}

HRESULT LoadCircleText(IDBTextAddIn* circleText, const std::vector<uint8_t>& bytes)
{
    plat::MemoryStream stream(bytes);
    plat::Archive ar(stream, plat::Archive::Mode::Load);
    return circleText->Serialize(&ar);
}

int32_t CircleTextWordAt(const std::vector<uint8_t>& bytes, size_t offset)
{
    int32_t value = 0;
    // Copied rather than cast, as the offset may be unaligned; the caller must make sure that four
    // bytes are there.
    std::memcpy(&value, bytes.data() + offset, 4);
    return value;
}

std::string CircleTextLastError(IUnknown* object, int64_t* offset)
{
    plat::ComPtr<IErrorSource> source;
    object->QueryInterface(IID_IErrorSource, source.PutVoid());
    char* message = nullptr;
    // Without an error source the text comes back empty and the offset keeps the caller's value.
    if (source) source->GetLastErrorInfo(&message, offset);
    std::string text = message ? message : "";
    plat::TaskMemFree(message);
    return text;
}

class CircleTextStorage : public ::testing::Test {
protected:
    OddmentsInAddInFolder folder;
    plat::ComPtr<IFileComponent> document = NewFormDocument();
};

} // namespace

TEST(CircleTextFields, TextsAreCutOnACharacterBoundaryAt31Bytes)
{
    std::string accents;
    for (int i = 0; i < 16; ++i) accents += "\xC3\xA9"; // 32 bytes of two-byte characters
    const struct {
        std::string in;
        std::string kept;
    } cases[] = {
        {"Q", "Q"},
        {std::string(40, 'x'), std::string(31, 'x')},
        {accents, accents.substr(0, 30)},
    };
    for (const auto& c : cases) {
        CircleTextRecord record;
        // Filled with z first, so the zero at byte 31 must come from the call. Of the 32 accent
        // bytes 31 would fit, but that would halve the last character, so 30 are kept.
        std::memset(record.group, 'z', sizeof record.group);
        SetCircleTextField(record.group, c.in);
        EXPECT_EQ(CircleTextField(record.group), c.kept);
        EXPECT_EQ(record.group[31], '\0');
    }
}

TEST(CircleTextFields, AnEmptyTextIsStoredWithAByteCountOfZero)
{
    CircleTextStoredRecord stored;
    stored.rect = {1, 2, 3, 4};
    plat::MemoryStream stream;
    {
        plat::Archive ar(stream, plat::Archive::Mode::Store);
        WriteCircleTextRecord(ar, stored);
        ar.Flush();
    }
    const std::vector<uint8_t> bytes = stream.Bytes();
    ASSERT_EQ(bytes.size(), kRtfCountAt + 4);
    // The count is 0, not 1: no terminating zero is written for an empty text, so the record ends
    // right after the count.
    EXPECT_EQ(CircleTextWordAt(bytes, kRtfCountAt), 0);
    EXPECT_EQ(CircleTextWordAt(bytes, kRectAt + 8), 3);
}

TEST_F(CircleTextStorage, BlocksRectangleAndTextRoundTripByteForByte)
{
    CircleTextHost host = NewCircleTextHost(document.Get(), {100, 200, 1100, 700});
    ASSERT_NE(host.circleText, nullptr);
    host.SetRecord("Q", "a", "0", 1);
    const std::vector<uint8_t> bytes = StoreCircleText(host.circleText);
    ASSERT_GT(bytes.size(), kRtfCountAt + 4);
    EXPECT_EQ(CircleTextWordAt(bytes, 0), 472);
    EXPECT_EQ(CircleTextWordAt(bytes, 476), 16);
    EXPECT_EQ(CircleTextWordAt(bytes, 496), 12);
    EXPECT_EQ(CircleTextWordAt(bytes, 512), 100);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data() + kRecordAt)), "Q");
    // The circle flag follows three texts of 32 bytes, 3 * 32 = 96.
    EXPECT_EQ(CircleTextWordAt(bytes, kRecordAt + 96), 1);
    EXPECT_EQ(CircleTextWordAt(bytes, kRectAt), 100);
    EXPECT_EQ(CircleTextWordAt(bytes, kRectAt + 12), 700);
    EXPECT_EQ(static_cast<size_t>(CircleTextWordAt(bytes, kRtfCountAt)), bytes.size() - kRtfCountAt - 4);

    CircleTextHost copy = NewCircleTextHost(document.Get(), {0, 0, 300, 300}, 2);
    ASSERT_EQ(LoadCircleText(copy.circleText, bytes), S_OK);
    // The copy was made with another rectangle and id, so equal bytes show that the rectangle was
    // replaced and that the id is not stored.
    EXPECT_EQ(StoreCircleText(copy.circleText), bytes);
    EXPECT_EQ(CircleTextField(copy.Record().onValue), "a");
    std::string label;
    copy.Text()->GetText(&label);
    EXPECT_EQ(label, "Circle Text");
}

TEST_F(CircleTextStorage, ATextWithoutItsTerminatingZeroIsReadToItsFieldSizeAndKept)
{
    CircleTextHost host = NewCircleTextHost(document.Get(), {0, 0, 500, 500});
    std::vector<uint8_t> bytes = StoreCircleText(host.circleText);
    std::memset(bytes.data() + kRecordAt, 'G', 32);
    ASSERT_EQ(LoadCircleText(host.circleText, bytes), S_OK);
    // The full 32 bytes are read, one more than SetCircleTextField would keep, and reading stops
    // there instead of running on into the on value.
    EXPECT_EQ(CircleTextField(host.Record().group), std::string(32, 'G'));
    EXPECT_EQ(StoreCircleText(host.circleText), bytes);
}

TEST_F(CircleTextStorage, ADamagedRecordFailsWithItsOffsetAndChangesNothing)
{
    CircleTextHost host = NewCircleTextHost(document.Get(), {0, 0, 500, 500});
    host.SetRecord("keep", "1");
    const std::vector<uint8_t> good = StoreCircleText(host.circleText);
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"count beyond the end",
         [&] {
             std::vector<uint8_t> b = good;
             const int32_t huge = 0x7FFFFFF0;
             std::memcpy(b.data() + kRtfCountAt, &huge, 4);
             return b;
         }()},
        {"cut inside the rectangle", std::vector<uint8_t>(good.begin(), good.begin() + kRectAt + 6)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CircleTextHost other = NewCircleTextHost(document.Get(), {0, 0, 500, 500}, 2);
        other.SetRecord("mine", "1");
        EXPECT_THROW(LoadCircleText(other.circleText, c.bytes), plat::ArchiveException);
        int64_t offset = -1;
        const std::string message = CircleTextLastError(other.circleText, &offset);
        EXPECT_NE(message.find("Circle text record"), std::string::npos) << message;
        EXPECT_GE(offset, static_cast<int64_t>(kRectAt));
        // The record's bytes at 516 are intact in both cases, yet the object keeps its own: a load
        // has to read everything before it changes the object.
        EXPECT_EQ(CircleTextField(other.Record().group), "mine");
    }
}

TEST(CircleTextWithoutHost, LoadingFailsAndSaysWhy)
{
    auto circleText = NewAddIn<IDBTextAddIn>(IID_IDBTextAddIn);
    // The missing host gives a returned failure, not the exception that damaged bytes give.
    EXPECT_EQ(LoadCircleText(circleText.Get(), std::vector<uint8_t>(700, 0)), E_FAIL);
    int64_t offset = 0;
    EXPECT_NE(CircleTextLastError(circleText.Get(), &offset).find("no host"), std::string::npos);
}
