// Appending a record set in the designer's fill-in test: the keys go on in the new record
// set's first field, and Tab walks its fields from there, never from where the user was in
// the record set before.
#include "designer/model/FrameMessages.h"
#include "designer/shell/tests/DesignerAppFixture.h"

#include <string>
#include <vector>

namespace end_to_end_append_record_set {

constexpr unsigned kFillInTest = 32771;

class EndToEndAppendRecordSet : public DesignerAppFixture {
protected:
    // Two edit fields above a table of three columns with a label row and two data rows.
    void SetUp() override
    {
        DesignerAppFixture::SetUp();
        ReadyForKeys();
        View()->CreateEditObject(500, 500, 3500, 1000);
        View()->CreateEditObject(4000, 500, 7000, 1000);
        View()->CreateTableObject(500, 2000, 4100, 2900);
        Settle();
        Main()->RouteCommand(kFillInTest);
        Settle();
    }
    // The non-empty texts of a row of a record set that the test handed back.
    std::vector<std::string> RowValues(LONG set, LONG row) const
    {
        std::vector<std::string> values;
        IDBRecordSet* records = m_child->Document()->WorkingDatabase();
        if (!records || FAILED(records->SetCurrentRecordSet(set))) return values;
        for (LONG column = 0; column < records->GetColumnCount(); ++column) {
            std::string text;
            if (SUCCEEDED(records->GetRowValueText(row, column, &text)) && !text.empty()) values.push_back(text);
        }
        return values;
    }
};

TEST_F(EndToEndAppendRecordSet, TypingAfterAppendGoesIntoTheNewRecordSetsFirstField)
{
    Type("Bert");
    Key(Qt::Key_Tab);
    Type("Meyer");
    Key(Qt::Key_Tab);
    Type("41000");
    Key(Qt::Key_M, Qt::ControlModifier);
    Type("Anna");
    EXPECT_EQ(FocusText(), "Anna");
    Key(Qt::Key_Tab);
    EXPECT_EQ(FocusText(), "");
    Type("Schmidt");
    Key(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(FocusText(), "Anna");
}

// The table of a new record set, appended or inserted, starts at its first row, wherever
// the user left the table of the record set before.
TEST_F(EndToEndAppendRecordSet, TabIntoTheTableOfANewRecordSetStartsAtItsFirstRow)
{
    // The two edit fields, then the table's first row and, three columns on, its second.
    Key(Qt::Key_Tab);
    Key(Qt::Key_Tab);
    Type("one");
    for (int column = 0; column < 3; ++column) Key(Qt::Key_Tab);
    Type("two");
    const std::pair<const char*, unsigned> moves[] = {{"appended", ID_DATA_APPEND_RECORD_SET},
                                                      {"inserted", ID_DATA_INSERT_RECORD_SET}};
    for (const auto& [move, command] : moves) {
        Main()->RouteCommand(command);
        Settle();
        Key(Qt::Key_Tab);
        Key(Qt::Key_Tab);
        Type(move);
    }
    Key(Qt::Key_F5);
    ASSERT_EQ(m_child->WorkMode(), kModeDesign);
    EXPECT_EQ(RowValues(0, 1), std::vector<std::string>{"two"}) << "the first record set's second row";
    for (const char* move : {"appended", "inserted"}) {
        SCOPED_TRACE(move);
        // Database order: the record set inserted before the appended one takes its place.
        const LONG set = std::string(move) == "inserted" ? 1 : 2;
        EXPECT_EQ(RowValues(set, 0), std::vector<std::string>{move});
        EXPECT_TRUE(RowValues(set, 1).empty());
    }
}

} // namespace end_to_end_append_record_set
