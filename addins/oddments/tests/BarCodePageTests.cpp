// The bar code page in a real sheet, its controls set as a user would, the sheet's own
// buttons pressed; its Maxicode and Input dialogs; a bar code taking the page's values.
#include "addins/oddments/tests/OddmentsTestSupport.h"

#include "addins/oddments/CAddInApp.h"
#include "addins/oddments/pages/CBarCodeInputDlg.h"
#include "addins/oddments/pages/CBarCodePage.h"
#include "addins/oddments/pages/DialogLayout.h"
#include "platform/core/DialogHook.h"
#include "platform/ui/Messages.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/WindowApi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <filesystem>
#include <fstream>
#include <functional>

namespace {

// A sheet that records the pages' apply messages.
class RecordingSheet : public plat::CPropertySheet {
public:
    // Holds one entry per apply message, in order of arrival, so an empty list means the sheet
    // refused before any page was told to apply.
    std::vector<plat::LPARAM> applied;

protected:
    plat::LRESULT WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override
    {
        // Only noted here. The message still goes on to the base class, so the page applies as it
        // would in a plain sheet.
        if (message == CBarCodePage::kApplyPageMessage) applied.push_back(lParam);
        return CPropertySheet::WindowProc(message, wParam, lParam);
    }
};

class BarCodePageInSheet : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Drops messages left by earlier tests. Without this, the checks for exactly one shown
        // message could count old ones.
        vlxtest::TakeShownMessages();
        page.m_record = BarCodeParams{};
        page.m_data = "CODE39";
        page.m_humanReadable = "CODE39";
        page.m_widthDisplay = 0.05;
        page.m_heightDisplay = 2.5;
        page.m_maxicodeDialog.m_fields = MaxicodeShippingFields{};
        sheet.AddPage(&page);
    }
    // The page belongs to the application object, so it is taken out before the sheet is
    // destroyed.
    void TearDown() override { sheet.RemovePage(&page); }

    // Runs the sheet; script acts on the shown page and presses its buttons. Nested dialogs
    // are answered by dialogs (by kind); message boxes take their default answer.
    int Run(const std::function<void()>& script, std::map<std::string, std::function<int(void*)>> dialogs = {})
    {
        // The hook holds references to script and dialogs, which is sound only because DoModal
        // runs it before returning and the hook is replaced below.
        plat::SetModalHook([&](const plat::ModalRequest& request) -> int {
            if (request.kind == "property-sheet") {
                script();
                // Pressed after every script, even one that already pressed OK, and the answer is
                // then a fixed IDCANCEL. Tests therefore judge a button by what PressButton
                // returns or by the page's values, not by the result of Run.
                sheet.PressButton(plat::PSBTN_CANCEL);
                return plat::IDCANCEL;
            }
            const auto it = dialogs.find(request.kind);
            return it == dialogs.end() ? plat::IDCANCEL : it->second(request.dialog);
        });
        const int result = sheet.DoModal();
        // Replaces the hook that refers to this call's locals, so no later dialog can reach them.
        vlxtest::InstallDefaultAnswers();
        return result;
    }

    template <class T>
    T* Control(int id)
    {
        return ControlById<T>(page.GetWidget(), id);
    }
    // Picks an entry by the symbology code stored as its item data, not by its position in the
    // list.
    void Choose(int list, int code)
    {
        auto* combo = Control<QComboBox>(list);
        const int index = combo->findData(code);
        // A failed assertion here leaves only Choose; the calling script carries on with the old
        // selection.
        ASSERT_GE(index, 0);
        combo->setCurrentIndex(index);
        // Qt sends activated only for a user's choice, not for setCurrentIndex, so it is emitted
        // by hand for the page to react as to a click.
        Q_EMIT combo->activated(index);
    }
    void Type(int edit, const char* text)
    {
        auto* line = Control<QLineEdit>(edit);
        line->setText(QString::fromUtf8(text));
        // setText sends neither textEdited nor editingFinished. Both are emitted, in the order in
        // which typing and then leaving the field would send them.
        Q_EMIT line->textEdited(line->text());
        Q_EMIT line->editingFinished();
    }
    QStringList Items(int list)
    {
        QStringList items;
        auto* combo = Control<QComboBox>(list);
        for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
        return items;
    }
    // Qt also reports a control as disabled when one of its parents is.
    bool Enabled(int id) { return Control<QWidget>(id)->isEnabled(); }

    // Declared first and so destroyed last: the hooks are still guarded while the sheet is torn
    // down.
    vlxtest::HookGuard hooks;
    CBarCodePage& page = *CAddInApp::Instance().BarCodePage();
    RecordingSheet sheet;
};

} // namespace

