/*
 * Checks the memory and file streams through their visible results: bytes returned, positions,
 * exceptions and what stands on disk afterwards. The file tests prepare a target in a temporary
 * folder, open a stream in one mode, and compare the target before and after Commit, because
 * Commit is the step that makes written bytes appear under the target's name. Streams dropped
 * without Commit, or whose Commit throws, must leave the earlier state. One test also writes
 * through an Archive laid over the stream.
 */
#include "platform/archive/Archive.h"
#include "platform/tests/FileSizeLimit.h"
#include "platform/tests/TestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

using plat::FileException;
using plat::FileStream;
using plat::MemoryStream;

namespace {

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // The empty braces build the end-of-stream iterator, so the whole file is read, zero bytes
    // included. A file that cannot be opened gives an empty string.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeFile(const std::string& path, const std::string& content)
{
    // The temporary stream closes at the end of this statement, so the content is on file before
    // the caller goes on.
    std::ofstream(path, std::ios::binary) << content;
}

// Turns a failed open into its cause, checking on the way that the exception carries the path
// exactly as passed. If the open succeeds the test is marked failed, and the Generic returned then
// matches no cause the callers expect.
FileException::Cause openFailure(const std::string& path, FileStream::Mode mode)
{
    try {
        FileStream::Open(path, mode);
    } catch (const FileException& e) {
        EXPECT_EQ(e.Path(), path);
        return e.GetCause();
    }
    ADD_FAILURE() << "opened " << path;
    return FileException::Cause::Generic;
}

} // namespace

TEST(MemoryStream, WritingPastTheEndGrowsWithZeros)
{
    MemoryStream stream;
    stream.Seek(3);
    // Bytes 0 to 2 were never written; the write at 3 must fill them with zeros, giving a length
    // of 5.
    stream.Write("ab", 2);
    EXPECT_EQ(stream.Bytes(), (std::vector<uint8_t>{0, 0, 0, 'a', 'b'}));
    stream.Seek(1);
    stream.Write("X", 1);
    EXPECT_EQ(stream.Length(), 5u);
    uint8_t buffer[8];
    // Seeking beyond the end is allowed, and reading there gives 0 bytes instead of throwing.
    stream.Seek(10);
    EXPECT_EQ(stream.Read(buffer, sizeof buffer), 0u);
    // With 5 bytes stored, a read of 8 from position 3 gives the 2 that remain.
    stream.Seek(3);
    EXPECT_EQ(stream.Read(buffer, sizeof buffer), 2u);
}

TEST(FileStream, ACommitWhoseLastBytesCannotBeWrittenKeepsTheTarget)
{
    const std::string path = vlxtest::MakeTempDir() + "/form.vlx";
    writeFile(path, "old content");
    auto stream = FileStream::Open(path, FileStream::Mode::Write);
    const std::string bytes(4096, 'x');
    {
        const vlxtest::ScopedFileSizeLimit limit(1024);
        // Not wrapped in an expectation: the 4096 bytes exceed the 1024-byte limit, yet the error
        // has to surface from Commit, not from here.
        stream->Write(bytes.data(), bytes.size());
        EXPECT_THROW(stream->Commit(), FileException);
    }
    EXPECT_EQ(readFile(path), "old content");
}

TEST(FileStream, WriteReplacesTheTargetOnlyOnCommit)
{
    const std::string path = vlxtest::MakeTempDir() + "/form.vlx";
    writeFile(path, "old content");
    {
        auto stream = FileStream::Open(path, FileStream::Mode::Write);
        stream->Write("new", 3);
        // Flush must not publish anything: the target keeps its old content until Commit.
        stream->Flush();
        EXPECT_EQ(readFile(path), "old content");
        // Destroyed without Commit: a failed save leaves the old file untouched.
    }
    EXPECT_EQ(readFile(path), "old content");

    auto stream = FileStream::Open(path, FileStream::Mode::Write);
    plat::Archive ar(*stream, plat::Archive::Mode::Store);
    ar << int32_t(0) << std::string("payload");
    // 4 bytes for the integer, 1 for the string's length and 7 for "payload" make 12.
    const uint64_t end = ar.Position();
    // Goes back over the placeholder written first and replaces it with the total, then returns to
    // the end.
    ar.Seek(0);
    ar << static_cast<int32_t>(end);
    ar.Seek(end);
    stream->Commit();
    const std::string content = readFile(path);
    // The length 12 is given explicitly because the text holds zero bytes; 0x0C comes first as the
    // integer is stored low byte first.
    EXPECT_EQ(content, std::string("\x0C\0\0\0\x07payload", 12));
}

