#pragma once
// Big-endian fields of outside bytes (font tables, CFF data), read without ever reaching
// past the data: the one reader every font reader uses.

#include <QtEndian>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace plat {

// The unsigned field of bytes (1 to 4) bytes at at; nullopt when it does not fit the data.
inline std::optional<uint32_t> BigEndianField(std::string_view data, size_t at, size_t bytes)
{
    if (bytes == 0 || bytes > 4 || at > data.size() || data.size() - at < bytes) return std::nullopt;
    const auto* p = reinterpret_cast<const uchar*>(data.data() + at);
    switch (bytes) {
    case 1: return *p;
    case 2: return qFromBigEndian<quint16>(p);
    case 3: return uint32_t{qFromBigEndian<quint16>(p)} << 8 | p[2];
    default: return qFromBigEndian<quint32>(p);
    }
}

// Fields of a table in which a field beyond the data reads as 0.
inline uint32_t BigEndianU16(std::string_view data, size_t at) { return BigEndianField(data, at, 2).value_or(0); }
inline int BigEndianS16(std::string_view data, size_t at) { return static_cast<int16_t>(BigEndianU16(data, at)); }
inline uint32_t BigEndianU32(std::string_view data, size_t at) { return BigEndianField(data, at, 4).value_or(0); }

} // namespace plat
