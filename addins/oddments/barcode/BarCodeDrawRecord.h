#pragma once
// What a symbol is made from: the bar code's parameters with the bars' colour and the
// human-readable text's font, lengths in the target's logical units.

#include <cstddef>
#include <cstdint>

struct BarCodeDrawRecord {
    int32_t symbology = 0;
    int32_t rotation = 0;
    uint32_t colour = 0; // COLORREF of bars and text
    int32_t barWidth = 0;
    int32_t barHeight = 0;
    int32_t textPosition = 0;
    char faceName[32] = {};
    int32_t fontHeight = 0;
    int32_t fontStyle = 0; // 1 bold, 2 italic
    int32_t supplement = 0;
    int32_t ratio = 0;
    int32_t checksum = 0;
    int32_t pdfSecurity = 0;
    int32_t reserved[4] = {};
};
static_assert(sizeof(BarCodeDrawRecord) == 96);
static_assert(offsetof(BarCodeDrawRecord, fontHeight) == 56);
static_assert(offsetof(BarCodeDrawRecord, pdfSecurity) == 76);

inline constexpr int32_t kBarCodeFontBold = 1;
inline constexpr int32_t kBarCodeFontItalic = 2;
