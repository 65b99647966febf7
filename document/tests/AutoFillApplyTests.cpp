// Applying auto-fill definitions: the picked value fills the linked fields of the same
// record from a value list, a typed-in table, an SQLite query or an internal database file.
#include "document/tests/ComponentTestSupport.h"

#include "common/AutoFillBase.h"
#include "common/ComponentCreation.h"
#include "common/VlxLayerBase.h"
#include "common/VlxObjectBase.h"
#include "common/VlxPageBase.h"
#include "database/api/IDBRecordSet.h"
#include "database/api/IDBStructure.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/ShapewellClasses.h"
#include "platform/tests/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <string>

using formtest::Document;
using formtest::kTextColumn;

namespace {

// Three edit fields 21, 22, 23 on one page, each with its own database column, and an
// open database of one record.
class ApplyAutoFill : public ::testing::Test {
protected:
    // The order matters: the database must exist before its two interfaces can be fetched, columns
    // are added while it is closed, and the record is inserted once it is open.
    void SetUp() override
    {
        ASSERT_EQ(doc->CreateDatabase(), S_OK);
        doc->GetDBComponent(&structure);
        doc->GetDBRecordSet(&records);
        structure->Open(kDBStateClosed);
        CVlxPageBase* page = doc.AddPage();
        for (LONG id : {21, 22, 23}) {
            ASSERT_EQ(structure->AddColumn(kTextColumn, id, 0, ("F" + std::to_string(id)).c_str()), S_OK);
            CVlxObjectBase* made = nullptr;
            ASSERT_EQ(doc->CreateObject(&made, kKindEdit), S_OK);
            page->GetLayerList()->front()->GetObjectList()->push_back(made);
            // The object's identifier equals the first key of its column, with 0 as the second
            // key. That match alone ties field 21 to column (21, 0).
            made->Core()->SetId(id);
            fields[id] = made->Core();
        }
        ASSERT_EQ(records->Open(kDBStateOpen), S_OK);
        ASSERT_EQ(records->InsertRecordSet(-1), S_OK);
        ASSERT_EQ(records->InsertRows(0, 1), S_OK);
    }

    // A definition of the kind over fields 21, 22, 23 (linked), added to the document.
    CAutoFillBase* Define(int32_t mode)
    {
        // The pointer is handed to the document and not deleted here. Tests go on changing the
        // returned definition, its mode, paths and table cells, and expect ApplyAutoFill to see
        // those changes.
        auto* definition = new CAutoFillBase;
        definition->Header().mode = mode;
        for (int32_t id : {21, 22, 23}) {
            AutoFillField entry;
            entry.linked = 1;
            entry.key1 = id;
            // One entry serves several kinds of source. Field 22, for example, gets query column 1
            // and data key (7, 2), which is the second column MakeDatabaseFile creates.
            entry.queryFieldId = id - 21;
            entry.dataKey1 = 7;
            entry.dataKey2 = id - 20;
            definition->Fields().push_back(entry);
        }
        // An EXPECT is used because the ASSERT macros return without a value, which does not
        // compile in a function that returns a pointer.
        EXPECT_EQ(doc->AddAutoFill(definition), S_OK);
        return definition;
    }

    // Reads row 0 straight from the record set, so the checks do not depend on the document's own
    // field reading.
    std::string Value(LONG id)
    {
        std::string text;
        records->GetValueText(0, records->FindColumnByKey(id, 0), &text);
        return text;
    }
    std::vector<std::string> Values() { return {Value(21), Value(22), Value(23)}; }

