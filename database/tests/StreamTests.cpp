// The database stream and the database file.
#include "database/tests/TestDatabase.h"

#include "database/DBStream.h"
#include "platform/tests/TestSupport.h"

using dbtest::AddColumns;
using dbtest::Bytes;
using dbtest::Database;
using dbtest::LastError;
using dbtest::LoadStream;
using dbtest::StoreStream;
using dbtest::Text;

namespace {

// Ten signature bytes, the version 0x20000 in little-endian order, three zero words of which the
// first is the column count and the last the record-set count, then the record-set header size 8:
// 10 + 4 + 12 + 4 = 30 bytes. The size is stored even when no record set follows.
const std::vector<uint8_t> kEmptyStream = {0x67, 0xD1, 0x2F, 0x4C, 0x3E, 0x9E, 0x4C, 0x39, 0xA3, 0xB7,
                                           0x00, 0x00, 0x02, 0x00, 0,    0,    0,    0,    0,    0,
                                           0,    0,    0,    0,    0,    0,    0x08, 0x00, 0x00, 0x00};

// A database with every kind of content: columns with a default text, a caption, two
// record sets with headers, text and binary values.
void FillEveryKind(Database& db)
{
    // AddColumns leaves the database open. The default text can be set in that state, but renaming
    // needs a closed one, hence the close and reopen around RenameColumn. This has to happen
    // before any rows go in, because closing drops the record sets.
    AddColumns(db, {{0, 1, 0, "Name"}, {1, 2, 0, "Photo"}, {0, 3, 1, "Item"}});
    ASSERT_EQ(db->SetColumnText(3, 1, "none"), S_OK);
    ASSERT_EQ(db->Open(0), S_OK);
    // A second key of -1 addresses the caption of table 3 instead of one of its columns.
    ASSERT_EQ(db->RenameColumn(3, -1, "Items"), S_OK);
    ASSERT_EQ(db->Open(1), S_OK);
    IDBRecordSet* rs = db.records.Get();
    for (int set = 0; set < 2; ++set) {
        // The new record set becomes the current one, so the header, row and value calls below act
        // on it without selecting it first.
        ASSERT_EQ(rs->InsertRecordSet(-1), S_OK);
        // The two sets get different headers, {2, 0} and {3, 1}, so a load that mixed them up or
        // fell back to defaults would show.
        const RecordSetHeader header{set + 2, set};
        ASSERT_EQ(rs->SetRecordSetHeader(&header), S_OK);
        ASSERT_EQ(rs->InsertRows(-1, 3), S_OK);
        ASSERT_EQ(rs->SetValueText(0, 0, ("Person " + std::to_string(set)).c_str()), S_OK);
        ASSERT_EQ(rs->SetBinaryValue(0, 1, "JPEG", 4), S_OK);
        ASSERT_EQ(rs->SetValueText(2, 2, "Ünïcode"), S_OK);
    }
}

// Takes the values FillEveryKind wrote, so the two must change together. An ASSERT that fails here
// leaves only this helper; the calling test goes on.
void ExpectEveryKind(Database& db)
{
    IDBRecordSet* rs = db.records.Get();
    ASSERT_EQ(db->GetColumnCount(), 3);
    std::string text;
    ASSERT_EQ(db->GetColumnText(3, 1, &text), S_OK);
    EXPECT_EQ(text, "none");
    ASSERT_EQ(db->GetColumnName(3, -1, &text), S_OK);
    EXPECT_EQ(text, "Items");
    ASSERT_EQ(rs->GetRecordSetCount(), 2);
    for (LONG set = 0; set < 2; ++set) {
        ASSERT_EQ(rs->SetCurrentRecordSet(set), S_OK);
        RecordSetHeader header{};
        ASSERT_EQ(rs->GetRecordSetHeader(&header), S_OK);
        EXPECT_EQ(header.repeatedPageCount, set + 2);
        EXPECT_EQ(header.locked, set);
        // The name was written at row 0 but is read at row 1. Its column has second key 0 and is
        // not multi-row, so one value serves every row of the set.
        EXPECT_EQ(Text(rs, 1, 0), "Person " + std::to_string(set));
        EXPECT_EQ(rs->GetBinaryValueSize(0, 1), 4);
        // Column (3, 1) belongs to a table and keeps a value per row. Only row 2 was written, so
        // row 0 shows the column's default text.
        EXPECT_EQ(Text(rs, 0, 2), "none");
        EXPECT_EQ(Text(rs, 2, 2), "Ünïcode");
    }
}

} // namespace

