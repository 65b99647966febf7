// Record sets, rows, values, the row-0 rule, headers and change tracking, through IDBRecordSet.
#include "database/tests/TestDatabase.h"
#include "database/tests/TestDialogs.h"

#include <array>
#include <cstring>

using dbtest::AddColumns;
using dbtest::Database;
using dbtest::Text;

namespace {

// Columns: 0 single text (1,0), 1 table column (2,1), 2 single image (3,0), 3 multi-row text (4,0).
void MakeForm(Database& db)
{
    AddColumns(db, {{0, 1, 0, "Single"}, {0, 2, 1, "Cell"}, {1, 3, 0, "Image"}, {0, 4, 0, "Lines"}});
    // Key (4,0) has second key 0 like column 0, but this flag gives it a value in each row.
    ASSERT_EQ(db->SetColumnMultiRow(4, 0, 1), S_OK);
}

} // namespace

// The first pass runs before any Open, the second after Open(0). Both must give the same answers,
// so a caller can query the interface in either state without checking first.
TEST(RecordSet, UnsetOrClosedGivesNeutralValues)
{
    Database db;
    std::string text = "x";
    RecordSetHeader header{};
    LONG row = 5, key1 = 5, key2 = 5;
    for (LONG state : {-1, 0}) {
        if (state == 0) {
            ASSERT_EQ(db->Open(0), S_OK);
        }
        EXPECT_EQ(db.records->InsertRecordSet(-1), E_FAIL);
        EXPECT_EQ(db.records->SetCurrentRecordSet(0), E_FAIL);
        EXPECT_EQ(db.records->GetCurrentRecordSet(), -1);
        EXPECT_EQ(db.records->GetRowCount(), 0);
        EXPECT_EQ(db.records->GetValueText(0, 0, &text), E_FAIL);
        // The text held "x" before the first pass: a failing read empties the output instead of
        // leaving the old value.
        EXPECT_EQ(text, "");
        EXPECT_EQ(db.records->GetRecordSetHeader(&header), E_FAIL);
        EXPECT_EQ(db.records->CollectChangedCells(), 0);
        EXPECT_EQ(db.records->GetChangedCell(0, &row, &key1, &key2), E_FAIL);
        EXPECT_EQ(db.records->ClearChangedCells(), E_FAIL);
        // Tracking can be switched on in both states, although no record set exists to be tracked.
        EXPECT_EQ(db.records->SetTrackChanges(1), S_OK);
        EXPECT_EQ(db.records->GetRecordSetCount(), 0);
    }
    // The three variables started at 5, so a failed GetChangedCell is what wrote -1 into them.
    EXPECT_EQ(row, -1);
    EXPECT_EQ(key1, -1);
    EXPECT_EQ(key2, -1);
}

TEST(RecordSet, InsertAndDeleteKeepTheCurrentIndexMeaningful)
{
    Database db;
    MakeForm(db);
    IDBRecordSet* rs = db.records.Get();
    ASSERT_EQ(rs->InsertRecordSet(-1), S_OK);
    ASSERT_EQ(rs->InsertRecordSet(-1), S_OK);
    ASSERT_EQ(rs->InsertRecordSet(5), S_OK); // out of range: appended
    EXPECT_EQ(rs->GetRecordSetCount(), 3);
    EXPECT_EQ(rs->GetCurrentRecordSet(), 2);
    // Inserting at 0 moves the three existing record sets to 1 to 3 and makes the new one current.
    ASSERT_EQ(rs->InsertRecordSet(0), S_OK);
    EXPECT_EQ(rs->GetCurrentRecordSet(), 0);
    // Starting from 7 and 7 proves that the zeros of a new record set's header are written by the
    // call.
    RecordSetHeader header{7, 7};
    ASSERT_EQ(rs->GetRecordSetHeader(&header), S_OK);
    EXPECT_EQ(header.repeatedPageCount, 0);
    EXPECT_EQ(header.locked, 0);

    // Mark record set 3 so its position can be followed.
    ASSERT_EQ(rs->SetCurrentRecordSet(3), S_OK);
    const RecordSetHeader marker{3, 1};
    ASSERT_EQ(rs->SetRecordSetHeader(&marker), S_OK);
    ASSERT_EQ(rs->SetCurrentRecordSet(2), S_OK);
    // Four sets exist and index 2 is current. Deleting set 0 moves the others down by one, but the
    // current index stays 2 and is not lowered to 1, so the marked set is now the current one.
    ASSERT_EQ(rs->DeleteRecordSet(0), S_OK);
    EXPECT_EQ(rs->GetCurrentRecordSet(), 2); // now names the former record set 3
    ASSERT_EQ(rs->GetRecordSetHeader(&header), S_OK);
    EXPECT_EQ(header.repeatedPageCount, 3);

    ASSERT_EQ(rs->DeleteRecordSet(2), S_OK); // the current and last one
    // Index 2 no longer exists with two sets left, so the current index falls back to the new last
    // one, 1.
    EXPECT_EQ(rs->GetCurrentRecordSet(), 1);
    EXPECT_EQ(rs->DeleteRecordSet(2), E_FAIL);
    ASSERT_EQ(rs->ClearAllRecordSets(), S_OK);
    EXPECT_EQ(rs->GetCurrentRecordSet(), -1);
}

