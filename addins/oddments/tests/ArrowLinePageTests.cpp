// The arrow line page in a real sheet: its ranges and messages in both units, its lists, the
// coupling of style and weight, and arrow lines filled from and taking the page's values.
#include "addins/oddments/tests/LineKindsTestSupport.h"
#include "addins/oddments/tests/SheetTestSupport.h"

#include "addins/oddments/CAddInApp.h"
#include "addins/oddments/pages/CArrowLinePage.h"
#include "addins/oddments/pages/DialogLayout.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/WindowApi.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <functional>

namespace {

// Opens the arrow line page in a property sheet, works its controls as a user would, and checks
// the page's fields and the messages shown. The fixture fills one page object, which the
// application hands out and which all the tests share, and puts it into its own sheet. A test
// changes fields first, then passes Run a script that types, chooses and presses sheet buttons,
// and reads the fields again afterwards. The last test lets the add-in library fill the same page
// from a selection and has the lines take its values back.
class ArrowLinePageInSheet : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Taking the messages also empties the list, so what an earlier test left cannot be
        // counted in this one.
        vlxtest::TakeShownMessages();
        // One line in a centimetre document, as the library fills the page for it.
        page.m_unit = 0;
        page.m_pointsEditable = TRUE;
        page.m_minLength = 0.02;
        page.m_maxLength = 20;
        page.m_minX = page.m_minY = 0;
        page.m_maxX = page.m_maxY = 64;
        page.m_startX = page.m_startY = 1;
        page.m_endX = page.m_endY = 2;
        // 0.3 cm is 150 units at 500 units to the centimetre, the arrow length a new line starts
        // with.
        page.m_length = 0.3;
        page.m_lengthPresent = TRUE;
        page.m_lineStyle = 0;
        page.m_weightIndex = 3;
        page.m_colour = 0;
        page.m_angle = 30;
        page.m_arrowEnds = 3;
        page.m_arrowType = page.m_typeIndex = 0;
        sheet.AddPage(&page);
    }
    // The page outlives the fixture, which holds only a reference to it, so it has to leave the
    // sheet before the sheet is destroyed.
    void TearDown() override { sheet.RemovePage(&page); }

    void Run(const std::function<void()>& script) { RunInOpenSheet(sheet, script); }
    template <class T>
    T* Control(int id)
    {
        return ControlById<T>(page.GetWidget(), id);
    }
    void Type(int edit, const char* text)
    {
        auto* line = Control<QLineEdit>(edit);
        // QLineEdit emits textEdited for a user's typing only, not for setText, so the signal is
        // sent by hand.
        line->setText(QString::fromUtf8(text));
        Q_EMIT line->textEdited(line->text());
    }
    void Choose(int list, int index)
    {
        auto* combo = Control<QComboBox>(list);
        // QComboBox likewise keeps activated for a user's choice; setCurrentIndex alone would not
        // look like one.
        combo->setCurrentIndex(index);
        Q_EMIT combo->activated(index);
    }

    vlxtest::HookGuard hooks;
    // The cast is unchecked and relies on the ArrowLine kind being served by a CArrowLinePage.
    CArrowLinePage& page = *static_cast<CArrowLinePage*>(CAddInApp::Instance().Page(AddInKind::ArrowLine));
    plat::CPropertySheet sheet;
};

} // namespace

TEST_F(ArrowLinePageInSheet, LengthsOutsideTheLimitsAreRefusedWithBothLimitsInTheUnit)
{
    // The limits themselves are allowed: 20 passes and 20.1 does not. In inches the same upper
    // limit is 20 / 2.54 = 7.874, so 8 is refused.
    const struct {
        int16_t unit;
        const char* length;
        const char* message; // empty: accepted
    } cases[] = {
        {0, "0.01", "Please enter a number between 0.020cm and 20.000cm."},
        {0, "20", ""},
        {0, "20.1", "Please enter a number between 0.020cm and 20.000cm."},
        {0, "", "Please enter a number between 0.020cm and 20.000cm."}, // one line needs a length
        {1, "8", "Please enter a number between 0.008inch and 7.874inch."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        page.m_unit = c.unit;
        // The limits are held in the page's unit and must change along with it. They are not put
        // back, so rows in centimetres have to stand before the inch row.
        if (c.unit == 1) {
            page.m_minLength = 0.008;
            page.m_maxLength = 7.874;
        }
        bool accepted = false;
        Run([&] {
            EXPECT_EQ(Control<QLabel>(CArrowLinePage::kLengthUnit)->text(), c.unit == 1 ? "inch" : "cm");
            EXPECT_EQ(Control<QLabel>(CArrowLinePage::kStartXUnit)->text(), c.unit == 1 ? "inch" : "cm");
            Type(CArrowLinePage::kLength, c.length);
            accepted = sheet.PressButton(plat::PSBTN_OK);
        });
        const auto shown = vlxtest::TakeShownMessages();
        // An empty message starts with the terminating zero, so the sheet must accept exactly the
        // rows without one.
        EXPECT_EQ(accepted, *c.message == 0);
        if (*c.message) {
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown[0].text, c.message);
        } else {
            EXPECT_TRUE(shown.empty());
            // Fits the one accepted row; another accepted length would need its own expected value
            // in the table.
            EXPECT_DOUBLE_EQ(page.m_length, 20);
        }
    }
}

