// Start-up of the designer: the options' defaults and write-back, a required component that
// is missing, and the order of release at exit.
#include "designer/shell/CSplashWnd.h"
#include "designer/shell/CVellumixApp.h"
#include "document/api/IFileComponent.h"
#include "platform/com/Runtime.h"
#include "platform/core/DialogHook.h"
#include "platform/registry/Registry.h"
#include "platform/tests/TestSupport.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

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
        COLORREF highlight = 0;
        core->GetHighlightColor(&highlight);
        EXPECT_EQ(highlight, 0x80FFFFu);
        EXPECT_EQ(app.m_nScrapBarWidth, 2);
        EXPECT_EQ(app.m_nDragMode, 0);
        EXPECT_EQ(core->GetGuideSnapDistance(), snap);
        EXPECT_EQ(app.m_crGuideLine, 0xFFC080u);
        EXPECT_EQ(core->GetShrinkToFit(), 0);
        LONG x = -1, y = -1, zoom = 0;
        core->GetPrintTune(&x, &y, &zoom);
        EXPECT_EQ(x, 0);
        EXPECT_EQ(y, 0);
        EXPECT_EQ(zoom, 1000);
        EXPECT_TRUE(app.m_strCurrentScrapLib.empty());
        // No add-in folder: the 18 built-in page sets alone.
        EXPECT_EQ(app.PageSets().size(), 18u);
    }
}

TEST_F(DesignerStartup, OptionsAreWrittenBackAsTheComponentKeepsThem)
{
    {
        const auto key = plat::RegistryKey::Create(plat::Hive::CurrentUser, kOptions);
        key->SetDword("PrintTuneXOffset", 900);
        key->SetDword("ScrapBarWidth", 5);
    }
    {
        CVellumixApp app;
        ASSERT_TRUE(app.CreateStartupComponents());
        ASSERT_TRUE(app.CreateSharedPagesAndPageSets());
        app.LoadOptions();
        EXPECT_EQ(app.m_nScrapBarWidth, 2);
        app.ExitInstance();
    }
    EXPECT_EQ(StoredOption("PrintTuneXOffset"), 500u);
    EXPECT_EQ(StoredOption("ScrapBarWidth"), 2u);
    EXPECT_EQ(StoredOption("QuickEdit"), 1u);
}

TEST_F(DesignerStartup, ComponentsAreReleasedInTheirOwnOrder)
{
    CVellumixApp app;
    ASSERT_TRUE(app.CreateStartupComponents());
    app.ReleaseComponents();
    const std::vector<std::string> expected = {"document", "object", "image", "database", "utility",
                                               "addins", "formula", "scrapbook"};
    std::vector<std::string> released = app.ReleaseLog();
    // The export filters and the data-exchange component take their places when present.
    std::erase_if(released, [](const std::string& name) { return name == "html" || name == "rtf" || name == "pdf" || name == "xml"; });
    EXPECT_EQ(released, expected);
}

// The class keys of the build without the filler control's ProgID.
class WithoutFillerControl {
public:
    WithoutFillerControl()
    {
        const std::string copy = vlxtest::MakeTempDir() + "/classes.ini";
        EXPECT_TRUE(QFile::copy(QString::fromStdString(plat::ClassKeysFile()), QString::fromStdString(copy)));
        QFile::setPermissions(QString::fromStdString(copy), QFile::ReadOwner | QFile::WriteOwner);
        setenv("VLX_CLASS_KEYS_FILE", copy.c_str(), 1);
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
        app.ExitInstance();
    }
    const auto shown = vlxtest::TakeShownMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "Initialize Vellumix Filler ActiveX Control Failure!");
    EXPECT_EQ(shown[0].caption, "Error");
    EXPECT_EQ(shown[0].style & 0xF0, plat::MB_ICONINFORMATION);
    // The options were never read, so they were not written over.
    EXPECT_EQ(StoredOption("QuickEdit"), 0u);
    EXPECT_FALSE(StoredOption("MeasureLine"));
}

} // namespace
