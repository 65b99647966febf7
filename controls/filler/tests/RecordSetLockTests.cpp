// Locking the record set shown: the host's property ends the field being edited and marks
// the control modified only when the flag changes; the tool bar's toggle does neither.
#include "controls/filler/CVlxFillerCtrl.h"
#include "controls/filler/tests/FillerHost.h"
#include "document/api/IFileComponent.h"

using namespace plat;
using namespace fillertest;

class RecordSetLock : public FillerHostTest {
protected:
    void SetUp() override
    {
        FillerHostTest::SetUp();
        FormSpec spec;
        spec.recordSets = {{"a"}, {"b"}};
        ASSERT_TRUE(Open(spec));
    }
    // Opens the first field for editing; true when its window is up.
    bool EditFirstField()
    {
        Call(DISPID_FILLER_MOVENEXT);
        return EditWindow() != nullptr;
    }
    HWND EditWindow() const
    {
        HWND edit = nullptr;
        Control().Document()->GetEditWindow(&edit);
        return edit;
    }
    bool Locked() { return Get(DISPID_FILLER_RECORDSETLOCKED).AsBool(); }
};

TEST_F(RecordSetLock, TheToolBarToggleNeitherEndsTheEditNorMarksTheControl)
{
    ASSERT_TRUE(EditFirstField());
    Command(32781);
    EXPECT_TRUE(Locked());
    EXPECT_NE(EditWindow(), nullptr);
    EXPECT_FALSE(Control().IsModified());
    Command(32781);
    EXPECT_FALSE(Locked());
    EXPECT_FALSE(Control().IsModified());
    Call(DISPID_FILLER_STOPEDIT);
}

TEST_F(RecordSetLock, ThePropertyEndsTheEditAndMarksTheControlOnlyForAChange)
{
    ASSERT_TRUE(EditFirstField());
    Put(DISPID_FILLER_RECORDSETLOCKED, Variant::Bool(false));
    EXPECT_EQ(EditWindow(), nullptr) << "the edit ends whatever the value";
    EXPECT_FALSE(Control().IsModified()) << "the record set was not locked";

    Put(DISPID_FILLER_RECORDSETLOCKED, Variant::Bool(true));
    EXPECT_TRUE(Locked());
    EXPECT_TRUE(Control().IsModified());
    // Only the record set shown is locked.
    Call(DISPID_FILLER_GOTONEXTRECORDSET);
    EXPECT_FALSE(Locked());
    Call(DISPID_FILLER_GOTOFIRSTRECORDSET);
    EXPECT_TRUE(Locked());
}
