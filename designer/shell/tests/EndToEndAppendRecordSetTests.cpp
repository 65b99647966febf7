// Appending a record set in the designer's fill-in test: the keys go on in the new record
// set's first field, and Tab walks its fields from there, never from where the user was in
// the record set before.
#include "designer/shell/tests/DesignerAppFixture.h"

#include <string>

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

} // namespace end_to_end_append_record_set
