#pragma once
// The colours the colour and fill colour pickers offer, in grid order (row-major), each
// with the string that names it.

#include <array>
#include <cstddef>
#include <cstdint>

struct NamedColor {
    uint32_t value;  // 0x00BBGGRR
    uint16_t nameId; // this library's string
};

// 40 colours, 8 columns by 5 rows.
const std::array<NamedColor, 40>& ColorTable();
// 64 fills, 8 columns by 8 rows: 24 greys, then the 40 colours in their order.
const std::array<NamedColor, 64>& FillTable();

// The index of the first entry equal to value; -1 when there is none.
template <std::size_t N>
int IndexOfColor(const std::array<NamedColor, N>& table, uint32_t value)
{
    for (std::size_t i = 0; i < N; ++i)
        if (table[i].value == value) return static_cast<int>(i);
    return -1;
}