TEST_F(BarCodePageInSheet, NewSymbologyOffersItsChecksumsAndResetsTheOptions)
{
    // Both start away from 0, so the zeros expected after the change can only come from the reset.
    page.m_record.supplement = 5;
    page.m_record.ratio = 30;
    Run([&] {
        EXPECT_EQ(Items(CBarCodePage::kType).size(), 27);
        EXPECT_EQ(Control<QComboBox>(CBarCodePage::kType)->currentText(), "Code 39");
        EXPECT_EQ(Control<QLabel>(CBarCodePage::kWidthUnit)->text(), "cm");
        EXPECT_EQ(Control<QLineEdit>(CBarCodePage::kHeight)->text(), "2.50");
        EXPECT_EQ(Items(CBarCodePage::kChecksum), (QStringList{"None", "Mod 43"}));
        Choose(CBarCodePage::kType, 14);
        EXPECT_EQ(Items(CBarCodePage::kChecksum), (QStringList{"None", "Mod 10"}));
        EXPECT_EQ(Control<QComboBox>(CBarCodePage::kChecksum)->currentText(), "None");
        EXPECT_EQ(page.m_record.supplement, 0);
        EXPECT_EQ(page.m_record.ratio, 0);
        EXPECT_EQ(Control<QComboBox>(CBarCodePage::kRatio)->currentText(), "Default");
        // Code 128 A after Code 39 keeps the ratio list enabled; after PDF417 it stays disabled.
        Choose(CBarCodePage::kType, 5);
        Choose(CBarCodePage::kType, 19);
        EXPECT_TRUE(Enabled(CBarCodePage::kRatio));
        // Ends on the same type 19 as the step above but with the opposite result. The ratio
        // list's state depends on the type chosen before, so the order of these choices is part of
        // the test.
        Choose(CBarCodePage::kType, 16);
        Choose(CBarCodePage::kType, 19);
        EXPECT_FALSE(Enabled(CBarCodePage::kRatio));
        EXPECT_TRUE(page.IsModified());
    });
}

TEST_F(BarCodePageInSheet, MaxicodeLeavesOnlyItsOwnControlsAndBuildsItsData)
{
    Run([&] {
        // Choosing the type is enough to build the data: the page starts with "CODE39" and no
        // dialog is answered here.
        Choose(CBarCodePage::kType, kBarCodeMaxicode);
        for (int id :
             {CBarCodePage::kType, CBarCodePage::kRotation, CBarCodePage::kFillInField, CBarCodePage::kMaxicodeData})
            EXPECT_TRUE(Enabled(id)) << id;
        for (int id : {CBarCodePage::kTextPosition, CBarCodePage::kRatio, CBarCodePage::kSupplement,
                       CBarCodePage::kChecksum, CBarCodePage::kPdfSecurity, CBarCodePage::kHeight, CBarCodePage::kWidth,
                       CBarCodePage::kData, CBarCodePage::kHumanReadable})
            EXPECT_FALSE(Enabled(id)) << id;
        // The literal is split because a hex escape swallows any hex digits that follow it:
        // "\x1e01" would be read as one character. The 19 characters are 4 + 3 + 12, each piece
        // ending in its separator.
        EXPECT_EQ(page.m_data.substr(0, 19), std::string("[)>\x1e"
                                                         "01\x1d"
                                                         "96547017051\x1d",
                                                         19));
    });
}

TEST_F(BarCodePageInSheet, AFailedShippingDataBuildIsShownAndKeepsTheData)
{
    // Set before the sheet runs, so the page opens with this symbology and no choice in the list
    // builds data over "kept".
    page.m_record.symbology = kBarCodeMaxicode;
    page.m_data = "kept";
    Run(
        [&] {
            // click returns only after the nested dialog has been answered and the message shown,
            // so both can be checked at once.
            Control<QPushButton>(CBarCodePage::kMaxicodeData)->click();
            const auto shown = vlxtest::TakeShownMessages();
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown[0].text, "Invalid Ship To State");
            EXPECT_EQ(page.m_data, "kept");
        },
        {{CMaxicodeDataDlg::kModalKind, [](void* dialog) {
              // Plays the user: Build makes the controls, the state is typed in, and Take copies
              // the controls back into the dialog's fields. Without Take, the "9" would be lost
              // with the widgets.
              auto* maxicode = static_cast<CMaxicodeDataDlg*>(dialog);
              auto widgets = maxicode->Build(nullptr);
              ControlById<QLineEdit>(widgets.get(), CMaxicodeDataDlg::kState)->setText("9");
              maxicode->Take(*widgets);
              return plat::IDOK;
          }}});
    EXPECT_EQ(page.m_maxicodeDialog.m_fields.shipToState, "9"); // offered again next time
}

