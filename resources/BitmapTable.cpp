/*
 * Three small bitmaps are painted in code from filled rectangles and handed out by numeric id.
 * Each builder starts from a single background colour and paints from back to front, so later
 * fills cover earlier ones. The finished images are built once and shared by all callers.
 */
#include "resources/BitmapTable.h"

#include <array>
#include <cstddef>

namespace vlxres {
namespace {

constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kGreen = 0x00FF00;
constexpr uint32_t kLightGrey = 0xC0C0C0;
constexpr uint32_t kGrey = 0x808080;

Bitmap Blank(int width, int height, uint32_t colour)
{
    return {width, height, std::vector<uint32_t>(static_cast<std::size_t>(width * height), colour)};
}

// Right and bottom are exclusive, so Fill from 0 to 9 covers nine columns. Pixels outside the
// bitmap are skipped, and an empty or reversed range paints nothing.
void Fill(Bitmap& b, int left, int top, int right, int bottom, uint32_t colour)
{
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            if (x >= 0 && y >= 0 && x < b.width && y < b.height)
                b.pixels[static_cast<std::size_t>(y * b.width + x)] = colour;
}

// Two overlapping T's, the grey one behind.
Bitmap TrueTypeMark()
{
    Bitmap b = Blank(14, 14, kGreen);
    Fill(b, 0, 0, 9, 2, kGrey);
    Fill(b, 3, 2, 6, 10, kGrey);
    Fill(b, 5, 4, 14, 6, kBlack);
    Fill(b, 8, 6, 11, 14, kBlack);
    return b;
}

// A framed white box per glyph with its shadow towards none, lower-left, lower-right,
// upper-left and upper-right.
Bitmap ShadowGlyphs()
{
    Bitmap b = Blank(75, 15, kLightGrey);
    const std::array<std::array<int, 2>, 5> offsets = {{{0, 0}, {-2, 2}, {2, 2}, {-2, -2}, {2, -2}}};
    for (int glyph = 0; glyph < 5; ++glyph) {
        // Each glyph has a cell of 15 columns with the box inset by 3. A shadow shifted by 2 spans
        // columns 1 to 13 at most and stays within its own cell.
        const int left = glyph * 15 + 3;
        const auto [dx, dy] = offsets[static_cast<std::size_t>(glyph)];
        // The shadow goes down first so that the box hides all but its offset edge. The first
        // glyph has none.
        if (glyph > 0) Fill(b, left + dx, 3 + dy, left + dx + 9, 12 + dy, kGrey);
        Fill(b, left, 3, left + 9, 12, kBlack);
        Fill(b, left + 1, 4, left + 8, 11, kWhite);
    }
    return b;
}

// Digits of three by four pixels ('k' set), for the fractions.
using Digit = std::array<const char*, 4>;
constexpr Digit kOne = {".k.", "kk.", ".k.", ".k."};
constexpr Digit kTwo = {"kk.", "..k", ".k.", "kkk"};
constexpr Digit kThree = {"kk.", ".k.", "..k", "kk."};
constexpr Digit kFour = {"k.k", "kkk", "..k", "..k"};

void DrawDigit(Bitmap& b, int left, int top, const Digit& digit)
{
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 3; ++x)
            if (digit[static_cast<std::size_t>(y)][x] == 'k')
                Fill(b, left + x, top + y, left + x + 1, top + y + 1, kBlack);
}

// 1/4, 1/2 and 3/4: numerator at the top left, a slash, denominator at the bottom right.
Bitmap Fractions()
{
    Bitmap b = Blank(21, 9, kLightGrey);
    const std::array<std::array<const Digit*, 2>, 3> fractions = {{{&kOne, &kFour}, {&kOne, &kTwo}, {&kThree, &kFour}}};
    for (int glyph = 0; glyph < 3; ++glyph) {
        const int left = glyph * 7;
        DrawDigit(b, left, 0, *fractions[static_cast<std::size_t>(glyph)][0]);
        DrawDigit(b, left + 4, 5, *fractions[static_cast<std::size_t>(glyph)][1]);
        // Integer division slants the line one column at a time: row 1 lands on column 5 of the
        // cell, row 4 on column 3 and row 7 on column 1.
        for (int y = 1; y < 8; ++y) Fill(b, left + 5 - (y - 1) * 4 / 6, y, left + 6 - (y - 1) * 4 / 6, y + 1, kBlack);
    }
    return b;
}

} // namespace

// The first call builds all three bitmaps, whichever id is asked for. The pointers refer to static
// objects, so callers must not delete them.
const Bitmap* FindBitmap(unsigned id)
{
    static const Bitmap mark = TrueTypeMark();
    static const Bitmap shadows = ShadowGlyphs();
    static const Bitmap fractions = Fractions();
    switch (id) {
    case 400: return &mark;
    case 401: return &shadows;
    case 402: return &fractions;
    default: return nullptr;
    }
}

} // namespace vlxres
