// Numbers typed into the cells of a table column that has no number format, as the user's
// language writes them: a total that a formula sums over the column counts each as the number
// it is, in the form's data, on paper, in the exported PDF and in the saved form opened under
// another language. Cells that no formula computes with keep their text as typed; text that
// is no number in a summed column is kept and the user is told at once.
#include "common/VlxObjectBase.h"
#include "designer/model/ObjectInterface.h"
#include "designer/shell/CVellumixDoc.h"
#include "designer/shell/tests/DesignerAppFixture.h"
#include "designer/shell/tests/PdfWords.h"
#include "document/api/IFileComponent.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/ITableObject.h"
#include "objects/api/ShapewellClasses.h"
#include "platform/tests/TestSupport.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace end_to_end_typed_column_sum {

constexpr unsigned kFillInTest = 32771;
constexpr uint32_t kTotalFormula = 72011;
constexpr int kColumns = 3;
constexpr int kRows = 3;

// The stream of the one formula Total = RETURN(SUM(column)) as a form holds it: every node
// is its header (type, subkind), the header again, its children and what its class adds.
std::vector<uint8_t> ColumnTotalFormula(const LONG column[2])
{
    plat::MemoryStream stream;
    plat::Archive ar(stream, plat::Archive::Mode::Store);
    const auto ints = [&ar](std::initializer_list<uint32_t> values) {
        ar << int32_t(values.size() * 4);
        for (const uint32_t value : values) ar << value;
    };
    const auto header = [&](uint32_t type, uint32_t subkind, int32_t children) {
        ints({type, subkind});
        ints({type, subkind});
        ar << children;
    };
    ar << int32_t(1);
    ints({0x1000, 0});
    ints({0x1000, 0});
    ar << int32_t(1);
    header(2, 0x10002, 1);   // RETURN
    header(4, 0x70001, 1);   // SUM
    header(1, column[1], 0); // the column: its cell in the subkind, its table in the record
    ints({uint32_t(column[0]), 0});
    ar << std::string("Amount");
    ar << std::string("SUM(x)");
    ar << std::string("operator");
    ar << std::string("Total");
    ints({kTotalFormula, 1});
    ar << int32_t(0);
    ar.WriteCount(0);
    ar << int32_t(0);
    return stream.TakeBytes();
}

// A value of the form's filled-in data, first record set.
std::string Stored(const CVellumixDoc& doc, const LONG key[2], LONG row)
{
    IDBRecordSet* records = doc.WorkingDatabase();
    std::string text;
    if (!records || records->GetRecordSetCount() < 1 || FAILED(records->SetCurrentRecordSet(0)) ||
        FAILED(records->GetValueText(row, records->FindColumnByKey(key[0], key[1]), &text)))
        return "<none>";
    return text;
}

struct Language {
    const char* name;
    uint32_t lcid;
    const char* typed[kRows]; // into the summed column, one a row
    const char* total;
    const char* stored[kRows]; // what the form keeps of them
};

std::ostream& operator<<(std::ostream& out, const Language& language) { return out << language.name; }

class EndToEndTypedColumnSum : public DesignerAppFixture, public testing::WithParamInterface<Language> {
protected:
    // A table of three columns and three data rows, its first column summed into a field
    // below it; the form saved once so that Ctrl+S saves without asking where.
    void SetUp() override
    {
        DesignerAppFixture::SetUp();
        ReadyForKeys();
        View()->CreateTableObject(500, 500, 4100, 500 + 300 * (kRows + 1));
        View()->CreateEditObject(500, 2500, 3500, 3000);
        Settle();
        CVlxObjectBase* table = FirstOfKind(kKindTable);
        ASSERT_NE(table, nullptr);
        const auto cells = QueryObjectInterface<ITableObject>(table, IID_ITableObject);
        ASSERT_TRUE(cells);
        ASSERT_EQ(cells->GetTableValue4(), kRows);
        for (int column = 0; column < 2; ++column) {
            CVlxObjectBase* cell = cells->GetObjectOfCellNumber(cells->GetFieldRoot(), column);
            ASSERT_NE(cell, nullptr);
            cell->Core()->GetFieldKey(m_columns[column]);
        }
        CVlxObjectBase* total = FirstOfKind(kKindEdit);
        ASSERT_NE(total, nullptr);
        total->Core()->GetFieldKey(m_totalKey);

        AttachFormulaStream(ColumnTotalFormula(m_columns[0]), m_totalKey[0], m_totalKey[1], kTotalFormula);

        m_folder = vlxtest::MakeTempDir();
        ASSERT_TRUE(m_child->Document()->DoSave(m_folder + "/sum.vlx", true));
        Main()->RouteCommand(kFillInTest);
        Settle();
        vlxtest::TakeShownMessages();
    }

