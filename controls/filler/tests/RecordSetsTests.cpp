// Moving between record sets, appending, inserting, duplicating, deleting and sorting them
// in the control's display order, which never reorders the database.
#include "controls/filler/CNavButton.h"
#include "controls/filler/CVlxFillerCtrl.h"
#include "controls/filler/FillerToolBar.h"
#include "controls/filler/SysColour.h"
#include "controls/filler/tests/FillerHost.h"
#include "database/DBDialogData.h"
#include "database/api/IDBRecordSet.h"
#include "document/api/IFileComponent.h"
#include "document/api/testing/XmlComponentDouble.h"
#include "platform/ui/Capture.h"
#include "platform/ui/SystemInfo.h"
#include "platform/ui/WindowApi.h"

#include <QImage>
#include <QWidget>

using namespace plat;
using namespace fillertest;

namespace {

using Texts = std::vector<std::string>;

FormSpec Texted(const Texts& texts)
{
    FormSpec spec;
    spec.recordSets.clear();
    for (const std::string& text : texts) spec.recordSets.push_back({text});
    return spec;
}

} // namespace

class RecordSets : public FillerHostTest {
protected:
    void OpenTexts(const Texts& texts)
    {
        ASSERT_TRUE(Open(Texted(texts)));
        TakeEvents();
    }

    // A database file of this form's fields holding record sets of the texts given.
    std::string SaveDatabaseOf(const Texts& texts)
    {
        OpenTexts(texts);
        IDBRecordSet* rs = nullptr;
        Control().Document()->GetDBRecordSet(&rs);
        const std::string path = TempPath("source.kvd");
        EXPECT_EQ(rs->SaveFile(path.c_str()), S_OK);
        return path;
    }

    // Answers the database's file and import dialogs: the file, every field linked to the
    // source field of its name, and the import option.
    void AnswerImport(const std::string& path, int option)
    {
        m_answers["file-open"] = [path](void* dialog) {
            static_cast<FileDialogRequest*>(dialog)->fileName = path;
            return int(IDOK);
        };
        m_answers["CImportDlg"] = [option](void* dialog) {
            auto& data = *static_cast<ImportDialogData*>(dialog);
            for (size_t i = 0; i < data.links->size(); ++i) (*data.links)[i].sourceIndex = int32_t(i);
            data.option = option;
            return int(IDOK);
        };
    }
};

TEST_F(RecordSets, MovesKeepTheDatabaseOnTheRecordSetShown)
{
    OpenTexts({"a", "b", "c"});
    Call(DISPID_FILLER_GOTOLASTRECORDSET);
    EXPECT_EQ(Get(DISPID_FILLER_CURRENTRECORDSET).AsI4(), 2);
    EXPECT_EQ(CurrentText(), "c");
    EXPECT_EQ(NumberText(), "3");
    EXPECT_EQ(TakeEvents(), (Texts{"CurrentRecordSetChanged"}));
    Call(DISPID_FILLER_GOTONEXTRECORDSET); // already last: nothing
    EXPECT_TRUE(TakeEvents().empty());
    Call(DISPID_FILLER_GOTOPREVIOUSRECORDSET);
    EXPECT_EQ(CurrentText(), "b");
    Put(DISPID_FILLER_CURRENTRECORDSET, Variant::I4(7));
    EXPECT_EQ(Get(DISPID_FILLER_CURRENTRECORDSET).AsI4(), 1);
    Call(DISPID_FILLER_GOTOFIRSTRECORDSET);
    EXPECT_EQ(CurrentText(), "a");
}

TEST_F(RecordSets, ExportXMLHandsTheDatabaseAndTheWindowToTheXmlComponentWhenThereIsOne)
{
    OpenTexts({"a"});
    Call(DISPID_FILLER_EXPORTXML); // no XML component: nothing happens, nothing fails

    const XmlComponentRegistration xml;
    OpenTexts({"a", "b"});
    Call(DISPID_FILLER_EXPORTXML);
    EXPECT_EQ(xml.Calls().databaseRecordSets, (std::vector<long>{2}));
    ASSERT_EQ(xml.Calls().runs.size(), 1u);
    EXPECT_EQ(xml.Calls().runs[0], std::make_pair(DISPID{12}, reinterpret_cast<intptr_t>(Control().Hwnd())));
    EXPECT_TRUE(TakeEvents().empty()) << "the export fires nothing";
}

