// Columns, groups, captions, lookups and the open state, through IDBStructure.
#include "database/tests/TestDatabase.h"

#include "database/DBLibrary.h"

using dbtest::AddColumns;
using dbtest::Database;
using dbtest::LoadStream;

TEST(Structure, ColumnsChangeOnlyWhileClosedAndKeysAreUnique)
{
    Database db;
    // A new database is neither open nor closed: -1 means unset, and columns cannot be added until
    // Open(0).
    EXPECT_EQ(db->IsOpen(), -1);
    EXPECT_EQ(db->AddColumn(0, 1, 0, "Name"), E_FAIL); // unset
    ASSERT_EQ(db->Open(0), S_OK);
    EXPECT_EQ(db->IsOpen(), 0);
    EXPECT_EQ(db->AddColumn(0, 1, 0, "Name"), S_OK);
    // The pair of keys identifies a column, so a second (1, 0) is refused although its name
    // differs.
    EXPECT_EQ(db->AddColumn(0, 1, 0, "Again"), E_FAIL);
    EXPECT_EQ(db->AddColumn(7, 2, 0, "Odd type"), E_FAIL);
    ASSERT_EQ(db->Open(1), S_OK);
    EXPECT_EQ(db->IsOpen(), 1);
    EXPECT_EQ(db->AddColumn(0, 2, 0, "Late"), E_FAIL);
    EXPECT_EQ(db->RenameColumn(1, 0, "New"), E_FAIL);
    EXPECT_EQ(db->DeleteColumn(1, 0), E_FAIL);
    EXPECT_EQ(db->GetColumnCount(), 1);

    // The structure interface reads a column by key only while closed; the record-set
    // interface in any state.
    DBColumn column;
    EXPECT_EQ(db->GetColumnByKey(1, 0, &column), E_FAIL);
    EXPECT_EQ(db.records->GetColumnByKey(1, 0, &column), S_OK);
    EXPECT_EQ(column.name, "Name");
    // A column without a default text has a null text, not an empty one.
    EXPECT_EQ(column.text, nullptr);
}

TEST(Structure, SlotsFollowFirstAppearanceOfGroupsAndTheLastColumnRepresents)
{
    Database db;
    ASSERT_EQ(db->Open(0), S_OK);
    DBColumn record;
    for (int key : {1, 2, 3}) {
        record.key1 = key;
        record.name = "C" + std::to_string(key);
        ASSERT_EQ(db->AddColumnRecord(&record), S_OK);
    }
    // Columns 1 and 3 share a group (5, 2, 5 in spirit: the first and third).
    ASSERT_EQ(db->JoinColumnGroup(1, 0, 3, 0), S_OK);
    ASSERT_EQ(db->Open(1), S_OK);
    const CColInfo& info = db.object->ColInfo();
    // Going through 3, 2, 3 in column order, group 3 appears first and gets slot 0, and group 2
    // gets slot 1. Column index 2 is the last one of group 3, so it represents slot 0.
    EXPECT_EQ(info.GroupCount(), 2);
    EXPECT_EQ(info.SlotOfColumn(0), 0);
    EXPECT_EQ(info.SlotOfColumn(1), 1);
    EXPECT_EQ(info.SlotOfColumn(2), 0);
    EXPECT_EQ(info.SlotColumnIndex(0), 2);
    EXPECT_EQ(info.GroupText(0), "(C1)");

    // A value written through one column of the group reads back through the other.
    ASSERT_EQ(db.records->InsertRecordSet(-1), S_OK);
    ASSERT_EQ(db.records->InsertRows(-1, 1), S_OK);
    ASSERT_EQ(db.records->SetValueText(0, 0, "shared"), S_OK);
    // Columns 0 and 2 both map to slot 0, so they share one stored value.
    EXPECT_EQ(dbtest::Text(db.records.Get(), 0, 2), "shared");
}

