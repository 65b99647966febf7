/*
 * Reads from an IStream, with positions counted from where the stream stood when the reader was
 * made; writing throws.
 */
#include "controls/filler/StreamReader.h"

#include "platform/archive/Exceptions.h"
#include "platform/com/Stream.h"

#include <algorithm>
#include <limits>

namespace filler {

StreamReader::StreamReader(IStream* stream) : m_stream(stream) { m_stream->Seek(0, STREAM_SEEK_CUR, &m_start); }

size_t StreamReader::Read(void* buffer, size_t size)
{
    size_t total = 0;
    auto* bytes = static_cast<uint8_t*>(buffer);
    while (total < size) {
        const ULONG chunk = static_cast<ULONG>(std::min<size_t>(size - total, std::numeric_limits<ULONG>::max()));
        ULONG read = 0;
        // A short read is not taken as the end: the loop asks again until the buffer is full, a
        // call fails or no bytes come. The caller learns of an early end from a total below size.
        if (FAILED(m_stream->Read(bytes + total, chunk, &read)) || read == 0) break;
        total += read;
    }
    return total;
}

void StreamReader::Write(const void*, size_t)
{
    throw plat::FileException(plat::FileException::Cause::AccessDenied, "", "the stream is open for reading");
}

uint64_t StreamReader::Position() const
{
    uint64_t position = 0;
    m_stream->Seek(0, STREAM_SEEK_CUR, &position);
    return position - m_start;
}

void StreamReader::Seek(uint64_t position)
{
    m_stream->Seek(static_cast<int64_t>(m_start + position), STREAM_SEEK_SET, nullptr);
}

uint64_t StreamReader::Length() const
{
    STATSTG stat;
    // If the stream is shorter than m_start, the unsigned subtraction would wrap to a huge length,
    // so 0 is returned.
    if (SUCCEEDED(m_stream->Stat(&stat, STATFLAG_NONAME))) return stat.cbSize > m_start ? stat.cbSize - m_start : 0;
    return 0;
}

} // namespace filler
