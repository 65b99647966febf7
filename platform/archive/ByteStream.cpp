/*
 * Gives the archive code one byte-stream interface over memory and over files. A MemoryStream
 * grows as it is written. A FileStream reaches its file through one device pointer, whether a
 * plain file or a save's temporary file stands behind it, and its mode decides which calls are
 * allowed. Files being written in a new or replacing mode need a Commit at the end: a new file is
 * removed again without it, and a replaced target gets its new content only there. Errors are
 * reported as FileException with a cause and the path, where there is one.
 */
#include "platform/archive/ByteStream.h"

#include "platform/archive/Exceptions.h"
#include "platform/archive/SaveFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>
#include <limits>

namespace plat {

// ---- MemoryStream ---------------------------------------------------------------------

MemoryStream::MemoryStream(const void* data, size_t size)
    : m_bytes(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + size)
{
}

size_t MemoryStream::Read(void* buffer, size_t size)
{
    // A position past the end reads nothing, and this check also keeps the subtraction below from
    // wrapping.
    if (size == 0 || m_position >= m_bytes.size()) return 0;
    const size_t count = static_cast<size_t>(std::min<uint64_t>(size, m_bytes.size() - m_position));
    std::memcpy(buffer, m_bytes.data() + m_position, count);
    m_position += count;
    return count;
}

void MemoryStream::Write(const void* data, size_t size)
{
    if (size == 0) return;
    // The position is compared first so that the subtraction cannot wrap, and the sum below then
    // fits.
    if (m_position > m_bytes.max_size() || size > m_bytes.max_size() - m_position)
        throw FileException(FileException::Cause::DiskFull, {}, "Memory stream too large");
    const size_t end = static_cast<size_t>(m_position) + size;
    if (end > m_bytes.size()) {
        // Grow geometrically so that many small writes stay linear overall.
        if (end > m_bytes.capacity()) m_bytes.reserve(std::max(end, m_bytes.capacity() * 2));
        // Also fills any gap with zeros. With 4 bytes held and the position at 10, writing 2 bytes
        // gives 12, of which bytes 4 to 9 are zero.
        m_bytes.resize(end);
    }
    std::memcpy(m_bytes.data() + m_position, data, size);
    m_position = end;
}

// ---- FileStream -----------------------------------------------------------------------

struct FileStream::Impl {
    Mode mode = Mode::Read;
    // Write and Replace: the save's temporary file, which device is.
    std::unique_ptr<SaveFile> save;
    std::unique_ptr<QFile> file;
    // Not owned: it points into save or file, whichever the mode filled, and lives as long as that
    // does.
    QFileDevice* device = nullptr;
    // CreateNew: this stream made the file, and removes it unless committed.
    bool created = false;
    // Set by Commit in CreateNew mode only; the other modes do not use it.
    bool committed = false;
    // A file opened for reading keeps its length: asking the file system before every
    // value read would cost a system call each.
    uint64_t readLength = 0;

