/*
 * Pins down the byte layout of archives and how they fail, using memory streams throughout. The
 * layout tests store values, compare the bytes with ones written out by hand, and load them again
 * through a second archive on its own stream, so an error made alike in both directions still
 * shows. The truncation and direction tests expect exceptions and check their cause or offset. The
 * last tests cover short reads, seeking back to patch a value, and the document pointer.
 */
#include "platform/archive/Archive.h"
#include "platform/tests/TestSupport.h"

#include <gtest/gtest.h>

#include <functional>

using plat::Archive;
using plat::ArchiveException;
using plat::MemoryStream;

namespace {

using Bytes = std::vector<uint8_t>;

// Returns what write stores into an empty stream. The bytes are taken while the archive still
// exists, so the tests rely on every write having reached the stream without a closing step.
Bytes stored(const std::function<void(Archive&)>& write)
{
    MemoryStream stream;
    Archive archive(stream, Archive::Mode::Store);
    write(archive);
    return stream.TakeBytes();
}

} // namespace

TEST(ArchiveString, PrefixSizeFollowsLengthAndReadsBack)
{
    struct Case {
        size_t length;
        Bytes prefix;
    };
    // The cases sit on both sides of each change of prefix size. A length of 0xFFFE already needs
    // the 32-bit form, because its 16-bit form would be FF FE FF, the mark that opens a 16-bit
    // text record. 70000 is 0x11170, stored as 70 11 01 00.
    const Case cases[] = {
        {0, {0x00}},
        {254, {0xFE}},
        {255, {0xFF, 0xFF, 0x00}},
        {0xFFFD, {0xFF, 0xFD, 0xFF}},
        {0xFFFE, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
        {70000, {0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        std::string text(c.length, 'x');
        // A running alphabet instead of one repeated letter, so that shifted or swapped bytes make
        // the comparison fail.
        for (size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char>('a' + i % 26);
        // The number after the text shows that reading stops exactly at the end of the string; it
        // accounts for the 4 in the size check.
        const Bytes bytes = stored([&](Archive& ar) { ar << text << int32_t(7); });
        ASSERT_EQ(bytes.size(), c.prefix.size() + c.length + 4);
        EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + c.prefix.size()), c.prefix);

        MemoryStream in(bytes);
        Archive ar(in, Archive::Mode::Load);
        EXPECT_EQ(ar.ReadString(), text);
        EXPECT_EQ(ar.ReadInt32(), 7);
        EXPECT_EQ(ar.Remaining(), 0u);
    }
}

TEST(ArchiveString, Utf8TextIsStoredAsItsBytes)
{
    const std::string text = "Grüße, 日本";
    const Bytes bytes = stored([&](Archive& ar) { ar << text; });
    // The prefix counts bytes, not characters: these 9 characters take 15 bytes in UTF-8.
    ASSERT_EQ(bytes[0], text.size());
    EXPECT_EQ(std::string(bytes.begin() + 1, bytes.end()), text);
}

TEST(ArchiveString, SixteenBitRecordReadsAsUtf8)
{
    // The last character lies outside the 16-bit range and takes a surrogate pair, so the record's
    // count is 11 code units for 10 characters.
    const std::u16string text = u"Grüße 日本 \U0001F600";
    // The same count in its three widths after the FF FE FF mark: one byte, then 16 bits behind an
    // FF, then 32 bits behind a further FF FF. A reader must accept a small count in a wide form
    // too.
    Bytes shortRecord = {0xFF, 0xFE, 0xFF, static_cast<uint8_t>(text.size())};
    Bytes longRecord = {0xFF, 0xFE, 0xFF, 0xFF, static_cast<uint8_t>(text.size()), 0x00};
    Bytes hugeRecord = {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, static_cast<uint8_t>(text.size()), 0, 0, 0};
    for (Bytes* record : {&shortRecord, &longRecord, &hugeRecord}) {
        for (char16_t unit : text) {
            // Low byte first: the unit 0x65E5 becomes E5 65.
            record->push_back(static_cast<uint8_t>(unit & 0xFF));
            record->push_back(static_cast<uint8_t>(unit >> 8));
        }
        record->push_back(0x2A);
        MemoryStream in(*record);
        Archive ar(in, Archive::Mode::Load);
        EXPECT_EQ(ar.ReadString(), "Grüße 日本 \U0001F600");
        EXPECT_EQ(ar.ReadByte(), 0x2A);
    }
}

// Neither record is valid UTF-8: 0xFC never occurs in it and 0x93 cannot start a character, so the
// reader has to fall back to the code page. The byte 0x80 is the euro sign in Windows-1252 but a
// control code in Latin-1, which tells those two apart. Each block ends its locale object before
// the next begins.
TEST(ArchiveString, EightBitTextThatIsNotUtf8UsesTheSystemCodePage)
{
    {
        vlxtest::ScopedLocale western(1031);
        const Bytes record = {0x08, 'M', 0xFC, 'l', 'l', 'e', 'r', ' ', 0x80};
        MemoryStream in(record);
        Archive ar(in, Archive::Mode::Load);
        EXPECT_EQ(ar.ReadString(), "Müller €");
    }
    {
        vlxtest::ScopedLocale japanese(1041);
        const Bytes record = {0x04, 0x93, 0xFA, 0x96, 0x7B}; // "日本" in Shift-JIS
        MemoryStream in(record);
        Archive ar(in, Archive::Mode::Load);
        EXPECT_EQ(ar.ReadString(), "日本");
    }
}

TEST(ArchiveCount, ShortAndLongForms)
{
    struct Case {
        uint32_t count;
        Bytes bytes;
    };
    // 0xFFFF announces the 32-bit form, so a count of exactly 0xFFFF can't use the short one and
    // takes six bytes. 100000 is 0x186A0, stored as A0 86 01 00.
    const Case cases[] = {
        {0, {0x00, 0x00}},
        {0xFFFE, {0xFE, 0xFF}},
        {0xFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
        {100000, {0xFF, 0xFF, 0xA0, 0x86, 0x01, 0x00}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        const Bytes bytes = stored([&](Archive& ar) { ar.WriteCount(c.count); });
        EXPECT_EQ(bytes, c.bytes);
        MemoryStream in(bytes);
        Archive ar(in, Archive::Mode::Load);
        EXPECT_EQ(ar.ReadCount(), c.count);
    }
}

TEST(ArchiveValues, LittleEndianLayoutAndRoundTrip)
{
    const Bytes bytes = stored([](Archive& ar) {
        ar << int32_t(-2) << uint16_t(0x1234) << 1.0 << int64_t(0x0102030405060708) << 0.5f << uint8_t(9);
    });
    // The values follow each other without padding: 4 + 2 + 8 + 8 + 4 + 1 = 27 bytes. 1.0 and 0.5
    // have exact binary forms, so comparing them for equality after loading is sound.
    const Bytes expected = {0xFE, 0xFF, 0xFF, 0xFF, 0x34, 0x12, 0, 0, 0, 0, 0, 0,    0xF0, 0x3F,
                            8,    7,    6,    5,    4,    3,    2, 1, 0, 0, 0, 0x3F, 9};
    EXPECT_EQ(bytes, expected);

    MemoryStream in(bytes);
    Archive ar(in, Archive::Mode::Load);
    int32_t i;
    uint16_t w;
    double d;
    int64_t q;
    float f;
    uint8_t b;
    ar >> i >> w >> d >> q >> f >> b;
    EXPECT_EQ(i, -2);
    EXPECT_EQ(w, 0x1234);
    EXPECT_EQ(d, 1.0);
    EXPECT_EQ(q, 0x0102030405060708);
    EXPECT_EQ(f, 0.5f);
    EXPECT_EQ(b, 9);
}

// Every proper prefix of a valid record must throw an end-of-archive exception, never
// read out of bounds or return garbage.
TEST(ArchiveTruncation, EveryCutOfEveryRecordThrows)
{
    // Pairs a valid record with the read that consumes it whole; a read that stopped early would
    // not throw on the last cuts.
    struct Record {
        const char* name;
        Bytes bytes;
        std::function<void(Archive&)> read;
    };
    const std::string medium(300, 'm');
    const std::string large(70000, 'l');
    const std::vector<Record> records = {
        {"short string", stored([](Archive& ar) { ar << std::string("hello"); }), [](Archive& ar) { ar.ReadString(); }},
        {"16-bit prefix string", stored([&](Archive& ar) { ar << medium; }), [](Archive& ar) { ar.ReadString(); }},
        {"32-bit prefix string", stored([&](Archive& ar) { ar << large; }), [](Archive& ar) { ar.ReadString(); }},
        {"wide string", {0xFF, 0xFE, 0xFF, 0xFF, 0x02, 0x00, 'a', 0, 'b', 0}, [](Archive& ar) { ar.ReadString(); }},
        {"long count", stored([](Archive& ar) { ar.WriteCount(70000); }), [](Archive& ar) { ar.ReadCount(); }},
        {"int32", stored([](Archive& ar) { ar << int32_t(1); }), [](Archive& ar) { ar.ReadInt32(); }},
        {"double", stored([](Archive& ar) { ar << 2.5; }), [](Archive& ar) { ar.ReadDouble(); }},
        {"exact block", Bytes(16, 1),
         [](Archive& ar) {
             uint8_t b[16];
             ar.ReadExact(b, sizeof b);
         }},
        {"skip", Bytes(16, 1), [](Archive& ar) { ar.Skip(16); }},
    };
    for (const Record& record : records) {
        SCOPED_TRACE(record.name);
        {
            // The uncut record must load first, otherwise an exception at a cut would prove
            // nothing about the cut.
            MemoryStream whole(record.bytes);
            Archive ar(whole, Archive::Mode::Load);
            EXPECT_NO_THROW(record.read(ar));
        }
        // Starts with an empty stream and stops one byte short of the whole. The 70007-byte record
        // is cut at 0 to 16, at multiples of 997 and at its last 16 positions.
        for (size_t cut = 0; cut < record.bytes.size(); ++cut) {
            // Every cut in the prefixes and near the end; a sample of the long payloads.
            if (cut > 16 && cut + 16 < record.bytes.size() && cut % 997 != 0) continue;
            MemoryStream in(record.bytes.data(), cut);
            Archive ar(in, Archive::Mode::Load);
            try {
                record.read(ar);
                ADD_FAILURE() << "no exception at cut " << cut;
            } catch (const ArchiveException& e) {
                EXPECT_EQ(e.GetCause(), ArchiveException::Cause::EndOfFile);
                // The reported offset may not lie beyond the bytes that were there.
                EXPECT_LE(e.Offset(), cut);
            }
        }
    }
}

TEST(ArchiveTruncation, ImpossibleLengthThrowsWithTheOffsetOfThePayload)
{
    // Both records claim 0x7FFFFFFF units but carry two bytes of payload, hence the expected
    // offset of size minus 2: 9 here and 10 for the wide one. The two leading zeros are read
    // separately first, so an offset counted from the start of the string instead of the stream
    // would fail.
    const Bytes hugeString = {0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 'a', 'b'};
    const Bytes hugeWide = {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 'a', 0};
    for (const Bytes* bytes : {&hugeString, &hugeWide}) {
        MemoryStream in(*bytes);
        Archive ar(in, Archive::Mode::Load);
        if (bytes == &hugeString) ar.ReadUInt16();
        try {
            ar.ReadString();
            ADD_FAILURE() << "no exception";
        } catch (const ArchiveException& e) {
            EXPECT_EQ(e.Offset(), bytes->size() - 2);
            EXPECT_NE(std::string(e.what()).find("offset"), std::string::npos);
        }
    }
}

TEST(ArchiveDirection, ReadingWhileStoringAndWritingWhileLoadingThrow)
{
    MemoryStream stream(Bytes{1, 2, 3, 4});
    Archive storing(stream, Archive::Mode::Store);
    uint8_t byte;
    EXPECT_THROW(storing.Read(&byte, 1), ArchiveException);
    EXPECT_THROW(storing.ReadInt32(), ArchiveException);

    Archive loading(stream, Archive::Mode::Load);
    try {
        loading << int32_t(1);
        ADD_FAILURE() << "no exception";
    } catch (const ArchiveException& e) {
        EXPECT_EQ(e.GetCause(), ArchiveException::Cause::ReadOnly);
    }
    // The refused write must leave the shared stream as it was, not fail halfway through.
    EXPECT_EQ(stream.Bytes(), (Bytes{1, 2, 3, 4}));
}

TEST(ArchiveRaw, ShortReadAtTheEndAndPositionPatching)
{
    MemoryStream stream;
    Archive out(stream, Archive::Mode::Store);
    out << int32_t(0); // placeholder, patched below
    out << std::string("body");
    // 9 here: 4 bytes of placeholder, 1 of length prefix and 4 of text.
    const uint64_t end = out.Position();
    out.Seek(0);
    out << static_cast<int32_t>(end);
    // Without going back to the end, the next byte would overwrite the string's prefix at offset
    // 4.
    out.Seek(end);
    out << uint8_t(0xEE);

    stream.Seek(0);
    Archive in(stream, Archive::Mode::Load);
    EXPECT_EQ(in.ReadInt32(), 9);
    EXPECT_EQ(in.ReadString(), "body");
    uint8_t tail[4] = {0, 0, 0, 0};
    // Read reports a short count where ReadExact throws: one byte of the four asked for, then zero
    // at the end.
    EXPECT_EQ(in.Read(tail, sizeof tail), 1u);
    EXPECT_EQ(tail[0], 0xEE);
    EXPECT_EQ(in.Read(tail, sizeof tail), 0u);
}

TEST(ArchiveRaw, DocumentPointerIsKept)
{
    MemoryStream stream;
    Archive ar(stream, Archive::Mode::Store);
    EXPECT_EQ(ar.Document(), nullptr);
    // Any address will do, since only the pointer itself is compared.
    int document = 0;
    ar.SetDocument(&document);
    EXPECT_EQ(ar.Document(), &document);
}
