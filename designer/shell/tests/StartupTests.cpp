// Start-up of the designer: the options' defaults and write-back, a required component that
// is missing, and the order of release at exit.
#include "designer/shell/CMainFrame.h"
#include "designer/shell/CSplashWnd.h"
#include "designer/shell/CVellumixApp.h"
#include "document/api/IFileComponent.h"
#include "objects/api/testing/ExternalObjectTestSupport.h"
#include "addins/annexlib/api/IAnnexlib.h"
#include "platform/ui/PropertyPage.h"
#include "platform/com/Runtime.h"
#include "platform/core/DialogHook.h"
#include "platform/registry/Registry.h"
#include "platform/tests/TestSupport.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <optional>
#include <set>

namespace {

// Runs CVellumixApp's start-up and exit, whole through InitInstance and ExitInstance or step by
// step, and checks the options, the release order, the page sets and the message for a failed
// component. The tests take the steps in one order: components first, then shared pages and page
// sets, then the options, which are loaded into the core component. User settings, shown messages
// and class keys are shared by the whole process, so the fixture isolates the first and empties
// the second, and two helper classes point the class keys at a temporary copy while they live.
constexpr const char* kOptions = "SOFTWARE\\Karvatek Inc\\Vellumix\\Options";

// Fresh user settings for each test.
class DesignerStartup : public ::testing::Test {
protected:
    void SetUp() override
    {
        vlxtest::IsolateUserSettings();
        vlxtest::TakeShownMessages();
    }
    void TearDown() override { vlxtest::TakeShownMessages(); }

