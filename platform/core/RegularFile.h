#pragma once
// Reads a file that a document names. Such a path may name anything: a FIFO or a terminal
// would block the load, a device or a huge file would never end. Only regular files are
// read, whole and up to a size cap, and opening never waits for a writer.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace plat {

// The most bytes a file named by a document may hold.
inline constexpr size_t kMaxRegularFileBytes = size_t{64} << 20;

struct RegularFileContent {
    std::optional<std::vector<uint8_t>> bytes; // the whole file, or nothing
    std::string error;                         // why there is nothing
};

// The whole content of the regular file at path, or the reason it was not read
// ("not a regular file", "file larger than N bytes", the system's message).
RegularFileContent ReadRegularFile(const std::string& path, size_t maxBytes = kMaxRegularFileBytes);

} // namespace plat
