// The comb page: its selection and edits of the working cells, its tool bar, and the page
// itself filled from a comb on a form and driven through its controls.
#include "addins/oddments/AddInIcons.h"
#include "addins/oddments/comb/CombPageCells.h"
#include "addins/oddments/pages/CComboTextPage.h"
#include "addins/oddments/pages/DialogLayout.h"
#include "addins/oddments/tests/KeptPictures.h"
#include "addins/oddments/tests/OddmentsTestSupport.h"
#include "platform/core/DialogHook.h"
#include "platform/ui/Messages.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/WindowApi.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QToolButton>

#include <cstring>

namespace {

// Builds a page of equal cells that share their edges, so PageOf(3) has blocks 0 to 400, 400 to
// 800 and 800 to 1200 with lengths 1, 2 and 3. Since no two lengths are equal, a test can follow a
// cell by its length after others are removed.
CombPageCells PageOf(int count, int width = 400)
{
    CombCells cells(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        cells[static_cast<size_t>(i)].cellBlock = RectBlock{i * width, 0, (i + 1) * width, 500};
        cells[static_cast<size_t>(i)].length = i + 1; // tells the cells apart
    }
    CombPageCells page;
    page.Reset(cells);
    return page;
}

// Reads the lengths in cell order. After PageOf, a number missing from the result names the cell
// that was taken out.
std::vector<int> Lengths(const CombPageCells& page)
{
    std::vector<int> lengths;
    for (const CombCell& cell : page.m_cells) lengths.push_back(cell.length);
    return lengths;
}

} // namespace