TEST(Stream, EmptyDatabaseIsThirtyBytesAndLoadsBackEmpty)
{
    Database db;
    EXPECT_EQ(StoreStream(db), kEmptyStream);
    Database loaded;
    LoadStream(loaded, kEmptyStream);
    EXPECT_EQ(loaded->GetColumnCount(), 0);
    EXPECT_EQ(loaded.records->GetRecordSetCount(), 0);
    // A null archive gives a plain error code, while a damaged stream raises ArchiveException.
    EXPECT_EQ(loaded->Serialize(nullptr), E_FAIL);
}

TEST(Stream, RoundTripKeepsEverything)
{
    Database db;
    FillEveryKind(db);
    const std::vector<uint8_t> bytes = StoreStream(db);
    Database loaded;
    // Opened before the load because a closed database would discard the record sets in the
    // stream.
    ASSERT_EQ(loaded->Open(1), S_OK);
    LoadStream(loaded, bytes);
    // A load selects no record set, so a caller has to pick one before reading values;
    // ExpectEveryKind does so for each set.
    EXPECT_EQ(loaded.records->GetCurrentRecordSet(), -1);
    ExpectEveryKind(loaded);
    // Storing the loaded copy must give identical bytes, which also covers stored fields that
    // ExpectEveryKind does not look at.
    EXPECT_EQ(StoreStream(loaded), bytes);
}

TEST(Stream, ColumnRecordStoresTheTextFlag)
{
    Database db;
    AddColumns(db, {{0, 5, 0, "A"}, {0, 6, 0, "B"}});
    ASSERT_EQ(db->SetColumnText(5, 0, "dflt"), S_OK);
    const std::vector<uint8_t> bytes = StoreStream(db);
    Bytes expected;
    // Each column record holds type, name, the two keys, the group number, three words that are
    // zero here, the text flag, the text if the flag is 1, and two more words. Column A has flag 1
    // followed by "dflt"; column B has flag 0 and goes straight on to its last two words.
    expected.signature().i32(0x20000).i32(2);
    expected.i32(0).str("A").i32(5).i32(0).i32(1).i32(0).i32(0).i32(0).i32(1).str("dflt").i32(0).i32(0);
    expected.i32(0).str("B").i32(6).i32(0).i32(2).i32(0).i32(0).i32(0).i32(0).i32(0).i32(0);
    expected.i32(0).i32(0).i32(8);
    EXPECT_EQ(bytes, expected.data);
}

TEST(Stream, HeaderSizesOtherThanEightAreRead)
{
    // Eight is the size a store writes. A shorter header leaves the missing fields at their
    // defaults, 1 for repeatedPageCount and 0 for locked. With 12, the extra word 99 has to be
    // skipped, or it would be taken for the row count.
    for (const int32_t headerSize : {0, 4, 12}) {
        Bytes s;
        s.signature().i32(0x20000).i32(1).textColumn(1, "A").i32(0).i32(1).i32(headerSize);
        if (headerSize >= 4) s.i32(6);
        if (headerSize >= 8) s.i32(1);
        if (headerSize >= 12) s.i32(99);
        // One row, then a value of two bytes: the stored length counts the terminating zero of
        // "x".
        s.i32(1).i32(2).raw({'x', 0});
        Database db;
        ASSERT_EQ(db->Open(1), S_OK);
        LoadStream(db, s.data);
        ASSERT_EQ(db.records->SetCurrentRecordSet(0), S_OK) << headerSize;
        RecordSetHeader header{};
        ASSERT_EQ(db.records->GetRecordSetHeader(&header), S_OK);
        EXPECT_EQ(header.repeatedPageCount, headerSize >= 4 ? 6 : 1) << headerSize;
        EXPECT_EQ(header.locked, headerSize >= 8 ? 1 : 0) << headerSize;
        EXPECT_EQ(Text(db.records.Get(), 0, 0), "x") << headerSize;
    }
}