TEST(Structure, JoinRefusesMixedTypesAndSplitRefusesALoneColumn)
{
    Database db;
    ASSERT_EQ(db->Open(0), S_OK);
    ASSERT_EQ(db->AddColumn(0, 1, 0, "Text"), S_OK);
    ASSERT_EQ(db->AddColumn(1, 2, 0, "Picture"), S_OK);
    ASSERT_EQ(db->AddColumn(0, 3, 0, "Other"), S_OK);
    // The picture column has type 1 and the target type 0; columns of one group share a slot, so
    // their types must agree.
    EXPECT_EQ(db->JoinColumnGroup(2, 0, 1, 0), E_FAIL);
    // Column 1 is the only one in its group, so there is nothing to split it from.
    EXPECT_EQ(db->SplitColumnGroup(1, 0), E_FAIL);
    EXPECT_EQ(db->JoinColumnGroup(9, 0, 1, 0), E_FAIL);

    ASSERT_EQ(db->SetColumnOption(3, 0, 42), S_OK);
    ASSERT_EQ(db->JoinColumnGroup(1, 0, 3, 0), S_OK);
    // The target is column 3, whose option is 42. Column 1 takes that value over and still has it
    // after the split below.
    EXPECT_EQ(db->GetColumnOption(1, 0), 42); // the join copies the target's attributes
    EXPECT_EQ(db->SplitColumnGroup(1, 0), S_OK);
    DBColumn a, b;
    ASSERT_EQ(db->GetColumnByKey(1, 0, &a), S_OK);
    ASSERT_EQ(db->GetColumnByKey(3, 0, &b), S_OK);
    EXPECT_NE(a.group, b.group);
    EXPECT_EQ(a.option, 42);
}

// A new group takes the number after the largest one still in use, so it drops again when
// the columns holding the largest leave by delete or join, and a loaded list goes on from
// its own numbers.
TEST(Structure, NewGroupNumberFollowsTheLargestInUse)
{
    Database db;
    ASSERT_EQ(db->Open(0), S_OK);
    // The lambda returns a value, so it has to use EXPECT: the ASSERT macros return without one
    // and compile only in void functions.
    const auto group = [&db](LONG key1) {
        DBColumn column;
        EXPECT_EQ(db->GetColumnByKey(key1, 0, &column), S_OK) << key1;
        return column.group;
    };
    for (LONG key : {1, 2, 3}) ASSERT_EQ(db->AddColumn(0, key, 0, "C"), S_OK);
    EXPECT_EQ(group(1), 1);
    EXPECT_EQ(group(3), 3);

    // Groups 1 and 2 remain, so the next column gets 3 again.
    ASSERT_EQ(db->DeleteColumn(3, 0), S_OK);
    ASSERT_EQ(db->AddColumn(0, 4, 0, "C"), S_OK);
    EXPECT_EQ(group(4), 3);

    // Column 4 was the only one in group 3. After the join the groups in use are 1, 2, 1, and 3 is
    // free for column 5.
    ASSERT_EQ(db->JoinColumnGroup(4, 0, 1, 0), S_OK);
    EXPECT_EQ(group(4), 1);
    ASSERT_EQ(db->AddColumn(0, 5, 0, "C"), S_OK);
    EXPECT_EQ(group(5), 3);

    // Groups 1, 2 and 3 are in use, so the split moves column 4 to 4 and leaves column 1 alone in
    // group 1.
    ASSERT_EQ(db->SplitColumnGroup(4, 0), S_OK);
    EXPECT_EQ(group(4), 4);
    ASSERT_EQ(db->SplitColumnGroup(1, 0), E_FAIL); // alone in group 1 again
    ASSERT_EQ(db->DeleteColumn(4, 0), S_OK);
    ASSERT_EQ(db->DeleteColumn(5, 0), S_OK);
    ASSERT_EQ(db->AddColumn(0, 6, 0, "C"), S_OK);
    EXPECT_EQ(group(6), 3);

    // Joining the largest group into a smaller one and back out.
    ASSERT_EQ(db->JoinColumnGroup(6, 0, 2, 0), S_OK);
    // Columns 1, 2 and 6 are now all in group 2. The largest number in use is 2, so column 7 gets
    // 3, and splitting column 6 off afterwards gives 4.
    ASSERT_EQ(db->JoinColumnGroup(1, 0, 2, 0), S_OK);
    ASSERT_EQ(db->AddColumn(0, 7, 0, "C"), S_OK);
    EXPECT_EQ(group(7), 3);
    ASSERT_EQ(db->SplitColumnGroup(6, 0), S_OK);
    EXPECT_EQ(group(6), 4);

    Database loaded;
    LoadStream(loaded, dbtest::StoreStream(db));
    // A load does not close the database, and AddColumn needs it closed. The stored groups are 2,
    // 2, 4 and 3, so the new column gets 5.
    ASSERT_EQ(loaded->Open(0), S_OK);
    ASSERT_EQ(loaded->AddColumn(0, 8, 0, "C"), S_OK);
    DBColumn column;
    ASSERT_EQ(loaded->GetColumnByKey(8, 0, &column), S_OK);
    EXPECT_EQ(column.group, 5);

    // Removing every column starts the numbers again from 1.
    for (LONG key : {1, 2, 6, 7}) ASSERT_EQ(db->DeleteColumn(key, 0), S_OK);
    ASSERT_EQ(db->AddColumn(0, 9, 0, "C"), S_OK);
    EXPECT_EQ(group(9), 1);
}

