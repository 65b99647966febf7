#pragma once
// The file a filter writes. The bytes go to a temporary file beside the target, which
// replaces the target only when every write succeeded; until then, and after a failure, the
// earlier file stays as it was.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class QSaveFile;

class ExportOutputFile {
public:
    ExportOutputFile();
    ~ExportOutputFile();
    ExportOutputFile(const ExportOutputFile&) = delete;
    ExportOutputFile& operator=(const ExportOutputFile&) = delete;

    // Starts a new temporary file for path (UTF-8); false when it cannot be created.
    bool Open(const std::string& path);
    bool IsOpen() const { return m_file != nullptr; }

    // Appends bytes; a failure is remembered and fails Commit.
    void Write(std::string_view bytes);
    // Bytes written since Open.
    int64_t Offset() const { return m_offset; }
    bool Failed() const { return m_failed; }

    // Puts the file in place of the target; false, leaving the target untouched, when a
    // write or the replacement failed. The file is closed in either case.
    bool Commit();
    // Throws the temporary file away.
    void Discard();

private:
    std::unique_ptr<QSaveFile> m_file;
    int64_t m_offset = 0;
    bool m_failed = false;
};
