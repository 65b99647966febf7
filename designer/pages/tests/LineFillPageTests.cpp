// The picker buttons with the utility component's real popups, and the line and background
// pages.
#include "common/PickerButtons.h"
#include "common/RoundingAndAngles.h"
#include "designer/pages/PropertySheetRun.h"
#include "designer/pages/tests/SheetTestDocument.h"
#include "platform/ui/Capture.h"
#include "platform/ui/WindowApi.h"
#include "services/utility/api/QorUtility.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Opens button's popup and presses keys in it, one per turn of its loop, then Return.
void PickWithKeys(CDropDownButton& button, std::vector<Qt::Key> keys)
{
    // keys is a copy, so Return can be added here to confirm the pick without touching the
    // caller's list.
    keys.push_back(Qt::Key_Return);
    size_t next = 0;
    QTimer driver;
    driver.setInterval(0);
    // ShowPopup blocks until the popup closes, so the keys have to come from a timer that fires
    // inside the popup's own loop.
    QObject::connect(&driver, &QTimer::timeout, [&] {
        plat::Window* popup = plat::Window::FromHandle(plat::GetCapture());
        // The open popup is found as the window holding the capture. A tick that comes before it
        // has the capture uses up no key.
        if (!popup || next >= keys.size()) return;
        // Static, so the timestamps keep rising over several popups and no two presses share one.
        static quint64 time = 1;
        QKeyEvent press(QEvent::KeyPress, keys[next++], Qt::NoModifier);
        press.setTimestamp(time++);
        QCoreApplication::sendEvent(popup->GetWidget(), &press);
        QCoreApplication::sendPostedEvents();
    });
    driver.start();
    button.ShowPopup();
    driver.stop();
    // The popup's result, then the button's notice.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

// The first pick ends on the colour the button already has, the second on another one. Checking
// the parent's commands after each shows that only the second was reported.
TEST(PickerButtons, AColourPickedInThePopupTellsTheParentOnlyWhenItChanged)
{
    RecordingWindow parent;
    ASSERT_TRUE(parent.Create("page", plat::WS_VISIBLE, plat::Rect(0, 0, 200, 100), nullptr));
    CColorButton button;
    ASSERT_TRUE(button.CreateButton(parent.GetWidget(), 1098));
    vlxtest::HookGuard hooks;
    button.m_color = 0;
    // Black is the grid's first cell.
    PickWithKeys(button, {Qt::Key_Left});
    EXPECT_EQ(button.m_color, 0);
    EXPECT_TRUE(parent.Of(plat::WM_COMMAND).empty());
    EXPECT_FALSE(button.IsPopupOpen());

    // Two steps down leave the black cell, so Return now confirms a different colour.
    PickWithKeys(button, {Qt::Key_Down, Qt::Key_Down});
    EXPECT_NE(button.m_color, 0);
    const auto commands = parent.Of(plat::WM_COMMAND);
    ASSERT_EQ(commands.size(), 1u);
    // A command packs the control's id into the low word and the notice code into the high word;
    // 1098 is the id given to CreateButton above.
    EXPECT_EQ(commands[0].wParam, plat::MAKEWPARAM(1098, PKN_CHANGED));
    EXPECT_EQ(commands[0].lParam, plat::HandleToParam(button.GetSafeHwnd()));
    parent.DestroyWindow();
}

// Opens the property sheet on real document objects, works one page's controls and reads the
// result back from the objects. Tests go through OnPage, which presses OK after the work, and then
// compare what LineOf returns.
class LineFillPages : public ::testing::Test {
protected:
    // The last shown page is kept outside the fixture, so it is cleared to keep one test from
    // influencing which page the next one starts on.
    void SetUp() override { LastPropertyPage() = nullptr; }

    // Runs the sheet on its page of templateId, lets work change it and presses OK.
    void OnPage(VlxObjectList objects, UINT templateId, std::function<void(QWidget*)> work)
    {
        OnSheetShown([&](CPropertiesDlg& sheet) {
            for (int i = 0; i < sheet.GetPageCount(); ++i)
                if (sheet.GetPage(i)->GetTemplateId() == templateId) sheet.SetActivePage(i);
            // When no page has templateId, the loop changes nothing and work gets whichever page
            // was active, so a test must ask for a page its objects really have.
            work(sheet.GetActivePage()->GetWidget());
            return sheet.PressButton(plat::PSBTN_OK) ? plat::IDOK : plat::IDCANCEL;
        });
        ShowPropertySheet(objects);
    }
    static QComboBox* Combo(QWidget* page, int id) { return page->findChild<QComboBox*>(QString::number(id)); }
    static LineStyleBlock LineOf(CVlxObjectBase* object)
    {
        LineStyleBlock block;
        // The interface takes the style as a run of LONGs, so the block's layout has to match what
        // the object writes.
        QueryObjectInterface<ILineStyle>(object, IID_ILineStyle)->GetLineStyle(reinterpret_cast<LONG*>(&block));
        return block;
    }

    vlxtest::HookGuard hooks;
    SharedPagesFixture shared;
    SheetTestDocument document;
};

TEST_F(LineFillPages, ADashedStyleMakesAHairlineAndAWidthMakesTheLineSolid)
{
    CVlxObjectBase* line = document.Make(kKindLine);
    // A combo box reports -1 for no selection and never -2, so a value left at -2 means that the
    // work did not run.
    int widthAfterDash = -2, styleAfterWidth = -2;
    OnPage({line}, 165, [&](QWidget* page) {
        Combo(page, 1123)->setCurrentIndex(6);
        // Choosing dash style 2 drops the width from index 6 to 0, and choosing width 7 afterwards
        // puts the style back to 0. The last choice wins, so OK stores width 7 with a solid line.
        Combo(page, 1122)->setCurrentIndex(2);
        widthAfterDash = Combo(page, 1123)->currentIndex();
        Combo(page, 1123)->setCurrentIndex(7);
        styleAfterWidth = Combo(page, 1122)->currentIndex();
    });
    EXPECT_EQ(widthAfterDash, 0);
    EXPECT_EQ(styleAfterWidth, 0);
    const LineStyleBlock block = LineOf(line);
    EXPECT_EQ(block.dashStyle, 0);
    EXPECT_EQ(block.widthIndex, 7);
    // The object stores the index and the width derived from it, and the two must agree.
    EXPECT_EQ(block.width, LineWidthFromIndex(7));
}

TEST_F(LineFillPages, DifferingLineColoursStayEachObjectsOwn)
{
    CVlxObjectBase* first = document.MakeRect(kKindEllipse, {10, 10, 200, 100});
    CVlxObjectBase* second = document.MakeRect(kKindEllipse, {300, 10, 400, 100});
    for (auto [object, colour] : {std::pair{first, 0x0000FFu}, {second, 0x00FF00u}}) {
        // Starts from the object's present style, so only the colour differs between the two
        // ellipses.
        LineStyleBlock block = LineOf(object);
        block.colour = colour;
        QueryObjectInterface<ILineFill>(object, IID_ILineFill)->SetLineStyle(reinterpret_cast<LONG*>(&block));
    }
    // Only the width is touched. Both objects must take index 9, while the differing colours must
    // not be levelled to one value.
    OnPage({first, second}, 167, [](QWidget* page) { Combo(page, 1123)->setCurrentIndex(9); });
    EXPECT_EQ(LineOf(first).colour, 0x0000FFu);
    EXPECT_EQ(LineOf(second).colour, 0x00FF00u);
    EXPECT_EQ(LineOf(first).widthIndex, 9);
    EXPECT_EQ(LineOf(second).widthIndex, 9);
}

TEST_F(LineFillPages, ATableCellObjectGetsNoLineControlsAndOnlyTheBackgroundOffersNoLine)
{
    CVlxObjectBase* ellipse = document.MakeRect(kKindEllipse, {10, 10, 200, 100});
    // A parent table id makes the ellipse count as an object in a table cell.
    ellipse->Core()->SetParentTableId(5);
    bool styleEnabled = true;
    int styles = 0;
    OnPage({ellipse}, 167, [&](QWidget* page) {
        styleEnabled = Combo(page, 1122)->isEnabled();
        styles = Combo(page, 1122)->count();
    });
    EXPECT_FALSE(styleEnabled);
    EXPECT_EQ(styles, 6);
    // styles still holds 6 from the background page, so the 5 expected next can only come from
    // this run. The extra entry on the background page is the one for no line.
    OnPage({document.Make(kKindLine)}, 165, [&](QWidget* page) { styles = Combo(page, 1122)->count(); });
    EXPECT_EQ(styles, 5);
}

} // namespace

