#include "platform/archive/Exceptions.h"

namespace plat {

ArchiveException::ArchiveException(Cause cause, uint64_t offset, const std::string& what)
    : std::runtime_error(what + " (at offset " + std::to_string(offset) + ")"), cause_(cause), offset_(offset)
{
}

FileException::FileException(Cause cause, const std::string& path, const std::string& what)
    : std::runtime_error(path.empty() ? what : what + ": " + path), cause_(cause), path_(path)
{
}

} // namespace plat