TEST(Stream, StreamWithoutSignatureIsReadInTheOldLayout)
{
    Bytes s;
    // Without a signature the data starts at the column count: there is no version and no header
    // size. The record set has a single header word, 3, then its row count 1 and a four-byte
    // value, so locked keeps its default 0.
    s.i32(1).textColumn(1, "Old").i32(0).i32(1).i32(3).i32(1).i32(4).raw({'o', 'l', 'd', 0});
    Database db;
    ASSERT_EQ(db->Open(1), S_OK);
    LoadStream(db, s.data);
    ASSERT_EQ(db.records->SetCurrentRecordSet(0), S_OK);
    RecordSetHeader header{};
    ASSERT_EQ(db.records->GetRecordSetHeader(&header), S_OK);
    EXPECT_EQ(header.repeatedPageCount, 3);
    EXPECT_EQ(header.locked, 0);
    EXPECT_EQ(Text(db.records.Get(), 0, 0), "old");
    EXPECT_EQ(db.object->LegacyLayout(), 0);
}

// The flag must go even when the load throws. If it stayed set, the second load of the same bytes
// would fail like the first.
TEST(Stream, LegacyFlagIsClearedByEveryLoad)
{
    Database db;
    FillEveryKind(db);
    const std::vector<uint8_t> current = StoreStream(db);
    Database target;
    ASSERT_EQ(target->Open(1), S_OK);
    // A reader sets the flag, the old-layout load fails on a current stream...
    target.object->SetLegacyLayout(CVlxDB::kLegacyLayout);
    EXPECT_THROW(LoadStream(target, current), plat::ArchiveException);
    // ...and the next load recognises the current layout again.
    LoadStream(target, current);
    ExpectEveryKind(target);
}

TEST(Stream, UnknownVersionFailsAndKeepsTheDatabase)
{
    Database db;
    FillEveryKind(db);
    Bytes s;
    // Apart from the version the stream is a well-formed empty database, so a reader that ignored
    // the version would wipe the contents instead of failing.
    s.signature().i32(0x30000).i32(0).i32(0).i32(0).i32(8);
    EXPECT_THROW(LoadStream(db, s.data), plat::ArchiveException);
    ExpectEveryKind(db);
    // Offset 14 is the position just after the ten signature bytes and the four version bytes.
    EXPECT_EQ(LastError(db).message, "Damaged database stream: unsupported database stream version (at offset 14)");
    EXPECT_EQ(LastError(db).offset, 14);
    LoadStream(db, kEmptyStream);
    EXPECT_EQ(LastError(db).message, ""); // a good load clears the reason
    EXPECT_EQ(LastError(db).offset, -1);
}

