// The form info page in a real sheet: its buttons and offset field, the offset's number
// message, and form info objects filled from and taking the page's values.
#include "addins/oddments/tests/FormInfoTestSupport.h"

#include "addins/oddments/CAddInApp.h"
#include "addins/oddments/pages/CFormInfoPage.h"
#include "addins/oddments/pages/DialogLayout.h"
#include "platform/core/DialogHook.h"
#include "platform/registry/Registry.h"
#include "platform/ui/Messages.h"
#include "platform/ui/PropertySheet.h"

#include <QLineEdit>
#include <QRadioButton>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

// A form info of this test program (so it shares this program's page) with a host core.
struct PagedFormInfo {
    // Declared before info, so that info gives up its reference first, while this one still holds
    // the host.
    plat::ComPtr<IObjComponent> host;
    plat::ComPtr<IFormInfoAddIn> info = NewAddIn<IFormInfoAddIn>(IID_IFormInfoAddIn);

    explicit PagedFormInfo(FormInfoKind kind)
    {
        // EXPECT is used because ASSERT returns from the function, which a constructor doesn't
        // allow.
        EXPECT_EQ(plat::com::CreateInstanceByProgId(ProgId_VlxRectObjCo, IID_IObjComponent, host.PutVoid()), S_OK);
        info->SetHostObject(host.Get());
        EXPECT_EQ(info->SetFormInfoKind(&kind), S_OK);
    }
    FormInfoKind Kind() const
    {
        FormInfoKind kind;
        info->GetFormInfoKind(&kind);
        return kind;
    }
};

class FormInfoPageInSheet : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Messages left over from an earlier test are taken away first, so that the counts below
        // hold only this test's.
        vlxtest::TakeShownMessages();
        // The page is the application's and is shared by all these tests, so its three values are
        // set before each one.
        page.m_choice = kFormInfoTotalRepeatedPages;
        page.m_offset = 0;
        page.m_offsetValid = TRUE;
        sheet.AddPage(&page);
    }
    void TearDown() override { sheet.RemovePage(&page); }

    // Runs script in the open sheet; help pages asked for are recorded, not opened.
    void Run(const std::function<void()>& script)
    {
        // The hook stands in for the modal loop: DoModal calls it, and the script runs while the
        // page's controls exist. It holds script by reference, so it must not stay installed after
        // Run returns.
        plat::SetModalHook([&](const plat::ModalRequest& request) -> int {
            if (request.kind == "help-topic") {
                helpOpened.push_back(*static_cast<std::string*>(request.dialog));
                return plat::IDOK;
            }
            if (request.kind == "property-sheet") {
                script();
                // Pressed after every script, also after one that pressed OK. Values that OK has
                // taken stay in the page, as the offset 250 below shows.
                sheet.PressButton(plat::PSBTN_CANCEL);
            }
            return plat::IDCANCEL;
        });
        sheet.DoModal();
        vlxtest::InstallDefaultAnswers();
    }
    template <class T>
    T* Control(int id)
    {
        return ControlById<T>(page.GetWidget(), id);
    }
    void Click(int id) { Control<QRadioButton>(id)->click(); }
    void Type(const char* text)
    {
        auto* edit = Control<QLineEdit>(CFormInfoPage::kOffset);
        edit->setText(QString::fromUtf8(text));
        // Qt sends textEdited only for a user's typing, not for setText, so it is sent by hand.
        // Without it the page would not see the text as edited.
        Q_EMIT edit->textEdited(edit->text());
    }
    bool OffsetEnabled() { return Control<QLineEdit>(CFormInfoPage::kOffset)->isEnabled(); }

    // Declared before the sheet, so the guard is destroyed after it.
    vlxtest::HookGuard hooks;
    CFormInfoPage& page = *static_cast<CFormInfoPage*>(CAddInApp::Instance().Page(AddInKind::FormInfo));
    plat::CPropertySheet sheet;
    std::vector<std::string> helpOpened;
};

} // namespace

TEST_F(FormInfoPageInSheet, OnlyCurrentRecordSetOpensTheOffsetAndEditingItMakesItValid)
{
    page.m_offsetValid = FALSE;
    Run([&] {
        // Button ids follow the choices in order: the id is kFirstChoice plus the value of the
        // choice.
        EXPECT_TRUE(Control<QRadioButton>(CFormInfoPage::kFirstChoice + kFormInfoTotalRepeatedPages)->isChecked());
        EXPECT_FALSE(OffsetEnabled());
        EXPECT_FALSE(page.IsModified());
        Click(CFormInfoPage::kCurrentRecordSet);
        EXPECT_TRUE(OffsetEnabled());
        EXPECT_TRUE(page.IsModified());
        Click(CFormInfoPage::kLastChoice);
        EXPECT_FALSE(OffsetEnabled());
        Click(CFormInfoPage::kCurrentRecordSet);
        // Blanks around the number are accepted, so " 250 " gives 250. The edit also turns the
        // valid flag on, which the test had set to FALSE.
        Type(" 250 ");
        EXPECT_TRUE(page.m_offsetValid);
        EXPECT_TRUE(sheet.PressButton(plat::PSBTN_OK));
    });
    EXPECT_EQ(page.m_choice, kFormInfoCurrentRecordSet);
    EXPECT_EQ(page.m_offset, 250);
    EXPECT_TRUE(vlxtest::TakeShownMessages().empty());
}