// A stored list may carry numbers below 1; the next group is still numbered from 1 up.
TEST(Structure, LoadedGroupNumbersBelowOneGiveGroupOne)
{
    dbtest::Bytes stream; // columns with groups -3 and -7 (their key1), no record sets
    // textColumn writes key1 as the group number too. Adding one to the largest stored number
    // would give -3 + 1 = -2, so the count must not start below zero.
    stream.signature().i32(0x20000).i32(2).textColumn(-3, "A").textColumn(-7, "B").i32(0).i32(0).i32(8);
    Database db;
    LoadStream(db, stream.data);
    ASSERT_EQ(db->Open(0), S_OK);
    ASSERT_EQ(db->AddColumn(0, 1, 0, "C"), S_OK);
    DBColumn column;
    ASSERT_EQ(db->GetColumnByKey(1, 0, &column), S_OK);
    EXPECT_EQ(column.group, 1);
}

TEST(Structure, FindByNameIgnoresCaseAndBlanksOpenAndClosed)
{
    Database db;
    AddColumns(db, {{0, 1, 0, "Customer"}, {0, 2, 0, "Straße"}});
    // An open database looks names up in an index and a closed one goes through the columns, so
    // both paths have to give the same answers.
    for (LONG state : {1, 0}) {
        ASSERT_EQ(db->Open(state), S_OK);
        EXPECT_EQ(db.records->FindColumnByName("  customer\t"), 0) << state;
        // The match needs full case folding: ß folds to ss, so a comparison character by character
        // would miss it.
        EXPECT_EQ(db.records->FindColumnByName("STRASSE"), 1) << state;
        EXPECT_EQ(db.records->FindColumnByName("nothing"), -1) << state;
        EXPECT_EQ(db.records->FindColumnByName(nullptr), -1) << state;
    }
}

TEST(Structure, NamesAgreeingIn127BytesMatchOnlyInTheIndex)
{
    const std::string common(127, 'a');
    Database db;
    AddColumns(db, {{0, 1, 0, (common + "x").c_str()}});
    // The two names first differ at byte 128, one past what the index compares.
    const std::string probe = common + "y";
    EXPECT_EQ(db.records->FindColumnByName(probe.c_str()), 0); // open: the index compares 127 bytes
    ASSERT_EQ(db->Open(0), S_OK);
    EXPECT_EQ(db.records->FindColumnByName(probe.c_str()), -1); // closed: whole names
}

TEST(Structure, LookupsWithoutColumnsOrIndexesGiveNothing)
{
    Database db;
    // Opening without columns is allowed. The lookups then have nothing to search and must still
    // answer -1, even for an empty name.
    ASSERT_EQ(db->Open(1), S_OK);
    EXPECT_EQ(db.object->ColInfo().GroupCount(), 0);
    EXPECT_EQ(db.records->FindColumnByKey(1, 0), -1);
    EXPECT_EQ(db.records->FindColumnByName(""), -1);
}