TEST_F(ArrowLinePageInSheet, TakesNoInputWhileAMessageOverTheSheetIsShown)
{
    Run([&] {
        int boxes = 0;
        // The hook runs for the nested box too. Only the first call opens another one, so the
        // nesting stops at two.
        plat::SetMessageBoxHook([&](const plat::MessageBoxRequest&) {
            ++boxes;
            EXPECT_FALSE(plat::IsWindowEnabled(page.GetSafeHwnd()));
            // A second box over the same sheet while the first is shown.
            if (boxes == 1) plat::MessageBox(sheet.GetSafeHwnd(), "nested", "", plat::MB_OK);
            // For the first call the nested box has closed by now, but its own box is still up:
            // closing the inner one must not enable the page early.
            EXPECT_FALSE(plat::IsWindowEnabled(page.GetSafeHwnd()));
            return plat::IDOK;
        });
        // 30 is above the limit of 20, so pressing OK brings up the first box.
        Type(CArrowLinePage::kLength, "30");
        EXPECT_FALSE(sheet.PressButton(plat::PSBTN_OK));
        EXPECT_EQ(boxes, 2);
        EXPECT_TRUE(plat::IsWindowEnabled(page.GetSafeHwnd()));
    });
}

TEST_F(ArrowLinePageInSheet, ASelectionMayLeaveTheLengthEmptyButNotOutOfRange)
{
    // These two fields describe a selection whose lines differ in length: the end points cannot be
    // edited and the length starts out empty.
    page.m_pointsEditable = FALSE;
    page.m_lengthPresent = FALSE;
    Run([&] {
        EXPECT_TRUE(Control<QLineEdit>(CArrowLinePage::kLength)->text().isEmpty());
        EXPECT_FALSE(Control<QLineEdit>(CArrowLinePage::kStartX)->isEnabled());
        // Unlike for a single line, an empty length passes here without a message, and
        // m_lengthPresent stays FALSE so that no length is applied.
        sheet.PressButton(plat::PSBTN_APPLYNOW);
        EXPECT_TRUE(vlxtest::TakeShownMessages().empty());
        EXPECT_FALSE(page.m_lengthPresent);
        Type(CArrowLinePage::kLength, "30");
        EXPECT_FALSE(sheet.PressButton(plat::PSBTN_OK));
        // The messages were already taken once above, so this one can only come from the refused
        // OK.
        EXPECT_EQ(vlxtest::TakeShownMessages().size(), 1u);
    });
}

