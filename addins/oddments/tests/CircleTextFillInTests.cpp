// Filling in circle texts: the option rule across a page and into table cells, the fill-in window's click, space
// bar and focus, and the circle text page filled from a selection and applied to it.
#include "addins/oddments/tests/CircleTextTestSupport.h"
#include "addins/oddments/tests/KeptPictures.h"
#include "addins/oddments/tests/SheetTestSupport.h"

#include "addins/api/IAddInLibrary.h"
#include "addins/oddments/CAddInApp.h"
#include "addins/oddments/pages/CCircleTextFillWnd.h"
#include "addins/oddments/pages/CDBTextPropPage.h"
#include "addins/oddments/pages/DialogLayout.h"
#include "objects/api/ITableObject.h"
#include "objects/api/ObjectBlocks.h"
#include "platform/ui/Messages.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/VirtualKeys.h"
#include "platform/ui/WindowApi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>

#include <functional>

namespace {

class CircleTextFillIn : public ::testing::Test {
protected:
    OddmentsInAddInFolder folder;
    CircleTextDocument document;

    // A circle text on the page, 1000 units wide, at column index.
    CircleTextHost Add(LONG id, const char* group, const char* on, const char* off = "0")
    {
        CircleTextHost host = NewCircleTextHost(&document, {id * 2000, 0, id * 2000 + 1000, 1000}, id);
        host.SetRecord(group, on, off);
        document.Place(host);
        return host;
    }
    // A click in the middle of the object's ellipse.
    BOOL Click(const CircleTextHost& host, UINT ctrlId = 300)
    {
        plat::Rect rect;
        host.circleText->GetBoundingRect(&rect);
        // The height of 500 is the middle of the objects made by Add, which reach from 0 to 1000;
        // an object placed elsewhere needs its own call.
        return host.circleText->OnFillInLButtonDown((rect.left + rect.right) / 2, 500, ctrlId);
    }
    std::vector<std::string> Values(std::initializer_list<LONG> ids)
    {
        std::vector<std::string> values;
        for (LONG id : ids) values.push_back(document.Text(id));
        return values;
    }
};

// Copies the whole binding block, changes the one field and sets it again, so the rest of the
// binding keeps its values.
void SetCircleTextFillIn(const CircleTextHost& host, int32_t on)
{
    DataBindingBlock binding;
    std::memcpy(&binding, host.object->GetDataBinding(), sizeof binding);
    binding.fillIn = on;
    host.object->SetDataBinding(&binding);
}

using CircleTexts = std::vector<std::string>;

} // namespace

TEST_F(CircleTextFillIn, CirclingOneWritesTheOffValueIntoTheRestOfItsGroupOnThePage)
{
    // Group names match regardless of case, as "q" and "Q" are one group here. Objects 4 and 5 are
    // the counterexamples: one has no group, the other has the group but is no fill-in field.
    CircleTextHost first = Add(1, "Q", "a");
    CircleTextHost second = Add(2, "q", "b");
    CircleTextHost third = Add(3, "Q", "c");
    CircleTextHost loner = Add(4, "", "x");
    CircleTextHost typedOnly = Add(5, "Q", "e");
    SetCircleTextFillIn(typedOnly, 0);
    document.Text(4) = "x";
    document.Text(5) = "e";

    // The clicked object gets its on value "b", and 1 and 3 get their off value "0". Object 5
    // keeps "e" although its group matches.
    Click(second);
    EXPECT_EQ(Values({1, 2, 3, 4, 5}), (CircleTexts{"0", "b", "0", "x", "e"}));
    // Set by hand so that two fields of the group are on at once; otherwise the next click could
    // not show that switching off leaves the others alone.
    document.Text(1) = "a";
    Click(second); // circled already: only its own field goes off
    EXPECT_EQ(Values({1, 2, 3}), (CircleTexts{"a", "0", "0"}));
    // Two clicks bring the loner from "x" to "0" and back to "x", and without a group name nothing
    // else changes with it.
    Click(loner);
    Click(loner);
    EXPECT_EQ(Values({1, 2, 3, 4, 5}), (CircleTexts{"a", "0", "0", "x", "e"}));
    // Outside the ellipse (a corner of the rectangle) the click is not handled.
    EXPECT_EQ(first.circleText->OnFillInLButtonDown(2005, 5, 300), TRUE);
    EXPECT_EQ(document.Text(1), "a");
    // A host that is not a fill-in field takes no click.
    EXPECT_EQ(Click(typedOnly), TRUE);
    EXPECT_EQ(document.Text(5), "e");
}