TEST(Structure, CaptionsLiveWithTheirTable)
{
    Database db;
    ASSERT_EQ(db->Open(0), S_OK);
    ASSERT_EQ(db->AddColumn(0, 10, 1, "Cell A"), S_OK);
    ASSERT_EQ(db->AddColumn(0, 10, 2, "Cell B"), S_OK);
    std::string name = "untouched";
    EXPECT_EQ(db->GetColumnName(10, -1, &name), E_FAIL);
    // A failed caption lookup leaves the caller's string alone, unlike GetColumnText, which
    // empties it when there is no default text.
    EXPECT_EQ(name, "untouched");
    ASSERT_EQ(db->RenameColumn(10, -1, "Orders"), S_OK);
    ASSERT_EQ(db->GetColumnName(10, -1, &name), S_OK);
    EXPECT_EQ(name, "Orders");

    ASSERT_EQ(db->DeleteColumn(10, 1), S_OK);
    EXPECT_EQ(db->GetColumnName(10, -1, &name), S_OK); // one cell left: the caption stays
    // The last column with first key 10 goes, and the caption goes with it.
    ASSERT_EQ(db->DeleteColumn(10, 2), S_OK);
    EXPECT_EQ(db->GetColumnName(10, -1, &name), E_FAIL);
}

TEST(Structure, TextsAndMultiRowWorkInEveryState)
{
    Database db;
    AddColumns(db, {{0, 1, 0, "Single"}});
    EXPECT_EQ(db->SetColumnText(9, 0, "x"), E_FAIL);
    std::string text = "old";
    EXPECT_EQ(db->GetColumnText(1, 0, &text), E_FAIL);
    EXPECT_EQ(text, "");
    EXPECT_EQ(db->SetColumnText(1, 0, "default"), S_OK);
    EXPECT_EQ(db->GetColumnText(1, 0, &text), S_OK);
    EXPECT_EQ(text, "default");

    // No column (5, 3) exists. A second key other than 0 marks a table column, which counts as
    // multi-row without being looked up, so setting it succeeds and changes nothing.
    EXPECT_EQ(db->SetColumnMultiRow(5, 3, 1), S_OK); // table columns: nothing to do
    EXPECT_TRUE(db->IsColumnMultiRow(5, 3));
    EXPECT_FALSE(db->IsColumnMultiRow(1, 0));
    // With second key 0 the column itself holds the setting, so it has to exist.
    EXPECT_EQ(db->SetColumnMultiRow(2, 0, 1), E_FAIL);
    EXPECT_EQ(db->SetColumnMultiRow(1, 0, 1), S_OK);
    EXPECT_TRUE(db->IsColumnMultiRow(1, 0));
}

