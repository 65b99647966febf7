// The zoom dialog's Help: the designer's help page of the dialog, else the filler's, never
// the help without its page.
#include "platform/core/DialogHook.h"
#include "platform/registry/Registry.h"
#include "platform/tests/TestSupport.h"
#include "resources/CZoomDlg.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Points a help key's "AppLocation" at folder.
void SetAppLocation(const char* key, const std::string& folder)
{
    const auto opened = plat::RegistryKey::Create(plat::Hive::CurrentUser, key);
    ASSERT_NE(opened, nullptr);
    opened->SetString("AppLocation", folder);
}

TEST(ZoomDialogHelp, OpensTheDialogsPageOfTheDesignerHelpElseOfTheFillerHelp)
{
    vlxtest::IsolateUserSettings();
    const vlxtest::HookGuard restore;
    std::vector<std::string> opened;
    plat::SetModalHook([&opened](const plat::ModalRequest& request) -> int {
        if (request.kind == "help-topic") opened.push_back(*static_cast<std::string*>(request.dialog));
        return plat::IDOK;
    });
    // Only the filler's help is installed: its file and its pages side by side.
    const std::string filler = vlxtest::MakeTempDir();
    vlxtest::WriteFileBytes(filler + "/Parnelle.chm", std::string_view("help"));
    vlxtest::WriteFileBytes(filler + "/193.html", std::string_view("<p>Zoom</p>"));
    SetAppLocation("SOFTWARE\\Karvatek Inc\\Vellumix Filler", filler);
    CZoomDlg::ShowHelp();
    ASSERT_EQ(opened, std::vector<std::string>{(std::filesystem::path(filler) / "193.html").string()});

    // With the designer's help folder, its page comes first.
    const std::string designer = vlxtest::MakeTempDir();
    std::filesystem::create_directories(designer + "/help");
    vlxtest::WriteFileBytes(designer + "/help/193.html", std::string_view("<p>Zoom</p>"));
    SetAppLocation("SOFTWARE\\Karvatek Inc\\Vellumix", designer);
    opened.clear();
    CZoomDlg::ShowHelp();
    EXPECT_EQ(opened, std::vector<std::string>{(std::filesystem::path(designer) / "help" / "193.html").string()});
}

} // namespace
