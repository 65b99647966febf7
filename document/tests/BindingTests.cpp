// Field values kept in the document's database: each field reads and writes the column
// keyed by its identifiers, check boxes keep a whole number, writes need an open
// database, and the document's repeat maxima follow its pages.
#include "document/tests/ComponentTestSupport.h"

#include "common/VlxObjectBase.h"
#include "common/VlxPageBase.h"
#include "database/api/IDBRecordSet.h"
#include "database/api/IDBStructure.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/ShapewellClasses.h"
#include "platform/com/TaskMemory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

using formtest::Document;
using formtest::kBinaryColumn;
using formtest::kTextColumn;

namespace {

class Binding : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(doc->CreateDatabase(), S_OK);
        doc->GetDBComponent(&structure);
        doc->GetDBRecordSet(&records);
        ASSERT_TRUE(structure && records);
        structure->Open(kDBStateClosed);
    }

    // Columns are added while the database is closed; values need it open.
    void OpenDatabase()
    {
        ASSERT_EQ(records->Open(kDBStateOpen), S_OK);
        ASSERT_EQ(records->InsertRecordSet(-1), S_OK);
        ASSERT_EQ(records->InsertRows(0, 3), S_OK);
    }

    // Makes a field that is on no page; the identifier and the table number are enough to find its
    // column. A table of 0 means a free field.
    IObjComponent* Field(LONG kind, LONG id, LONG table = 0)
    {
        CVlxObjectBase* made = nullptr;
        EXPECT_EQ(doc->CreateObject(&made, kind), S_OK);
        // ASSERT macros cannot be used in a function that returns a value, so the failure is
        // recorded by hand and null returned.
        if (!made || !made->Core()) {
            ADD_FAILURE() << "no object of kind " << kind;
            return nullptr;
        }
        objects.emplace_back(made);
        made->Core()->SetId(id);
        made->Core()->SetParentTableId(table);
        return made->Core();
    }

    // The text arrives in a buffer the caller must free with TaskMemFree. Null becomes "<null>",
    // so a missing buffer cannot pass for an empty value.
    std::string Text(IObjComponent* field, LONG record)
    {
        char* text = nullptr;
        EXPECT_EQ(doc->GetFieldText(field, record, &text), S_OK);
        const std::string value = text ? text : "<null>";
        plat::TaskMemFree(text);
        return value;
    }

    Document doc;
    IDBStructure* structure = nullptr;
    IDBRecordSet* records = nullptr;
    // Declared after the document, so these objects are destroyed before it, while it still
    // exists.
    std::vector<std::unique_ptr<CVlxObjectBase>> objects;
};

TEST_F(Binding, FreeFieldAndTableCellWithOneIdentifierUseTheirOwnColumns)
{
    ASSERT_EQ(structure->AddColumn(kTextColumn, 21, 0, "Free"), S_OK);
    ASSERT_EQ(structure->AddColumn(kTextColumn, 3, 21, "Cell"), S_OK);
    structure->SetColumnMultiRow(3, 21, 1);
    OpenDatabase();
    // Both fields have identifier 21. The free one uses key (21, 0), while the one in table 3 uses
    // key (3, 21), so the table number comes first when there is one.
    IObjComponent* free = Field(10, 21);
    IObjComponent* cell = Field(10, 21, 3);

    ASSERT_EQ(doc->SetFieldText(free, 0, "free value"), S_OK);
    ASSERT_EQ(doc->SetFieldText(cell, 0, "cell value"), S_OK);
    EXPECT_EQ(Text(free, 0), "free value");
    EXPECT_EQ(Text(cell, 0), "cell value");
    std::string stored;
    records->GetValueText(0, records->FindColumnByKey(3, 21), &stored);
    EXPECT_EQ(stored, "cell value");
}

TEST_F(Binding, CheckBoxValuesAreWholeNumbers)
{
    ASSERT_EQ(structure->AddColumn(kTextColumn, 8, 0, "Check"), S_OK);
    OpenDatabase();
    IObjComponent* box = Field(kKindCheckBox, 8);
    EXPECT_EQ(Text(box, 0), "0"); // empty cell

    const LONG column = records->FindColumnByKey(8, 0);
    records->SetValueText(0, column, "1abc");
    // The leading number counts and the rest is dropped, on reading as here and on writing below,
    // where "-3 apples" is stored as "-3".
    EXPECT_EQ(Text(box, 0), "1");

    ASSERT_EQ(doc->SetFieldText(box, 0, "-3 apples"), S_OK);
    std::string stored;
    records->GetValueText(0, column, &stored);
    EXPECT_EQ(stored, "-3");
}

