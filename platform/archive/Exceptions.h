#pragma once
// Exceptions of loading and saving. They live in the platform library with default
// visibility, so a catch in one library sees a throw from another.

#include <cstdint>
#include <stdexcept>
#include <string>

namespace plat {

class __attribute__((visibility("default"))) ArchiveException : public std::runtime_error {
public:
    enum class Cause { Generic, EndOfFile, BadLength, BadFormat, BadClass, BadSchema, ReadOnly, WriteOnly };
    ArchiveException(Cause cause, uint64_t offset, const std::string& what);
    Cause GetCause() const { return m_cause; }
    uint64_t Offset() const { return m_offset; }

private:
    Cause m_cause;
    uint64_t m_offset;
};

class __attribute__((visibility("default"))) FileException : public std::runtime_error {
public:
    enum class Cause { Generic, FileNotFound, BadPath, AccessDenied, DiskFull, EndOfFile };
    FileException(Cause cause, const std::string& path, const std::string& what);
    Cause GetCause() const { return m_cause; }
    const std::string& Path() const { return m_path; }

private:
    Cause m_cause;
    std::string m_path;
};

} // namespace plat
