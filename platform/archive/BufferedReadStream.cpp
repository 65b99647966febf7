/*
 * Serves small reads by copying from a block filled from the source, and passes large ones
 * straight through. Between calls the source stands at the block's start plus its filled bytes,
 * and both refilling and seeking rely on that.
 */
#include "platform/archive/BufferedReadStream.h"

#include "platform/archive/Exceptions.h"

#include <algorithm>
#include <cstring>

namespace plat {

// A block size of 0 becomes 1, since an empty block could never be filled.
BufferedReadStream::BufferedReadStream(ByteStream& source, size_t blockSize)
    : m_source(source), m_block(std::max<size_t>(blockSize, 1)), m_blockStart(source.Position())
{
}

size_t BufferedReadStream::Read(void* buffer, size_t size)
{
    auto* out = static_cast<uint8_t*>(buffer);
    size_t total = 0;
    while (total < size) {
        if (m_offset == m_filled) {
            // The source stands at the end of the block: the next block starts there.
            m_blockStart += m_filled;
            m_offset = 0;
            m_filled = 0;
            const size_t wanted = size - total;
            // A read as large as a block goes straight to the caller's buffer.
            if (wanted >= m_block.size()) {
                const size_t got = m_source.Read(out + total, wanted);
                // The block is empty here, so its start alone carries the position past the bytes
                // just delivered.
                m_blockStart += got;
                return total + got;
            }
            m_filled = m_source.Read(m_block.data(), m_block.size());
            if (m_filled == 0) break;
        }
        const size_t count = std::min(size - total, m_filled - m_offset);
        std::memcpy(out + total, m_block.data() + m_offset, count);
        m_offset += count;
        total += count;
    }
    return total;
}

void BufferedReadStream::Write(const void*, size_t)
{
    throw FileException(FileException::Cause::AccessDenied, {}, "The stream is open for reading only");
}

void BufferedReadStream::Seek(uint64_t position)
{
    // The end of the block counts as inside. With a start of 100 and 50 bytes filled, positions
    // 100 to 150 only move the offset, and at 150 the next read refills from where the source
    // already stands.
    if (position >= m_blockStart && position - m_blockStart <= m_filled) {
        m_offset = static_cast<size_t>(position - m_blockStart);
        return;
    }
    m_source.Seek(position);
    m_blockStart = position;
    m_filled = 0;
    m_offset = 0;
}

} // namespace plat