    // Gives no value both when the key is absent and when the name is, so a test can tell an
    // option that was not written from one stored as 0.
    static std::optional<uint32_t> StoredOption(const char* name)
    {
        const auto key = plat::RegistryKey::Open(plat::Hive::CurrentUser, kOptions);
        return key ? key->GetDword(name) : std::nullopt;
    }
};

TEST_F(DesignerStartup, EmptySettingsGiveTheDefaults)
{
    for (const auto& [lcid, snap] : {std::pair{1033u, 64}, {1031u, 50}}) {
        SCOPED_TRACE(lcid);
        // Start-up itself stores the add-in folder in a fresh profile, so the second pass needs
        // empty settings of its own.
        vlxtest::IsolateUserSettings();
        vlxtest::ScopedLocale locale(lcid);
        CVellumixApp app;
        ASSERT_TRUE(app.CreateStartupComponents());
        ASSERT_TRUE(app.CreateSharedPagesAndPageSets());
        app.LoadOptions();
        IFileComponent* core = app.CoreComponent();
        EXPECT_EQ(core->GetQuickEdit(), 1);
        EXPECT_EQ(core->GetMeasureLine(), 1);
        EXPECT_EQ(core->GetQuickView(), 0);
        EXPECT_EQ(core->GetHighlightFillAreas(), 1);
        EXPECT_EQ(core->GetShowBackground(), 1);
        // Starts at a value other than the expected one, as x, y and zoom do below, so a getter
        // that left its argument alone would fail the test.
        COLORREF highlight = 0;
        core->GetHighlightColor(&highlight);
        EXPECT_EQ(highlight, 0x80FFFFu);
        EXPECT_EQ(app.m_scrapBarWidth, 2);
        EXPECT_EQ(app.m_dragMode, 0);
        EXPECT_EQ(core->GetGuideSnapDistance(), snap);
        EXPECT_EQ(app.m_crGuideLine, 0xFFC080u);
        EXPECT_EQ(core->GetShrinkToFit(), 0);
        LONG x = -1, y = -1, zoom = 0;
        core->GetPrintTune(&x, &y, &zoom);
        EXPECT_EQ(x, 0);
        EXPECT_EQ(y, 0);
        EXPECT_EQ(zoom, 1000);
        EXPECT_TRUE(app.m_currentScrapLib.empty());
        // A fresh profile names the add-in folder beside the program before the servers
        // load, so their page sets follow the 18 built-in ones from the first start on.
        EXPECT_GE(app.AddInLibrary()->GetLibraryCount(), 1);
        EXPECT_GT(app.PageSets().size(), 18u);
    }
}

TEST_F(DesignerStartup, OptionsAreWrittenBackAsTheComponentKeepsThem)
{
    {
        // The inner block closes the key before the application opens its settings. Both values
        // lie beyond what is kept: 900 comes back as 500 and 5 as 2.
        const auto key = plat::RegistryKey::Create(plat::Hive::CurrentUser, kOptions);
        key->SetDword("PrintTuneXOffset", 900);
        key->SetDword("ScrapBarWidth", 5);
    }
    {
        CVellumixApp app;
        ASSERT_TRUE(app.CreateStartupComponents());
        ASSERT_TRUE(app.CreateSharedPagesAndPageSets());
        app.LoadOptions();
        EXPECT_EQ(app.m_scrapBarWidth, 2);
        app.ExitInstance();
    }
    EXPECT_EQ(StoredOption("PrintTuneXOffset"), 500u);
    EXPECT_EQ(StoredOption("ScrapBarWidth"), 2u);
    // Not set above, so the 1 is the default, written out with the rest.
    EXPECT_EQ(StoredOption("QuickEdit"), 1u);
}

TEST_F(DesignerStartup, TheFirstKeyAfterStartUpClosesTheSplashAndStillArrives)
{
    CVellumixApp app;
    ASSERT_TRUE(app.InitInstance());
    ASSERT_TRUE(CSplashWnd::IsShown());
    QLineEdit* edit = app.MainFrame()->ZoomBox()->lineEdit();
    edit->clear();
    QTest::keyClicks(edit, "12");
    EXPECT_FALSE(CSplashWnd::IsShown());
    EXPECT_EQ(edit->text(), "12");
    app.ExitInstance();
}

TEST_F(DesignerStartup, ComponentsAreReleasedInTheirOwnOrder)
{
    CVellumixApp app;
    ASSERT_TRUE(app.CreateStartupComponents());
    app.ReleaseComponents();
    const std::vector<std::string> expected = {"document", "object", "image",   "database",
                                               "utility",  "addins", "formula", "scrapbook"};
    // A copy, so the names that depend on the build can be struck out; the other eight must then
    // match in order and number.
    std::vector<std::string> released = app.ReleaseLog();
    // The export filters and the data-exchange component take their places when present.
    std::erase_if(released, [](const std::string& name) {
        return name == "html" || name == "rtf" || name == "pdf" || name == "xml";
    });
    EXPECT_EQ(released, expected);
}

// The class keys of the build without the filler control's ProgID.
class WithoutFillerControl {
public:
    WithoutFillerControl()
    {
        // Copied before the variable is set, while ClassKeysFile still names the build's own file.
        const std::string copy = vlxtest::MakeTempDir() + "/classes.ini";
        EXPECT_TRUE(QFile::copy(QString::fromStdString(plat::ClassKeysFile()), QString::fromStdString(copy)));
        // QFile::copy passes on the permissions of the source, so a read-only original would give
        // a copy that can't be edited.
        QFile::setPermissions(QString::fromStdString(copy), QFile::ReadOwner | QFile::WriteOwner);
        setenv("VLX_CLASS_KEYS_FILE", copy.c_str(), 1);
        // Must come before DeleteTree, so that the key is deleted from the copy and not from the
        // build's file.
        plat::ResetRegistryLocations();
        plat::RegistryKey::DeleteTree(plat::Hive::Classes, "VellumixControl.1");
        plat::com::ClassKeysChanged();
    }
    ~WithoutFillerControl()
    {
        unsetenv("VLX_CLASS_KEYS_FILE");
        plat::ResetRegistryLocations();
        plat::com::ClassKeysChanged();
    }
};

TEST_F(DesignerStartup, AMissingRequiredComponentEndsStartUpWithItsMessage)
{
    {
        const auto key = plat::RegistryKey::Create(plat::Hive::CurrentUser, kOptions);
        // A value other than the default 1: if the exit wrote defaults over it, the check at the
        // end would find 1.
        key->SetDword("QuickEdit", 0);
    }
    WithoutFillerControl missing;
    {
        CVellumixApp app;
        EXPECT_FALSE(app.InitInstance());
        EXPECT_FALSE(app.HandedOver());
        EXPECT_EQ(app.MainFrame(), nullptr);
        EXPECT_FALSE(CSplashWnd::IsShown());
        // The splash showed each step up to the failing one.
        const std::vector<std::string>& steps = CSplashWnd::ShownTexts();
        ASSERT_FALSE(steps.empty());
        EXPECT_EQ(steps.front(), "Initializing Vellumix Core Component");
        EXPECT_EQ(steps.back(), "Initializing Vellumix Filler ActiveX Control");
        // Called after the failed start too; it must neither store options nor show a second
        // message.
        app.ExitInstance();
    }
    const auto shown = vlxtest::TakeShownMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "Initialize Vellumix Filler ActiveX Control Failure!");
    EXPECT_EQ(shown[0].caption, "Error");
    // The mask keeps the icon bits of the message box style and leaves the buttons out.
    EXPECT_EQ(shown[0].style & 0xF0, plat::MB_ICONINFORMATION);
    // The options were never read, so they were not written over.
    EXPECT_EQ(StoredOption("QuickEdit"), 0u);
    EXPECT_FALSE(StoredOption("MeasureLine"));
}

