#include "platform/archive/FileFromArchive.h"

#include "platform/archive/ByteStream.h"

#include <algorithm>
#include <filesystem>
#include <vector>

namespace plat {

void WriteFileFromArchive(Archive& source, uint64_t length, const std::string& path)
{
    constexpr uint64_t kChunk = 64 * 1024;
    std::error_code error;
    const bool replacing = std::filesystem::exists(std::filesystem::symlink_status(path, error));
    auto file = FileStream::Open(path, replacing ? FileStream::Mode::Write : FileStream::Mode::CreateNew);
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
