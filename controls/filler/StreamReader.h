#pragma once
// Reads a host's IStream as an archive's byte stream, from its position at the start.

#include "platform/archive/ByteStream.h"

struct IStream;

namespace filler {

class StreamReader : public plat::ByteStream {
public:
    // The stream is not referenced: the caller keeps it for the reader's lifetime.
    explicit StreamReader(IStream* stream);

    size_t Read(void* buffer, size_t size) override;
    // Reading only: a write throws.
    void Write(const void* data, size_t size) override;
    uint64_t Position() const override;
    void Seek(uint64_t position) override;
    uint64_t Length() const override;

private:
    IStream* m_stream;
    uint64_t m_start = 0;
};

} // namespace filler