// The record set appended is filled in from its first field: Tab starts there, not after
// the field the user left in the record set before.
TEST_F(RecordSets, TabAfterAppendStartsAtTheNewRecordSetsFirstField)
{
    FormSpec spec = Texted({"a"});
    spec.fieldsPerPage = 3;
    ASSERT_TRUE(Open(spec));
    IFileComponent* document = Control().Document();
    LONG first = 0, second = 0;
    Call(DISPID_FILLER_MOVENEXT);
    document->GetFocusField(&first, &second);
    Call(DISPID_FILLER_MOVENEXT);
    Call(DISPID_FILLER_APPENDRECORDSET);
    Call(DISPID_FILLER_MOVENEXT);
    LONG field = 0;
    document->GetFocusField(&field, &second);
    EXPECT_EQ(field, first);
    Call(DISPID_FILLER_STOPEDIT);
}

TEST_F(RecordSets, AppendInsertDuplicateAndDeleteFollowTheDisplayOrder)
{
    OpenTexts({"b", "a"});
    AnswerSort(0, 0);
    Call(DISPID_FILLER_SORT);
    EXPECT_EQ(DisplayedTexts(), (Texts{"a", "b"}));

    // Appended last and shown, also when sorted.
    Call(DISPID_FILLER_APPENDRECORDSET);
    EXPECT_EQ(TakeEvents(), (Texts{"CurrentRecordSetChanged", "DataChanged"}));
    EXPECT_EQ(Get(DISPID_FILLER_CURRENTRECORDSET).AsI4(), 2);
    EXPECT_EQ(DatabaseIndex(), 2);
    EXPECT_EQ(CurrentText(), "");

    // Inserted at the position shown: before "b", which is database record set 0.
    Put(DISPID_FILLER_CURRENTRECORDSET, Variant::I4(1));
    Call(DISPID_FILLER_INSERTRECORDSET);
    EXPECT_EQ(Get(DISPID_FILLER_CURRENTRECORDSET).AsI4(), 1);
    EXPECT_EQ(DatabaseIndex(), 0);
    EXPECT_EQ(DisplayedTexts(), (Texts{"a", "", "b", ""}));

    // A duplicate of a locked record set is locked and shown last.
    Put(DISPID_FILLER_RECORDSETLOCKED, Variant::Bool(true));
    Call(DISPID_FILLER_DUPLICATERECORDSET);
    EXPECT_EQ(Get(DISPID_FILLER_CURRENTRECORDSET).AsI4(), 4);
    EXPECT_EQ(CurrentText(), "a");
    EXPECT_TRUE(Get(DISPID_FILLER_RECORDSETLOCKED).AsBool());

    // Deleting the last shown leaves the new last; "No" deletes nothing.
    m_messageAnswer = IDNO;
    Call(DISPID_FILLER_DELETECURRENTRECORDSET);
    EXPECT_EQ(CallLong(DISPID_FILLER_GETRECORDSETCOUNT), 5);
    m_messageAnswer = IDYES;
    Call(DISPID_FILLER_DELETECURRENTRECORDSET);
    EXPECT_EQ(m_messages.back(), "Confirm delete?");
    EXPECT_EQ(CallLong(DISPID_FILLER_GETRECORDSETCOUNT), 4);
    EXPECT_EQ(Get(DISPID_FILLER_CURRENTRECORDSET).AsI4(), 3);
    EXPECT_EQ(DisplayedTexts(), (Texts{"a", "", "b", ""}));

    // Delete all, then insert behaves as append.
    Call(DISPID_FILLER_DELETEALLRECORDSETS);
    EXPECT_EQ(CallLong(DISPID_FILLER_GETRECORDSETCOUNT), 0);
    Call(DISPID_FILLER_INSERTRECORDSET);
    EXPECT_EQ(CallLong(DISPID_FILLER_GETRECORDSETCOUNT), 1);
    EXPECT_EQ(Get(DISPID_FILLER_CURRENTRECORDSET).AsI4(), 0);
}

TEST_F(RecordSets, SortsByTextAndReturnsToTheOriginalOrder)
{
    OpenTexts({"9", "10", "B", "a"});
    AnswerSort(0, 0);
    Call(DISPID_FILLER_SORT);
    EXPECT_EQ(DisplayedTexts(), (Texts{"10", "9", "B", "a"}));
    EXPECT_TRUE(Bar(false).IsButtonChecked(34027));
    AnswerSort(0, 1);
    Call(DISPID_FILLER_SORT);
    EXPECT_EQ(TakeEvents(), (Texts{"dialog:CSortRecordSetsDlg", "CurrentRecordSetChanged"}));
    EXPECT_EQ(DisplayedTexts(), (Texts{"a", "B", "9", "10"}));
    AnswerSort(0, 2);
    Call(DISPID_FILLER_SORT);
    EXPECT_EQ(DisplayedTexts(), (Texts{"9", "10", "B", "a"}));
    EXPECT_FALSE(Bar(false).IsButtonChecked(34027));
    // Cancel keeps the order.
    m_answers.clear();
    Call(DISPID_FILLER_SORT);
    EXPECT_EQ(DisplayedTexts(), (Texts{"9", "10", "B", "a"}));
}

