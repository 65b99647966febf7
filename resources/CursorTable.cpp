#include "resources/CursorTable.h"

#include <cstddef>

namespace vlxres {
namespace {

constexpr uint32_t kClear = 0x00000000;
constexpr uint32_t kInk = 0xFF000000;
constexpr uint32_t kEdge = 0xFFFFFFFF;

// Black shape with a white one-pixel outline so it shows on dark and light ground alike.
Cursor Outlined(int width, int height, int hotX, int hotY, const std::vector<bool>& shape)
{
    Cursor c{width, height, hotX, hotY, std::vector<uint32_t>(static_cast<std::size_t>(width * height), kClear)};
    auto at = [&](int x, int y) { return x >= 0 && y >= 0 && x < width && y < height && shape[static_cast<std::size_t>(y * width + x)]; };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint32_t& pixel = c.pixels[static_cast<std::size_t>(y * width + x)];
            if (at(x, y)) pixel = kInk;
            else if (at(x - 1, y) || at(x + 1, y) || at(x, y - 1) || at(x, y + 1)) pixel = kEdge;
        }
    return c;
}

// Two bars one pixel apart across the middle, each with an arrow pointing away from it.
Cursor ColumnResize()
{
    constexpr int kSize = 32;
    constexpr int kMid = 16;
    std::vector<bool> shape(static_cast<std::size_t>(kSize * kSize), false);
    auto set = [&](int x, int y) { shape[static_cast<std::size_t>(y * kSize + x)] = true; };
    for (int y = kMid - 8; y <= kMid + 8; ++y) {
        set(kMid - 2, y);
        set(kMid + 1, y);
    }
    // Shafts from the bars outwards, and arrow heads of four rows each way.
    for (int x = kMid - 10; x <= kMid - 3; ++x) set(x, kMid);
    for (int x = kMid + 2; x <= kMid + 9; ++x) set(x, kMid);
    for (int d = 1; d <= 4; ++d)
        for (int y = kMid - d; y <= kMid + d; ++y) {
            set(kMid - 11 + d, y);
            set(kMid + 10 - d, y);
        }
    return Outlined(kSize, kSize, kMid, kMid, shape);
}

} // namespace

const Cursor* FindCursor(unsigned id)
{
    static const Cursor resize = ColumnResize();
    return id == 503 ? &resize : nullptr;
}

} // namespace vlxres
