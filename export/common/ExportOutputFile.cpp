/*
 * Wraps QSaveFile so that a filter can write freely and learn at the end whether everything
 * reached the disk. Open starts a file, Write counts and remembers failures, and Commit or Discard
 * ends it.
 */
#include "export/common/ExportOutputFile.h"

#include <QSaveFile>

ExportOutputFile::ExportOutputFile() = default;
ExportOutputFile::~ExportOutputFile() = default;

bool ExportOutputFile::Open(const std::string& path)
{
    Discard();
    if (path.empty()) return false;
    // Kept local until it opens, so a failed Open leaves the object closed.
    auto file = std::make_unique<QSaveFile>(QString::fromStdString(path));
    if (!file->open(QIODevice::WriteOnly)) return false;
    m_file = std::move(file);
    m_offset = 0;
    m_failed = false;
    return true;
}

void ExportOutputFile::Write(std::string_view bytes)
{
    if (!m_file || bytes.empty()) return;
    const qint64 written = m_file->write(bytes.data(), static_cast<qint64>(bytes.size()));
    if (written != static_cast<qint64>(bytes.size())) m_failed = true;
    m_offset += static_cast<int64_t>(bytes.size());
}

bool ExportOutputFile::Commit()
{
    if (!m_file) return false;
    bool ok = !m_failed;
    if (ok) {
        ok = m_file->commit();
    } else {
        // After cancelWriting, commit drops the temporary file instead of renaming it.
        m_file->cancelWriting();
        m_file->commit();
    }
    m_file.reset();
    return ok;
}

void ExportOutputFile::Discard()
{
    if (!m_file) return;
    m_file->cancelWriting();
    m_file->commit();
    m_file.reset();
}
