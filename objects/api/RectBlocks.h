#pragma once
// The rectangle data of the rectangle-based kinds: the 56-byte rectangle block, the
// 16-byte line style (shared with lines, polylines and polygons) and the 12-byte fill,
// contiguous as the 84-byte RectData that IRectStyle exchanges. File formats: every
// offset binds. The painters in common/ObjectPainters.h take these blocks as they are.

#include <bit>
#include <cstddef>
#include <cstdint>

static_assert(std::endian::native == std::endian::little, "rectangle blocks are stored as memory images");

// Border sides and rounded corners.
constexpr uint32_t kSideLeft = 1;
constexpr uint32_t kSideRight = 2;
constexpr uint32_t kSideTop = 4;
constexpr uint32_t kSideBottom = 8;
constexpr uint32_t kAllSides = 15;
constexpr uint32_t kCornerTopLeft = 1;
constexpr uint32_t kCornerTopRight = 2;
constexpr uint32_t kCornerBottomLeft = 4;
constexpr uint32_t kCornerBottomRight = 8;

// Dash styles of LineStyleBlock (the system pen styles); 5 draws no line.
constexpr int32_t kDashSolid = 0;
constexpr int32_t kDashNone = 5;

// Fill: a background of -2 is none; pattern 16 is the plain background fill.
constexpr int32_t kNoBackground = -2;
constexpr int32_t kPlainPattern = 16;

struct RectBlock {
    int32_t left = 0; // document units; may be stored unnormalised
    int32_t top = 0;
    int32_t right = 1;
    int32_t bottom = 1;
    uint32_t sides = kAllSides;
    int32_t frameFlag = 1; // 0 only in records of old files
    uint32_t corners = 0;
    int32_t radiusY = 254;   // vertical corner radius
    int32_t radiusX = 254;   // horizontal corner radius
    int32_t caption[4] = {}; // legacy caption rectangle, kept as loaded
    int32_t rounding = 0;
};
static_assert(sizeof(RectBlock) == 56);
static_assert(offsetof(RectBlock, radiusY) == 28);
static_assert(offsetof(RectBlock, radiusX) == 32);
static_assert(offsetof(RectBlock, rounding) == 52);

struct LineStyleBlock {
    int32_t width = 13; // document units (LineWidthFromIndex(3))
    int32_t dashStyle = kDashSolid;
    uint32_t colour = 0;
    int32_t widthIndex = 3; // 0..27, kept for the user interface
};
static_assert(sizeof(LineStyleBlock) == 16);

struct FillBlock {
    uint32_t foreground = 0x808080;
    int32_t background = kNoBackground; // a COLORREF or -2
    int32_t pattern = kPlainPattern;    // key of the utility component's pattern table

    bool FillsNothing() const { return pattern == kPlainPattern && background == kNoBackground; }
};
static_assert(sizeof(FillBlock) == 12);

struct RectData {
    RectBlock rect;
    LineStyleBlock line;
    FillBlock fill;
};
static_assert(sizeof(RectData) == 84);
static_assert(offsetof(RectData, line) == 56);
static_assert(offsetof(RectData, fill) == 72);