TEST_F(CircleTextFillIn, TheGroupReachesCircleTextsInTheCellsOfATable)
{
    plat::ComPtr<IObjComponent> table;
    ASSERT_EQ(plat::com::CreateInstanceByProgId(ProgId_VlxTableObjCo, IID_IObjComponent, table.PutVoid()), S_OK);
    // The table enters the page's object list through a proxy, like other page objects, and the
    // search for the group has to go on from there into its cells.
    auto* tableProxy = new CVlxObjectBase();
    tableProxy->AttachComObject(table.Get());
    document.layer.GetObjectList()->push_back(tableProxy);
    VlxObjectList* cells = table.As<ITableObject>(IID_ITableObject)->GetCellObjectList();
    ASSERT_NE(cells, nullptr);
    // The table owns the proxies of its cell objects.
    const auto inCell = [&](LONG id, const char* group, const char* on) {
        CircleTextHost host = NewCircleTextHost(&document, {id * 2000, 0, id * 2000 + 1000, 1000}, id);
        host.SetRecord(group, on);
        auto* proxy = new CVlxObjectBase();
        proxy->AttachComObject(host.object.Get());
        cells->push_back(proxy);
        return host;
    };
    // Group Q is spread over the page and two cells, while object 4, in group R, must keep its "d"
    // throughout.
    const CircleTextHost loose = Add(1, "Q", "a");
    const CircleTextHost inFirstCell = inCell(2, "q", "b");
    inCell(3, "Q", "c");
    inCell(4, "R", "d");
    document.Text(1) = "a";
    document.Text(3) = "c";
    document.Text(4) = "d";

    // From a cell the rule reaches the page and another cell; the click on the loose object below
    // tests the way back.
    Click(inFirstCell);
    EXPECT_EQ(Values({1, 2, 3, 4}), (CircleTexts{"0", "b", "0", "d"}));
    Click(loose);
    EXPECT_EQ(Values({1, 2, 3, 4}), (CircleTexts{"a", "0", "0", "d"}));
}

TEST_F(CircleTextFillIn, TheFillInWindowTogglesOnSpaceAndShowsItsFocus)
{
    plat::Window view;
    ASSERT_TRUE(view.Create("view", plat::WS_VISIBLE, plat::Rect{0, 0, 1400, 900}, nullptr));
    // The fill-in window is created as a child of this view, where it is looked up by its control
    // id below.
    document.view = &view;
    CircleTextHost host = NewCircleTextHost(&document, {100, 100, 600, 400});
    host.SetRecord("", "a");
    document.Place(host);

    // The middle of the object. One handled click does two things: it circles the text and opens
    // the window with control id 300.
    ASSERT_EQ(host.circleText->OnFillInLButtonDown(350, 250, 300), FALSE);
    EXPECT_EQ(document.Text(1), "a");
    const plat::HWND window = plat::GetDlgItem(view.GetSafeHwnd(), 300);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(document.editWindow, window);
    EXPECT_EQ(document.focusField, (std::pair<LONG, LONG>(300, 0)));
    plat::Rect placed;
    plat::GetClientRect(window, &placed);
    // The object is 500 x 300 and the window is one pixel larger on each side, which leaves room
    // for the focus mark around the object.
    EXPECT_EQ(std::pair(placed.Width(), placed.Height()), (std::pair<int32_t, int32_t>(502, 302)));

    // Space toggles as a click does: the first press writes the off value, the second the on value
    // again.
    plat::SendMessage(window, plat::WM_KEYDOWN, plat::VK_SPACE, 0);
    EXPECT_EQ(document.Text(1), "0");
    plat::SendMessage(window, plat::WM_KEYDOWN, plat::VK_SPACE, 0);
    EXPECT_EQ(document.Text(1), "a");
    auto* fill = static_cast<CCircleTextFillWnd*>(plat::Window::FromHandle(window));
    ASSERT_NE(fill, nullptr);
    plat::SendMessage(window, plat::WM_SETFOCUS, 0, 0);
    EXPECT_TRUE(fill->HasFocusMark());
    // Grabs the parent view, so pixel positions are those of the view and not of the child window.
    const QImage shown = view.GetWidget()->grab().toImage();
    KeepPicture(shown, "circletext_fill.png");
    int dotted = 0; // the window's top edge, one pixel above the object
    for (int x = 100; x < 600; ++x) dotted += qGray(shown.pixel(x, 99)) < 64 ? 1 : 0;
    // The mark is dotted, so just part of the 500 pixels is dark; more than 100 tells it from a
    // bare edge without fixing the pattern.
    EXPECT_GT(dotted, 100);
    plat::SendMessage(window, plat::WM_KILLFOCUS, 0, 0);
    EXPECT_FALSE(fill->HasFocusMark());

    // A click on the window of a host that is no fill-in field only passes on.
    SetCircleTextFillIn(host, 0);
    plat::SendMessage(window, plat::WM_LBUTTONDOWN, 0, 0);
    EXPECT_EQ(document.Text(1), "a");
    // The child goes before its parent view, and while the object it works for still exists.
    plat::DestroyWindow(window);

    // In working mode 0 no fill-in window is made, even though the view is still there.
    document.workingMode = 0;
    EXPECT_EQ(host.circleText->CreateFillInWindow(301), FALSE);
    // The document belongs to the fixture and outlives the local view, so its pointer is cleared
    // before the view goes.
    document.view = nullptr;
    view.DestroyWindow();
}