TEST_F(BarCodePageInSheet, SizesThatAreNoNumbersAreRefusedAndKeepTheOldValue)
{
    Run([&] {
        Type(CBarCodePage::kHeight, "abc");
        EXPECT_DOUBLE_EQ(page.m_heightDisplay, 2.5);
        EXPECT_FALSE(sheet.PressButton(plat::PSBTN_OK));
        // One message in all, for the bad edit and the refused OK together.
        const auto shown = vlxtest::TakeShownMessages();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].text, "Please enter a number.");
        Type(CBarCodePage::kHeight, "1.25");
        EXPECT_TRUE(sheet.PressButton(plat::PSBTN_OK));
    });
    // The Cancel that Run presses after the script does not take the accepted height back.
    EXPECT_DOUBLE_EQ(page.m_heightDisplay, 1.25);
}

TEST_F(BarCodePageInSheet, DataTheSymbologyCannotEncodeKeepsTheSheetOpenWithTheReason)
{
    Run([&] {
        Choose(CBarCodePage::kType, 3);
        // Type 3 takes digits, as the twelve typed further down show, so letters reach the
        // encoder's refusal.
        Type(CBarCodePage::kData, "letters");
        EXPECT_FALSE(sheet.PressButton(plat::PSBTN_APPLYNOW));
        const auto shown = vlxtest::TakeShownMessages();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_FALSE(shown[0].text.empty());
        EXPECT_TRUE(sheet.applied.empty());
        Type(CBarCodePage::kData, "123456789012");
        sheet.PressButton(plat::PSBTN_APPLYNOW);
        // Exactly one entry: the refused attempt sent nothing, and the second sent one message
        // carrying the page's address.
        ASSERT_EQ(sheet.applied.size(), 1u);
        EXPECT_EQ(sheet.applied[0], reinterpret_cast<plat::LPARAM>(&page));
    });
}

TEST_F(BarCodePageInSheet, HelpOpensTheBarCodeTopic)
{
    const std::string location = vlxtest::MakeTempDir();
    std::filesystem::create_directories(location + "/help");
    // The temporary stream closes at the end of this statement, so the topic file is on disk
    // before Help is pressed.
    std::ofstream(location + "/help/7201.html") << "<html></html>";
    plat::RegistryKey::Create(plat::Hive::CurrentUser, kOddmentsProductKey)->SetString("AppLocation", location);
    std::vector<std::string> opened;
    // For this kind of request the hook's dialog pointer leads to the topic's path as a string,
    // not to a dialog object.
    Run([&] { sheet.PressButton(plat::PSBTN_HELP); }, {{"help-topic", [&](void* page) {
                                                            opened.push_back(*static_cast<std::string*>(page));
                                                            return plat::IDOK;
                                                        }}});
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(std::filesystem::path(opened[0]).filename(), "7201.html");
}

TEST_F(BarCodePageInSheet, TheBarCodeTakesThePagesValuesExceptMixedOnes)
{
    // A bar code of this program: the page it looks for is this program's shared page.
    auto document = NewFormDocument();
    document->SetUnit(0);
    auto barCode = NewAddIn<IBarCodeAddIn>(IID_IBarCodeAddIn);
    barCode->SetDocument(document.Get());
    // The page's values as set up: 2.5 cm high, data "CODE39".
    EXPECT_EQ(barCode->ApplyPropertyPages(&sheet), S_OK);
    // A sheet without the bar code page gives nothing to apply, hence E_FAIL.
    plat::CPropertySheet other;
    EXPECT_EQ(barCode->ApplyPropertyPages(&other), E_FAIL);

    page.m_record.symbology = 8;
    page.m_record.rotation = -1;
    page.m_record.barHeight = -1; // mixed: unchanged
    // Here 2 is the value that leaves the bar code's field alone; it stays 0, as checked below.
    page.m_record.fillInField = 2;
    page.m_widthDisplay = 0.06; // centimetres
    // Empty data does not clear the bar code: it keeps the "CODE39" of the first apply, while the
    // readable text is replaced.
    page.m_data = "";
    page.m_humanReadable = "shown";
    ASSERT_EQ(barCode->ApplyPropertyPages(&sheet), S_OK);
    BarCodeParams params;
    barCode->GetBarCodeParams(&params, nullptr);
    EXPECT_EQ(params.symbology, 8);
    EXPECT_EQ(params.rotation, 0);
    // Centimetres become 500 units each: 2.5 gives 1250, and 0.06 gives the bar width of 30.
    EXPECT_EQ(params.barHeight, 1250);
    EXPECT_EQ(params.barWidth, 30);
    EXPECT_EQ(params.fillInField, 0);
    EXPECT_STREQ(barCode->GetBarCodeData(), "CODE39");
    EXPECT_STREQ(barCode->GetHumanReadableText(), "shown");
}

