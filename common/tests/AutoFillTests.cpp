/*
 * Checks the AutoFill definition's stored record and the editing rules of its table. The record
 * tests send a definition through Store and Load, which run the same Serialize call over an
 * archive in opposite modes, and then look at single bytes by offset. They rest on one layout: a
 * fixed header up to byte 400, the field count with 24 bytes for each field, the title list, and
 * the row count with its rows. The table tests use no archive and check return values, cell
 * contents and row widths after each edit.
 */
#include "common/AutoFillBase.h"

#include "platform/archive/Archive.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

std::vector<uint8_t> Store(CAutoFillBase& definition)
{
    plat::MemoryStream stream;
    plat::Archive archive(stream, plat::Archive::Mode::Store);
    definition.Serialize(archive);
    return stream.TakeBytes();
}

// The bytes come in by value so that they can be moved into the stream while the caller's vector
// stays usable for later comparison. A damaged record leaves here as an exception from Serialize.
void Load(CAutoFillBase& definition, std::vector<uint8_t> bytes)
{
    plat::MemoryStream stream(std::move(bytes));
    plat::Archive archive(stream, plat::Archive::Mode::Load);
    definition.Serialize(archive);
}

int32_t Int32At(const std::vector<uint8_t>& bytes, size_t offset)
{
    // Copying with memcpy allows offsets that are not multiples of four, which occur after strings
    // of odd length. Nothing checks the offset, so the caller must know that at least four bytes
    // follow it.
    int32_t value;
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

// A table with the given column titles and rows of cells.
void Fill(CAutoFillTable& table, const std::vector<std::string>& titles,
          const std::vector<std::vector<std::string>>& rows)
{
    // The columns come before the rows because AddRow makes a row as wide as the header is at that
    // moment. Results are ignored, so a wrong size in the arguments shows up only in the caller's
    // expectations.
    for (size_t c = 0; c < titles.size(); ++c) {
        table.AddColumn();
        table.SetColumnName(static_cast<int>(c), titles[c]);
    }
    for (size_t r = 0; r < rows.size(); ++r) {
        table.AddRow();
        for (size_t c = 0; c < rows[r].size(); ++c) table.SetCell(static_cast<int>(r), static_cast<int>(c), rows[r][c]);
    }
}

} // namespace

TEST(AutoFillRecord, EmptyDefinitionIs412BytesWithAllRecordSets)
{
    CAutoFillBase definition;
    const std::vector<uint8_t> bytes = Store(definition);
    // This has to stop the test on failure, because the reads below go up to byte 411 without a
    // bounds check.
    ASSERT_EQ(bytes.size(), 412u);
    EXPECT_EQ(Int32At(bytes, 0), 0);    // identifier
    EXPECT_EQ(Int32At(bytes, 4), 0);    // same-value mode
    EXPECT_EQ(Int32At(bytes, 396), -1); // record-set index FF FF FF FF
    EXPECT_EQ(Int32At(bytes, 400), 0);  // no fields
    EXPECT_EQ(Int32At(bytes, 404), 0);  // header list without strings
    EXPECT_EQ(Int32At(bytes, 408), 0);  // no rows
}

