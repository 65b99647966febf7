/*
 * Decides whether a stream is a readable form file from its signature and one further proof: a
 * version number for the first generation, a trailer block for the other two. CheckFile and
 * CheckBuffer only wrap their input in a stream and pass it to Check. A refusal carries a message
 * number, a text and the offending offset, or -1 where no offset applies.
 */
#include "document/FormFileCheck.h"

#include "document/FormFileSignatures.h"
#include "document/PasswordScramble.h"
#include "platform/archive/ByteStream.h"
#include "platform/archive/Exceptions.h"

#include <cstring>

namespace {

constexpr uint64_t kShortestFile = 53;
constexpr uint64_t kGeneration1VersionOffset = 53;
// Generation 1 ended with version 0x20004; a generation 1 header claiming the current
// version 0x25000 or later was not written by any release and is refused.
constexpr int32_t kFirstUnreadableVersion = 0x25000;

// A short read counts as failure. Each call seeks from the start, so reads may come in any order.
bool ReadAt(plat::ByteStream& stream, uint64_t offset, void* buffer, size_t size)
{
    stream.Seek(offset);
    return stream.Read(buffer, size) == size;
}

int32_t ReadInt32At(plat::ByteStream& stream, uint64_t offset, bool& ok)
{
    uint8_t bytes[4] = {};
    ok = ReadAt(stream, offset, bytes, sizeof bytes);
    // Assembles the value low byte first whatever the machine's byte order: 04 00 02 00 gives
    // 0x20004. After a failed read the result means nothing, so callers must look at ok.
    return static_cast<int32_t>(uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 |
                                uint32_t(bytes[3]) << 24);
}

} // namespace

FormFileCheckResult FormFileCheck::Check(plat::ByteStream& stream)
{
    const uint64_t length = stream.Length();
    if (length <= kShortestFile) return {false, kMsgNotValidFile, "file too short for a form file header", -1};

    FormFileSignature signature;
    if (!ReadAt(stream, 0, signature.data(), signature.size()))
        return {false, kMsgNotValidFile, "signature cannot be read", 0};
    bool ok = false;
    if (signature == kFormSignature1) {
        const int32_t version = ReadInt32At(stream, kGeneration1VersionOffset, ok);
        // The version takes bytes 53 to 56, so a file of 54 to 56 bytes passes the length test but
        // is refused here.
        if (ok && version < kFirstUnreadableVersion) return {true, 0, {}, -1};
        return {false, kMsgIncorrectVersion, "first generation file of an unknown version",
                static_cast<int64_t>(kGeneration1VersionOffset)};
    }
    if (signature != kFormSignature2 && signature != kFormSignature3)
        return {false, kMsgNotValidFile, "not a form file signature", 0};

    const int32_t trailerPosition = ReadInt32At(stream, kTrailerPositionOffset, ok);
    // The sign is tested before the cast, and the sum is made in 64 bits so that it cannot
    // overflow. In a file of 100 bytes, position 96 is refused and 95 goes on to the trailer read.
    if (!ok || trailerPosition < 0 || uint64_t(trailerPosition) + 4 >= length)
        return {false, kMsgNotValidFile, "header trailer position outside the file", int64_t(kTrailerPositionOffset)};
    FormFileTrailer trailer;
    if (!ReadAt(stream, uint64_t(trailerPosition), trailer.data(), trailer.size()))
        return {false, 0, "header trailer cut short", trailerPosition};
    bool matches = false;
    if (signature == kFormSignature3) {
        matches = trailer == kFormTrailer3;
    } else {
        const PasswordTable expected = BuiltInPasswordTable();
        // Only as many bytes as the built-in table holds are compared, whereas the third signature
        // needs the whole trailer to be equal.
        matches = std::memcmp(trailer.data(), expected.data(), expected.size()) == 0;
    }
    if (!matches) return {false, 0, "header trailer does not match", trailerPosition};
    return {true, 0, {}, -1};
}

FormFileCheckResult FormFileCheck::CheckFile(const char* path)
{
    if (!path) return {false, 0, "no file name", -1};
    try {
        const auto stream = plat::FileStream::Open(path, plat::FileStream::Mode::Read);
        // Inside the try, so a file error while reading becomes a refusal just as one while
        // opening does; exceptions of other types pass through to the caller.
        return Check(*stream);
    } catch (const plat::FileException& e) {
        return {false, 0, std::string(path) + ": " + e.what(), -1};
    }
}

FormFileCheckResult FormFileCheck::CheckBuffer(const void* data, int64_t size)
{
    // Refusing negative sizes here keeps the cast below from turning them into huge lengths.
    if (!data || size <= 0) return {false, 0, "no bytes", -1};
    plat::MemoryStream stream(data, static_cast<size_t>(size));
    return Check(stream);
}
