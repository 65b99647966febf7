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
    Cause GetCause() const { return cause_; }
    uint64_t Offset() const { return offset_; }

private:
    Cause cause_;
    uint64_t offset_;
};

class __attribute__((visibility("default"))) FileException : public std::runtime_error {
public:
    enum class Cause { Generic, FileNotFound, BadPath, AccessDenied, DiskFull, EndOfFile };
    FileException(Cause cause, const std::string& path, const std::string& what);
    Cause GetCause() const { return cause_; }
    const std::string& Path() const { return path_; }

private:
    Cause cause_;
    std::string path_;
};

} // namespace plat