TEST_F(RecordSets, TheNumberEditMovesOrExplainsTheRange)
{
    OpenTexts(Texts(12, "x"));
    Control().OnRecordNumberEnter("0");
    Control().OnRecordNumberEnter("13");
    EXPECT_EQ(m_messages, (Texts{"Please enter a number between 1 and 12", "Please enter a number between 1 and 12"}));
    EXPECT_EQ(Get(DISPID_FILLER_CURRENTRECORDSET).AsI4(), 0);
    Control().OnRecordNumberEnter("12");
    EXPECT_EQ(Get(DISPID_FILLER_CURRENTRECORDSET).AsI4(), 11);
    EXPECT_EQ(NumberText(), "12");
}

TEST_F(RecordSets, RepeatedPagesAreAddedRemovedAndSteppedThrough)
{
    FormSpec spec;
    spec.repeatFlags = {false, true};
    spec.recordSets = {{"a"}};
    ASSERT_TRUE(Open(spec));
    IFileComponent* doc = Control().Document();
    doc->SetCurrentPage(1);
    SendMessage(ControlWindow(), FLM_UPDATEUI, 0, 0);
    EXPECT_EQ(Control().StatusText(), "RecordSet: 1 of 1   Repeated Page: 1 of 1");
    EXPECT_FALSE(IsWindowEnabled(Child(10006)));
    EXPECT_TRUE(IsWindowEnabled(Child(10008)));
    TakeEvents();

    m_answers["CFillerPageMenu"] = [](void* chosen) {
        *static_cast<UINT*>(chosen) = 32778;
        return static_cast<int>(IDOK);
    };
    Command(10008);
    Command(10008);
    EXPECT_EQ(TakeEvents(), (Texts{"dialog:CFillerPageMenu", "DataChanged", "dialog:CFillerPageMenu", "DataChanged"}));
    EXPECT_EQ(doc->GetCurrentRepeat(), 2);
    IDBRecordSet* rs = nullptr;
    doc->GetDBRecordSet(&rs);
    EXPECT_EQ(rs->GetRowCount(), 3);
    EXPECT_EQ(Control().StatusText(), "RecordSet: 1 of 1   Repeated Page: 3 of 3");

    Command(10004);
    EXPECT_EQ(doc->GetCurrentRepeat(), 0);
    EXPECT_FALSE(IsWindowEnabled(Child(10005)));
    Command(10006);
    EXPECT_EQ(doc->GetCurrentRepeat(), 1);
    Command(10007);
    EXPECT_EQ(doc->GetCurrentRepeat(), 2);
    Command(10006); // the last already
    EXPECT_EQ(doc->GetCurrentRepeat(), 2);

    // The first-page button looks pressed only while the held mouse is over it, and a
    // release away from it does nothing.
    const HWND first = Child(10004);
    auto* button = static_cast<CNavButton*>(Window::FromHandle(first));
    const auto corner = [first] { return WidgetFromHandle(first)->grab().toImage().pixelColor(0, 0); };
    const LPARAM inside = MAKELPARAM(9, 9);
    const LPARAM outside = MAKELPARAM(40, 9);
    SendMessage(first, WM_LBUTTONDOWN, MK_LBUTTON, inside);
    EXPECT_TRUE(button->IsPressed());
    EXPECT_EQ(corner(), filler::SysColour(COLOR_BTNSHADOW)); // the flat frame
    SendMessage(first, WM_MOUSEMOVE, MK_LBUTTON, outside);
    EXPECT_FALSE(button->IsPressed());
    EXPECT_EQ(corner(), filler::SysColour(COLOR_3DLIGHT)); // raised again
    SendMessage(first, WM_MOUSEMOVE, MK_LBUTTON, inside);
    EXPECT_TRUE(button->IsPressed());
    SendMessage(first, WM_MOUSEMOVE, MK_LBUTTON, outside);
    SendMessage(first, WM_LBUTTONUP, 0, outside);
    EXPECT_EQ(doc->GetCurrentRepeat(), 2);
    EXPECT_EQ(GetCapture(), nullptr);
    SendMessage(first, WM_LBUTTONDOWN, MK_LBUTTON, inside);
    SendMessage(first, WM_LBUTTONUP, 0, inside);
    EXPECT_FALSE(button->IsPressed());
    EXPECT_EQ(doc->GetCurrentRepeat(), 0);
    Command(10007);

    Command(32780);
    EXPECT_EQ(doc->GetCurrentRepeat(), 1);
    EXPECT_EQ(rs->GetRowCount(), 2);
    Command(32780);
    Command(32780); // one repeated page left: trimmed to what the pages need
    EXPECT_EQ(rs->GetRowCount(), 1);
    RecordSetHeader header;
    rs->GetRecordSetHeader(&header);
    EXPECT_EQ(header.repeatedPageCount, 1);
}

