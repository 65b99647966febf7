/*
 * Checks that the add-in folder lookup follows the "Objects" setting and the files on disk from
 * one call to the next. Each test makes temporary folders, points the setting at one, asks,
 * changes something and asks again in the same process. The setting lives in the current user's
 * key, so the tests share it.
 */
#include "platform/com/AddInFolder.h"
#include "platform/registry/Registry.h"
#include "platform/tests/TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QString>

#include <gtest/gtest.h>

#include <string>

using plat::Hive;
using plat::RegistryKey;
namespace com = plat::com;

namespace {

// Sets "Objects" for the test and removes it after.
class AddInFolderSetting : public ::testing::Test {
protected:
    void TearDown() override
    {
        if (auto key = RegistryKey::Open(Hive::CurrentUser, plat::kProductKey)) key->DeleteValue("Objects");
    }

    // Returns void because ASSERT_TRUE needs that; a failure leaves this helper, not the calling
    // test.
    static void Point(const std::string& folder)
    {
        ASSERT_TRUE(RegistryKey::Create(Hive::CurrentUser, plat::kProductKey)->SetString("Objects", folder));
    }

    static std::string NewFolder()
    {
        const std::string folder = vlxtest::MakeTempDir() + "/Objects";
        EXPECT_TRUE(QDir().mkpath(QString::fromStdString(folder)));
        // The tests compare paths as text, so links are resolved here. The folder must exist by
        // now, or the canonical path would be empty.
        return QFileInfo(QString::fromStdString(folder)).canonicalFilePath().toStdString();
    }

    static std::string NewFile(const std::string& folder)
    {
        const std::string file = folder + "/AddIn.so";
        vlxtest::WriteFileBytes(file, std::string_view("library"));
        return file;
    }
};

} // namespace

// The answers are kept between creations; a change of the setting, or a library copied in
// after an answer, must still count at once.
TEST_F(AddInFolderSetting, AChangedSettingCountsAtOnce)
{
    const std::string first = NewFolder();
    const std::string second = NewFolder();
    const std::string inFirst = NewFile(first);
    Point(first);
    EXPECT_EQ(com::AddInFolder(), first);
    EXPECT_TRUE(com::FileInAddInFolder(inFirst));

    Point(second);
    EXPECT_EQ(com::AddInFolder(), second);
    // The file still exists; the answer changes because its folder is no longer the chosen one.
    EXPECT_FALSE(com::FileInAddInFolder(inFirst));

    RegistryKey::Open(Hive::CurrentUser, plat::kProductKey)->DeleteValue("Objects");
    EXPECT_EQ(com::AddInFolder(), "");
    EXPECT_FALSE(com::FileInAddInFolder(inFirst));
}

TEST_F(AddInFolderSetting, ALibraryCopiedInAfterAnAnswerCountsAtOnce)
{
    const std::string folder = NewFolder();
    Point(folder);
    const std::string file = folder + "/Later.so";
    // Asking before the file exists matters: it gives a negative answer the chance to be kept and
    // wrongly repeated below.
    EXPECT_FALSE(com::FileInAddInFolder(file));
    vlxtest::WriteFileBytes(file, std::string_view("library"));
    EXPECT_TRUE(com::FileInAddInFolder(file));
}