TEST_F(FormInfoPageInSheet, AMixedChoiceChecksNoButtonAndAnOffsetThatIsNoIntegerIsRefused)
{
    page.m_choice = -1;
    // The texts are a word, a fraction, an empty field and a number of eleven digits, far above
    // 2147483647, the largest 32-bit integer. Each must keep OK from being accepted and show one
    // message.
    for (const char* text : {"abc", "1.5", "", "99999999999"}) {
        SCOPED_TRACE(text);
        bool accepted = true;
        Run([&] {
            for (int id = CFormInfoPage::kFirstChoice; id <= CFormInfoPage::kLastChoice; ++id)
                EXPECT_FALSE(Control<QRadioButton>(id)->isChecked()) << id;
            Type(text);
            accepted = sheet.PressButton(plat::PSBTN_OK);
        });
        EXPECT_FALSE(accepted);
        const auto shown = vlxtest::TakeShownMessages();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].text, "Please enter an integer.");
        EXPECT_EQ(page.m_choice, -1);
    }
}

TEST_F(FormInfoPageInSheet, ASelectionFillsThePageAndEachObjectTakesBackOnlyWhatIsSet)
{
    // The two objects differ in both the choice and the offset, so neither value can be shown for
    // the whole selection.
    PagedFormInfo first({kFormInfoCurrentRecordSet, 4});
    PagedFormInfo second({kFormInfoTotalFormPages, 9});
    auto library = NewAddIn<IAddInLibrary>(IID_IAddInLibrary);
    VlxPtrList selection{static_cast<IAddInObject*>(first.info.Get()), static_cast<IAddInObject*>(second.info.Get())};
    plat::CPropertySheet filled;
    ASSERT_EQ(library->AddPropertyPages(10, &filled, &selection), S_OK);
    ASSERT_EQ(filled.GetPageCount(), 1);
    EXPECT_EQ(filled.GetPage(0), &page);
    EXPECT_TRUE(page.m_flags & plat::PSP_HASHELP);
    // For mixed values the choice is -1 and the offset is marked invalid; its 0 is a placeholder,
    // not a value to apply.
    EXPECT_EQ(page.m_choice, -1);
    EXPECT_FALSE(page.m_offsetValid);
    EXPECT_EQ(page.m_offset, 0);
    // filled is a local sheet and the page outlives it. The page is still in the fixture's sheet
    // from SetUp, and that is the sheet the objects apply from below.
    filled.RemovePage(&page);

    // Mixed values leave each object's own.
    ASSERT_EQ(first.info->ApplyPropertyPages(&sheet), S_OK);
    ASSERT_EQ(second.info->ApplyPropertyPages(&sheet), S_OK);
    EXPECT_EQ(first.Kind().which, kFormInfoCurrentRecordSet);
    EXPECT_EQ(second.Kind().which, kFormInfoTotalFormPages);
    EXPECT_EQ(second.Kind().offset, 9);

    // An offset edited under "Current Record Set" reaches every object.
    page.m_choice = kFormInfoCurrentRecordSet;
    page.m_offset = 30;
    page.m_offsetValid = TRUE;
    for (const PagedFormInfo* object : {&first, &second}) {
        ASSERT_EQ(object->info->ApplyPropertyPages(&sheet), S_OK);
        EXPECT_EQ(object->Kind().which, kFormInfoCurrentRecordSet);
        EXPECT_EQ(object->Kind().offset, 30);
    }
    // Another choice keeps the offsets.
    page.m_choice = kFormInfoTotalRecordSets;
    // The valid flag is still TRUE from the step before, so only the choice keeps this 0 from
    // being stored. The object takes the new choice and keeps its 30.
    page.m_offset = 0;
    ASSERT_EQ(first.info->ApplyPropertyPages(&sheet), S_OK);
    EXPECT_EQ(first.Kind().which, kFormInfoTotalRecordSets);
    EXPECT_EQ(first.Kind().offset, 30);

    // A sheet without the page, or a first object of another kind, takes nothing.
    plat::CPropertySheet other;
    EXPECT_EQ(first.info->ApplyPropertyPages(&other), E_FAIL);
    VlxPtrList none{nullptr};
    EXPECT_EQ(library->AddPropertyPages(10, &other, &none), E_FAIL);
    EXPECT_EQ(other.GetPageCount(), 0);
}

TEST_F(FormInfoPageInSheet, TheHelpButtonAndTheHelpCommandOpenTheFormInfoTopic)
{
    auto key = plat::RegistryKey::Create(plat::Hive::CurrentUser, kOddmentsProductKey);
    // Without a stored location the command opens nothing and shows no message.
    key->DeleteValue("AppLocation");
    Run([&] { page.SendMessage(plat::WM_COMMAND, CFormInfoPage::kHelpCommand, 0); });
    EXPECT_TRUE(helpOpened.empty());
    EXPECT_TRUE(vlxtest::TakeShownMessages().empty());

    const std::string location = vlxtest::MakeTempDir();
    // The topic's page is created under the help folder of the stored location, where the page's
    // help has to find it.
    std::filesystem::create_directories(location + "/help");
    std::ofstream(location + "/help/7211.html") << "<html></html>";
    key->SetString("AppLocation", location);
    Run([&] {
        // The sheet's button and the command sent to the page are separate ways to the same topic,
        // so two openings are expected.
        sheet.PressButton(plat::PSBTN_HELP);
        page.SendMessage(plat::WM_COMMAND, CFormInfoPage::kHelpCommand, 0);
    });
    // Removed before the assertion, which would leave the test on failure and let the value stay
    // in the registry for later tests.
    key->DeleteValue("AppLocation");
    ASSERT_EQ(helpOpened.size(), 2u);
    for (const std::string& opened : helpOpened) EXPECT_EQ(std::filesystem::path(opened).filename(), "7211.html");
}