    ~Impl()
    {
        // A failed open leaves created false, so a file that already stood at the path is not
        // removed.
        if (!created || committed) return;
        // Closed first, whatever its last flush says: a failed flush would stop QFile::remove.
        device->close();
        QFile::remove(device->fileName());
    }
};

namespace {

FileException::Cause causeOf(const QFileDevice& device)
{
    switch (device.error()) {
    case QFileDevice::PermissionsError: return FileException::Cause::AccessDenied;
    case QFileDevice::ResourceError: return FileException::Cause::DiskFull;
    default: return FileException::Cause::Generic;
    }
}

// Why a file could not be opened in mode.
FileException::Cause openCause(const QString& path, FileStream::Mode mode)
{
    // Works the reason out from the state of the path after the failure. For reading, a missing
    // folder gives BadPath and a missing file FileNotFound. A missing file in an existing folder
    // means it could not be created, which counts as denied access, and so does an existing file
    // in CreateNew mode.
    const QFileInfo info(path);
    if (!info.exists()) {
        if (!info.absoluteDir().exists()) return FileException::Cause::BadPath;
        return mode == FileStream::Mode::Read ? FileException::Cause::FileNotFound : FileException::Cause::AccessDenied;
    }
    if (mode == FileStream::Mode::CreateNew) return FileException::Cause::AccessDenied;
    if (!info.isReadable() && mode != FileStream::Mode::Write) return FileException::Cause::AccessDenied;
    if (!info.isWritable() && mode != FileStream::Mode::Read) return FileException::Cause::AccessDenied;
    return FileException::Cause::Generic;
}

std::string describe(const QFileDevice& device, const char* action)
{
    return std::string(action) + " failed (" + device.errorString().toStdString() + ")";
}

[[noreturn]] void fail(const QFileDevice& device, const std::string& path, const char* action)
{
    throw FileException(causeOf(device), path, describe(device, action));
}

} // namespace

// Defined here because destroying the owned Impl needs its full definition, which only this source
// has.
FileStream::~FileStream() = default;

std::unique_ptr<FileStream> FileStream::Open(const std::string& path, Mode mode)
{
    const QString qpath = QString::fromStdString(path);
    if (path.empty() || QFileInfo(qpath).isDir())
        throw FileException(FileException::Cause::BadPath, path, "Not a file path");

    std::unique_ptr<FileStream> stream(new FileStream());
    stream->m_path = path;
    stream->m_impl = std::make_unique<Impl>();
    stream->m_impl->mode = mode;

    if (mode == Mode::Write || mode == Mode::Replace) {
        // Writes go to a temporary file beside the target; Commit renames it over the target.
        stream->m_impl->save =
            std::make_unique<SaveFile>(path, mode == Mode::Write ? SaveFile::Links::Follow : SaveFile::Links::Replace);
        // The device comes from the SaveFile and is not opened here, so these modes leave before
        // the open below.
        stream->m_impl->device = &stream->m_impl->save->Device();
        return stream;
    }
    QIODevice::OpenMode openMode;
    switch (mode) {
    case Mode::Read: openMode = QIODevice::ReadOnly; break;
    // In place, creating the file when it is missing.
    case Mode::ReadWrite: openMode = QIODevice::ReadWrite; break;
    // CreateNew is the one mode left here. NewOnly makes the open fail when the file exists, so a
    // successful open proves that this stream made the file.
    default: openMode = QIODevice::WriteOnly | QIODevice::NewOnly; break;
    }
    stream->m_impl->file = std::make_unique<QFile>(qpath);
    stream->m_impl->device = stream->m_impl->file.get();
    // Thrown while created is still false, which keeps the cleanup in Impl from touching the path.
    if (!stream->m_impl->device->open(openMode))
        throw FileException(openCause(qpath, mode), path, describe(*stream->m_impl->device, "Opening"));
    stream->m_impl->created = mode == Mode::CreateNew;
    if (mode == Mode::Read) stream->m_impl->readLength = static_cast<uint64_t>(stream->m_impl->device->size());
    return stream;
}

size_t FileStream::Read(void* buffer, size_t size)
{
    if (m_impl->mode != Mode::Read && m_impl->mode != Mode::ReadWrite)
        throw FileException(FileException::Cause::AccessDenied, m_path, "File is open for writing only");
    size_t total = 0;
    while (total < size) {
        // Each call moves at most 2147483647 bytes, so a request for 5000000000 takes at least
        // three rounds.
        const qint64 chunk = static_cast<qint64>(std::min<size_t>(size - total, std::numeric_limits<qint32>::max()));
        const qint64 got = m_impl->device->read(static_cast<char*>(buffer) + total, chunk);
        if (got < 0) fail(*m_impl->device, m_path, "Reading");
        // The end of the file gives a short count, not an error; ReadExact in the archive turns
        // that into an exception.
        if (got == 0) break;
        total += static_cast<size_t>(got);
    }
    return total;
}

void FileStream::Write(const void* data, size_t size)
{
    if (m_impl->mode == Mode::Read)
        throw FileException(FileException::Cause::AccessDenied, m_path, "File is open for reading only");
    size_t total = 0;
    while (total < size) {
        const qint64 chunk = static_cast<qint64>(std::min<size_t>(size - total, std::numeric_limits<qint32>::max()));
        const qint64 put = m_impl->device->write(static_cast<const char*>(data) + total, chunk);
        // Writing nothing counts as a failure too, or the loop would never end.
        if (put <= 0) fail(*m_impl->device, m_path, "Writing");
        total += static_cast<size_t>(put);
    }
}

uint64_t FileStream::Position() const { return static_cast<uint64_t>(m_impl->device->pos()); }

void FileStream::Seek(uint64_t position)
{
    // A file device drops its read buffer on every seek: staying put must not cost a refill.
    if (position == Position()) return;
    // A position above the signed 64-bit range would turn negative in the cast, so it is refused
    // before the device sees it.
    if (position > static_cast<uint64_t>(std::numeric_limits<qint64>::max()) ||
        !m_impl->device->seek(static_cast<qint64>(position)))
        throw FileException(FileException::Cause::Generic, m_path, "Seek failed");
}

uint64_t FileStream::Length() const
{
    // The other modes ask the device each time, since writing can change the length.
    if (m_impl->mode == Mode::Read) return m_impl->readLength;
    return static_cast<uint64_t>(m_impl->device->size());
}

void FileStream::Flush()
{
    if (m_impl->mode != Mode::Read && !m_impl->device->flush()) fail(*m_impl->device, m_path, "Flushing");
}

void FileStream::Commit()
{
    if (m_impl->mode == Mode::CreateNew) {
        if (m_impl->committed) throw FileException(FileException::Cause::Generic, m_path, "File already committed");
        // Flushed before the file is marked as committed: if this throws, the destructor still
        // removes the incomplete file. After the close the stream can no longer be read or
        // written.
        Flush();
        m_impl->device->close();
        m_impl->committed = true;
        return;
    }
    // Read and ReadWrite work on the file itself, so there is nothing to rename and Commit may be
    // called again.
    if (!m_impl->save) {
        Flush();
        return;
    }
    m_impl->save->Commit();
}

} // namespace plat
