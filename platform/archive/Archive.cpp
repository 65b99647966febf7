/*
 * Turns numbers, strings and counts into little-endian bytes on a ByteStream and back. Typed
 * values pass through WriteLE and ReadLE, which end in Write and ReadExact, and those refuse an
 * archive opened in the other direction. Strings and counts are built from these values, with a
 * short length first and reserved prefix values that announce a longer one. Lengths taken from the
 * stream go through Require before memory is set aside for them, so a damaged length ends in an
 * exception and not in a huge allocation. The position lives in the stream alone, so reads, skips
 * and seeks share it.
 */
#include "platform/archive/Archive.h"

#include "platform/core/CodePage.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace plat {

namespace {

constexpr uint8_t kLongPrefix = 0xFF;
constexpr uint16_t kWidePrefix = 0xFFFE;
constexpr uint16_t kHugePrefix = 0xFFFF;

// Copies through memory so that floats and doubles keep their exact bit pattern. Only a big-endian
// machine has to reverse the bytes.
template <class T>
void toLittleEndian(const T& value, uint8_t (&bytes)[sizeof(T)])
{
    std::memcpy(bytes, &value, sizeof(T));
    if constexpr (std::endian::native == std::endian::big) std::reverse(bytes, bytes + sizeof(T));
}

template <class T>
T fromLittleEndian(uint8_t (&bytes)[sizeof(T)])
{
    if constexpr (std::endian::native == std::endian::big) std::reverse(bytes, bytes + sizeof(T));
    T value;
    std::memcpy(&value, bytes, sizeof(T));
    return value;
}

} // namespace

uint64_t Archive::Remaining() const
{
    const uint64_t position = m_stream.Position();
    const uint64_t length = m_stream.Length();
    // A position past the end gives 0; a plain subtraction would wrap to a huge unsigned number
    // and let Require pass.
    return length > position ? length - position : 0;
}

size_t Archive::Read(void* buffer, size_t size)
{
    if (IsStoring())
        throw ArchiveException(ArchiveException::Cause::WriteOnly, Position(), "Reading from a storing archive");
    return size == 0 ? 0 : m_stream.Read(buffer, size);
}

void Archive::ReadExact(void* buffer, size_t size)
{
    // Taken before the read moves the stream, so the exception below names where the value began.
    // Require catches a short stream before any byte is consumed; the second check catches a
    // stream that delivers less than its length promised.
    const uint64_t start = Position();
    Require(size);
    if (Read(buffer, size) != size)
        throw ArchiveException(ArchiveException::Cause::EndOfFile, start, "Unexpected end of archive");
}

void Archive::Write(const void* data, size_t size)
{
    if (IsLoading())
        throw ArchiveException(ArchiveException::Cause::ReadOnly, Position(), "Writing to a loading archive");
    if (size != 0) m_stream.Write(data, size);
}

void Archive::Skip(uint64_t size)
{
    if (IsStoring())
        throw ArchiveException(ArchiveException::Cause::WriteOnly, Position(), "Skipping in a storing archive");
    // Checked before the addition, so the new position cannot pass the end or overflow.
    Require(size);
    m_stream.Seek(Position() + size);
}

void Archive::Require(uint64_t size) const
{
    if (size > Remaining())
        throw ArchiveException(ArchiveException::Cause::EndOfFile, m_stream.Position(),
                               "Need " + std::to_string(size) + " bytes, " + std::to_string(Remaining()) + " left");
}

template <class T>
Archive& Archive::WriteLE(T v)
{
    uint8_t bytes[sizeof(T)];
    toLittleEndian(v, bytes);
    Write(bytes, sizeof(T));
    return *this;
}

template <class T>
Archive& Archive::ReadLE(T& v)
{
    uint8_t bytes[sizeof(T)];
    ReadExact(bytes, sizeof(T));
    v = fromLittleEndian<T>(bytes);
    return *this;
}

