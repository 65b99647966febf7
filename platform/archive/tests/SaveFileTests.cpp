// Saves through a temporary file: what a stopped save leaves, how the next one clears it,
// links at the target, and the folder bounds of files named by received files.
#include "platform/archive/ByteStream.h"
#include "platform/archive/FolderBounds.h"
#include "platform/archive/SaveFile.h"
#include "platform/tests/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace fs = std::filesystem;

// What this program synced, in order: the save's own calls come here before the system's.
static std::vector<std::string> g_synced;

extern "C" int fsync(int fd)
{
    char target[4096] = {};
    const ssize_t length = readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), target, sizeof target - 1);
    if (length > 0) g_synced.emplace_back(target, size_t(length));
    return int(syscall(SYS_fsync, fd));
}
using plat::FileStream;

namespace {

std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::vector<std::string> Names(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

void Save(const std::string& path, const std::string& text, FileStream::Mode mode = FileStream::Mode::Write)
{
    auto stream = FileStream::Open(path, mode);
    stream->Write(text.data(), text.size());
    stream->Commit();
}

} // namespace

TEST(SaveFile, TheNextSaveRemovesWhatAStoppedSaveLeftButNotWhatARunningSaveHolds)
{
    const std::string dir = vlxtest::MakeTempDir();
    const std::string form = dir + "/form.vlx";
    WriteText(form, "old");
    auto running = FileStream::Open(form, FileStream::Mode::Write);
    running->Write("first", 5);
    // What a save killed before its rename leaves: its temporary file, no longer held.
    const std::string stale = plat::SaveFile::TemporaryPrefix(form) + "Ab3xYz";
    WriteText(stale, "cut");
    // Another form's temporary file and a name that only looks alike stay.
    const std::string otherStale = plat::SaveFile::TemporaryPrefix(dir + "/other.vlx") + "Ab3xYz";
    WriteText(otherStale, "other");
    WriteText(dir + "/form.vlx.Ab3xYz", "user file");

    ASSERT_EQ(Names(dir).size(), 5u) << "the running save's temporary file";
    Save(form, "second");
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_EQ(ReadText(form), "second");
    running->Commit();
    EXPECT_EQ(ReadText(form), "first");
    EXPECT_EQ(Names(dir),
              (std::vector<std::string>{fs::path(otherStale).filename().string(), "form.vlx", "form.vlx.Ab3xYz"}));
}

TEST(SaveFile, WriteFollowsALinkReplaceReplacesItAndBothKeepPermissions)
{
    const std::string dir = vlxtest::MakeTempDir();
    fs::create_directories(dir + "/real");
    const std::string target = dir + "/real/form.vlx";
    WriteText(target, "old");
    chmod(target.c_str(), 0640);
    fs::create_symlink("real/form.vlx", dir + "/link.vlx");

    Save(dir + "/link.vlx", "followed");
    EXPECT_TRUE(fs::is_symlink(dir + "/link.vlx"));
    EXPECT_EQ(ReadText(target), "followed");
    EXPECT_EQ(fs::status(target).permissions(), fs::perms(0640));
    EXPECT_EQ(Names(dir + "/real"), std::vector<std::string>{"form.vlx"});

    Save(dir + "/link.vlx", "replaced", FileStream::Mode::Replace);
    EXPECT_FALSE(fs::is_symlink(dir + "/link.vlx"));
    EXPECT_EQ(ReadText(dir + "/link.vlx"), "replaced");
    EXPECT_EQ(ReadText(target), "followed");

    fs::create_symlink("real/new.vlx", dir + "/dangling.vlx");
    Save(dir + "/dangling.vlx", "here", FileStream::Mode::Replace);
    EXPECT_FALSE(fs::exists(dir + "/real/new.vlx"));
    EXPECT_EQ(ReadText(dir + "/dangling.vlx"), "here");
    EXPECT_EQ(Names(dir), (std::vector<std::string>{"dangling.vlx", "link.vlx", "real"}));
}

// A power cut right after a save must find the new file: the file reaches the disk before
// the rename, and the folder holding the rename after it.
TEST(SaveFile, TheFileIsSyncedBeforeItsRenameAndTheFolderAfterIt)
{
    const std::string dir = vlxtest::MakeTempDir();
    const std::string form = dir + "/form.vlx";
    g_synced.clear();
    Save(form, "saved");
    const std::string folder = fs::canonical(dir).string();
    ASSERT_EQ(g_synced.size(), 2u);
    EXPECT_EQ(fs::path(g_synced[0]).parent_path().string(), folder);
    EXPECT_NE(g_synced[0].find(".form.vlx.saving-"), std::string::npos);
    EXPECT_EQ(g_synced[1], folder);
    EXPECT_EQ(ReadText(form), "saved");
}

TEST(FolderBounds, OnlyEntriesOfTheFolderOrItsRealSubfoldersLieInside)
{
    const std::string dir = vlxtest::MakeTempDir();
    const std::string root = dir + "/root";
    fs::create_directories(root + "/sub");
    fs::create_directories(dir + "/outside");
    fs::create_directory_symlink(dir + "/outside", root + "/away");
    fs::create_symlink(dir + "/outside/file", root + "/sub/link.vls");
    const struct {
        std::string path;
        bool inside;
    } cases[] =
        {
            {root + "/a.vls", true},        {root + "/sub/b.vls", true},
            {root + "/sub/link.vls", true}, // the link itself is replaced, not followed
            {root + "/sub/../c.vls", true}, {root + "/../d.vls", false},
            {root + "/away/e.vls", false},  {root, false},
            {root + "/sub/..", false},      {dir + "/rootx/f.vls", false},
        };
    for (const auto& c : cases) EXPECT_EQ(plat::LiesInsideFolder(root + "/", c.path), c.inside) << c.path;
}
