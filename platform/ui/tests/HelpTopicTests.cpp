/*
 * Checks which topic names ShowHelpTopic turns into a page: a modal hook takes the place of the
 * help window and notes the path it is handed.
 */
#include "platform/core/DialogHook.h"
#include "platform/tests/TestSupport.h"
#include "platform/ui/HelpTopic.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace plat;

TEST(HelpTopic, OpensOnlyPagesInsideTheFolder)
{
    std::vector<std::string> opened;
    SetModalHook([&](const ModalRequest& request) {
        if (request.kind == "help-topic") opened.push_back(*static_cast<std::string*>(request.dialog));
        return IDOK;
    });
    const std::string root = vlxtest::MakeTempDir();
    const std::string folder = root + "/help";
    std::filesystem::create_directories(folder);
    std::ofstream(folder + "/193.html") << "<p>Zoom</p>";
    // This page does exist, so refusing it below is due to its place and not to a missing file.
    std::ofstream(root + "/secret.html") << "x";

    EXPECT_TRUE(ShowHelpTopic(folder, "193"));
    EXPECT_FALSE(ShowHelpTopic(folder, "204"));       // no such page
    EXPECT_FALSE(ShowHelpTopic(folder, "../secret")); // never outside the folder
    EXPECT_FALSE(ShowHelpTopic(folder, "sub/page"));
    EXPECT_FALSE(ShowHelpTopic("", "193"));
    // Refused calls must not reach the hook.
    EXPECT_EQ(opened, std::vector<std::string>{folder + "/193.html"});
    vlxtest::InstallDefaultAnswers();
}
