#include "resources/CursorTable.h"

#include <cstddef>

namespace vlxres {
namespace {

constexpr uint32_t kClear = 0x00000000;
constexpr uint32_t kInk = 0xFF000000;
constexpr uint32_t kEdge = 0xFFFFFFFF;
constexpr int kSize = 32;

// The pixels a cursor's ink covers, on the 32 x 32 grid every cursor of the library uses.
class Shape {
public:
    void Set(int x, int y)
    {
        if (x >= 0 && y >= 0 && x < kSize && y < kSize) m_ink[static_cast<std::size_t>(y * kSize + x)] = true;
    }
    void Fill(int left, int top, int right, int bottom)
    {
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x) Set(x, y);
    }
    bool At(int x, int y) const
    {
        return x >= 0 && y >= 0 && x < kSize && y < kSize && m_ink[static_cast<std::size_t>(y * kSize + x)];
    }

private:
    std::vector<bool> m_ink = std::vector<bool>(static_cast<std::size_t>(kSize * kSize), false);
};

// Black shape with a white one-pixel outline so it shows on dark and light ground alike.
Cursor Outlined(int hotX, int hotY, const Shape& shape)
{
    Cursor c{kSize, kSize, hotX, hotY, std::vector<uint32_t>(static_cast<std::size_t>(kSize * kSize), kClear)};
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            uint32_t& pixel = c.pixels[static_cast<std::size_t>(y * kSize + x)];
            if (shape.At(x, y)) pixel = kInk;
            else if (shape.At(x - 1, y) || shape.At(x + 1, y) || shape.At(x, y - 1) || shape.At(x, y + 1))
                pixel = kEdge;
        }
    return c;
}

// Two bars one pixel apart across the middle, each with an arrow pointing away from it.
Cursor ColumnResize()
{
    constexpr int kMid = 16;
    Shape shape;
    shape.Fill(kMid - 2, kMid - 8, kMid - 2, kMid + 8);
    shape.Fill(kMid + 1, kMid - 8, kMid + 1, kMid + 8);
    // Shafts from the bars outwards, and arrow heads of four rows each way.
    shape.Fill(kMid - 10, kMid, kMid - 3, kMid);
    shape.Fill(kMid + 2, kMid, kMid + 9, kMid);
    for (int d = 1; d <= 4; ++d) {
        shape.Fill(kMid - 11 + d, kMid - d, kMid - 11 + d, kMid + d);
        shape.Fill(kMid + 10 - d, kMid - d, kMid + 10 - d, kMid + d);
    }
    return Outlined(kMid, kMid, shape);
}

// A magnifying glass: a ring round the lens centre (the hot spot, where the view zooms)
// and a handle to the bottom right; the sign inside says which way it zooms.
constexpr int kLens = 11;
Shape MagnifyingGlass()
{
    Shape shape;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const int d2 = (x - kLens) * (x - kLens) + (y - kLens) * (y - kLens);
            if (d2 >= 7 * 7 && d2 <= 9 * 9) shape.Set(x, y);
        }
    for (int step = 0; step <= 8; ++step)
        shape.Fill(kLens + 6 + step, kLens + 6 + step, kLens + 8 + step, kLens + 8 + step);
    shape.Fill(kLens - 4, kLens - 1, kLens + 4, kLens + 1);
    return shape;
}

Cursor ZoomIn()
{
    Shape shape = MagnifyingGlass();
    shape.Fill(kLens - 1, kLens - 4, kLens + 1, kLens + 4);
    return Outlined(kLens, kLens, shape);
}

Cursor ZoomOut() { return Outlined(kLens, kLens, MagnifyingGlass()); }

// An open hand seen from the palm: four fingers of three pixels with a pixel between them
// (the outline shows there), the thumb to the left; the hot spot in the palm.
Cursor Hand()
{
    Shape shape;
    const int fingerTops[] = {8, 5, 6, 9};
    for (int finger = 0; finger < 4; ++finger) {
        const int left = 10 + finger * 4;
        shape.Fill(left, fingerTops[finger], left + 2, 17);
    }
    shape.Fill(10, 16, 25, 24);
    shape.Fill(11, 25, 24, 26);
    for (int step = 0; step <= 5; ++step) shape.Fill(4 + step, 13 + step, 6 + step, 15 + step);
    return Outlined(17, 18, shape);
}

} // namespace

const Cursor* FindCursor(unsigned id)
{
    static const Cursor zoomIn = ZoomIn();
    static const Cursor zoomOut = ZoomOut();
    static const Cursor hand = Hand();
    static const Cursor resize = ColumnResize();
    switch (id) {
    case 500: return &zoomIn;
    case 501: return &zoomOut;
    case 502: return &hand;
    case 503: return &resize;
    default: return nullptr;
    }
}

} // namespace vlxres
