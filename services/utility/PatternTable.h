#pragma once
// The fill patterns: 36 entries in the picker's grid order, each an 8 x 8 one-bit
// picture where a 0 bit is a foreground pixel and a 1 bit a background pixel.

#include <array>
#include <cstdint>
#include <string>

namespace pattern {

// Key 16: no pattern (a solid fill in the background colour, or nothing over a
// background of NoFill).
constexpr long KeyClear = 16;
// Key 0: a full fill in the foreground colour.
constexpr long KeySolid = 0;
// A background colour that means "no fill".
constexpr uint32_t NoFill = static_cast<uint32_t>(-2);
// String of the "Clear" button and of key 16's name.
constexpr uint32_t ClearNameId = 40100;

constexpr int Count = 36;

struct Entry {
    long key;
    uint16_t resourceId;         // the bitmap and its name string share this number
    std::array<uint8_t, 8> rows; // top row first, bit 7 the leftmost pixel
};

const std::array<Entry, Count>& Table();

// The table index of key; -1 for 16 and unknown keys.
int IndexOfKey(long key);

// True when pixel (x, y) of the entry's 8 x 8 cell is a foreground pixel.
inline bool IsForeground(const Entry& entry, int x, int y)
{
    return (entry.rows[static_cast<size_t>(y & 7)] & (0x80 >> (x & 7))) == 0;
}

// The names come from this library's string table, at most 63 bytes each; the first
// call fills them. Key 16 is named by string 40100; unknown keys have no name.
bool NameOfKey(long key, std::string* name);

// A brush origin reduced to 0..7, as region fills want it (-1 becomes 7).
constexpr int ReduceOrigin(long value)
{
    const long r = value % 8;
    return static_cast<int>(r < 0 ? r + 8 : r);
}

// The origin rectangle fills use: the remainder truncated toward zero (-7..7).
constexpr int TruncatedOrigin(long value) { return static_cast<int>(value % 8); }

} // namespace pattern