TEST(BarCodeFillIn, TheInputDialogGivesTheFieldItsTexts)
{
    vlxtest::HookGuard hooks;
    OddmentsInAddInFolder folder;
    auto document = NewFormDocument();
    BarCodeHost host = NewBarCodeHost(document.Get(), {0, 0, 3000, 1000});
    BarCodeParams params;
    // SetBarCodeParams takes a whole record, so the current one is read first and only the fill-in
    // flag changed.
    host.barCode->GetBarCodeParams(&params, nullptr);
    params.fillInField = 1;
    host.barCode->SetBarCodeParams(&params);
    // Design mode: not handled.
    EXPECT_EQ(host.barCode->OnFillInLButtonDown(10, 10, 300), TRUE);
    // Mode 1 is the fill-in mode. The same click now returns FALSE, meaning handled, where it
    // returned TRUE before.
    document->SetWorkingMode(1);
    std::string offered;
    plat::SetModalHook([&](const plat::ModalRequest& request) -> int {
        if (request.kind != CBarCodeInputDlg::kModalKind) return plat::IDCANCEL;
        auto* input = static_cast<CBarCodeInputDlg*>(request.dialog);
        auto widgets = input->Build(nullptr);
        offered = ControlById<QLineEdit>(widgets.get(), CBarCodeInputDlg::kDataEdit)->text().toStdString();
        ControlById<QLineEdit>(widgets.get(), CBarCodeInputDlg::kDataEdit)->setText("4711");
        ControlById<QLineEdit>(widgets.get(), CBarCodeInputDlg::kTextEdit)->setText("No. 4711");
        // Has to run while the widgets still exist, since the dialog's texts are read from them.
        input->Take(*widgets);
        return plat::IDOK;
    });
    EXPECT_EQ(host.barCode->OnFillInLButtonDown(10, 10, 300), FALSE);
    EXPECT_STREQ(host.barCode->GetBarCodeData(), "4711");
    EXPECT_STREQ(host.barCode->GetHumanReadableText(), "No. 4711");
}

TEST(BarCodeFillIn, TheFillInWindowLiesOverTheFieldAndAsksForItsValue)
{
    vlxtest::HookGuard hooks;
    OddmentsInAddInFolder folder;
    auto document = NewFormDocument();
    plat::Window view;
    ASSERT_TRUE(view.Create("view", plat::WS_VISIBLE, plat::Rect{0, 0, 800, 600}, nullptr));
    document->SetViewWindow(&view);
    BarCodeHost host = NewBarCodeHost(document.Get(), {0, 0, 3000, 1000});
    BarCodeParams params;
    host.barCode->GetBarCodeParams(&params, nullptr);
    params.fillInField = 1;
    host.barCode->SetBarCodeParams(&params);
    // Only in fill-in mode.
    EXPECT_EQ(host.barCode->CreateFillInWindow(300), FALSE);
    document->SetWorkingMode(1);
    ASSERT_EQ(host.barCode->CreateFillInWindow(300), TRUE);
    // The number given to CreateFillInWindow becomes the child window's id, by which it is found
    // in the view.
    const plat::HWND window = plat::GetDlgItem(view.GetSafeHwnd(), 300);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(plat::IsWindowVisible(window));
    plat::Rect placed;
    plat::GetWindowRect(window, &placed);
    // The expected area of the 3000 by 1000 field starts 15 units in at the top left and ends one
    // unit short at the bottom right. Only sizes are compared, because GetWindowRect gives screen
    // coordinates and DocToClient gives client ones.
    LONG x1 = 15, y1 = 15, x2 = 2999, y2 = 999;
    document->DocToClient(&x1, &y1);
    document->DocToClient(&x2, &y2);
    EXPECT_EQ(placed.Width(), x2 - x1);
    EXPECT_EQ(placed.Height(), y2 - y1);

    int asked = 0;
    plat::SetModalHook([&](const plat::ModalRequest& request) -> int {
        if (request.kind != CBarCodeInputDlg::kModalKind) return plat::IDCANCEL;
        ++asked;
        auto* input = static_cast<CBarCodeInputDlg*>(request.dialog);
        // Sets the dialog's results directly, with no controls built, because only the number of
        // times it is asked matters here.
        input->m_data = "77";
        input->m_humanReadable = "seventy-seven";
        return plat::IDOK;
    });
    // 32 is the space key, which opens the input dialog; the letter sent next must not.
    // SendMessage returns after the key is handled, so the count is already final.
    plat::SendMessage(window, plat::WM_KEYDOWN, 32, 0);
    EXPECT_EQ(asked, 1);
    plat::SendMessage(window, plat::WM_KEYDOWN, 'A', 0);
    EXPECT_EQ(asked, 1);
    // Child before parent, and the document lets go of the view before the view is destroyed, so
    // it never holds a dead window.
    plat::DestroyWindow(window);
    document->SetViewWindow(nullptr);
    view.DestroyWindow();
}