TEST(CombPageCells, ClicksSelectLikeAList)
{
    CombPageCells page = PageOf(12);
    // The second argument stands for Shift and the third for Ctrl. This plain click sets the
    // anchor at 3, and the Shift click on 7 then selects the run from there.
    page.Click(3, false, false);
    page.Click(7, true, false);
    EXPECT_EQ(page.m_selection, (std::vector<int>{3, 4, 5, 6, 7}));
    // Ctrl+Shift adds to what is selected: 8 and 9 join, and the anchor stays at 3 instead of
    // moving to the clicked cell.
    page.Click(9, true, true);
    EXPECT_EQ(page.m_selection, (std::vector<int>{3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(page.m_anchor, 3);
    // Ctrl removes and adds one cell, but never the only one.
    page.Click(5, false, true);
    EXPECT_EQ(page.m_selection, (std::vector<int>{3, 4, 6, 7, 8, 9}));
    page.Click(1, false, false);
    page.Click(1, false, true);
    EXPECT_EQ(page.m_selection, (std::vector<int>{1}));
    // Ctrl+Shift below every selected cell fills up to the smallest.
    page.Click(6, false, false);
    page.Click(2, true, true);
    EXPECT_EQ(page.m_selection, (std::vector<int>{2, 3, 4, 5, 6}));
    EXPECT_EQ(page.m_focusIndex, 2);
}

TEST(CombPageCells, ValuesMarkWhereTheSelectedCellsDiffer)
{
    CombPageCells page = PageOf(3);
    page.m_cells[1].prefill = 1;
    page.m_cells[2].lineColor = 0x0000FF;
    page.m_selection = {0, 1};
    // Cells 0 and 1 differ in prefill and in length but share the line colour. A mixed prefill is
    // reported as 2, a mixed length through lengthKnown, and a shared value comes back as itself.
    CombPageValues values = page.Collect();
    EXPECT_EQ(values.prefill, 2);
    EXPECT_FALSE(values.lengthKnown);
    EXPECT_EQ(values.lineColor, 0);
    EXPECT_EQ(values.sideTop, 1);
    page.m_selection = {0, 2};
    values = page.Collect();
    // Colours 0 and 0x0000FF differ, and -1 marks that. The mark 2 used for prefill would not do
    // here, because 2 is a colour value in its own right.
    EXPECT_EQ(values.lineColor, -1);
    EXPECT_EQ(values.prefill, 0);
}

TEST(CombPageCells, EditsApplyToTheSelectedCellsOnly)
{
    CombPageCells page = PageOf(3);
    // The weight and width start well above the hairline in cell 0, so the drop to 0 and 1 below
    // can only come from the style change.
    page.m_cells[0].lineWeight = 8;
    page.m_cells[0].lineWidth = 127;
    page.m_selection = {0, 2};
    // A dashed style brings the weight and its width down to the hairline.
    page.SetLineStyle(2);
    EXPECT_EQ(page.m_cells[0].lineStyle, 2);
    EXPECT_EQ(page.m_cells[0].lineWeight, 0);
    EXPECT_EQ(page.m_cells[0].lineWidth, 1);
    EXPECT_EQ(page.m_cells[1].lineStyle, 0);
    // The rule works the other way too: cell 2 got style 2 from the call above, and giving it a
    // weight of 5 puts it back to style 0.
    page.SetLineWeight(5);
    EXPECT_EQ(page.m_cells[2].lineStyle, 0);
    EXPECT_EQ(page.m_cells[2].lineWeight, 5);
    // Lengths: only positive whole numbers.
    for (const char* refused : {"0", "-2", "x", "3x", ""}) EXPECT_FALSE(page.SetLength(refused)) << refused;
    // A refused text must leave every cell untouched, including "3x", which starts with a valid
    // number.
    EXPECT_EQ(Lengths(page), (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(page.SetLength("4"));
    EXPECT_EQ(Lengths(page), (std::vector<int>{4, 2, 4}));
    // Side values of 2 leave their bits.
    const int sides[4] = {0, 2, 1, 0};
    const int corners[4] = {1, 2, 2, 2};
    // The sides come as left, top, right, bottom: left and bottom are cleared, right is set, and
    // top keeps the bit it had. Of the corners only the first is set, and the other three stay
    // clear.
    page.ApplyBorder(true, sides, corners);
    EXPECT_EQ(page.m_cells[0].cellBlock.sides, kSideTop | kSideRight);
    EXPECT_EQ(page.m_cells[0].cellBlock.corners, 1u);
    EXPECT_EQ(page.m_cells[1].cellBlock.sides, kAllSides);
    // A prefill text keeps to 32 bytes without cutting a character.
    page.SetPrefillText(std::string(31, 'a') + "\u00e9z");
    // The accented letter takes two bytes in UTF-8, and 31 + 2 = 33 is over the limit, so it is
    // dropped whole. The z after it must not move up into the one free byte.
    EXPECT_EQ(CombPrefillText(page.m_cells[0]), std::string(31, 'a'));
}

TEST(CombPageCells, ToolBarCommandsKeepTheCellsAbutting)
{
    CombPageCells all = PageOf(3);
    all.m_cells[0].cellBlock = RectBlock{100, 50, 500, 450};
    all.m_selection = {0, 1, 2};
    // Deleting every cell still leaves one, which keeps the place and length of the first, so the
    // comb does not vanish or jump.
    ASSERT_TRUE(all.Delete());
    ASSERT_EQ(all.m_cells.size(), 1u);
    EXPECT_EQ(all.m_cells[0].cellBlock.left, 100);
    EXPECT_EQ(all.m_cells[0].cellBlock.right, 500);
    EXPECT_EQ(all.m_cells[0].cellBlock.top, 50);
    EXPECT_EQ(all.m_cells[0].length, 1);

    CombPageCells six = PageOf(6);
    six.m_selection = {2, 4};
    six.m_focusIndex = 4;
    ASSERT_TRUE(six.Delete());
    // Cells 2 and 4 carried lengths 3 and 5. The four that remain close up, which puts the last
    // one at 3 * 400 = 1200.
    EXPECT_EQ(Lengths(six), (std::vector<int>{1, 2, 4, 6}));
    EXPECT_TRUE(CombCellsAbut(six.m_cells));
    EXPECT_EQ(six.m_cells[3].cellBlock.left, 1200);
    EXPECT_EQ(six.m_focusIndex, 3);
    EXPECT_EQ(six.m_selection, (std::vector<int>{3}));

    CombPageCells ten = PageOf(10);
    ASSERT_TRUE(ten.Append());
    EXPECT_EQ(ten.m_cells.size(), 11u);
    // Ten cells fit in view, so the eleventh gives a scroll range of 11 - 10 = 1, and the page
    // scrolls by that one to show the new cell.
    EXPECT_EQ(ten.m_firstVisible, 1);
    EXPECT_EQ(ten.ScrollMax(), 1);
    EXPECT_TRUE(ten.ScrollEnabled());
    ten.m_focusIndex = 0;
    ASSERT_TRUE(ten.Insert());
    EXPECT_EQ(ten.m_cells.size(), 12u);
    EXPECT_TRUE(CombCellsAbut(ten.m_cells));
    EXPECT_EQ(ten.m_cells[1].cellBlock.left, 400);

    CombPageCells none;
    EXPECT_FALSE(none.Append());
    EXPECT_FALSE(none.Delete());
}

TEST(CombPage, FillsFromOneCombAndGivesItTheCellsBack)
{
    vlxtest::HookGuard hooks;
    OddmentsInAddInFolder folder;
    auto document = NewFormDocument();
    plat::ComPtr<IObjComponent> object;
    ASSERT_EQ(plat::com::CreateInstanceByProgId(ProgId_VlxExternalRectObjCo, IID_IObjComponent, object.PutVoid()),
              S_OK);
    object->SetDocument(document.Get());
    auto external = object.As<IExternalObject>(IID_IExternalObject);
    AddInIdentityBlock identity;
    identity.server = CLSID_ZavuAddIns;
    identity.kind = IID_IComboTextAddIn;
    // CreateAddIn takes no arguments, so the server and kind it is to create must be set
    // beforehand.
    external->SetAddInIdentity(&identity);
    ASSERT_EQ(external->CreateAddIn(), S_OK);
    const plat::Point start{0, 0}, end{4000, 500};
    external->InitNew(&start, &end, nullptr);
    IUnknown* comb = nullptr;
    external->GetAddIn(&comb);
    ASSERT_NE(comb, nullptr);

    document->SetUnit(0);
    // The comb's own server object fills the page its library made.
    plat::ComPtr<IAddInLibrary> library;
    ASSERT_EQ(comb->QueryInterface(IID_IAddInLibrary, library.PutVoid()), S_OK);
    plat::CPropertySheet sheet;
    VlxPtrList two{comb, comb};
    // A page serves a single comb. The refused call must not leave a page behind either, which the
    // count of 1 below confirms.
    EXPECT_EQ(library->AddPropertyPages(3, &sheet, &two), E_FAIL);
    VlxPtrList one{comb};
    ASSERT_EQ(library->AddPropertyPages(3, &sheet, &one), S_OK);
    ASSERT_EQ(sheet.GetPageCount(), 1);
    auto* page = static_cast<CComboTextPage*>(sheet.GetPage(0));
    EXPECT_EQ(page->m_model.m_cells.size(), 10u);
    EXPECT_EQ(page->m_model.m_selection, (std::vector<int>{0}));

    std::vector<std::string> messages;
    plat::SetMessageBoxHook([&](const plat::MessageBoxRequest& request) {
        messages.push_back(request.text);
        return plat::IDOK;
    });
    // The test drives the page from inside this hook, which runs during DoModal, while the page
    // has its controls. Other kinds of dialog are cancelled at once.
    plat::SetModalHook([&](const plat::ModalRequest& request) -> int {
        if (request.kind != "property-sheet") return plat::IDCANCEL;
        QWidget* widget = page->GetWidget();
        if (!widget) return plat::IDCANCEL;
        // Append through the tool bar, then make cell 0 a prefill cell.
        page->SendMessage(plat::WM_COMMAND, CComboTextPage::ID_COMB_APPEND, 0);
        EXPECT_EQ(page->m_model.m_cells.size(), 11u);
        auto* scroll = ControlById<QScrollBar>(widget, CComboTextPage::kScrollBar);
        EXPECT_TRUE(scroll && scroll->isEnabled() && scroll->maximum() == 1);
        // Selects cell 0 whatever the append left selected, so that the check box below acts on
        // that cell alone.
        page->m_model.Click(0, false, false);
        ControlById<QCheckBox>(widget, CComboTextPage::kPrefill)->click();
        EXPECT_TRUE(ControlById<QLineEdit>(widget, CComboTextPage::kPrefillText)->isEnabled());
        EXPECT_FALSE(ControlById<QLineEdit>(widget, CComboTextPage::kLength)->isEnabled());
        KeepPicture(widget->grab(), "comb_page.png");
        // The tool buttons show the three pictures of bitmap 411 in order.
        const int tools[] = {CComboTextPage::ID_COMB_APPEND, CComboTextPage::ID_COMB_INSERT,
                             CComboTextPage::ID_COMB_DELETE};
        for (int i = 0; i < 3; ++i) {
            auto* button = ControlById<QToolButton>(widget, tools[i]);
            if (!button) {
                // An ASSERT macro returns without a value, which this lambda returning int does
                // not allow, so a missing button is recorded and passed over.
                ADD_FAILURE() << tools[i];
                continue;
            }
            const QImage shown = button->icon().pixmap(kIconCellWidth, kIconCellHeight).toImage();
            const QImage cell = AddInIconBitmap(411).copy(i * kIconCellWidth, 0, kIconCellWidth, kIconCellHeight);
            EXPECT_EQ(shown.convertToFormat(QImage::Format_RGB32), cell) << tools[i];
            // Each picture must differ from the next one, with the last compared to the first.
            // Otherwise the order check above would pass even if all three were the same.
            EXPECT_NE(cell,
                      AddInIconBitmap(411).copy(((i + 1) % 3) * kIconCellWidth, 0, kIconCellWidth, kIconCellHeight));
        }
        // A radius beyond the limits keeps the page with the range message.
        ControlById<QLineEdit>(widget, CComboTextPage::kRadius)->setText("11");
        EXPECT_FALSE(page->OnKillActive());
        // Zero lies below the lower limit named in the message and is still accepted, without a
        // second message.
        ControlById<QLineEdit>(widget, CComboTextPage::kRadius)->setText("0");
        EXPECT_TRUE(page->OnKillActive());
        sheet.PressButton(plat::PSBTN_CANCEL);
        return plat::IDCANCEL;
    });
    sheet.DoModal();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Please enter a number between 0.020cm and 10.000cm.");

    auto* kind = static_cast<IComboTextAddIn*>(comb);
    // The sheet was closed with Cancel, so the comb gets its cells through this explicit call,
    // which finds the page through the sheet. The page must therefore stay in the sheet until
    // afterwards.
    ASSERT_EQ(kind->ApplyPropertyPages(&sheet), S_OK);
    VlxPtrList cells;
    kind->GetCombCells(&cells);
    ASSERT_EQ(cells.size(), 11u);
    EXPECT_EQ(static_cast<CombCell*>(cells[0])->prefill, 1);
    // The list holds plain pointers to cells that belong to the caller, and deleting them needs
    // the cast back to their type.
    for (void* cell : cells) delete static_cast<CombCell*>(cell);
    plat::Rect rect;
    object.As<IRectStyle>(IID_IRectStyle)->GetRect(&rect);
    // The object grows with its cells: 11 * 400 = 4400, up from the 4000 it was created with.
    EXPECT_EQ(rect.right, 4400);
    sheet.RemovePage(page);
}