    Document doc;
    IDBStructure* structure = nullptr;
    IDBRecordSet* records = nullptr;
    std::map<LONG, IObjComponent*> fields;
};

using Texts = std::vector<std::string>;

TEST_F(ApplyAutoFill, ValueListWritesTheValueIntoEveryLinkedFieldAndIdsFollowEachOther)
{
    const CAutoFillBase* first = Define(kAutoFillSameValue);
    const CAutoFillBase* second = Define(kAutoFillSameValue);
    EXPECT_EQ(second->Header().id, first->Header().id + 1);
    // The source is the middle field, so the result shows that linked fields both before and after
    // it are filled.
    EXPECT_EQ(doc->ApplyAutoFill(fields[22], "same", first->Header().id), S_OK);
    EXPECT_EQ(Values(), (Texts{"same", "same", "same"}));
}

TEST_F(ApplyAutoFill, TableFillsFromTheMatchingRowOrOnlyTheSourceField)
{
    CAutoFillBase* definition = Define(kAutoFillTable);
    CAutoFillTable& table = definition->Table();
    table.SetColumnCount(2); // shorter than the field list: field 23 has no cell
    for (const Texts& row : {Texts{"a", "apple"}, Texts{"b", "berry"}, Texts{"b", "second"}}) {
        table.AddRow();
        table.SetCell(table.GetRowCount() - 1, 0, row[0]);
        // AddRow comes first in the loop, so the new row's index is the count less one: 0, 1, then
        // 2.
        table.SetCell(table.GetRowCount() - 1, 1, row[1]);
    }
    const LONG id = definition->Header().id;
    // Field 21 is the first entry, so "b" is looked up in column 0. Rows 1 and 2 both match and
    // the first wins, giving "berry" rather than "second".
    EXPECT_EQ(doc->ApplyAutoFill(fields[21], "b", id), S_OK);
    EXPECT_EQ(Values(), (Texts{"b", "berry", ""}));
    EXPECT_EQ(doc->ApplyAutoFill(fields[21], "B", id), S_OK); // case matters: no row
    EXPECT_EQ(Values(), (Texts{"B", "berry", ""}));
    // The source's place in the field list picks the column searched: field 22 looks in column 1,
    // finds "apple" in row 0, and field 21 receives "a" from the same row.
    EXPECT_EQ(doc->ApplyAutoFill(fields[22], "apple", id), S_OK);
    EXPECT_EQ(Values(), (Texts{"a", "apple", ""}));
}

TEST_F(ApplyAutoFill, NothingStoredIsAFailure)
{
    EXPECT_EQ(doc->ApplyAutoFill(nullptr, "x", 1), E_FAIL);
    EXPECT_EQ(doc->ApplyAutoFill(fields[21], "x", 99), E_FAIL); // no definition
    CAutoFillBase* odd = Define(kAutoFillSameValue);
    // A mode that no kind of filling handles fails outright, without even writing the source
    // field.
    odd->Header().mode = 4;
    EXPECT_EQ(doc->ApplyAutoFill(fields[21], "x", odd->Header().id), E_FAIL);
    CAutoFillBase* query = Define(kAutoFillQueryFile);
    std::strcpy(query->Header().queryPath, "/nonexistent/folder/q.qry");
    EXPECT_EQ(doc->ApplyAutoFill(fields[21], "x", query->Header().id), E_FAIL);
    const CAutoFillBase* list = Define(kAutoFillSameValue);
    records->Open(kDBStateClosed);
    EXPECT_EQ(doc->ApplyAutoFill(fields[21], "x", list->Header().id), E_FAIL);
    // Reopened so that the values can be read again; the check below then covers all the failed
    // calls above at once.
    records->Open(kDBStateOpen);
    EXPECT_EQ(Values(), (Texts{"", "", ""}));
}

TEST_F(ApplyAutoFill, QueryFillsTheLinkedFieldsFromTheMatchingRow)
{
    const std::string folder = vlxtest::MakeTempDir();
    // Needs the sqlite3 command-line tool on the path. The folder is in single quotes for the
    // shell, so a space in it does no harm.
    const std::string command = "sqlite3 '" + folder +
                                "/people.db' \"CREATE TABLE p(name TEXT, city TEXT, zip TEXT);"
                                "INSERT INTO p VALUES('ann','Oslo','0150'),('bob','Rome','00100');\"";
    ASSERT_EQ(std::system(command.c_str()), 0);
    // The first line names the database without a folder, the second is the query. The stream is a
    // temporary that closes at the end of this statement, so the file is complete before it is
    // read.
    std::ofstream(folder + "/people.qry") << "people.db\nSELECT name, city, zip FROM p ORDER BY name\n";
    CAutoFillBase* definition = Define(kAutoFillQueryFile);
    std::strcpy(definition->Header().queryPath, (folder + "/people.qry").c_str());
    definition->Fields()[2].queryFieldId = 9; // no such column: field 23 is left alone

    EXPECT_EQ(doc->ApplyAutoFill(fields[21], "bob", definition->Header().id), S_OK);
    EXPECT_EQ(Values(), (Texts{"bob", "Rome", ""}));
    // No row has "carl", so the source field alone changes and "Rome" remains from the previous
    // fill. The call still succeeds.
    EXPECT_EQ(doc->ApplyAutoFill(fields[21], "carl", definition->Header().id), S_OK);
    EXPECT_EQ(Values(), (Texts{"carl", "Rome", ""}));
}

// A database file of two record sets whose table columns (7,1), (7,2), (7,3) hold rows.
std::string MakeDatabaseFile(const std::vector<std::vector<Texts>>& recordSets)
{
    plat::ComPtr<IUnknown> component;
    EXPECT_EQ(CreateInternalDBComponent(component.Put()), S_OK);
    plat::ComPtr<IDBStructure> structure;
    plat::ComPtr<IDBRecordSet> records;
    component->QueryInterface(IID_IDBStructure, structure.PutVoid());
    component->QueryInterface(IID_IDBRecordSet, records.PutVoid());
    structure->Open(kDBStateClosed);
    // Column keys run from 1 to 3, but SetValueText below takes positions from 0 to 2: key (7, 1)
    // is position 0.
    for (LONG column = 1; column <= 3; ++column)
        EXPECT_EQ(structure->AddColumn(kTextColumn, 7, column, ("C" + std::to_string(column)).c_str()), S_OK);
    records->Open(kDBStateOpen);
    for (const auto& rows : recordSets) {
        // Passing -1 puts the new set after the existing ones, and the row calls that follow work
        // on it. The first element of the argument thus becomes record set 0.
        records->InsertRecordSet(-1);
        records->InsertRows(0, static_cast<LONG>(rows.size()));
        for (size_t row = 0; row < rows.size(); ++row)
            for (LONG column = 0; column < 3; ++column)
                EXPECT_EQ(records->SetValueText(static_cast<LONG>(row), column, rows[row][column].c_str()), S_OK);
    }
    const std::string path = vlxtest::MakeTempDir() + "/source.kvd";
    EXPECT_EQ(records->SaveFile(path.c_str()), S_OK);
    return path;
}

TEST_F(ApplyAutoFill, DatabaseFileTakesTheLastRecordSetHoldingTheValue)
{
    const std::string path =
        MakeDatabaseFile({{Texts{"k", "first", "x"}}, {Texts{"j", "no", "no"}, Texts{"k", "last", "y"}}});
    CAutoFillBase* definition = Define(kAutoFillDatabaseFile);
    std::strcpy(definition->Header().databasePath, path.c_str());
    const LONG id = definition->Header().id;

    // With -1 the search covers all the record sets. "k" stands in set 0 and in row 1 of set 1,
    // and the later set wins; an index of 0 or more limits the search to that set.
    definition->Header().recordSetIndex = -1;
    EXPECT_EQ(doc->ApplyAutoFill(fields[21], "k", id), S_OK);
    EXPECT_EQ(Values(), (Texts{"k", "last", "y"}));
    definition->Header().recordSetIndex = 0;
    EXPECT_EQ(doc->ApplyAutoFill(fields[21], "k", id), S_OK);
    EXPECT_EQ(Values(), (Texts{"k", "first", "x"}));
    definition->Header().recordSetIndex = 0; // "j" only in record set 1: the field alone
    EXPECT_EQ(doc->ApplyAutoFill(fields[21], "j", id), S_OK);
    EXPECT_EQ(Values(), (Texts{"j", "first", "x"}));
    // A missing database file still writes the source field and succeeds, whereas a missing query
    // file fails and writes nothing.
    std::strcpy(definition->Header().databasePath, "/nonexistent.kvd");
    EXPECT_EQ(doc->ApplyAutoFill(fields[22], "z", id), S_OK);
    EXPECT_EQ(Values(), (Texts{"j", "z", "x"}));
}

} // namespace
