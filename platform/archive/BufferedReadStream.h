#pragma once
// Reading another stream a block at a time. An archive reads a form in many small values;
// through a file device each costs a call into the device and a position query, from this
// block a copy. Positions and seeks are those of the stream underneath, which must not
// change while this one reads it.

#include "platform/archive/ByteStream.h"

namespace plat {

class BufferedReadStream : public ByteStream {
public:
    static constexpr size_t kDefaultBlock = 64 * 1024;

    explicit BufferedReadStream(ByteStream& source, size_t blockSize = kDefaultBlock);

    size_t Read(void* buffer, size_t size) override;
    // Read only: throws FileException.
    void Write(const void* data, size_t size) override;
    uint64_t Position() const override { return m_blockStart + m_offset; }
    void Seek(uint64_t position) override;
    uint64_t Length() const override { return m_source.Length(); }

private:
    ByteStream& m_source;
    std::vector<uint8_t> m_block;
    uint64_t m_blockStart = 0; // where the block starts in the source
    size_t m_filled = 0;       // bytes of the block read from the source
    size_t m_offset = 0;       // the position inside the block
};

} // namespace plat
