/*
 * Checks how the help paths of two programs are built from a folder stored in the registry and
 * accepted only if the target exists. Each test writes the folder values, creates real files or
 * folders in temporary directories and reads the path into a buffer filled with a known byte. That
 * pattern shows whether a failed lookup wrote anything. The fixture deletes both registry keys
 * after each test.
 */
#include "common/HelpPaths.h"

#include "platform/registry/Registry.h"
#include "platform/tests/TestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr const char* kDesignerKey = "SOFTWARE\\Karvatek Inc\\Vellumix";
constexpr const char* kFillerKey = "SOFTWARE\\Karvatek Inc\\Vellumix Filler";

void SetAppLocation(const char* key, const std::string& folder)
{
    plat::RegistryKey::Create(plat::Hive::CurrentUser, key)->SetString("AppLocation", folder);
}

void Touch(const std::filesystem::path& path)
{
    // An output stream does not create missing folders, so they have to exist before the file is
    // opened.
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << "help";
}

class HelpersHelpPath : public ::testing::Test {
protected:
    // A value left behind would reach the next test, and one of them relies on starting with no
    // value at all.
    void TearDown() override
    {
        plat::RegistryKey::DeleteTree(plat::Hive::CurrentUser, kDesignerKey);
        plat::RegistryKey::DeleteTree(plat::Hive::CurrentUser, kFillerKey);
    }
    // The 16 bytes past the allowed size catch a write that goes too far while it is still inside
    // the array.
    char buffer[kHelpPathBufferSize + 16];
    void Fill() { std::memset(buffer, 'x', sizeof buffer); }
    // Looks at the extra bytes too, so a failed lookup may write nothing at all.
    bool Untouched() const
    {
        for (char c : buffer)
            if (c != 'x') return false;
        return true;
    }
};

} // namespace

TEST_F(HelpersHelpPath, FindsEachProgramsFileInItsFolder)
{
    const std::string designer = vlxtest::MakeTempDir();
    const std::string filler = vlxtest::MakeTempDir();
    // The designer's help is a folder, while the filler's is a single file.
    std::filesystem::create_directories(designer + "/help");
    Touch(filler + "/Parnelle.chm");
    SetAppLocation(kDesignerKey, designer);
    SetAppLocation(kFillerKey, filler + "/"); // a trailing separator is not doubled

    Fill();
    ASSERT_TRUE(GetDesignerHelpPath(buffer));
    EXPECT_EQ(std::string(buffer), designer + "/help");
    // Filled again so that the first path cannot pass for the second result.
    Fill();
    ASSERT_TRUE(GetFillerHelpPath(buffer));
    EXPECT_EQ(std::string(buffer), filler + "/Parnelle.chm");
}

TEST_F(HelpersHelpPath, MissingValueFileOrBufferGivesFalse)
{
    Fill();
    EXPECT_FALSE(GetDesignerHelpPath(buffer)); // no value at all
    EXPECT_TRUE(Untouched());

    const std::string folder = vlxtest::MakeTempDir();
    SetAppLocation(kDesignerKey, folder);
    SetAppLocation(kFillerKey, folder);
    Touch(folder + "/help"); // a file is no help folder
    // Both values are set now, so these lookups fail on what is on disk rather than on the
    // registry.
    EXPECT_FALSE(GetDesignerHelpPath(buffer));
    EXPECT_FALSE(GetFillerHelpPath(buffer)); // the filler's own file is missing
    EXPECT_TRUE(Untouched());

    std::filesystem::create_directories(folder + "/Parnelle.chm"); // a folder is no help file
    EXPECT_FALSE(GetFillerHelpPath(buffer));
    EXPECT_FALSE(GetDesignerHelpPath(nullptr));

    SetAppLocation(kDesignerKey, "");
    EXPECT_FALSE(GetDesignerHelpPath(buffer));
    EXPECT_TRUE(Untouched());
}

TEST_F(HelpersHelpPath, PathLongerThanTheBufferCountsAsMissing)
{
    const std::string base = vlxtest::MakeTempDir();
    const std::string fileName = "/help";
    // A folder whose help path needs exactly the buffer's bytes, terminator included.
    const size_t nameLength = kHelpPathBufferSize - 1 - fileName.size() - base.size() - 1;
    // The folder, "/help" and the terminator together come to exactly kHelpPathBufferSize bytes.
    const std::string fits = base + "/" + std::string(nameLength, 'a');
    ASSERT_EQ(fits.size() + fileName.size() + 1, kHelpPathBufferSize);
    std::filesystem::create_directories(fits + fileName);
    SetAppLocation(kDesignerKey, fits);
    Fill();
    ASSERT_TRUE(GetDesignerHelpPath(buffer));
    EXPECT_EQ(std::strlen(buffer), kHelpPathBufferSize - 1);
    // The terminator took the last allowed byte, and the one after it still has the fill pattern.
    EXPECT_EQ(buffer[kHelpPathBufferSize], 'x');

    // One more character makes the path one byte too long. The folder is created all the same, so
    // only the length can make the lookup fail, and no shortened path may be left in the buffer.
    const std::string tooLong = fits + "c";
    std::filesystem::create_directories(tooLong + fileName);
    SetAppLocation(kDesignerKey, tooLong);
    Fill();
    EXPECT_FALSE(GetDesignerHelpPath(buffer));
    EXPECT_TRUE(Untouched());
}