namespace {

class CircleTextPageInSheet : public CircleTextFillIn {
protected:
    // The application's shared page, not a copy. Its members keep their values between tests, so a
    // test fills it before relying on them.
    CDBTextPropPage& page = *static_cast<CDBTextPropPage*>(CAddInApp::Instance().Page(AddInKind::DBText));
    plat::CPropertySheet sheet;

    void SetUp() override { sheet.AddPage(&page); }
    // Takes the page out before the sheet is destroyed, as the page lives on for the next test.
    void TearDown() override { sheet.RemovePage(&page); }

    void Run(const std::function<void()>& script) { RunInOpenSheet(sheet, script); }
    QComboBox* Combo(int id) { return ControlById<QComboBox>(page.GetWidget(), id); }
    // Fills the page's members from the selected objects without opening the sheet; the controls
    // take them over once Run shows it.
    HRESULT Fill(std::initializer_list<const CircleTextHost*> selected)
    {
        VlxPtrList selection;
        for (const CircleTextHost* host : selected) selection.push_back(static_cast<IAddInObject*>(host->circleText));
        return CDBTextPropPage::Fill(page, selection);
    }
};

QStringList CircleTextComboItems(QComboBox* combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
    return items;
}

} // namespace

TEST_F(CircleTextPageInSheet, TwoObjectsWithoutAGroupShowNoneAndTheirDifferingOnValueUnselected)
{
    CircleTextHost first = Add(1, "", "b");
    CircleTextHost second = Add(2, "", "a");
    // These three are not selected, but the lists are gathered from the whole document. "C"
    // repeats "c" apart from case, and "(none)" is the page's own word for no group, so neither
    // gets an entry.
    Add(3, "Zed", "c");
    Add(4, "alpha", "C");
    Add(5, "(none)", "d");
    ASSERT_EQ(Fill({&first, &second}), S_OK);
    // "\xFF" stands for on values that differ within the selection, and below it shows as a combo
    // box with nothing selected. Equal values, such as the off value "0", are shown as they are.
    EXPECT_EQ(std::tuple(page.m_group, page.m_onValue, page.m_offValue, page.m_circle),
              std::tuple(std::string(), std::string("\xFF"), std::string("0"), 0));
    // The page's list keeps the order of the objects; it is the combo box that sorts, ignoring
    // case, and puts "(none)" first.
    EXPECT_EQ(page.m_groups, (CircleTexts{"Zed", "alpha"}));
    EXPECT_EQ(page.m_onValues, (CircleTexts{"b", "a", "c", "d"}));
    EXPECT_EQ(page.m_offValues, (CircleTexts{"0"}));
    Run([&] {
        KeepPicture(page.GetWidget()->grab(), "circletext_page.png");
        EXPECT_EQ(Combo(CDBTextPropPage::kGroup)->currentText(), "(none)");
        EXPECT_EQ(CircleTextComboItems(Combo(CDBTextPropPage::kGroup)), (QStringList{"(none)", "alpha", "Zed"}));
        EXPECT_EQ(Combo(CDBTextPropPage::kOnValue)->currentIndex(), -1);
        EXPECT_EQ(Combo(CDBTextPropPage::kOnValue)->currentText(), "");
        EXPECT_EQ(Combo(CDBTextPropPage::kOffValue)->currentText(), "0");
    });
}

TEST_F(CircleTextPageInSheet, WithAGroupTheValueListsShowTheirFirstEntries)
{
    // The object's own values are "m" and "off", yet the boxes show "b" and "0", the first entries
    // of the sorted lists, because the object has a group.
    CircleTextHost first = Add(1, "Zed", "m", "off");
    Add(2, "", "b", "0");
    ASSERT_EQ(Fill({&first}), S_OK);
    Run([&] {
        EXPECT_EQ(Combo(CDBTextPropPage::kGroup)->currentText(), "Zed");
        EXPECT_EQ(Combo(CDBTextPropPage::kOnValue)->currentText(), "b");
        EXPECT_EQ(Combo(CDBTextPropPage::kOffValue)->currentText(), "0");
    });
}

