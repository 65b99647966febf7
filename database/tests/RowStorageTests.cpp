// The packed row: texts, blocks, change marks, copies and the row's stream bytes.
#include "database/tests/TestDatabase.h"

#include <algorithm>
#include <random>
#include <utility>

using dbtest::AddColumns;
using dbtest::Database;

namespace {

// A column that cannot be read as text fails the test through EXPECT_TRUE, but the helper still
// returns, so the caller's comparison is reported too.
std::string Get(const CVlxDBRecord& row, int column)
{
    std::string text;
    EXPECT_TRUE(row.GetText(column, &text));
    return text;
}

// The result is the row's whole stream form: a four-byte size, low byte first, the packed slots,
// then a length and the bytes for each binary slot.
std::vector<uint8_t> Stored(const CVlxDBRecord& row)
{
    plat::MemoryStream stream;
    plat::Archive ar(stream, plat::Archive::Mode::Store);
    row.Store(ar);
    return stream.Bytes();
}

// The bytes carry no column types or count. The row must therefore come from NewRow of a database
// with the same columns as the row that was stored.
void LoadRow(CVlxDBRecord& row, const std::vector<uint8_t>& bytes)
{
    plat::MemoryStream stream(bytes);
    plat::Archive ar(stream, plat::Archive::Mode::Load);
    row.Load(ar);
}

} // namespace

TEST(RowStorage, NewRowReadsEmptyEverywhere)
{
    Database db;
    AddColumns(db, {{0, 1, 0, "T"}, {1, 2, 0, "B"}});
    CVlxDBRecord row = db.object->NewRow();
    EXPECT_EQ(Get(row, 0), "");
    EXPECT_EQ(row.GetBinarySize(1), 0);
    EXPECT_EQ(row.GetBinaryData(1), nullptr);
    // Reading empty values above did not make the row allocate anything.
    EXPECT_FALSE(row.HasStorage());
    // A row without storage is stored as size 0 alone, with no zero bytes for its texts and no
    // block lengths.
    EXPECT_EQ(Stored(row), (std::vector<uint8_t>{0, 0, 0, 0}));
}

TEST(RowStorage, GrowingAndShrinkingATextKeepsTheOtherSlotsAndMarks)
{
    Database db;
    AddColumns(db, {{0, 1, 0, "A"}, {0, 2, 0, "B"}, {0, 3, 0, "C"}});
    db.object->SetTrackChanges(1);
    CVlxDBRecord row = db.object->NewRow();
    ASSERT_TRUE(row.SetText(1, "bee"));
    ASSERT_TRUE(row.SetText(2, "sea"));
    // Slot 0 outgrows its old place while slots 1 and 2 hold texts. Neither of them may be
    // overwritten or lose its position.
    ASSERT_TRUE(row.SetText(0, "a much longer text"));
    EXPECT_EQ(Get(row, 1), "bee");
    EXPECT_EQ(Get(row, 2), "sea");
    ASSERT_TRUE(row.SetText(0, "a"));
    EXPECT_EQ(Get(row, 0), "a");
    EXPECT_EQ(Get(row, 2), "sea");
    // Slot 0 was written twice but counts once, so three marked slots remain after four writes.
    EXPECT_EQ(row.ChangedCount(), 3);
    std::vector<ChangedCell> changes;
    EXPECT_EQ(row.CollectChanges(changes, 0), 3);
    // The size is 2 + 4 + 4 = 10, each text with its zero byte. Texts are stored in column order
    // without gaps, whatever room the earlier long text took in the buffer.
    EXPECT_EQ(Stored(row), (std::vector<uint8_t>{10, 0, 0, 0, 'a', 0, 'b', 'e', 'e', 0, 's', 'e', 'a', 0}));
}

TEST(RowStorage, EqualTextWrittenTwiceMarksOnce)
{
    Database db;
    AddColumns(db, {{0, 1, 0, "A"}});
    db.object->SetTrackChanges(1);
    CVlxDBRecord row = db.object->NewRow();
    ASSERT_TRUE(row.SetText(0, "same"));
    ASSERT_TRUE(row.SetText(0, "same"));
    // Writing an equal text still marks the slot, but a slot that is already marked is not counted
    // again.
    EXPECT_EQ(row.ChangedCount(), 1);
    row.ResetChangeMarks();
    EXPECT_EQ(row.ChangedCount(), 0);
}