TEST_F(Binding, WritesNeedAnOpenDatabaseAndAColumn)
{
    ASSERT_EQ(structure->AddColumn(kTextColumn, 21, 0, "Name"), S_OK);
    ASSERT_EQ(structure->AddColumn(kBinaryColumn, 22, 0, "Photo"), S_OK);
    IObjComponent* name = Field(10, 21);
    IObjComponent* photo = Field(12, 22);
    // The array holds five bytes with the literal's closing zero; the call below passes 4 to leave
    // that one out.
    const char bytes[] = "\x01\x02\x00\x03";

    // Closed: nothing is written and the caller learns so.
    EXPECT_EQ(doc->SetFieldText(name, 0, "lost"), E_FAIL);
    EXPECT_EQ(doc->SetFieldBinary(photo, 0, bytes, 4), E_FAIL);

    OpenDatabase();
    EXPECT_EQ(Text(name, 0), "");
    EXPECT_EQ(doc->SetFieldText(Field(10, 99), 0, "no column"), E_FAIL);
    EXPECT_EQ(doc->SetFieldText(nullptr, 0, "no field"), E_FAIL);
    // Reading a field without a column succeeds with empty text, although writing to the same
    // field fails.
    EXPECT_EQ(Text(Field(10, 99), 0), "");
}

TEST_F(Binding, BinaryValuesAreCopiedOutWithTheirSize)
{
    ASSERT_EQ(structure->AddColumn(kBinaryColumn, 22, 0, "Photo"), S_OK);
    OpenDatabase();
    IObjComponent* photo = Field(12, 22);

    // Both variables start with junk, so the null and the 0 expected below prove that an empty
    // cell writes them instead of leaving them alone.
    void* data = reinterpret_cast<void*>(0x1);
    LONG size = 7;
    EXPECT_EQ(doc->GetFieldBinary(photo, 0, nullptr, &size), E_FAIL);
    ASSERT_EQ(doc->GetFieldBinary(photo, 0, &data, &size), S_OK);
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(size, 0);

    // Zero bytes stand inside and at the end, so a copy that stopped at the first zero would
    // return 1 byte instead of 5.
    const unsigned char bytes[] = {0x01, 0x00, 0xFF, 0x7F, 0x00};
    ASSERT_EQ(doc->SetFieldBinary(photo, 0, bytes, sizeof(bytes)), S_OK);
    ASSERT_EQ(doc->GetFieldBinary(photo, 0, &data, &size), S_OK);
    ASSERT_EQ(size, static_cast<LONG>(sizeof(bytes)));
    EXPECT_EQ(std::memcmp(data, bytes, sizeof(bytes)), 0);
    plat::TaskMemFree(data);
}

TEST_F(Binding, RepeatMaximaOfADocumentWithoutPagesAreZero)
{
    // The current setup is read first so that writing it back alters the repeat maxima alone. The
    // 0x55 fill makes them nonzero, so zeros afterwards can only come from the recount.
    DocSetupBlock setup{};
    doc->GetDocSetup(&setup);
    std::memset(setup.repeatMaxima, 0x55, sizeof(setup.repeatMaxima));
    doc->SetDocSetup(&setup);

    ASSERT_EQ(doc->UpdateRepeatCounts(), S_OK);
    doc->GetDocSetup(&setup);
    EXPECT_EQ(setup.repeatMaxima[0], 0);
    EXPECT_EQ(setup.repeatMaxima[1], 0);
    EXPECT_EQ(setup.repeatMaxima[2], 0);
}

// A page whose repeats are given; it records that the document asked it to recount.
class CountedPage : public CVlxPageBase {
public:
    // The two counts are fixed by the test, while the flag goes into the page's own record, where
    // the document looks for it.
    CountedPage(bool repeated, LONG extra, LONG data) : m_extra(extra), m_data(data)
    {
        GetRecord()->repeatFlag = repeated ? 1 : 0;
    }
    LONG GetExtraRepeats() override { return m_extra; }
    LONG GetDataRepeats() override { return m_data; }
    LONG GetRepeatCount() override { return m_extra + m_data; }
    void ResetExtraRepeats() override { ++resets; }
    void UpdateDataRepeats() override { ++updates; }
    int resets = 0;
    int updates = 0;

private:
    LONG m_extra;
    LONG m_data;
};

TEST_F(Binding, RepeatMaximaSeparatePagesWithAndWithoutTheRepeatFlag)
{
    VlxPageList* pages = nullptr;
    doc->GetPageList(&pages);
    // The pointer is kept besides the list entry so that the recount calls on this page can be
    // checked at the end.
    auto* plain = new CountedPage(false, 4, 2);
    pages->push_back(plain);
    pages->push_back(new CountedPage(true, 1, 7));
    pages->push_back(new CountedPage(true, 3, 5));
    pages->push_back(new CountedPage(false, 0, 1));

    ASSERT_EQ(doc->UpdateRepeatCounts(), S_OK);
    DocSetupBlock setup{};
    doc->GetDocSetup(&setup);
    // Each maximum is taken separately. Unflagged pages give 4+2=6 and 0+1=1, so 6. Flagged pages
    // have extras 1 and 3 and data repeats 7 and 5, so 3 and 7 come from different pages. Their
    // totals of 8 would show up here if the flag were ignored.
    EXPECT_EQ(setup.repeatMaxima[0], 6); // repeat count of pages without the flag
    EXPECT_EQ(setup.repeatMaxima[1], 3); // extra repeats of flagged pages
    EXPECT_EQ(setup.repeatMaxima[2], 7); // data repeats of flagged pages
    EXPECT_EQ(plain->updates, 1);
    EXPECT_EQ(plain->resets, 1);
}

} // namespace