    // Fills the table row by row, the fill-in walk's order, from its first cell.
    static void FillRows(const std::vector<std::vector<const char*>>& rows)
    {
        for (const auto& row : rows) {
            for (int column = 0; column < kColumns; ++column) {
                if (column < int(row.size())) TypeAny(row[column]);
                Key(Qt::Key_Tab);
            }
        }
    }
    LONG m_columns[2][2] = {};
    LONG m_totalKey[2] = {};
    std::string m_folder;
};

TEST_P(EndToEndTypedColumnSum, TypedNumbersAreSummedAsMeantSavedAndExported)
{
    const Language& language = GetParam();
    {
        const vlxtest::ScopedLocale typing(language.lcid);
        // The second column is read by no formula: what is typed there stays as it is.
        FillRows({{language.typed[0], "3,14"}, {language.typed[1], "007"}, {language.typed[2], "1.2.3"}});
        EXPECT_TRUE(vlxtest::TakeShownMessages().empty());
        Key(Qt::Key_S, Qt::ControlModifier);
        EXPECT_FALSE(m_child->Document()->IsModified());
        PrintToFile(m_folder + "/printed.pdf");
        ExportAs(m_folder + "/exported.pdf", 1);
        for (const char* pdf : {"/printed.pdf", "/exported.pdf"})
            EXPECT_NE(vlxtest::FindWord(vlxtest::PdfWordsOf(m_folder + pdf), language.total), nullptr) << pdf;
    }
    // The saved form holds the numbers in the one form every machine reads the same way.
    const vlxtest::ScopedLocale elsewhere(1033);
    const auto reopened = std::make_unique<CVellumixDoc>();
    ASSERT_TRUE(reopened->OnOpenDocument(m_folder + "/sum.vlx"));
    for (const CVellumixDoc* doc : {m_child->Document(), reopened.get()}) {
        EXPECT_EQ(Stored(*doc, m_totalKey, 0), language.total);
        for (LONG row = 0; row < kRows; ++row) EXPECT_EQ(Stored(*doc, m_columns[0], row), language.stored[row]);
        EXPECT_EQ(Stored(*doc, m_columns[1], 0), "3,14");
        EXPECT_EQ(Stored(*doc, m_columns[1], 1), "007");
        EXPECT_EQ(Stored(*doc, m_columns[1], 2), "1.2.3");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Languages, EndToEndTypedColumnSum,
    testing::Values(
        Language{"Arabic", 3073, {"\u0663\u066B\u0661\u0664", "2.5", "\u0661\u0660"}, "15.64", {"3.14", "2.5", "10"}},
        Language{"German", 1031, {"3,14", "1.234,5", "10"}, "1247.64", {"3.14", "1234.5", "10"}},
        Language{"English", 1033, {"3.14", "1,234.5", "10"}, "1247.64", {"3.14", "1234.5", "10"}}),
    [](const testing::TestParamInfo<Language>& info) { return std::string(info.param.name); });

class EndToEndTypedColumnText : public EndToEndTypedColumnSum {};

// A text that is no number in the user's language is kept as typed, and the user hears at
// once that the total will not count it; a number typed next to it is still counted.
TEST_F(EndToEndTypedColumnText, TextThatIsNoNumberInASummedColumnIsKeptAndTheUserIsTold)
{
    const vlxtest::ScopedLocale german(1031);
    FillRows({{"3.14.1"}});
    const std::vector<vlxtest::ShownMessage> shown = vlxtest::TakeShownMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown.front().text.find("\"3.14.1\" is not a number"), std::string::npos) << shown.front().text;
    FillRows({{"2,5"}});
    EXPECT_TRUE(vlxtest::TakeShownMessages().empty());
    // Shift+Tab back to the cell offers the number as the language writes it.
    for (int i = 0; i < kColumns; ++i) Key(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(FocusText(), "2,5");
    Key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(Stored(*m_child->Document(), m_columns[0], 0), "3.14.1");
    EXPECT_EQ(Stored(*m_child->Document(), m_columns[0], 1), "2.5");
}

} // namespace end_to_end_typed_column_sum