TEST(AutoFillRecord, RoundTripKeepsEveryByteIncludingStaleLinkWords)
{
    CAutoFillBase definition;
    AutoFillHeader& header = definition.Header();
    header.id = 7;
    header.mode = kAutoFillDatabaseFile;
    std::memset(header.name, 'N', 128); // the longest name: the last byte stays 0
    std::strcpy(header.databasePath, "/forms/data.kvd");
    header.recordSetIndex = 2;
    // Unlinked, but words 3..5 keep what an earlier link left.
    definition.Fields() = {{0, 3, 0, 11, 12, 13}, {1, 12, 4, 0, 5, 6}};
    Fill(definition.Table(), {"Code", std::string(254, 'h')}, {{"A", std::string(255, 'x')}, {"B", "b"}, {"C", ""}});

    const std::vector<uint8_t> bytes = Store(definition);
    EXPECT_EQ(bytes[8 + 127], 'N');
    EXPECT_EQ(bytes[8 + 128], 0);
    EXPECT_EQ(Int32At(bytes, 400), 2);
    // The field records start at 404, after the count, and have six 32-bit words each. Word 3 of
    // the first one is therefore at 404 + 3 * 4 = 416 and holds the 11 set above.
    EXPECT_EQ(Int32At(bytes, 404 + 12), 11); // stale query field word of the first record

    // The second title has 254 bytes: the one-byte prefix FE; the first row's second
    // cell has 255: FF FF 00.
    const size_t headerList = 404 + 48;
    EXPECT_EQ(Int32At(bytes, headerList), 2);
    // Skips the list's count (4 bytes), the length prefix of "Code" (1) and its text (4), which
    // leads from 452 to 461.
    const size_t secondTitle = headerList + 4 + 1 + 4;
    EXPECT_EQ(bytes[secondTitle], 0xFE);
    // Skips the prefix and the 254 characters of the title, then the row count of 4 bytes. At 720
    // the first row begins with its own string count.
    const size_t firstRow = secondTitle + 1 + 254 + 4;
    EXPECT_EQ(Int32At(bytes, firstRow), 2);
    // Past the row's count and the one-character cell "A" with its prefix. A length of 255 no
    // longer fits the short form: FF marks the longer one, and FF 00 is 255 with the low byte
    // first.
    const size_t wideCell = firstRow + 4 + 1 + 1;
    EXPECT_EQ(bytes[wideCell], 0xFF);
    EXPECT_EQ(bytes[wideCell + 1], 0xFF);
    EXPECT_EQ(bytes[wideCell + 2], 0x00);

    CAutoFillBase copy;
    Load(copy, bytes);
    // Storing the copy again compares the whole record at once, including the words that the
    // lookups below do not reach.
    EXPECT_EQ(Store(copy), bytes);
    EXPECT_EQ(copy.Table().GetRowCount(), 3);
    EXPECT_STREQ(copy.Table().GetCell(1, 1), "b");
    // A field is found by its second and third words together: 12 with 4 matches the second
    // record, while 12 with 0 matches none.
    EXPECT_EQ(copy.FindFieldIndex(12, 4), 1);
    EXPECT_EQ(copy.FindFieldIndex(12, 0), -1);
    ASSERT_NE(copy.FindField(3, 0), nullptr);
    EXPECT_EQ(copy.FindField(3, 0)->dataKey2, 13);
}

TEST(AutoFillRecord, DamagedRecordsAreRefusedWithoutChangingTheDefinition)
{
    CAutoFillBase source;
    source.Fields() = {{1, 5, 0, 0, 0, 0}};
    Fill(source.Table(), {"One"}, {{"x"}});
    const std::vector<uint8_t> good = Store(source);

    // Only the last cell's character is missing, so the field and the titles can be read before
    // the error appears. This is the case that would expose a load that fills the definition as it
    // goes.
    std::vector<uint8_t> truncated(good.begin(), good.end() - 1);
    std::vector<uint8_t> hugeFieldCount = good;
    // The largest positive 32-bit value, so a test for negative counts alone would not refuse it.
    const uint32_t huge = 0x7FFFFFFF;
    std::memcpy(hugeFieldCount.data() + 400, &huge, 4);
    std::vector<uint8_t> hugeRowCount = good;
    // One field moves the title list to 404 + 24 = 428. Its count (4), a prefix (1) and "One" (3)
    // follow, which puts the row count at 436.
    std::memcpy(hugeRowCount.data() + 404 + 24 + 4 + 1 + 3, &huge, 4);
    // A row with two strings under a one-column header.
    CAutoFillBase wide;
    Fill(wide.Table(), {"One", "Two"}, {{"a", "b"}});
    std::vector<uint8_t> wideRow = Store(wide);
    const int32_t oneColumn = 1;
    std::memcpy(wideRow.data() + 404, &oneColumn, 4);
    // Removes the second title: 404 + 4 for the count + 4 for "One" with its prefix gives 412, and
    // "Two" takes the next four bytes. What remains is well formed except for the row's width.
    wideRow.erase(wideRow.begin() + 404 + 4 + 4, wideRow.begin() + 404 + 4 + 4 + 4);

    for (const auto& bytes : {truncated, hugeFieldCount, hugeRowCount, wideRow}) {
        CAutoFillBase target;
        target.Header().id = 99;
        Fill(target.Table(), {"Kept"}, {{"k"}});
        EXPECT_THROW(Load(target, bytes), plat::ArchiveException);
        EXPECT_EQ(target.Header().id, 99);
        // The target began without fields, so a field found here would have come from the refused
        // record.
        EXPECT_TRUE(target.Fields().empty());
        EXPECT_STREQ(target.Table().GetCell(0, 0), "k");
    }
}

