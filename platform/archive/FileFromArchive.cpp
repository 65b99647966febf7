/*
 * Checks the path before opening anything, then moves the bytes from archive to file chunk by
 * chunk and commits only after the last one.
 */
#include "platform/archive/FileFromArchive.h"

#include "platform/archive/ByteStream.h"
#include "platform/archive/Exceptions.h"
#include "platform/archive/FolderBounds.h"

#include <algorithm>
#include <filesystem>
#include <vector>

namespace plat {

void WriteFileFromArchive(Archive& source, uint64_t length, const std::string& folder, const std::string& path)
{
    if (!LiesInsideFolder(folder, path))
        throw FileException(FileException::Cause::BadPath, path, "Outside the folder " + folder);
    constexpr uint64_t kChunk = 64 * 1024;
    std::error_code error;
    // Looks at the link itself, so a dangling link also counts as something to replace.
    const bool replacing = std::filesystem::exists(std::filesystem::symlink_status(path, error));
    auto file = FileStream::Open(path, replacing ? FileStream::Mode::Replace : FileStream::Mode::CreateNew);
    // A length of 150000 takes chunks of 65536, 65536 and 18928; zero skips the loop and commits
    // an empty file.
    std::vector<uint8_t> buffer(size_t(std::min(length, kChunk)));
    for (uint64_t left = length; left > 0;) {
        const size_t chunk = size_t(std::min<uint64_t>(left, buffer.size()));
        source.ReadExact(buffer.data(), chunk);
        file->Write(buffer.data(), chunk);
        left -= chunk;
    }
    file->Commit();
}

} // namespace plat
