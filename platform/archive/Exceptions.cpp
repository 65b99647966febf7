/*
 * Builds the message texts: "Bad" at offset 12 reads "Bad (at offset 12)", a file's path follows a
 * colon, and an empty path adds nothing.
 */
#include "platform/archive/Exceptions.h"

namespace plat {

ArchiveException::ArchiveException(Cause cause, uint64_t offset, const std::string& what)
    : std::runtime_error(what + " (at offset " + std::to_string(offset) + ")"), m_cause(cause), m_offset(offset)
{
}

FileException::FileException(Cause cause, const std::string& path, const std::string& what)
    : std::runtime_error(path.empty() ? what : what + ": " + path), m_cause(cause), m_path(path)
{
}

} // namespace plat