TEST(RecordSet, DeleteRowsStopsAtTheLastRow)
{
    Database db;
    MakeForm(db);
    IDBRecordSet* rs = db.records.Get();
    ASSERT_EQ(rs->InsertRecordSet(-1), S_OK);
    ASSERT_EQ(rs->InsertRows(-1, 5), S_OK);
    // Each row holds its own number in the table column, so any shift shows in the texts. After
    // the insertion below, the rows read 0, empty, 1, 2, 3, 4.
    for (LONG r = 0; r < 5; ++r) ASSERT_EQ(rs->SetValueText(r, 1, std::to_string(r).c_str()), S_OK);
    ASSERT_EQ(rs->InsertRows(1, 1), S_OK); // before row 1
    EXPECT_EQ(Text(rs, 1, 1), "");
    EXPECT_EQ(Text(rs, 2, 1), "1");
    EXPECT_EQ(rs->DeleteRows(1, 1), S_OK);
    // Five rows remain here. A count of 100 from row 3 is cut to the two rows that exist, 3 and 4,
    // which leaves three.
    EXPECT_EQ(rs->DeleteRows(3, 100), S_OK);
    EXPECT_EQ(rs->GetRowCount(), 3);
    EXPECT_EQ(Text(rs, 2, 1), "2");
    // The start must name an existing row: 3 equals the row count and fails instead of deleting
    // nothing.
    EXPECT_EQ(rs->DeleteRows(3, 1), E_FAIL);
    // A count of 0 is an error for DeleteRows, while InsertRows accepts it and refuses a negative
    // count.
    EXPECT_EQ(rs->DeleteRows(0, 0), E_FAIL);
    EXPECT_EQ(rs->InsertRows(0, -1), E_FAIL);
    EXPECT_EQ(rs->InsertRows(0, 0), S_OK);
}

TEST(RecordSet, SingleValueColumnsUseRowZero)
{
    Database db;
    MakeForm(db);
    IDBRecordSet* rs = db.records.Get();
    ASSERT_EQ(rs->InsertRecordSet(-1), S_OK);
    ASSERT_EQ(rs->InsertRows(-1, 4), S_OK);
    // The addressed row must exist even for a single-value column, whose text would be kept in row
    // 0.
    EXPECT_EQ(rs->SetValueText(4, 0, "x"), E_FAIL); // row 4 does not exist yet
    ASSERT_EQ(rs->InsertRows(-1, 1), S_OK);
    ASSERT_EQ(rs->SetValueText(4, 0, "single"), S_OK);
    ASSERT_EQ(rs->SetValueText(4, 3, "line 4"), S_OK);
    ASSERT_EQ(rs->SetValueText(4, 1, "cell 4"), S_OK);
    // The text was written through row 4 but is kept in row 0, and GetValueText makes the same
    // redirection, so all five rows read the same. Columns 1 and 3 keep their text in row 4.
    for (LONG r = 0; r < 5; ++r) EXPECT_EQ(Text(rs, r, 0), "single");
    EXPECT_EQ(Text(rs, 0, 3), "");
    EXPECT_EQ(Text(rs, 4, 3), "line 4");
    EXPECT_EQ(Text(rs, 0, 1), "");
    std::string text;
    // GetRowValueText makes no redirection: row 4 has nothing of its own in column 0, and row 0
    // holds the text.
    ASSERT_EQ(rs->GetRowValueText(4, 0, &text), S_OK); // the row as it is
    EXPECT_EQ(text, "");
    ASSERT_EQ(rs->GetRowValueText(0, 0, &text), S_OK);
    EXPECT_EQ(text, "single");

    // A column index equal to the count fails in every value call.
    const LONG bad = rs->GetColumnCount();
    LONG copied = 9;
    char buffer[4];
    EXPECT_EQ(rs->SetValueText(0, bad, "x"), E_FAIL);
    EXPECT_EQ(rs->GetValueText(0, bad, &text), E_FAIL);
    EXPECT_EQ(rs->SetBinaryValue(0, bad, "x", 1), E_FAIL);
    // The error code comes back in place of a size, so a caller has to test for a negative result
    // before using it as a length.
    EXPECT_EQ(rs->GetBinaryValueSize(0, bad), E_FAIL);
    EXPECT_EQ(rs->GetBinaryValue(0, bad, buffer, 4, &copied), E_FAIL);
    // A bad column leaves the byte count untouched, so the caller's 9 survives.
    EXPECT_EQ(copied, 9);
    EXPECT_EQ(rs->HasBinaryValue(0, bad), nullptr);
    // Column 2 exists but is binary; the column's type is checked as well as its index.
    EXPECT_EQ(rs->SetValueText(0, 2, "text into binary"), E_FAIL);
}