TEST(AutoFillTable, EditingKeepsEveryRowAsWideAsTheHeader)
{
    CAutoFillTable table;
    Fill(table, {"A", "B"}, {{"1", "2"}, {"3", "4"}});
    EXPECT_EQ(table.AddColumn(), 1);
    EXPECT_EQ(table.GetRow(1)->GetCount(), 3);
    // Three columns have the indexes 0 to 2, so 3 is just past the end. A refused removal returns
    // 0 and leaves the count alone.
    EXPECT_EQ(table.RemoveColumn(3), 0);
    EXPECT_EQ(table.RemoveColumn(-1), 0);
    EXPECT_EQ(table.GetColumnCount(), 3);
    EXPECT_EQ(table.RemoveColumn(0), 1);
    EXPECT_STREQ(table.GetColumnName(0), "B");
    EXPECT_STREQ(table.GetCell(1, 0), "4");

    // The first row cannot go up and the last cannot go down; both calls return 0 and the order
    // stays.
    EXPECT_EQ(table.MoveRowUp(0), 0);
    EXPECT_EQ(table.MoveRowDown(1), 0);
    EXPECT_STREQ(table.GetCell(0, 0), "2");
    EXPECT_EQ(table.MoveRowDown(0), 1);
    EXPECT_STREQ(table.GetCell(0, 0), "4");
    EXPECT_EQ(table.MoveRowUp(1), 1);
    EXPECT_STREQ(table.GetCell(0, 0), "2");

    EXPECT_EQ(table.SetCell(2, 0, "x"), 0);
    EXPECT_EQ(table.GetCell(0, 5), nullptr);
    EXPECT_EQ(table.GetRow(2), nullptr);
    EXPECT_EQ(table.RemoveRow(0), 1);
    EXPECT_STREQ(table.GetCell(0, 0), "4");
}

TEST(AutoFillTable, CopyMakesTheDestinationEqualToTheSource)
{
    CAutoFillTable source;
    Fill(source, {"Name", "City"}, {{"Ann", "Oslo"}, {"Bo", "Rome"}, {"Cy", "Lima"}});
    CAutoFillTable destination;
    // The destination is wider and shorter than the source, so the copy has to drop two columns
    // and add two rows.
    Fill(destination, {"1", "2", "3", "4"}, {{"a", "b", "c", "d"}});

    CopyAutoFillTable(destination, source);
    ASSERT_EQ(destination.GetColumnCount(), 2);
    ASSERT_EQ(destination.GetRowCount(), 3);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 2; ++c) EXPECT_STREQ(destination.GetCell(r, c), source.GetCell(r, c)) << r << "," << c;
    EXPECT_STREQ(destination.GetColumnName(1), "City");

    CAutoFillList shortList;
    // Unlike the table copy, the list copy keeps the destination's size: with room for one string,
    // only the first of the row's two arrives.
    shortList.SetSize(1);
    CopyAutoFillList(shortList, *source.GetRow(0));
    EXPECT_EQ(shortList.GetCount(), 1);
    EXPECT_EQ(shortList.GetAt(0), "Ann");
}

TEST(AutoFillTable, ColumnCountResizesOnlyTheHeaderAndRemoveAllEmptiesTheTable)
{
    CAutoFillTable table;
    Fill(table, {"A", "B"}, {{"1", "2"}});
    EXPECT_EQ(table.SetColumnCount(-1), 0);
    EXPECT_EQ(table.GetColumnCount(), 2);

    EXPECT_EQ(table.SetColumnCount(4), 1);
    EXPECT_EQ(table.GetColumnCount(), 4);
    EXPECT_STREQ(table.GetColumnName(1), "B");
    EXPECT_STREQ(table.GetColumnName(3), "");
    EXPECT_EQ(table.GetRow(0)->GetCount(), 2); // rows untouched

    EXPECT_EQ(table.SetColumnCount(1), 1);
    EXPECT_EQ(table.GetColumnCount(), 1);
    EXPECT_STREQ(table.GetColumnName(0), "A");

    table.RemoveAll();
    EXPECT_EQ(table.GetRowCount(), 0);
    EXPECT_EQ(table.GetColumnCount(), 0);
    // After RemoveAll the table can be built again, and the new row takes its width of 3 from the
    // header.
    EXPECT_EQ(table.SetColumnCount(3), 1);
    EXPECT_EQ(table.AddRow(), 1);
    EXPECT_EQ(table.GetRow(0)->GetCount(), 3);
}