namespace {

// Builds on the line fixture for its document, shared pages and hooks, but uses its own sheet run,
// because these tests also need the messages shown when OK is refused.
class BorderPage : public LineFillPages {
protected:
    static RectData DataOf(CVlxObjectBase* object)
    {
        RectData data;
        QueryObjectInterface<IRectStyle>(object, IID_IRectStyle)->GetRectData(&data);
        return data;
    }
    static void SetData(CVlxObjectBase* object, const RectData& data)
    {
        QueryObjectInterface<IRectStyle>(object, IID_IRectStyle)->SetRectData(&data);
    }
    // Runs the border page, lets work change it and presses OK; the messages shown.
    std::vector<vlxtest::ShownMessage> OnBorderPage(VlxObjectList objects, std::function<void(QWidget*)> work)
    {
        // Empties the messages left from before, so the ones returned belong to this run alone.
        vlxtest::TakeShownMessages();
        OnSheetShown([&](CPropertiesDlg& sheet) {
            sheet.SetActivePage(0);
            work(sheet.GetActivePage()->GetWidget());
            // A refused OK leaves the sheet open, so Cancel closes it. The hook answers IDOK
            // either way, and a refusal is seen only through the returned messages.
            if (!sheet.PressButton(plat::PSBTN_OK)) sheet.PressButton(plat::PSBTN_CANCEL);
            return plat::IDOK;
        });
        ShowPropertySheet(objects);
        return vlxtest::TakeShownMessages();
    }
};

TEST_F(BorderPage, DifferingSidesStayEachObjectsOwnAndTheFrameFlagIsSet)
{
    CVlxObjectBase* first = document.MakeRect(kKindRect, {10, 10, 200, 100});
    CVlxObjectBase* second = document.MakeRect(kKindRect, {300, 10, 400, 100});
    RectData data = DataOf(second);
    data.rect.sides = kSideLeft | kSideRight | kSideTop;
    // Cleared beforehand, so the 1 found at the end must have been written by OK, even though no
    // control was touched.
    data.rect.frameFlag = 0;
    SetData(second, data);
    EXPECT_TRUE(OnBorderPage({first, second}, [](QWidget*) {}).empty());
    EXPECT_EQ(DataOf(first).rect.sides, kAllSides);
    EXPECT_EQ(DataOf(second).rect.sides, kSideLeft | kSideRight | kSideTop);
    EXPECT_EQ(DataOf(second).rect.frameFlag, 1);
}

TEST_F(BorderPage, CheckingRoundedCornersRoundsAllFour)
{
    CVlxObjectBase* rect = document.MakeRect(kKindRect, {10, 10, 200, 100});
    EXPECT_TRUE(OnBorderPage({rect}, [](QWidget* page) { page->findChild<QCheckBox*>("1193")->click(); }).empty());
    EXPECT_EQ(DataOf(rect).rect.rounding, 1);
    // 15 is binary 1111, one bit for each of the four corners.
    EXPECT_EQ(DataOf(rect).rect.corners, 15u);
}

TEST_F(BorderPage, TheRadiusIsCheckedForOneObjectAndMayStayEmptyForSeveral)
{
    CVlxObjectBase* first = document.MakeRect(kKindRect, {10, 10, 200, 100});
    CVlxObjectBase* second = document.MakeRect(kKindRect, {300, 10, 400, 100});
    // An empty field and 10.5, which is over the upper limit of 10.000, give the range message;
    // text that is no number gives its own.
    const struct {
        QString text;
        std::string message;
    } refused[] = {{"", "Please enter a number between 0.020cm and 10.000cm."},
                   {"10.5", "Please enter a number between 0.020cm and 10.000cm."},
                   {"round", "Please enter a number."}};
    for (const auto& c : refused) {
        const auto shown =
            OnBorderPage({first}, [&](QWidget* page) { page->findChild<QLineEdit*>("1047")->setText(c.text); });
        // Stops here unless there is exactly one message, since the next line reads the first.
        ASSERT_EQ(shown.size(), 1u) << c.text.toStdString();
        EXPECT_EQ(shown[0].text, c.message);
    }
    RectData data = DataOf(second);
    // The radii now differ, 254 against 100, so the field has no common value to show. OK must
    // accept it empty and leave each object its own radius.
    data.rect.radiusX = data.rect.radiusY = 100;
    SetData(second, data);
    EXPECT_TRUE(OnBorderPage({first, second}, [](QWidget*) {}).empty());
    // Still 254, which also shows that none of the refused entries above was written.
    EXPECT_EQ(DataOf(first).rect.radiusX, 254);
    EXPECT_EQ(DataOf(second).rect.radiusX, 100);
    EXPECT_TRUE(OnBorderPage({first, second}, [](QWidget* page) {
                    page->findChild<QLineEdit*>("1047")->setText("1");
                }).empty());
    // One entry goes to both objects and both axes: typing 1 gives 500 in the first one's radiusX
    // and in the second one's radiusY.
    EXPECT_EQ(DataOf(first).rect.radiusX, 500);
    EXPECT_EQ(DataOf(second).rect.radiusY, 500);
}

} // namespace
