// Where typing goes, read by a host before it ends the editing and put back afterwards: the
// field (a cell in its table row) opens again with the same characters selected; puts that
// name nothing on the page, or come while the record set is locked, do nothing. The form
// document a host takes the values from is the one the control shows.
#include "common/VlxLayerBase.h"
#include "common/VlxObjectBase.h"
#include "controls/filler/CVlxFillerCtrl.h"
#include "controls/filler/tests/FillerHost.h"
#include "document/api/IFileComponent.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/ITableObject.h"
#include "objects/api/ShapewellClasses.h"
#include "platform/com/ComPtr.h"
#include "platform/richedit/RichEditCtrl.h"
#include "platform/ui/Messages.h"
#include "platform/ui/WindowApi.h"

#include <QWidget>

#include <string>

using namespace plat;
using namespace fillertest;

namespace {

class FillInFocus : public FillerHostTest {
protected:
    HWND EditWindow() const
    {
        HWND edit = nullptr;
        Control().Document()->GetEditWindow(&edit);
        return edit && IsWindow(edit) ? edit : nullptr;
    }
    // The rich edit of the open field's window.
    RichEditCtrl* TextBox() const
    {
        QWidget* window = EditWindow() ? WidgetFromHandle(EditWindow()) : nullptr;
        if (!window) return nullptr;
        for (QWidget* child : window->findChildren<QWidget*>())
            if (auto* box = dynamic_cast<RichEditCtrl*>(Window::FromHandle(HandleFromWidget(child)))) return box;
        return nullptr;
    }
    // Whatever a test left open is closed before the control goes.
    void TearDown() override
    {
        if (Control().Document()) Call(DISPID_FILLER_STOPEDIT);
        FillerHostTest::TearDown();
    }
    std::string Focus() { return Get(DISPID_FILLER_FILLINFOCUS).AsStr(); }
    LONG FirstObjectId() const
    {
        VlxLayerList* layers = nullptr;
        Control().Document()->GetLayerList(&layers, -1);
        return (*(*layers)[0]->GetObjectList())[0]->Core()->GetId();
    }
};

TEST_F(FillInFocus, AFieldOpensAgainWithTheSameSelection)
{
    FormSpec spec;
    spec.fieldsPerPage = 2;
    spec.recordSets = {{"Harbour"}};
    ASSERT_TRUE(Open(spec));
    EXPECT_EQ(Focus(), "") << "no field is open";
    Call(DISPID_FILLER_MOVENEXT);
    ASSERT_NE(TextBox(), nullptr);
    ASSERT_EQ(TextBox()->GetText(), "Harbour");
    TextBox()->SetSel(2, 5);
    const std::string focus = Focus();
    EXPECT_EQ(focus, std::to_string(FirstObjectId()) + " 0 -1 2 5");

    Call(DISPID_FILLER_STOPEDIT);
    EXPECT_EQ(EditWindow(), nullptr);
    EXPECT_EQ(Focus(), "");
    EXPECT_EQ(Put(DISPID_FILLER_FILLINFOCUS, Variant::Str(focus)), S_OK);
    ASSERT_NE(TextBox(), nullptr);
    long start = 0, end = 0;
    TextBox()->GetSel(start, end);
    EXPECT_EQ(start, 2);
    EXPECT_EQ(end, 5);
    EXPECT_EQ(Focus(), focus);

    // The form a host takes the values from is the one shown.
    ComPtr<IFileComponent> form;
    IUnknown* unknown = Get(DISPID_FILLER_FORMDOCUMENT).AsUnknown();
    ASSERT_NE(unknown, nullptr);
    unknown->QueryInterface(IID_IFileComponent, form.PutVoid());
    EXPECT_EQ(form.Get(), Control().Document());
}

TEST_F(FillInFocus, ACellOpensAgainInItsRow)
{
    FormSpec spec;
    spec.repeatFlags = {true};
    spec.tableRows = 3;
    spec.tableTexts = {{"alpha", "bravo", "charlie"}};
    ASSERT_TRUE(Open(spec));
    VlxLayerList* layers = nullptr;
    Control().Document()->GetLayerList(&layers, -1);
    ComPtr<ITableObject> table;
    (*(*layers)[0]->GetObjectList())[0]->Core()->QueryInterface(IID_ITableObject, table.PutVoid());
    ASSERT_TRUE(table);
    for (CVlxObjectBase* cell : *table->GetCellObjectList()) cell->Core()->SetFillable(TRUE);
    // Into the table's first row, then the second.
    Call(DISPID_FILLER_MOVENEXT);
    Call(DISPID_FILLER_MOVENEXT);
    ASSERT_NE(TextBox(), nullptr);
    ASSERT_EQ(TextBox()->GetText(), "bravo");
    TextBox()->SetSel(5, 5);
    const std::string focus = Focus();
    LONG tableId = 0, cellId = 0;
    Control().Document()->GetFocusField(&tableId, &cellId);
    EXPECT_EQ(focus, std::to_string(tableId) + " " + std::to_string(cellId) + " 1 5 5");

    Call(DISPID_FILLER_STOPEDIT);
    table->SetCurrentCell(0);
    Put(DISPID_FILLER_FILLINFOCUS, Variant::Str(focus));
    ASSERT_NE(TextBox(), nullptr);
    EXPECT_EQ(TextBox()->GetText(), "bravo");
    EXPECT_EQ(table->GetCurrentCell(), 1);
    EXPECT_EQ(Focus(), focus);
    // Tab goes on from there, to the third row.
    Call(DISPID_FILLER_MOVENEXT);
    ASSERT_NE(TextBox(), nullptr);
    EXPECT_EQ(TextBox()->GetText(), "charlie");
}

TEST_F(FillInFocus, APutThatNamesNoFieldOrComesWhileLockedOpensNothing)
{
    FormSpec spec;
    spec.recordSets = {{"Harbour"}};
    ASSERT_TRUE(Open(spec));
    const std::string id = std::to_string(FirstObjectId());
    const std::string texts[] = {"",
                                 "1 0",
                                 "x 0 -1 0 0",
                                 id + " 0 -1 0 0 7",
                                 id + "  0 -1 0 0",
                                 "0 0 -1 0 0",
                                 std::to_string(FirstObjectId() + 1000) + " 0 -1 0 0",
                                 id + " 77 0 0 0"};
    for (const std::string& text : texts) {
        Put(DISPID_FILLER_FILLINFOCUS, Variant::Str(text));
        EXPECT_EQ(EditWindow(), nullptr) << '"' << text << '"';
    }
    Put(DISPID_FILLER_RECORDSETLOCKED, Variant::Bool(true));
    Put(DISPID_FILLER_FILLINFOCUS, Variant::Str(id + " 0 -1 0 0"));
    EXPECT_EQ(EditWindow(), nullptr) << "locked";
    Put(DISPID_FILLER_RECORDSETLOCKED, Variant::Bool(false));
    Put(DISPID_FILLER_FILLINFOCUS, Variant::Str(id + " 0 -1 99 99"));
    ASSERT_NE(TextBox(), nullptr);
    long start = 0, end = 0;
    TextBox()->GetSel(start, end);
    EXPECT_EQ(start, 7) << "as far as the text reaches";
    EXPECT_EQ(end, 7);
}

} // namespace
