#pragma once
// Byte streams that an archive reads and writes: a growable memory buffer and a file.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace plat {

class ByteStream {
public:
    virtual ~ByteStream() = default;
    // Reads up to size bytes at the position; returns how many were read.
    virtual size_t Read(void* buffer, size_t size) = 0;
    // Writes size bytes at the position, growing the stream; throws FileException on failure.
    virtual void Write(const void* data, size_t size) = 0;
    virtual uint64_t Position() const = 0;
    virtual void Seek(uint64_t position) = 0;
    virtual uint64_t Length() const = 0;
    virtual void Flush() {}
};

class MemoryStream : public ByteStream {
public:
    MemoryStream() = default;
    explicit MemoryStream(std::vector<uint8_t> bytes) : m_bytes(std::move(bytes)) {}
    MemoryStream(const void* data, size_t size);

    size_t Read(void* buffer, size_t size) override;
    void Write(const void* data, size_t size) override;
    uint64_t Position() const override { return m_position; }
    void Seek(uint64_t position) override { m_position = position; }
    uint64_t Length() const override { return m_bytes.size(); }

    const std::vector<uint8_t>& Bytes() const { return m_bytes; }
    std::vector<uint8_t> TakeBytes()
    {
        m_position = 0;
        return std::move(m_bytes);
    }

private:
    std::vector<uint8_t> m_bytes;
    uint64_t m_position = 0;
};

// A file opened for reading, or for writing through a temporary file beside the target
// that replaces the target only on Commit (a failed save leaves the old file untouched;
// SaveFile.h). Write follows a link at the path to the file it names; Replace replaces
// such a link itself, for files whose place is checked (never written through a link).
// CreateNew writes straight into a file that must not exist yet (not even as a link) and
// removes it unless committed: no temporary file and no sync to disk, for many small
// files made at once.
class FileStream : public ByteStream {
public:
    enum class Mode { Read, Write, ReadWrite, CreateNew, Replace };
    ~FileStream() override;
    // Throws FileException when the file cannot be opened.
    static std::unique_ptr<FileStream> Open(const std::string& path, Mode mode);

    size_t Read(void* buffer, size_t size) override;
    void Write(const void* data, size_t size) override;
    uint64_t Position() const override;
    void Seek(uint64_t position) override;
    uint64_t Length() const override;
    void Flush() override;

    // For Mode::Write and Replace: moves the written file over the target; for Mode::CreateNew: keeps
    // the file. Throws FileException.
    void Commit();
    const std::string& Path() const { return m_path; }

private:
    FileStream() = default;
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    std::string m_path;
};

} // namespace plat