TEST(RecordSet, BinaryValuesOfASingleImageLiveInRowZero)
{
    Database db;
    MakeForm(db);
    IDBRecordSet* rs = db.records.Get();
    ASSERT_EQ(rs->InsertRecordSet(-1), S_OK);
    ASSERT_EQ(rs->InsertRows(-1, 4), S_OK);
    const char picture[] = "\x89PNG bytes";
    // The size includes the literal's closing zero byte: 1 + 9 + 1 = 11 bytes. It is written
    // through row 3 and must be found through any row.
    ASSERT_EQ(rs->SetBinaryValue(3, 2, picture, sizeof picture), S_OK);
    EXPECT_EQ(rs->GetBinaryValueSize(3, 2), static_cast<LONG>(sizeof picture));
    EXPECT_EQ(rs->GetBinaryValueSize(0, 2), static_cast<LONG>(sizeof picture));
    // Equal pointers show that both rows lead to one block, not to two blocks with equal bytes.
    EXPECT_EQ(rs->HasBinaryValue(0, 2), rs->HasBinaryValue(3, 2));
    char buffer[64] = {};
    LONG copied = 0;
    // A buffer smaller than the value is no failure: the first 4 of 11 bytes are copied and the
    // count says 4. GetBinaryValueSize tells whether something was cut off.
    ASSERT_EQ(rs->GetBinaryValue(1, 2, buffer, 4, &copied), S_OK);
    EXPECT_EQ(copied, 4);
    EXPECT_EQ(std::memcmp(buffer, picture, 4), 0);
    ASSERT_EQ(rs->GetBinaryValue(1, 2, buffer, sizeof buffer, &copied), S_OK);
    EXPECT_EQ(copied, static_cast<LONG>(sizeof picture));
    EXPECT_EQ(rs->GetBinaryValue(1, 0, buffer, sizeof buffer, &copied), E_FAIL); // a text column
    // On a text column the size is 0, not an error, although GetBinaryValue on the same cell
    // fails.
    EXPECT_EQ(rs->GetBinaryValueSize(1, 0), 0);
    ASSERT_EQ(rs->SetBinaryValue(0, 2, picture, 0), S_OK); // size 0 empties
    EXPECT_EQ(rs->GetBinaryValueSize(0, 2), 0);
    EXPECT_EQ(rs->HasBinaryValue(0, 2), nullptr);
}

TEST(RecordSet, DefaultTextsStartEveryNewRow)
{
    Database db;
    AddColumns(db, {{0, 1, 0, "City"}, {0, 2, 1, "Qty"}});
    // The default is set on column (2,1) before any row exists; each row inserted later starts
    // with it, here checked on the last of three.
    ASSERT_EQ(db->SetColumnText(2, 1, "1"), S_OK);
    IDBRecordSet* rs = db.records.Get();
    ASSERT_EQ(rs->InsertRecordSet(-1), S_OK);
    ASSERT_EQ(rs->InsertRows(-1, 3), S_OK);
    EXPECT_EQ(Text(rs, 2, 1), "1");
    EXPECT_EQ(Text(rs, 2, 0), "");
}