// The template bodies are visible only here while the operators in the header call them, so each
// type with an operator needs its instantiation in this list or the program will not link.
template Archive& Archive::WriteLE(uint8_t);
template Archive& Archive::WriteLE(int8_t);
template Archive& Archive::WriteLE(uint16_t);
template Archive& Archive::WriteLE(int16_t);
template Archive& Archive::WriteLE(uint32_t);
template Archive& Archive::WriteLE(int32_t);
template Archive& Archive::WriteLE(uint64_t);
template Archive& Archive::WriteLE(int64_t);
template Archive& Archive::WriteLE(float);
template Archive& Archive::WriteLE(double);
template Archive& Archive::ReadLE(uint8_t&);
template Archive& Archive::ReadLE(int8_t&);
template Archive& Archive::ReadLE(uint16_t&);
template Archive& Archive::ReadLE(int16_t&);
template Archive& Archive::ReadLE(uint32_t&);
template Archive& Archive::ReadLE(int32_t&);
template Archive& Archive::ReadLE(uint64_t&);
template Archive& Archive::ReadLE(int64_t&);
template Archive& Archive::ReadLE(float&);
template Archive& Archive::ReadLE(double&);

void Archive::WriteString(const std::string& utf8)
{
    const uint64_t length = utf8.size();
    if (length > 0xFFFFFFFFu)
        throw ArchiveException(ArchiveException::Cause::BadLength, Position(), "String too long for a string record");
    // A length equal to a prefix moves to the next longer form, or the reader would take it for
    // the prefix. A length of 254 is the single byte FE, while 255 is written as FF FF 00.
    if (length < kLongPrefix) {
        *this << static_cast<uint8_t>(length);
    } else if (length < kWidePrefix) {
        *this << kLongPrefix << static_cast<uint16_t>(length);
    } else {
        *this << kLongPrefix << kHugePrefix << static_cast<uint32_t>(length);
    }
    Write(utf8.data(), utf8.size());
}

std::string Archive::ReadString()
{
    // The bytes FF FE FF 02 read as the long prefix, then 0xFFFE for wide text, then a length of 2
    // characters, so 4 bytes of text follow. The wide mark is recognised once only: after it, a
    // 16-bit length of 0xFFFE is an ordinary length.
    bool wide = false;
    uint64_t length = ReadByte();
    if (length == kLongPrefix) {
        length = ReadUInt16();
        if (length == kWidePrefix) {
            // 16-bit characters; the length in characters follows with the usual prefix.
            wide = true;
            length = ReadByte();
            if (length == kLongPrefix) {
                length = ReadUInt16();
                if (length == kHugePrefix) length = ReadUInt32();
            }
        } else if (length == kHugePrefix) {
            length = ReadUInt32();
        }
    }

    if (wide) {
        // The length is at most 32 bits wide and is held in 64, so doubling it cannot overflow.
        Require(length * 2);
        std::vector<uint8_t> bytes(static_cast<size_t>(length) * 2);
        ReadExact(bytes.data(), bytes.size());
        std::u16string text(static_cast<size_t>(length), u'\0');
        for (size_t i = 0; i < text.size(); ++i)
            text[i] = static_cast<char16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
        return Utf16ToUtf8(text);
    }
    Require(length);
    std::string bytes(static_cast<size_t>(length), '\0');
    ReadExact(bytes.data(), bytes.size());
    if (IsValidUtf8(bytes)) return bytes;
    // Older files hold text in the system code page.
    return AnsiToUtf8(bytes);
}

void Archive::WriteCount(uint32_t count)
{
    // A count of 65534 takes two bytes; 65535 equals the prefix and so takes six.
    if (count < kHugePrefix) {
        *this << static_cast<uint16_t>(count);
    } else {
        *this << kHugePrefix << count;
    }
}

uint32_t Archive::ReadCount()
{
    const uint16_t count = ReadUInt16();
    return count == kHugePrefix ? ReadUInt32() : count;
}

} // namespace plat