TEST_F(CircleTextPageInSheet, ApplyClearsOnNoneKeepsOnEmptyAndLeavesAMixedCircleAlone)
{
    // The page is this program's: so are the objects that take it.
    const auto NewSelected = [&](const char* group, const char* on, int32_t circle) {
        CircleTextHost selected{nullptr, nullptr, nullptr};
        // Detach hands the reference to the plain pointer in the host, so the Release at the end
        // of the test has to balance it.
        selected.circleText = NewAddIn<IDBTextAddIn>(IID_IDBTextAddIn).Detach();
        selected.circleText->SetDocument(static_cast<IFileComponent*>(&document));
        selected.SetRecord(group, on, "0", circle);
        return selected;
    };
    CircleTextHost first = NewSelected("Q", "a", 0);
    CircleTextHost second = NewSelected("R", "b", 1);
    ASSERT_EQ(Fill({&first, &second}), S_OK);
    // One object has the circle and the other has not, which the page holds as 2, a third state
    // next to 0 and 1.
    EXPECT_EQ(page.m_circle, 2);
    const struct {
        const char* group;
        const char* on;
        CircleTexts groups;
        CircleTexts ons;
    } cases[] = {
        {"", "", {"Q", "R"}, {"a", "b"}},
        {"(none)", "yes", {"", ""}, {"yes", "yes"}},
        {"a group name longer than thirty-one bytes",
         "",
         {"a group name longer than thirty", "a group name longer than thirty"},
         {"yes", "yes"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.group);
        Run([&] {
            auto* circle = ControlById<QCheckBox>(page.GetWidget(), CDBTextPropPage::kCircle);
            EXPECT_EQ(circle->checkState(), Qt::PartiallyChecked);
            Combo(CDBTextPropPage::kGroup)->setEditText(QString::fromUtf8(c.group));
            Combo(CDBTextPropPage::kOnValue)->setEditText(QString::fromUtf8(c.on));
            sheet.PressButton(plat::PSBTN_APPLYNOW);
        });
        // Pressing Apply moves the input into the page; the objects change when they take it from
        // there one by one.
        for (const CircleTextHost* host : {&first, &second})
            ASSERT_EQ(host->circleText->ApplyPropertyPages(&sheet), S_OK);
        EXPECT_EQ((CircleTexts{CircleTextField(first.Record().group), CircleTextField(second.Record().group)}),
                  c.groups);
        EXPECT_EQ((CircleTexts{CircleTextField(first.Record().onValue), CircleTextField(second.Record().onValue)}),
                  c.ons);
        // The box was left in its mixed state, so the two objects keep their different values, 0
        // and 1.
        EXPECT_EQ(std::pair(first.Record().circle, second.Record().circle), std::pair(0, 1));
    }
    plat::CPropertySheet other;
    // A sheet that does not hold the page is refused, so values left in the shared page cannot
    // reach an object through another sheet.
    EXPECT_EQ(first.circleText->ApplyPropertyPages(&other), E_FAIL);
    for (const CircleTextHost* selected : {&first, &second}) selected->circleText->Release();
}

TEST_F(CircleTextFillIn, TheLibraryAddsThePageOnlyForAnObjectWithADocument)
{
    auto library = NewAddIn<IAddInLibrary>(IID_IAddInLibrary);
    auto circleText = NewAddIn<IDBTextAddIn>(IID_IDBTextAddIn);
    VlxPtrList selection{static_cast<IAddInObject*>(circleText.Get())};
    plat::CPropertySheet sheet;
    // Without a document the call still succeeds but adds nothing, so a caller has to look at the
    // page count and not at the result.
    EXPECT_EQ(library->AddPropertyPages(9, &sheet, &selection), S_OK);
    EXPECT_EQ(sheet.GetPageCount(), 0);
    circleText->SetDocument(static_cast<IFileComponent*>(&document));
    EXPECT_EQ(library->AddPropertyPages(9, &sheet, &selection), S_OK);
    ASSERT_EQ(sheet.GetPageCount(), 1);
    EXPECT_EQ(sheet.GetPageIndex(CAddInApp::Instance().Page(AddInKind::DBText)), 0);
    // Gives the shared page back before the local sheet is destroyed.
    sheet.RemovePage(CAddInApp::Instance().Page(AddInKind::DBText));
    circleText->SetDocument(nullptr);
}
