// Import from database files and query files, merging, and filling from a query.
#include "database/tests/TestDatabase.h"
#include "database/tests/TestDialogs.h"

#include "platform/com/ComPtr.h"
#include "platform/com/Runtime.h"
#include "platform/registry/Registry.h"
#include "services/query/api/IQueryComponent.h"
#include "platform/tests/TestSupport.h"

#include <cstdlib>

#include <sqlite3.h>

using dbtest::AddColumns;
using dbtest::Database;
using dbtest::DialogScript;
using dbtest::LastError;
using dbtest::Text;

namespace {

// A target form: 0 single text "Customer" (1,0), 1 table column "Item" (2,1).
void MakeTarget(Database& db, int recordSets)
{
    // The keys 1 and 2 and both names differ from those in the source file, so data can only
    // arrive through the links that a test sets.
    AddColumns(db, {{0, 1, 0, "Customer"}, {0, 2, 1, "Item"}});
    for (int i = 0; i < recordSets; ++i) {
        ASSERT_EQ(db.records->InsertRecordSet(-1), S_OK);
        ASSERT_EQ(db.records->InsertRows(-1, 1), S_OK);
        // Inserting a record set makes it the current one, so these calls fill the set just added.
        // The number in the text shows later which of the old sets survived and where it went.
        ASSERT_EQ(db.records->SetValueText(0, 0, ("old " + std::to_string(i)).c_str()), S_OK);
    }
}

// A database file of two record sets of three rows each; its fields "Name" (single)
// and "Thing" (table column).
std::string MakeSourceFile()
{
    Database source;
    AddColumns(source, {{0, 7, 0, "Name"}, {0, 8, 3, "Thing"}});
    for (int set = 0; set < 2; ++set) {
        EXPECT_EQ(source.records->InsertRecordSet(-1), S_OK);
        EXPECT_EQ(source.records->InsertRows(-1, 3), S_OK);
        for (int r = 0; r < 3; ++r) {
            // The first digit is the record set and the second the row: "thing12" comes from row 2
            // of record set 1.
            const std::string suffix = std::to_string(set) + std::to_string(r);
            // Every row of the single field holds its own text; only row 0 counts.
            source.object->RecordSets()[set].rows[r].SetText(0, ("name" + suffix).c_str());
            EXPECT_EQ(source.records->SetValueText(r, 1, ("thing" + suffix).c_str()), S_OK);
        }
    }
    const std::string path = vlxtest::MakeTempDir() + "/source.kvd";
    EXPECT_EQ(source.records->SaveFile(path.c_str()), S_OK);
    return path;
}

// Links Customer <- Name and Item <- Thing, with the option and range given.
std::function<int(ImportDialogData&)> LinkAll(int option, int first = 0, int count = -1)
{
    // Captures by value because the handler is called long after this function has returned.
    return [=](ImportDialogData& d) {
        EXPECT_EQ(d.sourceNames, (std::vector<std::string>{"Name", "Thing"}));
        (*d.links)[0].sourceIndex = 0;
        (*d.links)[1].sourceIndex = 1;
        d.option = option;
        d.first = first;
        // A negative count leaves the number that the import flow put there, which covers the
        // whole source when starting at 0.
        if (count >= 0) d.count = count;
        return int{plat::IDOK};
    };
}

std::string MakeSqliteDatabase(const std::string& folder)
{
    const std::string path = folder + "/people.db";
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // The group values run A, A, B, A. The late A tells grouping by change of value, which gives
    // three groups, from collecting equal values, which would give two.
    EXPECT_EQ(sqlite3_exec(db,
                           "CREATE TABLE people(grp TEXT, name TEXT, item TEXT, photo BLOB);"
                           "INSERT INTO people VALUES('A','Ann','pen',x'01'),('A','Ann2','ink',NULL),"
                           "('B','Bob','cup',NULL),('A','Al','hat',NULL);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    return path;
}

std::string MakeQueryFile(const std::string& folder, const std::string& statement)
{
    const std::string path = folder + "/people.sfq";
    // The first line names the database without a folder, so the query file has to lie in the same
    // folder as people.db. The statement follows on the next line.
    vlxtest::WriteFileBytes(path, "people.db\n" + statement + "\n");
    return path;
}

} // namespace

TEST(ImportDatabaseFile, InsertBeforeCurrentKeepsOrderAndTakesRowZeroForSingleFields)
{
    const std::string source = MakeSourceFile();
    Database db;
    MakeTarget(db, 5);
    // With record set 2 current, the two imported ones take positions 2 and 3 in their source
    // order, and "old 2" moves to 4. That makes 5 + 2 = 7 in all.
    ASSERT_EQ(db.records->SetCurrentRecordSet(2), S_OK);
    DialogScript script;
    script.file = DialogScript::Choose(source);
    script.import = LinkAll(1);
    LONG mode = -1;
    ASSERT_EQ(db.records->ImportData("", &mode), S_OK);
    // The caller gets back the option chosen in the dialog, here 1 for insert.
    EXPECT_EQ(mode, 1);
    IDBRecordSet* rs = db.records.Get();
    ASSERT_EQ(rs->GetRecordSetCount(), 7);
    EXPECT_EQ(rs->GetCurrentRecordSet(), 3); // the last one inserted
    for (LONG set : {2, 3}) {
        ASSERT_EQ(rs->SetCurrentRecordSet(set), S_OK);
        const std::string s = std::to_string(set - 2);
        EXPECT_EQ(rs->GetRowCount(), 3);
        // Row 2 of a single field shows the value of row 0. The source holds "name02" in that row,
        // which must not come through.
        EXPECT_EQ(Text(rs, 2, 0), "name" + s + "0"); // row 0 of the source only
        for (LONG r = 0; r < 3; ++r) EXPECT_EQ(Text(rs, r, 1), "thing" + s + std::to_string(r));
    }
    ASSERT_EQ(rs->SetCurrentRecordSet(4), S_OK);
    EXPECT_EQ(Text(rs, 0, 0), "old 2");
    const auto messages = vlxtest::TakeShownMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Successfully imported 2 recordset(s).");
}

TEST(ImportDatabaseFile, ClearAllReplacesAndAFailedImportKeepsTheOldData)
{
    const std::string source = MakeSourceFile();
    Database db;
    MakeTarget(db, 2);
    DialogScript script;
    script.file = DialogScript::Choose(source);
    // Starts at index 1 and asks for five record sets, but the source has only indexes 0 and 1.
    // The message below counts from one, so the missing index 2 is reported as record set 3.
    script.import = LinkAll(2, 1, 5); // a range past the source's record sets
    LONG mode = -1;
    EXPECT_EQ(db.records->ImportData(nullptr, &mode), E_FAIL);
    // The chosen option is reported even though the import failed.
    EXPECT_EQ(mode, 2);
    // Clear all must not remove the old record sets until the new data has been read in full;
    // otherwise this failure would leave the database empty.
    ASSERT_EQ(db.records->GetRecordSetCount(), 2);
    ASSERT_EQ(db.records->SetCurrentRecordSet(1), S_OK);
    EXPECT_EQ(Text(db.records.Get(), 0, 0), "old 1");
    auto messages = vlxtest::TakeShownMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Import data from 'source.kvd' Error.");
    EXPECT_EQ(LastError(db).message, "Cannot import from 'source.kvd': the source has no record set 3");

    script.import = LinkAll(2, 1, 1);
    ASSERT_EQ(db.records->ImportData(nullptr, nullptr), S_OK);
    EXPECT_EQ(LastError(db).message, "");
    ASSERT_EQ(db.records->GetRecordSetCount(), 1);
    // The range takes just index 1 of the source, so the first row of its second record set is
    // what remains.
    EXPECT_EQ(Text(db.records.Get(), 0, 0), "name10");
}

TEST(ImportDatabaseFile, AppendFailureRemovesWhatWasInserted)
{
    const std::string source = MakeSourceFile();
    Database db;
    MakeTarget(db, 2);
    ASSERT_EQ(db.records->SetCurrentRecordSet(0), S_OK);
    DialogScript script;
    script.file = DialogScript::Choose(source);
    // Appending has no old data to put back, but whatever was added before the failure must go
    // again, and the current position must return to where it was.
    script.import = LinkAll(0, 0, 3); // the third record set does not exist
    EXPECT_EQ(db.records->ImportData(nullptr, nullptr), E_FAIL);
    EXPECT_EQ(db.records->GetRecordSetCount(), 2);
    EXPECT_EQ(db.records->GetCurrentRecordSet(), 0);
}

TEST(ImportDatabaseFile, CancelAndUnreadableSources)
{
    Database db;
    MakeTarget(db, 1);
    DialogScript script;
    // An unlikely starting value shows that cancelling really writes 0 instead of leaving the
    // variable alone.
    LONG mode = 5;
    EXPECT_EQ(db.records->ImportData("x", &mode), S_OK); // the file dialog is cancelled
    EXPECT_EQ(mode, 0);
    // The pointer for the option may be null when the caller does not need it.
    EXPECT_EQ(db.records->ImportData("x", nullptr), S_OK);

    const std::string bad = vlxtest::MakeTempDir() + "/bad.kvd";
    vlxtest::WriteFileBytes(bad, "not a database");
    script.file = DialogScript::Choose(bad);
    EXPECT_EQ(db.records->ImportData("", nullptr), E_FAIL);
    const auto messages = vlxtest::TakeShownMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Open Karvatekware database 'bad.kvd' error.");
    EXPECT_EQ(messages[0].style, plat::MB_OK | plat::MB_ICONEXCLAMATION);
    EXPECT_EQ(db.records->GetRecordSetCount(), 1);
    EXPECT_EQ(LastError(db).message,
              "Cannot import from 'bad.kvd': Not a database file: it does not start with a database file signature");
    // The position of the error is the start of the file, where the signature is expected.
    EXPECT_EQ(LastError(db).offset, 0);

    Database closed;
    // The handler still offers the unreadable file, yet the error is about the target, so the
    // target is checked before the source is read.
    EXPECT_EQ(closed.records->ImportData("", &mode), E_FAIL);
    EXPECT_EQ(LastError(closed).message, "Nothing to import into: the database is not open or has no columns");
}

TEST(ImportQueryFile, GroupingStartsARecordSetWhereTheValueChanges)
{
    const std::string folder = vlxtest::MakeTempDir();
    MakeSqliteDatabase(folder);
    // Sorting by rowid returns the records in the order of insertion, on which the expected groups
    // depend.
    const std::string query = MakeQueryFile(folder, "SELECT grp, name, item FROM people ORDER BY rowid");
    Database db;
    MakeTarget(db, 0);
    DialogScript script;
    script.file = DialogScript::Choose(query);
    script.import = [](ImportDialogData& d) {
        EXPECT_TRUE(d.queryFlag);
        EXPECT_EQ(d.total, 4);
        EXPECT_EQ(d.sourceNames, (std::vector<std::string>{"grp", "name", "item"}));
        (*d.links)[0].sourceIndex = 1;
        (*d.links)[1].sourceIndex = 2;
        d.groupBy = 1;
        // The grouping field is an index into the source fields. It need not be linked: grp
        // decides where record sets begin but is copied nowhere.
        d.groupField = 0;
        return int{plat::IDOK};
    };
    ASSERT_EQ(db.records->ImportData("", nullptr), S_OK);
    IDBRecordSet* rs = db.records.Get();
    ASSERT_EQ(rs->GetRecordSetCount(), 3);
    // Records 0 and 1 share group A and become two rows, B starts the second record set, and the A
    // after it starts a third instead of joining the first.
    const std::vector<std::vector<std::string>> items = {{"pen", "ink"}, {"cup"}, {"hat"}};
    const std::vector<std::string> names = {"Ann", "Bob", "Al"};
    for (LONG set = 0; set < 3; ++set) {
        ASSERT_EQ(rs->SetCurrentRecordSet(set), S_OK);
        ASSERT_EQ(rs->GetRowCount(), static_cast<LONG>(items[set].size()));
        // The first group has the names Ann and Ann2, but a single field takes only the first
        // record's value, so Ann2 is dropped.
        EXPECT_EQ(Text(rs, 0, 0), names[set]); // from the first record of its record set
        for (size_t r = 0; r < items[set].size(); ++r) EXPECT_EQ(Text(rs, static_cast<LONG>(r), 1), items[set][r]);
    }
    EXPECT_EQ(vlxtest::TakeShownMessages().back().text, "Successfully imported 3 recordset(s).");
}

TEST(ImportQueryFile, RefusedStatementsAndMissingComponent)
{
    const std::string folder = vlxtest::MakeTempDir();
    MakeSqliteDatabase(folder);
    Database db;
    MakeTarget(db, 1);
    DialogScript script;
    // These links expect the fields Name and Thing, so the handler would report an error if it
    // ran; each import here has to fail before the import dialog opens.
    script.import = LinkAll(0);
    script.file = DialogScript::Choose(MakeQueryFile(folder, "DELETE FROM people"));
    {
        // Without the query component's class keys the import fails quietly.
        const std::string keys = plat::ClassKeysFile();
        // Points the class keys at a file that does not exist. The locations must be reset after
        // each change of the variable, or the earlier ones would stay in use.
        setenv("VLX_CLASS_KEYS_FILE", (vlxtest::MakeTempDir() + "/none.ini").c_str(), 1);
        plat::ResetRegistryLocations();
        EXPECT_EQ(db.records->ImportData("", nullptr), E_FAIL);
        // Puts the former location back; the imports below need the query component again, and so
        // may later tests in the same process.
        setenv("VLX_CLASS_KEYS_FILE", keys.c_str(), 1);
        plat::ResetRegistryLocations();
        EXPECT_TRUE(vlxtest::TakeShownMessages().empty());
        // No message box appears, but the reason is still kept as the last error for the caller to
        // read.
        EXPECT_EQ(LastError(db).message, "Cannot import from 'people.sfq': the query component is not available");
    }

    EXPECT_EQ(db.records->ImportData("", nullptr), E_FAIL);
    auto messages = vlxtest::TakeShownMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Open Sifton file 'people.sfq' error.");
    // The query component's own reason comes through.
    EXPECT_EQ(LastError(db).message,
              "Cannot import from 'people.sfq': Only a single read-only SELECT statement is run");
    // The statement is a permitted SELECT, but its value of 900000000 bytes is far above the limit
    // of 16777216, which is 16 * 1024 * 1024.
    script.file = DialogScript::Choose(MakeQueryFile(folder, "SELECT zeroblob(900000000) FROM people"));
    EXPECT_EQ(db.records->ImportData("", nullptr), E_FAIL);
    EXPECT_EQ(LastError(db).message,
              "Cannot import from 'people.sfq': A value of the query is larger than 16777216 bytes");
    vlxtest::TakeShownMessages();
    // Opens the data directly through SQLite, not through the component under test. Four records
    // left show that the DELETE was refused before it could run.
    sqlite3* check = nullptr;
    ASSERT_EQ(sqlite3_open((folder + "/people.db").c_str(), &check), SQLITE_OK);
    sqlite3_stmt* count = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(check, "SELECT COUNT(*) FROM people", -1, &count, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(count), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(count, 0), 4);
    sqlite3_finalize(count);
    sqlite3_close(check);
    EXPECT_EQ(db.records->GetRecordSetCount(), 1);
}

TEST(Merge, CopiesByKeyThenByNameAndKeepsHeaders)
{
    Database source;
    // Customer has key 1 on both sides and matches by key. Item has key 50 here and 2 in the
    // target, so only the name can match it. Customer2 has no counterpart.
    AddColumns(source, {{0, 1, 0, "Customer"}, {0, 50, 1, "Item"}, {1, 60, 0, "Customer2"}});
    ASSERT_EQ(source.records->InsertRecordSet(-1), S_OK);
    ASSERT_EQ(source.records->InsertRows(-1, 2), S_OK);
    ASSERT_EQ(source.records->SetValueText(0, 0, "Ada"), S_OK);
    ASSERT_EQ(source.records->SetValueText(1, 1, "second item"), S_OK);
    const RecordSetHeader header{3, 1};
    ASSERT_EQ(source.records->SetRecordSetHeader(&header), S_OK);
    // This record set stays without rows, so the count of 2 below shows that empty ones are taken
    // over as well.
    ASSERT_EQ(source.records->InsertRecordSet(-1), S_OK);
    ASSERT_EQ(source.records->SetCurrentRecordSet(0), S_OK);

    Database db;
    MakeTarget(db, 3);
    ASSERT_EQ(db.records->MergeFrom(source.records.Get()), S_OK);
    IDBRecordSet* rs = db.records.Get();
    // The target had three record sets and ends with the source's two: merging replaces them and
    // does not append.
    ASSERT_EQ(rs->GetRecordSetCount(), 2);
    ASSERT_EQ(rs->SetCurrentRecordSet(0), S_OK);
    EXPECT_EQ(Text(rs, 0, 0), "Ada");
    EXPECT_EQ(Text(rs, 1, 1), "second item"); // "Item" matched by name
    RecordSetHeader got{};
    ASSERT_EQ(rs->GetRecordSetHeader(&got), S_OK);
    EXPECT_EQ(got.repeatedPageCount, 3);
    // Reading through the source must leave its current record set as it was.
    EXPECT_EQ(source.records->GetCurrentRecordSet(), 0);

    // A different interface of the same object is passed, so the merge has to recognise the object
    // itself and cannot rely on comparing interface pointers. Replacing a database with its own
    // contents could otherwise clear it first.
    ASSERT_EQ(db.records->MergeFrom(db.structure.Get()), S_OK); // into itself: nothing changes
    EXPECT_EQ(rs->GetRecordSetCount(), 2);
    ASSERT_EQ(source->Open(0), S_OK); // a closed source has no record sets: all are replaced by none
    ASSERT_EQ(db.records->MergeFrom(source.records.Get()), S_OK);
    EXPECT_EQ(rs->GetRecordSetCount(), 0);
    // The source may be closed, but the target may not: with no open database to fill, merging
    // fails.
    ASSERT_EQ(db->Open(0), S_OK);
    EXPECT_EQ(db.records->MergeFrom(source.records.Get()), E_FAIL);
}

TEST(ImportFromQuery, LinksFillRecordSetsGroupedByAField)
{
    const std::string folder = vlxtest::MakeTempDir();
    MakeSqliteDatabase(folder);
    plat::ComPtr<IQueryComponent> query;
    ASSERT_EQ(plat::com::CreateInstanceByProgId(kQueryComponentProgId, IID_IQueryComponent, query.PutVoid()), S_OK);
    // The base folder has to be set before the query is opened, because the query text names
    // people.db without a folder.
    ASSERT_EQ(query->SetBaseFolder(folder.c_str()), 0);
    ASSERT_EQ(query->OpenQueryFile("people.db\nSELECT grp, name, item, photo FROM people ORDER BY rowid"), 0);
    ASSERT_EQ(query->RunQuery(0, 1), 0);

    Database db;
    MakeTarget(db, 1);
    // The first two numbers identify the target column and the third the query field: Customer
    // takes field 1 and Item field 2. The last two links name a column that does not exist and a
    // field beyond the four selected; they are skipped without failing the import.
    const QueryLink links[] = {{1, 0, 1, 0}, {2, 1, 2, 0}, {9, 9, 0, 0}, {2, 1, 17, 0}};
    // With a link count of 0 the call succeeds and the existing record set stays.
    EXPECT_EQ(db.records->ImportFromQuery(query.Get(), links, 0, -1), S_OK);
    EXPECT_EQ(db.records->GetRecordSetCount(), 1);
    ASSERT_EQ(db.records->ImportFromQuery(query.Get(), links, 4, 0), S_OK);
    // Grouping by field 0 gives three record sets. The one from before is gone, since adding to it
    // would have made four.
    ASSERT_EQ(db.records->GetRecordSetCount(), 3);
    ASSERT_EQ(db.records->SetCurrentRecordSet(0), S_OK);
    EXPECT_EQ(db.records->GetRowCount(), 2);
    // The second link to Item names field 17, yet the text from field 2 is still there, so a
    // skipped link does not blank out its column.
    EXPECT_EQ(Text(db.records.Get(), 1, 1), "ink");
    // Without a grouping field each of the four records becomes a record set of its own, again
    // replacing what was there.
    ASSERT_EQ(db.records->ImportFromQuery(query.Get(), links, 4, -1), S_OK); // no grouping
    EXPECT_EQ(db.records->GetRecordSetCount(), 4);
    // The object passed does not offer the query interface, so the call fails before the four
    // record sets are touched.
    EXPECT_EQ(db.records->ImportFromQuery(db.structure.Get(), links, 4, -1), E_FAIL); // not a query
    EXPECT_EQ(LastError(db).message, "The object given is not a query component");
    EXPECT_EQ(db.records->GetRecordSetCount(), 4);
}