// The build's class keys with the test add-in server registered from a temporary "Objects"
// folder, which the user's setting names.
class WithTestAddInServer {
public:
    // The keys are redirected before RegisterLibrary writes to them, the folder is made before the
    // library is copied into it, since QFile::copy makes no folders, and the setting names the
    // folder last, when it is filled.
    WithTestAddInServer() : m_folder(vlxtest::MakeTempDir() + "/Objects")
    {
        const std::string keys = vlxtest::MakeTempDir() + "/classes.ini";
        EXPECT_TRUE(QFile::copy(QString::fromStdString(plat::ClassKeysFile()), QString::fromStdString(keys)));
        QFile::setPermissions(QString::fromStdString(keys), QFile::ReadOwner | QFile::WriteOwner);
        setenv("VLX_CLASS_KEYS_FILE", keys.c_str(), 1);
        plat::ResetRegistryLocations();
        QDir().mkpath(QString::fromStdString(m_folder));
        const std::string library = m_folder + "/VlxTestAddIn.so";
        EXPECT_TRUE(QFile::copy(QStringLiteral(VLX_TEST_ADDIN_LIBRARY), QString::fromStdString(library)));
        RegisterLibrary(library);
        m_setting.emplace(m_folder);
    }
    ~WithTestAddInServer()
    {
        // Reset by hand because members are destroyed after this body, when the class keys are
        // already back to the build's.
        m_setting.reset();
        unsetenv("VLX_CLASS_KEYS_FILE");
        plat::ResetRegistryLocations();
        plat::com::ClassKeysChanged();
    }

private:
    std::string m_folder;
    std::optional<ScopedAddInFolderSetting> m_setting;
};

TEST_F(DesignerStartup, SharedPagesAndTheAddInServersPageSets)
{
    // Declared before the application and so destroyed after it, which keeps the server's keys and
    // folder in place while the application lives.
    WithTestAddInServer server;
    CVellumixApp app;
    ASSERT_TRUE(app.CreateStartupComponents());
    ASSERT_TRUE(app.CreateSharedPagesAndPageSets());
    // The 18 shared pages, each with its own template, then the server's page sets 5 and 7
    // (its page set 0 adds none).
    std::set<UINT> templates;
    for (LONG number = 1; number <= 18; ++number) {
        ASSERT_NE(app.SharedPage(number), nullptr) << number;
        templates.insert(app.SharedPage(number)->GetTemplateId());
    }
    EXPECT_EQ(templates.size(), 18u);
    EXPECT_EQ(app.SharedPage(0), nullptr);
    EXPECT_EQ(app.SharedPage(19), nullptr);
    const std::vector<PageSetRecord>& sets = app.PageSets();
    ASSERT_EQ(sets.size(), 20u);
    for (LONG number = 1; number <= 18; ++number) {
        // Numbers start at 1 and the vector at 0: page 18 is sets[17]. Source 0 marks a built-in
        // page.
        EXPECT_EQ(sets[static_cast<size_t>(number) - 1].source, 0);
        EXPECT_EQ(sets[static_cast<size_t>(number) - 1].page, number);
    }
    GUID library{};
    ASSERT_EQ(app.AddInLibrary()->GetLibraryId(0, &library, nullptr), S_OK);
    for (const auto& [index, page] : {std::pair{18, 5}, {19, 7}}) {
        // Source 1 marks a page set from a server, which also carries its library's GUID: 18
        // built-in sets plus 2 make the 20, with the server's at indexes 18 and 19.
        EXPECT_EQ(sets[index].source, 1);
        EXPECT_EQ(sets[index].page, page);
        EXPECT_TRUE(sets[index].library == library);
    }
    // Deleting twice is harmless.
    app.DeleteSharedPagesAndPageSets();
    app.DeleteSharedPagesAndPageSets();
    EXPECT_TRUE(app.PageSets().empty());
    EXPECT_EQ(app.SharedPage(1), nullptr);
}

} // namespace