TEST(RowStorage, ManyWritesReadBackAsAModelSays)
{
    constexpr int kColumns = 12;
    Database db;
    std::vector<dbtest::ColumnSpec> specs;
    std::vector<std::string> names;
    for (int i = 0; i < kColumns; ++i) names.push_back("C" + std::to_string(i));
    // Columns 3, 7 and 11 are binary and the other nine are text, so both kinds of slot lie
    // between each other in one buffer.
    for (int i = 0; i < kColumns; ++i) specs.push_back({i % 4 == 3 ? 1 : 0, i + 1, 0, names[i].c_str()});
    AddColumns(db, specs);

    // The fixed seed repeats the same writes on each run of a build, so a failure can be
    // reproduced.
    std::mt19937 random(7);
    CVlxDBRecord row = db.object->NewRow();
    std::vector<std::string> model(kColumns);
    for (int step = 0; step < 5000; ++step) {
        const int column = static_cast<int>(random() % kColumns);
        // Lengths run from 0 to 39, so slots are also emptied and filled again.
        const std::string value(random() % 40, static_cast<char>('a' + random() % 26));
        if (column % 4 == 3) {
            ASSERT_TRUE(row.SetBinary(column, value.data(), static_cast<int64_t>(value.size())));
        } else {
            ASSERT_TRUE(row.SetText(column, value.c_str()));
        }
        model[column] = value;
    }
    CVlxDBRecord reloaded = db.object->NewRow();
    LoadRow(reloaded, Stored(row));
    // The live row tests the writes; the reloaded one tests Store and Load. If the second alone
    // fails, the stream form is at fault and not the buffer handling.
    for (const CVlxDBRecord* r : {&row, &reloaded}) {
        for (int c = 0; c < kColumns; ++c) {
            if (c % 4 == 3) {
                ASSERT_EQ(r->GetBinarySize(c), static_cast<int32_t>(model[c].size())) << c;
                // An empty slot can give a null data pointer, so for it the size alone is
                // compared.
                if (!model[c].empty()) {
                    EXPECT_EQ(std::string(static_cast<const char*>(r->GetBinaryData(c)), model[c].size()), model[c]);
                }
            } else {
                EXPECT_EQ(Get(*r, c), model[c]) << c;
            }
        }
    }
}

// Texts that grow are appended to the row's buffer; whatever the writes, the buffer never
// holds more than about twice the bytes the row stores.
TEST(RowStorage, TheBufferStaysWithinTwiceTheStoredBytes)
{
    constexpr int kColumns = 6;
    struct Write {
        int column;
        std::string text;
    };
    // Grows a text one character at a time, then removes one at a time until it is empty. Each
    // entry holds the whole text at that moment; length 300 gives 300 + 300 = 600 writes, the last
    // with an empty text.
    const auto typing = [](int column, int length) {
        std::vector<Write> writes;
        std::string text;
        for (int i = 0; i < length; ++i) writes.push_back({column, text += static_cast<char>('a' + i % 26)});
        while (!text.empty()) {
            text.pop_back();
            writes.push_back({column, text});
        }
        return writes;
    };
    std::vector<Write> rotating;
    // Write i puts i characters into column i % 6, so each write makes its column 6 characters
    // longer and the columns end with 395 to 400.
    for (int i = 1; i <= 400; ++i) rotating.push_back({i % kColumns, std::string(i, 'r')});
    // After "x" the row packs 2 + 5 bytes and 4 zero bytes for the empty texts, 11 in all. The
    // buffer must give up the room of the 100000 characters at that write, not at some later one.
    std::vector<Write> bigThenSmall = {{0, std::string(100000, 'b')}, {1, "kept"}, {0, "x"}, {2, "y"}};
    std::vector<Write> randomLengths;
    std::mt19937 random(11);
    for (int i = 0; i < 3000; ++i)
        randomLengths.push_back({static_cast<int>(random() % kColumns), std::string(random() % 60, 'q')});
    const std::vector<std::pair<const char*, std::vector<Write>>> cases = {
        {"typing into one field and back", typing(3, 300)},
        {"every field grows in turn", rotating},
        {"a big text replaced by a short one", bigThenSmall},
        {"random lengths", randomLengths},
    };

    Database db;
    std::vector<dbtest::ColumnSpec> specs;
    std::vector<std::string> names;
    for (int i = 0; i < kColumns; ++i) names.push_back("C" + std::to_string(i));
    for (int i = 0; i < kColumns; ++i) specs.push_back({0, i + 1, 0, names[i].c_str()});
    AddColumns(db, specs);
    CVlxDBRecord stored = db.object->NewRow(); // a loaded buffer also holds the empty texts' zero bytes
    ASSERT_TRUE(stored.SetText(1, "loaded"));
    ASSERT_TRUE(stored.SetText(4, "too"));
    for (const bool loaded : {false, true}) {
        for (const auto& [name, writes] : cases) {
            SCOPED_TRACE(std::string(name) + (loaded ? ", loaded row" : ", new row"));
            CVlxDBRecord row = db.object->NewRow();
            std::vector<std::string> model(kColumns);
            if (loaded) {
                // The loaded row starts with 7 + 4 bytes for its two texts and 4 for the empty
                // ones, 15 in all.
                LoadRow(row, Stored(stored));
                model[1] = "loaded";
                model[4] = "too";
            }
            for (size_t i = 0; i < writes.size(); ++i) {
                ASSERT_TRUE(row.SetText(writes[i].column, writes[i].text.c_str()));
                model[writes[i].column] = writes[i].text;
                // Checked after every write, so even a brief excess fails. The minimum covers
                // short rows, where twice the packed size would be smaller than the least buffer.
                ASSERT_LE(row.BufferBytes(), std::max<int64_t>(2 * row.PackedSize(), CVlxDBRecord::kMinBufferBytes))
                    << "write " << i;
            }
            for (int c = 0; c < kColumns; ++c) EXPECT_EQ(Get(row, c), model[c]) << "column " << c;
            // Stored puts four size bytes before the packed ones. With text columns alone no
            // blocks follow, so the rest must equal PackedSize.
            EXPECT_EQ(row.PackedSize(), static_cast<int64_t>(Stored(row).size()) - 4);
        }
    }
}