TEST_F(ArrowLinePageInSheet, ListsShowTheValuesAndStyleAndWeightExcludeEachOther)
{
    // Neither value has an entry of its own: an angle of 35 shows as 30, and arrow ends of 0 leave
    // the direction list without a selection.
    page.m_angle = 35;
    page.m_arrowEnds = 0;
    page.m_weightIndex = 8; // two points
    Run([&] {
        EXPECT_EQ(Control<QComboBox>(CArrowLinePage::kAngle)->currentText(), "30");
        EXPECT_EQ(Control<QComboBox>(CArrowLinePage::kDirection)->currentIndex(), -1);
        EXPECT_EQ(Control<QComboBox>(CArrowLinePage::kType)->count(), 3);
        EXPECT_EQ(Control<QComboBox>(CArrowLinePage::kStyle)->count(), 5);
        Choose(CArrowLinePage::kStyle, 1); // dash
        // Picking the dash moves the weight from index 8 to 0, with no choice made in the weight
        // list.
        EXPECT_EQ(Control<QComboBox>(CArrowLinePage::kWeight)->currentIndex(), 0);
        EXPECT_TRUE(page.IsModified());
        Choose(CArrowLinePage::kAngle, 8);
        Choose(CArrowLinePage::kDirection, 1);
        EXPECT_TRUE(sheet.PressButton(plat::PSBTN_OK));
    });
    // The fields are read after the sheet has accepted OK. Angle entry 8 stands for 90 degrees and
    // direction entry 1 for arrow ends of 1.
    EXPECT_EQ(page.m_lineStyle, 1);
    EXPECT_EQ(page.m_weightIndex, 0);
    EXPECT_EQ(page.m_angle, 90);
    EXPECT_EQ(page.m_arrowEnds, 1);
}

TEST_F(ArrowLinePageInSheet, ASelectionFillsThePageAndEachLineTakesItBack)
{
    OddmentsInAddInFolder folder;
    auto document = NewFormDocument();
    document->SetUnit(0);
    auto first = NewLineHost<IArrowLineAddIn>(document.Get(), IID_IArrowLineAddIn, {0, 0}, {2000, 0});
    auto second = NewLineHost<IArrowLineAddIn>(document.Get(), IID_IArrowLineAddIn, {0, 500}, {2000, 500});
    ArrowLineRecord r;
    second.addIn->GetArrowLine(&r);
    r.arrowLength = 300;
    r.lineColour = 0xFF;
    second.addIn->SetArrowLine(&r);

    // Lines of this test program take this program's shared page.
    auto library = NewAddIn<IAddInLibrary>(IID_IAddInLibrary);
    auto arrows = NewAddIn<IArrowLineAddIn>(IID_IArrowLineAddIn);
    arrows->SetDocument(document.Get());
    auto other = NewAddIn<IArrowLineAddIn>(IID_IArrowLineAddIn);
    // This line gets the record with length 300 and colour 0xFF, while the other keeps its
    // defaults, so the selection differs in both.
    other->SetArrowLine(&r);
    VlxPtrList selection{arrows.Get(), other.Get()};
    plat::CPropertySheet filled;
    ASSERT_EQ(library->AddPropertyPages(5, &filled, &selection), S_OK);
    ASSERT_EQ(filled.GetPageCount(), 1);
    EXPECT_EQ(filled.GetPage(0), &page);
    // Differing values reach the page as "no common value": the length is marked absent and the
    // colour becomes -1.
    EXPECT_FALSE(page.m_lengthPresent);
    EXPECT_EQ(page.m_colour, -1);
    EXPECT_EQ(page.m_pointsEditable, FALSE);
    EXPECT_DOUBLE_EQ(page.m_maxLength, 20);
    EXPECT_DOUBLE_EQ(page.m_minLength, 0.02);
    // The page goes on living after this local sheet. The calls below find it in the fixture's
    // sheet, where it still is.
    filled.RemovePage(&page);

    // Leaving the length empty keeps each line's own; a length of 1 cm gives 500 units.
    ASSERT_EQ(arrows->ApplyPropertyPages(&sheet), S_OK);
    ASSERT_EQ(other->ApplyPropertyPages(&sheet), S_OK);
    arrows->GetArrowLine(&r);
    EXPECT_EQ(r.arrowLength, 150);
    other->GetArrowLine(&r);
    EXPECT_EQ(r.arrowLength, 300);
    // A colour of -1 on the page leaves each line's own colour alone, as the missing length does.
    EXPECT_EQ(r.lineColour, 0xFFu);
    page.m_lengthPresent = TRUE;
    page.m_length = 1;
    // Up to here this line had no document and no length to convert; it gets one before 1 cm is
    // applied.
    other->SetDocument(document.Get());
    for (IArrowLineAddIn* arrow : {arrows.Get(), other.Get()}) {
        ASSERT_EQ(arrow->ApplyPropertyPages(&sheet), S_OK);
        arrow->GetArrowLine(&r);
        EXPECT_EQ(r.arrowLength, 500);
    }
    // Not in the sheet: nothing changes.
    plat::CPropertySheet empty;
    EXPECT_EQ(arrows->ApplyPropertyPages(&empty), E_FAIL);
}