TEST(Structure, ColumnLookupFollowsAddsDeletesRenamesAndLoads)
{
    Database db;
    AddColumns(db, {{0, 1, 0, "A"}, {0, 2, 0, "B"}, {0, 3, 0, "C"}});
    ASSERT_EQ(db->SetColumnMultiRow(3, 0, 1), S_OK);
    ASSERT_EQ(db->SetColumnText(2, 0, "b"), S_OK);

    ASSERT_EQ(db->Open(0), S_OK);
    ASSERT_EQ(db->DeleteColumn(1, 0), S_OK); // the later columns move down
    // Column 3 moved from index 2 to 1. A lookup that still held the old positions would miss its
    // multi-row setting or read that of another column.
    EXPECT_TRUE(db->IsColumnMultiRow(3, 0));
    EXPECT_FALSE(db->IsColumnMultiRow(2, 0));
    EXPECT_FALSE(db->IsColumnMultiRow(1, 0));
    EXPECT_EQ(db->SetColumnMultiRow(1, 0, 1), E_FAIL);
    ASSERT_EQ(db->RenameColumn(3, 0, "Renamed"), S_OK);
    EXPECT_TRUE(db->IsColumnMultiRow(3, 0));

    ASSERT_EQ(db->DeleteColumn(3, 0), S_OK);
    // The same key comes back as a fresh column at the end of the list and must not inherit the
    // setting of the deleted one.
    ASSERT_EQ(db->AddColumn(0, 3, 0, "C again"), S_OK); // a new column: not multi-row
    ASSERT_EQ(db->AddColumn(0, 1, 0, "A again"), S_OK);
    EXPECT_FALSE(db->IsColumnMultiRow(3, 0));
    ASSERT_EQ(db->SetColumnMultiRow(1, 0, 1), S_OK);
    EXPECT_TRUE(db->IsColumnMultiRow(1, 0));
    std::string text;
    EXPECT_EQ(db->GetColumnText(2, 0, &text), S_OK);
    EXPECT_EQ(text, "b");

    Database loaded;
    dbtest::LoadStream(loaded, dbtest::StoreStream(db));
    EXPECT_TRUE(loaded->IsColumnMultiRow(1, 0));
    EXPECT_FALSE(loaded->IsColumnMultiRow(3, 0));
    EXPECT_EQ(loaded->GetColumnText(2, 0, &text), S_OK);
    EXPECT_EQ(text, "b");
    ASSERT_EQ(loaded->Open(0), S_OK);
    // Column 2 is first in the loaded list, so columns 3 and 1 both move down; this repeats the
    // check on a lookup built by a load.
    ASSERT_EQ(loaded->DeleteColumn(2, 0), S_OK);
    EXPECT_EQ(loaded->GetColumnText(2, 0, &text), E_FAIL);
    EXPECT_TRUE(loaded->IsColumnMultiRow(1, 0));
}

TEST(Structure, ClosingFromOpenDropsRecordSetsButKeepsColumnsAndCaptions)
{
    Database db;
    AddColumns(db, {{0, 1, 0, "A"}});
    ASSERT_EQ(db->Open(0), S_OK);
    ASSERT_EQ(db->RenameColumn(1, -1, "Caption"), S_OK);
    ASSERT_EQ(db->Open(1), S_OK);
    // Opening an open database again succeeds, and the close below still counts as leaving the
    // open state.
    ASSERT_EQ(db->Open(1), S_OK);
    ASSERT_EQ(db.records->InsertRecordSet(-1), S_OK);
    ASSERT_EQ(db.records->GetRecordSetCount(), 1);
    ASSERT_EQ(db->Open(0), S_OK);
    EXPECT_EQ(db.records->GetRecordSetCount(), 0);
    EXPECT_EQ(db->GetColumnCount(), 1);
    std::string caption;
    EXPECT_EQ(db->GetColumnName(1, -1, &caption), S_OK);
}

TEST(Structure, HelpPathsAreSharedAndCut)
{
    Database a, b;
    const std::string longPath(300, 'p');
    ASSERT_EQ(a->SetHelpPath(longPath.c_str()), S_OK);
    char buffer[260];
    ASSERT_EQ(b->GetHelpPath(buffer), S_OK);
    // The buffer of 260 holds 259 characters and the terminating zero. The path was set through
    // one database and is read through the other, as all objects share it.
    EXPECT_EQ(std::string(buffer), longPath.substr(0, 259));
    ASSERT_EQ(a->SetHelpPath(nullptr), S_OK); // null changes nothing
    ASSERT_EQ(b.records->SetFallbackHelpPath("/help/db.chm"), S_OK);
    ASSERT_EQ(a.records->GetFallbackHelpPath(buffer), S_OK);
    EXPECT_STREQ(buffer, "/help/db.chm");
    // An empty path clears the setting, while the null above does not.
    a->SetHelpPath("");
    EXPECT_FALSE(dblib::CopyHelpPath(buffer)); // empty: the dialogs fall back
    EXPECT_TRUE(dblib::CopyFallbackHelpPath(buffer));
    EXPECT_FALSE(dblib::CopyFallbackHelpPath(nullptr));
}
