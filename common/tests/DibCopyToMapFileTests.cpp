// Copying a bitmap to a file and mapping the copy: the target is replaced safely or not at all.

#include "common/Dib.h"
#include "platform/archive/ByteStream.h"
#include "platform/tests/TestSupport.h"

#include <QDir>
#include <QFile>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

// An 8-bit bitmap file of width x height with a full colour table and varied bits.
std::vector<uint8_t> BitmapFile(int width, int height)
{
    plat::BitmapInfoHeader h;
    h.biWidth = width;
    h.biHeight = height;
    h.biBitCount = 8;
    const size_t bits = static_cast<size_t>((width + 3) / 4 * 4) * static_cast<size_t>(height);
    std::vector<uint8_t> file(54 + 1024 + bits);
    const uint32_t size = static_cast<uint32_t>(file.size());
    const uint32_t offset = 54 + 1024;
    file[0] = 'B';
    file[1] = 'M';
    std::memcpy(&file[2], &size, 4);
    std::memcpy(&file[10], &offset, 4);
    std::memcpy(&file[14], &h, 40);
    for (size_t i = 0; i < bits; ++i) file[offset + i] = static_cast<uint8_t>(i * 7);
    return file;
}

// A bitmap read from bytes (kept in memory, not mapped).
void ReadDib(CDib& dib, const std::vector<uint8_t>& bytes)
{
    plat::MemoryStream stream(bytes.data(), bytes.size());
    ASSERT_TRUE(dib.Read(&stream));
}

std::string Entries(const std::string& dir)
{
    return QDir(QString::fromStdString(dir))
        .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)
        .join(' ')
        .toStdString();
}

} // namespace

TEST(DibCopyToMapFile, WritesThroughAPrivateFileNotALinkPlacedBesideTheTarget)
{
    const std::string dir = vlxtest::MakeTempDir();
    const std::string target = dir + "/copy.bmp";
    const std::string victim = dir + "/victim.txt";
    vlxtest::WriteFileBytes(victim, {'k', 'e', 'e', 'p'});
    ASSERT_TRUE(QFile::link(QString::fromStdString(victim), QString::fromStdString(target + ".tmp")));

    const auto bytes = BitmapFile(6, 5);
    CDib dib;
    ReadDib(dib, bytes);
    ASSERT_TRUE(dib.CopyToMapFile(target.c_str()));
    EXPECT_EQ(vlxtest::ReadFileBytes(victim), (std::vector<uint8_t>{'k', 'e', 'e', 'p'}));
    EXPECT_EQ(vlxtest::ReadFileBytes(target), bytes);
    // The bitmap now lives in the mapped copy.
    EXPECT_EQ(dib.GetDimensions(), plat::Size(6, 5));
    EXPECT_EQ(dib.GetImage()[3], bytes[54 + 1024 + 3]);
}

TEST(DibCopyToMapFile, KeepsTheTargetsPermissions)
{
    const std::string dir = vlxtest::MakeTempDir();
    const std::string target = dir + "/private.bmp";
    vlxtest::WriteFileBytes(target, {'o', 'l', 'd'});
    ASSERT_EQ(chmod(target.c_str(), 0600), 0);

    CDib dib;
    ReadDib(dib, BitmapFile(4, 4));
    ASSERT_TRUE(dib.CopyToMapFile(target.c_str()));
    struct stat status {};
    ASSERT_EQ(stat(target.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
}

// A disk that fills up while writing: the copy fails (no crash) and the old target stays
// whole, with no temporary file left beside it. The child process writes under a file-size
// limit small enough that the bitmap cannot fit.
TEST(DibCopyToMapFile, AFullDiskIsAFailureThatKeepsTheOldTarget)
{
    const std::string dir = vlxtest::MakeTempDir();
    const std::string target = dir + "/kept.bmp";
    const auto old = BitmapFile(3, 3);
    vlxtest::WriteFileBytes(target, old);
    CDib dib;
    ReadDib(dib, BitmapFile(200, 100));

    EXPECT_EXIT(
        {
            rlimit limit{};
            getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = 4096;
            std::signal(SIGXFSZ, SIG_IGN);
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0) std::_Exit(2);
            std::_Exit(dib.CopyToMapFile(target.c_str()) ? 1 : 0);
        },
        testing::ExitedWithCode(0), "");
    EXPECT_EQ(vlxtest::ReadFileBytes(target), old);
    EXPECT_EQ(Entries(dir), "kept.bmp");
}
