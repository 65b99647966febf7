// The display order a host reads and hands back across a close and a reopen of the same
// data, and the record-set numbers the control shows once the record sets are sorted.
#include "controls/filler/CVlxFillerCtrl.h"
#include "controls/filler/tests/FillerHost.h"

#include <string>
#include <vector>

using namespace plat;
using namespace fillertest;

namespace {

using Texts = std::vector<std::string>;

FormSpec Named(const Texts& texts)
{
    FormSpec spec;
    spec.recordSets.clear();
    for (const std::string& text : texts) spec.recordSets.push_back({text});
    return spec;
}

} // namespace

class DisplayOrder : public FillerHostTest {
protected:
    // John, Alice and Zed in the database, shown sorted by name: Alice, John, Zed.
    void OpenSorted()
    {
        ASSERT_TRUE(Open(Named({"John", "Alice", "Zed"})));
        AnswerSort(0, 0);
        Call(DISPID_FILLER_SORT);
        ASSERT_EQ(CurrentText(), "Alice");
        TakeEvents();
    }
    std::string Order() { return Get(DISPID_FILLER_RECORDSETORDER).AsStr(); }
};

TEST_F(DisplayOrder, TheOrderHandedBackAfterAReopenShowsTheRecordSetsAsBefore)
{
    EXPECT_EQ(Order(), "") << "an empty control has no order";
    OpenSorted();
    Put(DISPID_FILLER_CURRENTRECORDSET, Variant::I4(2));
    const std::string order = Order();
    EXPECT_EQ(order, "1 0 2");

    // The host closes the form and opens it again, which starts in database order.
    const std::string path = TempPath("again.vlx");
    ASSERT_TRUE(CallBool(DISPID_FILLER_SAVEFILE, {Variant::Str(path)}));
    ASSERT_TRUE(CallBool(DISPID_FILLER_OPENFILE, {Variant::Str(path)}));
    EXPECT_EQ(Order(), "0 1 2");
    TakeEvents();

    EXPECT_EQ(Put(DISPID_FILLER_RECORDSETORDER, Variant::Str(order)), S_OK);
    EXPECT_EQ(TakeEvents(), (Texts{"CurrentRecordSetChanged"}));
    EXPECT_EQ(Get(DISPID_FILLER_CURRENTRECORDSET).AsI4(), 0);
    EXPECT_EQ(CurrentText(), "Alice");
    EXPECT_EQ(DatabaseIndex(), 1);
    Put(DISPID_FILLER_CURRENTRECORDSET, Variant::I4(2));
    EXPECT_EQ(CurrentText(), "Zed");
    EXPECT_EQ(DisplayedTexts(), (Texts{"Alice", "John", "Zed"}));
    EXPECT_EQ(Order(), order);
}

TEST_F(DisplayOrder, AnOrderThatDoesNotNameEveryRecordSetOnceChangesNothing)
{
    OpenSorted();
    for (const char* text : {"", "0 1", "0 1 2 3", "1 1 2", "1 0 3", "1 0 -2", "1 0 x", "1  0 2", " 1 0 2", "1 0 2 ",
                             "1,0,2", "1 0 99999999999999999999"}) {
        EXPECT_EQ(Put(DISPID_FILLER_RECORDSETORDER, Variant::Str(text)), S_OK) << text;
        EXPECT_EQ(Order(), "1 0 2") << text;
        EXPECT_EQ(CurrentText(), "Alice") << text;
    }
    EXPECT_EQ(TakeEvents(), Texts{});
}

// The status box, the number edit and the host's CurrentRecordSet count the same way: by
// the place in the order shown, not by the database's own index.
TEST_F(DisplayOrder, TheStatusTextCountsTheRecordSetsInTheOrderShown)
{
    OpenSorted();
    EXPECT_EQ(Control().StatusText(), "RecordSet: 1 of 3   Repeated Page: none");
    EXPECT_EQ(NumberText(), "1");
    Call(DISPID_FILLER_GOTONEXTRECORDSET);
    EXPECT_EQ(CurrentText(), "John");
    EXPECT_EQ(Control().StatusText(), "RecordSet: 2 of 3   Repeated Page: none");
    EXPECT_EQ(NumberText(), "2");

    Call(DISPID_FILLER_DELETEALLRECORDSETS);
    EXPECT_EQ(Control().StatusText(), "RecordSet: 0 of 0   Repeated Page: none");
}