// Columns (1,0) and (2,0) are joined, so they share one value slot. A mark belongs to a row and
// slot, and collecting turns it into one entry for each column of that slot.
TEST(RecordSet, ChangeMarksListEveryColumnOfAChangedSlot)
{
    Database db;
    ASSERT_EQ(db->Open(0), S_OK);
    ASSERT_EQ(db->AddColumn(0, 1, 0, "Total"), S_OK);
    ASSERT_EQ(db->AddColumn(0, 2, 0, "Sum"), S_OK);
    ASSERT_EQ(db->AddColumn(0, 3, 1, "Cell"), S_OK);
    ASSERT_EQ(db->JoinColumnGroup(1, 0, 2, 0), S_OK); // Sum represents the slot
    ASSERT_EQ(db->Open(1), S_OK);
    IDBRecordSet* rs = db.records.Get();
    ASSERT_EQ(rs->InsertRecordSet(-1), S_OK);
    ASSERT_EQ(rs->InsertRows(-1, 2), S_OK);
    ASSERT_EQ(rs->SetValueText(0, 0, "untracked"), S_OK);
    // The write above came before tracking was on, so it left no mark.
    EXPECT_EQ(rs->CollectChangedCells(), 0);

    ASSERT_EQ(rs->SetTrackChanges(1), S_OK);
    ASSERT_EQ(rs->SetValueText(0, 0, "untracked"), S_OK); // an equal text marks too
    ASSERT_EQ(rs->SetValueText(0, 0, "again"), S_OK);
    ASSERT_EQ(rs->SetValueText(1, 2, "cell"), S_OK);
    // Two writes to the joined slot of row 0 leave one mark, listed for its two columns; the cell
    // in row 1 adds one more: 2 + 1 = 3.
    ASSERT_EQ(rs->CollectChangedCells(), 3);
    EXPECT_EQ(rs->GetChangedCellCount(), 3);
    // Entries are row, then both keys. Rows come in order, and within the joined slot the
    // representing column (2,0) comes before (1,0).
    const std::vector<std::array<LONG, 3>> expected = {{0, 2, 0}, {0, 1, 0}, {1, 3, 1}};
    for (LONG i = 0; i < 3; ++i) {
        LONG row, key1, key2;
        ASSERT_EQ(rs->GetChangedCell(i, &row, &key1, &key2), S_OK);
        EXPECT_EQ((std::array<LONG, 3>{row, key1, key2}), expected[i]) << i;
    }
    LONG row, key1, key2;
    EXPECT_EQ(rs->GetChangedCell(3, &row, &key1, &key2), E_FAIL);
    EXPECT_EQ(key1, -1);

    // The collected list and the marks are kept apart. Clearing the list loses no change, since
    // collecting again rebuilds it from the marks; ResetChangeMarks drops the marks themselves.
    ASSERT_EQ(rs->ClearChangedCells(), S_OK);
    EXPECT_EQ(rs->GetChangedCellCount(), 0);
    EXPECT_EQ(rs->CollectChangedCells(), 3); // the marks stay
    ASSERT_EQ(rs->ResetChangeMarks(), S_OK);
    EXPECT_EQ(rs->CollectChangedCells(), 0);
}

