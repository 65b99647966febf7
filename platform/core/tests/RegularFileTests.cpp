/*
 * Checks that reading a file yields either its bytes or an error text, never waiting on something
 * that is not a regular file. Helpers build files of an exact size in temporary directories, and a
 * FIFO nobody writes to stands for a path that could block.
 */
#include "platform/core/RegularFile.h"

#include "platform/tests/FifoWithoutWriter.h"
#include "platform/tests/TestSupport.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fstream>

using plat::ReadRegularFile;

namespace {

std::string WriteFile(const std::string& name, size_t size)
{
    const std::string path = vlxtest::MakeTempDir() + "/" + name;
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // path is returned.
    std::ofstream(path, std::ios::binary) << std::string(size, 'v');
    return path;
}

bool StdinIsRegularFile()
{
    struct stat status {};
    return ::fstat(0, &status) == 0 && S_ISREG(status.st_mode);
}

} // namespace

TEST(RegularFile, ReadsWholeFilesUpToTheCap)
{
    const auto empty = ReadRegularFile(WriteFile("empty", 0), 8);
    ASSERT_TRUE(empty.bytes) << empty.error;
    EXPECT_TRUE(empty.bytes->empty());

    const auto full = ReadRegularFile(WriteFile("full", 8), 8);
    ASSERT_TRUE(full.bytes) << full.error;
    EXPECT_EQ(full.bytes->size(), 8u);

    // The cap is inclusive: 8 bytes pass a cap of 8, 9 are refused.
    const auto over = ReadRegularFile(WriteFile("over", 9), 8);
    EXPECT_FALSE(over.bytes);
    EXPECT_EQ(over.error, "file larger than 8 bytes");

    const auto missing = ReadRegularFile(vlxtest::MakeTempDir() + "/absent");
    EXPECT_FALSE(missing.bytes);
    // The system's own words, in the user's language.
    EXPECT_EQ(missing.error, std::strerror(ENOENT));
    EXPECT_FALSE(ReadRegularFile("").bytes);
}

TEST(RegularFile, RefusesWhatIsNotARegularFileWithoutWaiting)
{
    const FifoWithoutWriter fifo;
    std::vector<std::string> paths{fifo.Path(), "/dev/null", "/dev/zero", vlxtest::MakeTempDir()};
    // Standard input redirected from a file would be a regular file and could be read, so it is
    // tested only otherwise.
    if (!StdinIsRegularFile()) paths.push_back("/dev/stdin");
    for (const std::string& path : paths) {
        plat::RegularFileContent content;
        ASSERT_TRUE(fifo.FinishesPromptly([&] { content = ReadRegularFile(path); })) << path;
        EXPECT_FALSE(content.bytes) << path;
        // Standard input may be closed, and then fails to open at all.
        if (path != "/dev/stdin") {
            EXPECT_EQ(content.error, "not a regular file") << path;
        }
    }
}
