// The caret in an empty field of the designer's fill-in test stands as high as a line of
// the field's font, as it does once the field holds text.
#include "designer/shell/tests/DesignerAppFixture.h"

namespace end_to_end_empty_field_caret {

constexpr unsigned kFillInTest = 32771;

class EndToEndEmptyFieldCaret : public DesignerAppFixture {
protected:
    void SetUp() override
    {
        DesignerAppFixture::SetUp();
        ReadyForKeys();
    }
    static QRect Caret() { return Focus()->inputMethodQuery(Qt::ImCursorRectangle).toRectF().toRect(); }
};

TEST_F(EndToEndEmptyFieldCaret, TheCaretInAnEmptyFieldIsALineHigh)
{
    View()->CreateEditObject(500, 500, 3500, 1000);
    Settle();
    Main()->RouteCommand(kFillInTest);
    Settle();
    ASSERT_EQ(FocusText(), "");
    const int empty = Caret().height();
    // The field's font, typed into, shows the height a line of it has.
    Type("x");
    const int line = Caret().height();
    EXPECT_GT(line, 5);
    EXPECT_NEAR(empty, line, 1);
    Key(Qt::Key_Backspace);
    EXPECT_NEAR(Caret().height(), line, 1);
}

} // namespace end_to_end_empty_field_caret
