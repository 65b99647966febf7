#pragma once
// One box of a comb: its own line, fill, rectangle block and either a fixed text or the
// number of bytes of the field value it shows. Stored in files byte for byte, so every
// offset binds; alignment bytes and the four pass-through words travel as they were read.

#include "objects/api/RectBlocks.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>

inline constexpr int32_t kCombCellSize = 136;
inline constexpr int32_t kCombPrefillTextSize = 33; // 32 bytes of text and the terminator
inline constexpr int32_t kCombDefaultCellWidth = 400;
inline constexpr int32_t kCombMinCellWidth = 100;
inline constexpr int32_t kCombFullTooth = 7;

struct CombCell {
    int32_t prefill = 0;
    char prefillText[kCombPrefillTextSize] = {};
    uint8_t alignment[3] = {};
    int32_t length = 1;      // bytes of the value (system code page) the cell shows
    int32_t toothHeight = 7; // border over the lower (toothHeight + 1) eighths
    uint32_t patternColor = 0x808080;
    int32_t fillColor = 0xFFFFFF; // -2 no fill
    int32_t pattern = kPlainPattern;
    int32_t lineWidth = 13;
    int32_t lineStyle = kDashSolid;
    uint32_t lineColor = 0;
    int32_t lineWeight = 3;
    RectBlock cellBlock{0, 0, 0, 0};
    int32_t cellReserved = 0x40000;

    LineStyleBlock Line() const { return {lineWidth, lineStyle, lineColor, lineWeight}; }
    FillBlock Fill() const { return {patternColor, fillColor, pattern}; }
    int32_t Width() const { return cellBlock.right - cellBlock.left; }
};
static_assert(sizeof(CombCell) == kCombCellSize);
static_assert(std::is_standard_layout_v<CombCell> && std::is_trivially_copyable_v<CombCell>);
static_assert(offsetof(CombCell, prefillText) == 4);
static_assert(offsetof(CombCell, length) == 40);
static_assert(offsetof(CombCell, toothHeight) == 44);
static_assert(offsetof(CombCell, patternColor) == 48);
static_assert(offsetof(CombCell, fillColor) == 52);
static_assert(offsetof(CombCell, pattern) == 56);
static_assert(offsetof(CombCell, lineWidth) == 60);
static_assert(offsetof(CombCell, lineStyle) == 64);
static_assert(offsetof(CombCell, lineColor) == 68);
static_assert(offsetof(CombCell, lineWeight) == 72);
static_assert(offsetof(CombCell, cellBlock) == 76);
static_assert(offsetof(CombCell, cellBlock) + offsetof(RectBlock, sides) == 92);
static_assert(offsetof(CombCell, cellBlock) + offsetof(RectBlock, corners) == 100);
static_assert(offsetof(CombCell, cellBlock) + offsetof(RectBlock, caption) == 112);
static_assert(offsetof(CombCell, cellBlock) + offsetof(RectBlock, rounding) == 128);
static_assert(offsetof(CombCell, cellReserved) == 132);

// The cell's fixed text: at most 32 bytes, whatever the record holds after them.
inline std::string CombPrefillText(const CombCell& cell)
{
    return std::string(cell.prefillText, strnlen(cell.prefillText, kCombPrefillTextSize - 1));
}