TEST(FileStream, ReadAndReadWriteModes)
{
    const std::string path = vlxtest::MakeTempDir() + "/data.bin";
    writeFile(path, "abcdef");
    {
        auto stream = FileStream::Open(path, FileStream::Mode::Read);
        EXPECT_EQ(stream->Length(), 6u);
        // Zero-filled so that the 4 bytes read are followed by a terminator when the buffer is
        // turned into a string.
        char buffer[10] = {};
        stream->Seek(2);
        EXPECT_EQ(stream->Read(buffer, sizeof buffer), 4u);
        EXPECT_EQ(std::string(buffer), "cdef");
        EXPECT_THROW(stream->Write("x", 1), FileException);
    }
    {
        auto stream = FileStream::Open(path, FileStream::Mode::ReadWrite);
        stream->Seek(1);
        stream->Write("XY", 2);
        stream->Commit();
    }
    // ReadWrite starts from the existing content: only bytes 1 and 2 change, and the tail "def"
    // survives.
    EXPECT_EQ(readFile(path), "aXYdef");
}

TEST(FileStream, OpenFailuresNameTheirCause)
{
    const std::string dir = vlxtest::MakeTempDir();
    EXPECT_EQ(openFailure(dir + "/missing.vlx", FileStream::Mode::Read), FileException::Cause::FileNotFound);
    EXPECT_EQ(openFailure(dir + "/no/such/folder/a.vlx", FileStream::Mode::Write), FileException::Cause::BadPath);
    EXPECT_EQ(openFailure(dir, FileStream::Mode::Read), FileException::Cause::BadPath);
    EXPECT_EQ(openFailure("", FileStream::Mode::Read), FileException::Cause::BadPath);
    // Root may read a file whatever its permission bits, so this case would not fail as expected
    // there.
    if (geteuid() != 0) {
        const std::string locked = dir + "/locked.vlx";
        writeFile(locked, "x");
        chmod(locked.c_str(), 0);
        EXPECT_EQ(openFailure(locked, FileStream::Mode::Read), FileException::Cause::AccessDenied);
    }
}

TEST(FileStream, CreateNewKeepsOnlyACommittedFileAndNeverOverwrites)
{
    const std::string dir = vlxtest::MakeTempDir();
    const std::string path = dir + "/scrap.vls";
    {
        auto stream = FileStream::Open(path, FileStream::Mode::CreateNew);
        stream->Write("cut", 3);
        // Destroyed without Commit: no cut file stays behind.
    }
    EXPECT_FALSE(std::ifstream(path).good());
    {
        const vlxtest::ScopedFileSizeLimit limit(1024);
        auto stream = FileStream::Open(path, FileStream::Mode::CreateNew);
        const std::string bytes(4096, 'x');
        stream->Write(bytes.data(), bytes.size());
        EXPECT_THROW(stream->Commit(), FileException);
    }
    EXPECT_FALSE(std::ifstream(path).good());

    auto stream = FileStream::Open(path, FileStream::Mode::CreateNew);
    stream->Write("whole", 5);
    char buffer[4];
    // A CreateNew stream is for writing only; the failed read must not spoil the commit that
    // follows.
    EXPECT_THROW(stream->Read(buffer, sizeof buffer), FileException);
    stream->Commit();
    stream.reset();
    EXPECT_EQ(readFile(path), "whole");
    // An existing file is refused with AccessDenied, and its content must stay as it was.
    EXPECT_EQ(openFailure(path, FileStream::Mode::CreateNew), FileException::Cause::AccessDenied);
    EXPECT_EQ(readFile(path), "whole");
}