TEST(RowStorage, StoredBytesOfATextAndAnEmptyBinarySlot)
{
    Database db;
    AddColumns(db, {{0, 1, 0, "T"}, {1, 2, 0, "B"}});
    CVlxDBRecord row = db.object->NewRow();
    ASSERT_TRUE(row.SetText(0, "ab"));
    // The size 7 counts "ab" with its zero byte, 3, and the binary slot's 4 bytes. The last four
    // zeros are the empty block's length, which follows the packed part and is not counted in the
    // size.
    EXPECT_EQ(Stored(row), (std::vector<uint8_t>{7, 0, 0, 0, 'a', 'b', 0, 0, 0, 0, 0, 0, 0, 0, 0}));

    // Tracking is switched on after the row was made and still applies to it.
    db.object->SetTrackChanges(1);
    ASSERT_TRUE(row.SetBinary(1, "xyz", 3)); // a marked slot still writes its block
    const std::vector<uint8_t> bytes = Stored(row);
    // The stream ends with the block: length 3 in four bytes, then its three bytes.
    EXPECT_EQ(std::vector<uint8_t>(bytes.end() - 7, bytes.end()), (std::vector<uint8_t>{3, 0, 0, 0, 'x', 'y', 'z'}));
    CVlxDBRecord reloaded = db.object->NewRow();
    LoadRow(reloaded, bytes);
    EXPECT_EQ(reloaded.GetBinarySize(1), 3);
    // Change marks are not part of the stream, and loading does not create any, even with tracking
    // on.
    EXPECT_EQ(reloaded.ChangedCount(), 0);
}

TEST(RowStorage, CopiesOwnTheirBlocks)
{
    Database db;
    AddColumns(db, {{1, 1, 0, "B"}});
    CVlxDBRecord source = db.object->NewRow();
    ASSERT_TRUE(source.SetBinary(0, "abc", 3));
    CVlxDBRecord copy = db.object->NewRow();
    copy.CopyFrom(source);
    // Replacing the copy's block must neither change nor free the block of the source, which is
    // read again below.
    ASSERT_TRUE(copy.SetBinary(0, "zz", 2));
    EXPECT_EQ(source.GetBinarySize(0), 3);
    EXPECT_EQ(std::string(static_cast<const char*>(source.GetBinaryData(0)), 3), "abc");
    int32_t copied = -1;
    char buffer[8];
    EXPECT_FALSE(copy.GetBinary(5, buffer, 8, &copied));
    // The row has one column, so column 5 fails. Here the count is set to 0, whereas
    // IDBRecordSet::GetBinaryValue leaves it as it was.
    EXPECT_EQ(copied, 0);
}

TEST(RowStorage, MalformedRowsAreRefused)
{
    Database db;
    AddColumns(db, {{0, 1, 0, "T"}, {1, 2, 0, "B"}});
    // For these columns a valid row holding "a" and no block is size 6, 'a', 0, four slot bytes
    // and a block length of four zero bytes. Each case breaks one part of that form.
    const std::vector<std::vector<uint8_t>> cases = {
        {0xFF, 0xFF, 0xFF, 0xFF},                                 // negative size
        {3, 0, 0, 0, 'a', 'b', 'c'},                              // text without its zero byte
        {4, 0, 0, 0, 'a', 0, 1, 2},                               // too short for the binary slot
        {7, 0, 0, 0, 'a', 0, 0, 0, 0, 0, 9, 0, 0, 0, 0},          // one byte past the slots
        {6, 0, 0, 0, 'a', 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}, // negative block length
        {6, 0, 0, 0, 'a', 0, 0, 0, 0, 0, 50, 0, 0, 0, 'x'},       // block longer than the stream
        {100, 0, 0, 0, 'a'},                                      // buffer longer than the stream
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        CVlxDBRecord row = db.object->NewRow();
        EXPECT_THROW(LoadRow(row, cases[i]), plat::ArchiveException) << i;
        // A refused row ends without storage, so none of the bytes read before the error remain as
        // values.
        EXPECT_FALSE(row.HasStorage()) << i;
    }
}