TEST(RecordSet, DuplicateCopiesRowsButNotTheHeader)
{
    Database db;
    MakeForm(db);
    IDBRecordSet* rs = db.records.Get();
    // Without a current record set there is nothing to copy.
    EXPECT_EQ(rs->DuplicateRecordSet(), E_FAIL);
    ASSERT_EQ(rs->InsertRecordSet(-1), S_OK);
    ASSERT_EQ(rs->DuplicateRecordSet(), S_OK); // no rows: an empty copy
    EXPECT_EQ(rs->GetRecordSetCount(), 2);
    EXPECT_EQ(rs->GetRowCount(), 0);

    ASSERT_EQ(rs->InsertRows(-1, 2), S_OK);
    ASSERT_EQ(rs->SetValueText(1, 1, "row 1"), S_OK);
    ASSERT_EQ(rs->SetBinaryValue(0, 2, "img", 3), S_OK);
    const RecordSetHeader header{4, 1};
    ASSERT_EQ(rs->SetRecordSetHeader(&header), S_OK);
    // Copies current set 1 with its rows and makes the copy, index 2, current.
    ASSERT_EQ(rs->DuplicateRecordSet(), S_OK);
    EXPECT_EQ(rs->GetCurrentRecordSet(), 2);
    EXPECT_EQ(Text(rs, 1, 1), "row 1");
    const void* copy = rs->HasBinaryValue(0, 2);
    ASSERT_EQ(rs->SetCurrentRecordSet(1), S_OK);
    EXPECT_NE(rs->HasBinaryValue(0, 2), copy); // its own block
    ASSERT_EQ(rs->SetCurrentRecordSet(2), S_OK);
    RecordSetHeader got{};
    ASSERT_EQ(rs->GetRecordSetHeader(&got), S_OK);
    // The source's header held 4 and the copy starts at 0, so a caller that needs the header has
    // to set it again.
    EXPECT_EQ(got.repeatedPageCount, 0);
}

TEST(RecordSet, ComponentIsCreatedByProgIdAndAnswersBothInterfaces)
{
    plat::com::RegisterInProcessClass(CLSID_VlxDB, kVlxDBProgId, &plat::com::CreateObject<CVlxDB>);
    plat::ComPtr<IUnknown> unknown;
    ASSERT_EQ(plat::com::CreateInstanceByProgId(kVlxDBProgId, IID_IUnknown, unknown.PutVoid()), S_OK);
    auto structure = unknown.As<IDBStructure>(IID_IDBStructure);
    auto records = unknown.As<IDBRecordSet>(IID_IDBRecordSet);
    ASSERT_TRUE(structure);
    ASSERT_TRUE(records);
    auto back = records.As<IUnknown>(IID_IUnknown);
    // COM identity: asking any interface of an object for IUnknown gives the same pointer, which
    // is how two interface pointers are found to belong to one object.
    EXPECT_EQ(back.Get(), unknown.Get());
    plat::com::UnregisterInProcessClass(CLSID_VlxDB);
}

TEST(RecordSet, LibrariesServeTheirClassesThroughTheRuntime)
{
    plat::ComPtr<IDBRecordSet> records;
    // Nothing is registered in this test; the class has to be found by its ProgID through the
    // runtime.
    ASSERT_EQ(plat::com::CreateInstanceByProgId(kVlxDBProgId, IID_IDBRecordSet, records.PutVoid()), S_OK);
    ASSERT_EQ(records->Open(1), S_OK);
    EXPECT_EQ(records->IsOpen(), 1);
    plat::ComPtr<IUnknown> query;
    EXPECT_EQ(plat::com::CreateInstanceByProgId("Karvatek.QueryComponent", IID_IUnknown, query.PutVoid()), S_OK);
    plat::ComPtr<IUnknown> app;
    // This ProgID must not yield an object, so the test also notices a runtime that answers every
    // name.
    EXPECT_NE(plat::com::CreateInstanceByProgId("Karvatek.SkyvAppComponent.1", IID_IUnknown, app.PutVoid()), S_OK);
}

TEST(RecordSet, ShowDataDialogNeedsAnOpenDatabaseWithColumnsAndRestoresTheCurrentSet)
{
    Database db;
    // No columns have been added and Open has not been called, so the request fails before any
    // dialog runs.
    EXPECT_EQ(db.records->ShowDataDialog(), E_FAIL);
    MakeForm(db);
    ASSERT_EQ(db.records->InsertRecordSet(-1), S_OK);
    ASSERT_EQ(db.records->InsertRecordSet(-1), S_OK);
    ASSERT_EQ(db.records->SetCurrentRecordSet(0), S_OK);
    dbtest::DialogScript script;
    // The script stands in for the dialog and gets the database itself, so what it changes is seen
    // by the caller afterwards.
    script.showData = [](CVlxDB& shown) {
        shown.SetCurrentRecordSet(1); // browsing moves the current record set
        return int{plat::IDOK};
    };
    EXPECT_EQ(db.records->ShowDataDialog(), S_OK);
    // The script left set 1 current; ShowDataDialog puts back set 0, which was current before the
    // call, even though the dialog ended with OK.
    EXPECT_EQ(db.records->GetCurrentRecordSet(), 0);
}
