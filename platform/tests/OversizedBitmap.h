#pragma once
// A bitmap file of 65 KB whose 8-bit run-length data declares 8192 x 8192 pixels: enough
// data to pass the run-length plausibility check, so only the picture budget refuses it.

#include <cstdint>
#include <cstring>
#include <vector>

namespace gditest {

inline std::vector<uint8_t> OversizedRunLengthBitmap()
{
    constexpr int32_t kSide = 8192;
    constexpr uint32_t kTable = 256 * 4;
    constexpr uint32_t kBitsAt = 14 + 40 + kTable;
    std::vector<uint8_t> bits(65536, 0); // line ends only ("0 0")
    bits.push_back(0);
    bits.push_back(1); // end of bitmap
    std::vector<uint8_t> file(kBitsAt + bits.size(), 0);
    auto put32 = [&file](size_t at, uint32_t value) { std::memcpy(&file[at], &value, 4); };
    auto put16 = [&file](size_t at, uint16_t value) { std::memcpy(&file[at], &value, 2); };
    file[0] = 'B';
    file[1] = 'M';
    put32(2, static_cast<uint32_t>(file.size()));
    put32(10, kBitsAt);
    put32(14, 40);
    put32(18, kSide);
    put32(22, kSide);
    put16(26, 1);
    put16(28, 8);
    put32(30, 1); // BI_RLE8
    put32(34, static_cast<uint32_t>(bits.size()));
    put32(46, 256);
    for (uint32_t i = 0; i < 256; ++i) std::memset(&file[54 + 4 * i], static_cast<int>(i), 3);
    std::memcpy(&file[kBitsAt], bits.data(), bits.size());
    return file;
}

} // namespace gditest
