#pragma once
// The serialisation archive every component reads and writes its part of a document
// through: little-endian integers and doubles, the class library's string and count
// records, raw blocks, and positions that writers patch. A read past the end or an
// impossible length throws ArchiveException naming the offset.

#include "platform/archive/ByteStream.h"
#include "platform/archive/Exceptions.h"

#include <cstdint>
#include <string>
#include <vector>

namespace plat {

class Archive {
public:
    enum class Mode { Store, Load };

    Archive(ByteStream& stream, Mode mode) : m_stream(stream), m_mode(mode) {}
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;

    bool IsStoring() const { return m_mode == Mode::Store; }
    bool IsLoading() const { return m_mode == Mode::Load; }

    // The host's document, for readers that need it (the class library's m_pDocument).
    void* Document() const { return m_document; }
    void SetDocument(void* document) { m_document = document; }

    ByteStream& Stream() { return m_stream; }
    uint64_t Position() const { return m_stream.Position(); }
    void Seek(uint64_t position) { m_stream.Seek(position); }
    uint64_t Length() const { return m_stream.Length(); }
    // Bytes left to read from the position.
    uint64_t Remaining() const;
    void Flush() { m_stream.Flush(); }

    // Raw bytes. Read returns how many were read (fewer at the end, as the class
    // library's archive does); ReadExact throws when fewer are there.
    size_t Read(void* buffer, size_t size);
    void ReadExact(void* buffer, size_t size);
    void Write(const void* data, size_t size);
    // Skips size bytes when reading; throws when they are not there.
    void Skip(uint64_t size);

    // Throws unless at least size bytes are left: for counts and lengths read from the
    // stream before anything is allocated for them.
    void Require(uint64_t size) const;

    Archive& operator<<(uint8_t v) { return WriteLE(v); }
    Archive& operator<<(int8_t v) { return WriteLE(v); }
    Archive& operator<<(uint16_t v) { return WriteLE(v); }
    Archive& operator<<(int16_t v) { return WriteLE(v); }
    Archive& operator<<(uint32_t v) { return WriteLE(v); }
    Archive& operator<<(int32_t v) { return WriteLE(v); }
    Archive& operator<<(uint64_t v) { return WriteLE(v); }
    Archive& operator<<(int64_t v) { return WriteLE(v); }
    Archive& operator<<(float v) { return WriteLE(v); }
    Archive& operator<<(double v) { return WriteLE(v); }
    // The class library's string record (see WriteString).
    Archive& operator<<(const std::string& v)
    {
        WriteString(v);
        return *this;
    }

    Archive& operator>>(uint8_t& v) { return ReadLE(v); }
    Archive& operator>>(int8_t& v) { return ReadLE(v); }
    Archive& operator>>(uint16_t& v) { return ReadLE(v); }
    Archive& operator>>(int16_t& v) { return ReadLE(v); }
    Archive& operator>>(uint32_t& v) { return ReadLE(v); }
    Archive& operator>>(int32_t& v) { return ReadLE(v); }
    Archive& operator>>(uint64_t& v) { return ReadLE(v); }
    Archive& operator>>(int64_t& v) { return ReadLE(v); }
    Archive& operator>>(float& v) { return ReadLE(v); }
    Archive& operator>>(double& v) { return ReadLE(v); }
    Archive& operator>>(std::string& v)
    {
        v = ReadString();
        return *this;
    }

    int32_t ReadInt32()
    {
        int32_t v;
        *this >> v;
        return v;
    }
    uint32_t ReadUInt32()
    {
        uint32_t v;
        *this >> v;
        return v;
    }
    uint16_t ReadUInt16()
    {
        uint16_t v;
        *this >> v;
        return v;
    }
    uint8_t ReadByte()
    {
        uint8_t v;
        *this >> v;
        return v;
    }
    double ReadDouble()
    {
        double v;
        *this >> v;
        return v;
    }

    // String record: length below 255 as one byte; else 0xFF and a 16-bit length below
    // 0xFFFE; else 0xFF, 0xFFFF and a 32-bit length; then the UTF-8 bytes, no terminator.
    void WriteString(const std::string& utf8);
    // Also accepts 0xFF 0xFFFE announcing 16-bit characters (read as UTF-16). An 8-bit
    // string that is not valid UTF-8 is decoded with the system code page.
    std::string ReadString();

    // Count record: a 16-bit count, or 0xFFFF followed by a 32-bit count.
    void WriteCount(uint32_t count);
    uint32_t ReadCount();

private:
    template <class T>
    Archive& WriteLE(T v);
    template <class T>
    Archive& ReadLE(T& v);

    ByteStream& m_stream;
    Mode m_mode;
    void* m_document = nullptr;
};

} // namespace plat