TEST(Stream, LoadingIntoAClosedDatabaseKeepsOnlyColumnsAndCaptions)
{
    Database source;
    FillEveryKind(source);
    const std::vector<uint8_t> bytes = StoreStream(source);
    Database closed;
    ASSERT_EQ(closed->Open(0), S_OK);
    LoadStream(closed, bytes);
    EXPECT_EQ(closed->GetColumnCount(), 3);
    EXPECT_EQ(closed.records->GetRecordSetCount(), 0);
    // Never opened or closed, this database is in the unset state, which keeps the record sets of
    // a load just as an open one does.
    Database unset;
    LoadStream(unset, bytes);
    EXPECT_EQ(unset.records->GetRecordSetCount(), 2);
    EXPECT_EQ(unset.records->FindColumnByKey(3, 1), 2); // through the index the load built
    ASSERT_EQ(unset->Open(0), S_OK);
    EXPECT_EQ(unset.records->FindColumnByKey(3, 1), 2); // linear
    EXPECT_EQ(unset.records->GetRecordSetCount(), 0);   // rows of the old slots are gone
}

TEST(Stream, StoringAClosedDatabaseDropsItsRecordSets)
{
    Database db;
    FillEveryKind(db);
    const std::vector<uint8_t> open = StoreStream(db);
    // Storing an open database leaves its record sets in place; it is the close below that drops
    // them and makes the second stream shorter.
    EXPECT_EQ(db.records->GetRecordSetCount(), 2);
    ASSERT_EQ(db->Open(0), S_OK);
    EXPECT_LT(StoreStream(db).size(), open.size());
}

TEST(Stream, TruncatedOrCraftedStreamsFailCleanly)
{
    Database db;
    FillEveryKind(db);
    const std::vector<uint8_t> bytes = StoreStream(db);
    // The cuts fall at 0, 7, 14 and so on, below the full size, so each prefix lacks at least one
    // byte.
    for (size_t cut = 0; cut < bytes.size(); cut += 7) {
        Database target;
        ASSERT_EQ(target->Open(1), S_OK);
        EXPECT_THROW(LoadStream(target, std::vector<uint8_t>(bytes.begin(), bytes.begin() + cut)),
                     plat::ArchiveException)
            << cut;
        EXPECT_EQ(target->GetColumnCount(), 0) << cut;
        const auto error = LastError(target);
        // Searching backwards from position 0 can match only at the start, so this checks the
        // prefix and leaves the rest of the message open.
        EXPECT_EQ(error.message.rfind("Damaged database stream: ", 0), 0u) << cut << ": " << error.message;
        EXPECT_GE(error.offset, 0) << cut;
        EXPECT_LE(error.offset, static_cast<int64_t>(cut)) << cut;
    }
    Bytes huge;
    huge.signature().i32(0x20000).i32(0x7FFFFFFF);
    Database target;
    EXPECT_THROW(LoadStream(target, huge.data), plat::ArchiveException);
    // 10 + 4 + 4 = 18: the load stops right after the column count, before it reads a column.
    EXPECT_EQ(LastError(target).offset, 18);
    Bytes hugeSets;
    hugeSets.signature().i32(0x20000).i32(0).i32(0).i32(0x10000000).i32(8);
    EXPECT_THROW(LoadStream(target, hugeSets.data), plat::ArchiveException);
    // Each record set needs at least 12 bytes, 8 of header and 4 of row count, so 0x10000000 sets
    // need 3221225472. The count is checked against the bytes left once the header size has been
    // read, at 10 + 5 * 4 = 30.
    EXPECT_EQ(LastError(target).message, "Damaged database stream: Need 3221225472 bytes, 0 left (at offset 30)");
    EXPECT_EQ(LastError(target).offset, 30);
}

TEST(DatabaseFile, SaveAndOpenRoundTrip)
{
    const std::string path = vlxtest::MakeTempDir() + "/data.kvd";
    Database db;
    FillEveryKind(db);
    ASSERT_EQ(db.records->SaveFile(path.c_str()), S_OK);
    const std::string bytes = vlxtest::ReadFileText(path);
    ASSERT_GE(bytes.size(), 20u);
    EXPECT_EQ(bytes.substr(0, 10), std::string("\x91\xA0\x5B\x8C\xDE\xF6\x3C\x49\x7A\xB3", 10));
    // The file signature is followed directly by an ordinary database stream, which brings its own
    // signature.
    EXPECT_EQ(bytes.substr(10, 10), std::string("\x67\xD1\x2F\x4C\x3E\x9E\x4C\x39\xA3\xB7", 10));

    Database loaded;
    ASSERT_EQ(loaded->Open(1), S_OK);
    ASSERT_EQ(loaded.records->OpenFile(path.c_str(), 0), S_OK);
    ExpectEveryKind(loaded);
    // Saving does not create missing directories.
    EXPECT_EQ(db.records->SaveFile((vlxtest::MakeTempDir() + "/missing/x.kvd").c_str()), E_FAIL);
}