TEST_F(RecordSets, ImportedRecordSetsJoinTheDisplayOrderAsTheOptionSays)
{
    const std::string source = SaveDatabaseOf({"x", "y"});

    // Insert before the current record set of a sorted display: at the position shown.
    OpenTexts({"b", "a"});
    AnswerSort(0, 0);
    Call(DISPID_FILLER_SORT);
    Put(DISPID_FILLER_CURRENTRECORDSET, Variant::I4(1)); // "b"
    TakeEvents();
    AnswerImport(source, 1);
    Call(DISPID_FILLER_IMPORTDATA);
    EXPECT_EQ(TakeEvents(), (Texts{"dialog:file-open", "dialog:CImportDlg", "CurrentRecordSetChanged", "DataChanged"}));
    EXPECT_EQ(Get(DISPID_FILLER_CURRENTRECORDSET).AsI4(), 1);
    EXPECT_EQ(CurrentText(), "x");
    EXPECT_EQ(DisplayedTexts(), (Texts{"a", "x", "y", "b"}));

    // Appended: shown last, starting at the first one imported.
    AnswerImport(source, 0);
    Call(DISPID_FILLER_IMPORTDATA);
    EXPECT_EQ(CallLong(DISPID_FILLER_GETRECORDSETCOUNT), 6);
    EXPECT_EQ(Get(DISPID_FILLER_CURRENTRECORDSET).AsI4(), 4);
    EXPECT_EQ(DisplayedTexts(), (Texts{"a", "x", "y", "b", "x", "y"}));

    // Replacing all: the imported ones in their own order, the first shown.
    AnswerImport(source, 2);
    Call(DISPID_FILLER_IMPORTDATA);
    EXPECT_EQ(CallLong(DISPID_FILLER_GETRECORDSETCOUNT), 2);
    EXPECT_EQ(Get(DISPID_FILLER_CURRENTRECORDSET).AsI4(), 0);
    EXPECT_EQ(DisplayedTexts(), (Texts{"x", "y"}));
    IDBRecordSet* rs = nullptr;
    Control().Document()->GetDBRecordSet(&rs);
    EXPECT_GE(rs->GetRowCount(), 1); // rows brought in step with the form

    // A cancelled file choice changes nothing and reports nothing.
    m_answers.erase("file-open");
    TakeEvents();
    Call(DISPID_FILLER_IMPORTDATA);
    EXPECT_EQ(TakeEvents(), (Texts{"dialog:file-open"}));
    EXPECT_EQ(DisplayedTexts(), (Texts{"x", "y"}));
}

TEST_F(RecordSets, ALockedFormImportsNothing)
{
    const std::string source = SaveDatabaseOf({"x"});
    FormSpec spec = Texted({"a"});
    spec.protectedForm = true;
    spec.password = "pw";
    ASSERT_TRUE(Open(spec));
    TakeEvents();
    AnswerImport(source, 0);
    Call(DISPID_FILLER_IMPORTDATA);
    EXPECT_EQ(TakeEvents(), Texts{});
    EXPECT_EQ(CallLong(DISPID_FILLER_GETRECORDSETCOUNT), 1);
}

// Import shows another record set: the field open before is ended first, so its text stays
// in the record set it was typed into and no window of it is left over the new one.
TEST_F(RecordSets, ImportEndsTheFieldBeingEditedFirst)
{
    const std::string source = SaveDatabaseOf({"x", "y"});
    OpenTexts({"a"});
    Call(DISPID_FILLER_MOVENEXT);
    HWND edit = nullptr;
    Control().Document()->GetEditWindow(&edit);
    ASSERT_NE(edit, nullptr);
    AnswerImport(source, 0);
    Call(DISPID_FILLER_IMPORTDATA);
    edit = nullptr;
    Control().Document()->GetEditWindow(&edit);
    EXPECT_EQ(edit, nullptr);
    Call(DISPID_FILLER_STOPEDIT);
    EXPECT_EQ(DisplayedTexts(), (Texts{"a", "x", "y"}));
}