TEST(DatabaseFile, ForeignSignatureIsRefusedWithoutChange)
{
    const std::string dir = vlxtest::MakeTempDir();
    Database db;
    FillEveryKind(db);
    // Ten other bytes stand where the file signature belongs, followed by a valid empty stream.
    // The refusal therefore rests on the file signature alone, and a reader that skipped it would
    // empty the database.
    std::string foreign(10, '\0');
    foreign += std::string(kEmptyStream.begin(), kEmptyStream.end());
    vlxtest::WriteFileBytes(dir + "/foreign.kvd", foreign);
    EXPECT_EQ(db.records->OpenFile((dir + "/foreign.kvd").c_str(), 0), E_FAIL);
    EXPECT_EQ(LastError(db).message, "Not a database file: it does not start with a database file signature");
    EXPECT_EQ(LastError(db).offset, 0);
    EXPECT_EQ(db.records->OpenFile((dir + "/absent.kvd").c_str(), 0), E_FAIL);
    EXPECT_EQ(LastError(db).message.rfind("Cannot open the database file: ", 0), 0u) << LastError(db).message;
    ExpectEveryKind(db);

    // Cut inside its rows, a database file fails where its bytes end.
    ASSERT_EQ(db.records->SaveFile((dir + "/whole.kvd").c_str()), S_OK);
    const std::string whole = vlxtest::ReadFileText(dir + "/whole.kvd");
    vlxtest::WriteFileBytes(dir + "/cut.kvd", whole.substr(0, whole.size() - 3));
    EXPECT_EQ(db.records->OpenFile((dir + "/cut.kvd").c_str(), 0), E_FAIL);
    EXPECT_EQ(LastError(db).message.rfind("Damaged database file: ", 0), 0u) << LastError(db).message;
    // Offsets count from the start of the file, so a failure among the rows lies beyond the 20
    // bytes of the two signatures.
    EXPECT_GT(LastError(db).offset, 20);
    EXPECT_LT(LastError(db).offset, static_cast<int64_t>(whole.size()));
    ExpectEveryKind(db);
    ASSERT_EQ(db.records->OpenFile((dir + "/whole.kvd").c_str(), 0), S_OK);
    EXPECT_EQ(LastError(db).message, "");
}

TEST(DatabaseFile, OldLayoutFileIsReadAfterItsHeaderText)
{
    Bytes s;
    s.i32(1).textColumn(1, "Old").i32(0).i32(1).i32(2).i32(1).i32(4).raw({'o', 'l', 'd', 0});
    // The old header is 26 characters of text with no terminator or length after it; the
    // old-layout data starts at the next byte.
    std::string file = "Vellumix Database File1.00";
    file.append(s.data.begin(), s.data.end());
    const std::string path = vlxtest::MakeTempDir() + "/old.kvd";
    vlxtest::WriteFileBytes(path, file);
    Database db;
    ASSERT_EQ(db->Open(1), S_OK);
    ASSERT_EQ(db.records->OpenFile(path.c_str(), 0), S_OK);
    ASSERT_EQ(db.records->SetCurrentRecordSet(0), S_OK);
    EXPECT_EQ(Text(db.records.Get(), 0, 0), "old");
    EXPECT_EQ(db.object->LegacyLayout(), 0);
}
